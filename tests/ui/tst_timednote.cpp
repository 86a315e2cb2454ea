#include "fakeclipboard.h"
#include "timednote.h"
#include "qtdesk.h"
#include "windowlayout.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

using WindowLayout::toPixels;

class TestTimedNote : public QObject
{
    Q_OBJECT

private slots:
    void placeSizeAndLook();
    void closesWhenItsTimeIsUp();
    void aNewMessageReplacesTheOldAndStartsAgain();
    void escapeCloses();
};

void TestTimedNote::placeSizeAndLook()
{
    FakeClipboard clipboard;
    QtDesk desk(clipboard);
    const QRect twips(3500, 5000, 2600, 700);
    desk.showTimedMessage(QStringLiteral("R&D\nsecond line"), twips, 1500);
    TimedNote *form = desk.timedMessageWindow();
    QVERIFY(form);
    QVERIFY(desk.timedMessageVisible());
    QCOMPARE(form->geometry(), toPixels(twips));
    QCOMPARE(form->label()->geometry(), toPixels(QRect(50, 50, 2500, 600)));
    QCOMPARE(form->label()->text(), QStringLiteral("R&D\nsecond line"));
    QCOMPARE(form->label()->textFormat(), Qt::PlainText);
    QVERIFY(form->label()->wordWrap());
    QCOMPARE(form->label()->font().family(), QStringLiteral("Arial"));
    QCOMPARE(form->label()->font().pointSizeF(), 8.25);
    QCOMPARE(form->windowTitle(), QStringLiteral("Gleanbox"));
    QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form->windowType(), Qt::Tool); // not in the task bar
    QVERIFY(form->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(form->timer()->interval(), 1500);
}

void TestTimedNote::closesWhenItsTimeIsUp()
{
    FakeClipboard clipboard;
    QtDesk desk(clipboard);
    QElapsedTimer clock;
    clock.start();
    desk.showTimedMessage(QStringLiteral("note"), QRect(0, 0, 600, 500), 300);
    QVERIFY(desk.timedMessageVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!desk.timedMessageVisible(), 3000);
    QVERIFY(clock.elapsed() >= 290);
}

void TestTimedNote::aNewMessageReplacesTheOldAndStartsAgain()
{
    FakeClipboard clipboard;
    QtDesk desk(clipboard);
    QElapsedTimer clock;
    clock.start();
    desk.showTimedMessage(QStringLiteral("first"), QRect(0, 0, 600, 500), 400);
    QTRY_VERIFY(clock.elapsed() >= 250);
    desk.showTimedMessage(QStringLiteral("second"), QRect(150, 150, 900, 500), 600);
    clock.restart();
    TimedNote *form = desk.timedMessageWindow();
    QCOMPARE(form->label()->text(), QStringLiteral("second"));
    QCOMPARE(form->geometry(), toPixels(QRect(150, 150, 900, 500)));
    QCOMPARE(form->timer()->interval(), 600);
    // The timer started again: the first message had at most 150 ms left.
    QVERIFY(form->timer()->remainingTime() > 300);
    QTRY_VERIFY(clock.elapsed() >= 300); // the first message's time has passed
    QVERIFY(desk.timedMessageVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!desk.timedMessageVisible(), 3000);
}

void TestTimedNote::escapeCloses()
{
    FakeClipboard clipboard;
    QtDesk desk(clipboard);
    // The program cancels what waits for a second click there.
    int cancelled = 0;
    connect(&desk, &QtDesk::timedMessageEscaped, this, [&] { ++cancelled; });
    QWidget other;
    other.show();
    desk.showTimedMessage(QStringLiteral("note"), QRect(0, 0, 600, 500), 5000);
    TimedNote *form = desk.timedMessageWindow();
    bool escaped = false;
    connect(form, &TimedNote::escapePressed, this, [&] { escaped = true; });
    QTest::keyClick(&other, Qt::Key_Escape);
    QVERIFY(escaped);
    QCOMPARE(cancelled, 1);
    QVERIFY(!desk.timedMessageVisible());
    QVERIFY(!form->timer()->isActive());
}

QTEST_MAIN(TestTimedNote)
#include "tst_timednote.moc"
