/*
 * Runs the started program on a scratch folder and checks what a timer tick does with conflict
 * copies lying beside the list files. Each test first starts the program on list 1 and then writes
 * a copy. It calls TicToc_Timer by hand, so merging happens at a known point. The outcome is read
 * back from the bytes of the files, the status line, the recorded messages and whether the copy
 * still exists. A copy goes away after its lines have reached the list file; in the cases that
 * cannot be merged, both files keep their content.
 */
#include "conflictcopies.h"
#include "faulthook.h"
#include "feedback.h"
#include "listfile.h"
#include "liststore.h"
#include "otheruser.h"
#include "pendingop.h"
#include "startup.h"
#include "testapp.h"
#include "tictoc.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names a copy of list 1; copies of other lists are spelled out where they are used. The directory
// check in failedMergeLeavesTheCopyAndReportsOnce repeats this name literally, so the two have to
// change together.
const QString syncthingCopy = QStringLiteral("Gleanbox1.sync-conflict-20261222-105959-ABCDEFG.txt");

QString listFile(TestApp &t, int n = 1)
{
    return t.progFile(QStringLiteral("Gleanbox%1.txt").arg(n));
}

// Started on list 1 holding `bytes`, with the program ready.
void start(TestApp &t, const QByteArray &bytes)
{
    // The folders are set first and the list file is written before Main, because the tests expect
    // the program to come up already showing these bytes.
    t.app.startup().setEnvironment(t.root.filePath(QStringLiteral("prog")), t.root.filePath(QStringLiteral("temp")));
    writeBytes(listFile(t), bytes);
    t.app.startup().Main({});
}

QStringList conflictCopiesIn(TestApp &t)
{
    // The pattern catches both "sync-conflict" and "conflicted copy" names. Without QDir::Hidden,
    // names that begin with a dot are left out.
    return QDir(t.app.folders().appDir()).entryList({QStringLiteral("*conflict*")}, QDir::Files);
}

} // namespace

// Qt Test runs the private slots in the order declared here and uses a slot ending in _data to
// supply the rows of its namesake. Each test builds its own TestApp, so no files or messages carry
// over from one to the next.
class TestConflictCopies : public QObject
{
    Q_OBJECT

private slots:
    void copyOfTheShownListIsMerged_data();
    void copyOfTheShownListIsMerged();
    void copyOfAStoredList();
    void listPast1000ItemsKeepsTheLinesInTheFile();
    void malformedCopy();
    void hugeCopyIsLeftAlone();
    void waitsWhileAnEditIsInProgress();
    void copyOfAListWithoutItsFileWaits();
    void failedMergeLeavesTheCopyAndReportsOnce();
    void sharedFolder_data();
    void sharedFolder();
};

void TestConflictCopies::copyOfTheShownListIsMerged_data()
{
    QTest::addColumn<QString>("copyName");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("copy");
    QTest::addColumn<QByteArray>("merged");
    QTest::addColumn<int>("added");

    QTest::newRow("disjoint items") << syncthingCopy << QByteArray("a\r\nb") << QByteArray("x\r\ny")
                                    << QByteArray("a\r\nb\r\nx\r\ny") << 2;
    QTest::newRow("shared items") << syncthingCopy << QByteArray("a\r\nb\r\nc") << QByteArray("a\r\nx\r\nc")
                                  << QByteArray("a\r\nb\r\nc\r\nx") << 1;
    // Nothing records that b was erased here, so it looks the same as an item added on the other
    // side. It returns at the end, after c, not in its old place.
    QTest::newRow("erased on this side comes back")
        << syncthingCopy << QByteArray("a\r\nc") << QByteArray("a\r\nb\r\nc") << QByteArray("a\r\nc\r\nb") << 1;
    // A copy that adds nothing is still used up: the test expects the status "merged 0 from a
    // conflict copy" and the copy gone.
    QTest::newRow("erased on the other side stays")
        << syncthingCopy << QByteArray("a\r\nb\r\nc") << QByteArray("a\r\nc") << QByteArray("a\r\nb\r\nc") << 0;
    QTest::newRow("another engine's name") << QStringLiteral("Gleanbox1 (laptop's conflicted copy 2026-12-22).txt")
                                           << QByteArray("a") << QByteArray("a\r\nb") << QByteArray("a\r\nb") << 1;
}

