/*
 * Drives ListWriter's replace, append and recover, and TailJoiner beneath them, against real files
 * in temporary folders. Hooks at named points inside a write play the other party: they raise an
 * error, kill the writer, append as another program would, or move the list as a sync engine does.
 * A hook has to exist before the write it watches and stay in scope until that write returns. The
 * tests then compare the list's bytes and usually the folder listing, where a leftover staged file
 * or append record would show up as an extra name.
 */
#include "apperror.h"
#include "faulthook.h"
#include "fileidentity.h"
#include "filesnapshot.h"
#include "killedchild.h"
#include "listwriter.h"
#include "stagedfile.h"
#include "syncengine.h"
#include "tailjoiner.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <variant>
#include <unistd.h>

using Point = FaultPoints::Point;
// Test data travels as QVariant, so Point needs a metatype for addColumn<Point> and QFETCH. The
// macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(FaultPoints::Point)

namespace {

// A list file in a folder of its own.
struct ListFolder
{
    ListFolder(const QByteArray &bytes) : path(dir.filePath(QStringLiteral("Gleanbox1.txt")))
    {
        writeBytes(path, bytes);
    }
    // Hidden files are included so that a leftover with a dot name cannot go unnoticed, and
    // sorting by name keeps comparisons with a fixed list stable.
    QStringList names() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // What another program does to the file.
    void append(const QByteArray &bytes) const
    {
        // Append mode keeps the existing bytes and the file itself. The QFile closes on return, so
        // a hook that calls this has the bytes in the file before the write under test goes on.
        QFile f(path);
        f.open(QIODevice::Append);
        f.write(bytes);
    }

    // Has to be declared before `path`: members are initialised in this order, and the constructor
    // builds `path` from `dir`. The folder and what is in it go away with the struct.
    QTemporaryDir dir;
    QString path;
};

const QStringList onlyTheList{QStringLiteral("Gleanbox1.txt")};
const QString conflictCopy = QStringLiteral("Gleanbox1.sync-conflict-20270101-174516-TFUFKC4.txt");

// A merge as the tick makes it: `item` after what the list holds, redone on
// the file's new content while another program changes it.
void mergeItem(const QString &path, const QByteArray &item)
{
    // The snapshot is both the base of the merge and what replace compares the file with, so it is
    // taken once here and afterwards only exchanged for the one that replace hands back.
    FileSnapshot read = FileSnapshot::read(path);
    ListWriter writer(path);
    for (int attempt = 1; attempt <= ListWriter::redoAttempts; ++attempt) {
        // The content is built anew from `read` in each round. With "a" read and "x" written by
        // another program meanwhile, the second round writes "x\r\nitem" and not "a\r\nitem".
        ListWriter::Replacement replacement = writer.replace(read, read.bytes() + "\r\n" + item);
        auto *changed = std::get_if<ListWriter::Changed>(&replacement);
        // A null pointer means the variant holds another outcome than Changed, so the new content
        // went in and there is nothing to redo.
        if (!changed)
            return;
        // `changed` points into `replacement`, which lives until the end of this round, so its
        // snapshot can be moved out here and no second read of the file is needed.
        read = std::move(changed->now);
    }
    // QFAIL returns from this helper only. The test is marked as failed, but its caller still runs
    // the checks after the call.
    QFAIL("the list kept changing");
}

} // namespace

// QTest runs each private slot as a test, and a slot with the suffix _data fills the rows for the
// one of the same name. Each test makes its own ListFolder, so none depends on files left by
// another or on the order they run in.
class TestListWriter : public QObject
{
    Q_OBJECT

private slots:
    void tailJoiner_data();
    void tailJoiner();
    void replace();
    void appendedMeanwhileIsKept_data();
    void appendedMeanwhileIsKept();
    void lateWriterAfterTheRename();
    void lateWriterThatStillHoldsTheFile();
    void otherChangesAreLeftToTheCaller_data();
    void otherChangesAreLeftToTheCaller();
    void replaceFailingAtEachStep_data();
    void replaceFailingAtEachStep();
    void append();
    void appendFailingAtEachStep_data();
    void appendFailingAtEachStep();
    void killedAtEachStepThenRecovered_data();
    void killedAtEachStepThenRecovered();
    void cutAppendFollowedByAnotherProgramIsKept();
    void recoveryStatusTexts();
    void appendInsideTheEnginesGap();
    void appendWhoseFileLosesItsName_data();
    void appendWhoseFileLosesItsName();
    void appendToAListGoneForGoodCreatesIt();
    void rewriteInsideTheEnginesReplace_data();
    void rewriteInsideTheEnginesReplace();
    void rewriteOfAListGoneForGoodCreatesNothing();
    void lateLinesInsideTheEnginesGap();
    void killedAfterTheSwapIsFinished();
};

