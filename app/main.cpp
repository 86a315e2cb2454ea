#include "app.h"
#include "clock.h"
#include "controls.h"
#include "form1.h"
#include "liststore.h"
#include "posixfileattributes.h"
#include "printlist.h"
#include "qtclipboard.h"
#include "qtdesk.h"
#include "qtprinter.h"
#include "startup.h"
#include "versioninfo.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    // One look on every desktop: the coloured buttons keep their colours.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(Controls::programIcon());
    QGuiApplication::setDesktopFileName(VersionInfo::desktopId());

    QtClipboard clipboard;
    PosixFileAttributes files;
    SystemClock clock;
    QtDesk desk;
    App app(Services{clipboard, files, clock, desk});
    // With no printer set up, a printout goes to a PDF file beside the list.
    QtPrinter printer([&app] { return PrintList::printoutPath(app.list().listPath()); });

    Form1 form1(app);
    form1.setPrinter(&printer);
    desk.setMainWindow(&form1);
    desk.setClipboard(&clipboard);

    app.startup().Main(QCoreApplication::arguments().mid(1));
    form1.Return_Focus_To_List();
    return qapp.exec();
}
