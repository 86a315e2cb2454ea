/*
 * Runs a list store against real files in test folders and checks what ends up in the list, the
 * file, the backup, the clipboard and the status line. The usual path is to open a list, which
 * sets the paths and deals with the backup, then to load it, which fills the table and rewrites
 * the file when blank lines have to go. Later steps such as copying, fetching and reordering work
 * on that loaded table, so tests of them load first. Failures come from damaged folders, a full
 * file system or hooks at named points of a write, and the tests then check that the list file is
 * still whole. Fatal errors arrive as a ProgramEnded exception, others as messages collected by
 * the test desk.
 */
#include "apperror.h"
#include "faulthook.h"
#include "feedback.h"
#include "filesnapshot.h"
#include "killedchild.h"
#include "listselection.h"
#include "listfile.h"
#include "liststore.h"
#include "listwriter.h"
#include "smalltmpfs.h"
#include "testapp.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Walks the table by item index, not by displayed row, so the result is in file order even when
// the store shows its rows inverted.
QStringList itemsOf(ListStore &store)
{
    QStringList out;
    for (int i = 0; i < store.count(); ++i)
        out.append(store.item(i));
    return out;
}

} // namespace

// Qt Test calls each private slot as a test, except that a slot ending in _data only supplies the
// rows for the test of the same name. The tests share no members: each builds its own TestApp or
// ListSelection, so they can run alone or in any order.
class TestListStore : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void loadEmptyListSelectsNothing_data();
    void loadEmptyListSelectsNothing();
    void loadExaminesAtMost1000Lines();
    void loadKeepsAHugeLineWhole();
    void loadAndCopyPutsItemOnClipboardBeforeTitle();
    void loadFailuresAreFatal_data();
    void loadFailuresAreFatal();
    void unreadableListFileEndsTheProgram();
    void cleanseKeepsLinesBeyondTheFirst1000();
    void cleanseFailureIsNotFatal();
    void compareClipboard_data();
    void compareClipboard();
    void copyToClipboard();
    void fetchItem();
    void writeListInNewOrder();
    void writeListKeepsLinesNeverLoaded();
    void writeListKeepsLatin1Bytes();
    void openListFilesCreatesSample();
    void openListFilesMakesBackup();
    void backupOfAJoinedFileIsItsCopy();
    void copiesKeepTheListsPermissionBits_data();
    void copiesKeepTheListsPermissionBits();
    void openListFilesWithoutTempFolderIsFatal();
    void openListFilesStatusLine();
    void openingRecoversBeforeTheBackup_data();
    void openingRecoversBeforeTheBackup();
    void emptyListKeepsTheBackup();
    void reopeningABigListMakesItsBackup_data();
    void reopeningABigListMakesItsBackup();
    void openingABigListMakesItsBackup_data();
    void openingABigListMakesItsBackup();
    void fullTempFolderDoesNotStopTheOpening_data();
    void fullTempFolderDoesNotStopTheOpening();
    void hiddenLinesAreKnownAfterALoad_data();
    void hiddenLinesAreKnownAfterALoad();
    void writeListLeavesAChangedFileAlone();
    void writeListKeepsLinesAppendedMeanwhile();
    void writeListFailureSaysTheListIsWhole();
    void cleanseKeepsLinesAppendedMeanwhile();
    void cleanseFailureOfTheReplacement();
    void displayNames();
    void fillListSelector();
};

// In each row, index is the argument of the load, current the item index expected to be selected,
// and row its place on the screen. Upright, row equals index; inverted, row is count - 1 - index,
// so with three items index 0 is shown in row 2.
void TestListStore::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("fileAfter");

    const QByteArray three("a\r\nb\r\nc");
    const QStringList abc{"a", "b", "c"};
    QTest::newRow("index selects") << three << 1 << false << abc << 1 << 1 << three;
    QTest::newRow("minus one selects newest") << three << -1 << false << abc << 2 << 2 << three;
    // An index equal to the count, or beyond it, means the top row rather than an item. Upright
    // that is item 0; inverted it is item 2, the newest, as the inverted row below expects.
    QTest::newRow("count selects top row") << three << 3 << false << abc << 0 << 0 << three;
    QTest::newRow("beyond count selects top row") << three << 500 << false << abc << 0 << 0 << three;
    QTest::newRow("inverted, count selects newest on top") << three << 3 << true << abc << 2 << 0 << three;
    QTest::newRow("inverted, zero is the bottom row") << three << 0 << true << abc << 0 << 2 << three;
    QTest::newRow("inverted, minus one is the top row") << three << -1 << true << abc << 2 << 0 << three;
    // A line end that closes the last line does not start a blank one, so nothing is cleansed and
    // the file keeps its final CR LF.
    QTest::newRow("final crlf adds no item") << QByteArray("a\r\nb\r\n") << -1 << false
                                             << QStringList{"a", "b"} << 1 << 1 << QByteArray("a\r\nb\r\n");
    QTest::newRow("lone cr ends a line") << QByteArray("a\rb") << 0 << false << QStringList{"a", "b"} << 0 << 0
                                         << QByteArray("a\rb");
    QTest::newRow("lone lf ends a line") << QByteArray("alpha\nbeta\ngamma\n") << 1 << false
                                         << QStringList{"alpha", "beta", "gamma"} << 1 << 1
                                         << QByteArray("alpha\nbeta\ngamma\n");
    QTest::newRow("spaces are an item") << QByteArray("   ") << 0 << false << QStringList{"   "} << 0 << 0
                                        << QByteArray("   ");
    // The blank line sets off a cleanse, and the rewrite joins the items with CR LF without a
    // final one. The 8 bytes therefore shrink to the 4 of "a", CR, LF, "b", losing the last line
    // end as well.
    QTest::newRow("blank line is cleansed") << QByteArray("a\r\n\r\nb\r\n") << -1 << false
                                            << QStringList{"a", "b"} << 1 << 1 << QByteArray("a\r\nb");
    // The length of 6 is needed because the constructor would otherwise stop at the NUL: x, NUL,
    // y, CR, LF and z make six bytes.
    QTest::newRow("nul bytes kept") << QByteArray("x\0y\r\nz", 6) << 0 << false
                                    << QStringList{QString::fromLatin1("x\0y", 3), "z"} << 0 << 0
                                    << QByteArray("x\0y\r\nz", 6);
    // The byte e9 alone is not valid UTF-8 and is read as Latin-1, while c3 a9 is read as UTF-8.
    // Both lines give the same text, yet the file must keep the two different spellings.
    QTest::newRow("latin1 line") << QByteArray("caf\xe9\r\ncaf\xc3\xa9") << 0 << false
                                 << QStringList{QString::fromUtf8("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9")}
                                 << 0 << 0 << QByteArray("caf\xe9\r\ncaf\xc3\xa9");
}