void TestListWriter::tailJoiner_data()
{
    // `before` is the old file up to where the other program's bytes start, and `contentEmpty`
    // tells whether the new content they are joined to is empty. `newLine` is false only when the
    // first piece goes on with the old last line.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("contentEmpty");
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QByteArray>("joined");
    QTest::addColumn<bool>("newLine");

    QTest::newRow("one line") << QByteArray("a\r\nb") << false << QByteArrayList{"\r\nc"} << QByteArray("\r\nc") << true;
    QTest::newRow("blank lines and a final line end go")
        << QByteArray("a") << false << QByteArrayList{"\r\n\r\nc\r\n\r\nd\r\n"} << QByteArray("\r\nc\r\nd") << true;
    // Nothing precedes the lines here, so the first line end is dropped. Keeping it would start
    // the list with a blank line.
    QTest::newRow("onto an empty content") << QByteArray("a") << true << QByteArrayList{"\r\nc\r\nd"}
                                           << QByteArray("c\r\nd") << true;
    // The old file's own line end already closed "a", so "c" is a new line although it brings no
    // separator. The joiner has to put one in front.
    QTest::newRow("old file ended with a line end")
        << QByteArray("a\r\n") << false << QByteArrayList{"c"} << QByteArray("\r\nc") << true;
    QTest::newRow("a lone CR ends a line") << QByteArray("a") << false << QByteArrayList{"\rc\rd"}
                                           << QByteArray("\r\nc\r\nd") << true;
    // The first LF belongs to the CR that ends `before`, and the CR ending the first piece belongs
    // to the LF of the second. Taken apart, each pair would count as two line ends.
    QTest::newRow("CR LF split between pieces")
        << QByteArray("a\r") << false << QByteArrayList{"\nc\r", "\nd"} << QByteArray("\r\nc\r\nd") << true;
    // A piece boundary is no line boundary: "fir" and "st" join without a separator, and the third
    // piece, a bare line end, only shows once "second" follows it.
    QTest::newRow("a line written in two pieces")
        << QByteArray("a") << false << QByteArrayList{"\r\nfir", "st", "\r\n", "second"}
        << QByteArray("\r\nfirst\r\nsecond") << true;
    QTest::newRow("a lone LF ends a line") << QByteArray("a") << false << QByteArrayList{"\r\nx\ny\n"}
                                           << QByteArray("\r\nx\r\ny") << true;
    QTest::newRow("after a final LF") << QByteArray("a\n") << false << QByteArrayList{"x\ny"}
                                      << QByteArray("\r\nx\r\ny") << true;
    // No line end lies between "a" and "bc", so the bytes pass unchanged and are reported as a
    // lengthened last line. The replace test below leaves that case to its caller.
    QTest::newRow("going on with the last line") << QByteArray("a") << false << QByteArrayList{"bc"}
                                                 << QByteArray("bc") << false;
}

void TestListWriter::tailJoiner()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, contentEmpty);
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArray, joined);
    QFETCH(bool, newLine);

    TailJoiner joiner(before, contentEmpty);
    // Asked with the first piece and before any join, because the answer depends on how that piece
    // meets the end of `before`.
    QCOMPARE(joiner.startsNewLine(pieces.first()), newLine);
    QByteArray out;
    for (const QByteArray &piece : pieces)
        out += joiner.join(piece);
    // No closing call is made to the joiner, so a line end at the very end of the input has to be
    // held back until more text arrives. That is how "d\r\n" comes out as "d".
    QCOMPARE(out, joined);
}

