/*
 * Checks how file names alone tell which list a conflict copy belongs to.
 * ConflictNames::listOfConflictCopy turns a name into a list number, or 0 when it is no conflict
 * copy of a list. ConflictNames::copiesOf takes the path of a list file and returns the paths of
 * its copies in the same folder. The first is tested on a table of names without touching the
 * disk, the second on real files in a temporary folder.
 */
#include "conflictnames.h"

#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestConflictNames : public QObject
{
    Q_OBJECT

private slots:
    void listOfConflictCopy_data();
    void listOfConflictCopy();
    void copiesOfOneList();
};

void TestConflictNames::listOfConflictCopy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("list");

    QTest::newRow("syncthing") << "Gleanbox1.sync-conflict-20261222-105959-ABCDEF7.txt" << 1;
    QTest::newRow("syncthing, list 99") << "Gleanbox99.sync-conflict-20261222-105959-Q2Z7WXY.txt" << 99;
    // The last part of the name may be missing altogether, but when present it needs its full
    // length: the row with 6 characters further down is refused.
    QTest::newRow("syncthing, before device names") << "Gleanbox12.sync-conflict-20150101-000000.txt" << 12;
    // The conflict mark may be repeated. The number still comes from the start of the name, so
    // this is a copy of list 3.
    QTest::newRow("syncthing, a copy of a copy")
        << "Gleanbox3.sync-conflict-20261222-105959-ABCDEFG.sync-conflict-20261222-110001-HIJKLMN.txt" << 3;
    QTest::newRow("dropbox") << "Gleanbox4 (Ann Lee's conflicted copy 2026-12-22).txt" << 4;
    // The counter brings a second pair of parentheses inside the first, so the match must not stop
    // at the first closing one.
    QTest::newRow("dropbox, second of a day") << "Gleanbox4 (laptop's conflicted copy 2026-12-22 (1)).txt" << 4;
    QTest::newRow("nextcloud") << "Gleanbox5 (conflicted copy 2026-12-22 105959).txt" << 5;
    QTest::newRow("owncloud, older clients") << "Gleanbox6_conflict-20261222-105959.txt" << 6;
    QTest::newRow("seafile") << "Gleanbox7 (SFConflict ann@example.org 2026-12-22-10-59-59).txt" << 7;

    // From here on the names must give 0. That value cannot be mistaken for a list, since the
    // numbers accepted run from 1 to 99.
    QTest::newRow("the list file itself") << "Gleanbox1.txt" << 0;
    QTest::newRow("the settings file") << "Gleanbox.ini" << 0;
    QTest::newRow("a staged file of the program") << ".Gleanbox1.txt.1234-1.new" << 0;
    QTest::newRow("the engine's own temporary file")
        << ".syncthing.Gleanbox1.sync-conflict-20261222-105959-ABCDEFG.txt.tmp" << 0;
    QTest::newRow("list 0") << "Gleanbox0.sync-conflict-20261222-105959-ABCDEFG.txt" << 0;
    QTest::newRow("list 100") << "Gleanbox100.sync-conflict-20261222-105959-ABCDEFG.txt" << 0;
    // "01" is refused although it would read as 1; otherwise two spellings would lead to the same
    // list.
    QTest::newRow("leading zero") << "Gleanbox01.sync-conflict-20261222-105959-ABCDEFG.txt" << 0;
    QTest::newRow("no list number") << "Gleanbox.sync-conflict-20261222-105959-ABCDEFG.txt" << 0;
    QTest::newRow("another program's stem") << "Notes1.sync-conflict-20261222-105959-ABCDEFG.txt" << 0;
    QTest::newRow("letter case of the stem") << "gleanbox1.sync-conflict-20261222-105959-ABCDEFG.txt" << 0;
    QTest::newRow("another extension") << "Gleanbox1.sync-conflict-20261222-105959-ABCDEFG.bak" << 0;
    QTest::newRow("short date") << "Gleanbox1.sync-conflict-2026122-105959-ABCDEFG.txt" << 0;
    QTest::newRow("device id of 6") << "Gleanbox1.sync-conflict-20261222-105959-ABCDEF.txt" << 0;
    QTest::newRow("device id in lower case") << "Gleanbox1.sync-conflict-20261222-105959-abcdefg.txt" << 0;
    QTest::newRow("dropbox without a date") << "Gleanbox4 (Ann's conflicted copy).txt" << 0;
    QTest::newRow("a folder in the name") << "Gleanbox4 (a/b's conflicted copy 2026-12-22).txt" << 0;
    // The whole name has to match, so anything after ".txt" rules it out.
    QTest::newRow("text after the extension") << "Gleanbox5 (conflicted copy 2026-12-22 105959).txt~" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestConflictNames::listOfConflictCopy()
{
    QFETCH(QString, name);
    QFETCH(int, list);
    QCOMPARE(ConflictNames::listOfConflictCopy(name), list);
}

void TestConflictNames::copiesOfOneList()
{
    // List 1's copies only: not list 11's, not the list itself nor a staged file.
    QTemporaryDir dir;
    // "Gleanbox11" begins with "Gleanbox1", so a search by prefix alone would also hand list 11's
    // copy to list 1.
    const QStringList names{"Gleanbox1.txt", "Gleanbox11.txt", ".Gleanbox1.txt.1234-1.new",
                            "Gleanbox1.sync-conflict-20261222-105959-ABCDEFG.txt",
                            "Gleanbox1 (conflicted copy 2026-12-22 105959).txt",
                            "Gleanbox11.sync-conflict-20261222-105959-ABCDEFG.txt"};
    for (const QString &name : names)
        writeBytes(dir.filePath(name), "x");
    QStringList copies = ConflictNames::copiesOf(dir.filePath("Gleanbox1.txt"));
    // Sorting makes the comparison independent of the order in which the copies are found. The
    // space after "Gleanbox1" sorts before the dot, which puts the name with parentheses first.
    copies.sort();
    QCOMPARE(copies, (QStringList{dir.filePath("Gleanbox1 (conflicted copy 2026-12-22 105959).txt"),
                                  dir.filePath("Gleanbox1.sync-conflict-20261222-105959-ABCDEFG.txt")}));
    QCOMPARE(ConflictNames::copiesOf(dir.filePath("Gleanbox11.txt")).size(), 1);
    // The path need not exist: notes.txt was not created, and as its name is no list's, the answer
    // is an empty list.
    QVERIFY(ConflictNames::copiesOf(dir.filePath("notes.txt")).isEmpty());
}

QTEST_GUILESS_MAIN(TestConflictNames)
#include "tst_conflictnames.moc"
