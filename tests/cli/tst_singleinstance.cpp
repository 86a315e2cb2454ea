/*
 * Treats several SingleInstance objects in one process as separate starts of the program on
 * temporary folders, and checks what claim() returns: First, Raised, NoAnswer or Failed. Where a
 * second start must get an answer, the first copy's server is moved to a worker thread, because
 * the test thread is busy inside the second claim(). Endpoint paths follow environment variables
 * shared by the whole process, so initTestCase() points XDG_RUNTIME_DIR at m_runtime before the
 * tests run. Tests that change the variables put them back before any check that could return
 * early.
 */
#include "commandline.h"
#include "folderlock.h"
#include "instancechannel.h"
#include "singleinstance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString folderOf(const QTemporaryDir &dir)
{
    return dir.path() + QLatin1Char('/');
}

// Leaves a socket file at `path` that nobody listens at, as a killed copy does.
bool leaveDeadEndpoint(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // qstrncpy cuts a path that is too long and still ends it with a NUL. The socket would then
    // lie under a shorter name, which the caller's exists() check notices.
    qstrncpy(address.sun_path, native.constData(), sizeof(address.sun_path));
    // bind() creates the socket file and close() does not remove it. As listen() is never called,
    // a later connect to the path is refused.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// The kernel completes a connection to a listening local socket before anyone accepts it. So this
// returns true even when the server lives in the calling thread and its event loop is not running.
bool connects(const QString &endpoint)
{
    QLocalSocket socket;
    socket.connectToServer(endpoint);
    return socket.waitForConnected(1000);
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondStartBringsTheFirstForward_data();
    void secondStartBringsTheFirstForward();
    void twoFoldersRunSideBySide();
    void theSameFolderByAnotherPath();
    void aKilledCopysEndpointIsTakenOver();
    void aCopyThatDoesNotAnswerIsReported_data();
    void aCopyThatDoesNotAnswerIsReported();
    void lockFileThatIsNoFileIsReported();
    void theEndpointIsPrivate();
    void aStartWithAnotherRuntimeFolderFindsTheWindow();

private:
    // Shared by all tests of the run and removed with the test object, so endpoints left in it go
    // too.
    QTemporaryDir m_runtime;
};

void TestSingleInstance::initTestCase()
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

// 0 is a given choice ("off") and must arrive as 0, while -1 stands for a start that names no
// choice at all.
void TestSingleInstance::secondStartBringsTheFirstForward_data()
{
    QTest::addColumn<int>("capture"); // -1: not given
    QTest::newRow("a plain start") << -1;
    QTest::newRow("--capture 2") << 2;
    QTest::newRow("--capture off") << 0;
}

// The running copy is asked to come forward, and told the start's capture
// choice when there is one.
void TestSingleInstance::secondStartBringsTheFirstForward()
{
    QFETCH(int, capture);
    QTemporaryDir dir;
    SingleInstance first(folderOf(dir));
    QCOMPARE(first.claim(), SingleInstance::Claim::First);
    // The first copy answers on a thread of its own, as its window's event
    // loop would while this thread is the second start.
    QThread loop;
    std::atomic<int> raised{0};
    std::atomic<int> action{-1};
    // Starts at a value that no row expects (-1, 2 or 0), so a request that never arrives cannot
    // pass as "not given".
    std::atomic<int> told{-2};
    InstanceServer &server = first.server();
    // The lambda runs on the loop thread and writes to locals of this function, hence the atomics.
    // The thread must have ended before the function returns.
    connect(&server, &InstanceServer::requestArrived, &server, [&](quint64 token, const QByteArray &line) {
        const CommandLine::Request request = CommandLine::Request::decode(line);
        action = int(request.action);
        told = request.capture.value_or(-1);
        ++raised;
        // Answering comes last, so the recorded values are in place before the second start can
        // see the reply.
        server.answer(token, "done");
    });
    server.moveToThread(&loop);
    loop.start();

    SingleInstance second(folderOf(dir));
    CommandLine::Request start;
    // For -1 the optional stays empty and value_or(-1) turns it back into -1 on the other side;
    // for 0 it is set, and 0 comes back.
    if (capture >= 0)
        start.capture = capture;
    const SingleInstance::Claim claim = second.claim(start);
    // An object can only be moved away by the thread it lives in, so the move back runs on the
    // loop thread. The call blocks until that is done; after quit() nothing would run it.
    QMetaObject::invokeMethod(&server, [&] { server.moveToThread(thread()); }, Qt::BlockingQueuedConnection);
    loop.quit();
    loop.wait();
    // Checked only now because a failing QCOMPARE returns at once, and destroying a QThread that
    // still runs aborts the program.
    QCOMPARE(claim, SingleInstance::Claim::Raised);
    QCOMPARE(raised.load(), 1);
    QCOMPARE(action.load(), int(CommandLine::Action::Window));
    QCOMPARE(told.load(), capture);
}

void TestSingleInstance::twoFoldersRunSideBySide()
{
    QTemporaryDir a;
    QTemporaryDir b;
    SingleInstance first(folderOf(a));
    SingleInstance second(folderOf(b));
    QCOMPARE(first.claim(), SingleInstance::Claim::First);
    QCOMPARE(second.claim(), SingleInstance::Claim::First);
    // Both endpoints lie in the same runtime folder, so only their names keep the two copies
    // apart.
    QVERIFY(InstanceChannel::endpointFor(folderOf(a)) != InstanceChannel::endpointFor(folderOf(b)));
}

// The endpoint is named after the folder's real path: a link to the folder
// or a path with "." in it reaches the same copy.
void TestSingleInstance::theSameFolderByAnotherPath()
{
    QTemporaryDir dir;
    QTemporaryDir other;
    const QString link = other.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(dir.path(), link));
    const QString endpoint = InstanceChannel::endpointFor(folderOf(dir));
    QCOMPARE(InstanceChannel::endpointFor(link + QLatin1Char('/')), endpoint);
    QCOMPARE(InstanceChannel::endpointFor(dir.path() + QStringLiteral("/./")), endpoint);
}