void TestListWriter::replace()
{
    ListFolder f("a\r\nb\r\nc");
    // Taken before the write, as the old file can no longer be reached by its name afterwards.
    const FileIdentity before = FileIdentity::of(f.path);
    FileSnapshot read = FileSnapshot::read(f.path);
    ListWriter writer(f.path);
    const ListWriter::Replacement replacement = writer.replace(read, QByteArray("a\r\nc"));
    QVERIFY(std::holds_alternative<ListWriter::Replaced>(replacement));
    QCOMPARE(readBytes(f.path), QByteArray("a\r\nc"));
    QVERIFY(!std::get<ListWriter::Replaced>(replacement).carriedOver);
    // A different file under the same name shows that the content was swapped in as a whole and
    // not written over the old bytes.
    QVERIFY(!FileIdentity::of(f.path).sameFile(before));
    QCOMPARE(f.names(), onlyTheList);
}

void TestListWriter::appendedMeanwhileIsKept_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("appended");
    QTest::addColumn<QByteArray>("after");

    // The old list is 4 bytes long, so what follows them, "\r\nnew", counts as the other program's
    // lines. It is carried behind the new content "b", giving "b\r\nnew".
    QTest::newRow("a line") << QByteArray("a\r\nb") << QByteArray("b") << QByteArray("\r\nnew") << QByteArray("b\r\nnew");
    QTest::newRow("lines with blanks") << QByteArray("a\r\nb") << QByteArray("b") << QByteArray("\r\n\r\nx\r\ny\r\n")
                                       << QByteArray("b\r\nx\r\ny");
    QTest::newRow("after erasing the only item") << QByteArray("a") << QByteArray() << QByteArray("\r\nx")
                                                 << QByteArray("x");
    // The old list ended with a line end and the new content does not, so "x" needs a separator it
    // did not bring. Plain joining would give "bx".
    QTest::newRow("onto a final line end") << QByteArray("a\r\nb\r\n") << QByteArray("b") << QByteArray("x")
                                           << QByteArray("b\r\nx");
}

void TestListWriter::appendedMeanwhileIsKept()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, appended);
    QFETCH(QByteArray, after);

    ListFolder f(old);
    FileSnapshot read = FileSnapshot::read(f.path);
    // Another program appends between the read and the rename.
    FaultHook other([&](Point p, const QString &) {
        // At this point the new file is complete but not yet compared with the list, so the
        // appended bytes are in neither the snapshot nor the new file.
        if (p == Point::BeforeCheck)
            f.append(appended);
    });
    ListWriter writer(f.path);
    const ListWriter::Replacement replacement = writer.replace(read, content);
    QVERIFY(std::holds_alternative<ListWriter::Replaced>(replacement));
    QCOMPARE(readBytes(f.path), after);
    // Tells the caller that the file now holds more than the content it passed in.
    QVERIFY(std::get<ListWriter::Replaced>(replacement).carriedOver);
    QCOMPARE(f.names(), onlyTheList);
}

void TestListWriter::lateWriterAfterTheRename()
{
    ListFolder f("a\r\nb");
    FileSnapshot read = FileSnapshot::read(f.path);
    int late = -1;
    // A program opens the old file just before the rename and writes to it
    // just after.
    FaultHook other([&](Point p, const QString &) {
        // The descriptor stays bound to the old file. After the rename its writes land in a file
        // that the list's name no longer leads to, and are lost unless replace looks there again.
        if (p == Point::BeforeCheck)
            late = ::open(f.path.toLocal8Bit().constData(), O_WRONLY | O_APPEND);
        // FolderSync comes after the rename, so this write reaches the old file once the new one
        // is already in place.
        if (p == Point::FolderSync && late >= 0) {
            QVERIFY(::write(late, "\r\nlate", 6) == 6);
            ::close(late);
            // Marks the descriptor as closed, so that another FolderSync cannot write to it again.
            late = -1;
        }
    });
    ListWriter writer(f.path);
    QVERIFY(std::holds_alternative<ListWriter::Replaced>(writer.replace(read, QByteArray("b"))));
    QCOMPARE(readBytes(f.path), QByteArray("b\r\nlate"));
}

