/*
 * Runs the command line parser and the one-line form of a request through tables of cases, with no
 * window and no running copy. One half gives argument lists to CommandLine::parse and compares
 * either the fields of the parsed request or the exact error text. The other half sends a Request
 * through encode and decode, as happens when a start hands its request to a window already
 * running, and checks that good values survive and bad ones are refused. The tests share no state,
 * so they can run alone or in any order.
 */
#include "commandline.h"

#include <QDataStream>
#include <QIODevice>
#include <QTest>

using CommandLine::Action;
using CommandLine::Request;

// Lets Action be the type of a table column, since addColumn and QFETCH go through Qt's meta-type
// system. The macro stands at global scope, before the first template that uses the type.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its table by name: the slot ending in _data fills the rows, then
    // the slot without the suffix runs once per row. Rename both together, or the test loses its
    // rows and QFETCH fails.
    void goodArguments_data();
    void goodArguments();
    void captureForTheWindow_data();
    void captureForTheWindow();
    void badArguments_data();
    void badArguments();
    void usageNamesEveryOption();
    void requestTravelsWhole();
    void captureChoiceTravels_data();
    void captureChoiceTravels();
    void aRequestWithoutTheCaptureChoiceReads();
    void damagedRequestIsHarmless_data();
    void damagedRequestIsHarmless();
};

// Argument lists that parse must accept, with the request fields each leads to. A list or item of
// 0 stands for "not given", as the accepted numbers start at 1. Values are streamed in column
// order and must have the column's type; QTest stores the plain "" literals as QString.
void TestCommandLine::goodArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fromInput");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("startWords");

    QTest::newRow("nothing starts the window") << QStringList{} << Action::Window << 0 << 0 << "" << false << ""
                                               << QStringList{};
    QTest::newRow("a start item stays for the window")
        << QStringList{"5"} << Action::Window << 0 << 0 << "" << false << "" << QStringList{"5"};
    // A dash before a number is a word for the window, while a dash before a letter is an option:
    // "-x" is refused in badArguments_data.
    QTest::newRow("a negative start item is no option")
        << QStringList{"-3"} << Action::Window << 0 << 0 << "" << false << "" << QStringList{"-3"};
    QTest::newRow("folder for the window") << QStringList{"--folder", "/x/y", "2"} << Action::Window << 0 << 0 << ""
                                           << false << "/x/y" << QStringList{"2"};
    // The value after the equals sign is taken whole, so the space in "/x y" stays part of the
    // folder.
    QTest::newRow("folder with equals") << QStringList{"--folder=/x y", "--lists"} << Action::Lists << 0 << 0 << ""
                                        << false << "/x y" << QStringList{};
    QTest::newRow("add a text") << QStringList{"--add", "hello there"} << Action::Add << 0 << 0 << "hello there"
                                << false << "" << QStringList{};
    QTest::newRow("add to a list") << QStringList{"--list", "7", "--add", "x"} << Action::Add << 7 << 0 << "x"
                                   << false << "" << QStringList{};
    // A lone "-" is not the text itself: text stays empty and fromInput is set. The row also puts
    // --list after the command and uses 99, the highest list number.
    QTest::newRow("add from input with -") << QStringList{"--add", "-", "--list=99"} << Action::Add << 99 << 0 << ""
                                           << true << "" << QStringList{};
    QTest::newRow("add from input without text")
        << QStringList{"--add"} << Action::Add << 0 << 0 << "" << true << "" << QStringList{};
    // After "--" an argument is plain text. Without it, this "--list" would be read as an option
    // that lacks its value, an error.
    QTest::newRow("a text that looks like an option after --")
        << QStringList{"--add", "--", "--list"} << Action::Add << 0 << 0 << "--list" << false << "" << QStringList{};
    QTest::newRow("a dash text after --") << QStringList{"--add", "--", "-5"} << Action::Add << 0 << 0 << "-5"
                                          << false << "" << QStringList{};
    QTest::newRow("get") << QStringList{"--get"} << Action::Get << 0 << 0 << "" << false << "" << QStringList{};
    // List 1 and item 1000 are the outer ends of their ranges; list 0 and item 1001 are refused in
    // badArguments_data.
    QTest::newRow("get an item of a list") << QStringList{"--get", "--list", "1", "--item", "1000"} << Action::Get
                                           << 1 << 1000 << "" << false << "" << QStringList{};
    // The words are joined with one space and keep their quotes: milk and "and eggs" become milk
    // "and eggs", so the grouping is still there for the search.
    QTest::newRow("find joins its words") << QStringList{"--find", "milk", "\"and eggs\""} << Action::Find << 0 << 0
                                          << "milk \"and eggs\"" << false << "" << QStringList{};
    // An option may stand between --find and its words: --list takes the 3, which leaves x as the
    // whole search text.
    QTest::newRow("find in a list") << QStringList{"--find", "--list", "3", "x"} << Action::Find << 3 << 0 << "x"
                                    << false << "" << QStringList{};
    QTest::newRow("find a word like an option after --")
        << QStringList{"--find", "--", "--list"} << Action::Find << 0 << 0 << "--list" << false << "" << QStringList{};
    QTest::newRow("lists") << QStringList{"--lists"} << Action::Lists << 0 << 0 << "" << false << ""
                           << QStringList{};
    QTest::newRow("help") << QStringList{"--help"} << Action::Help << 0 << 0 << "" << false << "" << QStringList{};
    QTest::newRow("-h is help") << QStringList{"-h"} << Action::Help << 0 << 0 << "" << false << "" << QStringList{};
    QTest::newRow("-V is version") << QStringList{"-V"} << Action::Version << 0 << 0 << "" << false << ""
                                   << QStringList{};
    QTest::newRow("a plain word stays a start word")
        << QStringList{"help"} << Action::Window << 0 << 0 << "" << false << "" << QStringList{"help"};
    QTest::newRow("version") << QStringList{"--version"} << Action::Version << 0 << 0 << "" << false << ""
                             << QStringList{};
}

