// The transaction every rewrite of a list file goes through, with plain
// computations: its way through, its redo on another program's change and
// each of its fault paths, on the list store alone.
#include "faulthook.h"
#include "listfile.h"
#include "listpiece.h"
#include "listrewrite.h"
#include "syncengine.h"
#include "testfiles.h"
#include "textfile.h"

#include <QTest>

#include <cerrno>
#include <new>
#include <stdexcept>

// Lets a fault point be used as a column of test data.
Q_DECLARE_METATYPE(FaultPoints::Point)

namespace {

using Point = FaultPoints::Point;
using Outcome = ListRewrite::Outcome;

// A computation that writes the old lines in reverse order, recording what it was given.
struct Reverser
{
    // The four lists grow by one entry per attempt, so their lengths tell how often the
    // computation ran.
    QList<int> attempts;
    QList<bool> asLoaded;
    QList<QByteArray> seen;
    QList<bool> readyWhileComputing;
    // Must be set before the rewrite, as the computation reads it without a check.
    ErrorReport *errors = nullptr;

    // The returned function holds a pointer to this object, so the Reverser must outlive the plan.
    // Copies of the function record into the same lists.
    ListRewrite::Compute compute()
    {
        return [this](const ListRewrite::Old &old, ListContent &out) {
            attempts.append(old.attempt);
            asLoaded.append(old.asLoaded);
            seen.append(old.bytes);
            readyWhileComputing.append(errors->appReady());
            // The lines are views into the old bytes and are handed on while those bytes are still
            // there. "a\r\nb\r\nc" comes out as "c\r\nb\r\na", again with no line end at the end.
            QList<QByteArrayView> lines = ListFile::splitLines(old.bytes);
            for (qsizetype i = lines.size() - 1; i >= 0; --i)
                out.line(lines.at(i));
            return true;
        };
    }
};

// Builds the plan that the tests then adjust. Failures up to the temp copy are reported under
// context, and those from the flush of the new file onwards under replaceContext. What is not set
// here keeps its default: failures are fatal, and no reload is asked for.
ListRewrite::Plan plan(const ListRewrite::Compute &compute)
{
    ListRewrite::Plan p;
    p.context = QStringLiteral("Edit");
    p.replaceContext = QStringLiteral("Edit(copyback)");
    p.copyKind = QStringLiteral("new list");
    p.compute = compute;
    return p;
}

} // namespace

// Each test opens its own ListPiece, a list store with its folders and a desk that records
// messages. Faults and changes by other programs are played in through a FaultHook, which acts at
// named points inside the rewrite.
class TestListRewrite : public QObject
{
    Q_OBJECT

private slots:
    void writesReplacesAndReloads_data();
    void writesReplacesAndReloads();
    void aRefusalLeavesTheFileAlone();
    void startsFromTheListsOwnBytes_data();
    void startsFromTheListsOwnBytes();
    void anotherProgramsChangeIsRedone();
    void aFileThatKeepsChangingIsLeftAlone();
    void aListFileGoneForAMomentIsWaitedFor();
    void linesAppendedMeanwhileAreCarriedOver();
    void failures_data();
    void failures();
    void aFailureThatIsNotFatalGoesOn_data();
    void aFailureThatIsNotFatalGoesOn();
    void aListFileThatRefusesWritingIsNotFatal_data();
    void aListFileThatRefusesWritingIsNotFatal();
    void everyWayOutMakesTheProgramReady();
};

void TestListRewrite::writesReplacesAndReloads_data()
{
    QTest::addColumn<bool>("tempCopy");
    QTest::addColumn<bool>("chosenByComputation");
    QTest::newRow("with the temp copy") << true << false;
    QTest::newRow("without the temp copy") << false << false;
    QTest::newRow("selection chosen by the computation") << true << true;
}