void TestListWriter::lateWriterThatStillHoldsTheFile()
{
    ListFolder f("a");
    FileSnapshot read = FileSnapshot::read(f.path);
    if (!read.openForWriting())
        QSKIP("this file system cannot tell who holds a file open");
    // The other program holds the old file open across the rename and writes
    // to it a little later: the rewrite waits for it.
    int late = ::open(f.path.toLocal8Bit().constData(), O_WRONLY | O_APPEND);
    QVERIFY(late >= 0);
    // Declared outside the hook because the thread has to outlive the call that starts it and be
    // joined at the end of the test.
    std::thread writer;
    FaultHook other([&](Point p, const QString &) {
        if (p == Point::FolderSync) {
            // `late` is captured by value, since the thread goes on running after the hook has
            // returned.
            writer = std::thread([late] {
                ::usleep(30000);
                // A failed write is only logged on this thread. The comparison of the list's bytes
                // at the end is what fails the test.
                if (::write(late, "\r\nslow", 6) != 6)
                    qWarning("the late lines were not written");
                ::close(late);
            });
        }
    });
    ListWriter list(f.path);
    QVERIFY(std::holds_alternative<ListWriter::Replaced>(list.replace(read, QByteArray("b"))));
    // The replace has already returned here, and nothing after it copies lines. "slow" can only be
    // in the list if the replace itself waited out the 30 ms.
    writer.join();
    QCOMPARE(readBytes(f.path), QByteArray("b\r\nslow"));
}

void TestListWriter::otherChangesAreLeftToTheCaller_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("theirs");
    QTest::newRow("rewritten in place") << "in place" << QByteArray("x\r\ny\r\nz");
    QTest::newRow("shortened") << "in place" << QByteArray("a");
    // The bytes are the old list plus one line, just like a harmless append, but they sit in a
    // different file. The content alone is therefore not enough to carry the line over.
    QTest::newRow("a new file renamed over it") << "renamed" << QByteArray("a\r\nb\r\nc\r\nd");
    // The added "c" starts no new line but changes the item "c" into "cc". It cannot be carried
    // behind "mine" as a line of its own.
    QTest::newRow("the last line lengthened") << "append" << QByteArray("a\r\nb\r\ncc");
}

void TestListWriter::otherChangesAreLeftToTheCaller()
{
    QFETCH(QString, how);
    QFETCH(QByteArray, theirs);

    ListFolder f("a\r\nb\r\nc");
    FileSnapshot read = FileSnapshot::read(f.path);
    FaultHook other([&](Point p, const QString &) {
        if (p != Point::BeforeCheck)
            return;
        if (how == QLatin1String("in place")) {
            writeBytes(f.path, theirs);
        } else if (how == QLatin1String("append")) {
            // The old list "a\r\nb\r\nc" is 7 bytes long, so only the rest of `theirs`, a single
            // "c", is appended.
            f.append(theirs.mid(7));
        } else {
            writeBytes(f.dir.filePath(QStringLiteral("theirs")), theirs);
            // QFile::rename does not overwrite an existing file, so the list has to be removed
            // first.
            QFile::remove(f.path);
            QFile::rename(f.dir.filePath(QStringLiteral("theirs")), f.path);
        }
    });
    ListWriter writer(f.path);
    ListWriter::Replacement replacement = writer.replace(read, QByteArray("mine"));
    // Points into `replacement`, which therefore has to be a named variable that outlives the
    // checks below.
    const auto *changed = std::get_if<ListWriter::Changed>(&replacement);
    QVERIFY(changed);
    QCOMPARE(readBytes(f.path), theirs);
    // The caller gets their content to redo its work on.
    QCOMPARE(changed->now.bytes(), theirs);
    // The identity has to match the file as it is now. With a stale one, a retry with this
    // snapshot, as in mergeItem, would be turned away again.
    QCOMPARE(changed->now.identity(), FileIdentity::of(f.path));
    QCOMPARE(f.names(), onlyTheList);
}

void TestListWriter::replaceFailingAtEachStep_data()
{
    QTest::addColumn<Point>("point");
    QTest::addColumn<bool>("newInPlace");
    QTest::newRow("new file refused") << Point::StageOpen << false;
    QTest::newRow("write fails") << Point::StageWrite << false;
    QTest::newRow("flush fails") << Point::StageSync << false;
    QTest::newRow("mark fails") << Point::StageReady << false;
    QTest::newRow("check fails") << Point::BeforeCheck << false;
    QTest::newRow("rename fails") << Point::Rename << false;
    // The one row where the new content is expected: the rename is already done when the folder
    // flush fails, so the error has to say that the list did change.
    QTest::newRow("folder flush fails") << Point::FolderSync << true;
}

