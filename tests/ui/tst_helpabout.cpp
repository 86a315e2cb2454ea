#include "aboutwindow.h"
#include "helpwindow.h"
#include "folders.h"
#include "liststore.h"
#include "testapp.h"
#include "versioninfo.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QApplication>

#include <memory>

// The Help Topics and About windows, each opening the other.
class TestHelpAbout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void helpShowsTheFileRows_data();
    void helpShowsTheFileRows();
    void helpIsReadAgainOnEveryActivation();
    void unreadableHelpIsReportedAndTheWindowStays();
    void bothLookAsDesigned_data();
    void bothLookAsDesigned();
    void bothStayOnTheScreen_data();
    void bothStayOnTheScreen();
    void escAndButtonsClose_data();
    void escAndButtonsClose();
    void eachOpensTheOther();
    void aNewHelpWindowWhileTheOldOneIsClosing();
    void aboutText();
    void linkOpensThePageAndCloses();
    void aboutClosesWhenAnotherWindowIsActivated();

private:
    void writeHelp(const QByteArray &bytes);
    QWidget *showWindow(const QString &which);
    QStringList rows(HelpWindow *form) const;
    HelpAboutLogic logic();
    // The addresses handed to the shell to open.
    QStringList openedLinks() const;

    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<QWidget> m_owner;
};

void TestHelpAbout::init()
{
    m_t = std::make_unique<TestApp>();
    openList(*m_t, "item");
    m_owner = std::make_unique<QWidget>();
    m_owner->setGeometry(200, 150, 500, 600);
    m_owner->show();
    m_owner->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_owner.get()));
}

void TestHelpAbout::cleanup()
{
    m_owner.reset();
    m_t.reset();
}

void TestHelpAbout::writeHelp(const QByteArray &bytes)
{
    writeBytes(m_t->app.list().helpPath(), bytes);
}

HelpAboutLogic TestHelpAbout::logic()
{
    return HelpAboutLogic{m_t->app.errors(), m_t->app.list(), m_t->app.folders(), m_t->shell,
                          PopupCommands{m_t->app.commands(), m_t->app.runner()}};
}

QStringList TestHelpAbout::openedLinks() const
{
    QStringList out;
    for (const ShellRequest &request : std::as_const(m_t->shell.requests)) {
        // A link is opened, never explored or run.
        if (request.verb == QLatin1String("open") && request.parameters.isEmpty())
            out.append(request.file);
        else
            out.append(QStringLiteral("unexpected %1 of %2").arg(request.verb, request.file));
    }
    return out;
}

QWidget *TestHelpAbout::showWindow(const QString &which)
{
    QWidget *form = nullptr;
    if (which == QLatin1String("Form5"))
        form = HelpWindow::showFor(logic(), m_owner.get());
    else
        form = AboutWindow::showFor(logic(), m_owner.get());
    // A tool window counts as active with its owner; wait for its own activation.
    if (!QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }))
        qWarning("the window did not become active");
    return form;
}

QStringList TestHelpAbout::rows(HelpWindow *form) const
{
    QStringList out;
    for (int i = 0; i < form->topics()->count(); ++i)
        out.append(form->topics()->item(i)->text());
    return out;
}

void TestHelpAbout::helpShowsTheFileRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("rows with a space in front") << QByteArray("a\r\nb  c\r\n\r\nlast")
                                                << QStringList{" a", " b  c", " ", " last"};
    QTest::newRow("lone CR") << QByteArray("a\rb") << QStringList{" a", " b"};
    QTest::newRow("lone LF") << QByteArray("a\nb") << QStringList{" a", " b"};
    QTest::newRow("no help file") << QByteArray() << QStringList{};
}

void TestHelpAbout::helpShowsTheFileRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    if (!bytes.isNull())
        writeHelp(bytes);
    auto *form = qobject_cast<HelpWindow *>(showWindow(QStringLiteral("Form5")));
    QVERIFY(form);
    QTRY_COMPARE(rows(form), expected);
    // A missing file is no error.
    QVERIFY(m_t->desk.messages.isEmpty());
}

