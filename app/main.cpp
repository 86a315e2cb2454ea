#include "app.h"
#include "clipboardwatcher.h"
#include "closerequest.h"
#include "clock.h"
#include "commandline.h"
#include "controls.h"
#include "itemviewbars.h"
#include "folderrule.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
#include "linuxshell.h"
#include "listbox.h"
#include "posixfileattributes.h"
#include "privatefolder.h"
#include "popupwindows.h"
#include "qtclipboard.h"
#include "qtdesk.h"
#include "remoterequests.h"
#include "scriptclient.h"
#include "scriptcommands.h"
#include "singleinstance.h"
#include "startup.h"
#include "starttrace.h"
#include "terminationsignals.h"
#include "versioninfo.h"
#include "watchedclipboard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyleFactory>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace {

void print(FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

int badArgument(const QString &message)
{
    // The message, the usage's first line, and where the rest is: a whole
    // usage text would bury the one line that says what went wrong.
    const QString usage = CommandLine::usage();
    print(stderr, QStringLiteral("gleanbox: %1\n%2\nTry \"gleanbox --help\" for more information.\n")
                      .arg(message, usage.left(usage.indexOf(QLatin1Char('\n'))))
                      .toUtf8());
    return CommandLine::BadArgument;
}

// Why the window cannot start here, in one line; empty when it can.
QString windowCannotStart(const QString &folder)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return QStringLiteral("no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                              "--add, --get and --lists work without one");
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("the lists folder %1 cannot be written (%2): the window keeps its lists and "
                              "settings there")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)).toLower());
    return QString();
}

QString executableFolder(const char *argv0)
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString path = self.canonicalFilePath();
    return path.isEmpty() ? QFileInfo(QFile::decodeName(argv0)).absolutePath() : QFileInfo(path).path();
}

int runListCommand(CommandLine::Request request, const QString &folder, int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    bool cut = false;
    if (request.action == CommandLine::Action::Add && request.textFromInput) {
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly))
            return badArgument(QStringLiteral("standard input cannot be read"));
        // Only what can become the item is read, however much comes; the
        // text goes on already cut.
        const ScriptCommands::InputText text = ScriptCommands::readInput(input);
        request.text = text.text;
        request.textFromInput = false;
        cut = text.cut;
    }
    ScriptResult result = ScriptClient::run(request, folder);
    if (cut)
        result.err.prepend(ScriptCommands::cutMessage());
    print(stdout, result.out);
    print(stderr, result.err);
    return result.exitCode;
}

// Claims the lists folder for this window. Returns the exit code when the
// start ends here: the window already running there was brought forward, or
// the claim failed.
std::optional<int> claimFolder(SingleInstance &instance, const CommandLine::Request &request)
{
    const SingleInstance::Claim claim = instance.claim(request);
    switch (claim) {
    case SingleInstance::Claim::First:
        if (!instance.notice().isEmpty())
            print(stderr, QStringLiteral("gleanbox: %1\n").arg(instance.notice()).toUtf8());
        return std::nullopt;
    case SingleInstance::Claim::Raised: {
        // The window tells what it did with the start item, if any.
        const std::optional<ScriptResult> answer = ScriptResult::decode(instance.raiseAnswer());
        if (!answer)
            return CommandLine::Done;
        print(stderr, answer->err);
        return answer->exitCode;
    }
    case SingleInstance::Claim::NoAnswer:
    case SingleInstance::Claim::Failed:
        break;
    }
    // Started from the desktop's menu, the user sees the box, not the terminal.
    print(stderr, (instance.message() + QLatin1Char('\n')).toUtf8());
    QMessageBox::warning(nullptr, QStringLiteral("Gleanbox"), instance.message());
    return claim == SingleInstance::Claim::NoAnswer ? CommandLine::NoAnswer : CommandLine::Failed;
}

// The services and the logic of the running window, the logic set to the
// lists folder and to the folder of the help file.
struct WindowLogic
{
    WindowLogic(const QString &folder, const QString &exeDir)
    {
        app.startup().setEnvironment(folder, qEnvironmentVariable("TEMP"));
        app.folders().setDataDir(
            FolderRule::dataFolder(exeDir, QFileInfo::exists(exeDir + QStringLiteral("/Help.txt"))));
    }

    QtClipboard systemClipboard;
    // Every read and write goes through the watched clipboard: the title
    // shows the watcher's last known text where the desktop tells the window
    // nothing while it lacks the focus.
    const std::unique_ptr<ClipboardWatcher> watcher = ClipboardWatcher::forDesktop();
    WatchedClipboard clipboard{systemClipboard, *watcher};
    PosixFileAttributes files;
    SystemClock clock;
    QtDesk desk{clipboard};
    LinuxShell shell;
    // The application object builds the printer: the default printer, or a
    // PDF file beside the list when there is none.
    App app{Services{clipboard, files, clock, desk, shell}};
};

RemoteRequestLogic remoteRequestLogic(App &app)
{
    return RemoteRequestLogic{app.errors(), app.runner(), app.capture(),
                              WindowLists{app.folders(), app.list(), app.lists(), app.intake()}};
}

