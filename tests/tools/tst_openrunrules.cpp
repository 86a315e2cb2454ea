/*
 * Checks the text rules that turn a list item into a ShellRequest, from splitting words and
 * filling placeholders up to planOpenRun, which combines the item, the elevation flag, the file
 * attributes and the clock. Nothing is launched here; the tests compare returned values. Most
 * tests are tables: a method ending in _data adds rows, and the method of the same name reads them
 * with QFETCH, so column names and types must agree. Dates come from a clock with a known time,
 * while folder checks look at real folders that initTestCase creates once for the whole run.
 */
#include "clock.h"
#include "fakeclock.h"
#include "openrunrules.h"
#include "posixfileattributes.h"
#include "words.h"
#include "wrapping.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A clock whose every reading is one second later than the one before, and
// that counts its readings.
class SteppingClock : public Clock
{
public:
    // The first reading returns the start time itself; the clock moves on afterwards.
    explicit SteppingClock(QDateTime start) : m_next(std::move(start)) {}
    // Gives seconds since midnight with a fraction: 09:26:53 is 34013.0.
    double timeOfDay() override { return take().time().msecsSinceStartOfDay() / 1000.0; }
    QDate today() override { return take().date(); }
    QDateTime now() override { return take(); }
    int readings = 0;

private:
    // The three overrides all go through here, so asking for a date, a time or both costs one
    // reading and moves the clock by one second.
    QDateTime take()
    {
        ++readings;
        const QDateTime t = m_next;
        m_next = m_next.addSecs(1);
        return t;
    }
    QDateTime m_next;
};

// Cuts the unused slots at the end so that the result compares with a short list. An empty slot
// between two words is kept, so a gap would show up as a mismatch.
QStringList slotsOf(const WordSlots &words)
{
    QStringList filled(words.begin(), words.end());
    while (!filled.isEmpty() && filled.last().isEmpty())
        filled.removeLast();
    return filled;
}
} // namespace

class TestOpenRunRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void splitWordsCases_data();
    void splitWordsCases();
    void unwrapTextCases_data();
    void unwrapTextCases();
    void likelyEmailAddress_data();
    void likelyEmailAddress();
    void placeholders_data();
    void placeholders();
    void eachPlaceholderReadsTheClockItself();
    void plan_data();
    void plan();
    void failureMessage();

private:
    QString withFolders(QString text) const;

    QTemporaryDir m_root;
};

