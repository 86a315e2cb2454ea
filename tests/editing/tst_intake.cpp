#include "command.h"
#include "commandrunner.h"
#include "editingtest.h"
#include "faulthook.h"
#include "feedback.h"
#include "intake.h"
#include "itemedits.h"
#include "smalltmpfs.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTest>

#include <cerrno>

namespace {

const QString truncatedMessage = QStringLiteral("Text truncated to 1048576 bytes");

// How a test puts text into the list; each ends in newItem or newItems.
enum class Path { NewItem, Paste, Drop, Typed, TypedMultiple, UnErase };

// Sends `text` into the list along `path`.
void takeIn(TestApp &t, Intake &intake, ItemEdits &edits, Path path, const QString &text)
{
    switch (path) {
    case Path::NewItem:
        intake.newItem(text);
        break;
    case Path::Paste:
        t.clipboard.put(text);
        intake.Paste();
        break;
    case Path::Drop: {
        QMimeData data;
        data.setText(text);
        t.app.runner().run({Command::DropOnList, 0, Intake::droppedText(&data)});
        break;
    }
    case Path::Typed:
    case Path::TypedMultiple:
        t.desk.itemAnswers.append(text);
        intake.setMultiItemMode(path == Path::TypedMultiple);
        intake.typedItem();
        break;
    case Path::UnErase:
        // The text reaches the stack through an erase of a spare first item.
        break;
    }
    Q_UNUSED(edits);
}

} // namespace

Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(FaultPoints::Point)

class TestIntake : public QObject
{
    Q_OBJECT

private slots:
    void newItemAppends_data();
    void newItemAppends();
    void newItemWithInvertedOrder();
    void itemLimit_data();
    void itemLimit();
    void lengthLimit_data();
    void lengthLimit();
    void severalMegabytesWithMixedLineEnds();
    void pasteRetriesBusyClipboard_data();
    void pasteRetriesBusyClipboard();
    void pasteOtherClipboardFailureIsReported();
    void pasteEmptyClipboardDoesNothing();
    void newItems_data();
    void newItems();
    void newItemsKeepsTheRestInTheLastPart();
    void typedItemAsksTheInputBox();
    void typedItemCancelled();
    void drop_data();
    void drop();
    void clipboardLoaded();
    void appendFailureIsReportedAndTheProgramGoesOn();
    void linesTheListDoesNotShowCountTowardsTheLimit_data();
    void linesTheListDoesNotShowCountTowardsTheLimit();
    void appendFailingAtEachStepLeavesTheFile_data();
    void appendFailingAtEachStepLeavesTheFile();
    void fullDiskCutsTheAppendBack();
};

void TestIntake::newItemAppends_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("fileAfter");

    QTest::newRow("empty list: no leading line end") << QByteArray("") << "new" << QByteArray("new");
    QTest::newRow("after items: CR LF first") << QByteArray("a\r\nb") << "new" << QByteArray("a\r\nb\r\nnew");
    QTest::newRow("CR LF becomes a space") << QByteArray("a") << "x\r\ny" << QByteArray("a\r\nx y");
    QTest::newRow("space before a break merges") << QByteArray("a") << "x \r\ny \n" << QByteArray("a\r\nx y ");
    QTest::newRow("CR only") << QByteArray("a") << "x\ry\rz" << QByteArray("a\r\nx y z");
    QTest::newRow("LF only") << QByteArray("a") << "x\ny\nz" << QByteArray("a\r\nx y z");
    QTest::newRow("control characters and NUL kept")
        << QByteArray("a") << QString::fromLatin1("x\ty\0z\x01\x1b", 7)
        << QByteArray("a\r\nx\ty\0z\x01\x1b", 10);
    QTest::newRow("non-ASCII written as UTF-8") << QByteArray("a") << QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac")
                                                << QByteArray("a\r\ncaf\xc3\xa9 \xe2\x82\xac");
    QTest::newRow("after a Latin-1 line") << QByteArray("caf\xe9") << "new" << QByteArray("caf\xe9\r\nnew");
    // An editor's file ends its last line: the item needs no line end of its own.
    QTest::newRow("after a final LF: none added") << QByteArray("alpha\nbeta\ngamma\n") << "delta"
                                                  << QByteArray("alpha\nbeta\ngamma\ndelta");
    QTest::newRow("after a final CR LF: none added") << QByteArray("a\r\nb\r\n") << "new" << QByteArray("a\r\nb\r\nnew");
    QTest::newRow("after a final lone CR: none added") << QByteArray("a\rb\r") << "new" << QByteArray("a\rb\rnew");
}

