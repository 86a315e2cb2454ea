/*
 * Runs the add, get, lists and find commands on real list files in a temporary folder and compares
 * exit code, output, messages and the bytes left on the disk. Most tests build a Request and pass
 * it through run() straight to ScriptCommands; a few check how standard input becomes an item and
 * how a result is encoded. The last four go through ScriptClient::run(), where the folder's lock
 * and a running copy's endpoint decide whether anything may be written. init() gives every test
 * and every data row a new folder, so no files carry over.
 */
#include "commandline.h"
#include "filelistaccess.h"
#include "folderlock.h"
#include "instancechannel.h"
#include "scriptclient.h"
#include "scriptcommands.h"
#include "testapp.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <thread>

using CommandLine::Action;
using CommandLine::Request;

namespace {

// List 0 stands for the current list named in the settings, not for a list of that number.
Request add(const QString &text, int list = 0)
{
    Request r;
    r.action = Action::Add;
    r.text = text;
    r.list = list;
    return r;
}

// Item 0 asks for the newest item, the last one in the file; real items count from 1.
Request getRequest(int list = 0, int item = 0)
{
    Request r;
    r.action = Action::Get;
    r.list = list;
    r.item = item;
    return r;
}

Request listsRequest()
{
    Request r;
    r.action = Action::Lists;
    return r;
}

// Here list 0 means every list, unlike in add(), where it means the current one.
Request findRequest(const QString &words, int list = 0)
{
    Request r;
    r.action = Action::Find;
    r.text = words;
    r.list = list;
    return r;
}

// The last line has no line end: addToAFullListFails() expects these same bytes after adding "item
// 1000" to 999 lines.
QByteArray thousandItems()
{
    return numberedLines(1, 1000);
}

// Standard input that never ends, as `yes` gives it, counting what was read.
class EndlessInput : public QIODevice
{
public:
    // Unbuffered keeps QIODevice from reading ahead into a buffer of its own, which would make
    // taken() count more than the caller asked for.
    EndlessInput() { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 taken() const { return m_taken; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The byte depends on its place in the whole stream, not in this call, so blocks join up:
        // after a read of 3 bytes, "y\ny", the next one starts at offset 3 with a line feed.
        for (qint64 i = 0; i < maxSize; ++i)
            data[i] = (m_taken + i) % 2 ? '\n' : 'y';
        m_taken += maxSize;
        return maxSize;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 m_taken = 0;
};

} // namespace

class TestScriptCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void addFollowsTheNewItemsRules_data();
    void addFollowsTheNewItemsRules();
    void addCutsAnOverlongText();
    void addToAFullListFails_data();
    void addToAFullListFails();
    void addGoesToTheCurrentListOfTheSettings();
    void get_data();
    void get();
    void listsShowsNamesAndCounts();
    void find_data();
    void find();
    void findNamesAnUnreadableList();
    void inputText_data();
    void inputText();
    void endlessInputIsReadOnlyAsFarAsTheItem();
    void resultTravelsWhole();
    void directWriteWaitsForTheFoldersLock();
    void lockHeldTooLongChangesNothing();
    void lockFileThatIsNoFileChangesNothing();
    void aCopyThatDoesNotAnswerChangesNothing();

private:
    // Ends in a slash, so a file name can be appended directly.
    QString folder() const { return m_dir->path() + QLatin1Char('/'); }
    QString listFile(int n) const { return FileListAccess::listPath(folder(), n); }
    // Each call builds a new FileListAccess on the present folder, so a test may change files, or
    // replace m_dir, between two calls.
    ScriptResult run(const Request &r)
    {
        FileListAccess files(folder());
        return ScriptCommands::run(r, files);
    }

