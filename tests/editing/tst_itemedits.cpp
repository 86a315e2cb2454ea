#include "editingtest.h"
#include "faulthook.h"
#include "feedback.h"
#include "intake.h"
#include "itemedits.h"
#include "listwriter.h"
#include "smalltmpfs.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

enum class Op { Erase, Update, Append, Swap };

// Runs `op` at `index`; texts are used by Update and Append only.
bool runOp(ItemEdits &edits, Op op, qint16 index, const QString &text = QStringLiteral("new"))
{
    switch (op) {
    case Op::Erase:
        return edits.Erase(index);
    case Op::Update:
        return edits.Update(index, text, false);
    case Op::Append:
        return edits.Update(index, text, true);
    case Op::Swap:
        return edits.Swap(index);
    }
    return false;
}

// Runs `body`, which must end the program; returns whether it did.
template<typename F>
bool endsProgram(F &&body)
{
    try {
        body();
    } catch (const ProgramEnded &) {
        return true;
    }
    return false;
}

// A list file, the temp copy and an edit run on them.
struct EditFixture
{
    explicit EditFixture(const QByteArray &file) { openAndLoad(t, file); }

    QByteArray temp() { return readBytes(t.app.list().tempPath()); }

    TestApp t;
    Intake &intake = t.app.intake();
    ItemEdits &edits = t.app.itemEdits();
};

} // namespace

Q_DECLARE_METATYPE(Op)
Q_DECLARE_METATYPE(FaultPoints::Point)

using Point = FaultPoints::Point;

namespace {

// How every rewrite's failure report ends when the list file kept its old list.
QString unchangedReport()
{
    return QStringLiteral("The list file is unchanged: it still holds the complete old list.");
}

QStringList hiddenNamesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name).filter(QRegularExpression("^\\."));
}

} // namespace

class TestItemEdits : public QObject
{
    Q_OBJECT

private slots:
    void rewrites_data();
    void rewrites();
    void checks_data();
    void checks();
    void appendEmptyTextDoesNothing();
    void appendRespectsTheLengthLimit();
    void blankLineBeforeTheSwapTarget();
    void failureInEachPhase_data();
    void failureInEachPhase();
    void failureAtEachStepOfTheReplacement_data();
    void failureAtEachStepOfTheReplacement();
    void anotherProgramChangesTheListMeanwhile_data();
    void anotherProgramChangesTheListMeanwhile();
    void aFileThatKeepsChangingIsLeftAlone();
    void anotherProgramAppendsInALoop();
    void fullProgramFolder();
    void readOnlyProgramFolder();
    void targetMustHoldTheShownText();
    void eraseButton_data();
    void eraseButton();
    void eraseButtonWithoutSelection();
    void unEraseRestoresTheThreeNewest();
    void unEraseInAnotherList();
    void unEraseKeepsTheTextWhenTheAppendFails();
};