void TestIntake::newItemAppends()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(QByteArray, fileAfter);

    TestApp t;
    openAndLoad(t, file);
    t.clipboard.put(QStringLiteral("clip"));
    Intake &intake = t.app.intake();
    QVERIFY(intake.newItem(text));

    QCOMPARE(listBytes(t), fileAfter);
    ListStore &list = t.app.list();
    QCOMPARE(int(list.currentItem()), list.count() - 1);
    QCOMPARE(list.selectedRow(), list.count() - 1);
    QCOMPARE(list.listFileTime(), t.files.modificationTime(list.listPath()));
    QVERIFY(t.app.errors().appReady());
    // Intake never changes the clipboard; the title still shows it.
    QCOMPARE(t.clipboard.held(), QStringLiteral("clip"));
    QCOMPARE(t.clipboard.sets, 0);
    QCOMPARE(t.app.feedback().title(), QStringLiteral("   clip"));
    QVERIFY(t.desk.messages.isEmpty());
    // The file was closed before pending events ran.
    QVERIFY(t.desk.eventRuns >= 1);
}

void TestIntake::newItemWithInvertedOrder()
{
    TestApp t;
    t.app.list().setInvertOrder(true);
    openAndLoad(t, "a\r\nb");
    Intake &intake = t.app.intake();
    intake.newItem(QStringLiteral("c"));
    QCOMPARE(t.app.list().count(), 3);
    QCOMPARE(int(t.app.list().currentItem()), 2);
    QCOMPARE(t.app.list().selectedRow(), 0);
}

void TestIntake::itemLimit_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("added");
    QTest::addColumn<QString>("refusal");

    const struct {
        const char *name;
        Path path;
        const char *refusal;
    } paths[] = {
        {"newItem", Path::NewItem, "List limited to 1000 items"},
        {"Paste", Path::Paste, "List limited to 1000 items"},
        {"drop", Path::Drop, "List limited to 1000 items"},
        {"typed", Path::Typed, "List limited to 1000 items"},
        {"typed multiple", Path::TypedMultiple, "List is full"},
        {"un-erase", Path::UnErase, "List is full"},
    };
    for (const auto &p : paths) {
        QTest::addRow("%s, 999 items", p.name) << p.path << 999 << true << QString();
        QTest::addRow("%s, 1000 items", p.name) << p.path << 1000 << false << QString::fromLatin1(p.refusal);
        QTest::addRow("%s, 1001 lines", p.name) << p.path << 1001 << false << QString::fromLatin1(p.refusal);
    }
}

void TestIntake::itemLimit()
{
    QFETCH(Path, path);
    QFETCH(int, lines);
    QFETCH(bool, added);
    QFETCH(QString, refusal);

    TestApp t;
    Intake &intake = t.app.intake();
    ItemEdits &edits = t.app.itemEdits();
    QByteArray file = numberedLines(1, lines);
    if (path == Path::UnErase) {
        // Erase a spare item, then fill the list back to `lines` behind the program's back.
        openAndLoad(t, "spare\r\n" + file);
        QVERIFY(edits.Erase(0));
        t.app.list().listProcess(qint16(0), ListOp::Load);
        t.app.errors().setAppReady(true);
        QCOMPARE(edits.erasedItems()[0], QStringLiteral("spare"));
        writeBytes(t.app.list().listPath(), file);
        t.app.list().listProcess(qint16(0), ListOp::Load);
        t.desk.eventRuns = 0;
    } else {
        openAndLoad(t, file);
    }
    t.desk.eventRuns = 0;
    QCOMPARE(t.app.list().count(), qMin(lines, 1000));

    if (path == Path::UnErase)
        edits.unErase();
    else
        takeIn(t, intake, edits, path, QStringLiteral("new"));

    const QString expectedItem = path == Path::UnErase ? QStringLiteral("spare") : QStringLiteral("new");
    if (added) {
        QCOMPARE(listBytes(t), file + "\r\n" + expectedItem.toLatin1());
        QCOMPARE(t.app.list().count(), 1000);
        QCOMPARE(t.app.list().item(999), expectedItem);
        QVERIFY(timedTexts(t.desk).isEmpty());
    } else {
        QCOMPARE(listBytes(t), file);
        QCOMPARE(timedTexts(t.desk), QStringList{refusal});
        QCOMPARE(t.desk.eventRuns, 0);
    }
    if (path == Path::UnErase)
        QCOMPARE(edits.erasedItems()[0].isEmpty(), added);
    QVERIFY(t.desk.messages.isEmpty());
}

