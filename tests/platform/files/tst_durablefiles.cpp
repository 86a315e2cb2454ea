/*
 * Tests that files are replaced, appended to, copied and read without losing content, also when a
 * step fails. Replacing writes a staged file beside the target and renames it into place, while
 * appending writes to the file itself and cuts a failed write back. Failures are injected with
 * FaultHook or made real with a small tmpfs that is full or read-only. Many tests end by listing
 * the folder, hidden names included, so a staged file left behind shows. Snapshots, which keep the
 * file they read open, are checked against changes made by other writers, and large files for
 * parts that land in the wrong place.
 */
#include "apperror.h"
#include "backgroundclose.h"
#include "backgroundcopy.h"
#include "durableappend.h"
#include "faulthook.h"
#include "fileidentity.h"
#include "filesnapshot.h"
#include "smalltmpfs.h"
#include "stagedfile.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <optional>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Point = FaultPoints::Point;
// Lets Qt Test carry a Point in a table column and fetch it again. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(FaultPoints::Point)

namespace {

// The names in `folder`, hidden ones too.
QStringList namesIn(const QString &folder)
{
    // Staged files begin with a dot, so without the Hidden flag a forgotten one would go unseen.
    // Sorting by name lets the result be compared with a plain list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The permission bits of the file, set-id and sticky bits included; the mask drops the file type,
// so that 0100640 becomes 0640. Links are followed.
mode_t modeOf(const QString &path)
{
    // Zeroed first, so a path that cannot be looked up gives mode 0.
    struct stat st {};
    ::stat(path.toLocal8Bit().constData(), &st);
    return st.st_mode & 07777;
}

// A staged file or record of `target`, named as this process names them.
QString leftoverOf(const QString &target, const QString &kind, const QByteArray &bytes)
{
    // The name carries this process's id, so leftovers() takes the file for one of this process's
    // own.
    const QString path = StagedFile::recordPath(target, kind);
    writeBytes(path, bytes);
    return path;
}

// This process's descriptors of files in `folder` that no name leads to.
int unnamedFilesHeldIn(const QString &folder)
{
    // Linux shows each open descriptor as a link under /proc/self/fd and adds " (deleted)" to the
    // target once the file has lost its last name. Descriptors belong to the whole process, so
    // those held by other threads count too.
    int held = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(folder) && target.endsWith(QStringLiteral(" (deleted)")))
            ++held;
    }
    return held;
}

} // namespace

// Each private slot is one test, and a _data slot supplies the rows of its namesake. Tests work in
// a temporary folder or tmpfs of their own, so none depends on files of another.
class TestDurableFiles : public QObject
{
    Q_OBJECT

private slots:
    void replaceKeepsPermissionsAndGivesANewFile();
    void replaceCreatesAMissingFile();
    void replaceFollowsALink();
    void replaceFailingAtEachStep_data();
    void replaceFailingAtEachStep();
    void leftoversOfOtherProcesses();
    void stagingOnSeveralThreadsLeavesNoLeftover();
    void appendFailingAtEachStep_data();
    void appendFailingAtEachStep();
    void fullDisk();
    void readOnlyFileSystem();
    void snapshotAndItsIdentity();
    void snapshotSeesWhatTheOldFileGetsAfterARename();
    void snapshotTellsWhetherAWriterHoldsTheFile();
    void writeInPieces();
    void bigFilesAreReadWhole_data();
    void bigFilesAreReadWhole();
    void bigContentIsJoinedWhole_data();
    void bigContentIsJoinedWhole();
    void copyMadeBesideTheReading();
    void replacedFilesAreLetGo_data();
    void replacedFilesAreLetGo();
    void onlyBigFilesWithOneNameAreHeld();
};

void TestDurableFiles::replaceKeepsPermissionsAndGivesANewFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    writeBytes(path, "old");
    // 0640 is not what a new file usually gets (0644 under the common umask 022), so a mode that
    // was not carried over shows.
    QVERIFY(::chmod(path.toLocal8Bit().constData(), 0640) == 0);
    const FileIdentity before = FileIdentity::of(path);

    StagedFile::replace(path, "new content");
    QCOMPARE(readBytes(path), QByteArray("new content"));
    QCOMPARE(modeOf(path), mode_t(0640));
    const FileIdentity after = FileIdentity::of(path);
    // A different file under the same name: the old one was never written to, so whoever has it
    // open still sees its old bytes.
    QVERIFY(!after.sameFile(before));
    QCOMPARE(namesIn(dir.path()), QStringList{"list.txt"});
}