void TestHelpAbout::helpIsReadAgainOnEveryActivation()
{
    writeHelp("first\r\nsecond");
    auto *form = qobject_cast<HelpWindow *>(showWindow(QStringLiteral("Form5")));
    QTRY_COMPARE(rows(form).size(), 2);
    form->topics()->setCurrentRow(1);

    writeHelp("first\r\nsecond\r\nthird");
    m_owner->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_owner.get());
    form->activateWindow();
    QTRY_COMPARE(rows(form), (QStringList{" first", " second", " third"}));
    QCOMPARE(form->topics()->selectedItems().size(), 0);
    // The same window comes forward again.
    QCOMPARE(HelpWindow::showFor(logic(), m_owner.get()), form);
}

void TestHelpAbout::unreadableHelpIsReportedAndTheWindowStays()
{
    QVERIFY(QDir().mkpath(m_t->app.list().helpPath()));
    auto *form = qobject_cast<HelpWindow *>(showWindow(QStringLiteral("Form5")));
    QTRY_COMPARE(m_t->desk.messages.size(), 1);
    QVERIFY(m_t->desk.messages.first().text.contains(QStringLiteral("context = form5_activate")));
    QVERIFY(!m_t->desk.ended);
    QVERIFY(form->isVisible());
    QCOMPARE(form->topics()->count(), 0);
}

void TestHelpAbout::bothLookAsDesigned_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("Help Topics") << "Form5";
    QTest::newRow("About") << "Form2";
}

void TestHelpAbout::bothLookAsDesigned()
{
    QFETCH(QString, which);
    QWidget *form = showWindow(which);
    QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form->windowType(), Qt::Tool); // not in the task bar
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));
    const auto *picture = form->findChild<QLabel *>(QStringLiteral("Picture1"));
    QVERIFY(picture);
    QVERIFY(!picture->pixmap().isNull());
    QVERIFY(picture->geometry().right() > form->width() * 3 / 4);
    QVERIFY(picture->geometry().top() < form->height() / 8);
    // Centred on the owner, to the pixel.
    const QPoint offset = form->frameGeometry().center() - m_owner->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    // The purple frame along the edges.
    const QImage image = form->grab().toImage();
    for (const QPoint &p : {QPoint(0, 0), QPoint(image.width() - 1, image.height() / 2),
                            QPoint(image.width() / 2, image.height() - 1)})
        QCOMPARE(image.pixelColor(p), QColor(128, 0, 128));

    if (auto *help = qobject_cast<HelpWindow *>(form)) {
        QCOMPARE(help->findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("Help Topics"));
        QVERIFY(help->findChild<QLabel *>(QStringLiteral("Label3"))->font().italic());
        QCOMPARE(help->topics()->font().family(), QStringLiteral("Lucida Console"));
        QCOMPARE(help->topics()->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(help->findChild<QPushButton *>(QStringLiteral("Command2"))->text(), QStringLiteral("About"));
        QCOMPARE(help->findChild<QPushButton *>(QStringLiteral("Command1"))->text(), QStringLiteral("Close"));
    } else {
        auto *about = qobject_cast<AboutWindow *>(form);
        QCOMPARE(about->aboutText()->font().family(), QStringLiteral("Arial"));
        QCOMPARE(about->aboutText()->font().pointSizeF(), 9.0);
        QCOMPARE(about->webLink()->font().pointSizeF(), 8.25);
        QVERIFY(about->webLink()->font().underline());
        QCOMPARE(about->webLink()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(about->findChild<QPushButton *>(QStringLiteral("Command2"))->text(), QStringLiteral("Help"));
        QCOMPARE(about->findChild<QPushButton *>(QStringLiteral("Command1"))->text(), QStringLiteral("OK"));
    }
}

void TestHelpAbout::bothStayOnTheScreen_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("corner"); // 0 top left, 1 bottom right
    QTest::newRow("Help Topics, top left") << "Form5" << 0;
    QTest::newRow("Help Topics, bottom right") << "Form5" << 1;
    QTest::newRow("About, top left") << "Form2" << 0;
    QTest::newRow("About, bottom right") << "Form2" << 1;
}

