#include "errorreport.h"
#include "fakeclipboard.h"
#include "fakedesk.h"
#include "feedback.h"
#include "itemtextrules.h"
#include "textrules.h"
#include "windowstate.h"

#include <QTest>

namespace {

// The rules as the procedures run them, on a fake desk and nothing else.
struct Announced
{
    FakeClipboard clipboard;
    FakeDesk desk;
    ErrorReport errors{desk};
    WindowState window;
    Feedback feedback{clipboard, desk, errors, window};
    ItemTextRules rules{errors, desk, feedback};
};

} // namespace

class TestTextRules : public QObject
{
    Q_OBJECT

private slots:
    void filterCRLF_data();
    void filterCRLF();
    void filterCRLFCutsLongTexts_data();
    void filterCRLFCutsLongTexts();
    void cutIsAnnounced();
    void rulesTellWhatHappened();
    void cutNeverSplitsSurrogatePair();
    void cleanString_data();
    void cleanString();
    void cleanStringFunctionLimit();
    void errorContextIsLeftSet();
};

void TestTextRules::filterCRLF_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("crlf") << "a\r\nb" << "a b";
    QTest::newRow("space before crlf merges") << "a \r\nb" << "a b";
    QTest::newRow("two crlf make two spaces") << "a\r\n\r\nb" << "a  b";
    QTest::newRow("lone cr") << "a\rb" << "a b";
    QTest::newRow("lone lf") << "a\nb" << "a b";
    QTest::newRow("space before lf merges") << "a \nb" << "a b";
    QTest::newRow("space before cr merges") << "a \rb" << "a b";
    QTest::newRow("trailing space crlf") << "abc \r\n" << "abc ";
    QTest::newRow("lf cr is two breaks") << "a\n\rb" << "a  b";
    QTest::newRow("two spaces before break keep one") << "a  \r\nb" << "a  b";
    QTest::newRow("no break unchanged") << "plain\ttext " << "plain\ttext ";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("nul kept") << QString::fromLatin1("a\0b", 3) << QString::fromLatin1("a\0b", 3);
}

void TestTextRules::filterCRLF()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const TextRules::Result result = TextRules::filterCRLF(input);
    QCOMPARE(result.text, expected);
    QVERIFY(!result.cut);
    Announced t;
    QString text = input;
    t.rules.filterCRLF(text, false);
    QCOMPARE(text, expected);
    QVERIFY(t.desk.messages.isEmpty());
}

void TestTextRules::filterCRLFCutsLongTexts_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<bool>("message");
    QTest::newRow("at limit") << 1048576 << false << 1048576 << false;
    QTest::newRow("one over, loud") << 1048577 << false << 1048576 << true;
    QTest::newRow("one over, quiet") << 1048577 << true << 1048576 << false;
}

void TestTextRules::filterCRLFCutsLongTexts()
{
    QFETCH(int, length);
    QFETCH(bool, quiet);
    QFETCH(int, expectedLength);
    QFETCH(bool, message);
    Announced t;
    QString text(length, QLatin1Char('x'));
    text[10] = QLatin1Char('\n');
    t.rules.filterCRLF(text, quiet);
    QCOMPARE(text.size(), qsizetype(expectedLength));
    QCOMPARE(text.at(10), QLatin1Char(' '));
    QCOMPARE(t.desk.messages.size(), message ? 1 : 0);
}

void TestTextRules::cutIsAnnounced()
{
    Announced t;
    QString text(1048577, QLatin1Char('x'));
    t.rules.filterCRLF(text, false);
    QCOMPARE(t.desk.messages.size(), 1);
    QCOMPARE(t.desk.messages.first().text, QStringLiteral("Text truncated to 1048576 bytes"));
    QCOMPARE(t.desk.messages.first().title, QStringLiteral("Gleanbox"));
    QCOMPARE(t.desk.messages.first().buttons, MessageButtons::Ok);
}

void TestTextRules::rulesTellWhatHappened()
{
    // The rules show nothing themselves: they say what happened.
    const TextRules::Result over = TextRules::filterCRLF(QString(1048577, QLatin1Char('x')));
    QVERIFY(over.cut);
    QCOMPARE(over.text.size(), qsizetype(1048576));
    QVERIFY(!TextRules::limitTextLength(QString(1048576, QLatin1Char('x'))).cut);
    const TextRules::Result tooLong = TextRules::clean_string(QString(65537, QLatin1Char('\t')));
    QVERIFY(tooLong.overLimit);
    QCOMPARE(tooLong.text, QString(65537, QLatin1Char('\t')));
    QVERIFY(!TextRules::clean_string(QString(65536, QLatin1Char('\t'))).overLimit);
}

void TestTextRules::cutNeverSplitsSurrogatePair()
{
    Announced t;
    QString text(1048575, QLatin1Char('x'));
    text += QString::fromUcs4(U"\U0001F600");
    QCOMPARE(text.size(), qsizetype(1048577));
    const QString cut = t.rules.limitTextLength(text, true);
    QCOMPARE(cut.size(), qsizetype(1048575));
    QVERIFY(!cut.back().isHighSurrogate());
}

void TestTextRules::cleanString_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tab between letters") << "a\tb" << "a b";
    QTest::newRow("crlf between words") << "one\r\ntwo" << "one  two";
    QTest::newRow("only spaces and controls") << " \t\r\n \x01 " << "";
    QTest::newRow("trims spaces only") << "  x\x7f  " << "x\x7f";
    QTest::newRow("nul becomes space") << QString::fromLatin1("a\0b", 3) << "a b";
    QTest::newRow("unicode kept") << QString::fromUtf8("  h\xc3\xa9llo\x1f") << QString::fromUtf8("h\xc3\xa9llo");
}

void TestTextRules::cleanString()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(TextRules::clean_string(input).text, expected);
    Announced t;
    const QString original = input;
    QCOMPARE(t.rules.clean_string(input), expected);
    QCOMPARE(input, original);
    QVERIFY(t.desk.timed.isEmpty());
}

void TestTextRules::cleanStringFunctionLimit()
{
    Announced t;
    QString atLimit(65536, QLatin1Char('\t'));
    atLimit[0] = QLatin1Char('a');
    QCOMPARE(t.rules.clean_string(atLimit), QStringLiteral("a"));
    QVERIFY(t.desk.timed.isEmpty());

    QString over(65537, QLatin1Char('\t'));
    QCOMPARE(t.rules.clean_string(over), over);
    QCOMPARE(t.desk.timed.size(), 1);
    QCOMPARE(t.desk.timed.first().text, QStringLiteral("function limit 64k"));
    QCOMPARE(t.desk.timed.first().interval, 1500);
}

void TestTextRules::errorContextIsLeftSet()
{
    Announced t;
    QString s = QStringLiteral("x");
    t.rules.filterCRLF(s, true);
    QCOMPARE(t.errors.errorContext(), QStringLiteral("filterCRLF"));
    t.rules.clean_string(s);
    QCOMPARE(t.errors.errorContext(), QStringLiteral("clean_string"));
}

QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_textrules.moc"
