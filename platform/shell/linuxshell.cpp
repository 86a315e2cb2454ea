#include "linuxshell.h"

#include "argumentsplit.h"
#include "detachedstart.h"
#include "editorlauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "https:", "mailto:", "file:" ...: a scheme of two characters or more, so a
// path never reads as an address.
bool isAddress(const QString &file)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(file).hasMatch();
}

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
        return LinuxShell::started;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return Shell::fileNotFound;
    case ENOEXEC:
        return Shell::noAssociation;
    default:
        return Shell::accessDenied;
    }
}

// The working folder: 0 when it is there and may be entered, else a code.
int checkFolder(const QString &folder)
{
    const QByteArray encoded = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(encoded.constData(), &st) != 0)
        return codeForErrno(errno);
    if (!S_ISDIR(st.st_mode))
        return Shell::fileNotFound;
    if (::access(encoded.constData(), X_OK) != 0)
        return Shell::accessDenied;
    return 0;
}

} // namespace

LinuxShell::LinuxShell() : m_launchers(std::make_unique<QObject>()) {}

LinuxShell::~LinuxShell() = default;

void LinuxShell::editTextFile(const QString &path, std::function<void(int code)> failed)
{
    // A launcher of its own for each file, so it looks for the editors on
    // the PATH and in the VISUAL and EDITOR of this moment.
    auto *launcher = new EditorLauncher(QProcessEnvironment::systemEnvironment(), m_launchers.get());
    launcher->open(
        path,
        [launcher, failed = std::move(failed)](int code) {
            launcher->deleteLater();
            if (failed)
                failed(code);
        },
        [launcher] { launcher->deleteLater(); });
}

int LinuxShell::openWithHandler(const QString &target)
{
    const QString handler = findProgram(QStringLiteral("xdg-open"));
    if (handler.isEmpty())
        return noAssociation;
    return codeForErrno(startDetached(handler, {target}, QString()));
}

int LinuxShell::startDetached(const QString &program, const QStringList &arguments, const QString &directory)
{
    return ::startDetached(program, arguments, directory);
}

QString LinuxShell::findProgram(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

int LinuxShell::startProgram(const QString &program, const QString &parameters, const QString &directory,
                             bool elevated)
{
    const QStringList arguments = splitArguments(parameters);
    if (!elevated)
        return codeForErrno(startDetached(program, arguments, directory));
    const QString pkexec = findProgram(QStringLiteral("pkexec"));
    if (pkexec.isEmpty())
        return noAssociation;
    // pkexec would start the program in the administrator's home folder.
    return codeForErrno(
        startDetached(pkexec, QStringList{QStringLiteral("--keep-cwd"), program} + arguments, directory));
}

int LinuxShell::shellExecute(const ShellRequest &request)
{
    const QString verb = request.verb.isEmpty() ? QStringLiteral("open") : request.verb.toLower();
    const bool open = verb == QLatin1String("open");
    const bool elevated = verb == QLatin1String("runas");
    const bool explore = verb == QLatin1String("explore");
    if (!open && !elevated && !explore)
        return noAssociation;
    const QString file = withoutQuotes(request.file);
    if (file.isEmpty())
        return fileNotFound;
    const QString directory = withoutQuotes(request.directory);
    if (!directory.isEmpty()) {
        if (const int refused = checkFolder(directory))
            return refused;
    }

    if (isAddress(file) && !QFileInfo::exists(file))
        return open ? openWithHandler(file) : noAssociation;

    // A path as it is, relative ones against the working folder; a bare name
    // in the working folder, else a program on PATH.
    const QDir base = directory.isEmpty() ? QDir::current() : QDir(directory);
    const QString path = QDir::cleanPath(base.absoluteFilePath(file));
    if (!file.contains(QLatin1Char('/')) && !QFileInfo::exists(path)) {
        const QString program = findProgram(file);
        if (program.isEmpty() || explore)
            return fileNotFound;
        return startProgram(program, request.parameters, directory, elevated);
    }
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    if (::stat(encoded.constData(), &st) != 0)
        return codeForErrno(errno);

    if (explore)
        return S_ISDIR(st.st_mode) ? openWithHandler(path) : fileNotFound;
    const bool program = S_ISREG(st.st_mode) && ::access(encoded.constData(), X_OK) == 0;
    if (program)
        return startProgram(path, request.parameters, directory, elevated);
    // A document or a folder: its program takes it; the parameters are for
    // programs only, and the desktop's handler is never elevated.
    if (elevated)
        return accessDenied;
    if (!S_ISDIR(st.st_mode) && ::access(encoded.constData(), R_OK) != 0)
        return accessDenied;
    return openWithHandler(path);
}
