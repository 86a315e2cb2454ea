// Kills the crash test's driver (a small program on the logic libraries) at
// random moments of each write path, then checks that the list file, its
// backup and the settings file hold complete contents, and that the next
// opening puts right whatever was left unfinished.
//
// CRASH_KILLS (per path), CRASH_ITEMS, CRASH_MIN_KB, CRASH_MAX_KB,
// CRASH_DELAY_MS (kills fall within this time after the driver is ready),
// CRASH_SEED and CRASH_DRIVER (another build of the driver) set the run;
// `make crashtest` runs a long one.
#include "crashitems.h"
#include "listfile.h"
#include "settings.h"
#include "testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

namespace {

int setting(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

struct Counts
{
    int kills = 0;
    int changed = 0;
    // What the kills left for the next opening.
    int waitingRenames = 0;
    int cutNewFiles = 0;
    int appendRecords = 0;
    int cutBeforeOpening = 0;
    // What the opening said in the status line.
    int finished = 0;
    int undone = 0;
    int cutRemoved = 0;
    // Conflict copies the kill left for the next start to merge.
    int copiesLeft = 0;
};

// What a list file holds: its items' ids and versions (a merged line holds
// several items, joined by three spaces); lines that are not whole items are
// counted.
struct ListState
{
    QMap<int, int> versions;
    int duplicates = 0;
    int broken = 0;
    bool lastLineBroken = false;
    int blankLines = 0;
    int lines = 0;
};

ListState stateOf(const QByteArray &bytes)
{
    ListState s;
    const QList<QByteArrayView> lines = ListFile::splitLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) {
            ++s.blankLines;
            continue;
        }
        ++s.lines;
        QList<std::optional<CrashItems::Parsed>> items;
        bool whole = true;
        for (const QByteArray &part : lines[i].toByteArray().split(' ')) {
            // Three spaces join merged items: empty parts between them.
            if (part.isEmpty())
                continue;
            items.append(CrashItems::parse(part));
            whole = whole && items.last().has_value();
        }
        if (!whole || items.isEmpty()) {
            ++s.broken;
            s.lastLineBroken = i == lines.size() - 1;
            continue;
        }
        for (const std::optional<CrashItems::Parsed> &item : std::as_const(items)) {
            if (s.versions.contains(item->id))
                ++s.duplicates;
            s.versions[item->id] = item->version;
        }
    }
    return s;
}

QByteArray freshList(int items, int firstId, QRandomGenerator &rng)
{
    const int minimum = setting("CRASH_MIN_KB", 4) * 1024;
    const int maximum = setting("CRASH_MAX_KB", 16) * 1024;
    QList<QByteArray> lines;
    for (int i = 0; i < items; ++i)
        lines.append(CrashItems::make(firstId + i, 0, minimum + int(rng.bounded(qMax(maximum - minimum, 1))), rng));
    return lines.join("\r\n");
}

// A settings file is complete when every line of a save is there, and its
// 99 names all come from the same save.
QString settingsProblem(const QByteArray &bytes)
{
    if (Settings::isDamaged(bytes))
        return QStringLiteral("damaged settings file");
    const QList<QByteArrayView> lines = Settings::fileLines(bytes);
    if (lines.size() == 6)
        return QString(); // the default file, before the first save
    const char *keys[] = {"list=", "hist1=", "hist2=", "hist3=", "item=", "font=",
                          "top=", "left=", "height=", "width=", "invert=", "shrink="};
    if (lines.size() != 12 + 99)
        return QStringLiteral("settings file of %1 lines").arg(lines.size());
    for (int i = 0; i < 12; ++i) {
        if (!lines[i].startsWith(keys[i]))
            return QStringLiteral("settings line %1 is wrong").arg(i + 1);
    }
    const QByteArrayView name = lines[12].sliced(7);
    for (int i = 12; i < lines.size(); ++i) {
        if (lines[i].sliced(7) != name)
            return QStringLiteral("settings names from two saves");
    }
    return QString();
}

