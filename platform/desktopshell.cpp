#include "desktopshell.h"

#include "argumentsplit.h"
#include "detachedstart.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString withoutQuotes(const QString &text)
{
    if (text.size() >= 2 && text.front() == QLatin1Char('"') && text.back() == QLatin1Char('"'))
        return text.mid(1, text.size() - 2);
    return text;
}

int codeForErrno(int err)
{
    switch (err) {
    case 0:
        return DesktopShell::started;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return DesktopShell::notFound;
    case ENOEXEC:
        return DesktopShell::noHandler;
    default:
        return DesktopShell::refused;
    }
}

// The desktop's default handler for an address, a document or a folder.
int openWithDefaultHandler(const QString &target)
{
    const QString handler = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (handler.isEmpty())
        return DesktopShell::noHandler;
    return codeForErrno(startDetached(handler, {target}, QString()));
}

int startElevated(const QString &program, const QStringList &arguments, const QString &directory)
{
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty())
        return DesktopShell::noHandler;
    QStringList command;
    // pkexec starts its program in the target user's home folder; env moves
    // it into the folder the item names. env would read a program path with
    // "=" in it as a variable and run the first argument instead: refuse that.
    if (!directory.isEmpty()) {
        const QString env = QStandardPaths::findExecutable(QStringLiteral("env"));
        if (env.isEmpty() || program.contains(QLatin1Char('=')))
            return DesktopShell::noHandler;
        command << env << QStringLiteral("--chdir=") + directory;
    }
    command << program << arguments;
    return codeForErrno(startDetached(pkexec, command, QString()));
}
} // namespace

bool hasUrlScheme(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 2 || !text.front().isLetter())
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = text.at(i);
        const bool schemeChar = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('+')
                                || c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!schemeChar)
            return false;
    }
    return true;
}

QString resolveShellFile(const QString &file, const QString &directory)
{
    if (file.contains(QLatin1Char('/'))) {
        if (QDir::isAbsolutePath(file) || directory.isEmpty())
            return QDir::cleanPath(QDir::current().absoluteFilePath(file));
        return QDir::cleanPath(QDir(directory).absoluteFilePath(file));
    }
    if (!directory.isEmpty()) {
        const QString local = QDir(directory).absoluteFilePath(file);
        if (QFileInfo::exists(local))
            return local;
    }
    const QString onPath = QStandardPaths::findExecutable(file);
    if (!onPath.isEmpty())
        return onPath;
    // A document named relative to where the program runs.
    const QString here = QDir::current().absoluteFilePath(file);
    return QFileInfo::exists(here) ? here : QString();
}

int DesktopShell::shellExecute(const QString &verb, const QString &file, const QString &parameters,
                               const QString &directory, int)
{
    const bool runas = verb == QLatin1String("runas");
    if (!(verb.isEmpty() || verb == QLatin1String("open") || verb == QLatin1String("explore") || runas))
        return noHandler;
    const QString target = withoutQuotes(file);
    if (target.isEmpty())
        return notFound;

    const QString folder = withoutQuotes(directory);
    if (!folder.isEmpty()) {
        struct stat st {};
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
            return codeForErrno(errno);
        if (!S_ISDIR(st.st_mode))
            return notFound;
        if (::access(QFile::encodeName(folder).constData(), X_OK) != 0)
            return refused;
    }

    if (hasUrlScheme(target) && !QFileInfo::exists(target))
        return runas ? noHandler : openWithDefaultHandler(target);
    const QString path = resolveShellFile(target, folder);
    if (path.isEmpty())
        return notFound;
    struct stat st {};
    const QByteArray encoded = QFile::encodeName(path);
    if (::stat(encoded.constData(), &st) != 0)
        return codeForErrno(errno);

    // Showing a folder never runs anything.
    const bool program = verb != QLatin1String("explore") && S_ISREG(st.st_mode)
                         && ::access(encoded.constData(), X_OK) == 0;
    if (runas)
        return program ? startElevated(path, splitArguments(parameters), folder) : noHandler;
    if (program)
        return codeForErrno(startDetached(path, splitArguments(parameters), folder));
    if (!S_ISDIR(st.st_mode) && ::access(encoded.constData(), R_OK) != 0)
        return refused;
    return openWithDefaultHandler(path);
}
