/*
 * Checks the window title made from the clipboard, the place and duration of timed notes, the
 * error reports and the ageing of the status line. The tests that need state build a fresh Parts,
 * in which Feedback and ErrorReport work on a fake clipboard and a fake desk. The fake desk hands
 * out answers queued beforehand and records the messages and notes, which the tests then read. An
 * error that ends the program shows itself as a ProgramEnded exception.
 */
#include "apperror.h"
#include "errorreport.h"
#include "fakeclipboard.h"
#include "fakedesk.h"
#include "feedback.h"
#include "windowstate.h"

#include <QTest>

#include <cerrno>

namespace {

// Feedback and the error reports on a fake clipboard and desk, nothing else.
struct Parts
{
    // The order matters: members are built from top to bottom, and errors and feedback are given
    // references to those above them.
    FakeClipboard clipboard;
    FakeDesk desk;
    ErrorReport errors{desk};
    WindowState window;
    Feedback feedback{clipboard, desk, errors, window};
};

} // namespace

class TestFeedback : public QObject
{
    Q_OBJECT

private slots:
    void setTitle_data();
    void setTitle();
    void setTitleFallsBackWhenClipboardStaysBusy();
    void timedMessageGeometry_data();
    void timedMessageGeometry();
    void timedMessageInterval_data();
    void timedMessageInterval();
    void reportError_data();
    void reportError();
    void statusAgesOverTicks();
};

// Real text is shown after three spaces, placeholders such as "<no text>" after two. The label
// counts the whole clip, not just the part that is shown.
void TestFeedback::setTitle_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("secret"); // a password manager marked the text
    QTest::newRow("empty") << "" << "  <no text>" << "clip length 0" << false;
    QTest::newRow("whitespace") << " \t\r\n \n" << "  <whitespace>" << "clip length 6" << false;
    QTest::newRow("plain") << "hello" << "   hello" << "clip length 5" << false;
    // The leading CR, LF and tab vanish from the title but still count in the label: 3 + 4 = 7.
    QTest::newRow("starts with break and tab") << "\r\n\tword" << "   word" << "clip length 7" << false;
    // The literal is in two parts because a hex escape takes in every hex digit that follows:
    // "\x01b" would be one character.
    QTest::newRow("control inside") << "a\x01" "b" << "   a b" << "clip length 3" << false;
    QTest::newRow("just under 20000") << QString(19999, QLatin1Char('y')) << "   " + QString(200, QLatin1Char('y'))
                                      << "clip length 19999" << false;
    // From 20000 characters on the label says "clip len" instead of "clip length"; 19999 is the
    // last length with the long wording.
    QTest::newRow("at 20000") << QString(20000, QLatin1Char('y')) << "   " + QString(200, QLatin1Char('y'))
                              << "clip len 20000" << false;
    // The tab and two spaces use up 3 of the 200 characters looked at, so 197 of the z remain; 3 +
    // 24997 makes the 25000 of the label.
    QString long25k = QStringLiteral("\t  ") + QString(24997, QLatin1Char('z'));
    QTest::newRow("25000 with control chars") << long25k << "   " + QString(197, QLatin1Char('z')) << "clip len 25000" << false;
    // Only the first 200 characters are shown: the text after them is not looked at.
    QTest::newRow("200 spaces then text") << QString(200, QLatin1Char(' ')) + "x" << "   " << "clip length 201" << false;
    // A marked text gives away neither its content nor its length. The next row is 20000 long and
    // must not switch to "clip len", as that would tell something about the length.
    QTest::newRow("a password") << "hunter2" << "  <password>" << "clip length <hidden>" << true;
    QTest::newRow("a long password") << QString(20000, QLatin1Char('p')) << "  <password>" << "clip length <hidden>"
                                     << true;
}

void TestFeedback::setTitle()
{
    QFETCH(QString, clip);
    QFETCH(QString, title);
    QFETCH(QString, label);
    QFETCH(bool, secret);
    Parts t;
    t.clipboard.put(clip, secret);
    t.feedback.setTitle();
    QCOMPARE(t.feedback.title(), title);
    QCOMPARE(t.feedback.clipLengthLabel(), label);
    QVERIFY(t.desk.messages.isEmpty());
}

