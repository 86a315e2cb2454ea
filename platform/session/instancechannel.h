#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QSocketNotifier;

// The local socket through which a start or a command line reaches the copy
// of the program that runs on a lists folder. Its endpoint lies in a folder
// only the user may enter and is named after the folder's real path, so each
// lists folder has its own. A request and its answer are one line each; each
// side checks that the other is the same user before it sends anything.
namespace InstanceChannel {

// The endpoint's name for the lists folder `folder`, without its folder:
// "gleanbox-", a hash of the folder's real path, ".socket".
QString endpointName(const QString &folder);
// The endpoint's path for the lists folder `folder`, in the endpoint folder
// that EndpointFolder::choose() gives.
QString endpointFor(const QString &folder);

enum class Outcome {
    // Nobody listens at the endpoint (none, or one left by a killed copy).
    NoServer,
    // Another user listens there: nothing was sent.
    Foreign,
    // Somebody accepted the connection but gave no answer in time.
    NoAnswer,
    Answered,
};

struct Reply
{
    Outcome outcome = Outcome::NoServer;
    QByteArray answer;
    // The user who listens, for Foreign.
    qint64 peerUser = -1;
};

// The longest answer a caller takes.
inline constexpr qsizetype answerLimit = 256 * 1024 * 1024;

// Sends `request` and waits up to `connectMs` for the connection and the
// server's acknowledgement, then up to `answerMs` for the answer.
Reply ask(const QString &endpoint, const QByteArray &request, int connectMs, int answerMs);

// The same for the window on the lists folder `folder` (ending in "/"): at
// `endpoint`, the caller's own choice (may be empty), then, when nobody
// listens there, at the endpoint the window recorded (EndpointRecord).
// `asked` tells where it asked last.
Reply askWindow(const QString &folder, const QString &endpoint, const QByteArray &request, int connectMs,
                int answerMs, QString *asked = nullptr);

} // namespace InstanceChannel

// The running copy's end of the channel. Each request is handed on with a
// token; answer() sends the answer back to whoever asked. Callers cannot
// wear the window out: only the user's own are taken, at most maxCallers at
// once (the oldest that has sent nothing makes room for a new one), each must
// send its request within the deadline and within the request limit, and a
// caller that goes leaves nothing behind.
class InstanceServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxCallers = 256;
    static constexpr int requestDeadlineMs = 5000;
    // How long the window stops taking calls when it has no descriptor left.
    static constexpr int acceptPauseMs = 200;

    // `requestLimit`: the longest request line taken, in bytes.
    explicit InstanceServer(qsizetype requestLimit, QObject *parent = nullptr);
    ~InstanceServer() override;

    // Listens at `endpoint`, taking over one that a killed copy left. The
    // caller holds the folder's lock, so no live copy listens there. The
    // endpoint is removed again when the server goes.
    bool listen(const QString &endpoint);
    QString errorString() const { return m_error; }
    const QString &endpoint() const { return m_endpoint; }

    void answer(quint64 token, const QByteArray &line);
    // Whether the caller of `token` still waits for its answer; one that gave
    // up has been told that nothing was done.
    bool isWaiting(quint64 token) const;
    // How many callers the server holds now.
    int callerCount() const { return int(m_callers.size()); }
    // A shorter deadline, for tests.
    void setRequestDeadline(int ms) { m_deadlineMs = ms; }

signals:
    void requestArrived(quint64 token, const QByteArray &line);

private:
    struct Caller;

    void accept();
    bool makeRoom();
    void pauseAccepting();
    void resumeAccepting();
    void readFrom(quint64 id);
    void drop(quint64 id);
    void startDeadline(Caller &caller);

    qsizetype m_requestLimit;
    QString m_endpoint;
    QString m_error;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    bool m_paused = false;
    int m_deadlineMs = requestDeadlineMs;
    quint64 m_nextId = 1;
    // By id, so the first is the oldest.
    std::map<quint64, std::unique_ptr<Caller>> m_callers;
};