QString driverPath()
{
    const QString chosen = qEnvironmentVariable("CRASH_DRIVER");
    return chosen.isEmpty() ? QStringLiteral(CRASH_DRIVER) : chosen;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class TestCrash : public QObject
{
    Q_OBJECT

private slots:
    void killAtRandomMoments_data();
    void killAtRandomMoments();
    void cleanupTestCase();

private:
    QStringList m_summary;
};

void TestCrash::killAtRandomMoments_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : {"erase", "update", "swap", "paste", "cleanse", "writelist", "backup", "settings", "merge",
                             "move", "sort", "splitpaste", "conflictcopy"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestCrash::killAtRandomMoments()
{
    QFETCH(QString, path);
    const int kills = setting("CRASH_KILLS", 10);
    // Pastes need room below the 1000-item limit, and the blank lines that
    // the cleanse path adds must stand among the 1000 lines a load examines.
    const bool appends = path == QLatin1String("paste") || path == QLatin1String("splitpaste");
    const bool conflictCopy = path == QLatin1String("conflictcopy");
    const bool needsRoom = appends || conflictCopy || path == QLatin1String("cleanse");
    const int items = needsRoom ? qMin(setting("CRASH_ITEMS", 150), 900) : setting("CRASH_ITEMS", 150);
    const int delayMs = setting("CRASH_DELAY_MS", 250);
    const quint32 seed = quint32(setting("CRASH_SEED", int(QDateTime::currentSecsSinceEpoch() & 0x7fffffff)));
    qputenv("CRASH_MIN_KB", QByteArray::number(setting("CRASH_MIN_KB", 4)));
    qputenv("CRASH_MAX_KB", QByteArray::number(setting("CRASH_MAX_KB", 16)));
    qInfo("%s: %d kills, %d items, seed %u", qPrintable(path), kills, items, seed);
    QRandomGenerator rng(seed ^ quint32(qHash(path)));

    QTemporaryDir root;
    const QString prog = root.filePath(QStringLiteral("prog"));
    const QString temp = root.filePath(QStringLiteral("temp"));
    QVERIFY(QDir().mkpath(prog) && QDir().mkpath(temp));
    // Where the conflict copies are written before they are renamed in.
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("incoming"))));
    const QString copyPath = prog + QLatin1Char('/') + QString::fromLatin1(CrashItems::conflictCopyName);
    const QString listPath = prog + QStringLiteral("/Gleanbox1.txt");
    const QString backupPath = temp + QStringLiteral("/Gleanbox1.bak");
    const QString settingsPath = prog + QStringLiteral("/Gleanbox.ini");
    const bool writesTheList = path != QLatin1String("settings");

    int nextId = 0;
    writeBytes(listPath, freshList(items, nextId, rng));
    nextId += items;
    ListState before = stateOf(readBytes(listPath));
    Counts counts;

    for (int round = 0; round < kills; ++round) {
        // A list that pastes made large, or merges short, starts afresh.
        if (before.versions.size() > items + 60 || before.lines < items * 2 / 3) {
            writeBytes(listPath, freshList(items, nextId, rng));
            nextId += items;
            before = stateOf(readBytes(listPath));
        }
        const QByteArray listBefore = readBytes(listPath);
        const QByteArray backupBefore = readBytes(backupPath);
        // The backup as it is now, held open: a new backup renamed over it
        // leaves these bytes as they are; one written over it in place
        // changes them, and a kill in the middle of that would tear it.
        QFile heldBackup(backupPath);
        const bool held = heldBackup.open(QIODevice::ReadOnly);
        QProcess driver;
        driver.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{path, prog, temp, QString::number(rng.generate())};
        if (round % 3 == 2)
            args.append(QStringLiteral("slow"));
        driver.start(driverPath(), args);
        QVERIFY2(driver.waitForStarted(), qPrintable(driver.errorString()));
        QByteArray output;
        while (!output.contains("ready\n")) {
            QVERIFY2(driver.waitForReadyRead(60000), output.constData());
            output += driver.readAll();
        }
        QThread::msleep(rng.bounded(delayMs + 1)); // the moment of the kill
        QVERIFY2(driver.state() == QProcess::Running, (output + driver.readAll()).constData());
        driver.kill(); // SIGKILL
        QVERIFY(driver.waitForFinished(30000));
        ++counts.kills;

        // Right after the kill: a complete content is in place.
        const QByteArray listNow = readBytes(listPath);
        if (listNow != listBefore)
            ++counts.changed;
        if (writesTheList) {
            const ListState s = stateOf(listNow);
            QCOMPARE(s.duplicates, 0);
            // Only an append can leave a cut item, and only as the last line:
            // the opening below must remove it.
            if (s.broken > 0) {
                QVERIFY2(s.broken == 1 && s.lastLineBroken, "a damaged line in the list file");
                QVERIFY2(appends || path == QLatin1String("erase"), "a cut item left by a path that does not append");
                ++counts.cutBeforeOpening;
            }
        } else {
            const QString problem = settingsProblem(readBytes(settingsPath));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }

        // Right after the kill, the backup too is a whole list, the old one
        // or one the driver made: every item whole, each once, the list's
        // items and no others, none older than before.
        if (held) {
            heldBackup.seek(0);
            QVERIFY2(heldBackup.readAll() == backupBefore, "the backup was written over in place");
        }
        const QByteArray backupNow = readBytes(backupPath);
        if (backupNow != backupBefore) {
            const ListState b = stateOf(backupNow);
            QVERIFY2(b.broken == 0 && b.duplicates == 0, "a damaged backup right after the kill");
            if (path == QLatin1String("backup")) {
                QCOMPARE(b.versions.keys(), before.versions.keys());
                for (auto it = b.versions.cbegin(); it != b.versions.cend(); ++it)
                    QVERIFY2(it.value() >= before.versions.value(it.key()), "a backup older than the list before");
            }
        }

        for (const QString &name : filesIn(prog)) {
            if (name.startsWith(QLatin1Char('.'))) {
                counts.waitingRenames += name.contains(QStringLiteral(".ready."));
                counts.cutNewFiles += name.endsWith(QStringLiteral(".new"));
                counts.appendRecords += name.contains(QStringLiteral(".append."));
            }
        }

        // The items of a conflict copy still there are in the list once the
        // next start's first tick has merged it, with every item it had.
        QSet<int> copyIds;
        if (conflictCopy && QFile::exists(copyPath)) {
            const QList<int> ids = stateOf(readBytes(copyPath)).versions.keys();
            copyIds = QSet<int>(ids.begin(), ids.end());
            ++counts.copiesLeft;
        }

        // The next opening, as the next start of the program.
        QProcess opening;
        opening.setProcessChannelMode(QProcess::MergedChannels);
        QStringList openArgs{QStringLiteral("open"), prog, temp};
        if (conflictCopy)
            openArgs.append(QStringLiteral("tick"));
        opening.start(driverPath(), openArgs);
        QVERIFY(opening.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(opening.readAll());
        QVERIFY2(opening.exitCode() == 0 && said.contains(QStringLiteral("messages=0")), qPrintable(said));
        if (said.contains(QStringLiteral("unfinished write finished")))
            ++counts.finished;
        if (said.contains(QStringLiteral("unfinished write undone")))
            ++counts.undone;
        if (said.contains(QStringLiteral("cut item removed")))
            ++counts.cutRemoved;

        // After it: whole items only, nothing left over, a backup of the list.
        const QByteArray opened = readBytes(listPath);
        const ListState after = stateOf(opened);
        QCOMPARE(after.broken, 0);
        QCOMPARE(after.duplicates, 0);
        QCOMPARE(after.blankLines, 0);
        // The backup keeps the blank lines that the load then cleansed. It is
        // made before the first tick merges a conflict copy into the list.
        if (conflictCopy) {
            const QList<int> backedUp = stateOf(readBytes(backupPath)).versions.keys();
            for (int id : backedUp)
                QVERIFY2(after.versions.contains(id), "the merged list lacks an item of its backup");
        } else {
            QCOMPARE(ListFile::withoutBlankLines(readBytes(backupPath)), opened);
        }
        const QStringList progFiles = filesIn(prog);
        QCOMPARE(progFiles, (QStringList{"Gleanbox.ini", "Gleanbox1.txt"}));
        for (const QString &name : filesIn(temp))
            QVERIFY2(name == QLatin1String("Gleanbox1.bak") || name == QLatin1String("Gleanbox1.tmp"), qPrintable(name));
        QVERIFY(settingsProblem(readBytes(settingsPath)).isEmpty());

        // The items are those of before, or of one more step of the path.
        const QList<int> oldIds = before.versions.keys();
        const QList<int> newIds = after.versions.keys();
        const QSet<int> oldSet(oldIds.begin(), oldIds.end());
        const QSet<int> newSet(newIds.begin(), newIds.end());
        if (appends) {
            QVERIFY2(newSet.contains(oldSet), "a paste lost an item");
            // A split paste of three items adds all three or none.
            if (path == QLatin1String("splitpaste"))
                QVERIFY2((newSet.size() - oldSet.size()) % 3 == 0, "a split paste added some of its items");
        } else if (conflictCopy) {
            QVERIFY2(newSet.contains(oldSet), "a merge lost an item of the list");
            QVERIFY2(newSet.contains(copyIds), "a merge lost an item of the conflict copy");
        } else if (path == QLatin1String("erase")) {
            // The item between its erase and its un-erase is lost with the
            // program, as a user's erase: at most one.
            QVERIFY2(oldSet.contains(newSet) && oldSet.size() - newSet.size() <= 1, "an erase lost more than its item");
        } else {
            QCOMPARE(newSet, oldSet);
        }
        for (auto it = after.versions.cbegin(); it != after.versions.cend(); ++it)
            QVERIFY(it.value() >= before.versions.value(it.key(), 0));
        before = after;
    }

    m_summary.append(QStringLiteral("%1: %2 kills, the list changed by %3; left for the next opening: %4 complete "
                                    "new files waiting for their rename, %5 cut-off new files, %6 append records, "
                                    "%7 cut items, %11 conflict copies; the opening said: %8 finished, %9 undone, "
                                    "%10 cut items removed; 0 damaged")
                         .arg(path)
                         .arg(counts.kills)
                         .arg(counts.changed)
                         .arg(counts.waitingRenames)
                         .arg(counts.cutNewFiles)
                         .arg(counts.appendRecords)
                         .arg(counts.cutBeforeOpening)
                         .arg(counts.finished)
                         .arg(counts.undone)
                         .arg(counts.cutRemoved)
                         .arg(counts.copiesLeft));
    qInfo("%s", qPrintable(m_summary.last()));
}

void TestCrash::cleanupTestCase()
{
    for (const QString &line : std::as_const(m_summary))
        qInfo("%s", qPrintable(line));
}

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
