#include "app.h"
#include "clock.h"
#include "form1.h"
#include "liststore.h"
#include "posixfileattributes.h"
#include "qtclipboard.h"
#include "qtdesk.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    // One look on every desktop: the coloured buttons keep their colours.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QtClipboard clipboard;
    PosixFileAttributes files;
    SystemClock clock;
    QtDesk desk;
    App app(Services{clipboard, files, clock, desk});
    app.setAppDir(QCoreApplication::applicationDirPath());
    app.setTempDir(qEnvironmentVariable("TEMP"));

    Form1 form1(app);
    desk.setMainWindow(&form1);

    app.list().fillListSelector();
    app.list().setSelectorPosition(0);
    app.list().openListFiles();
    app.list().listProcess(-1, Load);
    form1.show();
    form1.Return_Focus_To_List();
    app.setAppReady(true);
    return qapp.exec();
}
