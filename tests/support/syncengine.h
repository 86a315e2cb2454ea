#pragma once

#include "testfiles.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

// A file-sync engine's steps on one list file, for a test to play at exact
// moments (from a fault hook): it puts the version it received in a
// temporary file of its own beside the list, moves the list file away (a
// conflict copy when both sides changed, else it deletes it), and renames
// its version over the name. Each step is played once.
class SyncEngine
{
public:
    SyncEngine(const QString &listPath, const QByteArray &received)
        : m_list(listPath),
          m_incoming(QFileInfo(listPath).path() + QStringLiteral("/.syncengine.")
                     + QFileInfo(listPath).fileName() + QStringLiteral(".tmp"))
    {
        writeBytes(m_incoming, received);
    }

    // The old file goes: deleted, or moved to the conflict copy `copyName`.
    void moveAway(const QString &copyName = QString())
    {
        if (m_movedAway)
            return;
        m_movedAway = true;
        if (copyName.isEmpty())
            QFile::remove(m_list);
        else
            move(m_list, QFileInfo(m_list).path() + QLatin1Char('/') + copyName);
    }
    // The received version takes the name, over whatever holds it now.
    void renameIn()
    {
        if (m_renamedIn)
            return;
        m_renamedIn = true;
        move(m_incoming, m_list);
    }
    // The whole replace at once: the old file deleted by the rename itself.
    void replace()
    {
        m_movedAway = true;
        renameIn();
    }

    bool movedAway() const { return m_movedAway; }
    bool renamedIn() const { return m_renamedIn; }

private:
    static void move(const QString &from, const QString &to)
    {
        // rename(2) as the engine does: over an existing name too.
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            qFatal("the engine could not rename %s", qPrintable(from));
    }

    QString m_list;
    QString m_incoming;
    bool m_movedAway = false;
    bool m_renamedIn = false;
};