void TestListRewrite::writesReplacesAndReloads()
{
    QFETCH(bool, tempCopy);
    QFETCH(bool, chosenByComputation);

    ListPiece p;
    p.open("a\r\nb\r\nc");
    Reverser r;
    r.errors = &p.errors;
    ListRewrite::Plan pl = plan(r.compute());
    // An empty copy kind asks for no temp copy at all, so the temp file must be missing
    // afterwards.
    if (!tempCopy)
        pl.copyKind.clear();
    if (chosenByComputation) {
        // The plain computation is kept in a copy of its own, because the wrapper that calls it
        // takes its place in the plan. The selection it asks for, 2, must win over the 1 given to
        // the reload.
        const ListRewrite::Compute reverse = r.compute();
        pl.compute = [reverse](const ListRewrite::Old &old, ListContent &out) {
            out.selectAfterwards(2);
            return reverse(old, out);
        };
    }
    QStringList itemsWhenWritten;
    pl.written = [&] { itemsWhenWritten = p.items(); };
    pl.reload = ListRewrite::Reload{1};
    // Opening the list may have run events already, so the count starts again here and covers the
    // rewrite alone.
    p.desk.eventRuns = 0;
    // The timer stays idle until the list is rebuilt from the new file.
    QList<bool> readyWhileRebuilt;
    // Connected after the list was opened, so the first load is not recorded. The single entry
    // expected below also shows that the list is rebuilt just once.
    connect(&p.list, &ListStore::itemsReset, this, [&] { readyWhileRebuilt.append(p.errors.appReady()); });

    const ListRewrite::Result result = p.list.rewrite(pl);
    QCOMPARE(readyWhileRebuilt, QList<bool>{false});
    QCOMPARE(result.outcome, Outcome::Written);
    QCOMPARE(result.attempts, 1);
    QVERIFY(result.firstReadAsLoaded);
    QVERIFY(!result.carriedOver);
    QCOMPARE(r.attempts, QList<int>{1});
    QCOMPARE(r.readyWhileComputing, QList<bool>{false});
    QCOMPARE(p.listBytes(), QByteArray("c\r\nb\r\na"));
    // The temp copy holds the new list, not the old one.
    QCOMPARE(p.tempBytes(), tempCopy ? QByteArray("c\r\nb\r\na") : QByteArray("<missing>"));
    // Told before the reload; then the list shows the new file.
    QCOMPARE(itemsWhenWritten, (QStringList{"a", "b", "c"}));
    QCOMPARE(p.items(), (QStringList{"c", "b", "a"}));
    QCOMPARE(int(p.list.currentItem()), chosenByComputation ? 2 : 1);
    QCOMPARE(p.desk.eventRuns, 2); // after the staging and after the replacement
    QVERIFY(p.errors.appReady());
    QVERIFY(p.desk.messages.isEmpty());
    // The store must know the time of the file it has just put in place, or it could take its own
    // write for a change by someone else.
    QCOMPARE(p.list.listFileTime(), p.files.modificationTime(p.list.listPath()));
}

void TestListRewrite::aRefusalLeavesTheFileAlone()
{
    ListPiece p;
    p.open("a\r\nb");
    const QByteArray before = p.listBytes();
    // Both rounds are refused. With onlyIfWritten false the reload still runs and selects item 1;
    // with true it is left out and item 0 stays selected.
    for (const bool onlyIfWritten : {false, true}) {
        ListRewrite::Plan pl = plan([](const ListRewrite::Old &, ListContent &) { return false; });
        QList<Outcome> told;
        bool readyWhenTold = true;
        // leftAlone is called while the program is still not ready; only after rewrite has
        // returned is it ready again.
        pl.leftAlone = [&](const ListRewrite::Result &r) {
            told.append(r.outcome);
            readyWhenTold = p.errors.appReady();
        };
        pl.written = [] { QFAIL("nothing was written"); };
        pl.reload = ListRewrite::Reload{1, false, onlyIfWritten};
        // Puts the selection back to 0, so that the second round does not start from the 1 the
        // first one left behind.
        p.list.reload(0);
        const ListRewrite::Result result = p.list.rewrite(pl);
        QCOMPARE(result.outcome, Outcome::Refused);
        QCOMPARE(told, QList<Outcome>{Outcome::Refused});
        QVERIFY(!readyWhenTold);
        QCOMPARE(p.listBytes(), before);
        QCOMPARE(p.tempBytes(), QByteArray("<missing>"));
        QCOMPARE(int(p.list.currentItem()), onlyIfWritten ? 0 : 1);
        QVERIFY(p.errors.appReady());
    }
    // Hidden files are included so that a staged file left behind by a refusal would be seen.
    QStringList left = QDir(p.folders.appDir()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{"Gleanbox1.txt"});
}

