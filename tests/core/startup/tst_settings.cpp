/*
 * Tests the settings file from both ends: bytes parsed into values, and the program's state
 * written back as lines. The first tests call the parsing functions directly with tables of good,
 * odd and broken input. The others run a whole App on fakes in a temporary folder, read or save,
 * and compare the file byte for byte along with the state, the messages and the read-only mark.
 * The last ones make a save fail or die midway and require the old file to survive. List numbers
 * count from 1 in the file and from 0 in the program, so most expected values are one lower than
 * the text they come from.
 */
#include "apperror.h"
#include "faulthook.h"
#include "feedback.h"
#include "guarded.h"
#include "killedchild.h"
#include "liststore.h"
#include "settings.h"
#include "fakefileattributes.h"
#include "testapp.h"
#include "windowstate.h"
#include "testrerun.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <unistd.h>

namespace {

// An App whose fakes the test can reach, for tests that watch or fail the calls on file
// attributes. The fakes are declared before app because members are built in that order and
// destroyed in reverse: they exist before App receives them and outlive it.
struct RecordingApp
{
    RecordingApp() : app(Services{clipboard, files, clock, desk, shell})
    {
        // Both folders are the same temporary one, so a listing of it shows any file that a save
        // leaves behind.
        app.folders().setAppDir(root.path());
        app.folders().setTempDir(root.path());
    }
    QTemporaryDir root;
    FakeClipboard clipboard;
    FakeFileAttributes files;
    FakeClock clock;
    FakeDesk desk;
    FakeShell shell;
    App app;
};

// A list of int can be compared with a test column and printed on failure. A place of -1 is empty.
QList<int> historyOf(const std::array<qint16, 3> &h)
{
    return {h[0], h[1], h[2]};
}

// Gives only the names that are set, each with its number as in the file: "Work" at index 4
// becomes "5:Work".
QStringList namesOf(const QStringList &names)
{
    QStringList out;
    for (int k = 0; k < names.size(); ++k) {
        if (!names.at(k).isEmpty())
            out.append(QStringLiteral("%1:%2").arg(k + 1).arg(names.at(k)));
    }
    return out;
}

// True if any of the three write bits is set, so a file counts as read-only only when all are
// gone. It reads the mode bits and does not try to write, which gives the same answer for root.
bool writable(const QString &path)
{
    return (QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) != 0;
}

// The lines stand in the order in which a save writes them, because the round trip compares whole
// files. Read back, list=3 is list 2, the history 5, 1, 0 becomes 4, 0, -1, and the last name is
// UTF-8.
const QByteArray savedSample = "list=3\r\nhist1=5\r\nhist2=1\r\nhist3=0\r\nitem=2\r\nfont=12\r\ntop=1500\r\n"
                               "left=600\r\nheight=7000\r\nwidth=5000\r\ninvert=true\r\nshrink=false\r\n"
                               "list03=Work\r\nlist07=Seven\r\nlist99=caf\xc3\xa9\r\n";

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void leadingNumber_data();
    void leadingNumber();
    void historyRule_data();
    void historyRule();
    void readSettingsSetsTheState();
    void missingFileGetsTheDefaultLines();
    void defaultFileThatStaysMissingEndsTheProgram();
    void saveWritesEveryLine();
    void saveRefusesAValueWithALineBreak_data();
    void saveRefusesAValueWithALineBreak();
    void saveRoundTrip();
    void saveClearsReadOnlyAroundTheWrite();
    void saveTwiceOverReadOnlyFile();
    void saveRefusedByAnotherOwnerEnds();
    void saveIntoAFolderEnds();
    void saveIntoMissingFolderIsReported();
    void readOnlyFolderGetsTheGuestMessage();
    void savedSettingsLines();
    void damagedFileIsKeptAndReadAsFarAsComplete_data();
    void damagedFileIsKeptAndReadAsFarAsComplete();
    void completeFileIsNotDamaged();
    void saveFailureLeavesTheOldFileWhole_data();
    void saveFailureLeavesTheOldFileWhole();
    void saveKilledHalfWayLeavesTheOldFile();
};

