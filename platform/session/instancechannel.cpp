#include "instancechannel.h"

#include "endpointfolder.h"
#include "endpointrecord.h"
#include "linereader.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray acknowledgement("+");
// The caller's go-ahead after the acknowledgement: a caller that gave up
// waiting never sends it, so a copy that wakes up later leaves its request
// undone.
const QByteArray goAhead("go");
// How much is read from a caller in one step, so a line over the limit is
// seen before much more than the limit is held.
constexpr qint64 readStep = 64 * 1024;

// The user at the other end of a connected local socket.
std::optional<uid_t> peerUser(qintptr fd)
{
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (fd < 0 || ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof(credentials))
        return std::nullopt;
    return credentials.uid;
}

// Reads from `socket` until `reader` holds a whole line, the deadline passes
// or the line grows past the reader's limit.
std::optional<QByteArray> readLine(QLocalSocket &socket, LineReader &reader, QDeadlineTimer deadline)
{
    while (reader.state() == LineReader::State::Incomplete) {
        if (socket.bytesAvailable() == 0) {
            if (socket.state() != QLocalSocket::ConnectedState)
                return std::nullopt;
            const int left = int(qMax<qint64>(deadline.remainingTime(), 0));
            if (left == 0 || !socket.waitForReadyRead(left))
                return std::nullopt;
        }
        reader.feed(socket.read(readStep));
    }
    if (reader.state() != LineReader::State::Line)
        return std::nullopt;
    return reader.takeLine();
}

} // namespace

namespace InstanceChannel {

QString endpointName(const QString &folder)
{
    QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty())
        real = QDir::cleanPath(QDir(folder).absolutePath());
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(real), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("gleanbox-") + QString::fromLatin1(key) + QStringLiteral(".socket");
}

QString endpointFor(const QString &folder)
{
    return EndpointFolder::choose().folder + QLatin1Char('/') + endpointName(folder);
}

Reply ask(const QString &endpoint, const QByteArray &request, int connectMs, int answerMs)
{
    Reply reply;
    QLocalSocket socket;
    const QDeadlineTimer connectDeadline(connectMs);
    socket.connectToServer(endpoint);
    if (!socket.waitForConnected(connectMs))
        return reply; // nobody listens: no endpoint, or a dead copy's
    // Whoever made the endpoint, only the user's own window hears the request.
    const std::optional<uid_t> peer = peerUser(socket.socketDescriptor());
    if (!peer || *peer != ::geteuid()) {
        reply.outcome = Outcome::Foreign;
        reply.peerUser = peer ? qint64(*peer) : -1;
        socket.abort();
        return reply;
    }
    reply.outcome = Outcome::NoAnswer;
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(int(qMax<qint64>(connectDeadline.remainingTime(), 1))))
        return reply;
    LineReader reader(answerLimit);
    const std::optional<QByteArray> ack = readLine(socket, reader, connectDeadline);
    if (!ack || *ack != acknowledgement)
        return reply;
    socket.write(goAhead + '\n');
    const std::optional<QByteArray> answer = readLine(socket, reader, QDeadlineTimer(answerMs));
    if (!answer)
        return reply;
    reply.outcome = Outcome::Answered;
    reply.answer = *answer;
    return reply;
}

Reply askWindow(const QString &folder, const QString &endpoint, const QByteArray &request, int connectMs,
                int answerMs, QString *asked)
{
    const QDeadlineTimer deadline(connectMs);
    Reply reply;
    if (!endpoint.isEmpty()) {
        if (asked)
            *asked = endpoint;
        reply = ask(endpoint, request, connectMs, answerMs);
        if (reply.outcome != Outcome::NoServer)
            return reply;
    }
    const std::optional<QString> recorded = EndpointRecord::read(folder);
    if (!recorded || *recorded == endpoint)
        return reply;
    if (asked)
        *asked = *recorded;
    return ask(*recorded, request, int(qMax<qint64>(deadline.remainingTime(), 1)), answerMs);
}

} // namespace InstanceChannel

struct InstanceServer::Caller
{
    enum class Step {
        // Its request line has not come yet.
        Request,
        // Acknowledged; its go-ahead has not come yet.
        GoAhead,
        // Handed on; the window is working on it.
        Handed,
        // Answered; the answer is on its way out.
        Answered,
    };

    Caller(quint64 id, QLocalSocket *socket, qsizetype limit) : id(id), socket(socket), reader(limit) {}
    ~Caller()
    {
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }

    quint64 id;
    QLocalSocket *socket;
    LineReader reader;
    Step step = Step::Request;
    QByteArray request;
};

InstanceServer::InstanceServer(qsizetype requestLimit, QObject *parent)
    : QObject(parent), m_requestLimit(requestLimit)
{
}

InstanceServer::~InstanceServer()
{
    m_callers.clear();
    if (m_fd < 0)
        return;
    delete m_notifier;
    ::close(m_fd);
    ::unlink(QFile::encodeName(m_endpoint).constData());
}

