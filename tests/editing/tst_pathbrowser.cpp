#include "pathbrowser.h"
#include "testrerun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestPathBrowser : public QObject
{
    Q_OBJECT

private slots:
    void orderDrivesCases_data();
    void orderDrivesCases();
    void mountedDrivesStartWithRootAndHome();
    void driveAvailability();
    void treeOfAFolder();
    void treeOfTheRoot();
    void refusedFolderDoesNotOpen();
    void filesWithHiddenOnes();
    void joinPaths_data();
    void joinPaths();
    void storedText_data();
    void storedText();
};

void TestPathBrowser::orderDrivesCases_data()
{
    QTest::addColumn<QStringList>("mounts");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QStringList>("drives");
    QTest::newRow("root and home first") << QStringList{"/boot", "/", "/media/usb"} << "/home/jo"
                                         << QStringList{"/", "/home/jo", "/boot", "/media/usb"};
    QTest::newRow("home that is a mount point once") << QStringList{"/home/jo", "/"} << "/home/jo"
                                                     << QStringList{"/", "/home/jo"};
    QTest::newRow("duplicate mounts once") << QStringList{"/mnt", "/mnt"} << "/home/jo"
                                           << QStringList{"/", "/home/jo", "/mnt"};
    QTest::newRow("root as home") << QStringList{"/data"} << "/" << QStringList{"/", "/data"};
    QTest::newRow("no mounts") << QStringList{} << "/home/jo" << QStringList{"/", "/home/jo"};
}

void TestPathBrowser::orderDrivesCases()
{
    QFETCH(QStringList, mounts);
    QFETCH(QString, home);
    QFETCH(QStringList, drives);
    QCOMPARE(orderDrives(mounts, home), drives);
}

void TestPathBrowser::mountedDrivesStartWithRootAndHome()
{
    QStringList drives = mountedDrives();
    QVERIFY(drives.size() >= 2 || QDir::homePath() == QStringLiteral("/"));
    QCOMPARE(drives.first(), QStringLiteral("/"));
    if (QDir::homePath() != QStringLiteral("/"))
        QCOMPARE(drives.at(1), QDir::homePath());
    QCOMPARE(drives.removeDuplicates(), 0);
}

void TestPathBrowser::driveAvailability()
{
    QVERIFY(driveAvailable(QStringLiteral("/")));
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("unplugged"));
    QVERIFY(!driveAvailable(gone));
}

void TestPathBrowser::treeOfAFolder()
{
    QTemporaryDir tmp;
    QDir root(tmp.path());
    for (const char *name : {"b sub", "A", ".hidden", "c"})
        QVERIFY(root.mkpath(QString::fromLatin1(name)));
    QFile file(root.filePath(QStringLiteral("file.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    const QString path = QDir(tmp.path()).canonicalPath();
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QList<FolderEntry> tree = folderTree(path + QLatin1Char('/'));

    QCOMPARE(tree.size(), parts.size() + 1 + 4);
    QCOMPARE(tree.first(), (FolderEntry{"/", "/", 0, FolderEntry::Parent}));
    QString walked;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        walked += QLatin1Char('/') + parts.at(i);
        const FolderEntry &e = tree.at(i + 1);
        QCOMPARE(e.name, parts.at(i));
        QCOMPARE(e.path, walked);
        QCOMPARE(e.depth, int(i + 1));
        QCOMPARE(e.kind, i + 1 == parts.size() ? FolderEntry::Current : FolderEntry::Parent);
    }
    QStringList subNames;
    for (qsizetype i = parts.size() + 1; i < tree.size(); ++i) {
        const FolderEntry &e = tree.at(i);
        QCOMPARE(e.kind, FolderEntry::Subfolder);
        QCOMPARE(e.depth, int(parts.size() + 1));
        QCOMPARE(e.path, path + QLatin1Char('/') + e.name);
        subNames.append(e.name);
    }
    QCOMPARE(subNames, (QStringList{".hidden", "A", "b sub", "c"}));
}

void TestPathBrowser::treeOfTheRoot()
{
    const QList<FolderEntry> tree = folderTree(QStringLiteral("/"));
    QVERIFY(tree.size() > 1);
    QCOMPARE(tree.first(), (FolderEntry{"/", "/", 0, FolderEntry::Current}));
    for (qsizetype i = 1; i < tree.size(); ++i) {
        QCOMPARE(tree.at(i).depth, 1);
        QCOMPARE(tree.at(i).path, QLatin1Char('/') + tree.at(i).name);
        QVERIFY(!tree.at(i).path.startsWith(QStringLiteral("//")));
    }
}

void TestPathBrowser::refusedFolderDoesNotOpen()
{
    QTemporaryDir tmp;
    QVERIFY(folderOpens(tmp.path()));
    QVERIFY(!folderOpens(tmp.filePath(QStringLiteral("missing"))));
    QFile file(tmp.filePath(QStringLiteral("plain.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!folderOpens(file.fileName()));

    GLEANBOX_AS_ORDINARY_USER();
    const QString locked = tmp.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(locked));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
    QVERIFY(!folderOpens(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestPathBrowser::filesWithHiddenOnes()
{
    QTemporaryDir tmp;
    QDir root(tmp.path());
    for (const char *name : {"b.txt", ".profile", "A.txt"}) {
        QFile f(root.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(root.mkpath(QStringLiteral("folder")));
    QVERIFY(QFile::link(root.filePath(QStringLiteral("nowhere")), root.filePath(QStringLiteral("dangling"))));
    QCOMPARE(folderFiles(tmp.path()), (QStringList{".profile", "A.txt", "b.txt", "dangling"}));
    QVERIFY(folderFiles(tmp.filePath(QStringLiteral("missing"))).isEmpty());
}

void TestPathBrowser::joinPaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("root has its separator already") << "/" << "vmlinuz" << "/vmlinuz";
    QTest::newRow("folder") << "/etc" << "hosts" << "/etc/hosts";
    QTest::newRow("folder with trailing separator") << "/etc/" << "hosts" << "/etc/hosts";
    QTest::newRow("spaces kept") << "/my dir" << "a b.txt" << "/my dir/a b.txt";
}

void TestPathBrowser::joinPaths()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(joinFolderAndFile(folder, name), path);
}

void TestPathBrowser::storedText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("stored");
    QTest::newRow("space gets quotes") << "/opt/Program Files" << "\"/opt/Program Files\"";
    QTest::newRow("no space, no quotes") << "/tmp" << "/tmp";
    QTest::newRow("root") << "/" << "/";
    QTest::newRow("tab is no space") << "/a\tb" << "/a\tb";
}

void TestPathBrowser::storedText()
{
    QFETCH(QString, path);
    QFETCH(QString, stored);
    QCOMPARE(storedPathText(path), stored);
}

QTEST_GUILESS_MAIN(TestPathBrowser)
#include "tst_pathbrowser.moc"
