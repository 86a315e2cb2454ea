// Open/run as the user feels it: from F4 on the list to the started
// program's process existing. The shell service returns once the program's
// process has replaced the fork (exec done), and never waits for more.
#include "app.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
#include "linuxshell.h"
#include "listbox.h"
#include "liststore.h"
#include "standins.h"
#include "testapp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QThread>

#include <benchmark/benchmark.h>

namespace {

int linesIn(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(f.readAll().count('\n'));
}

void BM_OpenRunProgram(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString counter = dir.filePath(QStringLiteral("started"));
    const QString program = dir.filePath(QStringLiteral("standin"));
    // Each start leaves one line behind, so the runs can be counted afterwards.
    StandIns::writeScript(program, QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(counter));

    LinuxShell shell;
    TestApp t(&shell);
    writeBytes(t.progFile(QStringLiteral("Gleanbox1.txt")), (program + QStringLiteral(" <<cymd>>")).toUtf8());
    MainWindow form(mainWindowLogic(t.app));
    PopupWindows popups(popupLogic(t.app), form);
    t.app.lists().fillListSelector();
    t.app.lists().setSelectorPosition(0);
    t.app.list().openListFiles();
    t.app.list().listProcess(0, ListOp::Load);
    t.app.errors().setAppReady(true);
    form.show();
    QCoreApplication::processEvents();

    int runs = 0;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
        QCoreApplication::sendEvent(form.list(), &press);
        ++runs;
    }
    if (!t.desk.timed.isEmpty())
        state.SkipWithError("the shell refused the program");
    QElapsedTimer waited;
    waited.start();
    while (linesIn(counter) < runs && waited.elapsed() < 20000)
        QThread::msleep(20);
    if (linesIn(counter) != runs)
        state.SkipWithError("not every program was started");
}
BENCHMARK(BM_OpenRunProgram)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