void TestListStore::load()
{
    QFETCH(QByteArray, file);
    QFETCH(int, index);
    QFETCH(bool, invert);
    QFETCH(QStringList, items);
    QFETCH(int, current);
    QFETCH(int, row);
    QFETCH(QByteArray, fileAfter);

    TestApp t;
    openList(t, file);
    // Set before the load so that the check further down shows that the load, with or without a
    // cleanse, leaves the application ready.
    t.app.errors().setAppReady(true);
    ListStore &store = t.app.list();
    store.setInvertOrder(invert);
    // A plain load must not touch the clipboard but does show it in the title. Putting the text
    // there does not count as a set, so the count of 0 below covers the store alone.
    t.clipboard.put(QStringLiteral("clip"));
    store.listProcess(qint16(index), ListOp::Load);

    QCOMPARE(itemsOf(store), items);
    QCOMPARE(int(store.currentItem()), current);
    QCOMPARE(store.selectedRow(), row);
    QCOMPARE(t.app.feedback().itemNumberLabel(), QStringLiteral(" %1").arg(current + 1));
    QCOMPARE(readBytes(store.listPath()), fileAfter);
    // The status must say "cleansed" exactly when the file's bytes were changed, so the rows
    // without blank lines also prove that no rewrite was reported.
    QCOMPARE(t.app.feedback().status() == QLatin1String("cleansed"), file != fileAfter);
    QVERIFY(t.app.errors().appReady());
    QCOMPARE(t.clipboard.held(), QStringLiteral("clip"));
    QCOMPARE(t.clipboard.sets, 0);
    QCOMPARE(t.app.feedback().title(), QStringLiteral("   clip"));
    // The remembered time has to be that of the file after a possible cleanse. With the time from
    // before the rewrite, the store's own write would look like a change from outside.
    QCOMPARE(store.listFileTime(), t.files.modificationTime(store.listPath()));
    QVERIFY(t.desk.messages.isEmpty());
    // Row and index must convert back and forth without loss in both orders; a mistake in the
    // inversion would show up here for some row.
    for (int r = 0; r < store.count(); ++r)
        QCOMPARE(store.rowOfIndex(store.indexOfRow(r)), r);
    // Reading past the last item gives an empty string, not an error, up to the table's last slot,
    // 1000.
    QCOMPARE(store.item(store.count()), QString());
    QCOMPARE(store.item(1000), QString());
}

// Three ways to have no items: no bytes at all, lines ended by CR LF, and lone CRs, each of which
// ends a blank line of its own.
void TestListStore::loadEmptyListSelectsNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("only blank lines") << QByteArray("\r\n\r\n\r\n");
    QTest::newRow("only crs") << QByteArray("\r\r\r\r");
}

void TestListStore::loadEmptyListSelectsNothing()
{
    QFETCH(QByteArray, file);
    TestApp t;
    openList(t, file);
    // A leftover selection from before the load, which must fall back to 0 when the list turns out
    // to have no items. The selected row is then -1, and that is what tells "nothing selected"
    // from "item 0".
    t.app.list().setCurrentItem(5);
    t.app.list().listProcess(qint16(-1), ListOp::Load);
    QCOMPARE(t.app.list().count(), 0);
    QCOMPARE(int(t.app.list().currentItem()), 0);
    QCOMPARE(t.app.list().selectedRow(), -1);
    QCOMPARE(t.app.feedback().itemNumberLabel(), QString());
    QCOMPARE(t.app.feedback().title(), QStringLiteral("  <no text>"));
    // No cleanse for a list without items: the file stays as it was.
    QCOMPARE(readBytes(t.app.list().listPath()), file);
    QVERIFY(t.app.feedback().status() != QLatin1String("cleansed"));
}

void TestListStore::loadExaminesAtMost1000Lines()
{
    TestApp t;
    const QByteArray file = numberedLines(1, 1200);
    openList(t, file);
    t.app.list().listProcess(qint16(-1), ListOp::Load);
    QCOMPARE(t.app.list().count(), 1000);
    QCOMPARE(t.app.list().item(999), QStringLiteral("item 1000"));
    QCOMPARE(readBytes(t.app.list().listPath()), file);

    // Blank lines count among the 1000 examined.
    TestApp u;
    // The two blank lines use up two of the 1000 examined, so 998 items remain and the last of
    // them, at index 997, is "item 998".
    openList(u, "\r\n\r\n" + numberedLines(1, 1200));
    u.app.list().listProcess(qint16(-1), ListOp::Load);
    QCOMPARE(u.app.list().count(), 998);
    QCOMPARE(u.app.list().item(997), QStringLiteral("item 998"));
}

void TestListStore::loadKeepsAHugeLineWhole()
{
    TestApp t;
    // One line of 5 MiB with a tab inside must come through as a single item of the same length,
    // neither cut nor split, and the line after it must still be found.
    QByteArray big(5 * 1024 * 1024, 'x');
    big[100] = '\t';
    openList(t, big + "\r\nsmall");
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QCOMPARE(t.app.list().count(), 2);
    QCOMPARE(t.app.list().item(0).size(), big.size());
    QCOMPARE(t.app.list().item(0).at(100), QLatin1Char('\t'));
    QCOMPARE(t.app.list().item(1), QStringLiteral("small"));
}

