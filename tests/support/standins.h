#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

// Recording stand-ins for the desktop's helper programs, first on PATH for
// as long as the object lives. Each stand-in, when started, writes its
// working directory and then its arguments, one a line, to its record file
// (renamed into place, so a record is there whole or not at all).
class StandIns
{
public:
    StandIns() : m_oldPath(qgetenv("PATH"))
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
        QDir(m_dir.path()).mkpath(QStringLiteral("records"));
        addRecorder(QStringLiteral("xdg-open"));
        addRecorder(QStringLiteral("pkexec"));
        qputenv("PATH", binDir().toLocal8Bit() + ':' + m_oldPath);
    }
    ~StandIns() { qputenv("PATH", m_oldPath); }
    StandIns(const StandIns &) = delete;
    StandIns &operator=(const StandIns &) = delete;

    QString binDir() const { return m_dir.filePath(QStringLiteral("bin")); }
    QString recordFile(const QString &name) const
    {
        return m_dir.filePath(QStringLiteral("records/") + name);
    }

    // Writes an executable recorder named `name` into the stand-in folder and
    // returns its path.
    QString addRecorder(const QString &name) { return addRecorderAt(binDir() + QLatin1Char('/') + name, name); }

    // Writes an executable recorder at `path` that records under `recordName`.
    QString addRecorderAt(const QString &path, const QString &recordName)
    {
        // mv named in full, so a recorder works under any PATH.
        static const QString mv = QStandardPaths::findExecutable(QStringLiteral("mv"));
        const QString record = recordFile(recordName);
        writeScript(path, QStringLiteral("#!/bin/sh\n"
                                         "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '%1.part'\n"
                                         "'%2' '%1.part' '%1'\n")
                              .arg(record, mv));
        return path;
    }

    static void writeScript(const QString &path, const QString &text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text.toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    bool called(const QString &name) const { return QFileInfo::exists(recordFile(name)); }
    // The working directory and the arguments a stand-in was started with;
    // empty until it has run.
    QStringList record(const QString &name) const
    {
        QFile f(recordFile(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    void forget(const QString &name) const { QFile::remove(recordFile(name)); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};