// A socket file that already exists makes a plain bind() fail with "address in use". First
// together with a successful connect therefore shows that the dead file was replaced, not merely
// ignored.
void TestSingleInstance::aKilledCopysEndpointIsTakenOver()
{
    QTemporaryDir dir;
    const QString endpoint = InstanceChannel::endpointFor(folderOf(dir));
    QVERIFY(leaveDeadEndpoint(endpoint));
    QVERIFY(QFileInfo::exists(endpoint));
    QVERIFY(!connects(endpoint));

    SingleInstance copy(folderOf(dir));
    QCOMPARE(copy.claim(), SingleInstance::Claim::First);
    QVERIFY(connects(endpoint));
}

void TestSingleInstance::aCopyThatDoesNotAnswerIsReported_data()
{
    QTest::addColumn<bool>("listens");
    QTest::newRow("accepts but never answers") << true;
    QTest::newRow("holds the folder, no endpoint") << false;
}

void TestSingleInstance::aCopyThatDoesNotAnswerIsReported()
{
    QFETCH(bool, listens);
    QTemporaryDir dir;
    // The lock held here plays the other copy. It has to shut out a second holder within the same
    // process too, or the claim below would return First.
    FolderLock holder(folderOf(dir));
    QVERIFY(holder.tryLock());
    QLocalServer silent; // this thread never runs its events: no answer
    if (listens)
        QVERIFY(silent.listen(InstanceChannel::endpointFor(folderOf(dir))));

    SingleInstance second(folderOf(dir));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(second.claim(), SingleInstance::Claim::NoAnswer);
    // Both rows must wait, even the one with no endpoint to connect to. Only a lower bound is
    // checked, so a slow machine cannot fail the test.
    QVERIFY(timer.elapsed() >= 1900);
    QVERIFY(second.message().contains(QStringLiteral("does not answer")));
    QVERIFY(second.message().contains(folderOf(dir)));
    QVERIFY(second.message().contains(QStringLiteral("Nothing was changed.")));
}