void TestConflictCopies::copyOfTheShownListIsMerged()
{
    QFETCH(QString, copyName);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, copy);
    QFETCH(QByteArray, merged);
    QFETCH(int, added);
    TestApp t;
    start(t, list);
    // Selects the first item before the merge, so that the check of currentItem() below shows the
    // selection surviving the reload.
    t.app.list().recordSelection(0);
    writeBytes(t.progFile(copyName), copy);

    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.app.feedback().status(), QStringLiteral("merged %1 from a conflict copy").arg(added));
    QCOMPARE(readBytes(listFile(t)), merged);
    // The copy has to be gone after the merge, or the next tick would find it again.
    QVERIFY(conflictCopiesIn(t).isEmpty());
    // The list shows the merged file, the selection where it was.
    QCOMPARE(t.app.list().count(), int(ListFile::splitLines(merged).size()));
    QCOMPARE(t.app.list().item(t.app.list().count() - 1).toUtf8(), ListFile::splitLines(merged).last().toByteArray());
    QCOMPARE(int(t.app.list().currentItem()), 0);
    // The identity is taken from the file after the merge. The list must hold the file it has just
    // written as its loaded one, not the file as it was at startup.
    QCOMPARE(t.app.list().loadedIdentity(), FileIdentity::of(listFile(t)));
    QVERIFY(t.desk.messages.isEmpty());
    QVERIFY(t.app.errors().appReady());
    // The program's own staged files are gone.
    QCOMPARE(QDir(t.app.folders().appDir()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"Gleanbox.ini", "Gleanbox1.txt"}));

    // Nothing left to merge: the next tick only ages the status line.
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(readBytes(listFile(t)), merged);
}

void TestConflictCopies::copyOfAStoredList()
{
    // List 2 is not shown: its file gets the merge, the shown list stays.
    TestApp t;
    start(t, "a\r\nb");
    writeBytes(listFile(t, 2), "p\r\nq");
    writeBytes(t.progFile(QStringLiteral("Gleanbox2.sync-conflict-20261222-105959-ABCDEFG.txt")), "q\r\nr\r\np");
    const FileIdentity shown = FileIdentity::of(listFile(t));
    t.app.tictoc().TicToc_Timer();
    // Of q, r and p in the copy, q and p are already in list 2, so r alone is appended and the
    // order p, q stays.
    QCOMPARE(readBytes(listFile(t, 2)), QByteArray("p\r\nq\r\nr"));
    QVERIFY(conflictCopiesIn(t).isEmpty());
    // An equal identity shows that the merge into list 2 did not rewrite the file of list 1.
    QCOMPARE(FileIdentity::of(listFile(t)), shown);
    QVERIFY(t.app.feedback().status() != QStringLiteral("merged 1 from a conflict copy"));
    QCOMPARE(t.app.list().count(), 2);
}

void TestConflictCopies::listPast1000ItemsKeepsTheLinesInTheFile()
{
    // 998 items and a copy with 5 more: the list shows its first 1000 and
    // the file keeps the other 3 after them, as any long list does.
    TestApp t;
    const QByteArray list = numberedLines(1, 998);
    start(t, list);
    // Items 1 to 998 are shared, which leaves 999 to 1003 as the 5 to add. The file then holds
    // 1003 lines, of which the list shows 1000 and hides 3.
    writeBytes(t.progFile(syncthingCopy), numberedLines(1, 1003));
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.app.feedback().status(), QStringLiteral("merged 5 from a conflict copy"));
    QCOMPARE(readBytes(listFile(t)), numberedLines(1, 1003));
    QCOMPARE(t.app.list().count(), 1000);
    QVERIFY(t.app.list().fileHoldsHiddenLines());

    // A copy of the long list merges into all its lines, the hidden ones too.
    writeBytes(t.progFile(syncthingCopy), numberedLines(1002, 1004));
    t.app.tictoc().TicToc_Timer();
    // Items 1002 and 1003 are among the hidden lines and count as present, so 1004 is the one
    // addition. Comparing with the shown 1000 alone would add 3 and repeat two of them.
    QCOMPARE(t.app.feedback().status(), QStringLiteral("merged 1 from a conflict copy"));
    QCOMPARE(readBytes(listFile(t)), numberedLines(1, 1004));
}