// Each row gives the bytes of a file and every value expected from it, including those the file
// does not mention, so a line that disturbs another setting is noticed too.
void TestSettings::parse_data()
{
    QTest::addColumn<QByteArray>("file");
    // Counted from 0: "list=3" gives 2, and a missing or unusable number gives 0.
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("font"); // -1: absent
    QTest::addColumn<int>("item");
    // In the order left, top, width, height, which is not the order of the lines in the file.
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<bool>("shrink");
    QTest::addColumn<QList<int>>("history");
    QTest::addColumn<QStringList>("names");

    const QRect dflt(7000, 3000, 4000, 9000);
    const QList<int> none{-1, -1, -1};
    const QStringList noNames;
    QTest::newRow("empty file") << QByteArray() << 0 << -1 << -1 << dflt << false << false << none << noNames;
    // Unlike the empty file, the default file names a font size, so 9 is expected here and not -1
    // for absent.
    QTest::newRow("default file") << Settings::defaultFile() << 0 << 9 << -1 << dflt << false << false << none
                                  << noNames;
    QTest::newRow("upper-case key") << QByteArray("LIST=3") << 2 << -1 << -1 << dflt << false << false << none
                                    << noNames;
    QTest::newRow("list=0") << QByteArray("list=0\r\n") << 0 << -1 << -1 << dflt << false << false << none << noNames;
    QTest::newRow("list=100") << QByteArray("list=100\r\n") << 0 << -1 << -1 << dflt << false << false << none
                              << noNames;
    QTest::newRow("list=abc") << QByteArray("list=abc\r\n") << 0 << -1 << -1 << dflt << false << false << none
                              << noNames;
    // The highest list: 99 in the file is index 98, while 100 above falls back to the first list.
    QTest::newRow("list=99") << QByteArray("list=99\r\n") << 98 << -1 << -1 << dflt << false << false << none
                             << noNames;
    QTest::newRow("list beyond 16 bits") << QByteArray("list=70000\r\n") << 0 << -1 << -1 << dflt << false << false
                                         << none << noNames;
    // Spaces before the number are skipped and reading stops at the first character that is no
    // digit, so this is 4 and gives index 3.
    QTest::newRow("list with spaces and tail") << QByteArray("list=  4 lists\r\n") << 3 << -1 << -1 << dflt << false
                                               << false << none << noNames;
    QTest::newRow("later list line wins") << QByteArray("list=3\r\nlist=5\r\n") << 4 << -1 << -1 << dflt << false
                                          << false << none << noNames;
    // The last list line decides even when it is bad: the 3 read before is forgotten. History
    // lines behave differently, see the last row.
    QTest::newRow("later bad list line gives list 1") << QByteArray("list=3\r\nList=abc\r\n") << 0 << -1 << -1 << dflt
                                                      << false << false << none << noNames;
    QTest::newRow("font=14") << QByteArray("font=14") << 0 << 14 << -1 << dflt << false << false << none << noNames;
    QTest::newRow("font=6") << QByteArray("font=6") << 0 << 6 << -1 << dflt << false << false << none << noNames;
    // A size out of range is not pulled to the nearest limit: 15 gives 9, not 14.
    QTest::newRow("font=15") << QByteArray("font=15") << 0 << 9 << -1 << dflt << false << false << none << noNames;
    // Rounding comes before the range check. 5.9 becomes 5, which is below the lowest size 6, so
    // the result is 9; 6.9 in the next row becomes 6 and is kept.
    QTest::newRow("font=5.9 rounds down") << QByteArray("font=5.9") << 0 << 9 << -1 << dflt << false << false << none
                                          << noNames;
    QTest::newRow("font=6.9 rounds down") << QByteArray("font=6.9") << 0 << 6 << -1 << dflt << false << false << none
                                          << noNames;
    QTest::newRow("font=x") << QByteArray("font=x") << 0 << 9 << -1 << dflt << false << false << none << noNames;
    QTest::newRow("item") << QByteArray("item=12") << 0 << -1 << 12 << dflt << false << false << none << noNames;
    // The parser knows nothing of the length of the list, so any item number that fits 16 bits is
    // passed on.
    QTest::newRow("item negative") << QByteArray("item=-5") << 0 << -1 << -5 << dflt << false << false << none
                                   << noNames;
    QTest::newRow("item at 16-bit top") << QByteArray("item=32767") << 0 << -1 << 32767 << dflt << false << false
                                        << none << noNames;
    QTest::newRow("item beyond 16 bits") << QByteArray("item=32768") << 0 << -1 << -1 << dflt << false << false
                                         << none << noNames;
    // A number of any length must be refused without overflowing on the way.
    QTest::newRow("item of a million digits") << "item=" + QByteArray(1000000, '7') << 0 << -1 << -1 << dflt << false
                                              << false << none << noNames;
    // A top of 20000 is still accepted; the next row shows that 20001 is not.
    QTest::newRow("window bounds taken")
        << QByteArray("top=20000\r\nleft=0\r\nwidth=40000\r\nheight=2650\r\n") << 0 << -1 << -1
        << QRect(0, 20000, 40000, 2650) << false << false << none << noNames;
    // Four values out of range, each replaced by its default and not by the nearest limit.
    QTest::newRow("window outside bounds")
        << QByteArray("top=20001\r\nleft=50001\r\nwidth=2999\r\nheight=25001\r\n") << 0 << -1 << -1 << dflt << false
        << false << none << noNames;
    QTest::newRow("top=-1") << QByteArray("top=-1") << 0 << -1 << -1 << dflt << false << false << none << noNames;
    // 45000 is more than a signed 16-bit number can hold, so window numbers need a wider type than
    // list and item numbers. The other three keep their defaults.
    QTest::newRow("left beyond 16 bits within its range") << QByteArray("left=45000") << 0 << -1 << -1
                                                          << QRect(45000, 3000, 4000, 9000) << false << false << none
                                                          << noNames;
    QTest::newRow("window number of 30 digits") << "top=" + QByteArray(30, '1') << 0 << -1 << -1 << dflt << false
                                                << false << none << noNames;
    QTest::newRow("invert=TRUE and a space") << QByteArray("invert=TRUE \r\n") << 0 << -1 << -1 << dflt << true
                                             << false << none << noNames;
    QTest::newRow("invert=yes") << QByteArray("invert=yes") << 0 << -1 << -1 << dflt << false << false << none
                                << noNames;
    // A false line never takes back a true one, whatever the order; the same goes for shrink in
    // the next row.
    QTest::newRow("invert only sets") << QByteArray("invert=true\r\ninvert=false\r\n") << 0 << -1 << -1 << dflt
                                      << true << false << none << noNames;
    QTest::newRow("shrink only sets") << QByteArray("Shrink= true\r\nshrink=false") << 0 << -1 << -1 << dflt << false
                                      << true << none << noNames;
    // Leading spaces go before the cut, so the ten characters kept are "Shopping a".
    QTest::newRow("name cut to 10") << QByteArray("list05=   Shopping and errands\r\n") << 0 << -1 << -1 << dflt
                                    << false << false << none << QStringList{"5:Shopping a"};
    // A name the writer could not write back: its control characters are spaces.
    QTest::newRow("tab in a name") << QByteArray("list05=\tTab\tbed\x01\r\n") << 0 << -1 << -1 << dflt << false
                                   << false << none << QStringList{"5:Tab bed"};
    QTest::newRow("empty name") << QByteArray("list05=   \r\nlist06=\r\n") << 0 << -1 << -1 << dflt << false << false
                                << none << noNames;
    // The number in the key takes two characters, and a space may stand for the tens digit. A
    // single digit right after "list", as in the next row, is not a name line.
    QTest::newRow("name with a space for the tens") << QByteArray("LIST 7=Seven") << 0 << -1 << -1 << dflt << false
                                                    << false << none << QStringList{"7:Seven"};
    QTest::newRow("list7= is neither name nor list") << QByteArray("list7=abc") << 0 << -1 << -1 << dflt << false
                                                     << false << none << noNames;
    QTest::newRow("names out of range") << QByteArray("list00=zero\r\nlistab=x\r\nlist-1=y") << 0 << -1 << -1 << dflt
                                        << false << false << none << noNames;
    // The encoding is decided line by line: the lone byte E9 is not valid UTF-8 and is read as
    // Latin-1, while the next line is valid UTF-8 and read as such.
    QTest::newRow("name in Latin-1") << QByteArray("list02=caf\xe9\r\nlist03=na\xc3\xafve") << 0 << -1 << -1 << dflt
                                     << false << false << none << QStringList{"2:caf\u00e9", "3:na\u00efve"};
    QTest::newRow("later name wins") << QByteArray("list09=one\r\nlist09=two") << 0 << -1 << -1 << dflt << false
                                     << false << none << QStringList{"9:two"};
    // A key must begin at the start of its line, so "=list=3" and " list=4" do not count and only
    // the last line sets the list: 2 gives index 1.
    QTest::newRow("garbage lines ignored")
        << QByteArray("\x01\x02garbage\r\n=list=3\r\n list=4\r\nfont\r\n\r\n[section]\r\nlist=2\r\n") << 1 << -1 << -1
        << dflt << false << false << none << noNames;
    // The long value has no digits and gives the font 9, and the line after it must still be
    // found.
    QTest::newRow("very long line") << "font=" + QByteArray(2000000, 'x') + "\r\nlist=6" << 5 << 9 << -1 << dflt
                                    << false << false << none << noNames;
    QTest::newRow("invalid UTF-8 value") << QByteArray("list=\xff\xfe\r\nfont=\xc3(7") << 0 << 9 << -1 << dflt << false
                                         << false << none << noNames;
    // Three lines with three kinds of ending: a lone CR, a lone LF and the end of the file.
    QTest::newRow("lone CR and lone LF end lines") << QByteArray("list=4\rfont=7\nitem=3") << 3 << 7 << 3 << dflt
                                                   << false << false << none << noNames;
    // The first and third places may be alike, as long as neighbours differ: 2, 5, 2 gives 1, 4,
    // 1.
    QTest::newRow("history read") << QByteArray("hist1=2\r\nhist2=5\r\nhist3=2\r\nlist=7") << 6 << -1 << -1 << dflt
                                  << false << false << QList<int>{1, 4, 1} << noNames;
    QTest::newRow("history beyond 16 bits") << QByteArray("hist1=3\r\nhist2=70000\r\n") << 0 << -1 << -1 << dflt
                                            << false << false << QList<int>{2, -1, -1} << noNames;
    // A bad history line is passed over and the place read before stays, whereas a bad list line
    // resets the list.
    QTest::newRow("bad history line keeps the earlier place")
        << QByteArray("hist1=3\r\nhist1=abc\r\n") << 0 << -1 << -1 << dflt << false << false << QList<int>{2, -1, -1}
        << noNames;
}