void TestSingleInstance::lockFileThatIsNoFileIsReported()
{
    QTemporaryDir dir;
    const QString lock = FolderLock::lockPath(folderOf(dir));
    // Opening a FIFO only to read or only to write normally waits for the other end, so the test
    // also shows that claim() comes back instead of hanging.
    QVERIFY(::mkfifo(QFile::encodeName(lock).constData(), 0600) == 0);
    SingleInstance first(folderOf(dir));
    QCOMPARE(first.claim(), SingleInstance::Claim::Failed);
    QVERIFY2(first.message().contains(lock + QStringLiteral(" is not a regular file")), qPrintable(first.message()));
}

void TestSingleInstance::theEndpointIsPrivate()
{
    QTemporaryDir dir;
    SingleInstance copy(folderOf(dir));
    QCOMPARE(copy.claim(), SingleInstance::Claim::First);
    const QFileInfo endpoint(InstanceChannel::endpointFor(folderOf(dir)));
    QCOMPARE(endpoint.path(), QDir::cleanPath(m_runtime.path()));
    QVERIFY(!(endpoint.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup)));

    // Without a runtime folder the endpoint lies in the private cache folder.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir cache;
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const QString fallback = InstanceChannel::endpointFor(folderOf(dir));
    qputenv("XDG_RUNTIME_DIR", runtime);
    // qgetenv gives a null array for a variable that is not set, which tells it from one set to an
    // empty value.
    if (oldCache.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", oldCache);
    QCOMPARE(QFileInfo(fallback).path(), cache.path() + QStringLiteral("/gleanbox"));
    // Qt keeps owner, user, group and other rights in one hex digit each. A folder of mode 0750
    // gives 0x7750, the first mask leaves 0x0750 and the second 0x0050, which fails; mode 0700
    // leaves 0.
    QCOMPARE(int(QFileInfo(QFileInfo(fallback).path()).permissions() & 0x0FFF) & 0x0077, 0);
}

// cron, su, sudo -u: a start whose XDG_RUNTIME_DIR is unset or another one
// still finds the window, through the endpoint it recorded in the lock file.
void TestSingleInstance::aStartWithAnotherRuntimeFolderFindsTheWindow()
{
    QTemporaryDir dir;
    SingleInstance first(folderOf(dir));
    // Claimed while XDG_RUNTIME_DIR still names m_runtime; the two later starts work out other
    // endpoints from their changed environment.
    QCOMPARE(first.claim(), SingleInstance::Claim::First);
    QThread loop;
    std::atomic<int> raised{0};
    InstanceServer &server = first.server();
    connect(&server, &InstanceServer::requestArrived, &server, [&](quint64 token, const QByteArray &) {
        ++raised;
        server.answer(token, "done");
    });
    server.moveToThread(&loop);
    loop.start();

    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    QTemporaryDir cache;
    // Keeps the start without a runtime folder from using the real cache folder of whoever runs
    // the tests.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    qunsetenv("XDG_RUNTIME_DIR");
    SingleInstance unset(folderOf(dir));
    // The result is only stored here: a failing check at this point would leave the environment
    // changed and the thread running.
    const SingleInstance::Claim withoutRuntime = unset.claim();
    QTemporaryDir another;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(another.path()));
    SingleInstance elsewhere(folderOf(dir));
    const SingleInstance::Claim withAnother = elsewhere.claim();
    qputenv("XDG_RUNTIME_DIR", runtime);
    if (oldCache.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", oldCache);

    QMetaObject::invokeMethod(&server, [&] { server.moveToThread(thread()); }, Qt::BlockingQueuedConnection);
    loop.quit();
    loop.wait();
    QCOMPARE(withoutRuntime, SingleInstance::Claim::Raised);
    QCOMPARE(withAnother, SingleInstance::Claim::Raised);
    // One request from each of the two later starts, and none sent twice.
    QCOMPARE(raised.load(), 2);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
