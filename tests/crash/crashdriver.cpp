// The crash test's driver: opens a list in the given folders the way the
// program does and then runs one write path over and over until it is
// killed. With "open" it only opens the list (and its settings) once, as the
// next start would, and prints what it found.
//
//   gleanbox_crashdriver <path> <program folder> <temp folder> <seed> [slow]
//   gleanbox_crashdriver open <program folder> <temp folder> [tick]
#include "app.h"
#include "crashitems.h"
#include "faultpoints.h"
#include "fakeclipboard.h"
#include "fakeclock.h"
#include "fakedesk.h"
#include "fakeprinter.h"
#include "fakeshell.h"
#include "errorreport.h"
#include "feedback.h"
#include "folders.h"
#include "gathersplit.h"
#include "gathersplitcommands.h"
#include "intake.h"
#include "itemedits.h"
#include "listselection.h"
#include "liststore.h"
#include "movemerge.h"
#include "sortcommand.h"
#include "posixfileattributes.h"
#include "settings.h"
#include "textfile.h"
#include "tictoc.h"
#include "windowstate.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <unistd.h>

namespace {

struct Driver
{
    Driver(const QString &prog, const QString &temp)
        : app(Services{clipboard, files, clock, desk, shell, &printer})
    {
        app.folders().setAppDir(prog);
        app.folders().setTempDir(temp);
    }

    void open()
    {
        app.settings().readSettings();
        app.lists().fillListSelector();
        app.lists().setSelectorPosition(0);
        app.list().openListFiles();
        app.list().listProcess(qint16(0), ListOp::Load);
        app.errors().setAppReady(true);
    }

