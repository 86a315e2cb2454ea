/*
 * Checks a text search over numbered list files, from splitting the typed text into terms up to
 * the answer of a background worker. Most search tests write files into a temporary folder, search
 * through a cache that lives as long as the folder, and compare the groups and hits flattened to
 * short strings. Query parsing, matching, marking and the wording of counts are checked without
 * files, mainly from data tables. The worker tests depend on the event loop: they start a search,
 * wait for its signal, and then look at what came back.
 */
#include "findall.h"
#include "findallworker.h"
#include "findquery.h"
#include "listfilecache.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Mark = FindQuery::Mark;
// Lets a list of marks travel in a QVariant, which is how a data table hands its columns to
// QFETCH.
Q_DECLARE_METATYPE(QList<Mark>)

namespace {

// The lists that a search found, each as "list:item,item" (item numbers from 1).
QStringList found(const FindAll::Result &result)
{
    // Groups and hits stay in the order the search gave them, so comparing these strings checks
    // the order as well. Hits count from 0, so hits 2 and 0 of list 1 come out as "1:3,1".
    QStringList out;
    for (const FindAll::Group &group : result.groups) {
        QStringList items;
        for (int hit : group.hits)
            items.append(QString::number(hit + 1));
        out.append(QStringLiteral("%1:%2").arg(group.list).arg(items.join(QLatin1Char(','))));
    }
    return out;
}

// A lists folder of its own.
struct Folder
{
    QString path(int n) const { return FindAll::listPath(folder(), n); }
    // Ends in a slash because listPath and the scopes are given the folder in this form.
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    void write(int n, const QByteArray &bytes) const { writeBytes(path(n), bytes); }
    // Goes through the folder's own cache, so a second search in one test meets what the first one
    // loaded. The fileChangedBetweenKeystrokes test rests on this.
    FindAll::Result search(const QString &typed, int shown = 1)
    {
        return FindAll::search(FindQuery(typed), FindAll::Scope::window(folder(), shown, std::nullopt), cache);
    }

    // Removes the folder and its files when it is destroyed. Members go in reverse order, so the
    // cache is gone before the folder is.
    QTemporaryDir dir;
    ListFileCache cache;
};

} // namespace

class TestFindAll : public QObject
{
    Q_OBJECT

private slots:
    void terms_data();
    void terms();
    void matches_data();
    void matches();
    void marks_data();
    void marks();
    void groupsShownListFirstNewestFirst();
    void onlyTheLinesTheListShows();
    void commandLineOrder();
    void fileChangedBetweenKeystrokes_data();
    void fileChangedBetweenKeystrokes();
    void unchangedFileIsNotReadAgain();
    void shownListTakesHeldBytes();
    void unreadableFileIsNamed();
    void abandonedSearchStops();
    void workerAnswersOnlyTheNewest();
    void workerReleaseLetsGo();
    void countLine_data();
    void countLine();
    void spokenRow();
};

void TestFindAll::terms_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("terms");
    QTest::newRow("words") << "milk  eggs" << QStringList{"milk", "eggs"};
    QTest::newRow("phrase keeps its spaces") << "\"milk and\" eggs" << QStringList{"milk and", "eggs"};
    // An unclosed quote runs to the end of the text, so the search already works while a phrase is
    // being typed.
    QTest::newRow("phrase still being typed") << "eggs \"milk a" << QStringList{"eggs", "milk a"};
    // A quote ends the word before it and starts a new term without any space: ab, then the
    // phrase, then gh.
    QTest::newRow("quote inside a word") << "ab\"cd ef\"gh" << QStringList{"ab", "cd ef", "gh"};
    QTest::newRow("empty quotes") << "\"\" x" << QStringList{"x"};
    QTest::newRow("spaces only") << "   " << QStringList{};
    // The exact repeat is dropped, but "A" stays beside "a": repeats are told by exact text,
    // although matching ignores case.
    QTest::newRow("same word twice") << "a A a" << QStringList{"a", "A"};
}

void TestFindAll::terms()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, terms);
    QCOMPARE(FindQuery::terms(typed), terms);
    QCOMPARE(FindQuery(typed).isEmpty(), terms.isEmpty());
}