void TestOpenRunRules::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests, which could not work without the
    // folders.
    QVERIFY(m_root.isValid());
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("plain")));
    QVERIFY(root.mkpath(QStringLiteral("my dir")));
    // Named after the fake clock's year, so "%D/<<year>>" names an existing folder only once the
    // placeholder is filled.
    QVERIFY(root.mkpath(QStringLiteral("2026")));
    // An empty file is enough: the elevated document row needs a path that exists and is not a
    // folder.
    QFile file(root.filePath(QStringLiteral("notes.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// %D in a row stands for the temporary folder that holds the test folders.
QString TestOpenRunRules::withFolders(QString text) const
{
    // Works on the by-value copy, so the caller's text stays as it was. Text without %D comes back
    // unchanged.
    return text.replace(QStringLiteral("%D"), m_root.path());
}

void TestOpenRunRules::splitWordsCases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    // Only spaces separate words, and a run of them counts as one separator. A double quote also
    // starts a new word, which keeps its quotes.
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("spaces only") << "    " << QStringList{};
    QTest::newRow("one word") << "abc" << QStringList{"abc"};
    QTest::newRow("runs of spaces") << "  a  b   c " << QStringList{"a", "b", "c"};
    QTest::newRow("tab is a word character") << "a\tb c" << QStringList{"a\tb", "c"};
    QTest::newRow("quoted path with space")
        << "copy \"C:\\Program Files\\x\" D:\\" << QStringList{"copy", "\"C:\\Program Files\\x\"", "D:\\"};
    // The opening quote ends "ab" and the closing quote ends the quoted word, so "e" starts a new
    // word without a space before it.
    QTest::newRow("quote glued to a word") << "ab\"c d\"e f" << QStringList{"ab", "\"c d\"", "e", "f"};
    // A quoted word that is never closed gets its closing quote added. By the same rule the lone
    // quote in the next row becomes a pair.
    QTest::newRow("missing closing quote supplied") << "run \"a b" << QStringList{"run", "\"a b\""};
    QTest::newRow("lone quote") << "\"" << QStringList{"\"\""};
    QTest::newRow("empty quotes") << "x \"\" y" << QStringList{"x", "\"\"", "y"};
    QTest::newRow("two quoted words touching") << "\"a\"\"b\"" << QStringList{"\"a\"", "\"b\""};
    QTest::newRow("lone apostrophe first") << "' foo" << QStringList{"'", "foo"};
    QTest::newRow("label is a word") << "[tag] run x" << QStringList{"[tag]", "run", "x"};
    QStringList twentyOne;
    QString text;
    // Offers 25 words and expects the first 21. The words w22 to w25 vanish without any error.
    for (int i = 1; i <= 25; ++i) {
        text += QStringLiteral(" w%1").arg(i);
        if (i <= 21)
            twentyOne.append(QStringLiteral("w%1").arg(i));
    }
    QTest::newRow("words after the 21st dropped") << text << twentyOne;
    QStringList twenty;
    QString glued;
    // Twenty words come first, so "x" is the 21st. The quoted word glued to it and "tail" are past
    // the limit and are dropped.
    for (int i = 1; i <= 20; ++i) {
        glued += QStringLiteral("w%1 ").arg(i);
        twenty.append(QStringLiteral("w%1").arg(i));
    }
    glued += QStringLiteral("x\"q r\" tail");
    QTest::newRow("21st word before a quote ends it") << glued << (twenty << "x");
}

void TestOpenRunRules::splitWordsCases()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(slotsOf(splitWords(text)), words);
}

void TestOpenRunRules::unwrapTextCases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // One matching pair is removed when it forms the first and last character. Inner pairs stay,
    // and an opening sign with a different closing sign is left alone.
    QTest::newRow("brackets") << "[abc]" << "abc";
    QTest::newRow("one pair only") << "((abc))" << "(abc)";
    QTest::newRow("mismatched") << "(abc]" << "(abc]";
    QTest::newRow("not enclosed") << "abc" << "abc";
    QTest::newRow("double quotes") << "\"a b\"" << "a b";
    QTest::newRow("apostrophes") << "'x'" << "x";
    QTest::newRow("angle") << "<x>" << "x";
    QTest::newRow("braces") << "{x}" << "x";
    QTest::newRow("empty pair") << "()" << "";
    // Only the two ends are examined, not whether they belong to the same quoted word, so the
    // inner quotes remain.
    QTest::newRow("outer quotes of two quoted words") << "\"a\" \"b\"" << "a\" \"b";
    // A single character cannot be both ends of a pair, so it must come back whole and not as an
    // empty string.
    QTest::newRow("lone apostrophe unchanged") << "'" << "'";
    QTest::newRow("lone double quote unchanged") << "\"" << "\"";
    QTest::newRow("empty") << "" << "";
}

void TestOpenRunRules::unwrapTextCases()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(unwrapText(text), expected);
}

void TestOpenRunRules::likelyEmailAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mail");
    // A text passes with exactly one at sign, at least one dot on either side of it, and no space,
    // colon, slash, backslash or double quote. The colon rule keeps an address that already starts
    // with "mailto:" from being taken for a bare one.
    QTest::newRow("plain address") << "jo.doe@example.com" << true;
    QTest::newRow("dot before the at sign is enough") << "jo.doe@localhost" << true;
    QTest::newRow("two at signs") << "a@b@example.com" << false;
    QTest::newRow("no dot") << "jo@example" << false;
    QTest::newRow("space") << "jo @example.com" << false;
    QTest::newRow("colon") << "mailto:jo@example.com" << false;
    QTest::newRow("slash") << "jo@example.com/x" << false;
    QTest::newRow("backslash") << "jo\\x@example.com" << false;
    QTest::newRow("double quote") << "\"jo\"@example.com" << false;
    QTest::newRow("no at sign") << "example.com" << false;
    QTest::newRow("empty") << "" << false;
}

void TestOpenRunRules::likelyEmailAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, mail);
    QCOMPARE(likely_email_address(text), mail);
}