void TestFeedback::setTitleFallsBackWhenClipboardStaysBusy()
{
    Parts t;
    t.clipboard.put(QStringLiteral("held"));
    // Being busy for 1 is overcome by trying again, so the text still appears.
    t.clipboard.busyFor = 1;
    t.feedback.setTitle();
    QCOMPARE(t.feedback.title(), QStringLiteral("   held"));

    // Too long for the tries to outlast: the title falls back to "?" and the label to 1, and no
    // message box interrupts the user.
    t.clipboard.busyFor = 1000;
    t.feedback.setTitle();
    QCOMPARE(t.feedback.title(), QStringLiteral("   ?"));
    QCOMPARE(t.feedback.clipLengthLabel(), QStringLiteral("clip length 1"));
    QVERIFY(t.desk.messages.isEmpty());
}

void TestFeedback::timedMessageGeometry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("expected");
    // Without a break the width is 80 * 30 + 200 = 2600 and the height 500. The left edge lies
    // 4000 before the window's right edge, 1000 + 4000 - 4000 = 1000, and the top 2000 below the
    // window's top.
    QTest::newRow("30 characters") << QString(30, QLatin1Char('m')) << QRect(1000, 500, 4000, 6000)
                                   << QRect(1000, 2500, 2600, 500);
    // Here 1000 + 3000 - 4000 = 0 would lie left of the window, and half the note's width is
    // added: 0 + 1300.
    QTest::newRow("narrow window moves right") << QString(30, QLatin1Char('m')) << QRect(1000, 500, 3000, 6000)
                                               << QRect(1300, 2500, 2600, 500);
    // With breaks the width is 80 times the longer of two counts, plus 150. The counts are the
    // characters up to and including the last break, here 11, and those after it, here 14: 80 * 14
    // + 150 = 1270. Each break adds 200 to the height.
    QTest::newRow("one break after 10") << QString(10, QLatin1Char('a')) + "\n" + QString(14, QLatin1Char('b'))
                                        << QRect(0, 0, 9000, 6000) << QRect(5000, 2000, 1270, 700);
    // Everything up to the last break counts as one stretch: "ab", a break, "cdefgh" and a break
    // make 10, although no line is longer than 6.
    QTest::newRow("two breaks") << "ab\ncdefgh\nij" << QRect(0, 0, 9000, 6000) << QRect(5000, 2000, 80 * 10 + 150, 900);
    QTest::newRow("first line longest") << "abcdefghij\nab" << QRect(0, 0, 9000, 6000)
                                        << QRect(5000, 2000, 80 * 11 + 150, 700);
    // 80 * 100 + 200 = 8200 is brought down to 5000, the width of the window.
    QTest::newRow("wider than window") << QString(100, QLatin1Char('w')) << QRect(200, 300, 5000, 6000)
                                       << QRect(1200, 2300, 5000, 500);
}

void TestFeedback::timedMessageGeometry()
{
    QFETCH(QString, text);
    QFETCH(QRect, main);
    QFETCH(QRect, expected);
    QCOMPARE(Feedback::timedMessageGeometry(text, main), expected);
}

// 9999 is the longest interval taken as given; 10000 and a negative one fall back to 1500.
void TestFeedback::timedMessageInterval_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("shown");
    QTest::newRow("1500") << 1500 << 1500;
    QTest::newRow("3000") << 3000 << 3000;
    QTest::newRow("9999") << 9999 << 9999;
    QTest::newRow("10000") << 10000 << 1500;
    QTest::newRow("negative") << -5 << 1500;
}

void TestFeedback::timedMessageInterval()
{
    QFETCH(int, interval);
    QFETCH(int, shown);
    Parts t;
    t.feedback.timed_msg_long(QStringLiteral("note"), interval);
    QCOMPARE(t.desk.timed.size(), 1);
    QCOMPARE(t.desk.timed.first().interval, shown);
    QCOMPARE(t.errors.errorContext(), QStringLiteral("timed_msg_long"));
}

