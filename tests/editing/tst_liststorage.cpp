#include "editingtest.h"
#include "intake.h"
#include "itemedits.h"
#include "faulthook.h"
#include "fileidentity.h"
#include "listwriter.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <cstdio>
#include <functional>

// The loaded list is kept as the file's bytes, and after a rewrite or an
// append the table is taken from what the program wrote rather than read
// again. Whatever the path, every line must come through a rewrite byte for
// byte (UTF-8 and Latin-1 lines, a byte order mark, lone CRs as line ends,
// lines past the 1000th), and the table must be what a fresh read of the
// file gives.
class TestListStorage : public QObject
{
    Q_OBJECT

private slots:
    void rewriteKeepsEveryLine_data();
    void rewriteKeepsEveryLine();
    void appendsReadTheTail();
    void editsAndAppendsInAnyOrder();
    void aReplacementRightAfterOursIsNotTakenForOurs();
};

namespace {

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> out;
    for (const QByteArrayView &line : ListFile::splitLines(bytes))
        out.append(line.toByteArray());
    return out;
}

// The table against a fresh read of the list file.
void compareWithFile(TestApp &t)
{
    ListStore &store = t.app.list();
    QList<QByteArray> items;
    const QByteArray file = listBytes(t);
    for (const QByteArrayView &line : ListFile::splitLines(file, ListStore::maxItems)) {
        if (!line.isEmpty())
            items.append(line.toByteArray());
    }
    QCOMPARE(store.count(), items.size());
    for (int i = 0; i < store.count(); ++i) {
        QCOMPARE(store.itemBytes(i).toByteArray(), items.at(i));
        bool latin1 = false;
        QCOMPARE(store.item(i), ListFile::decodeLine(items.at(i), &latin1));
        QCOMPARE(store.itemIsLatin1(i), latin1);
    }
}

using Operation = std::function<void(TestApp &)>;

} // namespace

Q_DECLARE_METATYPE(Operation)

void TestListStorage::rewriteKeepsEveryLine_data()
{
    // 1003 lines: the first with a byte order mark, UTF-8 and Latin-1 lines,
    // lines ended by lone CRs and by lone LFs, and three lines past the 1000th.
    QList<QByteArray> lines{"\xef\xbb\xbf" "first", "gr\xc3\xbc\xc3\x9f", "gr\xfc\xdf", "after a lone LF"};
    while (lines.size() < 1000)
        lines.append("item " + QByteArray::number(lines.size()));
    lines.append({"late \xe9", "late gr\xc3\xbc\xc3\x9f", "late last"});
    QByteArray file;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            file += (i % 7 == 0) ? "\r" : (i % 11 == 0 || i == 3) ? "\n" : "\r\n";
        file += lines.at(i);
    }

    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QList<QByteArray>>("expected");

    QList<QByteArray> erased = lines;
    erased.removeAt(500);
    QTest::newRow("erase") << file << Operation([](TestApp &t) { t.app.itemEdits().Erase(500); }) << erased;

    QList<QByteArray> updated = lines;
    updated[5] = "new \xc3\xa9";
    QTest::newRow("update") << file
                            << Operation([](TestApp &t) { t.app.itemEdits().Update(5, QStringLiteral("new \u00e9"), false); })
                            << updated;

    QList<QByteArray> swapped = lines;
    swapped.swapItemsAt(1, 2);
    QTest::newRow("swap") << file << Operation([](TestApp &t) { t.app.itemEdits().Swap(1); }) << swapped;

    QList<QByteArray> reversed;
    for (int i = 999; i >= 0; --i)
        reversed.append(lines.at(i));
    reversed.append(lines.mid(1000));
    QTest::newRow("new order") << file
                               << Operation([](TestApp &t) {
                                      QList<qint16> order(ListStore::tableSlots, qint16(-1));
                                      for (int p = 0; p < 1000; ++p)
                                          order[p] = qint16(999 - p);
                                      t.app.list().writeInOrder(order);
                                  })
                               << reversed;

    // A blank line among the first 1000 is cleansed away at the load; the
    // table is not loaded again until the next load, which then shows the
    // line that moved up into the first 1000.
    QByteArray withBlank = file;
    withBlank.insert(withBlank.indexOf("item 20"), "\r\n");
    QTest::newRow("cleanse") << withBlank << Operation([](TestApp &t) { t.app.list().reload(0); }) << lines;
}