void TestListRewrite::startsFromTheListsOwnBytes_data()
{
    QTest::addColumn<QByteArray>("middle");
    QTest::newRow("small list") << QByteArray("b");
    // A big list does its side work on a second thread.
    QTest::newRow("big list") << QByteArray(5 << 20, 'b');
}

// While the file is the one the list was loaded from, a rewrite starts from
// the list's own bytes, and the reload takes the new content from memory;
// after another program's change the file is read again.
void TestListRewrite::startsFromTheListsOwnBytes()
{
    QFETCH(QByteArray, middle);
    ListPiece p;
    const QByteArray first = "a\r\n" + middle + "\r\nc";
    p.open(first);
    Reverser r;
    r.errors = &p.errors;
    ListRewrite::Plan pl = plan(r.compute());
    pl.reload = ListRewrite::Reload{0};

    ListRewrite::Result result = p.list.rewrite(pl);
    QCOMPARE(result.outcome, Outcome::Written);
    // The old content came from memory, and the reload below takes the new content from memory as
    // well.
    QVERIFY(result.fromTable);
    QCOMPARE(p.list.lastLoadSource(), ListStore::LoadSource::Written);
    QCOMPARE(p.listBytes(), "c\r\n" + middle + "\r\na");
    QCOMPARE(p.tempBytes(), p.listBytes());
    QCOMPARE(p.items(), (QStringList{"c", QString::fromLatin1(middle), "a"}));

    // The content put in place serves the next rewrite in the same way.
    result = p.list.rewrite(pl);
    QVERIFY(result.fromTable);
    QCOMPARE(r.seen.last(), "c\r\n" + middle + "\r\na");
    // Reversing twice gives the first bytes back.
    QCOMPARE(p.listBytes(), first);
    QCOMPARE(p.list.lastLoadSource(), ListStore::LoadSource::Written);

    // Another program rewrites the file in place, as middle as it was.
    waitForTheNextFileTime(p.list.listPath());
    // The new text is as long as the old one and is written into the same file, so inode and size
    // stay the same and only the file time shows the change. That is why the test first waits for
    // the next time step: within the same step the change could go unnoticed.
    const QByteArray theirs = "x\r\n" + middle + "\r\nz";
    writeBytes(p.list.listPath(), theirs);
    result = p.list.rewrite(pl);
    QVERIFY(!result.fromTable);
    QVERIFY(!result.firstReadAsLoaded);
    QCOMPARE(r.seen.last(), theirs);
    QCOMPARE(p.listBytes(), "z\r\n" + middle + "\r\nx");
    QCOMPARE(p.items(), (QStringList{"z", QString::fromLatin1(middle), "x"}));
    // Read afresh while a big list is in hand, the new content is not held a
    // third time: the reload reads the file into the old list's memory.
    QCOMPARE(p.list.lastLoadSource(),
             middle.size() >= ListStore::bigListBytes ? ListStore::LoadSource::File : ListStore::LoadSource::Written);
    // The last reload has made the list and the file agree again, so this rewrite can start from
    // memory, even where that reload read the file. Reversing "z", middle, "x" gives back the
    // other program's text.
    result = p.list.rewrite(pl);
    QVERIFY(result.fromTable);
    QCOMPARE(p.listBytes(), theirs);
    QVERIFY(p.desk.messages.isEmpty());
}

