/*
 * Checks how the folder for the lists is chosen from where the executable lies, what that folder
 * holds and where the user's data belongs. The choice itself is tested as a calculation: a table
 * fills a Facts by hand, so its paths need not exist on the disk. The last test covers the other
 * half, in which Facts::gather() reads those facts from a real temporary folder that changes
 * between calls.
 */
#include "folderrule.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestFolderRule : public QObject
{
    Q_OBJECT

private slots:
    void listsFolder_data();
    void listsFolder();
    void systemFolders_data();
    void systemFolders();
    void dataFolder();
    void gatherSeesTheSettingsFile();
};

// The rows fix an order of precedence. An explicit folder beats everything, then settings beside
// the executable beat a read-only, installed or system folder. Without either, a writable folder
// that is not an installed layout keeps the lists, and the rest go to the data home. Values are
// streamed in the order of the columns, so a new column needs a value at the same place in each
// row.
void TestFolderRule::listsFolder_data()
{
    QTest::addColumn<QString>("explicitFolder");
    QTest::addColumn<QString>("executableFolder");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("holdsSettings");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("portable in the home") << "" << "/home/ann/Gleanbox" << true << false << false << "" << "/home/ann/Gleanbox/";
    QTest::newRow("portable, letter case kept") << "" << "/home/ann/My Lists" << true << false << false << ""
                                                << "/home/ann/My Lists/";
    QTest::newRow("read-only folder") << "" << "/home/ann/ro" << false << false << false << ""
                                      << "/home/ann/.local/share/gleanbox/";
    QTest::newRow("read-only folder holding settings") << "" << "/media/stick" << false << true << false << ""
                                                       << "/media/stick/";
    // Being writable is not enough: an installed layout still sends the lists to the user's data
    // folder.
    QTest::newRow("installed in /usr/bin") << "" << "/usr/bin" << true << false << true << ""
                                           << "/home/ann/.local/share/gleanbox/";
    // XDG_DATA_HOME takes the place of ~/.local/share, and gleanbox/ is added below it: /data/ann
    // becomes /data/ann/gleanbox/.
    QTest::newRow("installed, XDG_DATA_HOME") << "" << "/usr/bin" << false << false << true << "/data/ann"
                                              << "/data/ann/gleanbox/";
    QTest::newRow("relative XDG_DATA_HOME is ignored") << "" << "/usr/local/bin" << false << false << true << "rel/x"
                                                        << "/home/ann/.local/share/gleanbox/";
    QTest::newRow("system folder holding settings") << "" << "/opt/gleanbox" << false << true << false << ""
                                                    << "/opt/gleanbox/";
    // Installed under a prefix in the home (~/.local/bin with its files in
    // ~/.local/share/gleanbox): not a program folder of its own.
    QTest::newRow("installed in the home") << "" << "/home/ann/.local/bin" << true << false << true << ""
                                           << "/home/ann/.local/share/gleanbox/";
    QTest::newRow("installed, yet holding settings") << "" << "/home/ann/pkg/usr/bin" << true << true << true << ""
                                                     << "/home/ann/pkg/usr/bin/";
    QTest::newRow("explicit folder wins") << "/sync/lists" << "/home/ann/Gleanbox" << true << true << false << ""
                                          << "/sync/lists/";
    // The double slash collapses, lists/.. cancels out, and the result ends in exactly one slash.
    QTest::newRow("explicit folder cleaned") << "/sync//lists/../lists/" << "/usr/bin" << false << false << true << ""
                                             << "/sync/lists/";
}

void TestFolderRule::listsFolder()
{
    QFETCH(QString, explicitFolder);
    QFETCH(QString, executableFolder);
    QFETCH(bool, writable);
    QFETCH(bool, holdsSettings);
    QFETCH(bool, installed);
    QFETCH(QString, dataHome);
    QFETCH(QString, expected);
    FolderRule::Facts facts;
    facts.executableFolder = executableFolder;
    facts.executableFolderWritable = writable;
    facts.executableFolderHoldsSettings = holdsSettings;
    facts.installedLayout = installed;
    facts.dataHome = dataHome;
    // A fixed home keeps the expected paths the same whoever runs the test.
    facts.home = QStringLiteral("/home/ann");
    QCOMPARE(FolderRule::listsFolder(explicitFolder, facts), expected);
}

void TestFolderRule::systemFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("system");
    QTest::newRow("/usr/bin") << "/usr/bin" << true;
    QTest::newRow("/usr/local/bin") << "/usr/local/bin" << true;
    // The folder itself counts too, although it has no slash after it that a comparison with
    // "/usr/" could match.
    QTest::newRow("/usr itself") << "/usr" << true;
    QTest::newRow("/opt/x") << "/opt/x" << true;
    QTest::newRow("/bin") << "/bin" << true;
    // The match must end at a path separator: a bare comparison with the first four characters
    // would take /usrx for /usr.
    QTest::newRow("/usrx is not /usr") << "/usrx/bin" << false;
    QTest::newRow("home") << "/home/ann/bin" << false;
    QTest::newRow("temporary") << "/tmp/x" << false;
}

void TestFolderRule::systemFolders()
{
    QFETCH(QString, folder);
    QFETCH(bool, system);
    QCOMPARE(FolderRule::isSystemFolder(folder), system);
}

// With true the data lie in the executable's own folder. With false they lie in share/gleanbox/
// beside it, so /usr/bin leads to /usr/share/gleanbox/.
void TestFolderRule::dataFolder()
{
    QCOMPARE(FolderRule::dataFolder(QStringLiteral("/home/ann/Gleanbox"), true), QStringLiteral("/home/ann/Gleanbox/"));
    QCOMPARE(FolderRule::dataFolder(QStringLiteral("/usr/bin"), false), QStringLiteral("/usr/share/gleanbox/"));
}

void TestFolderRule::gatherSeesTheSettingsFile()
{
    QTemporaryDir dir;
    FolderRule::Facts facts = FolderRule::Facts::gather(dir.path());
    QVERIFY(facts.executableFolderWritable);
    QVERIFY(!facts.executableFolderHoldsSettings);
    // The file stays empty, so its presence alone must count as holding settings.
    QFile settings(dir.filePath(QStringLiteral("Gleanbox.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.close();
    // Facts is a snapshot: the file made since the first call shows only after gathering again.
    facts = FolderRule::Facts::gather(dir.path());
    QVERIFY(facts.executableFolderHoldsSettings);
    QCOMPARE(facts.home, QDir::homePath());
    QVERIFY(!facts.installedLayout);

    // bin/ beside share/gleanbox/Help.txt is an installed layout, unless the
    // help file is beside the executable too.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("share/gleanbox")));
    QFile help(dir.filePath(QStringLiteral("share/gleanbox/Help.txt")));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.close();
    // The folder passed is bin, so the help file is found by going up one level and down into
    // share/gleanbox.
    QVERIFY(FolderRule::Facts::gather(dir.filePath(QStringLiteral("bin"))).installedLayout);
    QVERIFY(QFile::copy(help.fileName(), dir.filePath(QStringLiteral("bin/Help.txt"))));
    QVERIFY(!FolderRule::Facts::gather(dir.filePath(QStringLiteral("bin"))).installedLayout);
}

QTEST_GUILESS_MAIN(TestFolderRule)
#include "tst_folderrule.moc"