void TestSettings::parse()
{
    QFETCH(QByteArray, file);
    QFETCH(int, list);
    QFETCH(int, font);
    QFETCH(int, item);
    QFETCH(QRect, place);
    QFETCH(bool, invert);
    QFETCH(bool, shrink);
    QFETCH(QList<int>, history);
    QFETCH(QStringList, names);

    const SettingsValues v = Settings::parse(file);
    QCOMPARE(int(v.listNumber), list);
    // The size is optional, so an absent one shows as -1, which is no valid size.
    QCOMPARE(v.fontSize.value_or(-1), font);
    QCOMPARE(int(v.startItem), item);
    // The window numbers are judged in a second step, so the expected place is the result of
    // parse() and clampedPlace() together.
    QCOMPARE(Settings::clampedPlace(v), place);
    QCOMPARE(v.invertOrder, invert);
    QCOMPARE(v.shrinkMode, shrink);
    QCOMPARE(historyOf(v.listHistory), history);
    QCOMPARE(namesOf(v.listNames), names);
}

void TestSettings::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number"); // 99999: does not fit
    QTest::newRow("plain") << "12" << 12;
    QTest::newRow("spaces and tail") << "   12abc" << 12;
    QTest::newRow("nothing") << "" << 0;
    QTest::newRow("word") << "abc" << 0;
    QTest::newRow("fraction rounds down") << "7.99" << 7;
    // Rounding goes down and not towards zero, so -0.5 is -1.
    QTest::newRow("negative fraction rounds down") << "-0.5" << -1;
    QTest::newRow("negative whole") << "-3" << -3;
    QTest::newRow("plus sign") << "+4" << 4;
    // Leading zeros do not count towards the size of the number, however many there are.
    QTest::newRow("leading zeros") << "0000000000000000000042" << 42;
    QTest::newRow("point only") << ".9" << 0;
    QTest::newRow("lowest") << "-32768" << -32768;
    // Rounded down this would be -32769, one below the lowest 16-bit number, so there is no
    // result.
    QTest::newRow("below lowest") << "-32768.5" << 99999;
    QTest::newRow("above highest") << "32768" << 99999;
    QTest::newRow("tab is not a space") << "\t5" << 0;
}

