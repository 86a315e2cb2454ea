#include "liststore.h"
#include "replacedfile.h"
#include "testapp.h"

#include <QFile>
#include <QTest>

Q_DECLARE_METATYPE(ReplacedFile::Step)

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
    t.app.runner().run({Command::Sort});
    QCOMPARE(readBytes(path), sorted);
    // Owner, group and others; the "user" bits repeat the owner's for the one running.
    QCOMPARE(QFile::permissions(path) & QFile::Permissions(0x7077), mode);
    QVERIFY(!QFile::exists(ReplacedFile::stagedPath(path)));
}

void TestSortCommand::failureAtEachWriteStep_data()
{
    using S = ReplacedFile::Step;
    QTest::addColumn<ReplacedFile::Step>("step");
    QTest::addColumn<QByteArray>("listAfter");
    QTest::addColumn<bool>("stagedKept");
    QTest::addColumn<QString>("where");
    QTest::newRow("create") << S::Create << unsorted << false << "the list file is unchanged";
    QTest::newRow("write") << S::Write << unsorted << false << "the list file is unchanged";
    QTest::newRow("flush") << S::Flush << unsorted << false << "the list file is unchanged";
    QTest::newRow("rename") << S::Rename << unsorted << true << "the new content is in ";
    QTest::newRow("flush folder") << S::FlushFolder << sorted << false << "the new content is in the list file";
}

void TestSortCommand::failureAtEachWriteStep()
{
    QFETCH(ReplacedFile::Step, step);
    QFETCH(QByteArray, listAfter);
    QFETCH(bool, stagedKept);
    QFETCH(QString, where);
    TestApp t;
    start(t, unsorted, false, 0);
    t.app.list().setWriteListHook([step](ReplacedFile::Step s) {
        if (s == step)
            throw AppError(61, QStringLiteral("Disk full"));
    });
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, t.app.runner().run({Command::Sort}));
    // The write is fatal, as every list store failure; the report says where the list is.
    QCOMPARE(t.desk.messages.size(), 2);
    QVERIFY2(t.desk.messages.last().text.contains(where), qPrintable(t.desk.messages.last().text));
    QVERIFY(t.desk.messages.last().text.contains(QStringLiteral("Sort-Write")));
    const QString staged = ReplacedFile::stagedPath(t.app.list().listPath());
    QCOMPARE(readBytes(t.app.list().listPath()), listAfter);
    QCOMPARE(QFile::exists(staged), stagedKept);
    if (stagedKept) {
        QCOMPARE(readBytes(staged), sorted);
        QVERIFY(t.desk.messages.last().text.contains(staged));
    }
}

QTEST_GUILESS_MAIN(TestSortCommand)
#include "tst_sortcommand.moc"