    FakeClipboard clipboard;
    PosixFileAttributes files;
    FakeClock clock;
    FakeDesk desk;
    FakeShell shell;
    FakePrinter printer;
    App app;
};

int itemLength(QRandomGenerator &rng)
{
    const int minimum = qEnvironmentVariableIntValue("CRASH_MIN_KB") * 1024;
    const int maximum = qEnvironmentVariableIntValue("CRASH_MAX_KB") * 1024;
    return minimum + int(rng.bounded(qMax(maximum - minimum, 1)));
}

// One pass of the write path `path`.
void runOnce(const QString &path, Driver &d, Intake &intake, ItemEdits &edits, QRandomGenerator &rng, int &counter)
{
    ListStore &list = d.app.list();
    const int n = list.count();
    auto reload = [&](qint16 index) {
        list.listProcess(index, ListOp::Load);
        d.app.errors().setAppReady(true);
    };
    if (path == QLatin1String("erase")) {
        const qint16 k = qint16(rng.bounded(n));
        if (edits.Erase(k)) {
            reload(k);
            edits.unErase();
        }
    } else if (path == QLatin1String("update")) {
        const qint16 k = qint16(rng.bounded(n));
        const std::optional<CrashItems::Parsed> old = CrashItems::parse(list.item(k).toLatin1());
        const QByteArray next = CrashItems::make(old ? old->id : 0, old ? old->version + 1 : 0, itemLength(rng), rng);
        edits.Update(k, QString::fromLatin1(next), false);
        reload(k);
    } else if (path == QLatin1String("swap")) {
        const qint16 k = qint16(rng.bounded(n - 1));
        edits.Swap(k);
        reload(k);
    } else if (path == QLatin1String("paste")) {
        // Ids of pasted items go on from where the list's largest is.
        if (counter == 0) {
            for (int i = 0; i < n; ++i) {
                if (const auto p = CrashItems::parse(list.item(i).toLatin1()))
                    counter = qMax(counter, p->id + 1);
            }
        }
        intake.newItem(QString::fromLatin1(CrashItems::make(counter++, 0, itemLength(rng), rng)));
        d.app.errors().setAppReady(true);
    } else if (path == QLatin1String("cleanse")) {
        // Another program leaves blank lines; the load removes them.
        TextFile::append(list.listPath(), "\r\n\r\n");
        reload(0);
    } else if (path == QLatin1String("writelist")) {
        QList<qint16> order(n);
        std::iota(order.begin(), order.end(), qint16(0));
        std::shuffle(order.begin(), order.end(), rng);
        list.setCurrentItem(qint16(rng.bounded(n)));
        list.writeInOrder(order);
    } else if (path == QLatin1String("merge")) {
        // Neighbours both short enough that merged lines stay far below the
        // item length limit; the test starts a fresh list before few are left.
        if (n < 2)
            return;
        const qint16 k = qint16(rng.bounded(n - 1));
        if (list.item(k).size() + list.item(k + 1).size() > 256 * 1024)
            return;
        list.recordSelection(k);
        d.app.moves().mergeNext();
    } else if (path == QLatin1String("move")) {
        list.recordSelection(1 + int(rng.bounded(n - 1)));
        d.app.moves().moveUp();
    } else if (path == QLatin1String("sort")) {
        // The other direction each time, so that every sort changes the file.
        list.setInvertOrder(!list.invertOrder());
        d.app.sort().sort();
    } else if (path == QLatin1String("splitpaste")) {
        if (counter == 0) {
            for (int i = 0; i < n; ++i) {
                if (const auto p = CrashItems::parse(list.item(i).toLatin1()))
                    counter = qMax(counter, p->id + 1);
            }
        }
        // Three items in one append: all of them reach the list, or none.
        QStringList parts;
        for (int i = 0; i < 3; ++i)
            parts.append(QString::fromLatin1(CrashItems::make(counter++, 0, itemLength(rng), rng)));
        d.clipboard.put(parts.join(QStringLiteral("\r\n")));
        d.app.gatherSplit().splitPaste(lineBreakRow);
    } else if (path == QLatin1String("conflictcopy")) {
        // A sync engine leaves the other machine's version beside the list:
        // most of its items, some new ones among them; the timer merges it.
        if (counter == 0) {
            for (int i = 0; i < n; ++i) {
                if (const auto p = CrashItems::parse(list.item(i).toLatin1()))
                    counter = qMax(counter, p->id + 1);
            }
        }
        QList<QByteArray> lines;
        for (int i = 0; i < n; ++i) {
            if (rng.bounded(4) != 0)
                lines.append(list.item(i).toLatin1());
        }
        for (int fresh = 1 + int(rng.bounded(3)); fresh > 0; --fresh)
            lines.insert(rng.bounded(lines.size() + 1), CrashItems::make(counter++, 0, itemLength(rng), rng));
        // Complete before it appears, as the engine renames it in.
        const QString incoming = d.app.folders().appDir() + QStringLiteral("../incoming/copy");
        TextFile::overwrite(incoming, ByteSlices{lines.join("\r\n")});
        const QString copy = d.app.folders().appDir() + QString::fromLatin1(CrashItems::conflictCopyName);
        if (::rename(QFile::encodeName(incoming).constData(), QFile::encodeName(copy).constData()) != 0)
            std::abort();
        d.app.tictoc().TicToc_Timer();
    } else if (path == QLatin1String("backup")) {
        // Each backup differs from the one before in its bytes and its
        // length: a backup written over the old one in place would show
        // the seam.
        const qint16 k = qint16(rng.bounded(n));
        const std::optional<CrashItems::Parsed> old = CrashItems::parse(list.item(k).toLatin1());
        const QByteArray next = CrashItems::make(old ? old->id : 0, old ? old->version + 1 : 0, itemLength(rng), rng);
        edits.Update(k, QString::fromLatin1(next), false);
        reload(k);
        list.openListFiles();
        reload(0);
    } else if (path == QLatin1String("settings")) {
        ++counter;
        for (int k = 0; k < ListSelection::listCount; ++k)
            d.app.lists().setListName(k, QStringLiteral("n%1").arg(counter));
        d.app.window().setMainWindowTwips(QRect(1000 + counter % 100, 2000, 4000, 9000));
        d.app.settings().saveSettings();
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();
    if (args.size() < 4)
        return 2;
    const QString path = args.at(1);
    Driver d(args.at(2), args.at(3));

    if (path == QLatin1String("open")) {
        try {
            d.open();
        } catch (...) {
            std::printf("failed\n");
            return 1;
        }
        const QString status = d.app.feedback().status();
        // "tick": then the first tick, which merges a conflict copy left there.
        if (args.value(4) == QLatin1String("tick"))
            d.app.tictoc().TicToc_Timer();
        std::printf("status=%s\nmessages=%lld\n", qPrintable(status), qint64(d.desk.messages.size()));
        for (const QString &m : d.desk.messageTexts())
            std::printf("message=%s\n", qPrintable(QString(m).replace(QLatin1Char('\n'), QLatin1Char('|'))));
        return 0;
    }

    QRandomGenerator rng(args.value(4).toUInt());
    if (args.value(5) == QLatin1String("slow")) {
        // A slow disk: every step of a write takes a while, so kills land
        // between the steps.
        FaultPoints::setHook([&rng](FaultPoints::Point, const QString &) {
            ::usleep(useconds_t(2000 + rng.bounded(15000)));
            return 0;
        });
    }
    try {
        d.open();
        Intake &intake = d.app.intake();
        ItemEdits &edits = d.app.itemEdits();
        std::printf("ready\n");
        std::fflush(stdout);
        int counter = 0;
        for (;;)
            runOnce(path, d, intake, edits, rng, counter);
    } catch (const ProgramEnded &) {
        std::printf("ended: %s\n", qPrintable(d.desk.messageTexts().join(QLatin1Char('|'))));
        return 1;
    }
}