void TestItemEdits::rewrites_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("fileAfter");

    const QByteArray abc("a\r\nb\r\nc");
    QTest::newRow("erase middle") << abc << Op::Erase << 1 << "" << QByteArray("a\r\nc");
    QTest::newRow("erase first") << abc << Op::Erase << 0 << "" << QByteArray("b\r\nc");
    QTest::newRow("erase last") << abc << Op::Erase << 2 << "" << QByteArray("a\r\nb");
    QTest::newRow("erase the only item") << QByteArray("a") << Op::Erase << 0 << "" << QByteArray("");
    QTest::newRow("erase drops a final line end")
        << QByteArray("a\r\nb\r\n") << Op::Erase << 0 << "" << QByteArray("b");
    QTest::newRow("update replaces") << abc << Op::Update << 1 << "new" << QByteArray("a\r\nnew\r\nc");
    QTest::newRow("update first") << abc << Op::Update << 0 << "new" << QByteArray("new\r\nb\r\nc");
    QTest::newRow("update with an empty text keeps the item") << abc << Op::Update << 1 << "" << abc;
    QTest::newRow("update breaks become spaces")
        << abc << Op::Update << 2 << "x\r\ny\rz\nw" << QByteArray("a\r\nb\r\nx y z w");
    QTest::newRow("update with NUL and controls")
        << abc << Op::Update << 0 << QString::fromLatin1("x\0\ty", 4) << QByteArray("x\0\ty\r\nb\r\nc", 10);
    QTest::newRow("append") << abc << Op::Append << 1 << "more" << QByteArray("a\r\nb   more\r\nc");
    QTest::newRow("append to the first") << abc << Op::Append << 0 << "more" << QByteArray("a   more\r\nb\r\nc");
    QTest::newRow("swap first two") << abc << Op::Swap << 0 << "" << QByteArray("b\r\na\r\nc");
    QTest::newRow("swap last two") << abc << Op::Swap << 1 << "" << QByteArray("a\r\nc\r\nb");

    // Bytes the edit does not mean to change stay as they were.
    const QByteArray latin("caf\xe9\r\nna\xefve\r\nutf \xc3\xa9");
    QTest::newRow("latin-1 lines kept byte for byte")
        << latin << Op::Erase << 1 << "" << QByteArray("caf\xe9\r\nutf \xc3\xa9");
    QTest::newRow("latin-1 swap") << latin << Op::Swap << 0 << "" << QByteArray("na\xefve\r\ncaf\xe9\r\nutf \xc3\xa9");
    QTest::newRow("latin-1 line updated in latin-1")
        << latin << Op::Update << 0 << QString::fromUtf8("CAF\xc3\x89") << QByteArray("CAF\xc9\r\nna\xefve\r\nutf \xc3\xa9");
    QTest::newRow("latin-1 line appended in latin-1")
        << latin << Op::Append << 1 << QString::fromUtf8("\xc3\xa9t\xc3\xa9")
        << QByteArray("caf\xe9\r\nna\xefve   \xe9t\xe9\r\nutf \xc3\xa9");
    QTest::newRow("latin-1 line with a new euro sign becomes UTF-8")
        << latin << Op::Append << 0 << QString::fromUtf8("\xe2\x82\xac")
        << QByteArray("caf\xc3\xa9   \xe2\x82\xac\r\nna\xefve\r\nutf \xc3\xa9");
    QTest::newRow("UTF-8 line updated in UTF-8")
        << latin << Op::Update << 2 << QString::fromUtf8("\xc3\xa9") << QByteArray("caf\xe9\r\nna\xefve\r\n\xc3\xa9");

    // Lines the table never loaded stay; blank lines go, wherever they are.
    const QByteArray many = numberedLines(1, 1000) + "\r\n\r\n" + numberedLines(1001, 1200) + "\r\n";
    QTest::newRow("lines beyond 1000 kept on erase")
        << many << Op::Erase << 0 << "" << numberedLines(2, 1200);
    QTest::newRow("lines beyond 1000 kept on update")
        << many << Op::Update << 999 << "last" << numberedLines(1, 999) + "\r\nlast\r\n" + numberedLines(1001, 1200);
    QTest::newRow("lines beyond 1000 kept on swap")
        << many << Op::Swap << 998 << "" << numberedLines(1, 998) + "\r\nitem 1000\r\nitem 999\r\n"
                                                + numberedLines(1001, 1200);
}

void TestItemEdits::rewrites()
{
    QFETCH(QByteArray, file);
    QFETCH(Op, op);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QByteArray, fileAfter);

    EditFixture f(file);
    f.t.clipboard.put(QStringLiteral("clip"));
    const QStringList itemsBefore = [&] {
        QStringList out;
        for (int i = 0; i < f.t.app.list().count(); ++i)
            out.append(f.t.app.list().item(i));
        return out;
    }();
    f.t.desk.eventRuns = 0;
    QVERIFY(runOp(f.edits, op, qint16(index), text));

    QCOMPARE(listBytes(f.t), fileAfter);
    QCOMPARE(f.temp(), fileAfter);
    QVERIFY(!fileAfter.endsWith('\r') && !fileAfter.endsWith('\n'));
    QVERIFY(!fileAfter.contains("\r\n\r\n"));
    // Pending events ran after each phase; the edit reloaded the list from
    // the new file and made the program ready again.
    QCOMPARE(f.t.desk.eventRuns, 2);
    QVERIFY(f.t.app.errors().appReady());
    QStringList itemsAfter;
    for (const QByteArrayView &line : ListFile::splitLines(fileAfter, ListStore::maxItems))
        itemsAfter.append(ListFile::decodeLine(line));
    QStringList shown;
    for (int i = 0; i < f.t.app.list().count(); ++i)
        shown.append(f.t.app.list().item(i));
    QCOMPARE(shown, itemsAfter);
    QCOMPARE(f.t.clipboard.held(), QStringLiteral("clip"));
    QCOMPARE(f.t.clipboard.sets, 0);
    QVERIFY(f.t.desk.messages.isEmpty());
    QCOMPARE(f.edits.erasedItems()[0], op == Op::Erase ? itemsBefore.at(index) : QString());
}