void TestListStore::loadAndCopyPutsItemOnClipboardBeforeTitle()
{
    TestApp t;
    openList(t, "first\r\nsecond\r\nthird");
    t.clipboard.put(QStringLiteral("old"));
    // The title shows the clipboard, so "second" instead of "old" in it proves that the copy came
    // before the title was made. The clip length of 6 is that of "second".
    t.app.list().listProcess(qint16(1), ListOp::LoadAndCopy);
    QCOMPARE(t.clipboard.held(), QStringLiteral("second"));
    QCOMPARE(t.clipboard.clears, 1);
    QCOMPARE(t.app.feedback().title(), QStringLiteral("   second"));
    QCOMPARE(t.app.feedback().clipLengthLabel(), QStringLiteral("clip length 6"));

    // Any value other than the named operations loads without copying.
    t.clipboard.put(QStringLiteral("kept"));
    t.app.list().listProcess(qint16(0), ListOp(9));
    QCOMPARE(t.clipboard.held(), QStringLiteral("kept"));
    QCOMPARE(int(t.app.list().currentItem()), 0);
}

// Each row gives one cause and the first line of the message it must lead to. The index of -2
// needs no prepared fault, since -1 is the lowest index with a meaning.
void TestListStore::loadFailuresAreFatal_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("list file missing") << "missing" << 0 << "Error 53  ";
    QTest::newRow("index below minus one") << "none" << -2 << "Error 9  ";
    QTest::newRow("clipboard busy") << "busy" << 0 << "Error 521  ";
}

void TestListStore::loadFailuresAreFatal()
{
    QFETCH(QString, fault);
    QFETCH(int, index);
    QFETCH(QString, firstLine);
    TestApp t;
    openList(t, "a\r\nb");
    if (fault == QLatin1String("missing"))
        QFile::remove(t.app.list().listPath());
    // The clipboard stays busy for longer than the copy is willing to try, so the operation ends
    // in error 521. Only an operation that copies gets this far, which is why the test uses
    // LoadAndCopy for all rows.
    if (fault == QLatin1String("busy"))
        t.clipboard.busyFor = 10;
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.app.list().listProcess(qint16(index), ListOp::LoadAndCopy));
    QCOMPARE(t.desk.messages.size(), 1);
    // The report has three lines: the error number, the description in quotes, and the context
    // naming the operation that failed.
    const QStringList lines = t.desk.messages.first().text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), firstLine);
    QVERIFY(lines.at(1).startsWith(QLatin1Char('"')) && lines.at(1).endsWith(QLatin1Char('"')));
    QCOMPARE(lines.at(2), QStringLiteral("   context = listProcess"));
    QCOMPARE(t.desk.messages.first().buttons, MessageButtons::OkCancel);
    QCOMPARE(t.desk.messages.first().title, QStringLiteral("Gleanbox"));
}

void TestListStore::unreadableListFileEndsTheProgram()
{
    // A folder where the list file should be cannot be read (a permission
    // that refuses reading does not stop root, who runs the tests).
    TestApp t;
    openList(t, "a\r\nb");
    const QString path = t.app.list().listPath();
    // The file has to go first, because a folder cannot be made under a name that is taken.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.app.list().listProcess(qint16(0), ListOp::Load));
    // Path access errors always read as the settings message.
    QCOMPARE(t.desk.messageTexts(), QStringList{"unable to save settings\nare you logged on as a guest?"});
    QVERIFY(QFileInfo(path).isDir());
}

void TestListStore::cleanseKeepsLinesBeyondTheFirst1000()
{
    TestApp t;
    // The lines are "a", a blank, 1100 numbered ones, another blank and "last". The first 1000
    // examined hold "a", the blank and items 1 to 998, which gives the 999 items expected below.
    openList(t, "a\r\n\r\n" + numberedLines(1, 1100) + "\r\n\r\nlast\r\n");
    t.app.errors().setAppReady(true);
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QCOMPARE(t.app.list().count(), 999);
    // The cleanse works on the whole file, not only on what was loaded: the blank line after item
    // 1100 is gone too, while the items beyond the table are still there.
    QCOMPARE(readBytes(t.app.list().listPath()), "a\r\n" + numberedLines(1, 1100) + "\r\nlast");
    // The cleansed text is written to the temp copy as well as to the list, and both must end up
    // with the same bytes.
    QCOMPARE(readBytes(t.app.list().tempPath()), readBytes(t.app.list().listPath()));
    QCOMPARE(t.app.feedback().status(), QStringLiteral("cleansed"));
    QCOMPARE(t.app.list().listFileTime(), t.files.modificationTime(t.app.list().listPath()));
    QVERIFY(t.app.errors().appReady());
}

// A cleanse only tidies the file, so its failure is reported and the program goes on with the
// items it has read. The file keeps its blank line, and the report has to say that the old list is
// complete.
void TestListStore::cleanseFailureIsNotFatal()
{
    TestApp t;
    const QByteArray file("a\r\n\r\nb");
    openList(t, file);
    // The temp folder disappears after the list was opened.
    QVERIFY(QDir(t.app.folders().tempDir()).removeRecursively());
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QVERIFY(!t.desk.ended);
    QCOMPARE(t.desk.messages.size(), 1);
    const QString report = t.desk.messages.first().text;
    // This context belongs to a cleanse that cannot make its temp copy. One that fails later, when
    // the list itself is replaced, reports another context, as cleanseFailureOfTheReplacement
    // expects.
    QVERIFY2(report.contains(QStringLiteral("context = file_cleanse\n")), qPrintable(report));
    QVERIFY2(report.endsWith(QStringLiteral("The list file is unchanged: it still holds the complete old list.")),
             qPrintable(report));
    QCOMPARE(t.desk.messages.first().buttons, MessageButtons::OkCancel);
    QCOMPARE(readBytes(t.app.list().listPath()), file);
    QCOMPARE(itemsOf(t.app.list()), (QStringList{"a", "b"}));
    QCOMPARE(t.app.feedback().status(), QStringLiteral("cleansed"));
    QVERIFY(t.app.errors().appReady());
    QCOMPARE(t.desk.mainWindowShown, 1);
}

// The clipboard text is compared as an item would hold it, so a line break inside counts as a
// space. One at the end is not trimmed away and prevents a match, and letter case counts.
void TestListStore::compareClipboard_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << "two words" << true;
    QTest::newRow("line break becomes space") << "two\r\nwords" << true;
    QTest::newRow("trailing crlf") << "two words\r\n" << false;
    QTest::newRow("case differs") << "Two words" << false;
    QTest::newRow("empty clipboard") << "" << false;
}