void TestDurableFiles::replaceCreatesAMissingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Gleanbox.ini"));
    StagedFile::replace(path, "list=1\r\n");
    QCOMPARE(readBytes(path), QByteArray("list=1\r\n"));
    QCOMPARE(namesIn(dir.path()), QStringList{"Gleanbox.ini"});
}

void TestDurableFiles::replaceFollowsALink()
{
    QTemporaryDir dir;
    // The real file lies in another folder than the link. A rename onto the link itself would turn
    // the link into a plain file and leave the real one at "old".
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    const QString real = dir.filePath(QStringLiteral("elsewhere/list.txt"));
    const QString link = dir.filePath(QStringLiteral("list.txt"));
    writeBytes(real, "old");
    QVERIFY(QFile::link(real, link));
    StagedFile::replace(link, "new");
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(real), QByteArray("new"));
    QCOMPARE(namesIn(dir.filePath(QStringLiteral("elsewhere"))), QStringList{"list.txt"});
}

void TestDurableFiles::replaceFailingAtEachStep_data()
{
    QTest::addColumn<Point>("point");
    QTest::addColumn<int>("err");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("number");

    // Each row names the step that fails, the errno it fails with, the content expected afterwards
    // and the AppError number. Before the rename the old content must stay; EACCES and EROFS both
    // end up as 75.
    QTest::newRow("new file refused") << Point::StageOpen << EACCES << QByteArray("old") << 75;
    QTest::newRow("disk full while writing") << Point::StageWrite << ENOSPC << QByteArray("old") << 61;
    QTest::newRow("flush fails") << Point::StageSync << EIO << QByteArray("old") << 57;
    QTest::newRow("rename refused") << Point::Rename << EROFS << QByteArray("old") << 75;
    // The rename is done: the new content is whole in place, only not known
    // to be on the disk.
    QTest::newRow("folder flush fails") << Point::FolderSync << EIO << QByteArray("new") << 57;
}

void TestDurableFiles::replaceFailingAtEachStep()
{
    QFETCH(Point, point);
    QFETCH(int, err);
    QFETCH(QByteArray, after);
    QFETCH(int, number);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    writeBytes(path, "old");
    // The named step fails with this errno while the hook is in scope.
    FaultHook fault(point, err);
    try {
        StagedFile::replace(path, "new");
        QFAIL("the replacement did not fail");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), number);
    }
    QCOMPARE(readBytes(path), after);
    // The staged file must be gone as well, whichever step failed.
    QCOMPARE(namesIn(dir.path()), QStringList{"list.txt"});
}

void TestDurableFiles::leftoversOfOtherProcesses()
{
    // A staged name is a dot, the target's name, the process id with a counter, and a kind:
    // ".Gleanbox1.txt.2147483000-1.new" has the kind "new". Linux ids stay far below 2147483000,
    // so that process cannot be running.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Gleanbox1.txt"));
    writeBytes(target, "list");
    // A process that has ended, one that still runs (our parent), and this
    // process's own leftover, which it no longer writes.
    const QString dead = dir.filePath(QStringLiteral(".Gleanbox1.txt.2147483000-1.new"));
    const QString alive = dir.filePath(QStringLiteral(".Gleanbox1.txt.%1-1.new").arg(::getppid()));
    writeBytes(dead, "x");
    writeBytes(alive, "x");
    const QString own = leftoverOf(target, QStringLiteral("ready.1.2.3"), "x");
    // Another file's leftovers and names outside the scheme are not this file's.
    writeBytes(dir.filePath(QStringLiteral(".Gleanbox10.txt.2147483000-1.new")), "x");
    // "notours" has no process id. The Gleanbox10 name above begins like this target's, so a match
    // on "Gleanbox1" alone would wrongly take it.
    writeBytes(dir.filePath(QStringLiteral(".Gleanbox1.txt.notours")), "x");

    // A staged file that this process is still writing is not a leftover.
    StagedFile writing(target);
    writing.write(QByteArray("in flight"));

    QStringList found;
    for (const StagedFile::Leftover &l : StagedFile::leftovers(target))
        found.append(QFileInfo(l.path).fileName() + QLatin1Char(' ') + l.kind);
    // Both lists are sorted, so the order in which leftovers() finds the files does not matter.
    found.sort();
    QStringList expected{QFileInfo(dead).fileName() + " new", QFileInfo(own).fileName() + " ready.1.2.3"};
    expected.sort();
    QCOMPARE(found, expected);

    // The two are the dead process's file and this process's own record. The parent's file and the
    // one being written stay.
    QCOMPARE(StagedFile::removeLeftovers(target), 2);
    QVERIFY(!QFile::exists(dead) && !QFile::exists(own));
    QVERIFY(QFile::exists(alive) && QFile::exists(writing.stagedPath()));
}

