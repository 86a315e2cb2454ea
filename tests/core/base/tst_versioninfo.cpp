#include "versioninfo.h"

#include <QTest>

// The build's own figures, handed to this test by CMake beside the header
// the program is built with.
class TestVersionInfo : public QObject
{
    Q_OBJECT

private slots:
    void numbersComeFromTheBuild();
    void aboutText();
};

void TestVersionInfo::numbersComeFromTheBuild()
{
    QCOMPARE(VersionInfo::fileDescription(), QStringLiteral("Gleanbox"));
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(VersionInfo::majorVersion())
                                .arg(VersionInfo::minorVersion())
                                .arg(VersionInfo::revision());
    QCOMPARE(version, QStringLiteral(BUILD_VERSION));
    QCOMPARE(VersionInfo::comment(), QStringLiteral(BUILD_RELEASE_COMMENT));
    QVERIFY(VersionInfo::comment().contains(QStringLiteral(BUILD_RELEASE_YEAR)));
    QCOMPARE(VersionInfo::webPage(), QStringLiteral(BUILD_HOMEPAGE));
    QVERIFY(VersionInfo::webPage().startsWith(QStringLiteral("https://")));
    QCOMPARE(VersionInfo::desktopId(), QStringLiteral(BUILD_APP_ID));
}

void TestVersionInfo::aboutText()
{
    const QString expected = QStringLiteral("Gleanbox\nversion  ") + QStringLiteral(BUILD_VERSION) + QLatin1Char('\n')
                             + VersionInfo::comment() + QStringLiteral("\n\npath  /home/u/Gleanbox/");
    QCOMPARE(VersionInfo::aboutText(QStringLiteral("/home/u/Gleanbox/")), expected);
}

QTEST_GUILESS_MAIN(TestVersionInfo)
#include "tst_versioninfo.moc"