// The capture choice has a table of its own because it has three states: not given, off (0) and a
// list number. Mixing up the first two would switch capture off at a start that never mentioned
// it.
void TestCommandLine::captureForTheWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("capture"); // -1: not given
    QTest::addColumn<QStringList>("startWords");
    QTest::newRow("not given") << QStringList{"3"} << -1 << QStringList{"3"};
    QTest::newRow("a list") << QStringList{"--capture", "5"} << 5 << QStringList{};
    QTest::newRow("off") << QStringList{"--capture=off"} << 0 << QStringList{};
    QTest::newRow("start item stays") << QStringList{"3", "--capture", "2"} << 2 << QStringList{"3"};
    // Repeating --capture is no error; the later value replaces the earlier one, so 2 followed by
    // off ends as 0.
    QTest::newRow("the last one counts") << QStringList{"--capture", "2", "--capture", "off"} << 0 << QStringList{};
}

void TestCommandLine::captureForTheWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, capture);
    QFETCH(QStringList, startWords);
    const CommandLine::Parsed parsed = CommandLine::parse(arguments);
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    QCOMPARE(parsed.request.action, Action::Window);
    // The optional is flattened to an int for the comparison; -1 can mean "absent" because a given
    // choice is 0 or 1 to 99.
    QCOMPARE(parsed.request.capture.value_or(-1), capture);
    QCOMPARE(parsed.request.startWords, startWords);
}

void TestCommandLine::goodArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(int, list);
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(bool, fromInput);
    QFETCH(QString, folder);
    QFETCH(QStringList, startWords);
    const CommandLine::Parsed parsed = CommandLine::parse(arguments);
    // A failed QVERIFY2 leaves the function, so the fields of a refused line are not compared, and
    // the parser's own message appears in the test log.
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    const Request &r = parsed.request;
    QCOMPARE(r.action, action);
    QCOMPARE(r.list, list);
    QCOMPARE(r.item, item);
    QCOMPARE(r.text, text);
    QCOMPARE(r.textFromInput, fromInput);
    QCOMPARE(r.folder, folder);
    QCOMPARE(r.startWords, startWords);
}

