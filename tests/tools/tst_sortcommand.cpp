#include "faulthook.h"
#include "liststore.h"
#include "testapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>

Q_DECLARE_METATYPE(FaultPoints::Point)

namespace {

const QByteArray unsorted = "cherry pie\r\nApple\r\nbanana split\r\napple crumble";
const QByteArray sorted = "Apple\r\napple crumble\r\nbanana split\r\ncherry pie";

void start(TestApp &t, const QByteArray &bytes, bool invert, int row)
{
    openList(t, bytes);
    t.app.list().setInvertOrder(invert);
    t.app.list().listProcess(0, ListOp::Load);
    t.app.list().recordSelection(row);
    t.app.errors().setAppReady(true);
}

// The names in the list file's folder that a replacement stages beside it
// (they start with a dot); none may be left once a sort is over.
QStringList stagedBeside(const QString &path)
{
    const QFileInfo info(path);
    QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeIf([&](const QString &n) { return !n.startsWith(QLatin1Char('.')); });
    return names;
}

} // namespace

class TestSortCommand : public QObject
{
    Q_OBJECT

private slots:
    void askFirst();
    void answerNoChangesNothing();
    void sortKeepsTheSelectedItem_data();
    void sortKeepsTheSelectedItem();
    void linesPastTheThousandthStay();
    void emptyList();
    void theFileKeepsItsPermissions();
    void failureAtEachWriteStep_data();
    void failureAtEachWriteStep();
};

void TestSortCommand::askFirst()
{
    TestApp t;
    start(t, unsorted, false, 0);
    t.desk.answers << MessageAnswer::Yes;
    QVERIFY(t.app.runner().run({Command::Sort}));
    QCOMPARE(t.desk.messages.size(), 1);
    const FakeDesk::Message &m = t.desk.messages.first();
    QCOMPARE(m.text, QStringLiteral("Sort cannot be undone.   \nProceed?"));
    QCOMPARE(m.title, QStringLiteral("Warning"));
    QCOMPARE(m.buttons, MessageButtons::YesNo);
    QVERIFY(m.warning);
    QCOMPARE(t.desk.focusReturns, 1);
    QCOMPARE(readBytes(t.app.list().listPath()), sorted);
}

void TestSortCommand::answerNoChangesNothing()
{
    TestApp t;
    start(t, unsorted, false, 2);
    t.desk.answers << MessageAnswer::No;
    t.app.runner().run({Command::Sort});
    QCOMPARE(readBytes(t.app.list().listPath()), unsorted);
    QCOMPARE(t.app.list().currentItem(), qint16(2));
}

void TestSortCommand::sortKeepsTheSelectedItem_data()
{
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("rowAfter");
    // "banana split" is item 2 (file order); selected by its row.
    QTest::newRow("file order") << false << sorted << 2;
    QTest::newRow("newest on top") << true << QByteArray("cherry pie\r\nbanana split\r\napple crumble\r\nApple") << 2;
}

void TestSortCommand::sortKeepsTheSelectedItem()
{
    QFETCH(bool, invert);
    QFETCH(QByteArray, file);
    QFETCH(int, rowAfter);
    TestApp t;
    start(t, unsorted, invert, invert ? 1 : 2);
    QCOMPARE(t.app.list().currentItem(), qint16(2));
    t.app.runner().run({Command::Sort});
    QCOMPARE(readBytes(t.app.list().listPath()), file);
    QCOMPARE(t.app.list().item(t.app.list().currentItem()), QStringLiteral("banana split"));
    QCOMPARE(t.app.list().selectedRow(), rowAfter);
    // Either way the display shows the smallest item on top.
    QCOMPARE(t.app.list().item(t.app.list().indexOfRow(0)), QStringLiteral("Apple"));
}

void TestSortCommand::linesPastTheThousandthStay()
{
    TestApp t;
    QByteArray file;
    for (int i = 1200; i >= 1; --i)
        file += (i < 1200 ? "\r\n" : "") + QByteArray("w") + QByteArray::number(i).rightJustified(4, '0');
    start(t, file, false, 0);
    t.app.runner().run({Command::Sort});
    const QList<QByteArray> lines = readBytes(t.app.list().listPath()).split('\n');
    QCOMPARE(lines.size(), 1200);
    QCOMPARE(lines.first(), QByteArray("w0201\r"));
    QCOMPARE(lines.at(999), QByteArray("w1200\r"));
    // The 200 lines the list did not show follow, as they were.
    QCOMPARE(lines.at(1000), QByteArray("w0200\r"));
    QCOMPARE(lines.last(), QByteArray("w0001"));
}

void TestSortCommand::emptyList()
{
    TestApp t;
    start(t, "", false, -1);
    t.app.runner().run({Command::Sort});
    QCOMPARE(readBytes(t.app.list().listPath()), QByteArray(""));
    QVERIFY(t.desk.messages.size() == 1);
}

void TestSortCommand::theFileKeepsItsPermissions()
{
    TestApp t;
    start(t, unsorted, false, 0);
    const QString path = t.app.list().listPath();
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, mode));
    // Loaded again: a sort leaves alone a file changed since its load, and a
    // new mode is a change.
    t.app.list().listProcess(0, ListOp::Load);
    t.app.list().recordSelection(0);
    t.app.runner().run({Command::Sort});
    QCOMPARE(readBytes(path), sorted);
    // Owner, group and others; the "user" bits repeat the owner's for the one running.
    QCOMPARE(QFile::permissions(path) & QFile::Permissions(0x7077), mode);
    QCOMPARE(stagedBeside(path), QStringList());
}

void TestSortCommand::failureAtEachWriteStep_data()
{
    using P = FaultPoints::Point;
    const QString unchanged = QStringLiteral("The list file is unchanged: it still holds the complete old list.");
    const QString inPlace = QStringLiteral("The list file holds the complete new list");
    QTest::addColumn<FaultPoints::Point>("point");
    QTest::addColumn<QByteArray>("listAfter");
    QTest::addColumn<QString>("where");
    QTest::newRow("create") << P::StageOpen << unsorted << unchanged;
    QTest::newRow("write") << P::StageWrite << unsorted << unchanged;
    QTest::newRow("flush") << P::StageSync << unsorted << unchanged;
    QTest::newRow("mark complete") << P::StageReady << unsorted << unchanged;
    QTest::newRow("check") << P::BeforeCheck << unsorted << unchanged;
    QTest::newRow("rename") << P::Rename << unsorted << unchanged;
    QTest::newRow("flush folder") << P::FolderSync << sorted << inPlace;
}

void TestSortCommand::failureAtEachWriteStep()
{
    QFETCH(FaultPoints::Point, point);
    QFETCH(QByteArray, listAfter);
    QFETCH(QString, where);
    TestApp t;
    start(t, unsorted, false, 0);
    const QString path = t.app.list().listPath();
    {
        FaultHook fault(point, ENOSPC);
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.app.runner().run({Command::Sort}));
        QVERIFY(fault.seen.contains(point));
    }
    // The write is fatal, as every list store failure; the report says where the list is.
    QCOMPARE(t.desk.messages.size(), 2);
    QVERIFY2(t.desk.messages.last().text.contains(where), qPrintable(t.desk.messages.last().text));
    QVERIFY(t.desk.messages.last().text.contains(QStringLiteral("Sort-Write")));
    // The list file holds one whole list, old or new; nothing is left beside it.
    QCOMPARE(readBytes(path), listAfter);
    QCOMPARE(stagedBeside(path), QStringList());
}

QTEST_GUILESS_MAIN(TestSortCommand)
#include "tst_sortcommand.moc"
