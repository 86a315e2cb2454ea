#include "terminationsignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

// A termination signal reaches the event loop instead of ending the program.
class TestTerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void aSignalBecomesAnEvent_data();
    void aSignalBecomesAnEvent();
};

void TestTerminationSignals::aSignalBecomesAnEvent_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM, a plain kill") << int(SIGTERM);
    QTest::newRow("SIGINT, Ctrl+C") << int(SIGINT);
    QTest::newRow("SIGHUP, the terminal closed") << int(SIGHUP);
}

void TestTerminationSignals::aSignalBecomesAnEvent()
{
    QFETCH(int, number);
    TerminationSignals termination;
    QSignalSpy arrived(&termination, &TerminationSignals::arrived);
    QCOMPARE(::raise(number), 0);
    // Nothing happens inside the handler: the event loop's turn tells it.
    QCOMPARE(arrived.count(), 0);
    QVERIFY(arrived.wait(2000));
    QCOMPARE(arrived.count(), 1);
    QCOMPARE(arrived.first().first().toInt(), number);
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