void TestConflictCopies::malformedCopy()
{
    // Blank lines, a lone CR, bytes that are no UTF-8, a NUL, a final line
    // end: every line stays byte for byte, blank lines are no items.
    TestApp t;
    start(t, "a");
    // The length is given because the array holds a NUL, where a constructor without it would
    // stop. The 18 bytes hold four items: the two odd bytes, b, c NUL d, and a.
    const QByteArray copy("\r\n\xff\xfe\r\n\r\nb\rc\0d\r\na\r\n", 18);
    writeBytes(t.progFile(syncthingCopy), copy);
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.app.feedback().status(), QStringLiteral("merged 3 from a conflict copy"));
    // Item a is already in the list, so three are added. The lone CR between b and c counts as a
    // line end and is written as CR LF, which makes 13 bytes in all.
    QCOMPARE(readBytes(listFile(t)), QByteArray("a\r\n\xff\xfe\r\nb\r\nc\0d", 13));
    QCOMPARE(t.app.list().count(), 4);
    QVERIFY(conflictCopiesIn(t).isEmpty());
    QVERIFY(t.desk.messages.isEmpty());
}

void TestConflictCopies::hugeCopyIsLeftAlone()
{
    TestApp t;
    start(t, "a");
    const QString copy = t.progFile(syncthingCopy);
    {
        // The inner block closes the file before the tick looks at its size, which is one byte
        // over the limit.
        QFile f(copy);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(ConflictCopies::largestCopy + 1)); // sparse: no disk used
    }
    const QByteArray before = readBytes(listFile(t));
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.app.feedback().status(), QStringLiteral("conflict copy too large to merge"));
    QCOMPARE(readBytes(listFile(t)), before);
    QVERIFY(QFile::exists(copy));
    QVERIFY(t.desk.messages.isEmpty());
    // Said once, not at every tick.
    t.app.tictoc().TicToc_Timer();
    t.app.tictoc().TicToc_Timer();
    // Two further ticks have passed by now: the notice must have left the status line and must not
    // have been set again, although the copy is still there.
    QVERIFY(t.app.feedback().status() != QStringLiteral("conflict copy too large to merge"));
    QVERIFY(QFile::exists(copy));
}

void TestConflictCopies::waitsWhileAnEditIsInProgress()
{
    TestApp t;
    start(t, "");
    writeBytes(t.progFile(syncthingCopy), "b");
    // A pending operation alone must hold the merge back. The tick leaves the empty list file and
    // the copy as they are.
    t.app.pending().set(QStringLiteral("gather"));
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(readBytes(listFile(t)), QByteArray());
    QCOMPARE(conflictCopiesIn(t).size(), 1);
    t.app.pending().clear();

    // A command that waits in the input box while the timer ticks.
    bool copyThere = false;
    // The callback runs while the command is still waiting for its input, so this tick is nested
    // inside run(). The result is kept in copyThere and checked after the command has returned.
    t.desk.onInputBox = [&] {
        t.app.tictoc().TicToc_Timer();
        copyThere = QFile::exists(t.progFile(syncthingCopy));
    };
    t.app.runner().run(CommandCall{Command::NameList});
    QCOMPARE(t.desk.inputPrompts.size(), 1);
    QVERIFY(copyThere);

    t.desk.onInputBox = nullptr;
    // With nothing pending and no command open, an ordinary tick picks up the copy that was held
    // back. Waiting must not mark it as dealt with.
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(t.app.feedback().status(), QStringLiteral("merged 1 from a conflict copy"));
    QCOMPARE(readBytes(listFile(t)), QByteArray("b"));
    QVERIFY(conflictCopiesIn(t).isEmpty());
}

