#include "words.h"

#include <QTest>

class TestWords : public QObject
{
    Q_OBJECT

private slots:
    void splitWords_data();
    void splitWords();
    void wordOf_data();
    void wordOf();
    void wordsFrom_data();
    void wordsFrom();
};

namespace {

QStringList filledSlots(const WordSlots &found)
{
    QStringList words(found.begin(), found.end());
    while (!words.isEmpty() && words.back().isEmpty())
        words.removeLast();
    return words;
}

QString numberedWords(int count)
{
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words << QStringLiteral("w%1").arg(i);
    return words.join(QLatin1Char(' '));
}

const QString commandItem = QStringLiteral("copy \"C:\\My Files\\a.txt\" D:\\");

} // namespace

void TestWords::splitWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("spaces") << "a  b   c" << QStringList{"a", "b", "c"};
    QTest::newRow("outer spaces") << "   a b   " << QStringList{"a", "b"};
    QTest::newRow("quoted word keeps its spaces") << commandItem
                                                  << QStringList{"copy", "\"C:\\My Files\\a.txt\"", "D:\\"};
    QTest::newRow("tabs are word characters") << "a\tb c" << QStringList{"a\tb", "c"};
    QTest::newRow("missing closing quote supplied") << "run \"a b" << QStringList{"run", "\"a b\""};
    QTest::newRow("quote inside a word cuts it") << "ab\"c d\"e f" << QStringList{"ab", "\"c d\"", "e", "f"};
    QTest::newRow("quoted word followed at once by a word") << "\"a\"b" << QStringList{"\"a\"", "b"};
    QTest::newRow("empty quotes") << "x \"\" y" << QStringList{"x", "\"\"", "y"};
    QTest::newRow("lone quote") << "\"" << QStringList{"\"\""};
    QTest::newRow("label is a word") << "[tag] run x" << QStringList{"[tag]", "run", "x"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("spaces only") << "    " << QStringList{};
    QTest::newRow("21 words kept") << numberedWords(21) << numberedWords(21).split(' ');
    QTest::newRow("words after the 21st dropped") << numberedWords(25) << numberedWords(21).split(' ');
    QTest::newRow("quoted 21st word") << numberedWords(20) + " \"x y\" z" << numberedWords(20).split(' ') + QStringList{"\"x y\""};
    QTest::newRow("word before a quote as the 21st") << numberedWords(20) + " ab\"c\"" << numberedWords(20).split(' ') + QStringList{"ab"};
}

void TestWords::splitWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    const WordSlots found = ::splitWords(text);
    QCOMPARE(found.size(), size_t(21));
    QCOMPARE(filledSlots(found), words);
}

void TestWords::wordOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("expected");
    QTest::newRow("key 1") << commandItem << 1 << true << "copy";
    QTest::newRow("key 2, quoted path") << commandItem << 2 << true << "\"C:\\My Files\\a.txt\"";
    QTest::newRow("key 3") << commandItem << 3 << true << "D:\\";
    QTest::newRow("key 5 of three words is empty") << commandItem << 5 << true << "";
    QTest::newRow("label") << "[tag] run x" << 1 << true << "[tag]";
    QTest::newRow("key 9") << numberedWords(12) << 9 << true << "w9";
    QTest::newRow("0 is no word number") << commandItem << 0 << false << "";
    QTest::newRow("10 is no word number") << numberedWords(12) << 10 << false << "";
}

void TestWords::wordOf()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(bool, valid);
    QFETCH(QString, expected);
    const std::optional<QString> word = ::wordOf(text, n);
    QCOMPARE(word.has_value(), valid);
    if (valid)
        QCOMPARE(*word, expected);
}

void TestWords::wordsFrom_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("expected");
    QTest::newRow("keypad 2") << commandItem << 2 << true << "\"C:\\My Files\\a.txt\" D:\\";
    QTest::newRow("word 2+ joins by single spaces") << "a  b   c" << 2 << true << "b c";
    QTest::newRow("word 3+") << "a b c d" << 3 << true << "c d";
    QTest::newRow("keypad 1 of 25 words gives 20") << numberedWords(25) << 1 << true << numberedWords(20);
    QTest::newRow("the 21st word is never included") << numberedWords(21) << 9 << true << numberedWords(20).mid(QStringLiteral("w1 w2 w3 w4 w5 w6 w7 w8 ").size());
    QTest::newRow("past the last word") << "a b" << 5 << true << "";
    QTest::newRow("inner spaces of a quoted word stay") << "x \"a  b\" c" << 2 << true << "\"a  b\" c";
    QTest::newRow("0 is no word number") << "a b" << 0 << false << "";
    QTest::newRow("10 is no word number") << "a b" << 10 << false << "";
}

void TestWords::wordsFrom()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(bool, valid);
    QFETCH(QString, expected);
    const std::optional<QString> words = ::wordsFrom(text, n);
    QCOMPARE(words.has_value(), valid);
    if (valid)
        QCOMPARE(*words, expected);
}

QTEST_GUILESS_MAIN(TestWords)
#include "tst_words.moc"