void TestItemEdits::checks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Op>("op");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");

    const QByteArray abc("a\r\nb\r\nc");
    QTest::newRow("erase, empty list") << QByteArray("") << Op::Erase << 0 << "Nothing to erase";
    QTest::newRow("update, empty list") << QByteArray("") << Op::Update << 0 << "Nothing to update";
    QTest::newRow("append, empty list") << QByteArray("") << Op::Append << 0 << "Nothing to update";
    QTest::newRow("swap, empty list") << QByteArray("") << Op::Swap << 0 << "Nothing to swap";
    QTest::newRow("erase past the end") << abc << Op::Erase << 3 << "Invalid item number for Erase\n 4";
    QTest::newRow("erase at minus one") << abc << Op::Erase << -1 << "Invalid item number for Erase\n 0";
    QTest::newRow("erase at minus two") << abc << Op::Erase << -2 << "Invalid item number for Erase\n-1";
    QTest::newRow("update past the end") << abc << Op::Update << 3 << "Invalid item number for Update\n 4";
    QTest::newRow("append below zero") << abc << Op::Append << -5 << "Invalid item number for Update\n-4";
    QTest::newRow("swap the last item") << abc << Op::Swap << 2 << "Invalid item number for Swap\n 3";
    QTest::newRow("swap in a list of one") << QByteArray("a") << Op::Swap << 0 << "Invalid item number for Swap\n 1";
    QTest::newRow("swap below zero") << abc << Op::Swap << -1 << "Invalid item number for Swap\n 0";
}

void TestItemEdits::checks()
{
    QFETCH(QByteArray, file);
    QFETCH(Op, op);
    QFETCH(int, index);
    QFETCH(QString, message);

    EditFixture f(file);
    f.t.desk.eventRuns = 0;
    QVERIFY(!runOp(f.edits, op, qint16(index)));
    QCOMPARE(f.t.desk.messageTexts(), QStringList{message});
    QCOMPARE(f.t.desk.messages.first().buttons, MessageButtons::Ok);
    QCOMPARE(f.t.desk.messages.first().title, QStringLiteral("Gleanbox"));
    QCOMPARE(listBytes(f.t), file);
    QCOMPARE(f.temp(), QByteArray("<missing>"));
    QVERIFY(f.t.app.errors().appReady());
    QCOMPARE(f.t.desk.eventRuns, 0);
}

void TestItemEdits::appendEmptyTextDoesNothing()
{
    EditFixture f("a\r\nb");
    QVERIFY(!f.edits.Update(7, QString(), true)); // silent even with a bad index
    QVERIFY(f.t.desk.messages.isEmpty());
    QCOMPARE(f.temp(), QByteArray("<missing>"));
    QVERIFY(f.t.app.errors().appReady());
}

void TestItemEdits::appendRespectsTheLengthLimit()
{
    const QByteArray old(1048570, 'o');
    EditFixture f("first\r\n" + old);
    QVERIFY(f.edits.Update(1, QStringLiteral("abcdef"), true));
    // The line break before the item counts towards the limit.
    const QByteArray expected = "first\r\n" + (old + "   abcdef").left(1048576 - 2);
    QCOMPARE(listBytes(f.t), expected);
    QCOMPARE(f.t.desk.messageTexts(), QStringList{QStringLiteral("Text truncated to 1048576 bytes")});

    EditFixture g(old);
    QVERIFY(g.edits.Update(0, QStringLiteral("abcdef"), true));
    QCOMPARE(listBytes(g.t), (old + "   abcdef").left(1048576));
}