void TestConflictCopies::copyOfAListWithoutItsFileWaits()
{
    TestApp t;
    start(t, "a");
    const QString copy = t.progFile(QStringLiteral("Gleanbox3.sync-conflict-20261222-105959-ABCDEFG.txt"));
    writeBytes(copy, "x");
    t.app.tictoc().TicToc_Timer();
    // With no list 3 to merge into, the copy must stay and must not be turned into a new list
    // file. Once that file exists, the next tick appends x after its y.
    QVERIFY(QFile::exists(copy));
    QVERIFY(!QFile::exists(listFile(t, 3)));
    writeBytes(listFile(t, 3), "y");
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(readBytes(listFile(t, 3)), QByteArray("y\r\nx"));
    QVERIFY(!QFile::exists(copy));
}

void TestConflictCopies::failedMergeLeavesTheCopyAndReportsOnce()
{
    TestApp t;
    start(t, "a");
    const QString copy = t.progFile(syncthingCopy);
    writeBytes(copy, "b");
    {
        // A full disk: the merged list cannot be staged.
        FaultHook full(FaultPoints::Point::StageWrite, ENOSPC, 0);
        // Both ticks run while the hook is in scope, so the second meets the same full disk and
        // the same copy, yet one message is expected. The fault ends with the block.
        t.app.tictoc().TicToc_Timer();
        t.app.tictoc().TicToc_Timer();
    }
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY(t.desk.messages.first().text.contains(QStringLiteral("context = mergeConflictCopy")));
    QVERIFY(!t.desk.ended);
    QCOMPARE(readBytes(listFile(t)), QByteArray("a"));
    QCOMPARE(readBytes(copy), QByteArray("b"));
    QVERIFY(t.app.errors().appReady());
    // QDir::Hidden matters here: staged files have names that begin with a dot, and one left
    // behind by the failed write would otherwise go unnoticed.
    QCOMPARE(QDir(t.app.folders().appDir()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"Gleanbox.ini", "Gleanbox1.sync-conflict-20261222-105959-ABCDEFG.txt", "Gleanbox1.txt"}));

    // Changed since, the copy is tried again.
    writeBytes(copy, "b\r\nc");
    // The failure is remembered for the copy as it was, not for its name. With new content the
    // merge is tried again and adds both b and c.
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(readBytes(listFile(t)), QByteArray("a\r\nb\r\nc"));
    QVERIFY(!QFile::exists(copy));
}

void TestConflictCopies::sharedFolder_data()
{
    // What a member of a shared lists folder can leave there for the user's
    // program to merge; "by another user" rows need one.
    QTest::addColumn<QString>("planted");
    QTest::addColumn<bool>("byAnotherUser");
    QTest::addColumn<bool>("merged");

    QTest::newRow("copy linked to the user's private file") << QStringLiteral("copy link") << false << false;
    QTest::newRow("list file linked to the user's private file") << QStringLiteral("list link") << false << false;
    QTest::newRow("copy that is a FIFO") << QStringLiteral("copy fifo") << false << false;
    QTest::newRow("copy linked by another user") << QStringLiteral("copy link") << true << false;
    QTest::newRow("copy written by another user") << QStringLiteral("copy file") << true << false;
    // The one row that merges: the copy comes from another user, but that user also owns the
    // folder.
    QTest::newRow("copy of the folder's owner") << QStringLiteral("owner's copy") << true << true;
}