void TestDurableFiles::stagingOnSeveralThreadsLeavesNoLeftover()
{
    // Each thread stages files of its own list and meanwhile looks for the
    // leftovers of every list: a file another thread is writing is never one.
    QTemporaryDir dir;
    // Four threads with 200 rounds each, looking at four lists per round, make 3200 searches while
    // files come and go.
    constexpr int threads = 4;
    constexpr int rounds = 200;
    QStringList targets;
    for (int t = 0; t < threads; ++t)
        targets.append(dir.filePath(QStringLiteral("Gleanbox%1.txt").arg(t + 1)));
    // Threads only count, and the checks are made after the join: a QCOMPARE inside a thread would
    // return from the lambda alone, not from the test.
    std::atomic<int> takenForLeftovers{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> running;
    for (const QString &target : targets) {
        // The names are copied into each thread, while the counters are shared by reference; they
        // outlive the threads because all are joined below.
        running.emplace_back([target, targets, &takenForLeftovers, &failed] {
            try {
                for (int round = 0; round < rounds; ++round) {
                    StagedFile staged(target);
                    staged.write(QByteArray("in flight"));
                    // A writer may end between the look and the check; its
                    // file is gone then, and its name never comes again.
                    for (const QString &any : targets) {
                        for (const StagedFile::Leftover &found : StagedFile::leftovers(any))
                            takenForLeftovers += int(QFileInfo::exists(found.path));
                    }
                }
            } catch (...) {
                // An exception that left the thread's function would end the whole program, so it
                // is counted instead.
                ++failed;
            }
        });
    }
    for (std::thread &thread : running)
        thread.join();
    QCOMPARE(failed.load(), 0);
    QCOMPARE(takenForLeftovers.load(), 0);
    // Each staged file went with its writer.
    QCOMPARE(namesIn(dir.path()), QStringList());
}

// No column for the expected content: after either failure the file must be as it was before the
// write.
void TestDurableFiles::appendFailingAtEachStep_data()
{
    QTest::addColumn<Point>("point");
    QTest::addColumn<int>("err");
    QTest::newRow("write refused") << Point::AppendWrite << ENOSPC;
    QTest::newRow("flush fails") << Point::AppendSync << EIO;
}

void TestDurableFiles::appendFailingAtEachStep()
{
    QFETCH(Point, point);
    QFETCH(int, err);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    writeBytes(path, "a\r\nb");
    // Opened once, before the fault, so the later write shows that the same object is still usable
    // after a failure.
    DurableAppend file(path);
    {
        // The inner block ends the fault before the next write. With AppendSync the bytes were
        // already written when the flush failed, so they have to be taken out again.
        FaultHook fault(point, err);
        QVERIFY_THROWS_EXCEPTION(AppError, file.write("\r\nnew item"));
    }
    // Nothing of the item is left for the next reading.
    QCOMPARE(readBytes(path), QByteArray("a\r\nb"));
    // Had the failed item stayed, the file would now hold "a", "b", "new item" and "c".
    file.write("\r\nc");
    file.close();
    QCOMPARE(readBytes(path), QByteArray("a\r\nb\r\nc"));
}

void TestDurableFiles::fullDisk()
{
    GLEANBOX_SMALL_TMPFS(fs, 64 * 1024)
    const QString path = fs.path() + QStringLiteral("/list.txt");
    // 20 of the 64 KiB are taken, which leaves at most 44. The 50 KiB replacement would fit only
    // if the old file were removed first, and that must not happen.
    const QByteArray old(20 * 1024, 'o');
    writeBytes(path, old);

    // The new file does not fit beside the old one.
    try {
        StagedFile::replace(path, QByteArray(50 * 1024, 'n'));
        QFAIL("the replacement fitted");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), 61);
    }
    QCOMPARE(readBytes(path), old);
    QCOMPARE(namesIn(fs.path()), QStringList{"list.txt"});

    // An append that runs out of space half-way is cut back.
    DurableAppend file(path);
    try {
        // 20 and 60 KiB make 80, so the space runs out with part of the append possibly written
        // already. The file has to return to its 20 KiB.
        file.write(QByteArray(60 * 1024, 'a'));
        QFAIL("the append fitted");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), 61);
    }
    QCOMPARE(readBytes(path), old);
}

