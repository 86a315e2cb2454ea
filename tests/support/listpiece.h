#pragma once

#include "errorreport.h"
#include "fakeclipboard.h"
#include "fakedesk.h"
#include "feedback.h"
#include "folders.h"
#include "listfilegrace.h"
#include "listselection.h"
#include "liststore.h"
#include "posixfileattributes.h"
#include "windowstate.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The list store alone, with what it is built on, on a fresh program folder
// and temp folder, the real file system, a fake clipboard and a fake desk:
// for tests of a piece of the list logic that need no other subsystem.
struct ListPiece
{
    ListPiece()
    {
        QDir(root.path()).mkpath(QStringLiteral("prog"));
        QDir(root.path()).mkpath(QStringLiteral("temp"));
        folders.setAppDir(root.filePath(QStringLiteral("prog")));
        folders.setTempDir(root.filePath(QStringLiteral("temp")));
        lists.fillListSelector();
        lists.setSelectorPosition(0);
    }

    // Writes list 1 holding `bytes`, opens and loads it, the program ready.
    void open(const QByteArray &bytes)
    {
        write(folders.appDir() + QStringLiteral("Gleanbox1.txt"), bytes);
        list.openListFiles();
        list.reload(0);
        errors.setAppReady(true);
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QByteArray listBytes() const { return read(list.listPath()); }
    QByteArray tempBytes() const { return read(list.tempPath()); }
    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out.append(list.item(i));
        return out;
    }

    QTemporaryDir root;
    FakeClipboard clipboard;
    PosixFileAttributes files;
    FakeDesk desk;
    ErrorReport errors{desk};
    WindowState window;
    Feedback feedback{clipboard, desk, errors, window};
    Folders folders;
    ListSelection lists;
    ListFileGrace grace;
    ListStore list{folders, lists, files, clipboard, desk, errors, feedback, grace};
};