    // Held by pointer so that it can be replaced; assigning a new one deletes the old folder with
    // its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Lives as long as the test object, because XDG_RUNTIME_DIR names it during all the tests.
    QTemporaryDir m_runtime;
};

void TestScriptCommands::initTestCase()
{
    // The endpoints of these tests lie in a runtime folder of their own.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

// QTest calls this before each row of a data table too, which is why a row that writes no file
// really starts without one.
void TestScriptCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

// An existing line end is kept as it is and the new text follows it; a last line without one gets
// CR LF first. The new item itself is left without a line end.
void TestScriptCommands::addFollowsTheNewItemsRules_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("a list without a file") << QByteArray() << "first" << QByteArray("first");
    QTest::newRow("an empty file") << QByteArray("") << "first" << QByteArray("first");
    QTest::newRow("after the last item") << QByteArray("a\r\nb") << "c" << QByteArray("a\r\nb\r\nc");
    QTest::newRow("after an ended last line") << QByteArray("a\r\n") << "c" << QByteArray("a\r\nc");
    QTest::newRow("after a lone CR") << QByteArray("a\r") << "c" << QByteArray("a\rc");
    QTest::newRow("after a lone LF") << QByteArray("alpha\nbeta\ngamma\n") << "delta"
                                     << QByteArray("alpha\nbeta\ngamma\ndelta");
    // CR LF counts as one break and gives one space, as a lone LF or CR does.
    QTest::newRow("line breaks become spaces") << QByteArray("a") << "one\r\ntwo\nthree\rfour"
                                               << QByteArray("a\r\none two three four");
    QTest::newRow("a space before a break merges") << QByteArray("a") << "one \r\ntwo" << QByteArray("a\r\none two");
    QTest::newRow("UTF-8") << QByteArray("a") << QString::fromUtf8("caf\xc3\xa9 \xf0\x9f\x98\x80")
                           << QByteArray("a\r\ncaf\xc3\xa9 \xf0\x9f\x98\x80");
}

void TestScriptCommands::addFollowsTheNewItemsRules()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, text);
    QFETCH(QByteArray, after);
    // A null array means that the file is not made, while an empty one makes a file of 0 bytes;
    // isEmpty() would not tell them apart.
    if (!before.isNull())
        writeBytes(listFile(1), before);
    const ScriptResult r = run(add(text, 1));
    QCOMPARE(r.exitCode, int(CommandLine::Done));
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(readBytes(listFile(1)), after);
}

// Each line of output holds the list, the item's number and its text, separated by tabs. Letter
// case does not matter, and every word must occur: "milk more" finds "more milk" but not "milk".
// In quotes the words must stand in the order given, so the same two find nothing. No match gives
// exit code 1 without a message, also when the list has no file.
void TestScriptCommands::find_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("list");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("every list, in file order")
        << "MILK" << 0 << QByteArray("1\t1\tmilk\n1\t3\tmore milk\n4\t2\tcaf\xc3\xa9 milk\n") << 0;
    QTest::newRow("one list") << "milk" << 4 << QByteArray("4\t2\tcaf\xc3\xa9 milk\n") << 0;
    QTest::newRow("words in any order") << "milk more" << 0 << QByteArray("1\t3\tmore milk\n") << 0;
    QTest::newRow("a phrase") << "\"milk more\"" << 0 << QByteArray() << 1;
    QTest::newRow("nothing matches") << "bread" << 0 << QByteArray() << 1;
    QTest::newRow("a list without a file") << "milk" << 9 << QByteArray() << 1;
}

void TestScriptCommands::find()
{
    QFETCH(QString, words);
    QFETCH(int, list);
    QFETCH(QByteArray, out);
    QFETCH(int, exitCode);
    writeBytes(listFile(1), "milk\r\nbutter\r\nmore milk");
    // A Latin-1 line is printed as UTF-8, as --get prints it.
    writeBytes(listFile(4), "tea\r\ncaf\xe9 milk");
    const ScriptResult r = run(findRequest(words, list));
    QCOMPARE(r.out, out);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, exitCode);
}

void TestScriptCommands::findNamesAnUnreadableList()
{
    writeBytes(listFile(2), "milk");
    // A folder with the list file's name exists but cannot be read as a file. A missing file would
    // merely count as no match.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Gleanbox3.txt")));
    const ScriptResult r = run(findRequest(QStringLiteral("milk")));
    QCOMPARE(r.out, QByteArray("2\t1\tmilk\n"));
    QVERIFY2(r.err.startsWith("gleanbox: Gleanbox3.txt cannot be read: error 75"), r.err.constData());
    // The failure decides the exit code although list 2 gave a match, so a script can tell that
    // the output is incomplete.
    QCOMPARE(r.exitCode, int(CommandLine::BadArgument));
}

void TestScriptCommands::addCutsAnOverlongText()
{
    writeBytes(listFile(1), "a");
    // This makes 1048578 characters. The y and z at the end differ from the rest, so the check on
    // the file shows that it is the end that was cut.
    const QString text = QString(1048576, QLatin1Char('x')) + QStringLiteral("yz");
    const ScriptResult r = run(add(text, 1));
    // Cutting is not a failure: the item is added, and only the message tells of the loss.
    QCOMPARE(r.exitCode, int(CommandLine::Done));
    QCOMPARE(r.err, QByteArray("gleanbox: the text is cut to its first 1048576 characters\n"));
    QCOMPARE(readBytes(listFile(1)), "a\r\n" + QByteArray(1048576, 'x'));
}