void TestDurableFiles::readOnlyFileSystem()
{
    GLEANBOX_SMALL_TMPFS(fs, 64 * 1024)
    const QString path = fs.path() + QStringLiteral("/list.txt");
    // Written before the remount, since nothing can be written afterwards.
    writeBytes(path, "old");
    QVERIFY(fs.remountReadOnly());
    try {
        StagedFile::replace(path, "new");
        QFAIL("the replacement was written");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), 75);
    }
    // The append fails on opening, in the constructor, before any write is tried.
    QVERIFY_THROWS_EXCEPTION(AppError, DurableAppend append(path));
    QCOMPARE(readBytes(path), QByteArray("old"));
}

void TestDurableFiles::snapshotAndItsIdentity()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    writeBytes(path, "a\r\nb");
    const FileSnapshot snap = FileSnapshot::read(path);
    QCOMPARE(snap.bytes(), QByteArray("a\r\nb"));
    QCOMPARE(snap.identity(), FileIdentity::of(path));
    // "a", CR, LF and "b" are four bytes: line ends are counted and kept as they are.
    QCOMPARE(snap.identity().size, 4);

    // Each way another program changes a file changes its identity.
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    f.write("\r\nc");
    f.close();
    QVERIFY(FileIdentity::of(path) != snap.identity());
    // An append changes the identity, but it is still the same file; sameFile() and equality
    // answer different questions.
    QVERIFY(FileIdentity::of(path).sameFile(snap.identity()));

    const FileIdentity appended = FileIdentity::of(path);
    // Both contents are 7 bytes long, so the size alone could not tell this change.
    writeBytes(path, "x\r\ny\r\nz"); // in place, the same size
    QVERIFY(FileIdentity::of(path) != appended);

    writeBytes(path + ".new", "x\r\ny\r\nz");
    QVERIFY(::rename((path + ".new").toLocal8Bit().constData(), path.toLocal8Bit().constData()) == 0);
    // The renamed file has the very bytes that were there before, yet it is another file.
    QVERIFY(!FileIdentity::of(path).sameFile(snap.identity()));

    // Asking for the identity of a missing file is no error and gives exists as false, while
    // reading one throws.
    QVERIFY(!FileIdentity::of(dir.filePath(QStringLiteral("missing"))).exists);
    try {
        FileSnapshot::read(dir.filePath(QStringLiteral("missing")));
        QFAIL("a missing file was read");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), 53);
    }
    try {
        FileSnapshot::read(dir.path());
        QFAIL("a folder was read");
    } catch (const AppError &error) {
        // A folder gives another number than a missing file, 75 and not 53, so a caller can tell
        // them apart.
        QCOMPARE(error.number(), 75);
    }
}

void TestDurableFiles::snapshotSeesWhatTheOldFileGetsAfterARename()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    writeBytes(path, "old");
    const FileSnapshot snap = FileSnapshot::read(path);
    // Opened before the replacement, so this descriptor keeps leading to the old file once the
    // name leads to the new one.
    const int writer = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_APPEND);
    QVERIFY(writer >= 0);
    StagedFile::replace(path, "new");
    // A program that opened the old file before the rename writes there.
    QVERIFY(::write(writer, "\r\nlate", 6) == 6);
    ::close(writer);
    // The snapshot still holds the old file open and can read on from its 3 bytes "old". The late
    // text has 6, so reading from 9 finds nothing more.
    QCOMPARE(snap.bytesFrom(3), QByteArray("\r\nlate"));
    QCOMPARE(snap.bytesFrom(9), QByteArray());
    QCOMPARE(readBytes(path), QByteArray("new"));
}

