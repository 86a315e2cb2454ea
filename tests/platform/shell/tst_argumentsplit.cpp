/*
 * Compares splitArguments() with a table of parameter strings and the argument lists they must
 * become. The rows go from blanks through quotes and backslashes to quotes left open, then to
 * shell syntax that must come out as ordinary characters. split() keeps nothing between rows, so a
 * further rule needs just another row.
 */
#include "argumentsplit.h"

#include <QTest>

class TestArgumentSplit : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
};

void TestArgumentSplit::split_data()
{
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("one space") << " " << QStringList{};
    QTest::newRow("runs of blanks") << "  a \t b   c  " << QStringList{"a", "b", "c"};
    QTest::newRow("double quotes keep spaces") << "-o \"my file.txt\"" << QStringList{"-o", "my file.txt"};
    QTest::newRow("single quotes keep spaces") << "'a  b' c" << QStringList{"a  b", "c"};
    // Quotes do not end a word: pre, the quoted part and post form one argument, and the space
    // inside survives.
    QTest::newRow("quotes join with the word around them") << "pre\"mid dle\"post" << QStringList{"premid dlepost"};
    // A pair of quotes makes an argument even with nothing in it, so this gives three arguments,
    // not two.
    QTest::newRow("empty double quotes") << "a \"\" b" << QStringList{"a", "", "b"};
    QTest::newRow("empty single quotes") << "''" << QStringList{""};
    QTest::newRow("escaped quote in double quotes") << "\"say \\\"hi\\\"\"" << QStringList{"say \"hi\""};
    // The input holds a backslash and the letter n, not a newline. Inside double quotes the
    // backslash goes away before a quote, as in the row above, but stays before an n.
    QTest::newRow("other backslash in double quotes kept") << "\"a\\nb\"" << QStringList{"a\\nb"};
    QTest::newRow("single quotes are literal") << "'a \\\" b'" << QStringList{"a \\\" b"};
    // A backslash cannot protect the closing single quote, so the argument ends there and keeps
    // the backslash.
    QTest::newRow("backslash in single quotes kept") << "'a\\'" << QStringList{"a\\"};
    QTest::newRow("escaped space") << "a\\ b" << QStringList{"a b"};
    QTest::newRow("trailing backslash kept") << "a\\" << QStringList{"a\\"};
    QTest::newRow("double quote in single quotes") << "'\"'" << QStringList{"\""};
    QTest::newRow("open double quote runs to the end") << "a \"b c" << QStringList{"a", "b c"};
    // The apostrophe opens a quote in the middle of a word, so it vanishes and the space after
    // "its" no longer splits.
    QTest::newRow("open single quote runs to the end") << "it's here" << QStringList{"its here"};
    QTest::newRow("lone apostrophe") << "'" << QStringList{""};
    // Nothing here is a shell: every one of these is plain text for the program.
    QTest::newRow("command substitution") << "$(touch pwned)" << QStringList{"$(touch", "pwned)"};
    QTest::newRow("quoted command substitution") << "\"$(touch pwned)\"" << QStringList{"$(touch pwned)"};
    QTest::newRow("backquotes") << "`touch pwned`" << QStringList{"`touch", "pwned`"};
    QTest::newRow("separator and pipe") << "a;touch x|cat" << QStringList{"a;touch", "x|cat"};
    QTest::newRow("and-and") << "a && touch x" << QStringList{"a", "&&", "touch", "x"};
    QTest::newRow("redirections") << ">out 2>&1 <in" << QStringList{">out", "2>&1", "<in"};
    QTest::newRow("globs and variables") << "* ?.txt $HOME ~" << QStringList{"*", "?.txt", "$HOME", "~"};
    QTest::newRow("no shell in between") << "$HOME; rm -rf x | y" << QStringList{"$HOME;", "rm", "-rf", "x", "|", "y"};
    QTest::newRow("unicode") << "\"é ü\" ✓" << QStringList{"é ü", "✓"};
}

void TestArgumentSplit::split()
{
    QFETCH(QString, parameters);
    QFETCH(QStringList, arguments);
    QCOMPARE(splitArguments(parameters), arguments);
}

QTEST_GUILESS_MAIN(TestArgumentSplit)
#include "tst_argumentsplit.moc"
