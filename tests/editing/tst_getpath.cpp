#include "editingtest.h"
#include "getpath.h"

#include <QSignalSpy>
#include <QTest>

class TestGetPath : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startsOnTheFolderWithItsFiles();
    void folderClickOpensAndEnablesSaveDir();
    void fileClickEnablesSaveFile();
    void savedFolderWithASpaceIsQuoted();
    void savedPathsPlainAndSeveralInARow();
    void savedFileAtTheRootHasOneSeparator();
    void activationDisablesBothSaves();
    void driveChangeHidesFilesUntilAFolderIsClicked();
    void driveThatHasGoneClosesThenSays();
    void folderThatCannotOpenIsIgnored();
    void fullListStoresNothing();

private:
    int row(const QString &name) const;

    std::unique_ptr<TestApp> m_t;
    GetPath *m_getPath = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_base;
};

void TestGetPath::init()
{
    m_t = std::make_unique<TestApp>();
    openAndLoad(*m_t, "first");
    m_getPath = &m_t->app.getPath();
    m_dir = std::make_unique<QTemporaryDir>();
    m_base = QDir(m_dir->path()).canonicalPath();
    QDir base(m_base);
    QVERIFY(base.mkpath(QStringLiteral("Program Files/inner")));
    QVERIFY(base.mkpath(QStringLiteral("temp")));
    for (const char *name : {"temp/b.txt", "temp/.hidden", "temp/a file.txt"}) {
        QFile f(base.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    m_getPath->start(m_base, {QStringLiteral("/"), m_base});
}

// The tree row that shows the subfolder `name` of the folder shown.
int TestGetPath::row(const QString &name) const
{
    const QList<FolderEntry> &tree = m_getPath->tree();
    for (int i = 0; i < tree.size(); ++i) {
        if (tree.at(i).kind == FolderEntry::Subfolder && tree.at(i).name == name)
            return i;
    }
    return -1;
}

void TestGetPath::startsOnTheFolderWithItsFiles()
{
    QCOMPARE(m_getPath->folder(), m_base);
    QCOMPARE(m_getPath->driveIndex(), 1);
    QVERIFY(m_getPath->filesShown());
    QCOMPARE(m_getPath->fileFolder(), m_base);
    QVERIFY(m_getPath->files().isEmpty());
    QVERIFY(row(QStringLiteral("temp")) > 0);
    QVERIFY(!m_getPath->saveDirEnabled());
    QVERIFY(!m_getPath->saveFileEnabled());
}

void TestGetPath::folderClickOpensAndEnablesSaveDir()
{
    QSignalSpy changed(m_getPath, &GetPath::changed);
    m_getPath->clickFolder(row(QStringLiteral("temp")));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_getPath->folder(), m_base + "/temp");
    QCOMPARE(m_getPath->fileFolder(), m_base + "/temp");
    QCOMPARE(m_getPath->files(), (QStringList{".hidden", "a file.txt", "b.txt"}));
    QVERIFY(m_getPath->filesShown());
    QVERIFY(m_getPath->saveDirEnabled());
    QVERIFY(!m_getPath->saveFileEnabled());
    QCOMPARE(m_getPath->tree().last().kind, FolderEntry::Current);

    // A parent row walks back up.
    const QList<FolderEntry> &tree = m_getPath->tree();
    m_getPath->clickFolder(int(tree.size()) - 2);
    QCOMPARE(m_getPath->folder(), m_base);
}

void TestGetPath::fileClickEnablesSaveFile()
{
    m_getPath->clickFolder(row(QStringLiteral("temp")));
    m_getPath->clickFile(2);
    QCOMPARE(m_getPath->selectedFile(), QStringLiteral("b.txt"));
    QVERIFY(m_getPath->saveFileEnabled());
    // Opening another folder asks for a file again.
    m_getPath->clickFolder(0);
    QVERIFY(!m_getPath->saveFileEnabled());
    QVERIFY(m_getPath->saveDirEnabled());
}

void TestGetPath::savedFolderWithASpaceIsQuoted()
{
    m_getPath->clickFolder(row(QStringLiteral("Program Files")));
    m_getPath->saveDirPath();
    QCOMPARE(listBytes(*m_t), "first\r\n\"" + (m_base + "/Program Files").toUtf8() + "\"");
    QCOMPARE(m_t->app.list().count(), 2);
}

void TestGetPath::savedPathsPlainAndSeveralInARow()
{
    QSignalSpy closing(m_getPath, &GetPath::closeRequested);
    m_getPath->clickFolder(row(QStringLiteral("temp")));
    m_getPath->saveDirPath();
    m_getPath->clickFile(2);
    m_getPath->saveFilePath();
    m_getPath->clickFile(1);
    m_getPath->saveFilePath();
    const QByteArray temp = (m_base + "/temp").toUtf8();
    QCOMPARE(listBytes(*m_t), "first\r\n" + temp + "\r\n" + temp + "/b.txt\r\n\"" + temp + "/a file.txt\"");
    QCOMPARE(closing.size(), 0);
    QVERIFY(m_t->desk.messages.isEmpty());
}

void TestGetPath::savedFileAtTheRootHasOneSeparator()
{
    m_getPath->clickFolder(0);
    QCOMPARE(m_getPath->folder(), QStringLiteral("/"));
    if (m_getPath->files().isEmpty())
        QSKIP("no file at the root of this system");
    m_getPath->clickFile(0);
    m_getPath->saveFilePath();
    const QString stored = m_t->app.list().item(1);
    QCOMPARE(stored, storedPathText(QLatin1Char('/') + m_getPath->files().first()));
    QVERIFY(!stored.contains(QStringLiteral("//")));
}

void TestGetPath::activationDisablesBothSaves()
{
    m_getPath->clickFolder(row(QStringLiteral("temp")));
    m_getPath->clickFile(0);
    m_getPath->activate();
    QVERIFY(!m_getPath->saveDirEnabled());
    QVERIFY(!m_getPath->saveFileEnabled());
}

void TestGetPath::driveChangeHidesFilesUntilAFolderIsClicked()
{
    m_getPath->clickFolder(row(QStringLiteral("temp")));
    m_getPath->clickFile(0);
    m_getPath->chooseDrive(0);
    QCOMPARE(m_getPath->driveIndex(), 0);
    QCOMPARE(m_getPath->folder(), QStringLiteral("/"));
    QVERIFY(!m_getPath->filesShown());
    QVERIFY(!m_getPath->saveDirEnabled());
    QVERIFY(!m_getPath->saveFileEnabled());
    m_getPath->clickFolder(0);
    QVERIFY(m_getPath->filesShown());
    QVERIFY(m_getPath->saveDirEnabled());
}

void TestGetPath::driveThatHasGoneClosesThenSays()
{
    const QString gone = m_base + "/unplugged";
    m_getPath->start(m_base, {QStringLiteral("/"), m_base, gone});
    bool messageBeforeClose = false;
    connect(m_getPath, &GetPath::closeRequested, this,
            [&] { messageBeforeClose = !m_t->desk.messages.isEmpty(); });
    QSignalSpy closing(m_getPath, &GetPath::closeRequested);
    m_getPath->chooseDrive(2);
    QCOMPARE(closing.size(), 1);
    QVERIFY(!messageBeforeClose);
    QCOMPARE(m_t->desk.messageTexts(), QStringList{"Drive unavailable"});
    QCOMPARE(m_t->desk.messages.first().buttons, MessageButtons::Ok);
    QCOMPARE(m_getPath->driveIndex(), 1);
    QCOMPARE(m_t->app.list().count(), 1);
}

void TestGetPath::folderThatCannotOpenIsIgnored()
{
    const int temp = row(QStringLiteral("temp"));
    QVERIFY(QDir(m_base + "/temp").removeRecursively());
    QSignalSpy changed(m_getPath, &GetPath::changed);
    m_getPath->clickFolder(temp);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(m_getPath->folder(), m_base);
    QVERIFY(!m_getPath->saveDirEnabled());
    QVERIFY(m_t->desk.messages.isEmpty());
    QVERIFY(m_t->desk.timed.isEmpty());
}

void TestGetPath::fullListStoresNothing()
{
    openAndLoad(*m_t, numberedLines(1, 1000));
    const QByteArray before = listBytes(*m_t);
    m_getPath->clickFolder(row(QStringLiteral("temp")));
    m_getPath->saveDirPath();
    QCOMPARE(listBytes(*m_t), before);
    QCOMPARE(timedTexts(m_t->desk), QStringList{"List limited to 1000 items"});
}

QTEST_GUILESS_MAIN(TestGetPath)
#include "tst_getpath.moc"
