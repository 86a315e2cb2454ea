#include "scriptclient.h"

#include "filelistaccess.h"
#include "folderlock.h"
#include "instancechannel.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QThread>

namespace {

ScriptResult failure(int code, const QString &message)
{
    ScriptResult r;
    r.exitCode = code;
    r.err = QStringLiteral("gleanbox: %1\n").arg(message).toUtf8();
    return r;
}

} // namespace

namespace ScriptClient {

ScriptResult run(const CommandLine::Request &request, const QString &folder, int lockWaitMs)
{
    const QString endpoint = InstanceChannel::endpointFor(folder);
    const QByteArray line = request.encode();
    FolderLock lock(folder);
    const QDeadlineTimer deadline(lockWaitMs);
    for (;;) {
        // A window that shows a box still answers; only a copy that hangs
        // or is stopped leaves the request unacknowledged. Its answer may
        // wait for the command it is busy with.
        const InstanceChannel::Reply reply = InstanceChannel::ask(endpoint, line, answerWaitMs, 120000);
        if (reply.outcome == InstanceChannel::Outcome::Answered) {
            if (const std::optional<ScriptResult> result = ScriptResult::decode(reply.answer))
                return *result;
            return failure(CommandLine::Failed, QStringLiteral("the running window gave a damaged answer"));
        }
        if (reply.outcome == InstanceChannel::Outcome::NoAnswer)
            return failure(CommandLine::NoAnswer,
                           QStringLiteral("the Gleanbox running on %1 does not answer; nothing was done").arg(folder));
        // A folder where no lock file can be made takes no writes from
        // anybody: the command then meets the files' own errors.
        if (lock.tryLock() || !lock.error().isEmpty()) {
            FileListAccess files(folder);
            ScriptResult result = ScriptCommands::run(request, files);
            lock.unlock();
            return result;
        }
        // Another command line holds the folder for its write, or a window
        // is starting and will listen soon.
        if (deadline.hasExpired())
            return failure(CommandLine::NoAnswer,
                           QStringLiteral("the lists folder %1 stays locked; nothing was done").arg(folder));
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
    }
}

} // namespace ScriptClient