void TestDurableFiles::snapshotTellsWhetherAWriterHoldsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    writeBytes(path, "old");
    const FileSnapshot snap = FileSnapshot::read(path);
    // Three answers: true or false for whether someone has the file open for writing, and no value
    // where the file system cannot tell. The snapshot's own open descriptor does not count.
    const std::optional<bool> alone = snap.openForWriting();
    if (!alone)
        QSKIP("this file system cannot tell who holds a file open");
    QCOMPARE(*alone, false);
    const int writer = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_APPEND);
    QVERIFY(writer >= 0);
    QCOMPARE(snap.openForWriting(), std::optional<bool>(true));
    // A reader is no writer.
    const int reader = ::open(path.toLocal8Bit().constData(), O_RDONLY);
    ::close(writer);
    // The reader was opened before the writer closed, so it is now the only other one holding the
    // file.
    QCOMPARE(snap.openForWriting(), std::optional<bool>(false));
    ::close(reader);
}

void TestDurableFiles::writeInPieces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    // More pieces than one system call takes, some of them empty.
    const QByteArray a("first");
    const QByteArray b("-");
    // The pieces are views and own nothing, so a and b have to outlive them.
    ByteSlices pieces;
    QByteArray expected;
    for (int i = 0; i < 2500; ++i) {
        // The pieces run empty, "first", "-", empty, "-", "first" and so on. Linux takes at most
        // 1024 pieces in one call, so 2500 need several, with the place kept between them.
        pieces.append(i % 3 == 0 ? QByteArrayView() : QByteArrayView(i % 2 ? a : b));
        expected += i % 3 == 0 ? QByteArray() : (i % 2 ? a : b);
    }
    TextFile::write(path, pieces);
    QCOMPARE(readBytes(path), expected);
    QCOMPARE(TextFile::totalSize(pieces), expected.size());
    StagedFile staged(path);
    staged.write(pieces);
    staged.commit();
    QCOMPARE(readBytes(path), expected);

    // A scratch file written over: shorter, then longer than before.
    TextFile::overwrite(path, ByteSlices{QByteArrayView("short")});
    // The content before was far longer, so overwriting must also cut off the old tail.
    QCOMPARE(readBytes(path), QByteArray("short"));
    TextFile::overwrite(path, ByteSlices{QByteArrayView("a little longer")});
    QCOMPARE(readBytes(path), QByteArray("a little longer"));
}

void TestDurableFiles::bigFilesAreReadWhole_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("expected");
    constexpr qint64 mib = 1 << 20;
    QTest::newRow("two pieces, the last one short") << 32 * mib + 1 << qint64(0) << 32 * mib + 1;
    QTest::newRow("four pieces, an odd size") << 64 * mib - 3 << qint64(0) << 64 * mib - 3;
    // The offset 4097 is one past a 4096-byte page, so the reading starts at no even boundary.
    QTest::newRow("from an offset") << 48 * mib + 7 << qint64(4097) << 48 * mib + 7 - 4097;
    // The file is shorter or longer than measured: cut or grown meanwhile.
    QTest::newRow("shorter than measured") << 40 * mib + 5 << qint64(0) << 64 * mib;
    // Measured as 33 MiB, but 7 MiB and 5 bytes more are there: reading goes on to the real end.
    // In the row above, the file ends 24 MiB less 5 bytes too early.
    QTest::newRow("longer than measured") << 40 * mib + 5 << qint64(0) << 33 * mib;
}

