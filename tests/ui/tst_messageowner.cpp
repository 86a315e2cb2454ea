#include "app.h"
#include "fakeclipboard.h"
#include "fakeclock.h"
#include "fakeprinter.h"
#include "fakeshell.h"
#include "getpathdialog.h"
#include "timednote.h"
#include "printlistdialog.h"
#include "getpath.h"
#include "liststore.h"
#include "mathevaluatorwindow.h"
#include "mathsession.h"
#include "posixfileattributes.h"
#include "qtdesk.h"
#include "testapp.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// Whether `w` becomes the active window within a few seconds.
bool becomesActive(QWidget *w)
{
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

// A message box as the user met it: its caption and the window it stood on.
struct SeenBox
{
    QString title;
    QPointer<QWidget> owner;
};

// Answers the next message box with OK as a user would, once it is up,
// from inside the program's wait; what it saw is kept.
class BoxAnswer : public QObject
{
public:
    BoxAnswer()
    {
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            m_poll.stop();
            seen.append({box->windowTitle(), box->parentWidget()});
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            QTest::mouseClick(ok ? ok : box->buttons().first(), Qt::LeftButton);
        });
        m_poll.start();
    }
    QList<SeenBox> seen;

private:
    QTimer m_poll;
};

} // namespace

// The program's logic on the real desk, so its message boxes are real ones;
// a plain window with a list stands for the main window.
class TestMessageOwner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mathBoxesBelongToTheEvaluator_data();
    void mathBoxesBelongToTheEvaluator();
    void aReportFromPrintListStaysWithIt();
    void aBoxWithNoPopUpActiveBelongsToTheMainWindow();
    void aDriveGoneFromGetPathIsToldOverTheMainWindow();
    void aBoxNeverStandsOnTheTimedPopUp();

private:
    void showMainWindow();

    TestFolders m_folders;
    FakeClipboard m_clipboard;
    PosixFileAttributes m_files;
    FakeClock m_clock;
    std::unique_ptr<QtDesk> m_desk;
    FakeShell m_shell;
    FakePrinter m_printer;
    std::unique_ptr<App> m_app;
    std::unique_ptr<QWidget> m_main;
    QListWidget *m_list = nullptr;
};

void TestMessageOwner::init()
{
    m_desk = std::make_unique<QtDesk>(m_clipboard);
    m_printer = FakePrinter();
    m_app = std::make_unique<App>(Services{m_clipboard, m_files, m_clock, *m_desk, m_shell, &m_printer});
    m_app->folders().setAppDir(m_folders.prog());
    m_app->folders().setTempDir(m_folders.temp());
    m_main = std::make_unique<QWidget>();
    m_main->setWindowTitle(QStringLiteral("main window"));
    m_list = new QListWidget(m_main.get());
    m_list->addItem(QStringLiteral("first"));
    auto *layout = new QVBoxLayout(m_main.get());
    layout->addWidget(m_list);
    m_main->setFocusProxy(m_list);
    m_desk->setMainWindow(m_main.get());
    showMainWindow();
}

void TestMessageOwner::cleanup()
{
    m_main.reset();
    m_app.reset();
    m_desk.reset();
}

void TestMessageOwner::showMainWindow()
{
    m_main->show();
    m_main->activateWindow();
    QVERIFY(becomesActive(m_main.get()));
    m_list->setFocus();
}

void TestMessageOwner::mathBoxesBelongToTheEvaluator_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");

    QTest::newRow("Vocabulary") << QStringLiteral("2 * 3") << QStringLiteral("Command4")
                                << QStringLiteral("Vocabulary");
    QTest::newRow("Tokens after an error") << QStringLiteral("2 + x") << QStringLiteral("Command5")
                                           << QStringLiteral("Token List");
    QTest::newRow("Tokens after a result") << QStringLiteral("2 + 3") << QStringLiteral("Command5")
                                           << QStringLiteral("Token List");
    QTest::newRow("Trace") << QStringLiteral("1 + 2") << QStringLiteral("Command6") << QStringLiteral("Trace");
}

void TestMessageOwner::mathBoxesBelongToTheEvaluator()
{
    QFETCH(QString, expression);
    QFETCH(QString, button);
    QFETCH(QString, title);

    MathSession &math = m_app->math();
    auto *form = new MathEvaluatorWindow(math, PopupCommands{m_app->commands(), m_app->runner()}, m_main.get());
    math.openMathEvaluator();
    QVERIFY(becomesActive(form));
    auto *text1 = qobject_cast<QPlainTextEdit *>(form->control(QStringLiteral("Text1")));
    text1->setPlainText(expression);

    BoxAnswer answer;
    QTest::mouseClick(qobject_cast<QPushButton *>(form->control(button)), Qt::LeftButton);
    QCOMPARE(answer.seen.size(), 1);
    QCOMPARE(answer.seen.first().title, title);
    // The box stood on the evaluator, and the keys go back there, to the end
    // of the expression: the next Enter is no new item of the main window's list.
    QCOMPARE(answer.seen.first().owner.data(), form);
    QVERIFY(becomesActive(form));
    QCOMPARE(QApplication::focusWidget(), text1);
    QCOMPARE(text1->textCursor().position(), text1->toPlainText().size());
    QCOMPARE(text1->toPlainText(), expression);
    delete form;
}

