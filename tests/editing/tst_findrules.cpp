#include "findrules.h"
#include "textmatcher.h"

#include "apperror.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestFindRules : public QObject
{
    Q_OBJECT

private slots:
    void inputBoxTexts();
    void noText_data();
    void noText();
    void fromAnswer_data();
    void fromAnswer();
    void foldCase_data();
    void foldCase();
    void matches_data();
    void matches();
    void scan_data();
    void scan();
    void scanSearchesOnlyTheLinesTheListHolds();
    void scanFile();
};

void TestFindRules::inputBoxTexts()
{
    QCOMPARE(FindRules::prompt(), QStringLiteral("Enter search string:\n\n<F3> to find same text again"));
    QCOMPARE(FindRules::title(), QStringLiteral("find text"));
}

void TestFindRules::noText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("noText");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("spaces only") << QStringLiteral("   ") << true;
    QTest::newRow("tab first") << QStringLiteral("\tabc") << true;
    QTest::newRow("tab after spaces") << QStringLiteral("  \tabc") << true;
    QTest::newRow("control character") << QStringLiteral("\x01x") << true;
    QTest::newRow("exclamation mark") << QStringLiteral("!") << false;
    QTest::newRow("word") << QStringLiteral("abc") << false;
    QTest::newRow("word in spaces") << QStringLiteral("  abc  ") << false;
    QTest::newRow("non-ASCII") << QStringLiteral("ß") << false;
}

void TestFindRules::noText()
{
    QFETCH(QString, text);
    QFETCH(bool, noText);
    QCOMPARE(FindRules::isNoText(text), noText);
}

void TestFindRules::fromAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stored");
    QTest::newRow("cancelled") << QString() << QString();
    QTest::newRow("leading spaces dropped, trailing kept") << QStringLiteral("  abc  ") << QStringLiteral("abc  ");
    QTest::newRow("spaces only") << QStringLiteral("   ") << QString();
    QTest::newRow("tab kept") << QStringLiteral(" \tabc") << QStringLiteral("\tabc");
}

void TestFindRules::fromAnswer()
{
    QFETCH(QString, answer);
    QFETCH(QString, stored);
    QCOMPARE(FindRules::fromAnswer(answer), stored);
}

void TestFindRules::foldCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("ASCII") << QStringLiteral("AbC 1!") << QStringLiteral("abc 1!");
    QTest::newRow("Latin-1 letters") << QStringLiteral("ÉÀÖÞ") << QStringLiteral("éàöþ");
    QTest::newRow("sharp s") << QStringLiteral("Straße") << QStringLiteral("strasse");
    QTest::newRow("capital sharp s") << QStringLiteral("ẞ") << QStringLiteral("ss");
    QTest::newRow("ligature") << QStringLiteral("ﬁle") << QStringLiteral("file");
    QTest::newRow("final sigma") << QStringLiteral("ΟΔΟΣ ὁδός") << QStringLiteral("οδοσ ὁδόσ");
    QTest::newRow("Kelvin sign") << QStringLiteral("\u212A") << QStringLiteral("k");
    QTest::newRow("long s") << QStringLiteral("ſ") << QStringLiteral("s");
    QTest::newRow("dotted capital I") << QStringLiteral("İ") << QStringLiteral("i\u0307");
    QTest::newRow("Greek with iota, capital") << QStringLiteral("\u1F88") << QStringLiteral("\u1F00\u03B9");
    QTest::newRow("Greek with iota, last") << QStringLiteral("\u1FAF") << QStringLiteral("\u1F67\u03B9");
    QTest::newRow("Greek with iota, small") << QStringLiteral("\u1F93") << QStringLiteral("\u1F23\u03B9");
    QTest::newRow("Armenian ligature") << QStringLiteral("\uFB13") << QStringLiteral("\u0574\u0576");
    QTest::newRow("beyond the BMP") << QStringLiteral("\U00010400x") << QStringLiteral("\U00010428x");
    QTest::newRow("lone surrogate kept") << QString(QChar(0xD800)) << QString(QChar(0xD800));
}

void TestFindRules::foldCase()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(TextMatcher::foldCase(text), folded);
}

void TestFindRules::matches_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("match");
    QTest::newRow("upper finds lower") << QByteArray("xabcx") << QStringLiteral("ABC") << true;
    QTest::newRow("lower finds upper") << QByteArray("xABCx") << QStringLiteral("abc") << true;
    QTest::newRow("at the start") << QByteArray("Abcd") << QStringLiteral("abc") << true;
    QTest::newRow("at the end") << QByteArray("xxaBc") << QStringLiteral("abc") << true;
    QTest::newRow("after a false start in each case") << QByteArray("aAxAab") << QStringLiteral("AB") << true;
    QTest::newRow("digit first") << QByteArray("x1A") << QStringLiteral("1a") << true;
    QTest::newRow("missing") << QByteArray("xabx") << QStringLiteral("abc") << false;
    QTest::newRow("longer than the line") << QByteArray("ab") << QStringLiteral("abc") << false;
    QTest::newRow("trailing space counts") << QByteArray("abcd") << QStringLiteral("abc ") << false;
    QTest::newRow("trailing space found") << QByteArray("x abc d") << QStringLiteral("abc ") << true;
    QTest::newRow("UTF-8 line") << QByteArray("Gr\xc3\xbc\xc3\x9f" "e") << QStringLiteral("GRÜSSE") << true;
    QTest::newRow("UTF-8 line, capitals") << QByteArray("\xc3\x89T\xc3\x89") << QStringLiteral("été") << true;
    QTest::newRow("Latin-1 line") << QByteArray("caf\xe9 noir") << QStringLiteral("CAFÉ") << true;
    QTest::newRow("Latin-1 line, capitals") << QByteArray("\xc9T\xc9") << QStringLiteral("été") << true;
    QTest::newRow("Latin-1 line, ASCII search") << QByteArray("na\xefve Idea") << QStringLiteral("idea") << true;
    QTest::newRow("non-ASCII search, ASCII line") << QByteArray("cafe") << QStringLiteral("café") << false;
    QTest::newRow("Kelvin search, ASCII line") << QByteArray("5 km") << QStringLiteral("\u212Am") << true;
    QTest::newRow("ASCII search, Kelvin in line") << QByteArray("5 \xe2\x84\xaam") << QStringLiteral("KM") << true;
    QTest::newRow("Greek") << QByteArray("\xce\x9f\xce\x94\xce\x9f\xce\xa3") << QStringLiteral("οδος") << true;
    QTest::newRow("beyond the BMP") << QByteArray("\xf0\x90\x90\x80") << QStringLiteral("\U00010428") << true;
}