void TestListWriter::replaceFailingAtEachStep()
{
    QFETCH(Point, point);
    QFETCH(bool, newInPlace);
    ListFolder f("old");
    FileSnapshot read = FileSnapshot::read(f.path);
    FaultHook fault(point, EIO);
    try {
        ListWriter(f.path).replace(read, QByteArray("new"));
        // Reached only if nothing was thrown; otherwise a replace that swallowed the error would
        // pass.
        QFAIL("the replacement did not fail");
    } catch (const ListWriteError &error) {
        QCOMPARE(error.newContentInPlace(), newInPlace);
        // The number is the same at every step; newContentInPlace is what tells the two outcomes
        // apart.
        QCOMPARE(error.number(), 57);
    }
    QCOMPARE(readBytes(f.path), newInPlace ? QByteArray("new") : QByteArray("old"));
    // A failed replace has to remove its staged file too, or a later recovery would find it.
    QCOMPARE(f.names(), onlyTheList);
}

void TestListWriter::append()
{
    ListFolder f("a");
    QStringList seenRecord;
    FaultHook watch([&](Point p, const QString &) {
        // The listing is taken just before the bytes are written: the record must already be
        // there, because after a kill it is what tells a cut item from a complete one.
        if (p == Point::AppendWrite)
            seenRecord = f.names();
    });
    ListWriter(f.path).append("\r\nb");
    QCOMPARE(readBytes(f.path), QByteArray("a\r\nb"));
    // While it was written the append had its record; now it is gone.
    QCOMPARE(seenRecord.size(), 2);
    QCOMPARE(f.names(), onlyTheList);
    QVERIFY(watch.seen.contains(Point::AppendSync));
}

void TestListWriter::appendFailingAtEachStep_data()
{
    QTest::addColumn<Point>("point");
    QTest::newRow("record refused") << Point::AppendRecord;
    QTest::newRow("folder flush fails") << Point::FolderSync;
    QTest::newRow("write fails") << Point::AppendWrite;
    // The bytes are already in the file when the flush fails. The append has to take them back, as
    // the list is expected to be "a" again in this row too.
    QTest::newRow("flush fails") << Point::AppendSync;
}

void TestListWriter::appendFailingAtEachStep()
{
    QFETCH(Point, point);
    ListFolder f("a");
    FaultHook fault(point, ENOSPC);
    try {
        ListWriter(f.path).append("\r\nb");
        QFAIL("the append did not fail");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), 61);
    }
    QCOMPARE(readBytes(f.path), QByteArray("a"));
    QCOMPARE(f.names(), onlyTheList);
}

void TestListWriter::killedAtEachStepThenRecovered_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<Point>("point");
    // When true, the hook adds the first 5 of the append's 10 bytes just before the kill, which
    // leaves a cut item.
    QTest::addColumn<bool>("halfWritten");
    QTest::addColumn<QByteArray>("afterKill");
    QTest::addColumn<QByteArray>("afterOpening");
    QTest::addColumn<QString>("status");

    const QByteArray old("a\r\nb\r\nc");
    const QByteArray rewritten("a\r\nc");
    const QByteArray appended("a\r\nb\r\nc\r\nnew item");
    // Nothing has been created yet, so there is nothing to undo and the status stays empty.
    QTest::newRow("rewrite, before the new file") << "rewrite" << Point::StageOpen << false << old << old << "";
    QTest::newRow("rewrite, writing the new file") << "rewrite" << Point::StageWrite << false << old << old
                                                  << "unfinished write undone";
    QTest::newRow("rewrite, flushing it") << "rewrite" << Point::StageSync << false << old << old
                                         << "unfinished write undone";
    // The mark decides which way recovery goes: killed before it, the new file is discarded;
    // killed after it, as in the next row, the rewrite is carried through.
    QTest::newRow("rewrite, marking it complete") << "rewrite" << Point::StageReady << false << old << old
                                                 << "unfinished write undone";
    QTest::newRow("rewrite, complete, before the check") << "rewrite" << Point::BeforeCheck << false << old
                                                        << rewritten << "unfinished write finished";
    QTest::newRow("rewrite, before the rename") << "rewrite" << Point::Rename << false << old << rewritten
                                               << "unfinished write finished";
    QTest::newRow("rewrite, after the rename") << "rewrite" << Point::FolderSync << false << rewritten << rewritten
                                              << "";
    QTest::newRow("append, before its record") << "append" << Point::AppendRecord << false << old << old << "";
    // The record is there but the list has not grown, so recovery drops the record without
    // reporting anything.
    QTest::newRow("append, before its bytes") << "append" << Point::AppendWrite << false << old << old << "";
    QTest::newRow("append, cut half-way") << "append" << Point::AppendWrite << true << old + "\r\nnew" << old
                                         << "cut item removed";
    // All the bytes arrived, so the item stays although it was never flushed and its record is
    // still there.
    QTest::newRow("append, before the flush") << "append" << Point::AppendSync << false << appended << appended << "";
}