void TestSettings::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    const std::optional<qint16> n = Settings::leadingNumber(text);
    // 99999 lies outside the 16-bit range, so it cannot be confused with a number that was read.
    QCOMPARE(n ? int(*n) : 99999, number);
}

// Places and lists count from 0 here. In these rows a history is either kept whole or emptied
// whole; none is repaired in part.
void TestSettings::historyRule_data()
{
    QTest::addColumn<QList<int>>("read");
    QTest::addColumn<int>("list");
    QTest::addColumn<QList<int>>("kept");
    const QList<int> none{-1, -1, -1};
    QTest::newRow("h1 equals h2") << QList<int>{2, 2, -1} << 0 << none;
    QTest::newRow("h1 is the current list") << QList<int>{1, -1, -1} << 1 << none;
    QTest::newRow("gap before the third") << QList<int>{3, -1, 5} << 0 << none;
    // Going from list 1 to 4, back to 1 and then to 6 leaves such a history, so a repeat with
    // another list between is valid.
    QTest::newRow("h1 and h3 alike") << QList<int>{1, 4, 1} << 6 << QList<int>{1, 4, 1};
    QTest::newRow("h2 equals h3") << QList<int>{1, 4, 4} << 6 << none;
    // The rule also looks at the third place: it may not name the list that is open now.
    QTest::newRow("h3 is the current list") << QList<int>{1, 4, 6} << 6 << none;
    QTest::newRow("empty first place") << QList<int>{-1, 4, -1} << 6 << none;
    QTest::newRow("one place") << QList<int>{3, -1, -1} << 0 << QList<int>{3, -1, -1};
    QTest::newRow("all empty") << none << 0 << none;
}

