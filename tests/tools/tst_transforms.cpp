/*
 * Checks applyTransform on its own, with no clipboard or list around it: one transform and one
 * text go in, and a result with the new text and two flags comes back. The flag nothingToDo is set
 * for alt slash without slashes, and overFunctionLimit for a text too long for mixed case, clean
 * or squeeze. Most cases are rows of fixed input and output, while case mapping is also compared
 * with Qt's own on random texts.
 */
#include "transforms.h"

#include <QRandomGenerator>
#include <QTest>

// Transform is used as a column type in the test tables, which store their values as registered
// meta types.
Q_DECLARE_METATYPE(Transform)

class TestTransforms : public QObject
{
    Q_OBJECT

private slots:
    void transform_data();
    void transform();
    void indentTwiceGivesTwoTabs();
    void functionLimit_data();
    void functionLimit();
    void caseMappingIsThePlatforms();
    void largeTextsHaveNoLimit_data();
    void largeTextsHaveNoLimit();
};

namespace {

// A code point above U+FFFF becomes two QChars, a surrogate pair, so this one-character text has
// size 2.
QString deseret(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

void TestTransforms::transform_data()
{
    QTest::addColumn<Transform>("transform");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("nothingToDo");

    // These rows all expect nothingToDo to be false, even where the text comes out unchanged, as
    // with upper case of "ABC". The flag does not mean "same text"; rows that expect it are added
    // without this helper.
    const auto row = [](const char *name, Transform t, const QString &in, const QString &out) {
        QTest::newRow(name) << t << in << out << false;
    };
    using T = Transform;

    row("upper", T::UpperCase, "abc Def", "ABC DEF");
    row("upper of ABC changes nothing", T::UpperCase, "ABC", "ABC");
    // The mapping can lengthen the text, here from six characters to seven. The literal is split
    // because the e would otherwise be read as part of the hex escape.
    row("upper, full case mapping", T::UpperCase, QString::fromUtf8("stra\xc3\x9f" "e"), "STRASSE");
    // The length 5 is given because the text would otherwise end at the NUL.
    row("upper keeps NUL and lone CR", T::UpperCase, QString::fromLatin1("a\0b\rc", 5), QString::fromLatin1("A\0B\rC", 5));
    row("upper of a surrogate pair", T::UpperCase, deseret(0x10428), deseret(0x10400));
    // The platform's mapping would make a lone surrogate U+FFFD; no character is lost.
    row("upper keeps a lone surrogate", T::UpperCase, QString(QChar(0xd801)) + "a", QString(QChar(0xd801)) + "A");
    // A low half with no high half before it and a high half at the very end: neither forms a
    // pair, and both must come through while the letters around them change.
    row("lower keeps lone surrogates among letters", T::LowerCase,
        QString::fromUtf8("\xc3\x89") + QChar(0xdc00) + QString::fromUtf8("\xc3\x89") + QChar(0xd801),
        QString::fromUtf8("\xc3\xa9") + QChar(0xdc00) + QString::fromUtf8("\xc3\xa9") + QChar(0xd801));
    row("lower", T::LowerCase, "ABC dEf", "abc def");
    row("lower of abc changes nothing", T::LowerCase, "abc", "abc");
    row("trim", T::Trim, "  a b  ", "a b");
    row("trim spaces only", T::Trim, "\t a \r\n", "\t a \r\n");
    row("trim without outer spaces changes nothing", T::Trim, "a  b", "a  b");
    row("indent", T::Indent, "abc", "\tabc");
    row("indent of a multi-line text, first line only", T::Indent, "a\r\nb", "\ta\r\nb");
    row("indent of an empty text", T::Indent, "", "\t");
    row("clean tab between letters", T::Clean, "a\tb", "a b");
    // CR and LF each become a space of their own, and clean does not shorten the run of two.
    row("clean crlf between words", T::Clean, "one\r\ntwo", "one  two");
    // 0x1f and 0x01 become spaces, but 0x7f is kept.
    row("clean every control character", T::Clean, QString::fromLatin1("a\x1f\x01" "b\x7f", 5), QString::fromLatin1("a  b\x7f", 5));
    // Clean also takes off the outer spaces, not just the control characters.
    row("clean NUL", T::Clean, QString::fromLatin1(" a\0b ", 5), "a b");
    row("clean of a clean text changes nothing", T::Clean, "a b", "a b");
    row("squeeze runs of spaces", T::Squeeze, "  a   b  ", "a b");
    row("squeeze leaves a tab", T::Squeeze, "a\tb", "a\tb");
    // Spaces next to a break are shortened like any other run, down to one on each side, and the
    // break itself stays.
    row("squeeze around a line break", T::Squeeze, "a   \r\n   b", "a \r\n b");
    row("squeeze of spaces only", T::Squeeze, "    ", "");
    // The first slash decides the direction for the whole text: a forward slash comes first here,
    // so all become backslashes. The next row is the reverse.
    row("alt slash, slash first", T::AltSlash, "a/b\\c", "a\\b\\c");
    row("alt slash, backslash first", T::AltSlash, "a\\b/c", "a/b/c");
    row("alt slash, only slashes", T::AltSlash, "//x/", "\\\\x\\");
    row("alt slash, only backslashes", T::AltSlash, "c:\\a\\b", "c:/a/b");
    QTest::newRow("alt slash without slashes does nothing") << T::AltSlash << "abc" << "abc" << true;
    QTest::newRow("alt slash of an empty text does nothing") << T::AltSlash << "" << "" << true;

    // Mixed case: the names it knows, and the characters that start a word.
    row("mixed o'neil", T::MixedCase, "o'neil", "O'Neil");
    // After Mc at the start of a word the next letter is raised as well; inside a word, as in
    // "amcb" below, it is not.
    row("mixed MCDONALD", T::MixedCase, "MCDONALD", "McDonald");
    row("mixed d'arcy", T::MixedCase, "d'arcy", "D'Arcy");
    // The letter after an apostrophe is raised for O' and D' at a word start, but here the letter
    // before the apostrophe is an n inside the word.
    row("mixed don't", T::MixedCase, "don't", "Don't");
    row("mixed jean-luc", T::MixedCase, "jean-luc", "Jean-luc");
    row("mixed snake_case/path.txt", T::MixedCase, "snake_case/path.txt", "Snake_Case/Path.Txt");
    row("mixed 'tis", T::MixedCase, "'tis", "'Tis");
    row("mixed NASA", T::MixedCase, "NASA", "Nasa");
    // An opening bracket does not start a word, so the b stays small, while the space before
    // "word" does.
    row("mixed (bracket) word", T::MixedCase, "(bracket) word", "(bracket) Word");
    row("mixed mr o'brien and mcgee", T::MixedCase, "mr o'brien and mcgee", "Mr O'Brien And McGee");
    row("mixed, each line starts afresh", T::MixedCase, "mcx\r\no'x\nd'y\rz", "McX\r\nO'X\nD'Y\rZ");
    row("mixed, names inside a text", T::MixedCase, "ann d'arcy, bo o'hara", "Ann D'Arcy, Bo O'Hara");
    row("mixed, apostrophe after other letters", T::MixedCase, "ed's and od's", "Ed's And Od's");
    row("mixed, apostrophe after a space", T::MixedCase, "rock 'n roll", "Rock 'N Roll");
    row("mixed, tab does not start a word", T::MixedCase, "a\tb", "A\tb");
    row("mixed, double quote starts a word", T::MixedCase, "say \"hi\"", "Say \"Hi\"");
    row("mixed, mc inside a word", T::MixedCase, "amcb emc", "Amcb Emc");
    row("mixed, NUL is a character, not a line start", T::MixedCase, QString::fromLatin1("\0'x", 3), QString::fromLatin1("\0'x", 3));
    // The first pair is kept as a capital, the second is lowered inside the word and the third is
    // raised after the space. Both halves of a pair have to change together.
    row("mixed, surrogate pair at a word start", T::MixedCase, deseret(0x10400) + deseret(0x10400) + " " + deseret(0x10428),
        deseret(0x10400) + deseret(0x10428) + " " + deseret(0x10400));
    row("mixed of an empty text", T::MixedCase, "", "");
}

void TestTransforms::transform()
{
    QFETCH(Transform, transform);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(bool, nothingToDo);
    // QString copies share their data until one is written to, so if the call changed input,
    // original would keep the old text for the last comparison.
    const QString original = input;
    const TransformResult result = applyTransform(transform, input);
    QCOMPARE(result.text, expected);
    QCOMPARE(result.nothingToDo, nothingToDo);
    QVERIFY(!result.overFunctionLimit);
    QCOMPARE(input, original);
}

void TestTransforms::indentTwiceGivesTwoTabs()
{
    const QString once = applyTransform(Transform::Indent, QStringLiteral("x")).text;
    QCOMPARE(applyTransform(Transform::Indent, once).text, QStringLiteral("\t\tx"));
}

void TestTransforms::functionLimit_data()
{
    QTest::addColumn<Transform>("transform");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("refused");

    // Clean and squeeze would drop the final space and end up with 65536 characters, which is
    // allowed. The text is refused all the same, so the limit goes by the input.
    const QString over = QString(65536, QLatin1Char('A')) + QLatin1Char(' ');
    const QString at = QString(65536, QLatin1Char('A'));
    // A pair at the edge counts as two characters.
    const QString pairOver = QString(65535, QLatin1Char('a')) + deseret(0x10428);
    // 65534 + 2 makes 65536 units, the longest text accepted. The pair text before it has 65535 +
    // 2 = 65537 units, though it is only 65536 code points.
    const QString pairAt = QString(65534, QLatin1Char('a')) + deseret(0x10428);
    for (Transform t : {Transform::MixedCase, Transform::Clean, Transform::Squeeze}) {
        const QByteArray name = QByteArray::number(int(t));
        QTest::newRow(name + " over") << t << over << true;
        QTest::newRow(name + " at") << t << at << false;
        QTest::newRow(name + " pair over") << t << pairOver << true;
        QTest::newRow(name + " pair at") << t << pairAt << false;
    }
}

void TestTransforms::functionLimit()
{
    QFETCH(Transform, transform);
    QFETCH(QString, input);
    QFETCH(bool, refused);
    const TransformResult result = applyTransform(transform, input);
    QCOMPARE(result.overFunctionLimit, refused);
    if (refused) {
        // A refused text comes back whole, with its final space or pair in place.
        QCOMPARE(result.text, input);
        return;
    }
    if (transform == Transform::MixedCase) {
        QCOMPARE(result.text.front(), input.front().toUpper());
        QVERIFY(result.text.size() == input.size());
        // The pair at the end stands inside a word and must stay small and unbroken. The other
        // accepted text is all capitals, so its second letter shows the lowering.
        if (input.back().isLowSurrogate())
            QCOMPARE(result.text.right(2), deseret(0x10428));
        else
            QCOMPARE(result.text.at(1), QLatin1Char('a'));
    } else {
        // The accepted texts have no spaces or control characters, so clean and squeeze have
        // nothing to change.
        QCOMPARE(result.text, input);
    }
}

void TestTransforms::caseMappingIsThePlatforms()
{
    // Texts that mix ASCII with letters whose mapping changes their length,
    // depends on what stands around them, or needs a surrogate pair.
    const QStringList pieces{"a", "Z", " ", "\r\n", QString::fromUtf8("\xc3\x9f"), QString::fromUtf8("\xce\xa3"),
                             QString::fromUtf8("\xcf\x82"), QString::fromUtf8("\xc4\xb0"), QString::fromUtf8("\xc3\xa9"),
                             QString::fromUtf8("\xef\xac\x81"), deseret(0x10400), deseret(0x10428),
                             QString(QChar(0)), "1", "."};
    QRandomGenerator random(11);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        // 0 to 11 pieces are joined, so the empty text is covered as well.
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i)
            text += pieces.at(random.bounded(int(pieces.size())));
        QCOMPARE(applyTransform(Transform::UpperCase, text).text, text.toUpper());
        QCOMPARE(applyTransform(Transform::LowerCase, text).text, text.toLower());
    }
}