// A main window pushed into a corner of the screen is narrower than these
// windows: centred on it they would stand partly off the screen, their
// buttons out of reach.
void TestHelpAbout::bothStayOnTheScreen()
{
    QFETCH(QString, which);
    QFETCH(int, corner);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(150, 200);
    m_owner->setGeometry(QRect(corner == 0 ? screen.topLeft() : screen.bottomRight() - QPoint(149, 199), size));
    QWidget *form = showWindow(which);
    QVERIFY2(screen.contains(form->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(form->frameGeometry().x()).arg(form->frameGeometry().y())
                            .arg(form->frameGeometry().width()).arg(form->frameGeometry().height())));
}

void TestHelpAbout::escAndButtonsClose_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("esc");
    QTest::newRow("Help Topics, Esc") << "Form5" << true;
    QTest::newRow("Help Topics, Close") << "Form5" << false;
    QTest::newRow("About, Esc") << "Form2" << true;
    QTest::newRow("About, OK") << "Form2" << false;
}

void TestHelpAbout::escAndButtonsClose()
{
    QFETCH(QString, which);
    QFETCH(bool, esc);
    QPointer<QWidget> form = showWindow(which);
    if (esc) {
        QWidget *focused = form->focusWidget() ? form->focusWidget() : form.data();
        QTest::keyClick(focused, Qt::Key_Escape);
    } else {
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    }
    // Closed and unloaded.
    QTRY_VERIFY(form.isNull());
}

void TestHelpAbout::eachOpensTheOther()
{
    QPointer<QWidget> help = showWindow(QStringLiteral("Form5"));
    QTest::mouseClick(help->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    QTRY_VERIFY(help.isNull());
    QPointer<AboutWindow> about = m_owner->findChild<AboutWindow *>();
    QVERIFY(about);
    QTRY_COMPARE(QApplication::activeWindow(), about.data());

    QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    QTRY_VERIFY(about.isNull());
    QPointer<HelpWindow> helpAgain = m_owner->findChild<HelpWindow *>();
    QVERIFY(helpAgain);
    QTRY_VERIFY(helpAgain->isVisible());
}

void TestHelpAbout::aNewHelpWindowWhileTheOldOneIsClosing()
{
    // Help Topics closed and brought up again at once: the old window is not
    // yet gone when the new one comes, and its going leaves the new one's
    // events working.
    writeHelp("first");
    QPointer<HelpWindow> old = qobject_cast<HelpWindow *>(showWindow(QStringLiteral("Form5")));
    QTRY_COMPARE(rows(old), (QStringList{" first"}));
    old->close();
    writeHelp("first\r\nsecond");
    auto *form = qobject_cast<HelpWindow *>(showWindow(QStringLiteral("Form5")));
    QVERIFY(form != old);
    QTRY_COMPARE(rows(form), (QStringList{" first", " second"}));
    QTRY_VERIFY(old.isNull());

    writeHelp("third");
    m_owner->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_owner.get());
    form->activateWindow();
    QTRY_COMPARE(rows(form), (QStringList{" third"}));
}

void TestHelpAbout::aboutText()
{
    auto *about = qobject_cast<AboutWindow *>(showWindow(QStringLiteral("Form2")));
    QTRY_COMPARE(about->aboutText()->text(), VersionInfo::aboutText(m_t->app.folders().appDir()));
    QVERIFY(about->aboutText()->text().endsWith(QStringLiteral("path  ") + m_t->app.folders().appDir()));
    QCOMPARE(about->webLink()->text(), VersionInfo::webPage());
}

void TestHelpAbout::linkOpensThePageAndCloses()
{
    QPointer<AboutWindow> about = qobject_cast<AboutWindow *>(showWindow(QStringLiteral("Form2")));
    QTRY_VERIFY(!about->webLink()->text().isEmpty());
    QTest::mouseClick(about->webLink(), Qt::LeftButton);
    QCOMPARE(openedLinks(), QStringList{VersionInfo::webPage()});
    QTRY_VERIFY(about.isNull());
}

void TestHelpAbout::aboutClosesWhenAnotherWindowIsActivated()
{
    QPointer<QWidget> about = showWindow(QStringLiteral("Form2"));
    QCOMPARE(QApplication::activeWindow(), about.data());
    m_owner->activateWindow();
    QTRY_VERIFY(about.isNull());
    QVERIFY(openedLinks().isEmpty());
}

QTEST_MAIN(TestHelpAbout)
#include "tst_helpabout.moc"