void TestOpenRunRules::placeholders_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The fake clock stands at 2026-03-14 09:26:53.
    QTest::newRow("cymd") << "/logs/<<cymd>>.txt" << "/logs/20260314.txt";
    QTest::newRow("cym") << "<<cym>>" << "202603";
    QTest::newRow("year") << "y<<year>>y" << "y2026y";
    QTest::newRow("hms is a 24-hour clock") << "<<hms>>" << "092653";
    QTest::newRow("every occurrence") << "<<year>>-<<year>>" << "2026-2026";
    // The adjacent literals form one string: date, year and month, year, then time, with nothing
    // between them.
    QTest::newRow("all four") << "<<cymd>><<cym>><<year>><<hms>>" << "20260314202603" "2026" "092653";
    // Names match by exact case, and both double brackets are needed. Anything else stays in the
    // text as written, with no error.
    QTest::newRow("capitals stay") << "/logs/<<CYMD>>.txt" << "/logs/<<CYMD>>.txt";
    QTest::newRow("half a placeholder stays") << "<<cymd> <cymd>>" << "<<cymd> <cymd>>";
    QTest::newRow("nothing to fill") << "plain" << "plain";
}

void TestOpenRunRules::placeholders()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    FakeClock clock;
    QCOMPARE(fillPlaceholders(text, clock), expected);
}

