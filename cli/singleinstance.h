#pragma once

#include "commandline.h"
#include "endpointfolder.h"
#include "folderlock.h"
#include "instancechannel.h"

#include <QString>

// One running window per lists folder. The first start on a folder holds the
// folder's lock for its whole life, listens at the folder's endpoint and
// records the endpoint in the lock file; a later start asks it to come
// forward and ends.
class SingleInstance
{
public:
    // How long a later start waits for the running copy's answer.
    static constexpr int answerWaitMs = 2000;

    enum class Claim {
        // This copy holds the folder now and listens (server()).
        First,
        // The running copy came forward; this one ends.
        Raised,
        // A copy holds the folder but did not answer; nothing was touched.
        NoAnswer,
        // The folder's lock or endpoint cannot be had (message()).
        Failed,
    };

    // `folder` ends in "/".
    explicit SingleInstance(const QString &folder);

    Claim claim(int waitMs = answerWaitMs);
    // The same for a start that asks for something more: its capture choice
    // goes to a running copy with the request to come forward.
    Claim claim(const CommandLine::Request &start, int waitMs = answerWaitMs);
    InstanceServer &server() { return m_server; }
    // What went wrong, for the user.
    const QString &message() const { return m_message; }
    // The running window's answer to a start it was asked to raise: what it
    // did with the start item (a ScriptResult's line).
    const QByteArray &raiseAnswer() const { return m_raiseAnswer; }
    // What the user should know even when all went well: a runtime folder
    // passed over for the endpoint, and why.
    const QString &notice() const { return m_place.notice; }

    // The request that asks a running copy to come forward, carrying the
    // start's capture choice (nothing else of it).
    static QByteArray raiseRequest(const CommandLine::Request &start = CommandLine::Request());

private:
    Claim listen();

    QString m_folder;
    EndpointFolder::Choice m_place;
    QString m_endpoint;
    FolderLock m_lock;
    InstanceServer m_server;
    QString m_message;
    QByteArray m_raiseAnswer;
};