void TestItemEdits::blankLineBeforeTheSwapTarget()
{
    // Written behind the program's back after the load: a blank line sits
    // between the two items, so the second no longer stands at the target.
    EditFixture f("a\r\nb\r\nc");
    const QByteArray changed("a\r\n\r\nb\r\nc");
    writeBytes(f.t.app.list().listPath(), changed);
    QVERIFY(!f.edits.Swap(0));
    QCOMPARE(f.t.desk.messageTexts(), QStringList{QStringLiteral("Swap\nUnable to process item\n 1")});
    QCOMPARE(listBytes(f.t), changed);
    QVERIFY(!f.t.desk.ended);
}

void TestItemEdits::failureInEachPhase_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QString>("how");

    const struct {
        const char *name;
        Op op;
    } ops[] = {{"erase", Op::Erase}, {"update", Op::Update}, {"append", Op::Append}, {"swap", Op::Swap}};
    for (const auto &o : ops) {
        QTest::addRow("%s, temp folder missing", o.name) << o.op << "no temp folder";
        QTest::addRow("%s, folder at the temp copy", o.name) << o.op << "folder at temp copy";
        QTest::addRow("%s, list file unreadable", o.name) << o.op << "folder at list file";
        QTest::addRow("%s, list file refuses the copy-back", o.name) << o.op << "copy-back refused";
    }
}

void TestItemEdits::failureInEachPhase()
{
    QFETCH(Op, op);
    QFETCH(QString, how);

    const QByteArray old = numberedLines(1, 5) + "\r\n" + QByteArray("caf\xe9");
    EditFixture f(old);
    ListStore &list = f.t.app.list();
    const QString listPath = list.listPath();
    const QString tempPath = list.tempPath();

    // The content the edit means to write, from an identical list that works.
    EditFixture reference(old);
    QVERIFY(runOp(reference.edits, op, 1));
    const QByteArray expectedNew = listBytes(reference.t);
    QVERIFY(expectedNew != old);

    bool copyBack = false;
    if (how == QLatin1String("no temp folder")) {
        QVERIFY(QDir(f.t.app.folders().tempDir()).removeRecursively());
    } else if (how == QLatin1String("folder at temp copy")) {
        QVERIFY(QDir().mkpath(tempPath));
    } else if (how == QLatin1String("folder at list file")) {
        QVERIFY(QFile::rename(listPath, listPath + ".moved"));
        QVERIFY(QDir().mkpath(listPath));
    } else {
        copyBack = true;
        // Between the phases the list file turns into a folder, which refuses writing.
        f.t.desk.onProcessEvents = [&] {
            if (QFileInfo(listPath).isFile()) {
                QVERIFY(QFile::rename(listPath, listPath + ".moved"));
                QVERIFY(QDir().mkpath(listPath));
            }
        };
    }

    QVERIFY(endsProgram([&] { runOp(f.edits, op, 1); }));
    QVERIFY(f.t.desk.ended);
    QCOMPARE(f.t.desk.messages.size(), 1);
    const QString report = f.t.desk.messages.first().text;
    const QString name = op == Op::Erase ? "Erase" : op == Op::Swap ? "Swap" : "Update";

    if (!copyBack && how != QLatin1String("folder at list file")) {
        // The first phase failed: the old list is whole in the list file.
        QCOMPARE(readBytes(listPath), old);
        QVERIFY2(report.contains(QStringLiteral("context = ") + name + "\n"), qPrintable(report));
        QVERIFY2(report.contains(unchangedReport()), qPrintable(report));
    } else if (!copyBack) {
        QCOMPARE(readBytes(listPath + ".moved"), old);
        QVERIFY2(report.contains(unchangedReport()), qPrintable(report));
    } else {
        // The copy-back failed: the new list is whole in the temp copy, and the report names it.
        QCOMPARE(readBytes(tempPath), expectedNew);
        QCOMPARE(readBytes(listPath + ".moved"), old);
        QVERIFY2(report.contains(QStringLiteral("context = ") + name + "(copyback)"), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("temp copy:\n") + tempPath), qPrintable(report));
    }
    // Nothing is pushed for an erase that did not reach the file.
    QCOMPARE(f.edits.erasedItems()[0], QString());
}