void TestTransforms::largeTextsHaveNoLimit_data()
{
    QTest::addColumn<Transform>("transform");
    QTest::addColumn<QString>("expectedStart");
    QTest::newRow("upper") << Transform::UpperCase << " A/B\\C";
    QTest::newRow("lower") << Transform::LowerCase << " a/b\\c";
    QTest::newRow("trim") << Transform::Trim << "a/B\\c";
    QTest::newRow("indent") << Transform::Indent << "\t a/B\\c";
    QTest::newRow("alt slash") << Transform::AltSlash << " a\\B\\c";
}

void TestTransforms::largeTextsHaveNoLimit()
{
    QFETCH(Transform, transform);
    QFETCH(QString, expectedStart);
    QString input = QStringLiteral(" a/B\\c");
    // With the six characters before them the 4194304 letters make a text 64 times as long as the
    // limit of the other transforms.
    input += QString(4 * 1024 * 1024, QLatin1Char('x'));
    const TransformResult result = applyTransform(transform, input);
    QVERIFY(!result.overFunctionLimit);
    // Only the start is compared, and a failure prints eight characters instead of some four
    // million.
    QVERIFY2(result.text.startsWith(expectedStart), qPrintable(result.text.left(8)));
    // Trim takes away the one leading space, which is the most that any of these transforms may
    // remove.
    QVERIFY(result.text.size() >= input.size() - 1);
}

QTEST_GUILESS_MAIN(TestTransforms)
#include "tst_transforms.moc"