void TestListWriter::killedAtEachStepThenRecovered()
{
    QFETCH(QString, write);
    QFETCH(Point, point);
    QFETCH(bool, halfWritten);
    QFETCH(QByteArray, afterKill);
    QFETCH(QByteArray, afterOpening);
    QFETCH(QString, status);

    ListFolder f("a\r\nb\r\nc");
    const bool killed = killedAt(
        point,
        [&] {
            ListWriter writer(f.path);
            if (write == QLatin1String("rewrite")) {
                FileSnapshot read = FileSnapshot::read(f.path);
                writer.replace(read, QByteArray("a\r\nc"));
            } else {
                writer.append("\r\nnew item");
            }
        },
        [&](const QString &) {
            // Runs at the chosen point before the kill, and writes a true beginning of the item,
            // "\r\nnew" of "\r\nnew item". Recovery recognises the cut by that.
            if (halfWritten)
                f.append("\r\nnew");
        });
    QVERIFY(killed);
    // Whatever the moment, the list file is complete: old or new (or the old
    // list and a cut item, which only an append can leave).
    QCOMPARE(readBytes(f.path), afterKill);

    // A new ListWriter, as after a restart: what recovery knows comes from the files in the folder
    // alone.
    const ListRecovery recovered = ListWriter(f.path).recover();
    QCOMPARE(recovered.statusText(), status);
    QCOMPARE(readBytes(f.path), afterOpening);
    QCOMPARE(f.names(), onlyTheList);
    // A second opening finds nothing more to do.
    QVERIFY(!ListWriter(f.path).recover().any());
}

void TestListWriter::cutAppendFollowedByAnotherProgramIsKept()
{
    // A completed rewrite waits for its rename, but another program appended
    // to the list after the kill: the rewrite is undone, their line kept.
    ListFolder f("a\r\nb");
    QVERIFY(killedAt(Point::Rename, [&] {
        FileSnapshot read = FileSnapshot::read(f.path);
        ListWriter(f.path).replace(read, QByteArray("b"));
    }));
    // The list no longer matches what the finished file was made from. Putting "b" in place now
    // would drop this line.
    f.append("\r\ntheirs");
    QCOMPARE(ListWriter(f.path).recover().statusText(), QStringLiteral("unfinished write undone"));
    QCOMPARE(readBytes(f.path), QByteArray("a\r\nb\r\ntheirs"));

    // An append killed before its bytes, and another program's line after:
    // the line is not taken for the cut item.
    ListFolder g("a");
    QVERIFY(killedAt(Point::AppendWrite, [&] { ListWriter(g.path).append("\r\nmine, a long item"); }));
    // These 8 bytes are shorter than the 19 of the recorded append, so by length alone they could
    // pass for a cut item. They differ from it after the line end.
    g.append("\r\ntheirs");
    QVERIFY(!ListWriter(g.path).recover().any());
    QCOMPARE(readBytes(g.path), QByteArray("a\r\ntheirs"));
    QCOMPARE(g.names(), onlyTheList);
}

void TestListWriter::recoveryStatusTexts()
{
    ListRecovery r;
    QCOMPARE(r.statusText(), QString());
    QVERIFY(!r.any());
    // The status names the kinds of repair and not their number: two cut items still read "cut
    // item removed". Kinds with a count of zero are left out.
    r.finished = 1;
    r.cutItems = 2;
    QCOMPARE(r.statusText(), QStringLiteral("unfinished write finished, cut item removed"));
}