void TestMessageOwner::aReportFromPrintListStaysWithIt()
{
    writeBytes(m_app->folders().appDir() + QStringLiteral("Gleanbox1.txt"), "alpha\r\nbeta");
    m_app->lists().fillListSelector();
    m_app->lists().setSelectorPosition(0);
    m_app->list().openListFiles();
    m_app->list().listProcess(0, ListOp::Load);
    m_app->errors().setAppReady(true);
    m_printer.failWith = AppError(68, QStringLiteral("Device unavailable: Office Laser"));

    PrintListDialog form(m_app->list(), m_app->lists(), m_app->errors(), m_app->feedback(), m_printer,
                         PopupCommands{m_app->commands(), m_app->runner()}, m_main.get());
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    form.activateWindow();
    QVERIFY(becomesActive(&form));

    BoxAnswer answer;
    QTest::mouseClick(form.printButton(), Qt::LeftButton);
    QCOMPARE(answer.seen.size(), 1);
    QCOMPARE(answer.seen.first().title, QStringLiteral("Gleanbox"));
    QCOMPARE(answer.seen.first().owner.data(), &form);
    // The report shows the main window, yet the keys stay with Print List.
    QVERIFY(form.isVisible());
    QVERIFY(m_main->isVisible());
    QVERIFY(becomesActive(&form));
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), &form);
}

void TestMessageOwner::aBoxWithNoPopUpActiveBelongsToTheMainWindow()
{
    BoxAnswer answer;
    m_desk->messageBox(QStringLiteral("Nothing to erase"), MessageButtons::Ok, QStringLiteral("Gleanbox"), false);
    QCOMPARE(answer.seen.size(), 1);
    QCOMPARE(answer.seen.first().owner.data(), m_main.get());
    QVERIFY(becomesActive(m_main.get()));
    QCOMPARE(QApplication::focusWidget(), m_list);
}

void TestMessageOwner::aDriveGoneFromGetPathIsToldOverTheMainWindow()
{
    writeBytes(m_app->folders().appDir() + QStringLiteral("Gleanbox1.txt"), "alpha");
    m_app->lists().fillListSelector();
    m_app->lists().setSelectorPosition(0);
    m_app->list().openListFiles();
    m_app->list().listProcess(0, ListOp::Load);
    const QString base = QDir(m_folders.prog()).canonicalPath();
    m_app->getPath().start(base, {QStringLiteral("/"), base, base + QStringLiteral("/unplugged")});
    auto *form = new GetPathDialog(m_app->getPath(), PopupCommands{m_app->commands(), m_app->runner()}, m_main.get());
    form->show();
    form->activateWindow();
    QVERIFY(becomesActive(form));

    // Get Path closes before it tells; the box does not stand on a window
    // that has gone.
    BoxAnswer answer;
    auto *drive1 = form->findChild<QComboBox *>(QStringLiteral("Drive1"));
    drive1->setFocus();
    QTest::keyClick(drive1, Qt::Key_Down);
    QTRY_COMPARE(answer.seen.size(), 1);
    QCOMPARE(answer.seen.first().title, QStringLiteral("Gleanbox"));
    QVERIFY(!form->isVisible());
    QCOMPARE(answer.seen.first().owner.data(), m_main.get());
    QVERIFY(becomesActive(m_main.get()));
    delete form;
}

void TestMessageOwner::aBoxNeverStandsOnTheTimedPopUp()
{
    // Clicked, the timed pop-up is the active window; it goes by itself a
    // moment later, so a box that opens then stands on the main window.
    m_desk->showTimedMessage(QStringLiteral("List is full"), QRect(1500, 1500, 3000, 600), 8000);
    TimedNote *popup = m_desk->timedMessageWindow();
    QVERIFY(popup);
    popup->activateWindow();
    QVERIFY(becomesActive(popup));
    BoxAnswer answer;
    m_desk->messageBox(QStringLiteral("Nothing to swap"), MessageButtons::Ok, QStringLiteral("Gleanbox"), false);
    QCOMPARE(answer.seen.size(), 1);
    QCOMPARE(answer.seen.first().owner.data(), m_main.get());
}

QTEST_MAIN(TestMessageOwner)
#include "tst_messageowner.moc"