void TestFindAll::matches_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("match");
    QTest::newRow("words in any order") << QByteArray("milk and eggs") << "eggs milk" << true;
    QTest::newRow("every word needed") << QByteArray("milk and eggs") << "eggs bread" << false;
    QTest::newRow("part of a word") << QByteArray("xabcx") << "ABC" << true;
    QTest::newRow("case") << QByteArray("Milk And EGGS") << "mILK eggs" << true;
    QTest::newRow("phrase in order") << QByteArray("milk and eggs") << "\"and eggs\"" << true;
    QTest::newRow("phrase out of order") << QByteArray("eggs and milk") << "\"and eggs\"" << false;
    // The space inside the quotes counts, and the item has none after "milk".
    QTest::newRow("phrase with a space at its end") << QByteArray("milk") << "\"milk \"" << false;
    // The sharp s folds to "ss", so one letter of the item answers two typed ones. The literal is
    // split because "e" is a hex digit and would be taken into the escape before it.
    QTest::newRow("full folding") << QByteArray("Stra\xc3\x9f" "e") << "STRASSE" << true;
    // The Kelvin sign U+212A folds to a plain "k". A query of pure ASCII can therefore match a
    // line that is not ASCII, and such lines may not be skipped on that ground.
    QTest::newRow("ascii word finds kelvin sign") << QByteArray("5 \xe2\x84\xaa") << "5 k" << true;
    // A lone e9 or e8 byte is not valid UTF-8, so the line is read as Latin-1, one letter a byte.
    QTest::newRow("latin-1 line") << QByteArray("caf\xe9 cr\xe8me") << "CAF\u00c9 cr\u00c8me" << true;
    QTest::newRow("latin-1 line, ascii word") << QByteArray("caf\xe9") << "caf" << true;
    QTest::newRow("utf-8 line") << QByteArray("na\xc3\xafve") << "NA\u00cfVE" << true;
    QTest::newRow("utf-8 line is not read as latin-1") << QByteArray("na\xc3\xafve") << "na\u00c3" << false;
    // U+1F600 (an emoji) and U+10400/U+10428 (a capital and small letter
    // beyond the first plane), each a surrogate pair in the text.
    QTest::newRow("surrogate pair") << QByteArray("smile \xf0\x9f\x98\x80 now") << "\U0001F600" << true;
    QTest::newRow("surrogate pair case") << QByteArray("\xf0\x90\x90\x80" "x") << "\U00010428X" << true;
    // U+1F600 and U+1F601 share their first surrogate, d83d, and differ in the second. Agreement
    // on half of the pair must not count as a match.
    QTest::newRow("half a pair finds nothing") << QByteArray("\xf0\x9f\x98\x80") << "\U0001F601" << false;
    // An empty query matches nothing, not everything.
    QTest::newRow("nothing typed") << QByteArray("anything") << "" << false;
}

void TestFindAll::matches()
{
    QFETCH(QByteArray, item);
    QFETCH(QString, typed);
    QFETCH(bool, match);
    const FindQuery query(typed);
    // matches() is told whether the item is pure ASCII, so the flag has to be worked out
    // truthfully from the bytes. The cast matters where char is signed: a byte such as e9 would be
    // negative there and pass as below 0x80.
    bool ascii = true;
    for (char c : item)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    QCOMPARE(query.matches(item, ascii), match);
}

void TestFindAll::marks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<Mark>>("marks");
    // A mark is a start and a length in the text. Marks come in text order, not typed order:
    // "milk" at 0 stands before "eggs" at 9, though "eggs" was typed first.
    QTest::newRow("two words") << "milk and eggs" << "eggs MILK" << QList<Mark>{{0, 4}, {9, 4}};
    QTest::newRow("every place") << "abab" << "b" << QList<Mark>{{1, 1}, {3, 1}};
    // "abc" covers 0 to 2 and "bcd" covers 1 to 3, so the two become one mark of length 4.
    QTest::newRow("overlapping joined") << "abcd" << "abc bcd" << QList<Mark>{{0, 4}};
    // Lengths are those of the text shown, not of its folded form: "ss" marks the single letter at
    // 4.
    QTest::newRow("a letter that folds longer") << "Straße" << "ss" << QList<Mark>{{4, 1}};
    // The letter takes two UTF-16 units, so its mark is 2 long and never splits the pair.
    QTest::newRow("a surrogate pair whole") << "a\U00010400b" << "\U00010428" << QList<Mark>{{1, 2}};
    QTest::newRow("none") << "milk" << "eggs" << QList<Mark>{};
}

void TestFindAll::marks()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(QList<Mark>, marks);
    QCOMPARE(FindQuery(typed).marks(text), marks);
}

void TestFindAll::groupsShownListFirstNewestFirst()
{
    Folder f;
    f.write(1, "milk 1\r\nbread\r\nmilk 3");
    f.write(4, "milk\r\n\r\nmore milk"); // a blank line is no item: "more milk" is item 2
    f.write(9, "MILK");
    f.write(12, "nothing here");
    // List 9 is the shown one and leads, then the others follow by number. Within a group the last
    // item comes first, and list 12 has no hit and so no group. The count is 1 + 2 + 2 = 5.
    const FindAll::Result result = f.search(QStringLiteral("milk"), 9);
    QCOMPARE(found(result), (QStringList{"9:1", "1:3,1", "4:2,1"}));
    QCOMPARE(result.itemCount, 5);
    QVERIFY(result.unreadable.isEmpty());
    QCOMPARE(result.groups.at(2).items->text(1), QStringLiteral("more milk"));
}