void TestItemEdits::failureAtEachStepOfTheReplacement_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<Point>("point");
    QTest::addColumn<bool>("newInPlace");

    const struct {
        const char *name;
        Op op;
    } ops[] = {{"erase", Op::Erase}, {"update", Op::Update}, {"swap", Op::Swap}};
    const struct {
        const char *name;
        Point point;
        bool newInPlace;
    } steps[] = {{"flush of the new file", Point::StageSync, false},
                 {"its mark", Point::StageReady, false},
                 {"the check", Point::BeforeCheck, false},
                 {"the rename", Point::Rename, false},
                 {"the folder flush", Point::FolderSync, true}};
    for (const auto &o : ops) {
        for (const auto &step : steps)
            QTest::addRow("%s, %s", o.name, step.name) << o.op << step.point << step.newInPlace;
    }
}

void TestItemEdits::failureAtEachStepOfTheReplacement()
{
    QFETCH(Op, op);
    QFETCH(Point, point);
    QFETCH(bool, newInPlace);

    const QByteArray old = numberedLines(1, 5);
    EditFixture f(old);
    EditFixture reference(old);
    QVERIFY(runOp(reference.edits, op, 1));
    const QByteArray expectedNew = listBytes(reference.t);

    FaultHook fault(point, EIO);
    QVERIFY(endsProgram([&] { runOp(f.edits, op, 1); }));
    QCOMPARE(f.t.desk.messages.size(), 1);
    const QString report = f.t.desk.messages.first().text;
    QVERIFY2(report.contains(QStringLiteral("(copyback)")), qPrintable(report));
    // The list file is complete, old or new, and the report says which.
    QCOMPARE(listBytes(f.t), newInPlace ? expectedNew : old);
    QVERIFY2(report.contains(newInPlace ? QStringLiteral("holds the complete new list")
                                        : QStringLiteral("unchanged: it still holds the complete old list")),
             qPrintable(report));
    QCOMPARE(f.temp(), expectedNew);
    QVERIFY2(report.contains(f.t.app.list().tempPath()), qPrintable(report));
    QCOMPARE(hiddenNamesIn(f.t.app.folders().appDir()), QStringList());
}

void TestItemEdits::anotherProgramChangesTheListMeanwhile_data()
{
    QTest::addColumn<Op>("op");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("theirs");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::addColumn<bool>("done");

    // The list is a, b, c, d; each edit targets b (index 1).
    QTest::newRow("erase, a line appended") << Op::Erase << "append" << QByteArray("\r\ne")
                                            << QByteArray("a\r\nc\r\nd\r\ne") << true;
    QTest::newRow("update, a line appended") << Op::Update << "append" << QByteArray("\r\ne")
                                             << QByteArray("a\r\nnew\r\nc\r\nd\r\ne") << true;
    QTest::newRow("swap, lines appended") << Op::Swap << "append" << QByteArray("\r\ne\r\n\r\nf")
                                          << QByteArray("a\r\nc\r\nb\r\nd\r\ne\r\nf") << true;
    // Redone on their content: the target still stands at its index.
    QTest::newRow("erase, a later line changed") << Op::Erase << "rewrite" << QByteArray("a\r\nb\r\nc\r\nD!")
                                                 << QByteArray("a\r\nc\r\nD!") << true;
    QTest::newRow("update, saved over by an editor") << Op::Update << "rename" << QByteArray("a\r\nb\r\nc")
                                                     << QByteArray("a\r\nnew\r\nc") << true;
    QTest::newRow("swap, the first line changed") << Op::Swap << "rewrite" << QByteArray("A\r\nb\r\nc\r\nd")
                                                  << QByteArray("A\r\nc\r\nb\r\nd") << true;
    // The target is gone from its place: their file is left as it is.
    QTest::newRow("erase, a line inserted before it") << Op::Erase << "rewrite"
                                                      << QByteArray("z\r\na\r\nb\r\nc\r\nd")
                                                      << QByteArray("z\r\na\r\nb\r\nc\r\nd") << false;
    QTest::newRow("update, the target changed") << Op::Update << "rename" << QByteArray("a\r\nB\r\nc\r\nd")
                                                << QByteArray("a\r\nB\r\nc\r\nd") << false;
    QTest::newRow("swap, its partner removed") << Op::Swap << "rewrite" << QByteArray("a\r\nb\r\nd")
                                               << QByteArray("a\r\nb\r\nd") << false;
    QTest::newRow("erase, the last line lengthened") << Op::Erase << "append" << QByteArray("!")
                                                     << QByteArray("a\r\nc\r\nd!") << true;
}

