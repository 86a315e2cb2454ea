#include "otheruser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace OtherUser {

QString unavailable()
{
    if (::geteuid() != 0)
        return QStringLiteral("another user is reached with setpriv, which needs root");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("setpriv is not installed");
    return QString();
}

bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                              QStringLiteral("--clear-groups"), program}
                      + arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void share(const QString &root, const QString &folder, unsigned mode)
{
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)) == 0);
    QString above = QFileInfo(folder).absolutePath();
    const QString top = QFileInfo(root).absoluteFilePath();
    while (above.startsWith(top)) {
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(above).constData(), &st) == 0);
        QVERIFY(::chmod(QFile::encodeName(above).constData(), (st.st_mode & 07777) | 0011) == 0);
        if (above == top)
            break;
        above = QFileInfo(above).absolutePath();
    }
}

} // namespace OtherUser