void TestListStorage::rewriteKeepsEveryLine()
{
    QFETCH(QByteArray, file);
    QFETCH(Operation, operation);
    QFETCH(QList<QByteArray>, expected);

    TestApp t;
    openAndLoad(t, file);
    operation(t);
    QVERIFY2(t.desk.messages.isEmpty(), qPrintable(t.desk.messages.value(0).text));
    QCOMPARE(linesOf(listBytes(t)), expected);
    compareWithFile(t);

    // A rewrite of what a rewrite left.
    t.app.itemEdits().Erase(0);
    compareWithFile(t);
}

void TestListStorage::appendsReadTheTail()
{
    TestApp t;
    openAndLoad(t, QByteArray("gr\xfc\xdf\rone\r\ntwo\nstill two\r\n\xef\xbb\xbf" "bom"));
    Intake &intake = t.app.intake();
    intake.newItem(QStringLiteral("gr\u00fc\u00df"));
    compareWithFile(t);
    QCOMPARE(t.app.list().count(), 6);

    // After a rewrite, and several at once.
    t.app.itemEdits().Erase(1);
    intake.newItems(QStringLiteral("a\r\nb\rc"));
    compareWithFile(t);
    QCOMPARE(t.app.list().item(t.app.list().count() - 1), QStringLiteral("c"));

    // Another program appends too: the next load reads the whole file.
    ListWriter(t.app.list().listPath()).append("\r\nfrom elsewhere");
    intake.newItem(QStringLiteral("mine"));
    compareWithFile(t);
    QCOMPARE(t.app.list().item(t.app.list().count() - 2), QStringLiteral("from elsewhere"));

    // Another program rewrites the file in place, as long as it was: the
    // program's own append that follows must not trust what it loaded.
    QByteArray same = listBytes(t);
    same[0] = 'G';
    writeBytes(t.app.list().listPath(), same);
    intake.newItem(QStringLiteral("last"));
    compareWithFile(t);
    QCOMPARE(t.app.list().item(0).left(1), QStringLiteral("G"));
    QVERIFY(t.desk.messages.isEmpty());
}