void TestItemEdits::anotherProgramChangesTheListMeanwhile()
{
    QFETCH(Op, op);
    QFETCH(QString, change);
    QFETCH(QByteArray, theirs);
    QFETCH(QByteArray, fileAfter);
    QFETCH(bool, done);

    EditFixture f("a\r\nb\r\nc\r\nd");
    const QString path = f.t.app.list().listPath();
    bool changed = false;
    // Once, between the read and the rename, as another program would.
    FaultHook other([&](Point p, const QString &) {
        if (p != Point::BeforeCheck || changed)
            return;
        changed = true;
        if (change == QLatin1String("append")) {
            QFile file(path);
            file.open(QIODevice::Append);
            file.write(theirs);
        } else if (change == QLatin1String("rewrite")) {
            writeBytes(path, theirs);
        } else {
            writeBytes(path + ".editor", theirs);
            QFile::remove(path);
            QFile::rename(path + ".editor", path);
        }
    });
    QCOMPARE(runOp(f.edits, op, 1), done);
    QVERIFY(changed);
    QCOMPARE(listBytes(f.t), fileAfter);
    QVERIFY(!f.t.desk.ended);
    if (done) {
        QVERIFY(f.t.desk.messages.isEmpty());
        QCOMPARE(f.edits.erasedItems()[0], op == Op::Erase ? QStringLiteral("b") : QString());
    } else {
        QCOMPARE(f.t.desk.messages.size(), 1);
        const QString name = op == Op::Erase ? "Erase" : op == Op::Swap ? "Swap" : "Update";
        QCOMPARE(f.t.desk.messageTexts().first(),
                 name + "\nUnable to process item\n 2\n\nAnother program changed the list file meanwhile; "
                        "it is left as it is.");
        QCOMPARE(f.edits.erasedItems()[0], QString());
    }
    QCOMPARE(hiddenNamesIn(f.t.app.folders().appDir()), QStringList());
}

void TestItemEdits::aFileThatKeepsChangingIsLeftAlone()
{
    EditFixture f("a\r\nb\r\nc");
    const QString path = f.t.app.list().listPath();
    int changes = 0;
    FaultHook other([&](Point p, const QString &) {
        if (p == Point::BeforeCheck)
            writeBytes(path, "a\r\nb\r\nc" + QByteArray(++changes, '!'));
    });
    QVERIFY(!f.edits.Erase(0));
    QCOMPARE(changes, ListWriter::redoAttempts);
    QCOMPARE(f.t.desk.messageTexts(),
             QStringList{"Erase\nUnable to process item\n 1\n\nAnother program keeps changing the list file; "
                         "it is left as it is."});
    QCOMPARE(listBytes(f.t), "a\r\nb\r\nc" + QByteArray(changes, '!'));
    QCOMPARE(hiddenNamesIn(f.t.app.folders().appDir()), QStringList());
}

void TestItemEdits::anotherProgramAppendsInALoop()
{
    // A program appends its lines all the time while the list is edited:
    // not one of them may be lost, and every edit still lands.
    EditFixture f(numberedLines(1, 20));
    const QByteArray path = f.t.app.list().listPath().toLocal8Bit();
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread writer([&] {
        for (int n = 0; !stop; ++n) {
            const QByteArray line = "\r\nother " + QByteArray::number(n);
            const int fd = ::open(path.constData(), O_WRONLY | O_APPEND);
            if (fd >= 0) {
                if (::write(fd, line.constData(), size_t(line.size())) == line.size())
                    ++written;
                ::close(fd);
            }
            ::usleep(200);
        }
    });

    QStringList expected = ListFile::decodeLine(numberedLines(1, 20)).split(QStringLiteral("\r\n"));
    // Each edit waits until the other program has written again since the
    // last one, so their writes interleave however slow the machine is.
    int seen = 0;
    auto waitForTheOther = [&] {
        QTRY_VERIFY_WITH_TIMEOUT(written.load() > seen, 30000);
        seen = written.load();
    };
    for (int round = 0; round < 6 && !QTest::currentTestFailed(); ++round) {
        waitForTheOther();
        QVERIFY(f.edits.Erase(0));
        expected.removeFirst();
        waitForTheOther();
        QVERIFY(f.edits.Update(0, QStringLiteral("updated %1").arg(round), false));
        expected[0] = QStringLiteral("updated %1").arg(round);
        waitForTheOther();
        QVERIFY(f.edits.Swap(1));
        expected.swapItemsAt(1, 2);
    }
    stop = true;
    writer.join();
    if (QTest::currentTestFailed())
        return;

    const QByteArray file = listBytes(f.t);
    const QList<QByteArrayView> lines = ListFile::splitLines(file);
    QStringList ours;
    QSet<int> others;
    for (const QByteArrayView &line : lines) {
        const QString text = ListFile::decodeLine(line);
        if (text.startsWith(QStringLiteral("other ")))
            others.insert(text.mid(6).toInt());
        else if (!text.isEmpty())
            ours.append(text);
    }
    QCOMPARE(ours, expected);
    QCOMPARE(others.size(), written.load());
    QVERIFY(f.t.desk.messages.isEmpty());
}