void TestSettings::historyRule()
{
    QFETCH(QList<int>, read);
    QFETCH(int, list);
    QFETCH(QList<int>, kept);
    const std::array<qint16, 3> h{qint16(read[0]), qint16(read[1]), qint16(read[2])};
    QCOMPARE(historyOf(Settings::consistentHistory(h, qint16(list))), kept);
}

void TestSettings::readSettingsSetsTheState()
{
    TestApp t;
    writeBytes(t.app.folders().settingsPath(), savedSample);
    // The spy is attached before the read, so it counts every change of the font size that the
    // read causes; one is expected.
    QSignalSpy fonts(&t.app.window(), &WindowState::fontSizeChanged);
    t.app.settings().readSettings();
    QCOMPARE(t.app.lists().listNumber(), qint16(2));
    QCOMPARE(historyOf(t.app.lists().listHistory()), (QList<int>{4, 0, -1}));
    QCOMPARE(t.app.window().fontSize(), 12);
    QCOMPARE(fonts.size(), 1);
    QCOMPARE(t.app.list().startItem(), qint16(2));
    QVERIFY(t.app.list().invertOrder());
    QCOMPARE(t.app.lists().listName(2), QStringLiteral("Work"));
    QCOMPARE(t.app.lists().listName(6), QStringLiteral("Seven"));
    QCOMPARE(t.app.lists().listName(98), QStringLiteral("caf\u00e9"));
    // The sample has top=1500 and left=600, and QRect takes the left edge first.
    QCOMPARE(t.app.settings().windowPlace(), QRect(600, 1500, 5000, 7000));
    // The compact mode waits for start-up to apply it.
    QVERIFY(!t.app.window().shrinkMode());
    QVERIFY(t.desk.messages.isEmpty());
}

void TestSettings::missingFileGetsTheDefaultLines()
{
    TestApp t;
    t.app.settings().readSettings();
    // Reading creates the missing file. The state checked below is the one that these default
    // lines describe.
    QCOMPARE(readBytes(t.app.folders().settingsPath()),
             QByteArray("list=1\r\nFont=9\r\nTop=3000\r\nLeft=7000\r\nWidth=4000\r\nHeight=9000\r\n"));
    QCOMPARE(t.app.lists().listNumber(), qint16(0));
    QCOMPARE(t.app.window().fontSize(), 9);
    QCOMPARE(t.app.list().startItem(), qint16(-1));
    QCOMPARE(historyOf(t.app.lists().listHistory()), (QList<int>{-1, -1, -1}));
    QCOMPARE(t.app.settings().windowPlace(), QRect(7000, 3000, 4000, 9000));
}

void TestSettings::defaultFileThatStaysMissingEndsTheProgram()
{
    // A file system that accepts the write but never shows the file.
    FakeFileAttributes files;
    // The write goes to the real disk, but the program asks these attributes whether the file is
    // there and is told no.
    files.hideAll = true;
    QTemporaryDir root;
    FakeClipboard clipboard;
    FakeClock clock;
    FakeDesk desk;
    FakeShell shell;
    App app(Services{clipboard, files, clock, desk, shell});
    app.folders().setAppDir(root.path());
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, app.settings().readSettings());
    QCOMPARE(desk.messageTexts(), QStringList{"Gleanbox: Unable to initialise"});
    QCOMPARE(desk.messages.first().buttons, MessageButtons::Ok);
    QCOMPARE(desk.messages.first().title, QStringLiteral("Gleanbox"));
}

void TestSettings::saveWritesEveryLine()
{
    TestApp t;
    ListSelection &lists = t.app.lists();
    // The selector is filled before a position is set, here and in the other tests that save.
    lists.fillListSelector();
    lists.setSelectorPosition(0);
    t.app.list().setCurrentItem(4);
    // Index 6 is written as list07, with two digits as the reader expects them.
    lists.setListName(6, QStringLiteral("Seven"));
    lists.setListName(10, QStringLiteral("\u00fcber"));
    t.app.window().setFontSize(11);
    t.app.window().setMainWindowTwips(QRect(-300, 1200, 4500, 8000));
    t.app.settings().saveSettings();
    // Empty history places are written as 0 and lists without a name get no line. The last literal
    // is split after \xbc because the "b" that follows is a hex digit and would be taken into the
    // escape.
    QCOMPARE(readBytes(t.app.folders().settingsPath()),
             QByteArray("list=1\r\nhist1=0\r\nhist2=0\r\nhist3=0\r\nitem=4\r\nfont=11\r\ntop=1200\r\nleft=-300\r\n"
                        "height=8000\r\nwidth=4500\r\ninvert=false\r\nshrink=false\r\nlist07=Seven\r\n"
                        "list11=\xc3\xbc" "ber\r\n"));
    // A save leaves the file read-only, so the next save has to lift that mark first.
    QVERIFY(!writable(t.app.folders().settingsPath()));
    QCOMPARE(t.app.feedback().status(), QStringLiteral("saved settings"));
}