void TestFindAll::onlyTheLinesTheListShows()
{
    Folder f;
    // 1000 lines, the 500th blank, then one line the list never loads.
    QByteArray bytes;
    for (int i = 1; i <= 1000; ++i)
        bytes += (i == 500 ? QByteArray() : "item " + QByteArray::number(i)) + "\r\n";
    bytes += "hidden needle";
    f.write(2, bytes);
    QCOMPARE(found(f.search(QStringLiteral("needle"))), QStringList{});
    // Items after the blank line move up one, as the list numbers them.
    QCOMPARE(found(f.search(QStringLiteral("\"item 1000\""))), QStringList{"2:999"});
    QCOMPARE(found(f.search(QStringLiteral("\"item 501\""))), QStringList{"2:500"});
}

void TestFindAll::commandLineOrder()
{
    Folder f;
    f.write(1, "a1\r\na2");
    f.write(3, "a3");
    // In the command line's scope the hits rise within a list, "1:1,2" where the window would give
    // "1:2,1". Number 0 takes in all lists, another number just that list.
    const FindQuery query(QStringLiteral("a"));
    QCOMPARE(found(FindAll::search(query, FindAll::Scope::commandLine(f.folder(), 0), f.cache)),
             (QStringList{"1:1,2", "3:1"}));
    QCOMPARE(found(FindAll::search(query, FindAll::Scope::commandLine(f.folder(), 3), f.cache)),
             (QStringList{"3:1"}));
}

void TestFindAll::fileChangedBetweenKeystrokes_data()
{
    QTest::addColumn<bool>("byRename");
    QTest::newRow("written in place, same size") << false;
    QTest::newRow("replaced by rename") << true;
}

void TestFindAll::fileChangedBetweenKeystrokes()
{
    QFETCH(bool, byRename);
    Folder f;
    f.write(5, "old text");
    QCOMPARE(found(f.search(QStringLiteral("old"))), QStringList{"5:1"});
    // A write that lands on the same file time as the first one could not be told from it by time,
    // and the in-place case keeps the size too.
    waitForTheNextFileTime(f.path(5));
    if (byRename) {
        const QString staged = f.dir.filePath(QStringLiteral("staged"));
        writeBytes(staged, "new text");
        // The C call is used because QFile::rename does not replace a file that already exists.
        QVERIFY(::rename(QFile::encodeName(staged).constData(), QFile::encodeName(f.path(5)).constData()) == 0);
    } else {
        QFile file(f.path(5));
        // ReadWrite does not cut the file to nothing, as WriteOnly alone would. Three bytes over
        // "old text" leave "new text", still 8 bytes long.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write("new"), 3);
    }
    QCOMPARE(found(f.search(QStringLiteral("old"))), QStringList{});
    QCOMPARE(found(f.search(QStringLiteral("new"))), QStringList{"5:1"});
}

void TestFindAll::unchangedFileIsNotReadAgain()
{
    Folder f;
    f.write(1, "kept");
    const auto first = f.cache.refresh(1, f.path(1));
    // Compares pointers, so it passes when the very same loaded list comes back, not an equal one
    // read afresh.
    QCOMPARE(f.cache.refresh(1, f.path(1)), first);
    QVERIFY(f.cache.heldBytes() >= 4);
    f.cache.clear();
    QCOMPARE(f.cache.heldBytes(), 0);
    QVERIFY(QFile::remove(f.path(1)));
    // With the cache cleared and the file removed there is nothing to give, and the answer is
    // null.
    QCOMPARE(f.cache.refresh(1, f.path(1)), nullptr);
}

void TestFindAll::shownListTakesHeldBytes()
{
    Folder f;
    f.write(1, "shown item");
    const QByteArray held = readBytes(f.path(1));
    // The identity is taken while the file still holds these bytes. After the file is rewritten
    // below, the same pair no longer fits it, and the file's own text must come back.
    const HeldListBytes shown{held, FileIdentity::of(f.path(1))};
    const auto list = f.cache.refresh(1, f.path(1), &shown);
    // The list's bytes are the program's own buffer, not a second copy.
    QCOMPARE(list->bytes(0).data(), held.constData());
    // Bytes the file no longer holds are not taken.
    waitForTheNextFileTime(f.path(1));
    f.write(1, "file item");
    QCOMPARE(f.cache.refresh(1, f.path(1), &shown)->text(0), QStringLiteral("file item"));
}