void TestIntake::lengthLimit_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("cut");

    const struct {
        const char *name;
        Path path;
    } paths[] = {{"newItem", Path::NewItem}, {"Paste", Path::Paste}, {"drop", Path::Drop},
                 {"typed", Path::Typed}, {"typed multiple", Path::TypedMultiple}};
    for (const auto &p : paths) {
        QTest::addRow("%s, 1048576", p.name) << p.path << 1048576 << false;
        QTest::addRow("%s, 1048577", p.name) << p.path << 1048577 << true;
    }
}

void TestIntake::lengthLimit()
{
    QFETCH(Path, path);
    QFETCH(int, length);
    QFETCH(bool, cut);

    TestApp t;
    openAndLoad(t, "a");
    Intake &intake = t.app.intake();
    ItemEdits &edits = t.app.itemEdits();
    QString text(length, QLatin1Char('x'));
    text[0] = QLatin1Char('y');
    takeIn(t, intake, edits, path, text);

    const QByteArray expected = "a\r\n" + text.left(1048576).toLatin1();
    QCOMPARE(listBytes(t), expected);
    QCOMPARE(t.app.list().item(1).size(), qsizetype(1048576));
    QCOMPARE(t.desk.messageTexts(), cut ? QStringList{truncatedMessage} : QStringList{});
}

void TestIntake::severalMegabytesWithMixedLineEnds()
{
    // 15 characters that become the 12 of "ab cd ef gh ".
    const QString unit = QStringLiteral("ab\r\ncd\ref\ngh \r\n");
    const QString filteredUnit = QStringLiteral("ab cd ef gh ");
    const int units = 3 * 1024 * 1024 / int(unit.size()) * 2; // about 6 MiB
    const QString text = unit.repeated(units);

    TestApp t;
    openAndLoad(t, "first");
    Intake &intake = t.app.intake();
    t.clipboard.put(text);
    intake.Paste();

    const QString item = filteredUnit.repeated(units).left(1048576);
    QCOMPARE(t.app.list().count(), 2);
    QCOMPARE(t.app.list().item(1).size(), item.size());
    QVERIFY(t.app.list().item(1) == item);
    QVERIFY(listBytes(t) == "first\r\n" + item.toLatin1());
    QCOMPARE(t.desk.messageTexts(), QStringList{truncatedMessage});
    QVERIFY(t.clipboard.held() == text);
}

void TestIntake::pasteRetriesBusyClipboard_data()
{
    QTest::addColumn<int>("busyFor");
    QTest::addColumn<bool>("added");
    QTest::newRow("free") << 0 << true;
    QTest::newRow("busy once") << 1 << true;
    QTest::newRow("busy for the 5 retries") << 5 << true;
    QTest::newRow("busy beyond the retries") << 6 << false;
    QTest::newRow("busy for long") << 50 << false;
}

void TestIntake::pasteRetriesBusyClipboard()
{
    QFETCH(int, busyFor);
    QFETCH(bool, added);

    TestApp t;
    openAndLoad(t, "a");
    Intake &intake = t.app.intake();
    t.clipboard.put(QStringLiteral("pasted"));
    t.clipboard.busyFor = busyFor;
    int eventRunsWhileBusy = 0;
    t.desk.onProcessEvents = [&] {
        if (t.clipboard.busyFor > 0)
            ++eventRunsWhileBusy;
    };
    t.desk.eventRuns = 0;
    intake.Paste();

    if (added) {
        QCOMPARE(listBytes(t), QByteArray("a\r\npasted"));
        QVERIFY(t.desk.messages.isEmpty());
        // One run before each retry, one after the file is written.
        QCOMPARE(t.desk.eventRuns, busyFor + 1);
    } else {
        QCOMPARE(listBytes(t), QByteArray("a"));
        QCOMPARE(t.desk.messageTexts(), QStringList{QStringLiteral("Clipboard access error")});
        QCOMPARE(t.desk.messages.first().title, QStringLiteral("Gleanbox"));
        QCOMPARE(t.desk.eventRuns, Intake::clipboardRetries);
        QCOMPARE(eventRunsWhileBusy, Intake::clipboardRetries);
    }
    QVERIFY(!t.desk.ended);
}