void TestItemEdits::fullProgramFolder()
{
    GLEANBOX_SMALL_TMPFS(fs, 256 * 1024)
    TestApp t;
    t.app.folders().setAppDir(fs.path());
    const QByteArray old = QByteArray(150 * 1024, 'a') + "\r\nb\r\nc";
    openAndLoad(t, old);
    ItemEdits &edits = t.app.itemEdits();
    // The new list does not fit beside the old one.
    QVERIFY(endsProgram([&] { edits.Erase(1); }));
    QCOMPARE(readBytes(t.app.list().listPath()), old);
    const QString report = t.desk.messages.first().text;
    QVERIFY2(report.startsWith(QStringLiteral("Error 61  \n\"Disk full\"")), qPrintable(report));
    QVERIFY2(report.endsWith(unchangedReport()), qPrintable(report));
    QCOMPARE(QDir(fs.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Gleanbox1.txt"});
}

void TestItemEdits::readOnlyProgramFolder()
{
    GLEANBOX_SMALL_TMPFS(fs, 256 * 1024)
    TestApp t;
    t.app.folders().setAppDir(fs.path());
    openAndLoad(t, "a\r\nb\r\nc");
    ItemEdits &edits = t.app.itemEdits();
    QVERIFY(fs.remountReadOnly());
    // The folder's refusal is the list's trouble: named, and the program goes on.
    QVERIFY(!endsProgram([&] { edits.Update(1, QStringLiteral("new"), false); }));
    QCOMPARE(readBytes(t.app.list().listPath()), QByteArray("a\r\nb\r\nc"));
    const QString report = t.desk.messages.first().text;
    QVERIFY2(report.startsWith(QStringLiteral("Error 75  ")), qPrintable(report));
    QVERIFY2(report.contains(t.app.list().listPath() + QLatin1Char('\n')), qPrintable(report));
    QVERIFY2(report.endsWith(unchangedReport()), qPrintable(report));
    QCOMPARE(t.app.list().count(), 3);
    QVERIFY(t.app.errors().appReady());
}

void TestItemEdits::targetMustHoldTheShownText()
{
    // Changed behind the list's back since it was loaded (before the timer
    // reloaded it): the item at the index is no longer the one shown.
    EditFixture f("a\r\nb\r\nc");
    writeBytes(f.t.app.list().listPath(), "a\r\nx\r\nc");
    QVERIFY(!f.edits.Erase(1));
    QCOMPARE(f.t.desk.messageTexts(), QStringList{"Erase\nUnable to process item\n 2"});
    QCOMPARE(listBytes(f.t), QByteArray("a\r\nx\r\nc"));
    QCOMPARE(f.edits.erasedItems()[0], QString());
}

void TestItemEdits::eraseButton_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<int>("current");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::addColumn<int>("currentAfter");

    QTest::newRow("middle selects the one that followed") << QByteArray("a\r\nb\r\nc") << false << 1
                                                          << QByteArray("a\r\nc") << 1;
    QTest::newRow("last selects the new last") << QByteArray("a\r\nb\r\nc") << false << 2 << QByteArray("a\r\nb")
                                               << 1;
    QTest::newRow("inverted, last selects the new last")
        << QByteArray("a\r\nb\r\nc") << true << 2 << QByteArray("a\r\nb") << 1;
    QTest::newRow("the only item") << QByteArray("a") << false << 0 << QByteArray("") << 0;
}

void TestItemEdits::eraseButton()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, invert);
    QFETCH(int, current);
    QFETCH(QByteArray, fileAfter);
    QFETCH(int, currentAfter);

    TestApp t;
    t.app.list().setInvertOrder(invert);
    openAndLoad(t, file);
    ItemEdits &edits = t.app.itemEdits();
    t.app.list().recordSelection(t.app.list().rowOfIndex(current));
    edits.eraseSelected();
    QCOMPARE(listBytes(t), fileAfter);
    QCOMPARE(int(t.app.list().currentItem()), currentAfter);
    QCOMPARE(t.app.list().count(), int(ListFile::splitLines(fileAfter).size()));
    QCOMPARE(t.app.list().selectedRow(),
             t.app.list().count() ? t.app.list().rowOfIndex(currentAfter) : -1);
    QVERIFY(t.app.errors().appReady());
    QVERIFY(t.desk.messages.isEmpty());
    QVERIFY(t.desk.timed.isEmpty());
}