void TestSettings::saveRefusesAValueWithALineBreak_data()
{
    QTest::addColumn<QString>("name");
    // Written as it is, this name would add a second list line, and on reading the later line
    // would win.
    QTest::newRow("cr lf") << "a\r\nlist=9";
    QTest::newRow("lone lf") << "a\nlist=9";
    QTest::newRow("lone cr") << "a\rb";
    QTest::newRow("tab") << "a\tb";
    // The length is given because a plain C string would end at the NUL.
    QTest::newRow("nul") << QString::fromLatin1("a\0b", 3);
}

void TestSettings::saveRefusesAValueWithALineBreak()
{
    // A name set past the name button's cleaning: the writer itself refuses it.
    QFETCH(QString, name);
    RecordingApp r;
    const QString path = r.app.folders().settingsPath();
    writeBytes(path, savedSample);
    // The qualified call goes past the fake's own setReadOnly, so this preparation is not recorded
    // and the list of calls is still empty when the save begins.
    r.files.PosixFileAttributes::setReadOnly(path, true);
    r.app.lists().fillListSelector();
    r.app.lists().setSelectorPosition(1);
    // Index 4 is the list05 named in the error below.
    r.app.lists().setListName(4, name);
    try {
        r.app.settings().saveSettings();
        QFAIL("the value was written");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), 5);
        QVERIFY2(error.description().contains(QStringLiteral("list05 holds a line break or a control character")),
                 qPrintable(error.description()));
    }
    // Nothing written, not even the read-only mark taken off.
    QCOMPARE(readBytes(path), savedSample);
    QVERIFY(r.files.calls.isEmpty());
    QVERIFY(!writable(path));
    QVERIFY(r.app.feedback().status().isEmpty());
    // Hidden files are listed too, so a half-written file under a dotted name would also be seen.
    QCOMPARE(QDir(r.app.folders().appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Gleanbox.ini"});
}

void TestSettings::saveRoundTrip()
{
    TestApp first;
    writeBytes(first.app.folders().settingsPath(), savedSample);
    first.app.settings().readSettings();
    ListSelection &lists = first.app.lists();
    lists.fillListSelector();
    // A save writes the current state and not the values once read. The steps from here on bring
    // the read values into effect, as far as the file depends on them.
    lists.setSelectorPosition(lists.listNumber());
    first.app.list().setCurrentItem(first.app.list().startItem());
    first.app.window().setShrinkMode(true);
    first.app.window().setMainWindowTwips(first.app.settings().windowPlace());
    first.app.settings().saveSettings();
    // Only the compact mode was changed, so every other byte must come back as it was, including
    // the order of the lines.
    QCOMPARE(readBytes(first.app.folders().settingsPath()),
             QByteArray(savedSample).replace("shrink=false", "shrink=true"));

    TestApp second;
    QFile::copy(first.app.folders().settingsPath(), second.app.folders().settingsPath());
    second.app.settings().readSettings();
    QCOMPARE(second.app.lists().listNumber(), qint16(2));
    QCOMPARE(historyOf(second.app.lists().listHistory()), (QList<int>{4, 0, -1}));
    // Reading keeps the compact mode among the values, where it can be picked up later.
    QCOMPARE(second.app.settings().values().shrinkMode, true);
    QCOMPARE(second.app.lists().listName(98), QStringLiteral("caf\u00e9"));
}

void TestSettings::saveClearsReadOnlyAroundTheWrite()
{
    RecordingApp r;
    writeBytes(r.app.folders().settingsPath(), "old");
    r.files.PosixFileAttributes::setReadOnly(r.app.folders().settingsPath(), true);
    r.app.lists().fillListSelector();
    r.app.lists().setSelectorPosition(1);
    r.app.settings().saveSettings();
    QCOMPARE(r.files.calls.size(), 2);
    // The fake notes the content of the file at the time of each call. The mark is taken off while
    // the old content is there and set again only when the new content is in place.
    QCOMPARE(r.files.calls.at(0), QStringLiteral("setReadOnly 0 [old]"));
    QVERIFY2(r.files.calls.at(1).startsWith(QStringLiteral("setReadOnly 1 [list=2\r\n")), qPrintable(r.files.calls.at(1)));
    QVERIFY(!writable(r.app.folders().settingsPath()));
}

void TestSettings::saveTwiceOverReadOnlyFile()
{
    TestApp t;
    t.app.lists().fillListSelector();
    t.app.lists().setSelectorPosition(0);
    t.app.settings().saveSettings();
    QVERIFY(!writable(t.app.folders().settingsPath()));
    // The second save meets the file that the first one left read-only. Position 4 must appear as
    // list=5.
    t.app.lists().setSelectorPosition(4);
    t.app.settings().saveSettings();
    QVERIFY(readBytes(t.app.folders().settingsPath()).startsWith("list=5\r\n"));
    QVERIFY(!writable(t.app.folders().settingsPath()));
    QVERIFY(t.desk.messages.isEmpty());
}

void TestSettings::saveRefusedByAnotherOwnerEnds()
{
    // Another user's file: its permissions cannot be changed (EPERM).
    RecordingApp r;
    writeBytes(r.app.folders().settingsPath(), "kept");
    r.files.failWith = AppError::fromErrno(EPERM, false);
    // guarded() runs the save and turns its error into the message for the user; for this error
    // the program then ends.
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, guarded(r.app.errors(), false, [&] { r.app.settings().saveSettings(); }));
    QCOMPARE(r.desk.messageTexts(), QStringList{"unable to save settings\ngleanbox.ini file is in use"});
    QCOMPARE(readBytes(r.app.folders().settingsPath()), QByteArray("kept"));
}