// Rewrites start from the table's own bytes while the file is as loaded, and
// appends grow those bytes in place: a long mixed run of edits, appends by
// the program and by another program must leave the file as a model of it
// says, and the table as a fresh read of the file gives.
void TestListStorage::editsAndAppendsInAnyOrder()
{
    QList<QByteArray> model{"gr\xfc\xdf", "one", "two", "still two", "\xef\xbb\xbf" "bom"};
    TestApp t;
    // Line ends of every kind another program may leave.
    openAndLoad(t, QByteArray("gr\xfc\xdf\rone\r\ntwo\nstill two\r\n\xef\xbb\xbf" "bom"));
    ItemEdits &edits = t.app.itemEdits();
    Intake &intake = t.app.intake();
    QRandomGenerator rng(20);
    // Another program changed the file since the last load.
    bool behind = false;
    for (int step = 0; step < 120; ++step) {
        // The items the list shows (another program's line may not be shown yet).
        const int n = qMin(int(model.size()), t.app.list().count());
        const int at = n > 0 ? int(rng.bounded(n)) : 0;
        const QByteArray text = "item " + QByteArray::number(step) + (step % 5 == 0 ? " \xc3\xa9" : "");
        QString what;
        // Where the load after the operation takes the bytes from.
        ListStore::LoadSource source = ListStore::LoadSource::File;
        switch (rng.bounded(7)) {
        case 0:
            what = QStringLiteral("paste");
            intake.newItem(QString::fromUtf8(text));
            model.append(text);
            source = ListStore::LoadSource::Tail;
            break;
        case 1:
            if (n < 2)
                continue;
            what = QStringLiteral("erase");
            edits.Erase(qint16(at));
            model.removeAt(at);
            source = ListStore::LoadSource::Written;
            break;
        case 2:
            if (n < 2)
                continue;
            what = QStringLiteral("swap");
            edits.Swap(qint16(qMin(at, n - 2)));
            model.swapItemsAt(qMin(at, n - 2), qMin(at, n - 2) + 1);
            source = ListStore::LoadSource::Written;
            break;
        case 3:
            if (n < 1)
                continue;
            what = QStringLiteral("update");
            edits.Update(qint16(at), QString::fromUtf8(text), false);
            model[at] = text;
            source = ListStore::LoadSource::Written;
            break;
        case 4:
            // Another program adds a line; the list learns of it at the next
            // load, which may come only after the next edit.
            what = QStringLiteral("another program appends");
            ListWriter(t.app.list().listPath()).append("\r\nelsewhere " + QByteArray::number(step));
            model.append("elsewhere " + QByteArray::number(step));
            if (step % 2 == 0)
                t.app.list().reload(0);
            else {
                behind = true;
                continue; // the table is behind the file until then
            }
            break;
        case 5: {
            if (n < 1)
                continue;
            // Another program rewrites the file in place, as long as it was:
            // the next rewrite must not start from the table's bytes.
            what = QStringLiteral("another program rewrites in place");
            const QString path = t.app.list().listPath();
            waitForTheNextFileTime(path);
            QByteArray bytes = listBytes(t);
            bytes[bytes.size() - 1] = 'Z';
            writeBytes(path, bytes);
            model.last()[model.last().size() - 1] = 'Z';
            if (step % 2 == 0)
                t.app.list().reload(0);
            else {
                behind = true;
                continue; // the table is behind the file until the next load
            }
            break;
        }
        default:
            what = QStringLiteral("reload");
            t.app.list().reload(qint16(at));
            break;
        }
        QVERIFY2(t.desk.messages.isEmpty(), qPrintable(what + QStringLiteral(": ") + t.desk.messages.value(0).text));
        QVERIFY2(linesOf(listBytes(t)) == model, qPrintable(QStringLiteral("step %1, %2").arg(step).arg(what)));
        // A paste after another program's unseen change reads the whole file.
        if (!behind)
            QVERIFY2(t.app.list().lastLoadSource() == source, qPrintable(QStringLiteral("step %1, %2").arg(step).arg(what)));
        behind = false;
        compareWithFile(t);
    }
}

// Another program replaces the list file just after the program put its new
// content in place: the list must show the other program's file, and the
// next rewrite must start from it, not from what the program wrote.
void TestListStorage::aReplacementRightAfterOursIsNotTakenForOurs()
{
    TestApp t;
    openAndLoad(t, "a\r\nb\r\nc");
    const QString path = t.app.list().listPath();
    bool replaced = false;
    FaultHook other([&](FaultHook::Point point, const QString &) {
        if (point != FaultHook::Point::FolderSync || replaced)
            return;
        replaced = true;
        const QString theirs = path + QStringLiteral(".theirs");
        writeBytes(theirs, "x\r\ny\r\nz");
        QVERIFY(std::rename(QFile::encodeName(theirs).constData(), QFile::encodeName(path).constData()) == 0);
    });
    t.app.itemEdits().Erase(1);
    QVERIFY(replaced);
    QCOMPARE(listBytes(t), QByteArray("x\r\ny\r\nz"));
    compareWithFile(t);
    t.app.itemEdits().Erase(0);
    QCOMPARE(listBytes(t), QByteArray("y\r\nz"));
    compareWithFile(t);
    QVERIFY(t.desk.messages.isEmpty());
}

QTEST_GUILESS_MAIN(TestListStorage)
#include "tst_liststorage.moc"