void TestListWriter::appendInsideTheEnginesGap()
{
    // The engine has deleted the list file and not yet renamed its version
    // in: the paste waits for the name instead of making a file of its own
    // that the engine's rename would throw away.
    ListFolder f("a");
    SyncEngine engine(f.path, "a\r\nremote");
    // Called without a name, this deletes the list, so the append below starts with no file to
    // open.
    engine.moveAway();
    FaultHook steps([&](Point p, const QString &) {
        // AppendSync is there for an append that does not wait: its own file would be replaced at
        // that point and the paste lost. After a proper wait renameIn is called a second time, and
        // must then leave the list alone.
        if (p == Point::NameGone || p == Point::AppendSync)
            engine.renameIn();
    });
    ListWriter(f.path).append("\r\npasted");
    QCOMPARE(readBytes(f.path), QByteArray("a\r\nremote\r\npasted"));
    // Makes sure the append really met the missing name and did not pass by some other way.
    QVERIFY(steps.seen.contains(Point::NameGone));
    QCOMPARE(f.names(), onlyTheList);
}

void TestListWriter::appendWhoseFileLosesItsName_data()
{
    QTest::addColumn<QString>("copyName");
    // When true, the engine's version comes in only at NameGone, so the append has to wait for the
    // name before it can apply its bytes again.
    QTest::addColumn<bool>("nameGoneAfterTheWrite");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("copy");

    // The bytes went into a file without a name: they are applied again to
    // the file the name leads to now.
    QTest::newRow("deleted, the new version in place") << QString() << false << QByteArray("a\r\nremote\r\npasted")
                                                       << QByteArray();
    QTest::newRow("deleted, the name still gone") << QString() << true << QByteArray("a\r\nremote\r\npasted")
                                                  << QByteArray();
    // The conflict copy holds them and is merged back: applied once only.
    QTest::newRow("moved to a conflict copy")
        << conflictCopy << false << QByteArray("a\r\nremote") << QByteArray("a\r\npasted");
}

void TestListWriter::appendWhoseFileLosesItsName()
{
    QFETCH(QString, copyName);
    QFETCH(bool, nameGoneAfterTheWrite);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, copy);
    // The engine moves the file away between the append's opening and its write.
    ListFolder f("a");
    SyncEngine engine(f.path, "a\r\nremote");
    FaultHook steps([&](Point p, const QString &) {
        // The append has its file open by now and its descriptor follows that file, not the name.
        // The bytes therefore go into the deleted or renamed file.
        if (p == Point::AppendWrite) {
            engine.moveAway(copyName);
            if (!nameGoneAfterTheWrite)
                engine.renameIn();
        }
        if (p == Point::NameGone)
            engine.renameIn();
    });
    ListWriter(f.path).append("\r\npasted");
    QCOMPARE(readBytes(f.path), list);
    if (!copyName.isEmpty())
        QCOMPARE(readBytes(f.dir.filePath(copyName)), copy);
    QCOMPARE(f.names().size(), copyName.isEmpty() ? 1 : 2);
}

void TestListWriter::appendToAListGoneForGoodCreatesIt()
{
    // Once the grace is over the file is missing: the paste makes it, as an
    // append to a missing file always did.
    ListFolder f("a");
    QVERIFY(QFile::remove(f.path));
    ListWriter writer(f.path);
    // Shortens the wait for the name to come back, which no engine will end here.
    writer.setGraceMs(20);
    writer.append("pasted");
    QCOMPARE(readBytes(f.path), QByteArray("pasted"));
    QCOMPARE(f.names(), onlyTheList);
}

void TestListWriter::rewriteInsideTheEnginesReplace_data()
{
    QTest::addColumn<bool>("deleteFirst");
    // The engine deletes the list file just before the rewrite's rename, and
    // renames its version in just after it.
    QTest::newRow("deleted just before the rename") << true;
    // The engine renames its version over the list file between the
    // rewrite's check and its rename.
    QTest::newRow("replaced between the check and the rename") << false;
}

