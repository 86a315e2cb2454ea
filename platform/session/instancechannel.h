#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QLocalSocket;
class QSocketNotifier;

// The local socket through which a start or a command line reaches the copy
// of the program that runs on a lists folder. Its endpoint lies in the user's
// runtime folder (only the user may enter it) and is named after the folder's
// real path, so each lists folder has its own. A request and its answer are
// one line each.
namespace InstanceChannel {

// The endpoint's path for the lists folder `folder`: in $XDG_RUNTIME_DIR, or
// the private cache folder when that is unset.
QString endpointFor(const QString &folder);

enum class Outcome {
    // Nobody listens at the endpoint (none, or one left by a killed copy).
    NoServer,
    // Somebody accepted the connection but gave no answer in time.
    NoAnswer,
    Answered,
};

struct Reply
{
    Outcome outcome = Outcome::NoServer;
    QByteArray answer;
};

// Sends `request` and waits up to `connectMs` for the connection and the
// server's acknowledgement, then up to `answerMs` for the answer.
Reply ask(const QString &endpoint, const QByteArray &request, int connectMs, int answerMs);

} // namespace InstanceChannel

// The running copy's end of the channel. Each request is handed on with a
// token; answer() sends the answer back to whoever asked.
class InstanceServer : public QObject
{
    Q_OBJECT

public:
    explicit InstanceServer(QObject *parent = nullptr);
    ~InstanceServer() override;

    // Listens at `endpoint`, taking over one that a killed copy left. The
    // caller holds the folder's lock, so no live copy listens there. The
    // endpoint is removed again when the server goes.
    bool listen(const QString &endpoint);
    QString errorString() const { return m_error; }

    void answer(quint64 token, const QByteArray &line);
    // Whether the caller of `token` still waits for its answer; one that gave
    // up has been told that nothing was done.
    bool isWaiting(quint64 token) const { return m_waiting.contains(token); }

signals:
    void requestArrived(quint64 token, const QByteArray &line);

private:
    void accept();
    void readFrom(QLocalSocket *socket);

    QString m_endpoint;
    QString m_error;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    quint64 m_nextToken = 1;
    QHash<quint64, QLocalSocket *> m_waiting;
};