void TestFeedback::reportError_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("fatal");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QString>("path"); // the file the error names, if any
    const QString report = QStringLiteral("Error 53  \n\"File not found\"\n   context = probe");
    // A fatal report ends the program even though the answer is Ok; when it is not fatal, the
    // answer decides.
    QTest::newRow("fatal") << 53 << true << int(MessageAnswer::Ok) << report << true << "";
    QTest::newRow("ok goes on") << 53 << false << int(MessageAnswer::Ok) << report << false << "";
    QTest::newRow("cancel ends") << 53 << false << int(MessageAnswer::Cancel) << report << true << "";
    // Numbers 70 and 75 without a file are taken as a failed save of the settings. They end the
    // program although the report is not fatal and the answer is Ok.
    QTest::newRow("70 settings message")
        << 70 << false << int(MessageAnswer::Ok) << "unable to save settings\ngleanbox.ini file is in use" << true << "";
    QTest::newRow("75 settings message")
        << 75 << false << int(MessageAnswer::Ok) << "unable to save settings\nare you logged on as a guest?" << true
        << "";
    // A list file that refuses writing is named and the program goes on,
    // even where the caller's report would be fatal.
    QTest::newRow("70 of a list file")
        << 70 << true << int(MessageAnswer::Ok)
        << "Error 70  \n\"Permission denied\"\n   context = probe\n\n/l/Gleanbox9.txt cannot be written; it is as it was."
        << false << "/l/Gleanbox9.txt";
    QTest::newRow("75 of a list file")
        << 75 << false << int(MessageAnswer::Ok)
        << "Error 75  \n\"Path/File access error\"\n   context = probe\n\n/l/Gleanbox2.txt cannot be written; it is as it "
           "was."
        << false << "/l/Gleanbox2.txt";
}

void TestFeedback::reportError()
{
    QFETCH(int, number);
    QFETCH(bool, fatal);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(bool, ends);
    QFETCH(QString, path);
    Parts t;
    t.errors.setErrorContext(QStringLiteral("probe"));
    // The answer is queued first, as the desk needs it the moment the report is shown.
    t.desk.answers.append(MessageAnswer(answer));
    // Any number other than 53 and 70 becomes the path error, so a new row with another number
    // needs its own case here.
    AppError error = number == 53 ? AppError::fileNotFound()
                   : number == 70 ? AppError::permissionDenied()
                                  : AppError::pathAccess();
    // A named file's 70 and 75 are the system's refusals, as met on the file.
    if (!path.isEmpty() && number != 53)
        error = AppError::fromErrno(number == 70 ? EACCES : EROFS, false);
    if (!path.isEmpty())
        error = error.aboutFile(path);
    bool ended = false;
    try {
        t.errors.reportError(error, fatal);
    } catch (const ProgramEnded &) {
        ended = true;
    }
    QCOMPARE(ended, ends);
    QCOMPARE(t.desk.messageTexts(), QStringList{text});
    QCOMPARE(t.desk.messages.first().title, QStringLiteral("Gleanbox"));
    // The settings message leaves nothing to choose and has only Ok; the other reports offer
    // Cancel as the way to end the program.
    const bool settingsMessage = (number == 70 || number == 75) && path.isEmpty();
    QCOMPARE(t.desk.messages.first().buttons, settingsMessage ? MessageButtons::Ok : MessageButtons::OkCancel);
    QCOMPARE(t.errors.appReady(), !ends);
    // Going on leaves the program marked as ready and shows the main window once; ending does
    // neither.
    QCOMPARE(t.desk.mainWindowShown, ends ? 0 : 1);
}

// An empty status becomes "." at a tick and the dot becomes empty at the next, so an idle line
// blinks. A message stays through its first tick and goes at the second.
void TestFeedback::statusAgesOverTicks()
{
    Parts t;
    Feedback &f = t.feedback;
    f.ageStatus();
    QCOMPARE(f.status(), QStringLiteral("."));
    f.ageStatus();
    QCOMPARE(f.status(), QString());

    f.setStatus(QStringLiteral("list updated"));
    f.ageStatus();
    QCOMPARE(f.status(), QStringLiteral("list updated"));
    // A message that replaces one which had survived a tick goes at the next.
    f.setStatus(QStringLiteral("no change"));
    // Setting a new text does not start the count again: the tick that "list updated" survived
    // also counts against "no change".
    f.ageStatus();
    QCOMPARE(f.status(), QString());
    f.ageStatus();
    QCOMPARE(f.status(), QStringLiteral("."));
}

QTEST_GUILESS_MAIN(TestFeedback)
#include "tst_feedback.moc"
