#include "instancechannel.h"

#include "privatefolder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QByteArray acknowledgement("+\n");
// The caller's go-ahead after the acknowledgement: a caller that gave up
// waiting never sends it, so a copy that wakes up later leaves its request
// undone.
const QByteArray goAhead("go\n");

// Reads from `socket` until `buffer` holds a whole line or the deadline passes.
bool readLine(QLocalSocket &socket, QByteArray &buffer, QDeadlineTimer deadline)
{
    while (!buffer.contains('\n')) {
        if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0)
            return false;
        const int left = int(qMax<qint64>(deadline.remainingTime(), 0));
        if (left == 0 && socket.bytesAvailable() == 0)
            return false;
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(left))
            return false;
        buffer += socket.readAll();
    }
    return true;
}

} // namespace

namespace InstanceChannel {

QString endpointFor(const QString &folder)
{
    QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty())
        real = QDir::cleanPath(QDir(folder).absolutePath());
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(real), QCryptographicHash::Sha256).toHex().left(24);
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime)) {
        runtime = PrivateFolder::cacheFolder();
        PrivateFolder::make(runtime);
    }
    return QDir::cleanPath(runtime) + QStringLiteral("/gleanbox-") + QString::fromLatin1(key) + QStringLiteral(".socket");
}

Reply ask(const QString &endpoint, const QByteArray &request, int connectMs, int answerMs)
{
    Reply reply;
    QLocalSocket socket;
    const QDeadlineTimer connectDeadline(connectMs);
    socket.connectToServer(endpoint);
    if (!socket.waitForConnected(connectMs))
        return reply; // nobody listens: no endpoint, or a dead copy's
    reply.outcome = Outcome::NoAnswer;
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(int(qMax<qint64>(connectDeadline.remainingTime(), 1))))
        return reply;
    QByteArray buffer;
    if (!readLine(socket, buffer, connectDeadline) || !buffer.startsWith(acknowledgement))
        return reply;
    buffer.remove(0, acknowledgement.size());
    socket.write(goAhead);
    if (!readLine(socket, buffer, QDeadlineTimer(answerMs)))
        return reply;
    reply.outcome = Outcome::Answered;
    reply.answer = buffer.left(buffer.indexOf('\n'));
    return reply;
}

} // namespace InstanceChannel

InstanceServer::InstanceServer(QObject *parent) : QObject(parent) {}

InstanceServer::~InstanceServer()
{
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
    // Many command lines may call at once; none of them is turned away.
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

void InstanceServer::accept()
{
    // Every caller waiting is taken at once, so each is acknowledged within
    // one turn of the event loop however many call together.
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return; // EAGAIN: none left; other failures: the next call retries
        }
        auto *socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(qintptr(fd))) {
            ::close(fd);
            delete socket;
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void InstanceServer::readFrom(QLocalSocket *socket)
{
    // One request per connection: its line, the acknowledgement, the
    // caller's go-ahead; then nothing more is read.
    while (socket->canReadLine()) {
        const int step = socket->property("step").toInt();
        const QByteArray line = socket->readLine();
        if (step == 0) {
            socket->setProperty("request", line.trimmed());
            socket->setProperty("step", 1);
            socket->write(acknowledgement);
        } else if (step == 1) {
            socket->setProperty("step", 2);
            if (line != goAhead) {
                socket->disconnectFromServer();
                return;
            }
            const quint64 token = m_nextToken++;
            m_waiting.insert(token, socket);
            connect(socket, &QObject::destroyed, this, [this, token] { m_waiting.remove(token); });
            emit requestArrived(token, socket->property("request").toByteArray());
            return;
        } else {
            return;
        }
    }
}

void InstanceServer::answer(quint64 token, const QByteArray &line)
{
    QLocalSocket *socket = m_waiting.take(token);
    if (!socket)
        return;
    socket->write(line + '\n');
    socket->flush();
    socket->disconnectFromServer();
}