void TestListStore::compareClipboard()
{
    QFETCH(QString, clip);
    QFETCH(bool, matches);
    TestApp t;
    openList(t, "zero\r\ntwo words");
    t.app.list().listProcess(qint16(1), ListOp::Load);
    t.clipboard.put(clip);
    const ClipboardComparison found = t.app.list().compareClipboard();
    QVERIFY(found.itemPresent);
    QCOMPARE(found.selectedText, QStringLiteral("two words"));
    QCOMPARE(found.clipboardMatches, matches);

    // With no row selected nothing is present.
    TestApp e;
    openList(e, "");
    e.app.list().listProcess(qint16(0), ListOp::Load);
    // Both sides are now empty, yet this must not count as a match: without a selected item the
    // comparison reports neither an item nor a match.
    e.clipboard.put(QString());
    const ClipboardComparison none = e.app.list().compareClipboard();
    QVERIFY(!none.itemPresent);
    QVERIFY(!none.clipboardMatches);
    QCOMPARE(none.selectedText, QString());
}

// With nothing selected, the copy must do nothing at all: no set, no change of the clipboard and
// no new title.
void TestListStore::copyToClipboard()
{
    TestApp t;
    openList(t, "");
    t.app.list().listProcess(qint16(0), ListOp::Load);
    t.clipboard.put(QStringLiteral("untouched"));
    const QString title = t.app.feedback().title();
    t.app.list().listProcess(qint16(0), ListOp::CopyToClipboard);
    QCOMPARE(t.clipboard.held(), QStringLiteral("untouched"));
    QCOMPARE(t.clipboard.sets, 0);
    QCOMPARE(t.app.feedback().title(), title);

    // The file is changed directly and loaded again without being reopened, since the paths set by
    // the first opening still hold.
    writeBytes(t.app.list().listPath(), "one\r\ntwo");
    t.app.list().listProcess(qint16(0), ListOp::Load);
    t.app.list().recordSelection(1);
    // The copy takes the recorded selection and pays no heed to the index it is given: 0 is passed
    // here, but "two", item 1, reaches the clipboard.
    t.app.list().listProcess(qint16(0), ListOp::CopyToClipboard);
    QCOMPARE(t.clipboard.held(), QStringLiteral("two"));
    QCOMPARE(t.app.feedback().title(), QStringLiteral("   two"));
}

// Slot 1000 is the last one in the table, so it can be fetched and is empty here. Index 1001 lies
// outside and ends the program with error 9.
void TestListStore::fetchItem()
{
    TestApp t;
    openList(t, "one\r\ntwo");
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QCOMPARE(t.app.list().fetchItem(1), QStringLiteral("two"));
    QCOMPARE(t.app.list().fetchItem(1000), QString());
    QVERIFY(!t.desk.ended);
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.app.list().fetchItem(1001));
    QVERIFY(t.desk.messages.first().text.startsWith(QStringLiteral("Error 9  ")));
}

void TestListStore::writeListInNewOrder()
{
    TestApp t;
    openList(t, "a\r\nb\r\nc\r\nd");
    ListStore &store = t.app.list();
    store.listProcess(qint16(1), ListOp::Load);
    // Each place in the order stands for a new position and holds the old index of the item that
    // goes there; -1 marks an empty place. Places may be left free between items, as only their
    // sequence counts.
    QList<qint16> order(ListStore::tableSlots, qint16(-1));
    order[0] = 3;
    order[5] = 1;
    order[7] = 0;
    order[1000] = 2;
    // Read from the lowest place up, the order gives the old indexes 3, 1, 0, 2, hence d, b, a, c.
    // The write also reloads the list and finds the selected item again.
    store.writeInOrder(order);
    QCOMPARE(readBytes(store.listPath()), QByteArray("d\r\nb\r\na\r\nc"));
    // Reloaded in the new order, the same item selected.
    QCOMPARE(int(store.currentItem()), 1);
    QCOMPARE(itemsOf(store), (QStringList{"d", "b", "a", "c"}));
    // Pending events must be given a chance to run during the write and reload.
    QVERIFY(t.desk.eventRuns > 0);
    QCOMPARE(store.item(store.currentItem()), QStringLiteral("b"));
    QVERIFY(t.app.errors().appReady());
}

void TestListStore::writeListKeepsLinesNeverLoaded()
{
    TestApp t;
    openList(t, numberedLines(1, 1200) + "\r\n");
    ListStore &store = t.app.list();
    store.listProcess(qint16(0), ListOp::Load);
    QList<qint16> order(ListStore::tableSlots, qint16(-1));
    for (int p = 0; p < 1000; ++p)
        order[p] = qint16(999 - p);
    store.writeInOrder(order);

    QByteArray expected;
    for (int i = 1000; i >= 1; --i)
        expected += "item " + QByteArray::number(i) + "\r\n";
    // The lines never loaded follow in their old order, and the final line end of the original
    // file is dropped.
    expected += numberedLines(1001, 1200);
    QCOMPARE(readBytes(store.listPath()), expected);
    // Item 0 was selected before the write and now stands last among the loaded ones, so the
    // selection moves with it to 999.
    QCOMPARE(int(store.currentItem()), 999);
}

// A reordering has to move the original bytes of each line. If it wrote the decoded text back in
// one encoding, one of the two spellings of the same word would change in the file.
void TestListStore::writeListKeepsLatin1Bytes()
{
    TestApp t;
    const QByteArray latin("na\xefve \xff");
    const QByteArray utf("na\xc3\xafve");
    openList(t, latin + "\r\n" + utf);
    ListStore &store = t.app.list();
    store.listProcess(qint16(0), ListOp::Load);
    QCOMPARE(store.item(0), store.item(1) + QStringLiteral(" \u00ff"));
    // An order shorter than the full table is accepted as well; here it simply swaps the two
    // items.
    store.writeInOrder({1, 0});
    QCOMPARE(readBytes(store.listPath()), utf + "\r\n" + latin);
}