void TestIntake::pasteOtherClipboardFailureIsReported()
{
    class FailingClipboard : public FakeClipboard
    {
    public:
        QString text() override { throw AppError(57, QStringLiteral("Device I/O error")); }
    };
    FailingClipboard clipboard;
    TestApp t;
    App app(Services{clipboard, t.files, t.clock, t.desk, t.shell});
    app.folders().setAppDir(t.app.folders().appDir());
    app.folders().setTempDir(t.app.folders().tempDir());
    // Through its row, which names the command in the report.
    app.runner().run(CommandCall{Command::Paste});
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY(t.desk.messages.first().text.startsWith(QStringLiteral("Error 57")));
    QVERIFY(t.desk.messages.first().text.contains(QStringLiteral("context = Command3_Click")));
    QCOMPARE(t.desk.eventRuns, 0);
    QVERIFY(!t.desk.ended);
}

void TestIntake::pasteEmptyClipboardDoesNothing()
{
    TestApp t;
    openAndLoad(t, "a");
    Intake &intake = t.app.intake();
    t.desk.eventRuns = 0;
    intake.Paste();
    QCOMPARE(listBytes(t), QByteArray("a"));
    QVERIFY(t.desk.messages.isEmpty());
    QVERIFY(t.desk.timed.isEmpty());
    QCOMPARE(t.desk.eventRuns, 0);
}

void TestIntake::newItems_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("timed");

    QTest::newRow("two lines around an empty one")
        << QByteArray("x") << "a\r\n\r\nb" << QByteArray("x\r\na\r\nb") << 1 << QStringList{"2 items added"};
    QTest::newRow("into an empty list") << QByteArray("") << "a\nb\rc" << QByteArray("a\r\nb\r\nc") << 0
                                        << QStringList{"3 items added"};
    QTest::newRow("one line says nothing") << QByteArray("x") << "a" << QByteArray("x\r\na") << 1 << QStringList{};
    QTest::newRow("after a final LF") << QByteArray("x\ny\n") << "a\nb" << QByteArray("x\ny\na\r\nb") << 2
                                      << QStringList{"2 items added"};
    QTest::newRow("trailing break adds nothing more")
        << QByteArray("x") << "a\r\n" << QByteArray("x\r\na") << 1 << QStringList{};
    QTest::newRow("all lines empty: nothing, top row")
        << QByteArray("x\r\ny") << "\r\n\n\r" << QByteArray("x\r\ny") << 0 << QStringList{};
    QTest::newRow("998 items and five lines")
        << numberedLines(1, 998) << "1\r\n2\r\n3\r\n4\r\n5"
        << numberedLines(1, 998) + "\r\n1\r\n2\r\n3\r\n4\r\n5" << 998 << QStringList{"List limit exceeded"};
    QTest::newRow("full list") << numberedLines(1, 1000) << "a\r\nb" << numberedLines(1, 1000) << 0
                               << QStringList{"List is full"};
}

void TestIntake::newItems()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(QByteArray, fileAfter);
    QFETCH(int, current);
    QFETCH(QStringList, timed);

    TestApp t;
    openAndLoad(t, file);
    Intake &intake = t.app.intake();
    intake.newItems(text);
    QCOMPARE(listBytes(t), fileAfter);
    QCOMPARE(int(t.app.list().currentItem()), current);
    QCOMPARE(timedTexts(t.desk), timed);
    QCOMPARE(t.app.list().count(), qMin(1000, int(ListFile::splitLines(fileAfter).size())));
    QVERIFY(t.app.errors().appReady());
    QVERIFY(t.desk.messages.isEmpty());
}

void TestIntake::newItemsKeepsTheRestInTheLastPart()
{
    QStringList lines;
    for (int i = 1; i <= 1005; ++i)
        lines.append(QStringLiteral("l%1").arg(i));
    TestApp t;
    openAndLoad(t, "");
    Intake &intake = t.app.intake();
    intake.newItems(lines.join(QStringLiteral("\r\n")));
    QCOMPARE(t.app.list().count(), 1000);
    QCOMPARE(t.app.list().item(998), QStringLiteral("l999"));
    QCOMPARE(t.app.list().item(999), QStringLiteral("l1000 l1001 l1002 l1003 l1004 l1005"));
    QCOMPARE(timedTexts(t.desk), QStringList{QStringLiteral("1000 items added")});
    QCOMPARE(int(t.app.list().currentItem()), 0);
}