void TestItemEdits::eraseButtonWithoutSelection()
{
    EditFixture empty("");
    empty.edits.eraseSelected();
    QCOMPARE(timedTexts(empty.t.desk), QStringList{QStringLiteral("Nothing to erase")});
    QVERIFY(empty.t.desk.messages.isEmpty());

    EditFixture f("a\r\nb");
    f.t.app.list().setCurrentItem(5);
    f.edits.eraseSelected();
    QCOMPARE(timedTexts(f.t.desk), QStringList{QStringLiteral("Item not selected")});
    QCOMPARE(listBytes(f.t), QByteArray("a\r\nb"));
}

void TestItemEdits::unEraseRestoresTheThreeNewest()
{
    EditFixture f("a\r\nb\r\nc\r\nd\r\ne");
    for (int i = 0; i < 4; ++i) {
        f.t.app.list().recordSelection(0);
        f.edits.eraseSelected();
    }
    QCOMPARE(listBytes(f.t), QByteArray("e"));
    QCOMPARE(f.edits.erasedItems()[0], QStringLiteral("d"));
    QCOMPARE(f.edits.erasedItems()[2], QStringLiteral("b"));

    for (int i = 0; i < 3; ++i)
        f.edits.unErase();
    QCOMPARE(listBytes(f.t), QByteArray("e\r\nd\r\nc\r\nb"));
    QCOMPARE(int(f.t.app.list().currentItem()), 3);
    QVERIFY(f.t.desk.timed.isEmpty());
    f.edits.unErase();
    QCOMPARE(timedTexts(f.t.desk), QStringList{QStringLiteral("Nothing to restore")});
    QCOMPARE(listBytes(f.t), QByteArray("e\r\nd\r\nc\r\nb"));
}

void TestItemEdits::unEraseInAnotherList()
{
    EditFixture f("one\r\ntwo");
    QVERIFY(f.edits.Erase(0));
    writeBytes(f.t.progFile(QStringLiteral("Gleanbox2.txt")), "other");
    f.t.app.lists().setSelectorPosition(1);
    f.t.app.list().openListFiles();
    f.t.app.list().listProcess(qint16(0), ListOp::Load);
    f.edits.unErase();
    QCOMPARE(readBytes(f.t.progFile(QStringLiteral("Gleanbox2.txt"))), QByteArray("other\r\none"));
    QCOMPARE(readBytes(f.t.progFile(QStringLiteral("Gleanbox1.txt"))), QByteArray("two"));
}

void TestItemEdits::unEraseKeepsTheTextWhenTheAppendFails()
{
    EditFixture f("one\r\ntwo");
    QVERIFY(f.edits.Erase(0));
    f.t.app.list().listProcess(qint16(0), ListOp::Load);
    QFile::remove(f.t.app.list().listPath());
    QVERIFY(QDir(f.t.app.folders().appDir()).removeRecursively());
    f.edits.unErase();
    QCOMPARE(f.t.desk.messages.size(), 1); // the append failure, reported
    QCOMPARE(f.edits.erasedItems()[0], QStringLiteral("one"));
}

QTEST_GUILESS_MAIN(TestItemEdits)
#include "tst_itemedits.moc"