void TestListStore::openListFilesCreatesSample()
{
    TestApp t;
    // The selector is filled before a position is set because filling it clears the position, as
    // fillListSelector checks.
    t.app.lists().fillListSelector();
    // Positions count from 0 and file names from 1, so position 11 opens list 12.
    t.app.lists().setSelectorPosition(11);
    t.app.list().openListFiles();
    QCOMPARE(t.app.list().listPath(), t.progFile(QStringLiteral("Gleanbox12.txt")));
    QCOMPARE(readBytes(t.app.list().listPath()), QByteArray("   <> sample <>"));
    // The list was only just created, so there is no earlier content to save and no backup is
    // made.
    QVERIFY(!QFile::exists(t.tempFile(QStringLiteral("Gleanbox12.bak"))));
    QCOMPARE(t.app.list().backupPath(), t.tempFile(QStringLiteral("Gleanbox12.bak")));
    QCOMPARE(t.app.list().tempPath(), t.tempFile(QStringLiteral("Gleanbox12.tmp")));
    QCOMPARE(t.app.list().helpPath(), t.progFile(QStringLiteral("Help.txt")));
    QCOMPARE(t.app.list().listFileTime(), t.files.modificationTime(t.app.list().listPath()));
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QCOMPARE(itemsOf(t.app.list()), QStringList{"   <> sample <>"});
}

void TestListStore::openListFilesMakesBackup()
{
    TestApp t;
    // The backup keeps the blank line but writes each line end as CR LF and drops the final one.
    // The list file itself keeps its mixed line ends, because opening does not rewrite it.
    openList(t, "a\r\n\r\nb\nc\rd\r\n");
    QCOMPARE(readBytes(t.app.list().backupPath()), QByteArray("a\r\n\r\nb\r\nc\r\nd"));
    QCOMPARE(readBytes(t.app.list().listPath()), QByteArray("a\r\n\r\nb\nc\rd\r\n"));
    QVERIFY(t.desk.messages.isEmpty());
    QVERIFY(t.desk.eventRuns > 0);
}

void TestListStore::backupOfAJoinedFileIsItsCopy()
{
    // A file already in the backup's form is copied as it is, by the kernel;
    // each opening copies it afresh.
    TestApp t;
    // Already joined by CR LF and without a final line end, so the backup must match byte for
    // byte. That includes the lines past the 1000th, the bytes that are not UTF-8 and the last
    // line of 3 MiB.
    const QByteArray bytes = numberedLines(1, 1200) + "\r\ngr\xfc\xdf\r\n" + QByteArray(3 << 20, 'x');
    openList(t, bytes);
    QCOMPARE(readBytes(t.app.list().backupPath()), bytes);
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QCOMPARE(t.app.list().count(), 1000);
    // Much shorter than the first content, so a backup written over the old one without cutting it
    // to length would show leftovers behind "now".
    writeBytes(t.app.list().listPath(), "shorter\r\nnow");
    t.app.list().openListFiles();
    QCOMPARE(readBytes(t.app.list().backupPath()), QByteArray("shorter\r\nnow"));
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QCOMPARE(itemsOf(t.app.list()), (QStringList{"shorter", "now"}));
    QVERIFY(t.desk.messages.isEmpty());
}

// The modes are octal permission bits. An oldCopyMode of 0 means that no copies exist beforehand;
// otherwise both are laid out with that mode to see whether the opening and the cleanse correct
// it.
void TestListStore::copiesKeepTheListsPermissionBits_data()
{
    QTest::addColumn<int>("listMode");
    QTest::addColumn<int>("oldCopyMode");
    QTest::addColumn<int>("copyMode");
    QTest::newRow("private list") << 0600 << 0 << 0600;
    QTest::newRow("group may read") << 0640 << 0 << 0640;
    QTest::newRow("old copies readable by all") << 0600 << 0644 << 0600;
    // The owner may always write a copy, so the next one can go over it.
    QTest::newRow("read-only list") << 0400 << 0 << 0600;
}

// A copy of a list in the temp folder is never readable by more users than
// the list itself: the backup made at the opening and the temp copy of a
// cleanse both take the list file's bits.
void TestListStore::copiesKeepTheListsPermissionBits()
{
    QFETCH(int, listMode);
    QFETCH(int, oldCopyMode);
    QFETCH(int, copyMode);
    TestApp t;
    const QString list = t.progFile(QStringLiteral("Gleanbox1.txt"));
    writeBytes(list, "a\r\n\r\nb");
    // The bits are set only after the content is written, since an owner other than root could not
    // write to a file with mode 0400.
    QVERIFY(::chmod(QFile::encodeName(list).constData(), mode_t(listMode)) == 0);
    if (oldCopyMode != 0) {
        for (const char *name : {"Gleanbox1.bak", "Gleanbox1.tmp"}) {
            const QString old = t.tempFile(QLatin1String(name));
            writeBytes(old, "old copy");
            QVERIFY(::chmod(QFile::encodeName(old).constData(), mode_t(oldCopyMode)) == 0);
        }
    }
    // The opening has to work on the file written above, with its own bits; the check of the
    // backup below shows that its bytes were the ones read.
    openList(t, QByteArray());
    t.app.errors().setAppReady(true);
    t.app.list().listProcess(qint16(0), ListOp::Load); // cleanses through the temp copy
    QCOMPARE(readBytes(t.app.list().backupPath()), QByteArray("a\r\n\r\nb"));
    // The temp copy comes with the cleanse's rewrite of the list, which a
    // list its owner may not write refuses to anyone but root.
    QStringList copies{t.app.list().backupPath()};
    // 0200 is the owner's write bit. It is absent from 0400 only, so in that row just the backup
    // is checked.
    if (listMode & 0200) {
        QCOMPARE(readBytes(t.app.list().tempPath()), QByteArray("a\r\nb"));
        copies.append(t.app.list().tempPath());
    }
    for (const QString &copy : std::as_const(copies)) {
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(copy).constData(), &st) == 0);
        // The mask removes the file type from st_mode and leaves the permission bits. For the
        // read-only list, 0400 plus the owner's write bit gives the expected 0600.
        QCOMPARE(int(st.st_mode & 07777), copyMode);
    }
}