void TestConflictCopies::sharedFolder()
{
    QFETCH(QString, planted);
    QFETCH(bool, byAnotherUser);
    QFETCH(bool, merged);
    if (byAnotherUser && !OtherUser::unavailable().isEmpty())
        QSKIP(qPrintable(OtherUser::unavailable()));
    TestApp t;
    start(t, "a");
    writeBytes(listFile(t, 7), "b");
    const QString secret = t.root.filePath(QStringLiteral("secret.txt"));
    writeBytes(secret, "my secret");
    // Mode 0600 keeps the file private to the user who runs the test, so its text turning up in a
    // list, or a line added to it, can come from the program's own access alone.
    QVERIFY(::chmod(QFile::encodeName(secret).constData(), 0600) == 0);
    OtherUser::share(t.root.path(), t.folders.prog());

    const QString copy = t.progFile(syncthingCopy);
    const QString copyOf7 = t.progFile(QStringLiteral("Gleanbox7.sync-conflict-20270101-120001-ABCDEFG.txt"));
    // Holds the path that the message has to mention. It is the copy except in the "list link"
    // case, where the list file itself is refused.
    QString named = copy;
    // Runs the command as the other user or as the current one, depending on the row. The lambda
    // returns void because a failing QVERIFY or QCOMPARE leaves with a plain return.
    auto plant = [&](const QString &program, const QStringList &arguments) {
        if (byAnotherUser)
            QVERIFY(OtherUser::run(program, arguments));
        else
            QCOMPARE(QProcess::execute(program, arguments), 0);
    };
    if (planted == QLatin1String("copy link")) {
        plant(QStringLiteral("ln"), {QStringLiteral("-s"), secret, copy});
    } else if (planted == QLatin1String("list link")) {
        // A conflict copy the engine made, and list 7 swapped for a link:
        // the merge would append the copy's line to the private file.
        writeBytes(copyOf7, "echo planted");
        // The real file has to go first, since ln -s does not replace an existing name.
        QVERIFY(QFile::remove(listFile(t, 7)));
        plant(QStringLiteral("ln"), {QStringLiteral("-s"), secret, listFile(t, 7)});
        named = listFile(t, 7);
    } else if (planted == QLatin1String("copy fifo")) {
        plant(QStringLiteral("mkfifo"), {copy});
    } else if (planted == QLatin1String("copy file")) {
        // The second "sh" becomes $0 of the script and the path becomes $1. Passing the path as an
        // argument, in quotes, keeps spaces in it from splitting the name.
        plant(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf planted > \"$1\""), QStringLiteral("sh"), copy});
    } else {
        // The folder belongs to the other user, whose engine made the copy.
        QVERIFY(::chown(QFile::encodeName(t.folders.prog()).constData(), 65534, 65534) == 0);
        plant(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf theirs > \"$1\""), QStringLiteral("sh"), copy});
    }

    ::alarm(30); // a merge that waits on a FIFO fails here instead of hanging
    // Opening a FIFO for reading blocks until a writer comes, and none does here. The second tick
    // checks that the refusal is reported once.
    t.app.tictoc().TicToc_Timer();
    t.app.tictoc().TicToc_Timer();
    ::alarm(0);
    QCOMPARE(readBytes(secret), QByteArray("my secret"));
    QVERIFY(!t.desk.ended);
    if (merged) {
        QCOMPARE(readBytes(listFile(t)), QByteArray("a\r\ntheirs"));
        QVERIFY(!QFile::exists(copy));
        QVERIFY(t.desk.messages.isEmpty());
        return;
    }
    QCOMPARE(readBytes(listFile(t)), QByteArray("a"));
    QCOMPARE(t.app.list().count(), 1);
    // exists() follows a link and is false when the target cannot be reached, so isSymLink() is
    // asked as well. Either way the planted entry must still be there.
    QVERIFY(QFileInfo::exists(named) || QFileInfo(named).isSymLink());
    // Said once, naming the file, and not again while it stays as it is.
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY2(t.desk.messages.first().text.contains(named), qPrintable(t.desk.messages.first().text));
    QVERIFY(t.desk.messages.first().text.contains(QStringLiteral("context = mergeConflictCopy")));
}

QTEST_GUILESS_MAIN(TestConflictCopies)
#include "tst_conflictcopies.moc"