// A big file is read in pieces side by side: the bytes land where they
// belong, and a file of another size than measured is read as it is.
void TestDurableFiles::bigFilesAreReadWhole()
{
    QFETCH(qint64, size);
    QFETCH(qint64, offset);
    QFETCH(qint64, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    // Every 4-byte word tells its place, so a piece read to the wrong place shows.
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    // Word n holds the low 32 bits of n * 2654435761, lowest byte first; word 1 is B1 79 37 9E.
    // The factor is odd, so no two words in the file are alike.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i / 4 * 2654435761u) >> (8 * (i % 4)));
    writeBytes(path, bytes);

    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QByteArray out;
    TextFile::readFrom(fd, offset, expected, out);
    ::close(fd);
    // Measured against the file and not against `expected`, which is only the size the reader was
    // told to count on.
    QCOMPARE(out.size(), bytes.size() - offset);
    QVERIFY(out == QByteArrayView(bytes).sliced(offset));

    // Only rows that read the whole file at its true size can also be compared with a snapshot.
    if (offset == 0 && expected == size) {
        const FileSnapshot snap = FileSnapshot::read(path);
        QVERIFY(snap.bytes() == bytes);
        QCOMPARE(snap.identity(), FileIdentity::of(path));
    }
}

void TestDurableFiles::bigContentIsJoinedWhole_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QList<int> items;
    // Every seventh item is empty and the others have a little over 40000 bytes, about 33 MiB in
    // all.
    for (int i = 0; i < 1000; ++i)
        items << (i % 7 == 0 ? 0 : 40000 + i);
    QTest::newRow("many items, some empty") << items;
    QTest::newRow("one piece") << QList<int>{(33 << 20) + 11};
    // The 2-byte piece has one byte on each side of the 16 MiB mark, so a join that works in steps
    // of that size has to split it.
    QTest::newRow("pieces across the steps") << QList<int>{(16 << 20) - 1, 2, (16 << 20) + 5, 0, 3};
}

// Big content is joined in pieces side by side: every byte lands in its place.
void TestDurableFiles::bigContentIsJoinedWhole()
{
    QFETCH(QList<int>, sizes);
    // Keeps the bytes alive for as long as the views in `pieces` point at them.
    QList<QByteArray> owners;
    ByteSlices pieces;
    QByteArray expected;
    for (int i = 0; i < sizes.size(); ++i) {
        QByteArray piece(sizes[i], Qt::Uninitialized);
        // The letter depends on the piece and on the 4096-byte block within it: piece 1 starts
        // with "h" and goes on to "i" after 4096 bytes. Swapped pieces or shifted blocks therefore
        // show.
        for (qsizetype k = 0; k < piece.size(); ++k)
            piece[k] = char('a' + (i * 7 + k / 4096) % 26);
        expected += piece;
        owners.append(piece);
    }
    for (const QByteArray &owner : std::as_const(owners))
        pieces.append(QByteArrayView(owner));
    const QByteArray joined = TextFile::joined(pieces);
    QCOMPARE(joined.size(), expected.size());
    QVERIFY(joined == expected);
}

// The copy of an open file made on a thread of its own: committed it is the
// file; a file changed meanwhile is told; a copy not committed leaves nothing;
// a folder that is gone throws.
void TestDurableFiles::copyMadeBesideTheReading()
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("list.txt"));
    const QString backup = dir.filePath(QStringLiteral("list.bak"));
    const QByteArray bytes = QByteArray(6 << 20, 'x') + "\r\nlast";
    writeBytes(list, bytes);
    QVERIFY(::chmod(list.toLocal8Bit().constData(), 0640) == 0);
    writeBytes(backup, "older");

    {
        // open() does not read yet, so the copy can start first and run beside readOpenedFile().
        // Both use the same descriptor, and `opened` is declared first so that it outlives the
        // copy.
        FileSnapshot opened = FileSnapshot::open(list);
        BackgroundCopy copy(backup, list, opened.descriptor(), opened.identity());
        opened.readOpenedFile();
        QVERIFY(opened.bytes() == bytes);
        // True means that the list did not change while it was copied. Only then is the copy put
        // in place, by a separate call.
        QVERIFY(copy.finish());
        QCOMPARE(readBytes(backup), QByteArray("older")); // not yet committed
        copy.commitUnflushed();
    }
    QVERIFY(readBytes(backup) == bytes);
    // The backup takes over the list's permissions.
    QCOMPARE(modeOf(backup), mode_t(0640));
    QCOMPARE(namesIn(dir.path()), (QStringList{"list.bak", "list.txt"}));

    {
        FileSnapshot opened = FileSnapshot::open(list);
        QFile more(list);
        QVERIFY(more.open(QIODevice::Append));
        more.write("\r\nmore");
        more.close();
        // The identity handed over dates from before the append, so the file no longer matches it
        // and finish() says false.
        BackgroundCopy copy(backup, list, opened.descriptor(), opened.identity());
        QVERIFY(!copy.finish());
        // Not committed: the old copy stays, and the staged one is gone.
    }
    QVERIFY(readBytes(backup) == bytes);
    QCOMPARE(namesIn(dir.path()), (QStringList{"list.bak", "list.txt"}));

    FileSnapshot opened = FileSnapshot::open(list);
    // Outside the try block on purpose of the check: the constructor does not throw for the
    // missing folder, finish() does.
    BackgroundCopy copy(dir.filePath(QStringLiteral("gone/list.bak")), list, opened.descriptor(),
                        opened.identity());
    try {
        copy.finish();
        QFAIL("a copy into a missing folder was made");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), AppError::pathNotFound().number());
    }
}