void TestFindRules::matches()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, search);
    QFETCH(bool, match);
    QCOMPARE(TextMatcher(search).matches(line), match);
}

void TestFindRules::scan_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<int>("found");

    // "alpha" stands at 0, 2 and 4.
    const QByteArray three("alpha\r\nbeta\r\nALPHA two\r\ngamma\r\nthe alpha");
    QTest::newRow("normal, from the first match") << three << QStringLiteral("alpha") << 0 << false << 2;
    QTest::newRow("normal, from between") << three << QStringLiteral("alpha") << 1 << false << 2;
    QTest::newRow("normal, to the last") << three << QStringLiteral("alpha") << 3 << false << 4;
    QTest::newRow("normal, wraps from the last") << three << QStringLiteral("alpha") << 4 << false << 0;
    QTest::newRow("inverted, from the newest") << three << QStringLiteral("alpha") << 4 << true << 2;
    QTest::newRow("inverted, from between") << three << QStringLiteral("alpha") << 3 << true << 2;
    QTest::newRow("inverted, to the oldest") << three << QStringLiteral("alpha") << 2 << true << 0;
    QTest::newRow("inverted, wraps to the newest") << three << QStringLiteral("alpha") << 0 << true << 4;
    QTest::newRow("normal, only match is the selected") << three << QStringLiteral("GAMMA") << 3 << false << 3;
    QTest::newRow("normal, only match above") << three << QStringLiteral("gamma") << 4 << false << 3;
    QTest::newRow("inverted, only match is the selected") << three << QStringLiteral("gamma") << 3 << true << 3;
    QTest::newRow("inverted, only match above") << three << QStringLiteral("gamma") << 0 << true << 3;
    QTest::newRow("normal, none") << three << QStringLiteral("delta") << 0 << false << -1;
    QTest::newRow("inverted, none") << three << QStringLiteral("delta") << 4 << true << -1;
    QTest::newRow("blank lines count") << QByteArray("a\r\n\r\nxb") << QStringLiteral("B") << 0 << false << 2;
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb") << QStringLiteral("b") << 0 << false << 1;
    QTest::newRow("lone LF ends a line too") << QByteArray("a\nb\r\nc") << QStringLiteral("b") << 2 << false << 1;
    const QByteArray mixed("caf\xe9\r\nstra\xc3\x9f" "e\r\nplain");
    QTest::newRow("Latin-1 line in a file") << mixed << QStringLiteral("CAFÉ") << 2 << false << 0;
    QTest::newRow("UTF-8 line in a file") << mixed << QStringLiteral("STRASSE") << 0 << false << 1;
    QTest::newRow("ASCII search past both") << mixed << QStringLiteral("PLAIN") << 0 << true << 2;
}

void TestFindRules::scan()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, search);
    QFETCH(int, current);
    QFETCH(bool, invert);
    QFETCH(int, found);
    QCOMPARE(int(FindRules::scanLines(file, search, qint16(current), invert, 1000)), found);
}

void TestFindRules::scanSearchesOnlyTheLinesTheListHolds()
{
    // Lines past the 1000th are not in the list, so they cannot be selected.
    QByteArray file;
    for (int i = 0; i < 1200; ++i)
        file += (i ? "\r\n" : "") + QByteArray(i == 1100 ? "needle" : "hay");
    QCOMPARE(int(FindRules::scanLines(file, QStringLiteral("needle"), 0, false, 1000)), -1);
    QCOMPARE(int(FindRules::scanLines(file, QStringLiteral("needle"), 999, true, 1000)), -1);
    QCOMPARE(int(FindRules::scanLines(file, QStringLiteral("needle"), 0, false, 1200)), 1100);
}

void TestFindRules::scanFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    try {
        FindRules::scanFile(path, QStringLiteral("x"), 0, false, 1000);
        QFAIL("a missing file was searched");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), 53);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("one\r\ntwo\r\nthree two");
    file.close();
    QCOMPARE(int(FindRules::scanFile(path, QStringLiteral("TWO"), 1, false, 1000)), 2);
    QCOMPARE(int(FindRules::scanFile(path, QStringLiteral("TWO"), 1, true, 1000)), 2);
}

QTEST_GUILESS_MAIN(TestFindRules)
#include "tst_findrules.moc"
