// Start-up inside the process: from building the application object to the
// main window shown with a 1000-item list loaded.
#include "app.h"
#include "benchlists.h"
#include "fakeclipboard.h"
#include "fakeclock.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
#include "listbox.h"
#include "liststore.h"
#include "posixfileattributes.h"
#include "qtdesk.h"
#include "startup.h"
#include "testapp.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

void BM_StartupShown(benchmark::State &state)
{
    QTemporaryDir root;
    const QString prog = root.filePath(QStringLiteral("prog"));
    const QString temp = root.filePath(QStringLiteral("temp"));
    QDir().mkpath(prog);
    QDir().mkpath(temp);
    writeBytes(prog + QStringLiteral("/Gleanbox1.txt"), benchListFile(1000, 40));

    FakeClipboard clipboard;
    PosixFileAttributes files;
    FakeClock clock;
    FakeShell shell;
    int items = 0;
    for (auto _ : state) {
        QtDesk desk(clipboard);
        App app(Services{clipboard, files, clock, desk, shell});
        MainWindow mainWindow(mainWindowLogic(app));
        PopupWindows popups(popupLogic(app), mainWindow);
        desk.setMainWindow(&mainWindow);
        app.startup().setEnvironment(prog, temp);
        app.startup().Main(QStringList());
        if (!QTest::qWaitForWindowExposed(&mainWindow))
            state.SkipWithError("the main window was not shown");
        items = app.list().count();
    }
    if (items != 1000)
        state.SkipWithError("the list did not load 1000 items");
}
BENCHMARK(BM_StartupShown)->Unit(benchmark::kMillisecond);

} // namespace