void TestFindAll::unreadableFileIsNamed()
{
    Folder f;
    f.write(1, "milk");
    // A folder where list 7's file should be cannot be read, even by root.
    QVERIFY(QDir(f.dir.path()).mkdir(FindAll::fileName(7)));
    f.write(8, "milk");
    const FindAll::Result result = f.search(QStringLiteral("milk"));
    // One unreadable list does not end the search: lists before and after it still give their
    // hits, and its name and reason are reported beside them.
    QCOMPARE(found(result), (QStringList{"1:1", "8:1"}));
    QCOMPARE(result.unreadable, QStringList{"Gleanbox7.txt"});
    QCOMPARE(result.reasons.size(), 1);
    QCOMPARE(FindAll::countLine(FindQuery(QStringLiteral("milk")), result),
             QStringLiteral("2 items in 2 lists; Gleanbox7.txt cannot be read"));
}

void TestFindAll::abandonedSearchStops()
{
    Folder f;
    f.write(1, numberedLines(1, 1000));
    f.write(2, numberedLines(1, 1000));
    int asked = 0;
    // The callback says stop from its fourth call on. A count below 1000 shows that the search
    // asks within a list: asking just between lists would let the first list finish.
    const FindAll::Result result =
        FindAll::search(FindQuery(QStringLiteral("item")), FindAll::Scope::window(f.folder(), 1, std::nullopt),
                        f.cache, [&asked] { return ++asked > 3; });
    QVERIFY(result.abandoned);
    QVERIFY(result.itemCount < 1000);
}

void TestFindAll::workerAnswersOnlyTheNewest()
{
    Folder f;
    for (int n = 1; n <= 20; ++n)
        f.write(n, numberedLines(1, 1000));
    FindAllWorker worker;
    QSignalSpy spy(&worker, &FindAllWorker::found);
    worker.start(QStringLiteral("item"), FindAll::Scope::window(f.folder(), 1, std::nullopt));
    // start() returns the number that its answer will carry, which tells a newer search from an
    // older one.
    const quint64 newest = worker.start(QStringLiteral("\"item 777\""), FindAll::Scope::window(f.folder(), 1, std::nullopt));
    QVERIFY(spy.wait(5000));
    // Gives a second, unwanted answer time to turn up. Once the worker is idle, processEvents
    // delivers signals still queued from its thread, so the spy's count is final.
    QTest::qWait(50);
    worker.waitIdle();
    QCoreApplication::processEvents();
    QCOMPARE(spy.size(), 1);
    const auto answer = spy.at(0).at(0).value<FindAllAnswer>();
    QCOMPARE(answer.generation, newest);
    // One item 777 in each of 20 lists; the replaced search would have found thousands.
    QCOMPARE(answer.result.itemCount, 20);
}

void TestFindAll::workerReleaseLetsGo()
{
    Folder f;
    f.write(1, numberedLines(1, 100));
    FindAllWorker worker;
    QSignalSpy spy(&worker, &FindAllWorker::found);
    worker.start(QStringLiteral("item"), FindAll::Scope::window(f.folder(), 1, std::nullopt));
    QVERIFY(spy.wait(5000));
    // Makes sure the search did leave bytes held, or the zero after release() would prove nothing.
    QVERIFY(worker.heldBytes() > 0);
    worker.release();
    QCOMPARE(worker.heldBytes(), 0);
}

void TestFindAll::countLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("hitsPerList");
    QTest::addColumn<QString>("line");
    // With nothing typed the line is empty, which keeps it apart from a search that found nothing.
    QTest::newRow("nothing typed") << "" << QList<int>{} << "";
    QTest::newRow("no match") << "x" << QList<int>{} << "no item matches";
    QTest::newRow("one") << "x" << QList<int>{1} << "1 item in 1 list";
    QTest::newRow("many") << "x" << QList<int>{3, 2} << "5 items in 2 lists";
}

void TestFindAll::countLine()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, hitsPerList);
    QFETCH(QString, line);
    FindAll::Result result;
    // Builds the result by hand with hit counts alone: the wording needs no list numbers or items.
    // The counts 3 and 2 give "5 items in 2 lists".
    for (int hits : hitsPerList) {
        FindAll::Group group;
        for (int i = 0; i < hits; ++i)
            group.hits.append(i);
        result.groups.append(group);
        result.itemCount += hits;
    }
    QCOMPARE(FindAll::countLine(FindQuery(typed), result), line);
}

void TestFindAll::spokenRow()
{
    QCOMPARE(FindAll::spokenRow(3, QStringLiteral("shopping"), 12, QStringLiteral("milk and eggs")),
             QStringLiteral("list 3 shopping, item 12: milk and eggs"));
    // A list without a name loses the space before the name too, so the comma follows the number
    // directly.
    QCOMPARE(FindAll::spokenRow(4, QString(), 1, QStringLiteral("x")), QStringLiteral("list 4, item 1: x"));
}

// Runs without a GUI but with a core application, whose event loop the worker tests need.
QTEST_GUILESS_MAIN(TestFindAll)
#include "tst_findall.moc"
