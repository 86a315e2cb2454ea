#include "command.h"
#include "commandrunner.h"
#include "itemedits.h"
#include "liststore.h"
#include "recentappends.h"
#include "startup.h"
#include "syncengine.h"
#include "testapp.h"
#include "tictoc.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QString conflictCopy = QStringLiteral("Gleanbox1.sync-conflict-20270101-174516-TFUFKC4.txt");

QString listFile(TestApp &t)
{
    return t.progFile(QStringLiteral("Gleanbox1.txt"));
}

void start(TestApp &t, const QByteArray &bytes)
{
    t.app.startup().setEnvironment(t.root.filePath(QStringLiteral("prog")), t.root.filePath(QStringLiteral("temp")));
    writeBytes(listFile(t), bytes);
    t.app.startup().Main({});
}

void paste(TestApp &t, const QString &text)
{
    t.clipboard.put(text);
    t.app.runner().run(CommandCall{Command::Paste});
}

// The other machine's version of the list replaces this one's file.
void receive(TestApp &t, const QByteArray &bytes, const QString &copyName = QString())
{
    SyncEngine engine(listFile(t), bytes);
    engine.moveAway(copyName);
    engine.renameIn();
}

QStringList conflictCopiesIn(TestApp &t)
{
    return QDir(t.app.folders().appDir()).entryList({QStringLiteral("*conflict*")}, QDir::Files);
}

} // namespace

class TestRecentAppends : public QObject
{
    Q_OBJECT

private slots:
    void appendLostWithAnOverwrittenCopyIsAppliedAgain();
    void appendInAConflictCopyIsMergedOnce();
    void appendTheOtherSideHeldStaysErasedThere();
    void appendErasedHereStaysErased();
    void appendTakenOutByAnEditInPlaceStaysOut();
    void appendsAreForgottenAfterAWhile();
};

void TestRecentAppends::appendLostWithAnOverwrittenCopyIsAppliedAgain()
{
    // Both machines paste within the same second, twice: the engine moves
    // this side's file (holding the paste) to a conflict copy, then the
    // second conflict in that second puts the other side's version under
    // the same copy name. The paste is in neither file, and comes back at
    // the next tick.
    TestApp t;
    start(t, "one\r\ntwo");
    paste(t, QStringLiteral("a1"));
    QCOMPARE(readBytes(listFile(t)), QByteArray("one\r\ntwo\r\na1"));
    receive(t, "one\r\ntwo\r\nb1", conflictCopy);
    writeBytes(t.progFile(conflictCopy), "one\r\ntwo\r\nb1\r\nb2");
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(readBytes(listFile(t)), QByteArray("one\r\ntwo\r\nb1\r\nb2\r\na1"));
    QVERIFY(conflictCopiesIn(t).isEmpty());
    QCOMPARE(t.app.list().count(), 5);
    QVERIFY(t.desk.messages.isEmpty());

    // Applied once: the next tick finds it in the list.
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(readBytes(listFile(t)), QByteArray("one\r\ntwo\r\nb1\r\nb2\r\na1"));
}

void TestRecentAppends::appendInAConflictCopyIsMergedOnce()
{
    TestApp t;
    start(t, "one");
    paste(t, QStringLiteral("a1"));
    receive(t, "one\r\nb1", conflictCopy);
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(readBytes(listFile(t)), QByteArray("one\r\nb1\r\na1"));
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(readBytes(listFile(t)), QByteArray("one\r\nb1\r\na1"));
}

void TestRecentAppends::appendTheOtherSideHeldStaysErasedThere()
{
    // The other side's version holds the paste: it is safe there, so an
    // erase made there afterwards stays.
    TestApp t;
    start(t, "one");
    paste(t, QStringLiteral("a1"));
    receive(t, "one\r\na1\r\nb1");
    t.app.tictoc().TicToc_Timer();
    receive(t, "one\r\nb1");
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(readBytes(listFile(t)), QByteArray("one\r\nb1"));
    QCOMPARE(t.app.list().count(), 2);
}

void TestRecentAppends::appendErasedHereStaysErased()
{
    TestApp t;
    start(t, "one\r\ntwo");
    paste(t, QStringLiteral("a1"));
    t.app.list().recordSelection(2);
    t.app.itemEdits().eraseSelected();
    QCOMPARE(readBytes(listFile(t)), QByteArray("one\r\ntwo"));
    receive(t, "one\r\ntwo\r\nb1");
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(readBytes(listFile(t)), QByteArray("one\r\ntwo\r\nb1"));
}

void TestRecentAppends::appendTakenOutByAnEditInPlaceStaysOut()
{
    // Another program rewrites the very file the paste went into: its edit,
    // not an engine's replace.
    TestApp t;
    start(t, "one");
    paste(t, QStringLiteral("a1"));
    const FileIdentity pastedInto = FileIdentity::of(listFile(t));
    writeBytes(listFile(t), "edited");
    QVERIFY(FileIdentity::of(listFile(t)).sameFile(pastedInto));
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(readBytes(listFile(t)), QByteArray("edited"));
}

void TestRecentAppends::appendsAreForgottenAfterAWhile()
{
    // Remembered only as long as an engine takes to send a version back: an
    // item erased on the other side long after it was pasted stays erased.
    TestApp t;
    start(t, "one");
    t.app.recentAppends().setKeepMs(0);
    paste(t, QStringLiteral("a1"));
    receive(t, "one\r\nb1");
    t.app.tictoc().TicToc_Timer();
    QCOMPARE(readBytes(listFile(t)), QByteArray("one\r\nb1"));
}

QTEST_GUILESS_MAIN(TestRecentAppends)
#include "tst_recentappends.moc"