// Argument lists that parse must refuse. The messages are compared in full, so a change of wording
// in the parser needs the same change here.
void TestCommandLine::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("capture out of range") << QStringList{"--capture", "100"}
                                          << "--capture takes a list number from 1 to 99, or off (not \"100\")";
    QTest::newRow("capture without value") << QStringList{"--capture"} << "--capture needs a value N|off";
    QTest::newRow("capture with a list command") << QStringList{"--capture", "2", "--lists"}
                                                 << "--capture goes with starting the window";
    QTest::newRow("find without words") << QStringList{"--find"} << "--find needs the words to look for";
    // Counting the arguments is not enough to accept a search: a space and a lone quote are two
    // words, yet they leave nothing to look for.
    QTest::newRow("find with spaces only") << QStringList{"--find", " ", "\"\""} << "--find needs the words to look for";
    QTest::newRow("find with an item") << QStringList{"--find", "x", "--item", "2"} << "--item goes with --get";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "unknown option \"--frobnicate\"";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "unknown option \"-x\"";
    QTest::newRow("-v is no short form") << QStringList{"-v"} << "unknown option \"-v\"";
    // Short options are matched as whole arguments, so "-help" is not taken as "-h" with more
    // letters behind it.
    QTest::newRow("one dash before a word") << QStringList{"-help"} << "unknown option \"-help\"";
    // The message names the long form even when the short one was typed.
    QTest::newRow("a short option after a command") << QStringList{"--lists", "-h"}
                                                    << "--help cannot be combined with another command";
    // Only the part before the equals sign is named, without the value.
    QTest::newRow("unknown option with value") << QStringList{"--colour=red"} << "unknown option \"--colour\"";
    // The command that comes second is the one reported: --add was accepted first, so --get is
    // named.
    QTest::newRow("two commands") << QStringList{"--add", "x", "--get"} << "--get cannot be combined with another command";
    QTest::newRow("help with a command") << QStringList{"--lists", "--help"} << "--help cannot be combined with another command";
    QTest::newRow("list without value") << QStringList{"--add", "x", "--list"} << "--list needs a value N";
    QTest::newRow("item without value") << QStringList{"--get", "--item"} << "--item needs a value K";
    QTest::newRow("folder without value") << QStringList{"--lists", "--folder"} << "--folder needs a value DIR";
    // Here a value is present but empty, which is told apart from a missing one ("--folder needs a
    // value DIR").
    QTest::newRow("empty folder") << QStringList{"--folder=", "--lists"} << "--folder takes a folder";
    QTest::newRow("list 0") << QStringList{"--add", "x", "--list", "0"} << "--list takes a list number from 1 to 99, not \"0\"";
    QTest::newRow("list 100") << QStringList{"--get", "--list=100"} << "--list takes a list number from 1 to 99, not \"100\"";
    QTest::newRow("list not a number") << QStringList{"--get", "--list", "two"} << "--list takes a list number from 1 to 99, not \"two\"";
    // List numbers are bare digits. A sign or a fraction is refused rather than converted, unlike
    // a start word, where the window rounds 2.4 to item 2.
    QTest::newRow("list with a sign") << QStringList{"--get", "--list", "+2"} << "--list takes a list number from 1 to 99, not \"+2\"";
    QTest::newRow("list with a fraction") << QStringList{"--get", "--list", "2.5"} << "--list takes a list number from 1 to 99, not \"2.5\"";
    QTest::newRow("item 0") << QStringList{"--get", "--item", "0"} << "--item takes an item number from 1 to 1000, not \"0\"";
    QTest::newRow("item 1001") << QStringList{"--get", "--item", "1001"} << "--item takes an item number from 1 to 1000, not \"1001\"";
    QTest::newRow("a value for a switch") << QStringList{"--lists=yes"} << "--lists takes no value";
    // Without a command the action is to start the window, which takes no --list.
    QTest::newRow("list without a command") << QStringList{"--list", "3"} << "--list goes with --add, --get or --find";
    QTest::newRow("list with lists") << QStringList{"--lists", "--list", "3"} << "--list goes with --add, --get or --find";
    QTest::newRow("item with add") << QStringList{"--add", "x", "--item", "3"} << "--item goes with --get";
    QTest::newRow("two texts") << QStringList{"--add", "one", "two"} << "--add takes one text (quote a text with spaces): \"two\"";
    QTest::newRow("a text for get") << QStringList{"--get", "3"} << "unexpected argument \"3\"";
    QTest::newRow("a text for lists") << QStringList{"--lists", "x"} << "unexpected argument \"x\"";
    QTest::newRow("a text for version") << QStringList{"--version", "x"} << "unexpected argument \"x\"";
}

