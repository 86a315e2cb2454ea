#include "editorlauncher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

// Terminal emulators, most general first, each with the option after which
// the rest of its command line is the program to run and its arguments.
struct Terminal
{
    const char *name;
    QStringList runOption;
};

const Terminal terminals[] = {
    {"x-terminal-emulator", {QStringLiteral("-e")}},
    {"gnome-terminal", {QStringLiteral("--")}},
    {"konsole", {QStringLiteral("-e")}},
    {"xfce4-terminal", {QStringLiteral("-x")}},
    {"mate-terminal", {QStringLiteral("-x")}},
    {"alacritty", {QStringLiteral("-e")}},
    {"kitty", {}},
    {"foot", {}},
    {"urxvt", {QStringLiteral("-e")}},
    {"xterm", {QStringLiteral("-e")}},
};

// Graphical plain-text editors that take the file as their one argument.
const char *const graphicalEditors[] = {
    "gnome-text-editor", "gedit", "kwrite", "kate", "mousepad", "pluma",
    "xed", "featherpad", "leafpad", "l3afpad", "geany", "gvim",
};

} // namespace

// One call of open: the ways still to try, one after the other.
class EditorLauncher::Attempt : public QObject
{
public:
    Attempt(EditorLauncher &launcher, const QString &path, std::function<void(int)> failed,
            std::function<void()> opened)
        : QObject(&launcher), m_launcher(launcher), m_path(path), m_failed(std::move(failed)),
          m_opened(std::move(opened))
    {
    }

    ~Attempt() override
    {
        // The launcher is going: an awaited program still running is ended
        // and reaped here, and nobody is told about it.
        if (m_running) {
            m_running->disconnect(this);
            m_running->kill();
            m_running->waitForFinished(1000);
        }
    }

    void start()
    {
        if (!QFileInfo::exists(m_path)) {
            finish(EditorLauncher::fileNotFound);
            return;
        }
        m_ways = m_launcher.ways(m_path);
        next();
    }

private:
    void next()
    {
        while (!m_ways.isEmpty()) {
            const Way way = m_ways.takeFirst();
            if (way.awaited) {
                await(way);
                return;
            }
            QProcess detached;
            prepare(detached, way);
            if (detached.startDetached()) {
                finish(0);
                return;
            }
        }
        finish(EditorLauncher::noProgram);
    }

    void prepare(QProcess &process, const Way &way) const
    {
        process.setProgram(way.program);
        process.setArguments(way.arguments);
        process.setProcessEnvironment(m_launcher.m_environment);
        process.setStandardInputFile(QProcess::nullDevice());
    }

    void await(const Way &way)
    {
        m_running = new QProcess(this);
        prepare(*m_running, way);
        // Its messages go where the program's own go; nothing waits on a pipe.
        m_running->setProcessChannelMode(QProcess::ForwardedChannels);
        connect(m_running, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                answered(false);
        });
        connect(m_running, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
            answered(status == QProcess::NormalExit && exitCode == 0);
        });
        m_running->start();
    }

    void answered(bool opened)
    {
        QProcess *process = m_running;
        m_running = nullptr;
        process->disconnect(this);
        process->deleteLater();
        if (opened)
            finish(0);
        else
            next();
    }

    // 0: opened; else the failure code.
    void finish(int code)
    {
        if (code == 0) {
            if (m_opened)
                m_opened();
        } else if (m_failed) {
            m_failed(code);
        }
        deleteLater();
    }

    EditorLauncher &m_launcher;
    QString m_path;
    std::function<void(int)> m_failed;
    std::function<void()> m_opened;
    QList<Way> m_ways;
    QProcess *m_running = nullptr;
};

EditorLauncher::EditorLauncher(const QProcessEnvironment &environment, QObject *parent)
    : QObject(parent), m_environment(environment),
      m_searchPath(environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts))
{
}

EditorLauncher::~EditorLauncher()
{
    // The attempts go first, while the launcher they refer to still stands.
    qDeleteAll(findChildren<Attempt *>(Qt::FindDirectChildrenOnly));
}

void EditorLauncher::open(const QString &path, std::function<void(int)> failed, std::function<void()> opened)
{
    // A full path never reads as an option of the program that gets it.
    auto *attempt = new Attempt(*this, QFileInfo(path).absoluteFilePath(), std::move(failed), std::move(opened));
    // The caller goes on first; every answer comes from the event loop.
    QTimer::singleShot(0, attempt, [attempt] { attempt->start(); });
}

QString EditorLauncher::findProgram(const QString &name) const
{
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo file(name);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    // An empty search path finds nothing (not the program's own PATH).
    if (name.isEmpty() || m_searchPath.isEmpty())
        return QString();
    return QStandardPaths::findExecutable(name, m_searchPath);
}

QList<EditorLauncher::Way> EditorLauncher::terminalWays(const QString &path) const
{
    QString terminal;
    QStringList runOption;
    for (const Terminal &t : terminals) {
        terminal = findProgram(QString::fromLatin1(t.name));
        if (!terminal.isEmpty()) {
            runOption = t.runOption;
            break;
        }
    }
    if (terminal.isEmpty())
        return {};
    QList<Way> out;
    QStringList seen;
    for (const char *variable : {"VISUAL", "EDITOR"}) {
        const QString command = m_environment.value(QString::fromLatin1(variable)).trimmed();
        if (command.isEmpty() || seen.contains(command))
            continue;
        seen.append(command);
        // The variable names a program and maybe its options, split into
        // words as a shell would split them, but with no shell in between.
        const QStringList words = QProcess::splitCommand(command);
        const QString editor = words.isEmpty() ? QString() : findProgram(words.first());
        if (editor.isEmpty())
            continue;
        out.append({terminal, runOption + QStringList{editor} + words.mid(1) + QStringList{path}, false});
    }
    return out;
}

QList<EditorLauncher::Way> EditorLauncher::ways(const QString &path) const
{
    QList<Way> out;
    const QString handler = findProgram(QStringLiteral("xdg-open"));
    if (!handler.isEmpty())
        out.append({handler, {path}, true});
    out += terminalWays(path);
    for (const char *name : graphicalEditors) {
        const QString editor = findProgram(QString::fromLatin1(name));
        if (!editor.isEmpty())
            out.append({editor, {path}, false});
    }
    return out;
}
