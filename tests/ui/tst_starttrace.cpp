/*
 * Checks the startup marks by catching log messages in a handler and reading the times back out of
 * their text. The handler and the filter rules are global to the process, so init() and cleanup()
 * set and undo them around each test.
 */
#include "starttrace.h"

#include <QListView>
#include <QLoggingCategory>
#include <QStringListModel>
#include <QTest>

#include <ctime>

namespace {

// Shared by the handler and the tests, since a message handler is a plain function without an
// object.
QStringList logged;

void keepMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Messages of other categories, Qt's own among them, must not disturb the test that expects
    // silence.
    if (QByteArray(context.category) == "gleanbox.startup")
        logged.append(message);
}

qint64 nowMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Cuts to whole milliseconds: 5 s and 7999999 ns give 5007.
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The moment of a mark "<moment> at <ms>.<µs>", in whole ms; -1 when not logged.
qint64 markedAt(const QString &moment)
{
    for (const QString &line : std::as_const(logged)) {
        // From "main at 5007.250" the last word is "5007.250", and the part before the dot gives
        // 5007.
        if (line.startsWith(moment + QStringLiteral(" at ")))
            return line.section(QLatin1Char(' '), -1).section(QLatin1Char('.'), 0, 0).toLongLong();
    }
    return -1;
}

} // namespace

class TestStartTrace : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        logged.clear();
        qInstallMessageHandler(keepMessage);
    }
    void cleanup()
    {
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }

    // Off, nothing is written.
    void silentWithoutTheRule()
    {
        StartTrace::mark("main");
        QListView list;
        QStringListModel rows({QStringLiteral("a")});
        list.setModel(&rows);
        StartTrace::markFirstPaint(&list);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTest::qWait(50);
        QVERIFY2(logged.isEmpty(), qPrintable(logged.join(QLatin1Char('\n'))));
    }

    // On, a mark holds the wall clock; the list's mark comes with its first
    // paint that has rows, once.
    void marksTheFirstPaintWithRows()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("gleanbox.startup.info=true"));
        const qint64 before = nowMs();
        StartTrace::mark("main");
        QVERIFY(markedAt(QStringLiteral("main")) >= before);
        QVERIFY(markedAt(QStringLiteral("main")) <= nowMs());

        QListView list;
        QStringListModel rows;
        list.setModel(&rows);
        StartTrace::markFirstPaint(&list);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTest::qWait(50);
        QCOMPARE(markedAt(QStringLiteral("list painted")), -1); // painted empty

        rows.setStringList({QStringLiteral("a"), QStringLiteral("b")});
        QTRY_VERIFY(markedAt(QStringLiteral("list painted")) >= before);
        // Forces a second paint with rows, which must add no second mark.
        list.viewport()->repaint();
        QTest::qWait(50);
        QCOMPARE(logged.filter(QStringLiteral("list painted")).size(), 1);
    }
};

QTEST_MAIN(TestStartTrace)
#include "tst_starttrace.moc"