void TestScriptCommands::addToAFullListFails_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("1000 items") << thousandItems();
    // Blank lines are not items: the file has more than 1000 lines but exactly 1000 items, and is
    // full all the same.
    QTest::newRow("1000 items among blank lines") << "\r\n" + thousandItems() + "\r\n\r\n";
    QTest::newRow("more than 1000") << thousandItems() + "\r\nitem 1001";
}

void TestScriptCommands::addToAFullListFails()
{
    QFETCH(QByteArray, file);
    writeBytes(listFile(4), file);
    const ScriptResult r = run(add(QStringLiteral("one more"), 4));
    QCOMPARE(r.exitCode, int(CommandLine::ListFull));
    QCOMPARE(r.err, QByteArray("gleanbox: list 4 is full (1000 items): nothing added\n"));
    // The whole file is compared, so a refused add may not even tidy up blank lines or drop items
    // over the limit.
    QCOMPARE(readBytes(listFile(4)), file);

    // One below the limit still takes one.
    writeBytes(listFile(5), numberedLines(1, 999));
    QCOMPARE(run(add(QStringLiteral("item 1000"), 5)).exitCode, int(CommandLine::Done));
    QCOMPARE(readBytes(listFile(5)), thousandItems());
}

void TestScriptCommands::addGoesToTheCurrentListOfTheSettings()
{
    // The request names no list, so list=3 decides. List 3 has no file yet and the add creates it;
    // list 1 must not be used instead.
    writeBytes(folder() + QStringLiteral("Gleanbox.ini"), "list=3\r\n");
    QCOMPARE(run(add(QStringLiteral("to three"))).exitCode, int(CommandLine::Done));
    QCOMPARE(readBytes(listFile(3)), QByteArray("to three"));
    QVERIFY(!QFile::exists(listFile(1)));

    // An empty text adds nothing.
    const ScriptResult empty = run(add(QString()));
    QCOMPARE(empty.exitCode, int(CommandLine::Failed));
    QCOMPARE(empty.err, QByteArray("gleanbox: nothing added: the text is empty\n"));
    QCOMPARE(readBytes(listFile(3)), QByteArray("to three"));
}

void TestScriptCommands::get_data()
{
    QTest::addColumn<QByteArray>("file"); // list 2's file; null: none
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    const QByteArray three("one\r\n\r\ntwo\r\nthree\r\n");
    QTest::newRow("the newest") << three << 0 << 0 << QByteArray("three\n") << QByteArray();
    QTest::newRow("the first") << three << 1 << 0 << QByteArray("one\n") << QByteArray();
    QTest::newRow("blank lines do not count") << three << 2 << 0 << QByteArray("two\n") << QByteArray();
    QTest::newRow("lines ended by LF") << QByteArray("alpha\nbeta\ngamma\n") << 2 << 0 << QByteArray("beta\n")
                                       << QByteArray();
    QTest::newRow("beyond the last") << three << 4 << 1 << QByteArray()
                                     << QByteArray("gleanbox: list 2 has 3 items, no item 4\n");
    QTest::newRow("an empty list") << QByteArray("\r\n") << 0 << 1 << QByteArray()
                                   << QByteArray("gleanbox: list 2 is empty\n");
    // A missing file gives the same message as one with only blank lines.
    QTest::newRow("no file") << QByteArray() << 1 << 1 << QByteArray() << QByteArray("gleanbox: list 2 is empty\n");
    // The byte E9 alone is not valid UTF-8, so the line is read as Latin-1 and printed as the two
    // bytes C3 A9.
    QTest::newRow("a Latin-1 line") << QByteArray("caf\xe9") << 1 << 0 << QByteArray("caf\xc3\xa9\n") << QByteArray();
}

void TestScriptCommands::get()
{
    QFETCH(QByteArray, file);
    QFETCH(int, item);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    if (!file.isNull())
        writeBytes(listFile(2), file);
    const ScriptResult r = run(getRequest(2, item));
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.out, out);
    QCOMPARE(r.err, err);
}

