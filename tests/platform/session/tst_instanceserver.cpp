#include "instancechannel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

sockaddr_un addressOf(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
    return address;
}

// A caller that connects and then does what the test says, or nothing.
int connectTo(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = addressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the server ended the call: the caller reads the end of the stream.
bool endedByServer(int fd)
{
    char byte;
    timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    ssize_t n;
    while ((n = ::recv(fd, &byte, 1, 0)) > 0) {
    }
    return n == 0 || (n < 0 && errno == ECONNRESET);
}

// Runs `work` in a child process as the user nobody; its exit code, or -1.
int asNobody(const std::function<int()> &work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    // The parent's events run meanwhile, so its server can answer or refuse.
    while (::waitpid(child, &status, WNOHANG) == 0)
        QTest::qWait(10);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

qint64 cpuMs()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

int openDescriptors()
{
    int n = 0;
    for (int fd = 0; fd < 65536; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1)
            n = fd + 1;
    }
    return n;
}

} // namespace

// The running copy's end of the socket, as callers good and bad meet it.
class TestInstanceServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aRequestIsHandedOnAndAnswered();
    void aLineOverTheLimitEndsTheCall();
    void silentCallersAreLetGoAtTheDeadline();
    void aFloodOfIdleCallersLeavesRoomForARealOne();
    void noDescriptorLeftPausesInsteadOfSpinning();
    void aCallerThatGoesLeavesNothing();
    void anotherUsersCallIsRefused();
    void theCallerChecksWhoListens();

private:
    // Serves every request on this thread, answering "done:" and the request.
    void answerEverything()
    {
        connect(m_server.get(), &InstanceServer::requestArrived, this, [this](quint64 token, const QByteArray &line) {
            ++m_arrived;
            m_server->answer(token, "done:" + line);
        });
    }
    // Asks from a thread of its own, as a command line does.
    InstanceChannel::Reply askAside(const QByteArray &request)
    {
        InstanceChannel::Reply reply;
        std::atomic<bool> done{false};
        std::thread caller([&] {
            reply = InstanceChannel::ask(m_endpoint, request, 2000, 2000);
            done = true;
        });
        (void)QTest::qWaitFor([&] { return done.load(); }, 10000);
        caller.join();
        return reply;
    }

    QTemporaryDir m_dir;
    QString m_endpoint;
    std::unique_ptr<InstanceServer> m_server;
    int m_arrived = 0;
};

void TestInstanceServer::init()
{
    m_endpoint = m_dir.filePath(QStringLiteral("test.socket"));
    m_server = std::make_unique<InstanceServer>(1024);
    QVERIFY(m_server->listen(m_endpoint));
    m_arrived = 0;
}

void TestInstanceServer::cleanup()
{
    m_server.reset();
}

void TestInstanceServer::aRequestIsHandedOnAndAnswered()
{
    answerEverything();
    const InstanceChannel::Reply reply = askAside("hello");
    QCOMPARE(reply.outcome, InstanceChannel::Outcome::Answered);
    QCOMPARE(reply.answer, QByteArray("done:hello"));
    QCOMPARE(m_arrived, 1);
    QTRY_COMPARE(m_server->callerCount(), 0);
}

// A request line without an end is not gathered past the limit: the call is
// ended and nothing of it stays.
void TestInstanceServer::aLineOverTheLimitEndsTheCall()
{
    answerEverything();
    const int fd = connectTo(m_endpoint);
    QVERIFY(fd >= 0);
    std::atomic<qint64> sent{0};
    std::thread flood([&] {
        const QByteArray piece(64 * 1024, 'x');
        ::signal(SIGPIPE, SIG_IGN);
        // 64 MiB at most; the server should end the call long before.
        for (int i = 0; i < 1024; ++i) {
            const ssize_t n = ::send(fd, piece.constData(), size_t(piece.size()), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += n;
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(m_server->callerCount() == 0 && sent > 0, 10000);
    flood.join();
    QVERIFY2(sent < 16 * 1024 * 1024, QByteArray::number(sent.load()).constData());
    QCOMPARE(m_arrived, 0);
    ::close(fd);
}

void TestInstanceServer::silentCallersAreLetGoAtTheDeadline()
{
    m_server->setRequestDeadline(300);
    int fds[3];
    for (int &fd : fds)
        QVERIFY((fd = connectTo(m_endpoint)) >= 0);
    QTRY_COMPARE(m_server->callerCount(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->callerCount(), 0, 3000);
    for (int fd : fds) {
        QVERIFY(endedByServer(fd));
        ::close(fd);
    }
}

// Idle callers by the hundred, more than the window's descriptors allow:
// the window holds at most maxCallers of them and still serves a real one.
void TestInstanceServer::aFloodOfIdleCallersLeavesRoomForARealOne()
{
    answerEverything();
    const int idle = InstanceServer::maxCallers + 64;
    rlimit old{};
    ::getrlimit(RLIMIT_NOFILE, &old);
    // Room for the idle callers' own ends, the window's share and the real call.
    rlimit low = old;
    low.rlim_cur = rlim_t(openDescriptors() + idle + InstanceServer::maxCallers + 32);
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &low) == 0);
    QList<int> fds;
    for (int i = 0; i < idle; ++i) {
        const int fd = connectTo(m_endpoint);
        if (fd >= 0)
            fds.append(fd);
        if (i % 16 == 0)
            QTest::qWait(1);
    }
    QTest::qWait(100);
    const InstanceChannel::Reply reply = askAside("real");
    const int held = m_server->callerCount();
    for (int fd : fds)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &old);
    QCOMPARE(fds.size(), idle);
    QCOMPARE(reply.outcome, InstanceChannel::Outcome::Answered);
    QCOMPARE(reply.answer, QByteArray("done:real"));
    QVERIFY2(held <= InstanceServer::maxCallers, QByteArray::number(held).constData());
}

// With no descriptor left, a caller waiting in the queue cannot be taken:
// the window waits a moment instead of retrying at every turn, and takes it
// once descriptors are free again.
void TestInstanceServer::noDescriptorLeftPausesInsteadOfSpinning()
{
    answerEverything();
    const int fd = connectTo(m_endpoint);
    QVERIFY(fd >= 0);
    rlimit old{};
    ::getrlimit(RLIMIT_NOFILE, &old);
    rlimit none = old;
    none.rlim_cur = rlim_t(openDescriptors());
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &none) == 0);
    // The free places below the limit are taken too.
    QList<int> fillers;
    for (int filler; (filler = ::dup(0)) >= 0;)
        fillers.append(filler);
    const qint64 cpuBefore = cpuMs();
    QTest::qWait(1000);
    const qint64 cpu = cpuMs() - cpuBefore;
    const int heldMeanwhile = m_server->callerCount();
    for (int filler : fillers)
        ::close(filler);
    ::setrlimit(RLIMIT_NOFILE, &old);
    QCOMPARE(heldMeanwhile, 0);
    QVERIFY2(cpu < 500, QByteArray::number(cpu).constData());
    QTRY_COMPARE(m_server->callerCount(), 1);
    ::close(fd);
}

