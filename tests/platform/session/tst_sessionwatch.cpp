/*
 * Plays sequences of data requests and Quit events to a SessionWatch and checks what
 * sessionEnding() then says. The rows expect true only when a Quit reaches the watched object
 * after at least one data request; either of them alone is not enough. A bare QObject takes the
 * application's place, so no real session or application quit is involved.
 */
#include "sessionwatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

// The session manager's requests, played on a stand-in application object.
class TestSessionWatch : public QObject
{
    Q_OBJECT

private slots:
    void closeComesFromTheSessionEnding_data();
    void closeComesFromTheSessionEnding();
    void aQuitOfAnotherObjectIsNoSessionEnd();
};

void TestSessionWatch::closeComesFromTheSessionEnding_data()
{
    QTest::addColumn<QString>("requests"); // d: data asked for, q: quit
    QTest::addColumn<bool>("ending");
    QTest::newRow("a close without any request") << "" << false;
    QTest::newRow("a checkpoint, then the user closes") << "d" << false;
    // The same input as the checkpoint above: the watch is told of the data request alone, so both
    // must give the same answer.
    QTest::newRow("a cancelled logout, then the user closes") << "d" << false;
    QTest::newRow("two checkpoints, then the user closes") << "dd" << false;
    QTest::newRow("the logout goes through") << "dq" << true;
    QTest::newRow("a checkpoint, later a logout that goes through") << "ddq" << true;
    QTest::newRow("a quit that no data request announced") << "q" << false;
}

void TestSessionWatch::closeComesFromTheSessionEnding()
{
    QFETCH(QString, requests);
    QFETCH(bool, ending);
    QObject application;
    SessionWatch watch(&application);
    for (QChar request : requests) {
        if (request == QLatin1Char('d')) {
            watch.commitDataRequested();
        } else {
            QEvent quit(QEvent::Quit);
            // sendEvent() delivers before it returns and leaves the event with the caller, so it
            // can live on the stack and the result can be read without an event loop.
            QCoreApplication::sendEvent(&application, &quit);
        }
    }
    QCOMPARE(watch.sessionEnding(), ending);
}

void TestSessionWatch::aQuitOfAnotherObjectIsNoSessionEnd()
{
    QObject application;
    QObject other;
    SessionWatch watch(&application);
    // The data request comes first so that the receiver of the Quit is the one thing that can keep
    // the answer false.
    watch.commitDataRequested();
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(&other, &quit);
    QVERIFY(!watch.sessionEnding());
    // The application object may go first; the watch outlives it quietly.
    {
        QObject shortLived;
        SessionWatch late(&shortLived);
        late.commitDataRequested();
        QCoreApplication::sendEvent(&shortLived, &quit);
        QVERIFY(late.sessionEnding());
    }
}

QTEST_GUILESS_MAIN(TestSessionWatch)
#include "tst_sessionwatch.moc"
