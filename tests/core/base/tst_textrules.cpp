/*
 * Checks the rules for line breaks, length limits and control characters at two levels: TextRules,
 * which only returns results, and ItemTextRules, which also shows messages and sets the error
 * context. The fast filterCRLF is held against sixReplacements, a slow version that is easy to
 * follow, on chosen texts around the cut and on thousands of random ones. lineBreaksAsCR is held
 * against twoReplacements in the same way. Announced supplies the fake desk on which the messages
 * are counted.
 */
#include "errorreport.h"
#include "fakeclipboard.h"
#include "fakedesk.h"
#include "feedback.h"
#include "itemtextrules.h"
#include "textrules.h"
#include "windowstate.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The rules as they were first written: six replacements over the whole
// text, then the cut. The linear rules must give what these give.
TextRules::Result sixReplacements(QString text, qsizetype limit)
{
    // The order is part of the rule: longer sequences go before their parts. Were "\r" replaced
    // first, the pair in "a\r\nb" would leave two spaces instead of one.
    text.replace(QStringLiteral(" \r\n"), QStringLiteral(" "));
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QStringLiteral(" \r"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Also takes in spaces made by the steps above: "a\r\n\nb" is "a \nb" by now and ends as "a
    // b", with one space for two breaks.
    text.replace(QStringLiteral(" \n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The limit applies to the filtered text, so a longer input may still fit once its breaks have
    // shrunk.
    if (text.size() <= limit)
        return {text};
    // leftWhole may return one character less than the limit, so as not to keep half a surrogate
    // pair.
    return {leftWhole(text, limit), true};
}

QString twoReplacements(QString text)
{
    // Pairs go first; otherwise the "\n" of a CR LF would become a second CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

// A text of the characters that matter to the rules, line breaks and spaces
// most often; `surrogates` adds halves of surrogate pairs, whole and alone.
QString randomText(QRandomGenerator &random, int length)
{
    // Space, CR and LF stand twice and so come up twice as often as the rest. The last two are a
    // high and a low half, which form a whole pair only when they happen to fall side by side in
    // that order.
    static const char16_t alphabet[] = {u' ', u'\r', u'\n', u'\r', u'\n', u' ', u'a', 0xD83D, 0xDE00};
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(QChar(alphabet[random.bounded(int(std::size(alphabet)))]));
    return text;
}

// The rows built around this value meet the cut only while filterCRLF uses the same limit when it
// is given none.
constexpr qsizetype limit = TextRules::itemLengthLimit;

// The rules as the procedures run them, on a fake desk and nothing else.
struct Announced
{
    // The rules hold references to the members above them, so they must stay last and the fakes
    // first.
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
    void filterCRLFAsTheSixReplacements_data();
    void filterCRLFAsTheSixReplacements();
    void filterCRLFAsTheSixReplacementsOnRandomTexts();
    void lineBreaksAsCR_data();
    void lineBreaksAsCR();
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
    // Only a space already there merges with a pair. Here each pair makes its own space.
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
    // The length 3 is passed because a plain literal would end at the NUL.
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
    // ItemTextRules changes the text in place. It may speak up here, as quiet is false, but has no
    // reason to while nothing is cut.
    t.rules.filterCRLF(text, false);
    QCOMPARE(text, expected);
    QVERIFY(t.desk.messages.isEmpty());
}

void TestTextRules::filterCRLFAsTheSixReplacements_data()
{
    QTest::addColumn<QString>("input");
    const QString x = QStringLiteral("x");
    const QString smiley = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("lone cr") << "a\rb";
    QTest::newRow("lone lf") << "a\nb";
    QTest::newRow("cr lf") << "a\r\nb";
    QTest::newRow("space cr lf cr lf") << "a \r\n\r\nb";
    QTest::newRow("cr lf lf") << "a\r\n\nb";
    QTest::newRow("space cr lf lf") << "a \r\n\nb";
    QTest::newRow("cr lf cr") << "a\r\n\rb";
    QTest::newRow("space cr cr") << "a \r\rb";
    QTest::newRow("lf cr") << "a\n\rb";
    QTest::newRow("spaces before a run") << "a   \r\r\n\n\r \n \r\nb";
    QTest::newRow("only breaks") << "\r\n\n\r\r\n \r";
    QTest::newRow("breaks at both ends") << "\n \r\nab c\r";
    QTest::newRow("surrogate pair beside breaks") << "\r" + smiley + "\r\n" + smiley + " \n";

    // Around the cut: the break's space lands just before, at or after it.
    for (int shift = -3; shift <= 2; ++shift) {
        // The patterns differ in how many spaces they leave, so what follows them shifts against
        // the cut. With shift -3, "\r\n" gives limit - 3 + 1 + 4 = limit + 2 characters, of which
        // the last two are cut.
        for (const char *pattern : {" \r\n", "\r\n", "\r", "\n", " \r", "\r\n\n", " \r\n\r\n"}) {
            const QString p = QString::fromLatin1(pattern);
            QTest::addRow("%s at limit %+d", qPrintable(QString(p).replace("\r", "CR").replace("\n", "LF")), shift)
                << x.repeated(limit + shift) + p + QStringLiteral("tail");
        }
    }
    // A surrogate pair whose first half lands on the last place of the cut,
    // moved there by a break that filtering shortens.
    QTest::newRow("pair split by the cut after cr lf")
        << x.repeated(limit - 3) + QStringLiteral("\r\n") + x + smiley + x;
    // One letter less, and the pair fills the last two places: it stays whole, and only the final
    // letter is cut.
    QTest::newRow("pair just inside the cut after cr lf")
        << x.repeated(limit - 4) + QStringLiteral("\r\n") + x + smiley + x;
    QTest::newRow("pair split by the cut, no break") << x.repeated(limit - 1) + smiley;
    QTest::newRow("lone high surrogate at the cut") << x.repeated(limit - 1) + QChar(0xD83D) + x + x;

    // Longer than the start that is filtered first: its end is where the
    // first try stops, breaks there change nothing of the result.
    const qsizetype firstTry = 4 * (limit + 8);
    for (qsizetype at : {firstTry - 3, firstTry - 2, firstTry - 1, firstTry}) {
        QString text = x.repeated(firstTry + 20);
        // Going through the four values of at, the first try ends after the whole " \r\n", between
        // its CR and LF, after its space, and just before it.
        text.replace(at, 3, QStringLiteral(" \r\n"));
        QTest::addRow("break at the first try's end %lld", qlonglong(at - firstTry)) << text;
    }
    // Dense breaks up to the cut, then a long plain tail.
    QTest::newRow("dense breaks then a long tail")
        << QStringLiteral("ab \r\n").repeated(limit / 4) + x.repeated(3 * limit);
    // Exactly the limit after filtering: not cut.
    QTest::newRow("the limit after filtering")
        << QStringLiteral("a\r\n").repeated(limit / 2);
    QTest::newRow("one over the limit after filtering")
        << QStringLiteral("a\r\n").repeated(limit / 2) + x;
}

void TestTextRules::filterCRLFAsTheSixReplacements()
{
    QFETCH(QString, input);
    const TextRules::Result expected = sixReplacements(input, limit);
    const TextRules::Result result = TextRules::filterCRLF(input);
    QCOMPARE(result.cut, expected.cut);
    QCOMPARE(result.text.size(), expected.text.size());
    // Compared with QVERIFY, which prints only the expression on failure, not two texts of a
    // million characters.
    QVERIFY(result.text == expected.text);
}

void TestTextRules::filterCRLFAsTheSixReplacementsOnRandomTexts()
{
    // Small limits, so that long texts are filtered a start at a time, runs
    // of breaks make the first start too short, and cuts meet every
    // character.
    QRandomGenerator random(19);
    for (int round = 0; round < 20000; ++round) {
        // Limits from 1 to 12. With limit 1 the text has up to 143 characters, about four times
        // the 4 * (1 + 8) = 36 of a first try.
        const qsizetype smallLimit = 1 + random.bounded(12);
        const QString text = randomText(random, random.bounded(int(16 * (smallLimit + 8))));
        const TextRules::Result expected = sixReplacements(text, smallLimit);
        const TextRules::Result result = TextRules::filterCRLF(text, smallLimit);
        if (result.text != expected.text || result.cut != expected.cut) {
            // Percent encoding makes the breaks readable in the output. A lone surrogate has no
            // UTF-8 form and shows as a substitute character.
            QFAIL(qPrintable(QStringLiteral("limit %1, text %2: %3 (cut %4), expected %5 (cut %6)")
                                 .arg(smallLimit)
                                 .arg(QString::fromLatin1(text.toUtf8().toPercentEncoding()),
                                      QString::fromLatin1(result.text.toUtf8().toPercentEncoding()))
                                 .arg(result.cut)
                                 .arg(QString::fromLatin1(expected.text.toUtf8().toPercentEncoding()))
                                 .arg(expected.cut)));
        }
    }
    QRandomGenerator again(20);
    for (int round = 0; round < 2000; ++round) {
        const QString text = randomText(again, again.bounded(40));
        QCOMPARE(TextRules::lineBreaksAsCR(text), twoReplacements(text));
    }
}

void TestTextRules::lineBreaksAsCR_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cr lf") << "a\r\nb" << "a\rb";
    QTest::newRow("lone lf") << "a\nb" << "a\rb";
    QTest::newRow("lone cr kept") << "a\rb" << "a\rb";
    QTest::newRow("lf cr is two") << "a\n\rb" << "a\r\rb";
    // Only the second CR belongs to the LF; the first is a break of its own and stays.
    QTest::newRow("cr cr lf") << "\r\r\n" << "\r\r";
    QTest::newRow("cr lf lf") << "\r\n\n" << "\r\r";
    QTest::newRow("none") << "a b" << "a b";
}

void TestTextRules::lineBreaksAsCR()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(TextRules::lineBreaksAsCR(input), expected);
    // The reference is checked against results written by hand, so that the random comparison
    // rests on something known to be right.
    QCOMPARE(twoReplacements(input), expected);
}

void TestTextRules::filterCRLFCutsLongTexts_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<bool>("message");
    // 1048576 characters are still allowed. One more is cut whether quiet or not; quiet only holds
    // back the message.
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
    // A lone LF becomes one space, so the length stays as given, and the space at place 10 shows
    // that a text which is cut is filtered too.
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
    // Above 65536 characters clean_string does not work on part of the text but gives all of it
    // back unchanged and sets overLimit; exactly 65536 is still cleaned.
    const TextRules::Result tooLong = TextRules::clean_string(QString(65537, QLatin1Char('\t')));
    QVERIFY(tooLong.overLimit);
    QCOMPARE(tooLong.text, QString(65537, QLatin1Char('\t')));
    QVERIFY(!TextRules::clean_string(QString(65536, QLatin1Char('\t'))).overLimit);
}

void TestTextRules::cutNeverSplitsSurrogatePair()
{
    Announced t;
    // The pair takes places 1048575 and 1048576, counted from 0. A plain cut at 1048576 would keep
    // its high half alone, so the result has to be one character shorter.
    QString text(1048575, QLatin1Char('x'));
    text += QString::fromUcs4(U"\U0001F600");
    QCOMPARE(text.size(), qsizetype(1048577));
    const QString cut = t.rules.limitTextLength(text, true);
    QCOMPARE(cut.size(), qsizetype(1048575));
    QVERIFY(!cut.back().isHighSurrogate());
}

// Unlike filterCRLF, each control character becomes a space of its own, so CR LF between words
// gives two. After that the spaces at both ends are removed.
void TestTextRules::cleanString_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tab between letters") << "a\tb" << "a b";
    QTest::newRow("crlf between words") << "one\r\ntwo" << "one  two";
    QTest::newRow("only spaces and controls") << " \t\r\n \x01 " << "";
    // 0x7F is not replaced, and only spaces are trimmed, so it stays at the end.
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
    // clean_string returns its result and leaves the argument alone, whereas filterCRLF changes
    // the text it is given.
    QCOMPARE(input, original);
    QVERIFY(t.desk.timed.isEmpty());
}

void TestTextRules::cleanStringFunctionLimit()
{
    Announced t;
    QString atLimit(65536, QLatin1Char('\t'));
    // The 65535 tabs turn into spaces and are trimmed away, so only the "a" remains.
    atLimit[0] = QLatin1Char('a');
    QCOMPARE(t.rules.clean_string(atLimit), QStringLiteral("a"));
    QVERIFY(t.desk.timed.isEmpty());

    QString over(65537, QLatin1Char('\t'));
    // The refusal shows as a timed note that goes by itself, not as a message box the user has to
    // answer.
    QCOMPARE(t.rules.clean_string(over), over);
    QCOMPARE(t.desk.timed.size(), 1);
    QCOMPARE(t.desk.timed.first().text, QStringLiteral("function limit 64k"));
    QCOMPARE(t.desk.timed.first().interval, 1500);
}

// The rules do not put the old context back when they return. The context therefore names the rule
// that ran last, and code that wants its own name in an error report must set it again after
// calling one.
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