void TestListStore::openListFilesWithoutTempFolderIsFatal()
{
    TestApp t;
    writeBytes(t.progFile(QStringLiteral("Gleanbox1.txt")), "keep\r\nme");
    // Points the temp folder at a path that does not exist. The opening must end the program with
    // error 76, neither creating the folder nor touching the list.
    t.app.folders().setTempDir(t.root.filePath(QStringLiteral("no-such-folder")));
    t.app.lists().fillListSelector();
    t.app.lists().setSelectorPosition(0);
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.app.list().openListFiles());
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY(t.desk.messages.first().text.startsWith(QStringLiteral("Error 76  ")));
    QVERIFY(!QDir(t.root.filePath(QStringLiteral("no-such-folder"))).exists());
    QCOMPARE(readBytes(t.progFile(QStringLiteral("Gleanbox1.txt"))), QByteArray("keep\r\nme"));
}

void TestListStore::openListFilesStatusLine()
{
    TestApp t;
    t.app.lists().fillListSelector();
    // During start-up the status line shows the program folder and keeps it.
    t.app.feedback().setStatus(t.app.folders().appDir());
    t.app.list().openListFiles();
    QCOMPARE(t.app.feedback().status(), t.app.folders().appDir());
    // Nothing selected: list 1.
    QCOMPARE(t.app.list().listPath(), t.progFile(QStringLiteral("Gleanbox1.txt")));
    QCOMPARE(int(t.app.lists().listNumber()), 0);

    // With the status line cleared, the opening is free to write the name of the list there.
    // Position 98 is the last list, number 99.
    t.app.feedback().setStatus(QString());
    t.app.lists().setSelectorPosition(98);
    t.app.list().openListFiles();
    QCOMPARE(t.app.feedback().status(), QStringLiteral("Gleanbox99.txt"));
}

// Where the write stops decides the outcome. Once the new content is complete and only the rename
// is left, the opening finishes the write; before that it goes back to the old list. An append
// that was cut off loses its partial item.
void TestListStore::openingRecoversBeforeTheBackup_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<int>("point");
    QTest::addColumn<QByteArray>("listAfter");
    QTest::addColumn<QString>("status");

    QTest::newRow("rewrite complete, not renamed") << "rewrite" << int(FaultPoints::Point::Rename)
                                                   << QByteArray("b\r\nc") << "unfinished write finished";
    QTest::newRow("rewrite cut off") << "rewrite" << int(FaultPoints::Point::StageSync) << QByteArray("a\r\nb\r\nc")
                                     << "unfinished write undone";
    QTest::newRow("append cut off") << "append" << int(FaultPoints::Point::AppendWrite)
                                    << QByteArray("a\r\nb\r\nc") << "cut item removed";
}

