#pragma once

#include "app.h"
#include "fakeclipboard.h"
#include "fakeclock.h"
#include "fakedesk.h"
#include "posixfileattributes.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

// An application object on a fresh program folder and temp folder, with fake
// clipboard, clock and desk and the real file system.
struct TestApp
{
    TestApp()
        : app(Services{clipboard, files, clock, desk})
    {
        QDir(root.path()).mkpath(QStringLiteral("prog"));
        QDir(root.path()).mkpath(QStringLiteral("temp"));
        app.setAppDir(root.filePath(QStringLiteral("prog")));
        app.setTempDir(root.filePath(QStringLiteral("temp")));
    }

    QString progFile(const QString &name) const { return app.appDir() + name; }
    QString tempFile(const QString &name) const { return app.tempDir() + name; }

    QTemporaryDir root;
    FakeClipboard clipboard;
    PosixFileAttributes files;
    FakeClock clock;
    FakeDesk desk;
    App app;
};

QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

// Writes `bytes` as list 1 of `t` (nothing is written when `bytes` is null)
// and opens it as start-up does: selector filled, list 1 chosen, paths,
// backup. Does not load it.
void openList(TestApp &t, const QByteArray &bytes);

// Lines "item from" .. "item to" joined by CR LF.
QByteArray numberedLines(int from, int to);
