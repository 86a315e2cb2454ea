/*
 * Follows an item from the list window out to the desktop: an address opened, a program started
 * with or without raised rights, a text copied, a refusal reported and a folder stored through the
 * Get Path window. The real shell service does the work, while recorders in place of the desktop's
 * helpers write down how they were called. Each test selects one of the three rows written in
 * init(), presses a key or a button and then polls for the record. Rows are known by index, so
 * their order in init() matters.
 */
#include "app.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
#include "getpathdialog.h"
#include "getpath.h"
#include "linuxshell.h"
#include "listbox.h"
#include "liststore.h"
#include "standins.h"
#include "testapp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// Open/run and Get Path on the real main window, through the real shell
// service with recording stand-ins for the desktop's helpers.
class TestMainWindowOpenRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void f4OpensTheAddressWithoutItsLabel();
    void openRunButtonDoesTheSame();
    void ctrlF4StartsTheProgramElevatedInTheFolder();
    void f4OnTheSameItemIsNotElevated();
    void ctrlSpaceCopiesTheUnlabelledText();
    void refusalShowsTheCode();
    void getPathStoresAFolderAndClosesWhenTheMainWindowIsActive();

private:
    void select(int row);
    GetPathDialog *getPathDialog() const;

    std::unique_ptr<StandIns> m_standIns;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Holds over all tests, while the other objects are built anew for each. It is declared before
    // the app, which is given its address.
    LinuxShell m_shell;
    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<MainWindow> m_form;
    std::unique_ptr<PopupWindows> m_popups;
    QString m_folder;
};

void TestMainWindowOpenRun::init()
{
    m_standIns = std::make_unique<StandIns>();
    m_dir = std::make_unique<QTemporaryDir>();
    // canonicalPath() resolves symbolic links, so the text can equal the folder that a started
    // program reports. The space in the name means that the quotes around it in the item matter.
    m_folder = QDir(m_dir->path()).canonicalPath() + QStringLiteral("/my folder");
    QVERIFY(QDir().mkpath(m_folder));
    // The tool exists only in this folder, so it can run only if the item's folder part is used.
    m_standIns->addRecorderAt(m_folder + QStringLiteral("/tool"), QStringLiteral("tool"));
    m_t = std::make_unique<TestApp>(&m_shell);
    // Row 0 is a labelled address, row 1 a label with a quoted folder, a program and its argument,
    // and row 2 a bare program name.
    const QString items = QStringLiteral("[site] https://example.org/a?b=1\r\n[admin] \"%1\" tool -v\r\nsh").arg(m_folder);
    writeBytes(m_t->progFile(QStringLiteral("Gleanbox1.txt")), items.toUtf8());
    m_form = std::make_unique<MainWindow>(mainWindowLogic(m_t->app));
    m_popups = std::make_unique<PopupWindows>(popupLogic(m_t->app), *m_form);
    openList(*m_t, QByteArray());
    m_t->app.list().listProcess(0, ListOp::Load);
    m_t->app.errors().setAppReady(true);
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->list()->setFocus();
}

void TestMainWindowOpenRun::cleanup()
{
    m_popups.reset();
    m_form.reset();
    m_t.reset();
    m_dir.reset();
    m_standIns.reset();
}

void TestMainWindowOpenRun::select(int row)
{
    ListBox *list = m_form->list();
    // visualRect() gives viewport coordinates, and an item view takes its mouse events there, so
    // the click goes to the viewport and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    QCOMPARE(m_t->app.list().selectedRow(), row);
}

// topLevelWidgets() includes hidden windows, so a dialog that was closed but not deleted is found
// too. The result is null when there is none.
GetPathDialog *TestMainWindowOpenRun::getPathDialog() const
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *f = qobject_cast<GetPathDialog *>(w))
            return f;
    }
    return nullptr;
}

void TestMainWindowOpenRun::f4OpensTheAddressWithoutItsLabel()
{
    select(0);
    QTest::keyClick(m_form->list(), Qt::Key_F4);
    QTRY_VERIFY(m_standIns->called(QStringLiteral("xdg-open")));
    // The first entry of a record is the folder the helper ran in, so mid(1) leaves the arguments.
    // The label "[site]" must not be among them.
    QCOMPARE(m_standIns->record(QStringLiteral("xdg-open")).mid(1), QStringList{"https://example.org/a?b=1"});
    QVERIFY(m_t->desk.timed.isEmpty());
}

void TestMainWindowOpenRun::openRunButtonDoesTheSame()
{
    select(0);
    qobject_cast<QAbstractButton *>(m_form->control(QStringLiteral("Command6")))->click();
    QTRY_VERIFY(m_standIns->called(QStringLiteral("xdg-open")));
    QCOMPARE(m_standIns->record(QStringLiteral("xdg-open")).mid(1), QStringList{"https://example.org/a?b=1"});
}