void TestListRewrite::anotherProgramsChangeIsRedone()
{
    ListPiece p;
    p.open("a\r\nb\r\nc");
    Reverser r;
    r.errors = &p.errors;
    // Just before the first replacement another program rewrites the file.
    int checks = 0;
    // The point is reached once in each attempt, just before the rewrite checks that the file is
    // still the one it read. The counter limits the interference to the first attempt, so the
    // second can succeed.
    FaultHook other([&](Point point, const QString &) {
        if (point == Point::BeforeCheck && ++checks == 1)
            TextFile::write(p.list.listPath(), QByteArray("x\r\ny"));
    });
    ListRewrite::Plan pl = plan(r.compute());
    pl.reload = ListRewrite::Reload{0};
    const ListRewrite::Result result = p.list.rewrite(pl);
    QCOMPARE(result.outcome, Outcome::Written);
    QCOMPARE(result.attempts, 2);
    // This tells about the first attempt only: it stays true although the second attempt was given
    // bytes that were not the loaded ones.
    QVERIFY(result.firstReadAsLoaded);
    QCOMPARE(r.attempts, (QList<int>{1, 2}));
    QCOMPARE(r.asLoaded, (QList<bool>{true, false}));
    QCOMPARE(r.seen.last(), QByteArray("x\r\ny"));
    // The second computation worked on the other program's lines, so nothing of a, b and c is left
    // in the result.
    QCOMPARE(p.listBytes(), QByteArray("y\r\nx"));
    QCOMPARE(p.items(), (QStringList{"y", "x"}));

    // With one attempt allowed, the change leaves the file alone instead.
    ListPiece q;
    q.open("a\r\nb");
    // Both hooks use the same counter, so it has to start again for the second list.
    checks = 0;
    FaultHook again([&](Point point, const QString &) {
        if (point == Point::BeforeCheck && ++checks == 1)
            TextFile::write(q.list.listPath(), QByteArray("theirs"));
    });
    Reverser once;
    once.errors = &q.errors;
    ListRewrite::Plan single = plan(once.compute());
    // With a single attempt there is no redo: the first change seen ends the rewrite as
    // KeptChanging, and the other program's text stays.
    single.attempts = 1;
    QList<Outcome> told;
    single.leftAlone = [&](const ListRewrite::Result &res) { told.append(res.outcome); };
    QCOMPARE(q.list.rewrite(single).outcome, Outcome::KeptChanging);
    QCOMPARE(told, QList<Outcome>{Outcome::KeptChanging});
    QCOMPARE(q.listBytes(), QByteArray("theirs"));
}

void TestListRewrite::aFileThatKeepsChangingIsLeftAlone()
{
    ListPiece p;
    p.open("a\r\nb");
    int changes = 0;
    // The hook writes a different text each time, "theirs 1", then "theirs 2", so every attempt
    // finds the file changed. None of these texts begins with the old bytes, so they cannot pass
    // for lines appended to the old list.
    FaultHook other([&](Point point, const QString &) {
        if (point == Point::BeforeCheck)
            TextFile::write(p.list.listPath(), "theirs " + QByteArray::number(++changes));
    });
    Reverser r;
    r.errors = &p.errors;
    ListRewrite::Plan pl = plan(r.compute());
    int told = 0;
    pl.leftAlone = [&](const ListRewrite::Result &res) {
        // In a lambda a failed QCOMPARE returns from the lambda only. The count is then not
        // raised, and the check on told fails as well.
        QCOMPARE(res.outcome, Outcome::KeptChanging);
        ++told;
    };
    const ListRewrite::Result result = p.list.rewrite(pl);
    QCOMPARE(result.outcome, Outcome::KeptChanging);
    QCOMPARE(result.attempts, ListWriter::redoAttempts);
    // The caller is told once at the end, not once for each attempt.
    QCOMPARE(told, 1);
    QCOMPARE(p.listBytes(), "theirs " + QByteArray::number(changes));
    QVERIFY(p.errors.appReady());
    QVERIFY(p.desk.messages.isEmpty());
}

void TestListRewrite::aListFileGoneForAMomentIsWaitedFor()
{
    // A sync engine has moved the list file away and renames its version in
    // a moment later: the rewrite starts on that version instead of
    // reporting the file missing.
    ListPiece p;
    p.open("a\r\nb");
    SyncEngine engine(p.list.listPath(), "a\r\nb\r\nremote");
    engine.moveAway();
    // The sync engine acts only when the rewrite reports that the list's name is gone, so the test
    // needs no timing of its own.
    FaultHook steps([&](Point point, const QString &) {
        if (point == Point::NameGone)
            engine.renameIn();
    });
    Reverser r;
    r.errors = &p.errors;
    ListRewrite::Plan pl = plan(r.compute());
    pl.reload = ListRewrite::Reload{0};
    const ListRewrite::Result result = p.list.rewrite(pl);
    QCOMPARE(result.outcome, Outcome::Written);
    QVERIFY(p.desk.messages.isEmpty());
    // The result includes the remote line, so the computation ran on the version the engine
    // brought and not on the two items the list was opened with.
    QCOMPARE(p.listBytes(), QByteArray("remote\r\nb\r\na"));
    QCOMPARE(p.items(), (QStringList{"remote", "b", "a"}));
}