// A caller that leaves after its go-ahead is no longer waited for, and its
// answer goes nowhere.
void TestInstanceServer::aCallerThatGoesLeavesNothing()
{
    quint64 token = 0;
    connect(m_server.get(), &InstanceServer::requestArrived, this, [&](quint64 t, const QByteArray &) { token = t; });
    const int fd = connectTo(m_endpoint);
    QVERIFY(fd >= 0);
    QCOMPARE(::send(fd, "leaving\n", 8, 0), ssize_t(8));
    char ack[2];
    ssize_t got = 0;
    QTRY_VERIFY((got += qMax<ssize_t>(::recv(fd, ack + got, size_t(2 - got), MSG_DONTWAIT), 0)) == 2);
    QCOMPARE(::send(fd, "go\n", 3, 0), ssize_t(3));
    QTRY_VERIFY(token != 0);
    QVERIFY(m_server->isWaiting(token));
    ::close(fd);
    QTRY_VERIFY(!m_server->isWaiting(token));
    QCOMPARE(m_server->callerCount(), 0);
    m_server->answer(token, "too late");
}

// Another user who reaches the endpoint (here made open to all) is hung up
// on before anything is read: no request of theirs reaches the window.
void TestInstanceServer::anotherUsersCallIsRefused()
{
    if (::geteuid() != 0)
        QSKIP("calling as another user needs root");
    answerEverything();
    QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0777) == 0);
    QVERIFY(::chmod(QFile::encodeName(m_endpoint).constData(), 0777) == 0);
    const QString endpoint = m_endpoint;
    const int code = asNobody([&] {
        const int fd = connectTo(endpoint);
        if (fd < 0)
            return 2;
        ::send(fd, "from nobody\n", 12, MSG_NOSIGNAL);
        ::send(fd, "go\n", 3, MSG_NOSIGNAL);
        char answer[64];
        timeval wait{3, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        return ::recv(fd, answer, sizeof(answer), 0) > 0 ? 1 : 0;
    });
    QCOMPARE(code, 0);
    QCOMPARE(m_arrived, 0);
}

// A caller sends nothing to an endpoint that another user listens at.
void TestInstanceServer::theCallerChecksWhoListens()
{
    if (::geteuid() != 0)
        QSKIP("listening as another user needs root");
    m_server.reset();
    QTemporaryDir open;
    QVERIFY(::chmod(QFile::encodeName(open.path()).constData(), 01777) == 0);
    const QString trap = open.filePath(QStringLiteral("trap.socket"));
    int ready[2];
    QVERIFY(::pipe(ready) == 0);
    InstanceChannel::Reply reply;
    std::atomic<bool> asked{false};
    std::thread caller([&] {
        char byte;
        if (::read(ready[0], &byte, 1) == 1)
            reply = InstanceChannel::ask(trap, "secret", 2000, 2000);
        asked = true;
    });
    const int code = asNobody([&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = addressOf(trap);
        if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, 4) != 0)
            return 2;
        ::chmod(address.sun_path, 0777);
        if (::write(ready[1], "r", 1) != 1)
            return 3;
        const int call = ::accept(fd, nullptr, nullptr);
        char heard[64];
        timeval wait{3, 0};
        ::setsockopt(call, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        // Answered as a window would, to a caller that sent its request.
        const ssize_t n = ::recv(call, heard, sizeof(heard), 0);
        ::send(call, "+\nforged\n", 9, MSG_NOSIGNAL);
        return n > 0 ? 1 : 0;
    });
    caller.join();
    ::close(ready[0]);
    ::close(ready[1]);
    QVERIFY(asked);
    QCOMPARE(code, 0);
    QCOMPARE(reply.outcome, InstanceChannel::Outcome::Foreign);
    QCOMPARE(reply.peerUser, qint64(nobody));
}

QTEST_GUILESS_MAIN(TestInstanceServer)
#include "tst_instanceserver.moc"