void TestIntake::typedItemAsksTheInputBox()
{
    TestApp t;
    openAndLoad(t, "x");
    Intake &intake = t.app.intake();
    QVERIFY(!intake.multiItemMode());

    // The user ticks "create multiple items" and types two lines.
    t.desk.multiItemAnswers.append(true);
    t.desk.itemAnswers.append(QStringLiteral("a\r\nb"));
    intake.typedItem();
    QCOMPARE(t.desk.itemBoxes.size(), 1);
    QCOMPARE(t.desk.itemBoxes[0].caption, QStringLiteral("  New Item"));
    QCOMPARE(t.desk.itemBoxes[0].prompt, QStringLiteral("Enter the text of the new item"));
    QCOMPARE(t.desk.itemBoxes[0].multiItemShown, false);
    QVERIFY(intake.multiItemMode());
    QCOMPARE(listBytes(t), QByteArray("x\r\na\r\nb"));

    // The box remembers the tick; untick it and the lines become one item.
    t.desk.multiItemAnswers.append(false);
    t.desk.itemAnswers.append(QStringLiteral("c\r\nd"));
    intake.typedItem();
    QCOMPARE(t.desk.itemBoxes[1].multiItemShown, true);
    QVERIFY(!intake.multiItemMode());
    QCOMPARE(listBytes(t), QByteArray("x\r\na\r\nb\r\nc d"));
}

void TestIntake::typedItemCancelled()
{
    TestApp t;
    openAndLoad(t, "x");
    Intake &intake = t.app.intake();
    t.desk.eventRuns = 0;
    intake.typedItem(); // the fake answers with the empty text, as Cancel does
    QCOMPARE(t.desk.itemBoxes.size(), 1);
    QCOMPARE(listBytes(t), QByteArray("x"));
    QCOMPARE(t.desk.eventRuns, 0);
}

void TestIntake::drop_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("no data") << QString() << QByteArray();
    QTest::newRow("image only") << "image/png" << QByteArray("\x89PNG\r\n");
    QTest::newRow("html only") << "text/html" << QByteArray("<b>x</b>");
    QTest::newRow("file list only") << "text/uri-list" << QByteArray("file:///tmp/a\r\n");
    QTest::newRow("empty plain text") << "text/plain" << QByteArray();
    QTest::newRow("plain text alongside") << "text/plain;charset=utf-8" << QByteArray("kept");
}

void TestIntake::drop()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, payload);

    TestApp t;
    openAndLoad(t, "x");
    t.desk.eventRuns = 0;
    QMimeData data;
    if (!format.isEmpty())
        data.setData(format, payload);
    t.app.runner().run({Command::DropOnForm, 0, Intake::droppedText(format.isEmpty() ? nullptr : &data)});
    const bool kept = payload == "kept";
    QCOMPARE(listBytes(t), kept ? QByteArray("x\r\nkept") : QByteArray("x"));
    QCOMPARE(t.desk.eventRuns, kept ? 1 : 0);
    QVERIFY(t.desk.messages.isEmpty());
    if (!kept)
        QCOMPARE(t.app.errors().errorContext(), QStringLiteral("Form_OLEDragDrop"));
}

void TestIntake::clipboardLoaded()
{
    TestApp t;
    Intake &intake = t.app.intake();
    QVERIFY(!intake.clipboard_loaded());
    QCOMPARE(timedTexts(t.desk), QStringList{QStringLiteral("No text on clipboard")});
    t.clipboard.put(QStringLiteral(" "));
    QVERIFY(intake.clipboard_loaded());
    QCOMPARE(t.desk.timed.size(), 1);
    QCOMPARE(t.app.errors().errorContext(), QStringLiteral("clipboard_loaded"));
}

void TestIntake::appendFailureIsReportedAndTheProgramGoesOn()
{
    TestApp t;
    openAndLoad(t, "x");
    // The program folder vanishes: the append cannot create the file.
    QFile::remove(t.app.list().listPath());
    QVERIFY(QDir(t.app.folders().appDir()).removeRecursively());
    Intake &intake = t.app.intake();
    QVERIFY(!intake.newItem(QStringLiteral("new")));
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY(t.desk.messages.first().text.contains(QStringLiteral("context = newItem")));
    QVERIFY(!t.desk.ended);
    QVERIFY(t.app.errors().appReady());
    QCOMPARE(t.desk.mainWindowShown, 1);
}