void TestListStore::openingRecoversBeforeTheBackup()
{
    QFETCH(QString, write);
    QFETCH(int, point);
    QFETCH(QByteArray, listAfter);
    QFETCH(QString, status);

    TestApp t;
    const QByteArray old("a\r\nb\r\nc");
    openList(t, old);
    const QString path = t.app.list().listPath();
    // The program dies in the middle of a write...
    QVERIFY(killedAt(
        FaultPoints::Point(point),
        [&] {
            if (write == QLatin1String("rewrite")) {
                // The replacement is given the snapshot of the file it is based on, so the reading
                // has to come first.
                FileSnapshot read = FileSnapshot::read(path);
                ListWriter(path).replace(read, QByteArray("b\r\nc"));
            } else {
                ListWriter(path).append("\r\na new item");
            }
        },
        [&](const QString &) {
            // Puts the beginning of the item on the disk: "a n" out of "a new item". The next
            // opening then finds a torn last line, which it must remove together with its line
            // break.
            if (write == QLatin1String("append"))
                TextFile::append(path, "\r\na n");
        }));
    // ...and the next opening puts the list right before it makes the backup.
    t.app.list().openListFiles();
    QCOMPARE(t.app.feedback().status(), status);
    QCOMPARE(readBytes(path), listAfter);
    QCOMPARE(readBytes(t.app.list().backupPath()), listAfter);
    // Hidden files are listed too, so whatever the interrupted write left beside the list must
    // also have been cleared away.
    QCOMPARE(QDir(t.app.folders().appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Gleanbox1.txt"});
    QVERIFY(t.desk.messages.isEmpty());
}

void TestListStore::emptyListKeepsTheBackup()
{
    // An empty list file, as a crash of an older build left it: the backup
    // of the last opening holds the items and stays.
    TestApp t;
    openList(t, "a\r\nb");
    // Empties the file behind the store's back, after the first opening has made a backup with
    // both items.
    writeBytes(t.app.list().listPath(), "");
    t.app.list().openListFiles();
    QCOMPARE(readBytes(t.app.list().backupPath()), QByteArray("a\r\nb"));

    // With no backup yet, the empty one is made.
    TestApp u;
    openList(u, "");
    QCOMPARE(readBytes(u.app.list().backupPath()), QByteArray(""));
}

// The column now holds the file as the second opening finds it, and backup what must be in the
// temp folder afterwards. The rows cover files already in backup form, where the bytes stay the
// same, and files whose line ends have to be changed first.
void TestListStore::reopeningABigListMakesItsBackup_data()
{
    QTest::addColumn<QByteArray>("now");
    QTest::addColumn<QByteArray>("backup");
    const QByteArray big = numberedLines(1, 20) + "\r\n" + QByteArray(5 << 20, 'x') + "\r\ngr\xfc\xdf";
    QTest::newRow("the same file again") << big << big;
    const QByteArray changed = "new\r\n" + big;
    QTest::newRow("changed meanwhile, in backup form") << changed << changed;
    // The lone CR comes after more than 5 MiB, so a check that looked only at the start of the
    // file would wrongly take it for one in backup form.
    QTest::newRow("a lone CR far in") << big + "\rend" << big + "\r\nend";
    QTest::newRow("a CR LF at the end") << big + "\r\n" << big;
    QTest::newRow("a CR at the end") << big + "\r" << big;
    QTest::newRow("blank lines kept") << big + "\r\n\r\nend" << big + "\r\n\r\nend";
    QTest::newRow("now small") << QByteArray("a\rb") << QByteArray("a\r\nb");
    // An empty list never replaces a backup that holds items.
    QTest::newRow("now empty") << QByteArray() << big;
}

// With a big list in hand, an opening looks through the file in pieces and
// leaves the reading to the load: the backup and the items are as ever.
void TestListStore::reopeningABigListMakesItsBackup()
{
    QFETCH(QByteArray, now);
    QFETCH(QByteArray, backup);
    TestApp t;
    const QByteArray big = numberedLines(1, 20) + "\r\n" + QByteArray(5 << 20, 'x') + "\r\ngr\xfc\xdf";
    openList(t, big);
    ListStore &list = t.app.list();
    list.listProcess(qint16(0), ListOp::Load);
    // Twenty numbered lines, the 5 MiB line and the short last one make 22 items.
    QCOMPARE(list.count(), 22);
    writeBytes(list.listPath(), now);
    list.openListFiles();
    // Backup and list are compared before the next load, because a load may cleanse the file: in
    // the row with blank lines the list would no longer equal now.
    QCOMPARE(readBytes(list.backupPath()), backup);
    QCOMPARE(readBytes(list.listPath()), now);
    list.listProcess(qint16(0), ListOp::Load);
    QStringList expected;
    // The expected items are derived from the bytes by the load's own rules: at most maxItems
    // lines are looked at, blank ones are skipped and the rest decoded one by one.
    for (const QByteArrayView &line : ListFile::splitLines(now, ListStore::maxItems)) {
        if (!line.isEmpty())
            expected.append(ListFile::decodeLine(line));
    }
    QCOMPARE(itemsOf(list), expected);
    QVERIFY(t.desk.messages.isEmpty());
}

void TestListStore::openingABigListMakesItsBackup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("backup");
    const QByteArray big = numberedLines(1, 20) + "\r\n" + QByteArray(5 << 20, 'x') + "\r\ngr\xfc\xdf";
    QTest::newRow("in backup form") << big << big;
    QTest::newRow("a lone LF far in") << big + "\nend" << big + "\r\nend";
    QTest::newRow("a CR LF at the end") << big + "\r\n" << big;
    QTest::newRow("blank lines kept") << big + "\r\n\r\nend" << big + "\r\n\r\nend";
}

// A big list opened first is copied by the kernel while it is read: the
// copy stays only when the file is in backup form, and the items are as ever.
void TestListStore::openingABigListMakesItsBackup()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, backup);
    TestApp t;
    // An older backup is already there, so each row must end with it replaced, also when the copy
    // made during the reading cannot be used and the backup has to be written in another form.
    writeBytes(t.tempFile(QStringLiteral("Gleanbox1.bak")), "older backup");
    openList(t, file);
    ListStore &list = t.app.list();
    QVERIFY(readBytes(list.backupPath()) == backup);
    QVERIFY(readBytes(list.listPath()) == file);
    // The backup must be the only file in the temp folder; a copy that was given up must not stay
    // behind, not even as a hidden file.
    QCOMPARE(QDir(t.tempFile(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{"Gleanbox1.bak"});
    list.listProcess(qint16(0), ListOp::Load);
    // The rows ending in "end" have one line more than the 22 of the big list. The blank line in
    // the last row adds no item, so it has 23 as well.
    QCOMPARE(list.count(), backup.endsWith("end") ? 23 : 22);
    QCOMPARE(list.item(0), QStringLiteral("item 1"));
    QVERIFY(t.desk.messages.isEmpty());
}

// The two sizes lead to the two ways of making a backup, and both must cope with a full disk in
// the same manner.
void TestListStore::fullTempFolderDoesNotStopTheOpening_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("a small list") << 8 * 1024;
    // Copied by the kernel while it is read.
    QTest::newRow("a big list") << 5 * 1024 * 1024;
}

void TestListStore::fullTempFolderDoesNotStopTheOpening()
{
    QFETCH(int, size);
    GLEANBOX_SMALL_TMPFS(fs, 64 * 1024)
    TestApp t;
    t.app.folders().setTempDir(fs.path());
    // The older backup has to be written before the file system is filled, as there would be no
    // room for it afterwards.
    writeBytes(fs.path() + QStringLiteral("/Gleanbox1.bak"), "older backup");
    fs.fill();
    openList(t, QByteArray(size, 'x'));
    QVERIFY(!t.desk.ended);
    QCOMPARE(t.desk.messages.size(), 1);
    const QString report = t.desk.messages.first().text;
    // A backup that cannot be made is reported as error 61 but does not end the program, unlike a
    // temp folder that does not exist.
    QVERIFY2(report.startsWith(QStringLiteral("Error 61  \n\"Disk full\"\n   context = openListFiles")),
             qPrintable(report));
    QVERIFY2(report.contains(t.app.list().backupPath()), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("The list file is unchanged")), qPrintable(report));
    // The older backup stays whole; no half-written copy is left.
    QCOMPARE(readBytes(t.app.list().backupPath()), QByteArray("older backup"));
    // The filler is the test's own file. Beyond it only the older backup may be there, so a
    // partial copy under any other name would fail this check.
    QCOMPARE(QDir(fs.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "Gleanbox1.bak"}));
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QCOMPARE(t.app.list().count(), 1);
}

// Lines are hidden when the file goes on after the 1000 that were examined. A final line end adds
// no line, but a blank 1001st line does count.
void TestListStore::hiddenLinesAreKnownAfterALoad_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("1000 lines") << numberedLines(1, 1000) << false;
    QTest::newRow("1000 lines and a line end") << numberedLines(1, 1000) + "\r\n" << false;
    QTest::newRow("1001 lines") << numberedLines(1, 1001) << true;
    // Here "a", two blanks and 998 items make 1001 lines, and "last" is the 1002nd. The load takes
    // "a" and items 1 to 997, so two items stay hidden, even though the cleansed file has exactly
    // 1000 lines.
    QTest::newRow("blank lines among the first 1000, more after")
        << "a\r\n\r\n\r\n" + numberedLines(1, 998) + "\r\nlast" << true;
    QTest::newRow("a blank line after the 1000th") << numberedLines(1, 1000) + "\r\n\r\n" << true;
}

