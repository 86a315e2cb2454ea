/*
 * Checks the rules by which a list keeps track of the file it was loaded from, by running short
 * scripts of events and looking at the state they end in. The scripts are turned into calls on a
 * fresh ListFileState, with letters standing for made-up file identities, so no file on disk is
 * touched. A row gives the expected state, the file whose content may be offered to a load, and
 * the identity last loaded. The state is then asked about every identity in the table, so an offer
 * for the wrong file fails as well.
 */
#include "listfilestate.h"

#include <QMap>
#include <QTest>

namespace {

FileIdentity identity(quint64 inode, qint64 size)
{
    // The time follows from the size, so identity(1, 10) and identity(1, 15) share an inode but
    // differ in size and time, as a file does before and after an append.
    FileIdentity id;
    id.exists = true;
    id.device = 1;
    id.inode = inode;
    id.size = size;
    id.mtimeNs = size * 1000;
    return id;
}

// A: the file as loaded; B and D: A after one and two appends; C: another
// file put in its place; U: a file whose identity could not be had.
const QMap<QString, FileIdentity> files{
    {QStringLiteral("A"), identity(1, 10)}, {QStringLiteral("B"), identity(1, 15)},
    {QStringLiteral("C"), identity(2, 12)}, {QStringLiteral("D"), identity(1, 20)},
    {QStringLiteral("U"), FileIdentity()},
};

// Runs events such as "loaded A", "appended A B", "wrote C", "cleansing",
// "failed".
ListFileState after(const QStringList &events)
{
    ListFileState state;
    for (const QString &event : events) {
        // The first word picks the call and the letters after it pick the identities. A word that
        // matches no branch ends in loadFailed, so a new kind of event needs its own branch.
        const QStringList word = event.split(QLatin1Char(' '));
        if (word[0] == QLatin1String("loaded"))
            state.loaded(files[word[1]]);
        else if (word[0] == QLatin1String("appended"))
            state.appended(files[word[1]], files[word[2]]);
        else if (word[0] == QLatin1String("wrote"))
            state.wrote(ListFileContent{files[word[1]], {}, {}});
        else if (word[0] == QLatin1String("cleansing"))
            state.cleansing();
        else if (word[0] == QLatin1String("cleansed"))
            state.cleansedAs(files[word[1]]);
        else
            state.loadFailed();
    }
    return state;
}

QString nameOf(const ListFileState::State &state)
{
    // The names are picked by the index of the alternative held, so they must stand in the same
    // order as the alternatives of State.
    static const char *const names[] = {"NotHeld", "AsLoaded", "Appended", "Written"};
    return QString::fromLatin1(names[state.index()]);
}

} // namespace

class TestListFileState : public QObject
{
    Q_OBJECT

private slots:
    void transitions_data();
    void transitions();
};

void TestListFileState::transitions_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("state");
    // The file the state offers a load the appended tail or the written
    // content of, none when empty.
    QTest::addColumn<QString>("offers");
    QTest::addColumn<QString>("loaded");

    using L = QStringList;
    // U is a default FileIdentity, which is also what the state reports before any load.
    QTest::newRow("nothing loaded yet") << L{} << "NotHeld" << "" << "U";
    QTest::newRow("loaded") << L{"loaded A"} << "AsLoaded" << "" << "A";
    // The failure drops the held bytes and the appended tail, but the identity last loaded stays
    // A.
    QTest::newRow("a load that failed") << L{"loaded A", "appended A B", "failed"} << "NotHeld" << "" << "A";
    QTest::newRow("our append") << L{"loaded A", "appended A B"} << "Appended" << "B" << "A";
    // Each append must start from the file the one before it ended in: A to B, then B to D.
    QTest::newRow("two of our appends") << L{"loaded A", "appended A B", "appended B D"} << "Appended" << "D"
                                        << "A";
    // The list holds A, but the append started from B, so something else changed the file in
    // between and no tail may be offered.
    QTest::newRow("an append onto a file changed since the load") << L{"loaded A", "appended B D"} << "AsLoaded"
                                                                  << "" << "A";
    // After the first append the state stands at B. An append that claims to start from A breaks
    // the chain, and the tail already held is given up too.
    QTest::newRow("an append onto the loaded file after another append")
        << L{"loaded A", "appended A B", "appended A D"} << "AsLoaded" << "" << "A";
    // C has inode 2, so it is not A grown longer.
    QTest::newRow("an append that ended in another file") << L{"loaded A", "appended A C"} << "AsLoaded" << ""
                                                          << "A";
    QTest::newRow("an append with nothing held") << L{"appended A B"} << "NotHeld" << "" << "U";
    QTest::newRow("an append after a cleanse") << L{"loaded A", "cleansing", "appended A B"} << "NotHeld" << ""
                                               << "A";
    QTest::newRow("written") << L{"loaded A", "wrote C"} << "Written" << "C" << "A";
    QTest::newRow("written over our append") << L{"loaded A", "appended A B", "wrote C"} << "Written" << "C"
                                             << "A";
    // The file is D now: a load does not take what was written as C.
    QTest::newRow("an append after the write") << L{"loaded A", "wrote C", "appended C D"} << "Written" << "C"
                                               << "A";
    // An unknown identity matches nothing, not even itself, so the written content is held but
    // offered to no load.
    QTest::newRow("written, of unknown identity") << L{"loaded A", "wrote U"} << "Written" << "" << "A";
    QTest::newRow("the written content loaded") << L{"loaded A", "wrote C", "loaded C"} << "AsLoaded" << "" << "C";
    QTest::newRow("a cleanse") << L{"loaded A", "cleansing"} << "NotHeld" << "" << "A";
    // Cleansing gives up bytes that were loaded, but not content that was written.
    QTest::newRow("a cleanse that kept the written content") << L{"loaded A", "wrote C", "cleansing"} << "Written"
                                                             << "C" << "A";
    // Only the cleansed event moves the loaded identity on to C; in the row above it stays A.
    QTest::newRow("a cleanse that kept every item") << L{"loaded A", "cleansing", "wrote C", "cleansed C"}
                                                    << "Written" << "C" << "C";
}

void TestListFileState::transitions()
{
    QFETCH(QStringList, events);
    QFETCH(QString, state);
    QFETCH(QString, offers);
    QFETCH(QString, loaded);

    const ListFileState s = after(events);
    QCOMPARE(nameOf(s.state()), state);
    QCOMPARE(s.loadedIdentity(), files[loaded]);
    QCOMPARE(s.holdsFileBytes(), state == QLatin1String("AsLoaded") || state == QLatin1String("Appended"));
    // Every file is asked about, not just the expected one. With an empty expectation no key
    // matches, so each file must be turned down.
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const bool offered = it.key() == offers;
        const bool tail = s.onlyAppendedTo(it.value());
        const bool written = s.writtenContent(it.value()) != nullptr;
        QVERIFY2((tail || written) == offered, qPrintable(it.key()));
        // An offer must also be of the right kind: a tail comes only from Appended and whole
        // content only from Written.
        QVERIFY2(!tail || state == QLatin1String("Appended"), qPrintable(it.key()));
        QVERIFY2(!written || state == QLatin1String("Written"), qPrintable(it.key()));
    }
}

QTEST_GUILESS_MAIN(TestListFileState)
#include "tst_listfilestate.moc"
