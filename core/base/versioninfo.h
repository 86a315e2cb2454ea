#pragma once

#include <QString>

// The program's version information, fixed when the program is built.
namespace VersionInfo {

// The product name, "Gleanbox".
QString fileDescription();
int majorVersion();
int minorVersion();
int revision();
// The release comment, holding the release date.
QString comment();
// The product's web page, the About window's link.
QString webPage();
// The name of the desktop entry, without ".desktop".
QString desktopId();

// The About window's text: name, version, comment and the program folder,
// lines separated by LF.
QString aboutText(const QString &appDir);

} // namespace VersionInfo