bool InstanceServer::listen(const QString &endpoint)
{
    const QByteArray native = QFile::encodeName(endpoint);
    sockaddr_un address{};
    if (size_t(native.size()) >= sizeof(address.sun_path)) {
        m_error = QStringLiteral("the endpoint's path is too long");
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::unlink(native.constData());
    // Only the user may call, whatever folder the endpoint lies in.
    const mode_t oldMask = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::umask(oldMask);
    // Many command lines may call at once; those beyond maxCallers wait here.
    if (!bound || ::listen(fd, 512) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_endpoint = endpoint;
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InstanceServer::accept);
    return true;
}

bool InstanceServer::isWaiting(quint64 token) const
{
    const auto found = m_callers.find(token);
    return found != m_callers.end() && found->second->step == Caller::Step::Handed;
}

void InstanceServer::accept()
{
    // At most maxCallers in one turn of the event loop, so a flood of callers
    // never holds the window.
    for (int taken = 0; taken < maxCallers; ++taken) {
        if (!makeRoom()) {
            // Every place is held by a caller being served: the next one is
            // taken when one of them goes.
            m_notifier->setEnabled(false);
            return;
        }
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                pauseAccepting(); // no descriptor or memory left: the caller waits in the queue
            return;
        }
        const std::optional<uid_t> peer = peerUser(fd);
        if (!peer || *peer != ::geteuid()) {
            ::close(fd);
            continue;
        }
        auto *socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(qintptr(fd))) {
            ::close(fd);
            delete socket;
            continue;
        }
        socket->setReadBufferSize(readStep);
        const quint64 id = m_nextId++;
        auto caller = std::make_unique<Caller>(id, socket, m_requestLimit);
        startDeadline(*caller);
        m_callers.emplace(id, std::move(caller));
        connect(socket, &QLocalSocket::readyRead, this, [this, id] { readFrom(id); });
        connect(socket, &QLocalSocket::disconnected, this, [this, id] { drop(id); }, Qt::QueuedConnection);
        // A caller sends its request as it connects: read it now, before a
        // later caller may need its place.
        socket->waitForReadyRead(0);
    }
}

bool InstanceServer::makeRoom()
{
    if (m_callers.size() < size_t(maxCallers))
        return true;
    for (auto &entry : m_callers) {
        if (entry.second->step == Caller::Step::Request) {
            drop(entry.first);
            return true;
        }
    }
    return false;
}

void InstanceServer::pauseAccepting()
{
    m_notifier->setEnabled(false);
    if (m_paused)
        return;
    m_paused = true;
    QTimer::singleShot(acceptPauseMs, this, [this] {
        m_paused = false;
        resumeAccepting();
    });
}

void InstanceServer::resumeAccepting()
{
    if (m_notifier && !m_paused && m_callers.size() < size_t(maxCallers))
        m_notifier->setEnabled(true);
}

void InstanceServer::startDeadline(Caller &caller)
{
    const quint64 id = caller.id;
    const Caller::Step step = caller.step;
    QTimer::singleShot(m_deadlineMs, caller.socket, [this, id, step] {
        const auto found = m_callers.find(id);
        if (found != m_callers.end() && found->second->step == step)
            drop(id);
    });
}

void InstanceServer::readFrom(quint64 id)
{
    // One request per connection: its line, the acknowledgement, the
    // caller's go-ahead; then nothing more is read.
    for (;;) {
        const auto found = m_callers.find(id);
        if (found == m_callers.end())
            return;
        Caller &caller = *found->second;
        if (caller.step != Caller::Step::Request && caller.step != Caller::Step::GoAhead)
            return;
        if (caller.reader.state() == LineReader::State::Incomplete) {
            if (caller.socket->bytesAvailable() == 0)
                return;
            caller.reader.feed(caller.socket->read(readStep));
        }
        if (caller.reader.state() == LineReader::State::TooLong) {
            drop(id);
            return;
        }
        if (caller.reader.state() != LineReader::State::Line)
            continue;
        const QByteArray line = caller.reader.takeLine();
        if (caller.step == Caller::Step::Request) {
            caller.request = line.trimmed();
            caller.step = Caller::Step::GoAhead;
            caller.socket->write(acknowledgement + '\n');
            startDeadline(caller);
            continue;
        }
        if (line != goAhead) {
            drop(id);
            return;
        }
        caller.step = Caller::Step::Handed;
        const QByteArray request = std::move(caller.request);
        caller.request = QByteArray();
        emit requestArrived(id, request);
        return;
    }
}

void InstanceServer::answer(quint64 token, const QByteArray &line)
{
    const auto found = m_callers.find(token);
    if (found == m_callers.end() || found->second->step != Caller::Step::Handed)
        return;
    Caller &caller = *found->second;
    caller.step = Caller::Step::Answered;
    // A caller that stops reading its answer is let go after the deadline.
    startDeadline(caller);
    caller.socket->write(line + '\n');
    caller.socket->flush();
    caller.socket->disconnectFromServer();
}

void InstanceServer::drop(quint64 id)
{
    const auto found = m_callers.find(id);
    if (found == m_callers.end())
        return;
    // Taken out before it is destroyed, so nothing reached from its
    // destruction finds it half gone.
    const std::unique_ptr<Caller> caller = std::move(found->second);
    m_callers.erase(found);
    resumeAccepting();
}