void TestScriptCommands::listsShowsNamesAndCounts()
{
    writeBytes(folder() + QStringLiteral("Gleanbox.ini"), "list=1\r\nlist02=Work\r\nlist10=Empty one\r\n");
    writeBytes(listFile(1), "a\r\nb");
    writeBytes(listFile(2), "x");
    writeBytes(listFile(7), "");
    const ScriptResult r = run(listsRequest());
    QCOMPARE(r.exitCode, 0);
    // The columns are number, name and item count. A list appears when it has a file or a name: 7
    // has only an empty file, 10 only a name. An unnamed list leaves two tabs together, and the
    // order is by number, so 10 follows 7.
    QCOMPARE(r.out, QByteArray("1\t\t2\n2\tWork\t1\n7\t\t0\n10\tEmpty one\t0\n"));
    QCOMPARE(r.err, QByteArray());

    // A folder with nothing in it lists nothing.
    m_dir = std::make_unique<QTemporaryDir>();
    QCOMPARE(run(listsRequest()).out, QByteArray());
}

// The item limit counts characters and inputLimit counts bytes read. The flag "more" says that the
// reading stopped before the end of the input, which makes the result cut.
void TestScriptCommands::inputText_data()
{
    const qsizetype limit = TextRules::itemLengthLimit;
    const QString euro = QString::fromUtf8("\xe2\x82\xac");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("more");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    QTest::newRow("echo's line end") << QByteArray("hello\n") << false << "hello" << false;
    QTest::newRow("CR LF") << QByteArray("hello\r\n") << false << "hello" << false;
    // Of "a\nb\n\n" only the last line feed is dropped; the two left become spaces, giving "a b "
    // with a space at its end.
    QTest::newRow("only one line end goes, the others become spaces")
        << QByteArray("a\nb\n\n") << false << "a b " << false;
    QTest::newRow("none") << QByteArray("hello") << false << "hello" << false;
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9\n") << false << QString::fromUtf8("caf\xc3\xa9") << false;
    // The input was read to its end here, so it is its length alone that makes it cut.
    QTest::newRow("all of it, over the limit") << QByteArray(limit + 5, 'x') << false << QString(limit, u'x') << true;
    QTest::newRow("the start of more, line breaks in it")
        << QByteArray("y\n").repeated(ScriptCommands::inputLimit / 2) << true
        << QStringLiteral("y ").repeated(limit / 2) << true;
    // Three bytes a character, the last one cut by the reading: still UTF-8.
    QTest::newRow("the start of more, a character cut at its end")
        << QByteArray("\xe2\x82\xac").repeated(ScriptCommands::inputLimit / 3).chopped(1) << true
        << euro.repeated(limit) << true;
    // Three bytes shrink to one space, as a space before a break merges with it. For the item to
    // be filled, inputLimit must be at least three times the item limit.
    QTest::newRow("the start of more, spaces and line ends")
        << QByteArray(" \r\n").repeated(ScriptCommands::inputLimit / 3) << true << QString(limit, u' ') << true;
}

// What standard input gave becomes the item as the window would make it,
// cut when it is over the limit or when the reading stopped before its end.
void TestScriptCommands::inputText()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, more);
    QFETCH(QString, text);
    QFETCH(bool, cut);
    const ScriptCommands::InputText got = ScriptCommands::inputText(input, more);
    // Lengths come first, since a mismatch there is easier to read than two very long strings.
    QCOMPARE(got.text.size(), text.size());
    QCOMPARE(got.text, text);
    QCOMPARE(got.cut, cut);
}

// `yes | gleanbox --add -`: the reading stops once the item is settled.
void TestScriptCommands::endlessInputIsReadOnlyAsFarAsTheItem()
{
    EndlessInput input;
    const ScriptCommands::InputText got = ScriptCommands::readInput(input);
    QVERIFY(got.cut);
    QCOMPARE(got.text, QStringLiteral("y ").repeated(TextRules::itemLengthLimit / 2));
    // One byte over the limit is allowed, enough to learn that more input follows.
    QVERIFY2(input.taken() <= ScriptCommands::inputLimit + 1, QByteArray::number(input.taken()).constData());

    // A short input is read whole, and not cut.
    QBuffer shortInput;
    // QBuffer takes new data only while it is closed, so this comes before open().
    shortInput.setData("two\nlines\n");
    shortInput.open(QIODevice::ReadOnly);
    const ScriptCommands::InputText whole = ScriptCommands::readInput(shortInput);
    QCOMPARE(whole.text, QStringLiteral("two lines"));
    QVERIFY(!whole.cut);
}

void TestScriptCommands::resultTravelsWhole()
{
    ScriptResult r;
    r.exitCode = 3;
    r.out = "data\n\x00\xff";
    r.err = "message\n";
    const QByteArray line = r.encode();
    // The output and message both contain line feeds, but the encoded form must not, so that it
    // stays a single line.
    QVERIFY(!line.contains('\n'));
    const std::optional<ScriptResult> back = ScriptResult::decode(line);
    QVERIFY(back);
    QCOMPARE(back->exitCode, 3);
    QCOMPARE(back->out, r.out);
    QCOMPARE(back->err, r.err);
    // Input that is not a valid result gives an empty optional, not a result with default values.
    QVERIFY(!ScriptResult::decode("AAAA"));
}