void TestListRewrite::linesAppendedMeanwhileAreCarriedOver()
{
    ListPiece p;
    p.open("a\r\nb");
    // The added text begins with a line end because the last item in the file has none; without it
    // the text would run on from "b".
    FaultHook other([&](Point point, const QString &) {
        if (point == Point::BeforeCheck)
            TextFile::append(p.list.listPath(), "\r\ntheirs");
    });
    Reverser r;
    r.errors = &p.errors;
    ListRewrite::Plan pl = plan(r.compute());
    pl.reload = ListRewrite::Reload{0};
    const ListRewrite::Result result = p.list.rewrite(pl);
    QCOMPARE(result.outcome, Outcome::Written);
    // One attempt is enough, since lines added at the end need no new computation. They go
    // unreversed behind the new list: "b", "a", "theirs". A redo on the longer file would have
    // given "theirs", "b", "a".
    QCOMPARE(result.attempts, 1);
    QCOMPARE(p.listBytes(), QByteArray("b\r\na\r\ntheirs"));
    QCOMPARE(p.items(), (QStringList{"b", "a", "theirs"}));
}

void TestListRewrite::failures_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("newInPlace");

    // The rows follow the order of the steps in a rewrite. Reading, computing, staging and the
    // temp copy fail under "Edit"; flushing, renaming and the folder flush fail under
    // "Edit(copyback)". Only the folder flush comes after the rename, so it is the one row where
    // the new list is already in place.
    QTest::newRow("list file unreadable") << "folder at list file" << "Edit" << "Error 75  " << false;
    QTest::newRow("computation fails") << "computation throws" << "Edit" << "Error 61  " << false;
    QTest::newRow("computation runs out of memory") << "computation bad_alloc" << "Edit" << "Error 7  " << false;
    QTest::newRow("staging fails") << "stage write" << "Edit" << "Error 61  " << false;
    QTest::newRow("temp copy fails") << "folder at temp copy" << "Edit" << "Error 75  " << false;
    QTest::newRow("flush of the new file fails") << "stage sync" << "Edit(copyback)" << "Error 57  " << false;
    QTest::newRow("rename fails") << "rename" << "Edit(copyback)" << "Error 57  " << false;
    QTest::newRow("folder flush fails") << "folder sync" << "Edit(copyback)" << "Error 57  " << true;
}