void TestSettings::saveIntoAFolderEnds()
{
    TestApp t;
    // A folder under the name of the settings file cannot be replaced by a file, whoever runs the
    // test.
    QVERIFY(QDir().mkdir(t.app.folders().settingsPath()));
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, guarded(t.app.errors(), false, [&] { t.app.settings().saveSettings(); }));
    QCOMPARE(t.desk.messageTexts(), QStringList{"unable to save settings\nare you logged on as a guest?"});
}

void TestSettings::saveIntoMissingFolderIsReported()
{
    TestApp t;
    t.app.folders().setAppDir(t.root.filePath(QStringLiteral("gone")));
    // Here guarded() returns false: the error is reported but the program goes on, unlike in the
    // two tests above.
    QVERIFY(!guarded(t.app.errors(), false, [&] { t.app.settings().saveSettings(); }));
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY2(t.desk.messages.first().text.startsWith(QStringLiteral("Error 76  \n\"Path not found\"")),
             qPrintable(t.desk.messages.first().text));
    QVERIFY(!t.desk.ended);
    // The status must not claim a save that did not happen.
    QVERIFY(t.app.feedback().status() != QStringLiteral("saved settings"));
}

void TestSettings::readOnlyFolderGetsTheGuestMessage()
{
    // Permission bits do not hold root back, so the test means something only for an ordinary
    // user.
    GLEANBOX_AS_ORDINARY_USER();
    TestApp t;
    QFile::setPermissions(t.app.folders().appDir(), QFile::ReadOwner | QFile::ExeOwner);
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, guarded(t.app.errors(), true, [&] { t.app.settings().readSettings(); }));
    // Write permission comes back before the last check, so the temporary folder can be cleaned up
    // even if that check fails.
    QFile::setPermissions(t.app.folders().appDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(t.desk.messageTexts(), QStringList{"unable to save settings\nare you logged on as a guest?"});
}

void TestSettings::savedSettingsLines()
{
    TestApp t;
    // Without a file the result is an empty list and no error.
    QCOMPARE(t.app.settings().savedSettingsLines(), QStringList());
    QCOMPARE(t.app.errors().errorContext(), QStringLiteral("form9_load"));
    writeBytes(t.app.folders().settingsPath(), "list=2\r\nlist03=caf\xe9\r\n\r\nfont=9\r\n");
    // Every line gets a space in front, the empty one too. The line end after the last line does
    // not add another entry, and the Latin-1 byte is decoded as in parse().
    QCOMPARE(t.app.settings().savedSettingsLines(),
             (QStringList{" list=2", " list03=caf\u00e9", " ", " font=9"}));
    QVERIFY(t.desk.messages.isEmpty());
}

// A file counts as damaged when it is empty, when its last line has no line end, or when it holds
// zero bytes.
void TestSettings::damagedFileIsKeptAndReadAsFarAsComplete_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("list");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("empty") << QByteArray() << 0 << QStringList();
    // The last line has no end and is dropped; the complete lines before it still count, so list=3
    // gives index 2.
    QTest::newRow("cut inside a key") << QByteArray("list=3\r\nlist05=Work\r\nwid") << 2 << QStringList{"5:Work"};
    // "list=12" cut to "list=1": the cut line is not read at all.
    QTest::newRow("cut inside a value") << QByteArray("list=7\r\nitem=3\r\nlist=1") << 6 << QStringList();
    QTest::newRow("zeros where the lines were") << QByteArray(60, '\0') << 0 << QStringList();
    // The file ends with a proper line end, so here only the zero bytes give the damage away.
    QTest::newRow("zeros after complete lines")
        << QByteArray("list=4\r\nlist02=Two\r\n") + QByteArray(30, '\0') + "\r\n" << 3 << QStringList{"2:Two"};
}

