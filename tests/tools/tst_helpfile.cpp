#include "apperror.h"
#include "helpfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestHelpFile : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void readsTheFile();
    void missingFileGivesNoRows();
    void unreadableFileIsReportedWithoutEndingTheProgram();
};

void TestHelpFile::rows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("CR LF") << QByteArray("a\r\nb  c") << QStringList{" a", " b  c"};
    QTest::newRow("CR LF at the end adds no row") << QByteArray("a\r\nb  c\r\n") << QStringList{" a", " b  c"};
    QTest::newRow("lone CR") << QByteArray("a\rb  c\r") << QStringList{" a", " b  c"};
    QTest::newRow("lone LF ends a row") << QByteArray("a\nb\r\nc") << QStringList{" a", " b", " c"};
    QTest::newRow("LF lines") << QByteArray("a\nb\n") << QStringList{" a", " b"};
    QTest::newRow("empty line is one space") << QByteArray("a\r\n\r\nb") << QStringList{" a", " ", " b"};
    QTest::newRow("mixed endings") << QByteArray("one\rtwo\r\nthree") << QStringList{" one", " two", " three"};
    QTest::newRow("empty file") << QByteArray("") << QStringList{};
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9") << QStringList{QStringLiteral(" caf\u00e9")};
    QTest::newRow("Latin-1 kept byte for byte") << QByteArray("caf\xe9") << QStringList{QStringLiteral(" caf\u00e9")};
}

void TestHelpFile::rows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    QCOMPARE(HelpFile::rows(bytes), rows);
}

void TestHelpFile::readsTheFile()
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("Help.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("GLEANBOX HELP\r\n\r\nkeys");
    f.close();
    QCOMPARE(HelpFile::read(f.fileName()), (QStringList{" GLEANBOX HELP", " ", " keys"}));
}

void TestHelpFile::missingFileGivesNoRows()
{
    QTemporaryDir dir;
    QCOMPARE(HelpFile::read(dir.filePath(QStringLiteral("Help.txt"))), QStringList{});
}

void TestHelpFile::unreadableFileIsReportedWithoutEndingTheProgram()
{
    // Errors 70 and 75 end the program as settings-file errors; a help file
    // that cannot be read must not.
    QTemporaryDir dir;
    const QString folderPath = dir.filePath(QStringLiteral("Help.txt"));
    QVERIFY(QDir().mkpath(folderPath));
    const QString lockedPath = dir.filePath(QStringLiteral("Locked.txt"));
    QFile locked(lockedPath);
    QVERIFY(locked.open(QIODevice::WriteOnly));
    locked.write("secret");
    locked.close();
    QVERIFY(locked.setPermissions(QFileDevice::Permissions()));
    const bool root = ::geteuid() == 0; // root reads the file all the same

    for (const QString &path : {folderPath, lockedPath}) {
        if (path == lockedPath && root)
            continue;
        try {
            HelpFile::read(path);
            QFAIL(qPrintable(QStringLiteral("no error for ") + path));
        } catch (const AppError &error) {
            QCOMPARE(error.number(), 57);
            QVERIFY2(error.description().contains(QStringLiteral("help file")), qPrintable(error.description()));
        }
    }
}

QTEST_GUILESS_MAIN(TestHelpFile)
#include "tst_helpfile.moc"