void TestListStore::hiddenLinesAreKnownAfterALoad()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, hidden);
    TestApp t;
    openList(t, file);
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QCOMPARE(t.app.list().fileHoldsHiddenLines(), hidden);
}

// A change made between the load and the write is found before anything is written. The new order
// is given up with a message, the program goes on, and both the file and the selection stay as
// they were.
void TestListStore::writeListLeavesAChangedFileAlone()
{
    TestApp t;
    openList(t, "b\r\na");
    ListStore &store = t.app.list();
    store.listProcess(qint16(0), ListOp::Load);
    // Another program adds a line after the load.
    TextFile::append(store.listPath(), "\r\ntheirs");
    store.writeInOrder({1, 0});
    QCOMPARE(readBytes(store.listPath()), QByteArray("b\r\na\r\ntheirs"));
    QCOMPARE(t.desk.messageTexts(), QStringList{"Sort-Write\nThe list file was changed by another program since it "
                                                "was loaded: the new order was not written."});
    QCOMPARE(int(store.currentItem()), 0);
}

void TestListStore::writeListKeepsLinesAppendedMeanwhile()
{
    TestApp t;
    openList(t, "b\r\na");
    ListStore &store = t.app.list();
    store.listProcess(qint16(0), ListOp::Load);
    FaultHook other([&](FaultPoints::Point p, const QString &) {
        // The hook is called at several points of the write, so the line is added only at
        // BeforeCheck, when the store has already taken up the file but not yet replaced it. A
        // line added this late is kept behind the reordered items instead of stopping the write.
        if (p == FaultPoints::Point::BeforeCheck)
            TextFile::append(store.listPath(), "\r\ntheirs");
    });
    store.writeInOrder({1, 0});
    QCOMPARE(readBytes(store.listPath()), QByteArray("a\r\nb\r\ntheirs"));
    QVERIFY(t.desk.messages.isEmpty());
    // The selected item "b" moved from index 0 to 1, and the selection went with it.
    QCOMPARE(int(store.currentItem()), 1);
}

// Running out of space while the new content is being staged ends the program, unlike a failed
// cleanse. The list has not been touched at that point, and the report must say so.
void TestListStore::writeListFailureSaysTheListIsWhole()
{
    TestApp t;
    openList(t, "b\r\na");
    ListStore &store = t.app.list();
    store.listProcess(qint16(0), ListOp::Load);
    FaultHook fault(FaultPoints::Point::StageWrite, ENOSPC);
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, store.writeInOrder({1, 0}));
    QCOMPARE(readBytes(store.listPath()), QByteArray("b\r\na"));
    const QString report = t.desk.messages.first().text;
    QVERIFY2(report.startsWith(QStringLiteral("Error 61  \n\"Disk full\"\n   context = Sort-Write")),
             qPrintable(report));
    QVERIFY2(report.endsWith(QStringLiteral("The list file is unchanged: it still holds the complete old list.")),
             qPrintable(report));
}

void TestListStore::cleanseKeepsLinesAppendedMeanwhile()
{
    TestApp t;
    openList(t, "a\r\n\r\nb");
    t.app.errors().setAppReady(true);
    FaultHook other([&](FaultPoints::Point p, const QString &) {
        // The late addition brings a blank line of its own. The result below shows that this blank
        // is removed too, while the new item is kept.
        if (p == FaultPoints::Point::BeforeCheck)
            TextFile::append(t.app.list().listPath(), "\r\n\r\ntheirs");
    });
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QCOMPARE(readBytes(t.app.list().listPath()), QByteArray("a\r\nb\r\ntheirs"));
    // The table does not hold their line yet: the timer is to reload it.
    QVERIFY(t.app.list().listFileTime() != t.files.modificationTime(t.app.list().listPath()));
    QVERIFY(t.app.errors().appReady());
}

void TestListStore::cleanseFailureOfTheReplacement()
{
    TestApp t;
    const QByteArray file("a\r\n\r\nb");
    openList(t, file);
    // Lets the cleansed text be written in full and then refuses the final rename. The list keeps
    // its blank line, the temp copy holds the cleansed version, and the report must give the path
    // of that copy.
    FaultHook fault(FaultPoints::Point::Rename, EROFS);
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QVERIFY(!t.desk.ended);
    QCOMPARE(t.desk.messages.size(), 1);
    const QString report = t.desk.messages.first().text;
    QVERIFY2(report.contains(QStringLiteral("context = FileCleanse(copyback)")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("unchanged: it still holds the complete old list. "
                                            "The cleansed list is in the temp copy:\n")
                             + t.app.list().tempPath()),
             qPrintable(report));
    QCOMPARE(readBytes(t.app.list().listPath()), file);
    QCOMPARE(readBytes(t.app.list().tempPath()), QByteArray("a\r\nb"));
    QCOMPARE(t.app.feedback().status(), QStringLiteral("cleansed"));
    QVERIFY(t.app.errors().appReady());
}

// List numbers are passed counting from 0 but shown counting from 1, so 6 becomes "List 7". A name
// that has been set replaces this default.
void TestListStore::displayNames()
{
    ListSelection store;
    QCOMPARE(store.listDisplayName(6), QStringLiteral("List 7"));
    QCOMPARE(store.listDisplayName(98), QStringLiteral("List 99"));
    store.setListName(6, QStringLiteral("work"));
    QCOMPARE(store.listDisplayName(6), QStringLiteral("work"));
}

void TestListStore::fillListSelector()
{
    ListSelection store;
    store.setListName(0, QStringLiteral("inbox"));
    // A position set beforehand must not survive the filling: the selector ends with 99 entries
    // and -1, nothing selected.
    store.setSelectorPosition(4);
    store.fillListSelector();
    QCOMPARE(store.selectorNames().size(), 99);
    QCOMPARE(store.selectorNames().first(), QStringLiteral("inbox"));
    QCOMPARE(store.selectorNames().at(1), QStringLiteral("List 2"));
    QCOMPARE(store.selectorNames().last(), QStringLiteral("List 99"));
    QCOMPARE(store.selectorPosition(), -1);
}

// The guiless main starts a QCoreApplication, so the tests need no display. The moc file is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestListStore)
#include "tst_liststore.moc"