void TestListRewrite::failures()
{
    QFETCH(QString, how);
    QFETCH(QString, context);
    QFETCH(QString, error);
    QFETCH(bool, newInPlace);

    ListPiece p;
    const QByteArray old("a\r\nb\r\nc");
    p.open(old);
    const QString listPath = p.list.listPath();
    Reverser r;
    r.errors = &p.errors;
    ListRewrite::Plan pl = plan(r.compute());
    pl.reload = ListRewrite::Reload{0};
    pl.written = [] { QFAIL("no success is told after a failure"); };
    // Filled only in the rows that need a fault point. Being declared out here, the hook stays
    // active until the test ends.
    std::optional<FaultHook> fault;
    if (how == QLatin1String("folder at list file")) {
        // The file is moved aside rather than deleted, so that its bytes can be compared with the
        // old list at the end.
        QVERIFY(QFile::rename(listPath, listPath + ".moved"));
        QVERIFY(QDir().mkpath(listPath));
    } else if (how == QLatin1String("computation throws")) {
        pl.compute = [](const ListRewrite::Old &, ListContent &) -> bool { throw AppError::fromErrno(ENOSPC, false); };
    } else if (how == QLatin1String("computation bad_alloc")) {
        pl.compute = [](const ListRewrite::Old &, ListContent &) -> bool { throw std::bad_alloc(); };
    } else if (how == QLatin1String("folder at temp copy")) {
        // A folder under the temp copy's name makes writing the copy fail, while the list file
        // itself could still be replaced.
        QVERIFY(QDir().mkpath(p.list.tempPath()));
    } else {
        // A name that matches none of these falls through to FolderSync, so a new row in the table
        // needs its own case here.
        const Point point = how == QLatin1String("stage write") ? Point::StageWrite
                            : how == QLatin1String("stage sync") ? Point::StageSync
                            : how == QLatin1String("rename")     ? Point::Rename
                                                                 : Point::FolderSync;
        fault.emplace(point, point == Point::StageWrite ? ENOSPC : EIO);
    }

    // Starts as true, so a report that never reaches the hook fails the test too.
    bool readyDuringReport = true;
    p.desk.onMessage = [&] { readyDuringReport = p.errors.appReady(); };
    bool ended = false;
    try {
        p.list.rewrite(pl);
    } catch (const ProgramEnded &) {
        ended = true;
    }
    QVERIFY(ended);
    QCOMPARE(p.desk.messages.size(), 1);
    const FakeDesk::Message &m = p.desk.messages.first();
    QVERIFY2(m.text.startsWith(error), qPrintable(m.text));
    // The line ends on both sides make the context match in full; otherwise "Edit" would also be
    // found in "Edit(copyback)".
    QVERIFY2(m.text.contains(QStringLiteral("\n   context = ") + context + QStringLiteral("\n\n")), qPrintable(m.text));
    QCOMPARE(m.buttons, MessageButtons::Ok);
    QVERIFY(m.warning);
    QVERIFY(!readyDuringReport);
    const bool replacing = context.endsWith(QStringLiteral("(copyback)"));
    if (newInPlace) {
        // The rename had already been done, so the report must not claim that the old list is
        // still there.
        QVERIFY2(m.text.contains(QStringLiteral("holds the complete new list")), qPrintable(m.text));
        QCOMPARE(p.listBytes(), QByteArray("c\r\nb\r\na"));
    } else {
        QVERIFY2(m.text.contains(QStringLiteral("The list file is unchanged: it still holds the complete old list.")),
                 qPrintable(m.text));
        // In the row with a folder at the list's path, the old bytes are found under the name the
        // file was moved to.
        QCOMPARE(ListPiece::read(how == QLatin1String("folder at list file") ? listPath + ".moved" : listPath), old);
    }
    // Once the temp copy holds the new list, the report says so.
    if (replacing) {
        // The word "also" appears only when the new list is in the list file as well as in the
        // temp copy.
        QVERIFY2(m.text.endsWith(QStringLiteral("new list is ") + (newInPlace ? QStringLiteral("also ") : QString())
                                 + QStringLiteral("in the temp copy:\n") + p.list.tempPath()),
                 qPrintable(m.text));
        QCOMPARE(p.tempBytes(), QByteArray("c\r\nb\r\na"));
    } else {
        QVERIFY2(!m.text.contains(QStringLiteral("temp copy")), qPrintable(m.text));
    }
    // However the rewrite failed, no staged file may stay behind in the program folder.
    QVERIFY(!QDir(p.folders.appDir()).entryList(QDir::Files | QDir::Hidden).join(' ').contains(".new"));
}

void TestListRewrite::aFailureThatIsNotFatalGoesOn_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("OK") << MessageAnswer::Ok;
    QTest::newRow("Cancel") << MessageAnswer::Cancel;
}

// A plan that is not fatal offers OK and Cancel instead of OK alone. OK returns Failed to the
// caller, while Cancel still ends the program; in both cases the file keeps its old list.
void TestListRewrite::aFailureThatIsNotFatalGoesOn()
{
    QFETCH(MessageAnswer, answer);
    ListPiece p;
    p.open("a\r\nb");
    Reverser r;
    r.errors = &p.errors;
    ListRewrite::Plan pl = plan(r.compute());
    pl.fatal = false;
    // Asks for item 1, so that a reload run by mistake would show as a changed selection.
    pl.reload = ListRewrite::Reload{1};
    FaultHook fault(Point::Rename, EROFS);
    p.desk.answers = {answer};
    bool ended = false;
    ListRewrite::Result result;
    try {
        result = p.list.rewrite(pl);
    } catch (const ProgramEnded &) {
        ended = true;
    }
    QCOMPARE(ended, answer == MessageAnswer::Cancel);
    QCOMPARE(p.desk.messages.size(), 1);
    QCOMPARE(p.desk.messages.first().buttons, MessageButtons::OkCancel);
    QCOMPARE(p.listBytes(), QByteArray("a\r\nb"));
    QVERIFY(p.errors.appReady());
    if (!ended) {
        QCOMPARE(result.outcome, Outcome::Failed);
        QCOMPARE(p.desk.mainWindowShown, 1);
        // No reload after a failure: the list shows what it showed.
        QCOMPARE(int(p.list.currentItem()), 0);
    }
}