void TestIntake::linesTheListDoesNotShowCountTowardsTheLimit_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("Paste") << Path::Paste << "List limited to 1000 items";
    QTest::newRow("drop") << Path::Drop << "List limited to 1000 items";
    QTest::newRow("typed") << Path::Typed << "List limited to 1000 items";
    QTest::newRow("typed multiple") << Path::TypedMultiple << "List is full";
    QTest::newRow("un-erase") << Path::UnErase << "List is full";
}

void TestIntake::linesTheListDoesNotShowCountTowardsTheLimit()
{
    QFETCH(Path, path);
    QFETCH(QString, refusal);

    // Four blank lines among the first 1000 and more lines after them: the
    // list shows 996 items, but an item appended now would stand beyond the
    // 1000th line, never shown.
    const QByteArray file = numberedLines(1, 300) + "\r\n\r\n\r\n\r\n\r\n" + numberedLines(301, 1010);
    TestApp t;
    Intake &intake = t.app.intake();
    ItemEdits &edits = t.app.itemEdits();
    openAndLoad(t, "spare\r\n" + file);
    if (path == Path::UnErase) {
        QVERIFY(edits.Erase(0));
        t.app.list().listProcess(qint16(0), ListOp::Load);
        t.app.errors().setAppReady(true);
    }
    writeBytes(t.app.list().listPath(), file);
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QCOMPARE(t.app.list().count(), 996);
    const QByteArray before = listBytes(t);
    t.desk.timed.clear();

    if (path == Path::UnErase)
        edits.unErase();
    else
        takeIn(t, intake, edits, path, QStringLiteral("new"));
    QCOMPARE(listBytes(t), before);
    QCOMPARE(timedTexts(t.desk), QStringList{refusal});
    QVERIFY(t.desk.messages.isEmpty());
}

void TestIntake::appendFailingAtEachStepLeavesTheFile_data()
{
    QTest::addColumn<FaultPoints::Point>("point");
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("number");
    QTest::newRow("record refused") << FaultPoints::Point::AppendRecord << ENOSPC << 61;
    QTest::newRow("disk full") << FaultPoints::Point::AppendWrite << ENOSPC << 61;
    QTest::newRow("flush fails") << FaultPoints::Point::AppendSync << EIO << 57;
    // A read-only list file or folder is the list's trouble, not the
    // settings file's: named in the report, and the program goes on.
    QTest::newRow("list file refuses writing") << FaultPoints::Point::AppendWrite << EACCES << 70;
    QTest::newRow("folder refuses the record") << FaultPoints::Point::AppendRecord << EROFS << 75;
}

void TestIntake::appendFailingAtEachStepLeavesTheFile()
{
    QFETCH(FaultPoints::Point, point);
    QFETCH(int, err);
    QFETCH(int, number);
    TestApp t;
    openAndLoad(t, "a\r\nb");
    Intake &intake = t.app.intake();
    FaultHook fault(point, err);
    QVERIFY(!intake.newItem(QStringLiteral("new")));
    QCOMPARE(listBytes(t), QByteArray("a\r\nb"));
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY2(t.desk.messages.first().text.startsWith(QStringLiteral("Error %1  ").arg(number)),
             qPrintable(t.desk.messages.first().text));
    if (number == 70 || number == 75)
        QVERIFY2(t.desk.messages.first().text.contains(t.app.list().listPath()), qPrintable(t.desk.messages.first().text));
    QVERIFY(!t.desk.ended);
    QVERIFY(t.app.errors().appReady());
    QCOMPARE(QDir(t.app.folders().appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Gleanbox1.txt"});
}

void TestIntake::fullDiskCutsTheAppendBack()
{
    GLEANBOX_SMALL_TMPFS(fs, 64 * 1024)
    TestApp t;
    t.app.folders().setAppDir(fs.path());
    const QByteArray old = QByteArray(30 * 1024, 'o');
    openAndLoad(t, old);
    Intake &intake = t.app.intake();
    // Half of the item fits; the rest does not.
    QVERIFY(!intake.newItem(QString(60 * 1024, QLatin1Char('n'))));
    QCOMPARE(listBytes(t), old);
    QCOMPARE(t.app.list().count(), 1);
    QVERIFY(t.desk.messages.first().text.startsWith(QStringLiteral("Error 61  \n\"Disk full\"")));
    QCOMPARE(QDir(fs.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Gleanbox1.txt"});
    // A smaller item still fits.
    QVERIFY(intake.newItem(QStringLiteral("small")));
    QCOMPARE(listBytes(t), old + "\r\nsmall");
}

QTEST_GUILESS_MAIN(TestIntake)
#include "tst_intake.moc"