void TestListWriter::rewriteInsideTheEnginesReplace()
{
    QFETCH(bool, deleteFirst);
    ListFolder f("a\r\nb");
    SyncEngine engine(f.path, "a\r\nb\r\nremote");
    FaultHook steps([&](Point p, const QString &) {
        // The rewrite's check has already passed at this point, so it has to notice the engine's
        // change during or after its own rename. The redone merge comes through here as well and
        // calls the engine again.
        if (p == Point::Rename) {
            if (deleteFirst)
                engine.moveAway();
            else
                engine.replace();
        }
        if (p == Point::NameGone || p == Point::FolderSync)
            engine.renameIn();
    });
    // The first attempt offers "a\r\nb\r\nmerged". It gets the engine's "a\r\nb\r\nremote" back as
    // Changed, and the second attempt adds "merged" to that.
    mergeItem(f.path, "merged");
    // Neither the merged nor the remote item is lost: the merge is redone on
    // the engine's version.
    QCOMPARE(readBytes(f.path), QByteArray("a\r\nb\r\nremote\r\nmerged"));
    QCOMPARE(f.names(), onlyTheList);
}

void TestListWriter::rewriteOfAListGoneForGoodCreatesNothing()
{
    ListFolder f("a");
    FileSnapshot read = FileSnapshot::read(f.path);
    ListWriter writer(f.path);
    writer.setGraceMs(20);
    FaultHook engine([&](Point p, const QString &) {
        if (p == Point::Rename)
            QFile::remove(f.path);
    });
    try {
        writer.replace(read, QByteArray("a\r\nmerged"));
        QFAIL("the rewrite made a missing list file");
    } catch (const ListWriteError &error) {
        // A missing list has its own number, apart from the 57 of a failing step. Unlike an
        // append, a rewrite does not create the file, since the content it was based on is gone.
        QCOMPARE(error.number(), 53);
        QVERIFY(!error.newContentInPlace());
    }
    // Neither a list nor a staged file may remain.
    QVERIFY(f.names().isEmpty());
}

void TestListWriter::lateLinesInsideTheEnginesGap()
{
    // A program that had the old file open writes to it just after the
    // rename; the engine then deletes the new file and renames its version
    // in: the late line goes to the engine's version, not to a file of its own.
    ListFolder f("a\r\nb");
    FileSnapshot read = FileSnapshot::read(f.path);
    SyncEngine engine(f.path, "b\r\nremote");
    // Negative means that no descriptor is open; the write below needs one that is.
    int late = -1;
    FaultHook steps([&](Point p, const QString &) {
        if (p == Point::BeforeCheck && late < 0)
            late = ::open(f.path.toLocal8Bit().constData(), O_WRONLY | O_APPEND);
        if (p == Point::FolderSync && late >= 0) {
            QVERIFY(::write(late, "\r\nlate", 6) == 6);
            ::close(late);
            // No longer 0 or more, so a later FolderSync neither writes to the closed descriptor
            // nor moves the engine's version away.
            late = -2;
            engine.moveAway();
        }
        if (p == Point::NameGone || p == Point::AppendSync)
            engine.renameIn();
    });
    ListWriter writer(f.path);
    // Still counts as Replaced: the swap itself succeeded, and the engine's version came only
    // after it.
    QVERIFY(std::holds_alternative<ListWriter::Replaced>(writer.replace(read, QByteArray("b"))));
    QCOMPARE(readBytes(f.path), QByteArray("b\r\nremote\r\nlate"));
    QCOMPARE(f.names(), onlyTheList);
}

void TestListWriter::killedAfterTheSwapIsFinished()
{
    // A kill just after the swap leaves the old file under the staged name,
    // its mark naming itself: the new content is in place, the old file goes.
    ListFolder f("old");
    // Read before the rename, while the name still leads to the old file. Renaming keeps inode,
    // size and modification time, so the mark built from them still fits the file that carries it.
    const FileIdentity old = FileIdentity::of(f.path);
    const QString swappedOut = StagedFile::recordPath(
        f.path, QStringLiteral("ready.%1.%2.%3").arg(old.inode).arg(old.size).arg(old.mtimeNs));
    QVERIFY(QFile::rename(f.path, swappedOut));
    // The name is free after the rename, so this makes a second file, and the mark does not
    // describe it. That lets recovery see that the swap took place.
    writeBytes(f.path, "new");
    const ListRecovery recovered = ListWriter(f.path).recover();
    // Counted as finished and not undone, because the new content stays and only the old file is
    // removed.
    QCOMPARE(recovered.finished, 1);
    QCOMPARE(recovered.undone, 0);
    QCOMPARE(readBytes(f.path), QByteArray("new"));
    QCOMPARE(f.names(), onlyTheList);
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestListWriter)
#include "tst_listwriter.moc"