// The windows on the logic, and the running window's side of later starts.
// Built after the logic, so gone before it: the windows observe it. The
// pop-ups' owner goes before the main window they stand on.
struct WindowParts
{
    WindowParts(App &app, InstanceServer &server)
        : mainWindow(mainWindowLogic(app)),
          popups(popupLogic(app), mainWindow),
          closing(mainWindow, app.runner()),
          remote(
              remoteRequestLogic(app), server,
              [this] {
                  if (mainWindow.isMinimized())
                      mainWindow.showNormal();
                  mainWindow.raise();
                  mainWindow.activateWindow();
              },
              [this] { closing.request(); })
    {
        QObject::connect(&termination, &TerminationSignals::arrived, &closing, &CloseRequest::request);
    }

    MainWindow mainWindow;
    PopupWindows popups;
    // A plain kill, Ctrl+C, the terminal closed and gleanbox --quit close the
    // window as its close button does, so the settings are saved.
    CloseRequest closing;
    TerminationSignals termination;
    RemoteRequests remote;
};

// Shows the windows through the desk, starts the program on them and the
// clipboard's watcher.
void wire(WindowLogic &logic, WindowParts &windows, const CommandLine::Request &request)
{
    App &app = logic.app;
    logic.desk.setMainWindow(&windows.mainWindow);
    QObject::connect(&logic.desk, &QtDesk::timedMessageEscaped, &windows.mainWindow,
                     [&app] { app.runner().run({Command::Escape}); });

    StartTrace::markFirstPaint(windows.mainWindow.list());
    StartTrace::mark("window built");
    app.startup().Main(request.startWords);
    StartTrace::mark("started");
    // The command line's choice outlasts the settings just read, and is saved with them.
    if (request.capture)
        app.capture().setCaptureList(*request.capture);
    QObject::connect(logic.watcher.get(), &ClipboardWatcher::changed, &app.capture(),
                     &ClipboardCapture::clipboardChanged);
    logic.watcher->start();
    logic.desk.Return_Focus_To_List();
}

int runWindow(const CommandLine::Request &request, const QString &folder, const QString &exeDir, int argc,
              char **argv)
{
    QApplication qapp(argc, argv);
    StartTrace::mark("display opened");
    // One look on every desktop: the coloured buttons keep their colours.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(Controls::programIcon());
    ItemViewBars::install();
    QGuiApplication::setDesktopFileName(VersionInfo::desktopId());

    // One window per lists folder: a second start brings the first forward,
    // handing it its capture choice.
    SingleInstance instance(folder);
    if (const std::optional<int> ended = claimFolder(instance, request))
        return *ended;
    WindowLogic logic(folder, exeDir);
    WindowParts windows(logic.app, instance.server());
    wire(logic, windows, request);
    return qapp.exec();
}

} // namespace

int main(int argc, char **argv)
{
    StartTrace::mark("main");
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine::Parsed parsed = CommandLine::parse(arguments);
    if (!parsed.ok())
        return badArgument(parsed.error);
    const CommandLine::Request &request = parsed.request;
    if (request.action == CommandLine::Action::Help) {
        print(stdout, CommandLine::usage().toUtf8());
        return CommandLine::Done;
    }
    if (request.action == CommandLine::Action::Version) {
        print(stdout, QStringLiteral("gleanbox %1.%2.%3\n")
                          .arg(VersionInfo::majorVersion())
                          .arg(VersionInfo::minorVersion())
                          .arg(VersionInfo::revision())
                          .toUtf8());
        return CommandLine::Done;
    }

    const QString exeDir = executableFolder(argv[0]);
    const QString chosen = request.folder.isEmpty() ? qEnvironmentVariable("GLEANBOX_FOLDER") : request.folder;
    const FolderRule::Facts facts = FolderRule::Facts::gather(exeDir);
    const QString folder = FolderRule::listsFolder(chosen, facts);
    if (!chosen.isEmpty() && !QFileInfo::exists(QDir::cleanPath(folder)))
        return badArgument(QStringLiteral("the lists folder %1 does not exist").arg(chosen));
    if (!chosen.isEmpty() && !QFileInfo(folder).isDir())
        return badArgument(QStringLiteral("the lists folder %1 is not a folder").arg(chosen));
    // The installed program's own folder in the user's data, private to the user.
    if (chosen.isEmpty() && !FolderRule::isPortable(facts) && !PrivateFolder::make(folder)) {
        print(stderr, QStringLiteral("gleanbox: the lists folder %1 cannot be made\n").arg(folder).toUtf8());
        return CommandLine::Failed;
    }

    if (request.action != CommandLine::Action::Window)
        return runListCommand(request, folder, argc, argv);
    if (const QString why = windowCannotStart(folder); !why.isEmpty()) {
        print(stderr, QStringLiteral("gleanbox: %1\n").arg(why).toUtf8());
        return CommandLine::Failed;
    }
    return runWindow(request, folder, exeDir, argc, argv);
}
