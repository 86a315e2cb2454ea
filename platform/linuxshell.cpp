/*
 * Turns a request to open something into a desktop handler or a detached process, and answers with
 * a status code. shellExecute() checks the verb, file and directory first, then tries the file as
 * an address, as an existing path and last as a bare name on PATH. Addresses, folders and
 * documents end in openUrl(), programs in startProgram(), which puts pkexec in front for an
 * elevated start. Text editing takes a separate path: editTextFile() hands the file to an
 * EditorLauncher and reports failure through a callback instead of a return value.
 */
#include "linuxshell.h"

#include "editorlauncher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

// "https:", "mailto:", "file:" ...: a scheme of two characters or more, so a
// path never reads as an address.
bool isAddress(const QString &file)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(file).hasMatch();
}

// With no directory a relative file stays as it is, and so counts from the process's working
// directory.
QString resolved(const QString &file, const QString &directory)
{
    if (directory.isEmpty() || QDir::isAbsolutePath(file))
        return file;
    return QDir(directory).filePath(file);
}

} // namespace

LinuxShell::LinuxShell() : m_launchers(std::make_unique<QObject>()) {}

// Launchers still waiting are children of m_launchers and are deleted with it.
LinuxShell::~LinuxShell() = default;

void LinuxShell::editTextFile(const QString &path, std::function<void(int code)> failed)
{
    // A launcher of its own for each file, so it looks for the editors on
    // the PATH and in the VISUAL and EDITOR of this moment.
    auto *launcher = new EditorLauncher(QProcessEnvironment::systemEnvironment(), m_launchers.get());
    launcher->open(
        path,
        [launcher, failed = std::move(failed)](int code) {
            // Deletion is deferred to the event loop, so the launcher outlives this callback,
            // which it may still be running.
            launcher->deleteLater();
            if (failed)
                failed(code);
        },
        [launcher] { launcher->deleteLater(); });
}

// Splits in one pass with shell-like quoting and no expansion: a "b \"c\"" '' gives three
// arguments: a, then b "c", then an empty one.
QStringList LinuxShell::splitArguments(const QString &parameters)
{
    QStringList out;
    QString word;
    // Kept apart from `word` being empty, so that '' yields an empty argument while repeated
    // blanks yield none.
    bool inWord = false;
    enum class Quote { None, Single, Double } quote = Quote::None;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QChar c = parameters.at(i);
        switch (quote) {
        case Quote::Single:
            if (c == QLatin1Char('\''))
                quote = Quote::None;
            else
                word += c;
            break;
        case Quote::Double:
            if (c == QLatin1Char('"')) {
                quote = Quote::None;
            } else if (c == QLatin1Char('\\') && i + 1 < parameters.size()
                       && (parameters.at(i + 1) == QLatin1Char('"') || parameters.at(i + 1) == QLatin1Char('\\'))) {
                // Between double quotes a backslash escapes only a quote or another backslash;
                // before anything else it stays in the word.
                word += parameters.at(++i);
            } else {
                word += c;
            }
            break;
        case Quote::None:
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
                if (inWord)
                    out.append(word);
                word.clear();
                inWord = false;
            } else if (c == QLatin1Char('\'')) {
                quote = Quote::Single;
                inWord = true;
            } else if (c == QLatin1Char('"')) {
                quote = Quote::Double;
                inWord = true;
            } else if (c == QLatin1Char('\\') && i + 1 < parameters.size()) {
                word += parameters.at(++i);
                inWord = true;
            } else {
                word += c;
                inWord = true;
            }
            break;
        }
    }
    // A quote left open ends with the text, and what it gathered still counts.
    if (inWord)
        out.append(word);
    return out;
}

bool LinuxShell::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool LinuxShell::startDetached(const QString &program, const QStringList &arguments, const QString &directory)
{
    return QProcess::startDetached(program, arguments, directory);
}

QString LinuxShell::findProgram(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

int LinuxShell::openPath(const QString &path)
{
    return openUrl(QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(path).absoluteFilePath()))) ? started
                                                                                                : noAssociation;
}

int LinuxShell::startProgram(const QString &program, const QStringList &arguments, const QString &directory,
                             bool elevated)
{
    if (!elevated)
        return startDetached(program, arguments, directory) ? started : accessDenied;
    const QString pkexec = findProgram(QStringLiteral("pkexec"));
    if (pkexec.isEmpty())
        return noAssociation;
    // `started` means here that pkexec was launched, not that the user granted the rights.
    return startDetached(pkexec, QStringList{program} + arguments, directory) ? started : accessDenied;
}

int LinuxShell::shellExecute(const ShellRequest &request)
{
    const QString verb = request.verb.isEmpty() ? QStringLiteral("open") : request.verb.toLower();
    const bool open = verb == QLatin1String("open");
    const bool elevated = verb == QLatin1String("runas");
    if (!open && !elevated && verb != QLatin1String("explore"))
        return noAssociation;
    if (request.file.isEmpty())
        return fileNotFound;
    if (!request.directory.isEmpty() && !QFileInfo(request.directory).isDir())
        return fileNotFound;

    if (isAddress(request.file)) {
        if (!open)
            return noAssociation;
        return openUrl(QUrl(request.file)) ? started : noAssociation;
    }

    const QString path = resolved(request.file, request.directory);
    const QFileInfo info(path);
    if (verb == QLatin1String("explore"))
        return info.isDir() ? openPath(path) : fileNotFound;

    if (info.exists()) {
        // Folders come before the executable test, as they normally carry the execute bit too.
        if (info.isDir())
            return elevated ? accessDenied : openPath(path);
        // The path is made absolute because the program starts in request.directory, where a
        // relative one would be looked up again from the wrong place.
        if (info.isExecutable())
            return startProgram(QDir::cleanPath(info.absoluteFilePath()), splitArguments(request.parameters),
                                request.directory, elevated);
        // A document: its program takes it; the parameters are for programs only.
        return elevated ? accessDenied : openPath(path);
    }
    // A bare name is a program looked up on PATH.
    if (!request.file.contains(QLatin1Char('/'))) {
        // Reached only when no such file exists at the resolved path, so a local file wins over a
        // program on PATH.
        const QString program = findProgram(request.file);
        if (!program.isEmpty())
            return startProgram(program, splitArguments(request.parameters), request.directory, elevated);
    }
    return fileNotFound;
}