// With no window on the folder, a command line writes the list file itself,
// but only while it holds the folder's lock: another writer's turn comes first.
void TestScriptCommands::directWriteWaitsForTheFoldersLock()
{
    writeBytes(listFile(1), "a");
    // Held by pointer so that the other thread can release the lock in the middle of the test by
    // destroying it.
    auto holder = std::make_unique<FolderLock>(folder());
    QVERIFY(holder->tryLock());
    std::thread release([&] {
        QThread::msleep(300);
        holder.reset();
    });
    QElapsedTimer timer;
    timer.start();
    const ScriptResult r = ScriptClient::run(add(QStringLiteral("b"), 1), folder(), 10000);
    const qint64 waited = timer.elapsed();
    // Joined before any check, because a failing check returns at once: destroying a thread not
    // yet joined ends the program, and the thread still uses the local holder.
    release.join();
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(readBytes(listFile(1)), QByteArray("a\r\nb"));
    // The timer starts just after the thread does, so it may show slightly less than the 300 ms of
    // the sleep; 250 leaves room for that.
    QVERIFY2(waited >= 250, "the write did not wait for the lock");
}

void TestScriptCommands::lockHeldTooLongChangesNothing()
{
    writeBytes(listFile(1), "a");
    FolderLock holder(folder());
    QVERIFY(holder.tryLock());
    // The lock is never released and no copy listens on the endpoint, so the 200 ms run out while
    // waiting for the lock.
    const ScriptResult r = ScriptClient::run(add(QStringLiteral("b"), 1), folder(), 200);
    QCOMPARE(r.exitCode, int(CommandLine::NoAnswer));
    QVERIFY2(r.err.contains("stays locked by another program"), r.err.constData());
    QVERIFY2(r.err.contains("nothing was done"), r.err.constData());
    QCOMPARE(readBytes(listFile(1)), QByteArray("a"));
}

// A FIFO planted as the lock file: the command neither waits on it nor
// writes the list as though nobody held the folder.
void TestScriptCommands::lockFileThatIsNoFileChangesNothing()
{
    writeBytes(listFile(1), "a");
    // An ordinary blocking open of a FIFO for reading or writing waits until the other end is
    // opened, which never happens here.
    QVERIFY(::mkfifo(QFile::encodeName(FolderLock::lockPath(folder())).constData(), 0600) == 0);
    const ScriptResult r = ScriptClient::run(add(QStringLiteral("b"), 1), folder(), 2000);
    // Failed, not NoAnswer: the lock file itself is refused, which is different from a lock that
    // another program holds.
    QCOMPARE(r.exitCode, int(CommandLine::Failed));
    QVERIFY2(r.err.contains((FolderLock::lockPath(folder()) + QStringLiteral(" is not a regular file")).toUtf8()), r.err.constData());
    QCOMPARE(readBytes(listFile(1)), QByteArray("a"));
}

// A copy that holds the folder and accepts the call but never answers (hung
// or stopped) is reported after 2 s, and the list is left alone.
void TestScriptCommands::aCopyThatDoesNotAnswerChangesNothing()
{
    writeBytes(listFile(1), "a");
    FolderLock holder(folder());
    QVERIFY(holder.tryLock());
    QLocalServer silent; // never reads: this thread does not run its events
    // The system completes the connection for a listening socket even if nobody handles it, so the
    // client gets through and then waits in vain. The listener is what sets this case apart from
    // lockHeldTooLongChangesNothing().
    QVERIFY(silent.listen(InstanceChannel::endpointFor(folder())));
    QElapsedTimer timer;
    timer.start();
    // No time is given, so the default wait applies; the check for 1900 ms below leaves a little
    // slack under the 2 s.
    const ScriptResult r = ScriptClient::run(add(QStringLiteral("b"), 1), folder());
    QCOMPARE(r.exitCode, int(CommandLine::NoAnswer));
    QVERIFY2(r.err.contains("does not answer; nothing was done"), r.err.constData());
    QVERIFY(timer.elapsed() >= 1900);
    QCOMPARE(readBytes(listFile(1)), QByteArray("a"));
}

QTEST_GUILESS_MAIN(TestScriptCommands)
#include "tst_scriptcommands.moc"