void TestListRewrite::everyWayOutMakesTheProgramReady()
{
    ListPiece p;
    p.open("a\r\nb");
    // An exception that no report catches leaves the transaction...
    ListRewrite::Plan pl = plan([](const ListRewrite::Old &, ListContent &) -> bool {
        throw std::runtime_error("not a file error");
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, p.list.rewrite(pl));
    // ... and the program is ready again, so the timer is not dead.
    QVERIFY(p.errors.appReady());

    // A reload that fails after the rewrite ends the program from inside the
    // transaction; still ready on the way out.
    ListPiece q;
    q.open("a\r\nb");
    Reverser r;
    r.errors = &q.errors;
    ListRewrite::Plan bad = plan(r.compute());
    // The row -2 makes the reload fail, and by then the new file is in place: the bytes checked
    // below are already reversed.
    bad.reload = ListRewrite::Reload{-2};
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, q.list.rewrite(bad));
    QCOMPARE(q.listBytes(), QByteArray("b\r\na"));
    QVERIFY(q.errors.appReady());
}

void TestListRewrite::aListFileThatRefusesWritingIsNotFatal_data()
{
    QTest::addColumn<Point>("point");
    QTest::addColumn<int>("err");
    QTest::addColumn<QString>("error");
    // Refusals can come at two steps, when the new file is created beside the list or when it is
    // renamed over it. All three error codes are reported as error 75.
    QTest::newRow("read-only folder: no new file") << Point::StageOpen << EACCES << "Error 75  ";
    QTest::newRow("read-only file system") << Point::StageOpen << EROFS << "Error 75  ";
    QTest::newRow("rename refused") << Point::Rename << EPERM << "Error 75  ";
}

// A rewrite whose caller's failures are fatal still goes on when the list
// file refuses writing: the report names the file, the list is as it was.
void TestListRewrite::aListFileThatRefusesWritingIsNotFatal()
{
    QFETCH(Point, point);
    QFETCH(int, err);
    QFETCH(QString, error);
    ListPiece p;
    const QByteArray old("a\r\nb\r\nc");
    p.open(old);
    Reverser r;
    r.errors = &p.errors;
    ListRewrite::Plan pl = plan(r.compute());
    // The test is about an exception to the fatal rule, so it would show nothing if the plan were
    // not fatal to begin with.
    QVERIFY(pl.fatal);
    // Supplies OK as the answer, so that the program goes on after the report.
    p.desk.answers.append(MessageAnswer::Ok);
    FaultHook fault(point, err);
    bool ended = false;
    try {
        const ListRewrite::Result result = p.list.rewrite(pl);
        QCOMPARE(result.outcome, ListRewrite::Outcome::Failed);
    } catch (const ProgramEnded &) {
        ended = true;
    }
    QVERIFY(!ended);
    QCOMPARE(p.desk.messages.size(), 1);
    const QString text = p.desk.messages.first().text;
    QVERIFY2(text.startsWith(error), qPrintable(text));
    // The line end after the path shows that the full path stands at the end of its line in the
    // report.
    QVERIFY2(text.contains(p.list.listPath() + QLatin1Char('\n')), qPrintable(text));
    // This wording belongs to a failed save of the settings and must not turn up for a list file.
    QVERIFY2(!text.contains(QStringLiteral("unable to save settings")), qPrintable(text));
    // Neither refusal may touch the old list, whether the new file could not be created or could
    // not be renamed.
    QCOMPARE(p.listBytes(), old);
    QVERIFY(p.errors.appReady());
}

QTEST_GUILESS_MAIN(TestListRewrite)
#include "tst_listrewrite.moc"
