/*
 * Carries out one request, either by sending it to the window on the lists folder or by working on
 * the files under the folder's lock. run() works out the endpoint, then runOn() repeats the same
 * pass: ask the window, try the lock, sleep a little. The first step that settles the matter ends
 * the loop, and the deadline ends it otherwise. Failures come back as a ScriptResult with a
 * message and an exit code, like any other result.
 */
#include "scriptclient.h"

#include "endpointfolder.h"
#include "endpointrecord.h"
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

// What a caller that found nobody to talk to can tell about the folder's holder.
QString holderUnreachable(const QString &folder, const QString &endpoint)
{
    const QString looked = endpoint.isEmpty() ? QStringLiteral("no endpoint of its own (no private folder for one)")
                                              : QStringLiteral("nobody at %1").arg(endpoint);
    const QString recorded = EndpointRecord::read(folder).has_value()
                                 ? QStringLiteral("nor at the endpoint it recorded")
                                 : QStringLiteral("and no endpoint it recorded can be trusted");
    // The three texts go in with one arg() call, so a "%2" inside a folder name is not taken for a
    // placeholder.
    return QStringLiteral("the lists folder %1 stays locked by another program: found %2, %3; nothing was done")
        .arg(folder, looked, recorded);
}

ScriptResult runOn(const CommandLine::Request &request, const QString &folder, const QString &endpoint,
                   int lockWaitMs)
{
    const QByteArray line = request.encode();
    FolderLock lock(folder);
    // The deadline is looked at only after both the window and the lock have failed, so a wait of
    // 0 still gets one whole pass.
    const QDeadlineTimer deadline(lockWaitMs);
    for (;;) {
        // A window answers whatever it is doing; only a copy that hangs or
        // is stopped leaves the request unacknowledged.
        QString asked;
        // The window is asked before the lock is tried on every pass, since a copy that was still
        // starting may be listening by now.
        const InstanceChannel::Reply reply = InstanceChannel::askWindow(folder, endpoint, line, ScriptClient::answerWaitMs,
                                                                        ScriptClient::workWaitMs, &asked);
        if (reply.outcome == InstanceChannel::Outcome::Answered) {
            // A damaged answer is final. The window may already have done the work, and sending an
            // --add again could add the item twice.
            if (const std::optional<ScriptResult> result = ScriptResult::decode(reply.answer))
                return *result;
            return failure(CommandLine::Failed, QStringLiteral("the running window gave a damaged answer"));
        }
        if (reply.outcome == InstanceChannel::Outcome::Foreign)
            return failure(CommandLine::Failed,
                           QStringLiteral("another user (%1) listens at %2, where the window should; nothing was sent")
                               .arg(reply.peerUser)
                               .arg(asked));
        if (reply.outcome == InstanceChannel::Outcome::NoAnswer)
            return failure(CommandLine::NoAnswer,
                           QStringLiteral("the Gleanbox running on %1 does not answer; nothing was done").arg(folder));
        // A folder where no lock file can be made takes no writes from
        // anybody: the command then meets the files' own errors.
        const bool locked = lock.tryLock();
        // This must come before the test of error() below, which lets a command run without the
        // lock. A refused lock has to stop it instead.
        if (lock.refused())
            return failure(CommandLine::Failed,
                           QStringLiteral("the lists folder %1 cannot be locked: %2; nothing was done")
                               .arg(folder, lock.error()));
        if (locked || !lock.error().isEmpty()) {
            // No window answered, and these actions have no meaning on the files alone.
            if (ScriptClient::needsWindow(request.action)) {
                lock.unlock();
                return failure(CommandLine::Failed, QStringLiteral("no Gleanbox window runs on the lists folder %1").arg(folder));
            }
            FileListAccess files(folder);
            ScriptResult result = ScriptCommands::run(request, files);
            // The lock is given up only after the command has finished, so its reading and writing
            // form one step for other command lines.
            lock.unlock();
            return result;
        }
        // Another command line holds the folder for its write, or a window
        // is starting and will listen soon.
        if (deadline.hasExpired())
            return failure(CommandLine::NoAnswer, holderUnreachable(folder, endpoint));
        // The pause is 5 to 24 ms. Its random part keeps several waiting command lines from
        // retrying in step.
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
    }
}

} // namespace

namespace ScriptClient {

bool needsWindow(CommandLine::Action action)
{
    return action == CommandLine::Action::Show || action == CommandLine::Action::Quit;
}

ScriptResult run(const CommandLine::Request &request, const QString &folder, int lockWaitMs)
{
    const EndpointFolder::Choice place = EndpointFolder::choose();
    const QString endpoint
        = place.folder.isEmpty() ? QString() : place.folder + QLatin1Char('/') + InstanceChannel::endpointName(folder);
    ScriptResult result = runOn(request, folder, endpoint, lockWaitMs);
    // The notice goes before the command's own messages and leaves the exit code alone, so a
    // successful command can still have text in err.
    if (!place.notice.isEmpty())
        result.err.prepend(QStringLiteral("gleanbox: %1\n").arg(place.notice).toUtf8());
    return result;
}

} // namespace ScriptClient
