#include "versioninfo.h"

#include "programversion.h"

QString VersionInfo::fileDescription()
{
    return QStringLiteral(GLEANBOX_PRODUCT_NAME);
}

int VersionInfo::majorVersion()
{
    return GLEANBOX_VERSION_MAJOR;
}

int VersionInfo::minorVersion()
{
    return GLEANBOX_VERSION_MINOR;
}

int VersionInfo::revision()
{
    return GLEANBOX_VERSION_PATCH;
}

QString VersionInfo::comment()
{
    return QStringLiteral(GLEANBOX_RELEASE_COMMENT);
}

QString VersionInfo::webPage()
{
    return QStringLiteral(GLEANBOX_HOMEPAGE);
}

QString VersionInfo::desktopId()
{
    return QStringLiteral(GLEANBOX_APP_ID);
}

QString VersionInfo::aboutText(const QString &appDir)
{
    const QChar lf(QLatin1Char('\n'));
    return fileDescription() + lf + QStringLiteral("version  ")
           + QStringLiteral("%1.%2.%3").arg(majorVersion()).arg(minorVersion()).arg(revision()) + lf + comment()
           + lf + lf + QStringLiteral("path  ") + appDir;
}