void TestSettings::damagedFileIsKeptAndReadAsFarAsComplete()
{
    QFETCH(QByteArray, file);
    QFETCH(int, list);
    QFETCH(QStringList, names);

    TestApp t;
    writeBytes(t.app.folders().settingsPath(), file);
    t.app.settings().readSettings();
    QCOMPARE(int(t.app.lists().listNumber()), list);
    QCOMPARE(namesOf(t.app.settings().values().listNames), names);
    QCOMPARE(t.app.settings().windowPlace(), QRect(7000, 3000, 4000, 9000));
    // The damaged file is kept beside for the user, who is told so.
    const QString copy = Settings::damagedCopyPath(t.app.folders().settingsPath());
    // The copy must match byte for byte, unreadable parts included, because the next save replaces
    // the original.
    QCOMPARE(readBytes(copy), file);
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY(t.desk.messages.first().text.contains(t.app.folders().settingsPath()));
    QVERIFY(t.desk.messages.first().text.endsWith(QStringLiteral("The damaged file is kept as:\n") + copy));
    QVERIFY(!t.desk.ended);
    // The next save writes a whole file; the copy stays.
    t.app.lists().fillListSelector();
    // The list just read is selected again, so that the save has a valid position to write.
    t.app.lists().setSelectorPosition(list);
    t.app.settings().saveSettings();
    QVERIFY(!Settings::isDamaged(readBytes(t.app.folders().settingsPath())));
    QCOMPARE(readBytes(copy), file);
}

// The counterpart to the damaged files: when every line is ended there is no message and no copy.
void TestSettings::completeFileIsNotDamaged()
{
    QVERIFY(!Settings::isDamaged(savedSample));
    QVERIFY(!Settings::isDamaged(Settings::defaultFile()));
    TestApp t;
    writeBytes(t.app.folders().settingsPath(), savedSample);
    t.app.settings().readSettings();
    QVERIFY(t.desk.messages.isEmpty());
    QVERIFY(!QFile::exists(Settings::damagedCopyPath(t.app.folders().settingsPath())));
}

void TestSettings::saveFailureLeavesTheOldFileWhole_data()
{
    // The point is kept as an int, since a column of an enum type would have to be registered with
    // Qt first, and it is turned back when the hook is set.
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("number");
    // Each row makes one step of the save fail with a system error and names the program's own
    // error number expected for it: opening, writing or flushing the new file.
    QTest::newRow("disk full") << int(FaultPoints::Point::StageWrite) << ENOSPC << 61;
    QTest::newRow("flush fails") << int(FaultPoints::Point::StageSync) << EIO << 57;
    QTest::newRow("read-only file system") << int(FaultPoints::Point::StageOpen) << EROFS << 75;
}

void TestSettings::saveFailureLeavesTheOldFileWhole()
{
    QFETCH(int, point);
    QFETCH(int, err);
    QFETCH(int, number);
    TestApp t;
    writeBytes(t.app.folders().settingsPath(), savedSample);
    t.app.lists().fillListSelector();
    t.app.lists().setSelectorPosition(0);
    // The hook is set only after the old file is written, so that it strikes the save and not the
    // preparation.
    FaultHook fault(FaultPoints::Point(point), err);
    try {
        t.app.settings().saveSettings();
        QFAIL("the save did not fail");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), number);
    }
    QCOMPARE(readBytes(t.app.folders().settingsPath()), savedSample);
    // The old file was writable before the save, and a failed save must not leave it marked
    // read-only.
    QVERIFY(writable(t.app.folders().settingsPath()));
    // The new file that was begun has been removed again.
    QCOMPARE(QDir(t.app.folders().appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Gleanbox.ini"});
}

void TestSettings::saveKilledHalfWayLeavesTheOldFile()
{
    TestApp t;
    writeBytes(t.app.folders().settingsPath(), savedSample);
    t.app.lists().fillListSelector();
    t.app.lists().setSelectorPosition(0);
    // The process is killed when the new file is about to be renamed over the old one, so no
    // clean-up code gets to run.
    QVERIFY(killedAt(FaultPoints::Point::Rename, [&] { t.app.settings().saveSettings(); }));
    QCOMPARE(readBytes(t.app.folders().settingsPath()), savedSample);
    // The old settings file and the new one that never got its name.
    QCOMPARE(QDir(t.app.folders().appDir()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // The next start reads the old file and removes the new one left behind.
    t.app.settings().readSettings();
    QCOMPARE(int(t.app.lists().listNumber()), 2);
    QCOMPARE(QDir(t.app.folders().appDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"Gleanbox.ini"});
    QVERIFY(t.desk.messages.isEmpty());
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