void TestOpenRunRules::eachPlaceholderReadsTheClockItself()
{
    // A second before the new year: the date placeholder and the year that
    // follows it come from two readings, so they may straddle midnight.
    SteppingClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    // The first reading, at 23:59:59, gives 20261231. The second falls on midnight and gives 2027,
    // and the third gives 000001.
    QCOMPARE(fillPlaceholders(QStringLiteral("<<cymd>> <<year>> <<hms>>"), clock),
             QStringLiteral("20261231 2027 000001"));
    QCOMPARE(clock.readings, 3);

    // Text without placeholders must not touch the clock at all.
    SteppingClock idle(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    fillPlaceholders(QStringLiteral("no placeholder"), idle);
    QCOMPARE(idle.readings, 0);
}

void TestOpenRunRules::plan_data()
{
    // In item, file and directory, %D is replaced by the temporary folder before use. Parameters
    // are compared as they stand, so a parameters cell must not contain %D.
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("elevated");
    QTest::addColumn<QString>("verb");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("directory");

    QTest::newRow("web address, parameters one space")
        << "https://example.org/a?b=c" << false << "open" << "https://example.org/a?b=c" << " " << "";
    QTest::newRow("mail address") << "jo.doe@example.com" << false << "open" << "mailto:jo.doe@example.com" << ""
                                  << "";
    QTest::newRow("mail address ignores elevation")
        << "jo.doe@example.com" << true << "open" << "mailto:jo.doe@example.com" << "" << "";
    QTest::newRow("two at signs is no mail") << "a@b@example.com" << false << "open" << "a@b@example.com" << " "
                                             << "";
    // The space rules out a mail address, so the text is split like a command, with "jo" as the
    // program.
    QTest::newRow("mail-like with a space is a command")
        << "jo doe@example.com" << false << "open" << "jo" << "doe@example.com " << "";
    QTest::newRow("document with date placeholder")
        << "%D/logs/<<cymd>>.txt" << false << "open" << "%D/logs/20260314.txt" << " " << "";
    QTest::newRow("capital placeholder stays")
        << "%D/logs/<<CYMD>>.txt" << false << "open" << "%D/logs/<<CYMD>>.txt" << " " << "";
    QTest::newRow("program with arguments")
        << "prog a  b   c" << false << "open" << "prog" << "a b c" << "";
    // The first argument is always followed by a space, then by the remaining ones. One argument
    // gives "arg ", three give "a b c", and none gives the single space seen in the document rows.
    QTest::newRow("program with one argument keeps the joining space")
        << "prog arg" << false << "open" << "prog" << "arg " << "";
    QTest::newRow("placeholders in every part")
        << "prog <<year>> x<<hms>> <<cym>>" << false << "open" << "prog" << "2026 x092653 202603" << "";
    // Elevation changes nothing for a document. Among these rows "runas" appears only where a
    // folder is followed by a program.
    QTest::newRow("document elevated runs as F4")
        << "%D/notes.txt" << true << "open" << "%D/notes.txt" << " " << "";
    QTest::newRow("folder alone explores") << "%D/plain" << false << "explore" << "%D/plain" << "" << "";
    QTest::newRow("folder alone elevated still explores")
        << "%D/plain" << true << "explore" << "%D/plain" << "" << "";
    // A folder on its own is passed on as the file with its quotes. Used as the working directory
    // in front of a program, it loses them.
    QTest::newRow("quoted folder alone keeps its quotes")
        << "\"%D/my dir\"" << false << "explore" << "\"%D/my dir\"" << "" << "";
    // Shows the order of steps: placeholders are filled before the folder is looked up on disk.
    QTest::newRow("folder found after its placeholder is filled")
        << "%D/<<year>>" << false << "explore" << "%D/2026" << "" << "";
    QTest::newRow("quoted folder, program, argument")
        << "\"%D/my dir\" prog -v" << false << "open" << "prog" << "-v" << "%D/my dir";
    QTest::newRow("quoted folder, program, argument, elevated")
        << "\"%D/my dir\" prog -v" << true << "runas" << "prog" << "-v" << "%D/my dir";
    // With a leading folder the joining space is absent, so a program without arguments gets empty
    // parameters here, not one space.
    QTest::newRow("folder and program alone") << "%D/plain prog" << false << "open" << "prog" << "" << "%D/plain";
    // The first word counts as a folder only if it exists on disk. Otherwise it is the program,
    // and "prog x" becomes its parameters.
    QTest::newRow("missing folder is a program path")
        << "%D/gone prog x" << false << "open" << "%D/gone" << "prog x" << "";
    QTest::newRow("lone apostrophe as first word")
        << "' foo" << false << "open" << "'" << "foo " << "";
    QTest::newRow("lone apostrophe") << "'" << false << "open" << "'" << " " << "";
    // Splitting closes the open quote, so the file is a pair of quotes. The apostrophe in the row
    // before has no such rule and stays single.
    QTest::newRow("lone double quote") << "\"" << false << "open" << "\"\"" << " " << "";
    QTest::newRow("empty item hands an empty file on") << "" << false << "open" << "" << " " << "";
    // Characters that mean something to a command shell are ordinary text here; the words are cut
    // at spaces alone.
    QTest::newRow("shell text stays in the words")
        << "sh -c $(touch x);rm|y" << false << "open" << "sh" << "-c $(touch x);rm|y" << "";

    QString item = QStringLiteral("prog");
    QString parameters;
    // The item has 25 words: "prog" and 24 arguments. The expected parameters stop at w19, because
    // with the program that makes 20 words, one fewer than splitWords itself keeps.
    for (int i = 1; i <= 24; ++i) {
        item += QStringLiteral(" w%1").arg(i);
        if (i <= 19)
            parameters += QStringLiteral("w%1 ").arg(i);
    }
    // Removes the space the loop adds after w19, since long parameter lists end without one.
    parameters.chop(1);
    QTest::newRow("words after the 20th never reach the shell")
        << item << false << "open" << "prog" << parameters << "";
}

void TestOpenRunRules::plan()
{
    QFETCH(QString, item);
    QFETCH(bool, elevated);
    QFETCH(QString, verb);
    QFETCH(QString, file);
    QFETCH(QString, parameters);
    QFETCH(QString, directory);
    FakeClock clock;
    PosixFileAttributes files;
    // File attributes come from the real disk, so folder rows depend on what initTestCase created.
    // The clock is fixed, which keeps the filled dates the same on every run.
    const ShellRequest request = planOpenRun(withFolders(item), elevated, files, clock);
    QCOMPARE(request.verb, verb);
    QCOMPARE(request.file, withFolders(file));
    QCOMPARE(request.parameters, parameters);
    QCOMPARE(request.directory, withFolders(directory));
    // The show mode is the same for every row, whatever the verb, so it has no column.
    QCOMPARE(request.showMode, 1);
}

void TestOpenRunRules::failureMessage()
{
    // The space before the line break is part of the text, and the other tests compare the message
    // character for character.
    QCOMPARE(unableToOpenMessage(31), QStringLiteral("Unable to open \n(code 31)"));
}

QTEST_GUILESS_MAIN(TestOpenRunRules)
#include "tst_openrunrules.moc"
