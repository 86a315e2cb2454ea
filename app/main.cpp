#include "app.h"
#include "clock.h"
#include "feedback.h"
#include "liststore.h"
#include "listmodel.h"
#include "posixfileattributes.h"
#include "qtclipboard.h"
#include "qtdesk.h"

#include <QApplication>
#include <QListView>

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    QtClipboard clipboard;
    PosixFileAttributes files;
    SystemClock clock;
    QtDesk desk;
    App app(Services{clipboard, files, clock, desk});
    app.setAppDir(QCoreApplication::applicationDirPath());
    app.setTempDir(qEnvironmentVariable("TEMP"));

    QListView view;
    ListModel model(app.list());
    view.setUniformItemSizes(true);
    view.setModel(&model);
    desk.setMainWindow(&view);
    QObject::connect(&app.feedback(), &Feedback::titleChanged, &view, &QWidget::setWindowTitle);

    app.list().fillListSelector();
    app.list().setSelectorPosition(0);
    app.list().openListFiles();
    app.list().listProcess(-1, Load);
    view.show();
    app.setAppReady(true);
    return qapp.exec();
}
