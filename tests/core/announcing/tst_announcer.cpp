/*
 * Runs commands in the program that TestApp builds and compares the texts Announcer gives out for
 * a screen reader. The text builders are checked directly from a table; the other tests listen to
 * the announced() signal through a QSignalSpy. init() makes a fresh program with a list of three
 * items for each run, and the tests clear the spy just before the step they look at, so that
 * preparing the list does not count as something said.
 */
#include "announcer.h"
#include "commandrunner.h"
#include "feedback.h"
#include "listselection.h"
#include "liststore.h"
#include "testapp.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// What the program says to a screen reader: the texts, and which of the
// program's doings are said.
class TestAnnouncer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test function and around every data row, so
    // no row sees the list or status left by another.
    void init();
    void cleanup();
    void texts_data();
    void texts();
    void commandsSayWhatTheyDid_data();
    void commandsSayWhatTheyDid();
    void theIdleDotAndAnUnchangedListSayNothing();

private:
    QStringList said() const;

    std::unique_ptr<TestApp> m_t;
    // Watches an object owned by m_t. Declared after it, so it is also destroyed first when the
    // members go down in reverse order.
    std::unique_ptr<QSignalSpy> m_said;
};

void TestAnnouncer::init()
{
    m_t = std::make_unique<TestApp>();
    openList(*m_t, "alpha one\r\nbeta two\r\ngamma three");
    m_t->app.list().listProcess(0, ListOp::Load);
    m_t->app.errors().setAppReady(true);
    // Made last, so that opening and loading the list are not recorded.
    m_said = std::make_unique<QSignalSpy>(&m_t->app.announcer(), &Announcer::announced);
}

void TestAnnouncer::cleanup()
{
    m_said.reset();
    m_t.reset();
}

QStringList TestAnnouncer::said() const
{
    // The spy keeps one argument list per signal; the text is the first argument.
    QStringList out;
    for (const QList<QVariant> &args : *m_said)
        out.append(args.first().toString());
    return out;
}

// The Announcer functions run while the table is being built, so each row already holds the
// finished text and texts() only compares.
void TestAnnouncer::texts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a named list") << Announcer::listText(2, QStringLiteral("shopping"), 14)
                                  << QStringLiteral("List 2, shopping, 14 items");
    // Without a name its comma goes too: "List 7, 3 items", not "List 7, , 3 items".
    QTest::newRow("a list without a name") << Announcer::listText(7, QString(), 3)
                                           << QStringLiteral("List 7, 3 items");
    QTest::newRow("one item") << Announcer::listText(1, QStringLiteral("x"), 1) << QStringLiteral("List 1, x, 1 item");
    // Only a count of 1 takes the singular; 0 is said as "0 items".
    QTest::newRow("no item") << Announcer::listText(99, QString(), 0) << QStringLiteral("List 99, 0 items");
    // Rows count from 0 and are said from 1: row 2 of 10 is "3 of 10".
    QTest::newRow("a place") << Announcer::positionText(2, 10) << QStringLiteral("3 of 10");
    // An empty result stands for nothing to say, both for the idle dot and for an emptied status.
    QTest::newRow("the idle dot") << Announcer::statusText(QStringLiteral(".")) << QString();
    QTest::newRow("an emptied status") << Announcer::statusText(QString()) << QString();
    QTest::newRow("a padded status") << Announcer::statusText(QStringLiteral(" list updated "))
                                     << QStringLiteral("list updated");
    // The CR LF pair becomes a single space, so the note is read as one sentence.
    QTest::newRow("a note of two lines") << Announcer::noteText(QStringLiteral("item 1 does not\r\nmatch item 2"))
                                         << QStringLiteral("item 1 does not match item 2");
}

void TestAnnouncer::texts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// A null answer means that the command asks for no input. The row is the selected item before the
// command, counted from 0.
void TestAnnouncer::commandsSayWhatTheyDid_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a find that fails says the timed note")
        << 0 << int(Command::FindNew) << 0 << QStringLiteral("zzz") << QStringLiteral("String not found");
    QTest::newRow("the status line") << 0 << int(Command::SaveSettings) << 0 << QString()
                                     << QStringLiteral("saved settings");
    QTest::newRow("a move down says the new place") << 0 << int(Command::MoveDown) << 0 << QString()
                                                    << QStringLiteral("2 of 3");
    QTest::newRow("a move up from the bottom") << 2 << int(Command::MoveUp) << 0 << QString()
                                               << QStringLiteral("2 of 3");
    // The place is said even though nothing moved, so the user hears that the top is reached.
    QTest::newRow("a move at the top stays in place") << 0 << int(Command::MoveUp) << 0 << QString()
                                                      << QStringLiteral("1 of 3");
    // The command's number counts from 0 while the spoken list counts from 1, so 1 gives "List 2".
    QTest::newRow("a switch through the selector says the list")
        << 0 << int(Command::SelectList) << 1 << QString() << QStringLiteral("List 2, 1 item");
}

void TestAnnouncer::commandsSayWhatTheyDid()
{
    QFETCH(int, row);
    QFETCH(int, command);
    QFETCH(int, number);
    QFETCH(QString, answer);
    QFETCH(QString, expected);

    // Loading the start row may itself be announced, so it must come before the spy is cleared.
    m_t->app.list().listProcess(qint16(row), ListOp::Load);
    if (!answer.isNull())
        m_t->desk.inputAnswers.append(answer);
    m_said->clear();
    m_t->app.runner().run({Command(command), number});
    // One entry must equal the expected text exactly, but other texts may be said beside it. On
    // failure everything said is printed, joined by "|".
    QVERIFY2(said().contains(expected), qPrintable(said().join(QLatin1Char('|'))));
}

void TestAnnouncer::theIdleDotAndAnUnchangedListSayNothing()
{
    Feedback &feedback = m_t->app.feedback();
    // Ageing turns only an empty status into the dot, so the status is emptied first, and before
    // the spy is cleared.
    feedback.setStatus(QString());
    m_said->clear();
    feedback.ageStatus();
    QCOMPARE(feedback.status(), QStringLiteral("."));
    // This tick takes the dot away again; neither change may be said.
    feedback.ageStatus();
    // A command that leaves the list where it was says no list.
    m_t->app.runner().run({Command::Top});
    // Row 0 was already selected, so Top moves nothing. The whole list is compared here, so a
    // single stray text fails the test.
    QCOMPARE(said(), QStringList());
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