void TestMainWindowOpenRun::ctrlF4StartsTheProgramElevatedInTheFolder()
{
    select(1);
    QTest::keyClick(m_form->list(), Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(m_standIns->called(QStringLiteral("pkexec")));
    // The run starts in the item's folder, "tool" has become a full path inside it, and "-v" is
    // passed on unchanged.
    QCOMPARE(m_standIns->record(QStringLiteral("pkexec")),
             (QStringList{m_folder, "--keep-cwd", m_folder + "/tool", "-v"}));
    QVERIFY(!m_standIns->called(QStringLiteral("tool")));
}

void TestMainWindowOpenRun::f4OnTheSameItemIsNotElevated()
{
    select(1);
    // The elevated start comes first on purpose: the plain F4 after it shows that the raised
    // rights do not carry over.
    QTest::keyClick(m_form->list(), Qt::Key_F4, Qt::ControlModifier);
    QTRY_VERIFY(m_standIns->called(QStringLiteral("pkexec")));
    QTest::keyClick(m_form->list(), Qt::Key_F4);
    QTRY_VERIFY(m_standIns->called(QStringLiteral("tool")));
    QCOMPARE(m_standIns->record(QStringLiteral("tool")), (QStringList{m_folder, "-v"}));
}

void TestMainWindowOpenRun::ctrlSpaceCopiesTheUnlabelledText()
{
    select(1);
    QTest::keyClick(m_form->list(), Qt::Key_Space, Qt::ControlModifier);
    // Only the label "[admin] " is dropped; the quotes around the folder belong to the text and
    // stay.
    QCOMPARE(m_t->clipboard.held(), QStringLiteral("\"%1\" tool -v").arg(m_folder));
    QVERIFY(m_t->app.feedback().title().contains(QStringLiteral("tool -v")));
}

void TestMainWindowOpenRun::refusalShowsTheCode()
{
    // Only the stand-ins on PATH: "sh" is found nowhere.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", m_standIns->binDir().toLocal8Bit());
    select(2);
    QTest::keyClick(m_form->list(), Qt::Key_F4);
    // Put back before the comparisons, because a failed one leaves the function at once and later
    // tests would run with the short PATH.
    qputenv("PATH", oldPath);
    QCOMPARE(m_t->desk.timed.size(), 1);
    QCOMPARE(m_t->desk.timed.first().text, QStringLiteral("Unable to open \n(code 2)"));
}

void TestMainWindowOpenRun::getPathStoresAFolderAndClosesWhenTheMainWindowIsActive()
{
    qobject_cast<QAbstractButton *>(m_form->control(QStringLiteral("Command12")))->click();
    // The QPointer turns null if the dialog is deleted, so the later checks can tell a hidden
    // window from a destroyed one.
    QPointer<GetPathDialog> window = getPathDialog();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Get Path"));

    // Point the window at the test's folder; from there on the user clicks.
    m_t->app.getPath().start(QDir(m_dir->path()).canonicalPath(), {QStringLiteral("/")});
    auto *dir1 = window->findChild<QListWidget *>(QStringLiteral("Dir1"));
    // Matches on the end of the text, so whatever an entry shows before the folder's name does not
    // matter.
    const QList<QListWidgetItem *> found = dir1->findItems(QStringLiteral("my folder"), Qt::MatchEndsWith);
    QCOMPARE(found.size(), 1);
    QTest::mouseClick(dir1->viewport(), Qt::LeftButton, {}, dir1->visualItemRect(found.first()).center());
    auto *saveDir = window->findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(saveDir->isEnabled());
    QTest::mouseClick(saveDir, Qt::LeftButton);
    // The three rows from init() are 0 to 2, so the stored folder is the new row 3, in quotes
    // because of its space.
    QCOMPARE(m_t->app.list().item(3), QStringLiteral("\"%1\"").arg(m_folder));
    QVERIFY(window->isVisible());

    m_form->activateWindow();
    // Activating the main window is the only step in between, so that is what hides the dialog.
    // The window system reports it later, hence the polling.
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

    // The button opens it again, afresh.
    qobject_cast<QAbstractButton *>(m_form->control(QStringLiteral("Command12")))->click();
    QTRY_VERIFY(window->isVisible());
    // The same dialog object is shown again, but its button for saving is disabled until a folder
    // is picked anew.
    QCOMPARE(getPathDialog(), window.data());
    QVERIFY(!saveDir->isEnabled());
}

QTEST_MAIN(TestMainWindowOpenRun)
#include "tst_mainwindowopenrun.moc"