void TestDurableFiles::replacedFilesAreLetGo_data()
{
    QTest::addColumn<int>("oldSize");
    QTest::addColumn<bool>("readFirst");
    QTest::newRow("big file replaced") << (5 << 20) << false;
    QTest::newRow("big file read, then replaced") << (5 << 20) << true;
    QTest::newRow("small file read, then replaced") << 100 << true;
}

// A replaced big file is freed on another thread, but freed: no descriptor
// of it is left behind, and the new content is in place at once.
void TestDurableFiles::replacedFilesAreLetGo()
{
    QFETCH(int, oldSize);
    QFETCH(bool, readFirst);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    writeBytes(path, QByteArray(oldSize, 'o'));
    // Each round replaces the file the round before has put there, so a descriptor lost per
    // replacement would add up.
    for (int round = 0; round < 3; ++round) {
        const QByteArray next = QByteArray(oldSize, char('a' + round));
        {
            // In the rows that read first, the snapshot holds the old file open across the
            // replacement. The inner block closes it before the descriptors are counted.
            std::optional<FileSnapshot> snap;
            if (readFirst)
                snap = FileSnapshot::read(path);
            StagedFile::replace(path, next);
            QCOMPARE(readBytes(path), next);
            if (snap)
                QCOMPARE(snap->bytes().size(), qsizetype(oldSize));
        }
        // Another thread does the freeing, so the count may take a while to fall to zero; it gets
        // up to 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(unnamedFilesHeldIn(dir.path()), 0, 10000);
    }
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("list.txt")});
}

void TestDurableFiles::onlyBigFilesWithOneNameAreHeld()
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big"));
    const QString small = dir.filePath(QStringLiteral("small"));
    const QString twice = dir.filePath(QStringLiteral("twice"));
    writeBytes(big, QByteArray(5 << 20, 'b'));
    writeBytes(small, QByteArray(1000, 's'));
    writeBytes(twice, QByteArray(5 << 20, 't'));
    // A second hard link: replacing one name would not free this file's data, as the other name
    // still leads to it.
    QVERIFY(::link(QFile::encodeName(twice).constData(), QFile::encodeName(twice + "2").constData()) == 0);
    QVERIFY(::symlink(QFile::encodeName(big).constData(), QFile::encodeName(dir.filePath("link")).constData()) == 0);

    // -1 means that nothing is held. It is the answer for a small file, one with two names, a
    // missing one, a link even to a big file, and a folder.
    QCOMPARE(BackgroundClose::holdIfLarge(QFile::encodeName(small).constData()), -1);
    QCOMPARE(BackgroundClose::holdIfLarge(QFile::encodeName(twice).constData()), -1);
    QCOMPARE(BackgroundClose::holdIfLarge(QFile::encodeName(dir.filePath("missing")).constData()), -1);
    QCOMPARE(BackgroundClose::holdIfLarge(QFile::encodeName(dir.filePath("link")).constData()), -1);
    QCOMPARE(BackgroundClose::holdIfLarge(QFile::encodeName(dir.path()).constData()), -1);
    const int held = BackgroundClose::holdIfLarge(QFile::encodeName(big).constData());
    QVERIFY(held >= 0);
    // A file that still has its name is closed at once.
    BackgroundClose::release(held);
    // fcntl() fails on a descriptor that is not open, so release() closed it before returning and
    // left nothing to another thread.
    QCOMPARE(::fcntl(held, F_GETFD), -1);
    // Releasing -1 is allowed, so the result of holdIfLarge() can be passed on without a check.
    BackgroundClose::release(-1);
}

// A core application without a GUI is enough here, so no display is needed.
QTEST_GUILESS_MAIN(TestDurableFiles)
#include "tst_durablefiles.moc"