void TestCommandLine::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const CommandLine::Parsed parsed = CommandLine::parse(arguments);
    QVERIFY(!parsed.ok());
    QCOMPARE(parsed.error, message);
}

void TestCommandLine::usageNamesEveryOption()
{
    const QString usage = CommandLine::usage();
    // Walking options() brings a newly added option under this check by itself. The space after
    // the name matters: without it, the text for "lists" would also satisfy the search for "list".
    for (const CommandLine::Option &o : CommandLine::options())
        QVERIFY2(usage.contains(o.name + QLatin1Char(' ')), qPrintable(o.name));
    // The exit codes are listed by hand, so a new code has to be added here as well as to the
    // usage text.
    for (const char *code : {"0 done", "1 the command failed", "2 a bad argument", "3 the list is full", "4 another copy"})
        QVERIFY2(usage.contains(QLatin1String(code)), code);
}

void TestCommandLine::requestTravelsWhole()
{
    Request r;
    r.action = Action::Add;
    r.folder = QStringLiteral("/a folder/\nwith a break");
    r.list = 42;
    r.item = 0;
    // Covers what a careless encoding would lose: a line break, a letter beyond ASCII, and a
    // character that takes two UTF-16 units in a QString.
    r.text = QStringLiteral("line one\r\nline two \u00e9 \U0001F600");
    r.startWords = {QStringLiteral("x")};
    const QByteArray line = r.encode();
    // A request travels as one line, so a raw line break from the folder or the text would cut it
    // short.
    QVERIFY(!line.contains('\n'));
    const Request back = Request::decode(line);
    QCOMPARE(back.action, r.action);
    QCOMPARE(back.folder, r.folder);
    QCOMPARE(back.list, r.list);
    QCOMPARE(back.text, r.text);
    QCOMPARE(back.startWords, r.startWords);
}

void TestCommandLine::captureChoiceTravels_data()
{
    QTest::addColumn<int>("capture"); // -1: not given
    QTest::newRow("not given") << -1;
    QTest::newRow("off") << 0;
    QTest::newRow("list 3") << 3;
    QTest::newRow("list 99") << 99;
}

void TestCommandLine::captureChoiceTravels()
{
    QFETCH(int, capture);
    Request r;
    r.startWords = {QStringLiteral("4")};
    // For -1 the optional stays unset, so the row tests that an absent choice arrives absent and
    // not as 0.
    if (capture >= 0)
        r.capture = capture;
    const Request back = Request::decode(r.encode());
    // The action was left at its default, Window. A line that decode refuses comes back as Help,
    // so this also shows that the line was really read.
    QCOMPARE(back.action, Action::Window);
    QCOMPARE(back.capture.value_or(-1), capture);
    QCOMPARE(back.startWords, r.startWords);
}

// A line written the way it was before the capture choice travelled (a copy
// of an older build asking) still reads, with no choice in it.
void TestCommandLine::aRequestWithoutTheCaptureChoiceReads()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Written field by field because encode would add the capture choice. The stream holds no
    // field names, so the order and the qint32 widths must stay as decode reads them, whatever
    // happens to the struct.
    out << qint32(Action::Get) << QString() << qint32(7) << qint32(2) << QString() << false << QStringList();
    const Request back = Request::decode(bytes.toBase64());
    QCOMPARE(back.action, Action::Get);
    QCOMPARE(back.list, 7);
    QCOMPARE(back.item, 2);
    // Tests for absence, not for zero: an optional holding 0, which means off, would fail here.
    QVERIFY(!back.capture);
}

// Two kinds of bad line: bytes that are no request at all, and requests that are well formed
// except for one number just past the top of its range, 100 where 99 is the limit.
void TestCommandLine::damagedRequestIsHarmless_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not base64 of a request") << QByteArray("aGVsbG8=");
    Request r;
    r.action = Action::Add;
    r.list = 100; // out of range
    QTest::newRow("list out of range") << r.encode();
    Request c;
    c.capture = 100;
    QTest::newRow("capture out of range") << c.encode();
}

// The refusal shows in the action: decode gives back Help. No row asks for Help itself, so the
// result cannot be a request that was read as it stood.
void TestCommandLine::damagedRequestIsHarmless()
{
    QFETCH(QByteArray, line);
    QCOMPARE(Request::decode(line).action, Action::Help);
}

// Runs on QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
