#include "editingtest.h"
#include "feedback.h"
#include "findcompare.h"

#include <QFile>
#include <QTest>

namespace {

struct FindFixture
{
    explicit FindFixture(const QByteArray &file, bool invert = false)
    {
        openAndLoad(t, file);
        if (invert) {
            t.app.list().setInvertOrder(true);
            t.app.list().listProcess(qint16(0), ListOp::Load);
        }
        t.clipboard.put(QStringLiteral("kept"));
    }

    // Runs a find with `answer` ready for the input box, if it asks.
    void find(bool again, const std::optional<QString> &answer = std::nullopt)
    {
        t.desk.inputAnswers = {answer};
        finder.find_string(again);
        t.desk.inputAnswers.clear();
    }

    qint16 selected() { return t.app.list().currentItem(); }

    TestApp t;
    FindCompare finder{t.app.list(), t.desk, t.app.feedback(), t.app.errors()};
};

const QByteArray fiveItems("one\r\nxabcx\r\ntwo\r\nABC three\r\nfour");

} // namespace

Q_DECLARE_METATYPE(std::optional<QString>)

class TestFindCompare : public QObject
{
    Q_OBJECT

private slots:
    void findAsksAndSelects();
    void theAnswerIsRemembered();
    void findAgainAsksOnlyWithoutText_data();
    void findAgainAsksOnlyWithoutText();
    void nothingToSearch_data();
    void nothingToSearch();
    void notFound();
    void findAgainWraps_data();
    void findAgainWraps();
    void trailingSpacesCount();
    void matchesBeyondAscii_data();
    void matchesBeyondAscii();
    void anUnreadableFileIsReported();
    void compare_data();
    void compare();
    void compareRefusals_data();
    void compareRefusals();
};

void TestFindCompare::findAsksAndSelects()
{
    FindFixture f(fiveItems);
    f.find(false, QStringLiteral("ABC"));
    QCOMPARE(f.t.desk.inputPrompts.size(), 1);
    const FakeDesk::InputRequest &asked = f.t.desk.inputPrompts.first();
    QCOMPARE(asked.prompt, QStringLiteral("Enter search string:\n\n<F3> to find same text again"));
    QCOMPARE(asked.title, QStringLiteral("find text"));
    QCOMPARE(asked.defaultText, QString());
    QCOMPARE(int(f.selected()), 1);
    QCOMPARE(f.t.app.list().selectedRow(), 1);
    QCOMPARE(f.t.clipboard.held(), QStringLiteral("kept"));
    QVERIFY(f.t.desk.timed.isEmpty());
}

void TestFindCompare::theAnswerIsRemembered()
{
    FindFixture f(fiveItems);
    f.find(false, QStringLiteral("  abc "));
    QCOMPARE(f.finder.findText(), QStringLiteral("abc "));
    f.find(false, QStringLiteral("four"));
    QCOMPARE(f.t.desk.inputPrompts.at(1).defaultText, QStringLiteral("abc "));
    QCOMPARE(int(f.selected()), 4);
    // Cancelling empties the remembered text.
    f.find(false, std::nullopt);
    QCOMPARE(f.finder.findText(), QString());
    QCOMPARE(int(f.selected()), 4);
}

void TestFindCompare::findAgainAsksOnlyWithoutText_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("asks");
    QTest::newRow("no text") << QString() << true;
    QTest::newRow("a text") << QStringLiteral("abc") << false;
}

void TestFindCompare::findAgainAsksOnlyWithoutText()
{
    QFETCH(QString, remembered);
    QFETCH(bool, asks);
    FindFixture f(fiveItems);
    if (!remembered.isEmpty())
        f.find(false, remembered);
    f.t.desk.inputPrompts.clear();
    f.find(true, QStringLiteral("two"));
    QCOMPARE(f.t.desk.inputPrompts.size(), asks ? 1 : 0);
    QCOMPARE(int(f.selected()), asks ? 2 : 3);
}

void TestFindCompare::nothingToSearch_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::newRow("cancelled") << std::optional<QString>();
    QTest::newRow("empty") << std::optional<QString>(QString());
    QTest::newRow("spaces only") << std::optional<QString>(QStringLiteral("   "));
    QTest::newRow("tab first") << std::optional<QString>(QStringLiteral("\tabc"));
}

void TestFindCompare::nothingToSearch()
{
    QFETCH(std::optional<QString>, answer);
    FindFixture f(fiveItems);
    f.t.app.list().recordSelection(2);
    f.find(false, answer);
    QCOMPARE(int(f.selected()), 2);
    QVERIFY(f.t.desk.timed.isEmpty());
    QVERIFY(f.t.desk.messages.isEmpty());
    // G then asks again.
    f.find(true, QStringLiteral("one"));
    QCOMPARE(f.t.desk.inputPrompts.size(), 2);
    QCOMPARE(int(f.selected()), 0);
}

void TestFindCompare::notFound()
{
    FindFixture f(fiveItems);
    f.t.app.list().recordSelection(3);
    f.find(false, QStringLiteral("five"));
    QCOMPARE(timedTexts(f.t.desk), QStringList{QStringLiteral("String not found")});
    QCOMPARE(int(f.selected()), 3);
    QCOMPARE(f.t.app.list().selectedRow(), 3);
}

void TestFindCompare::findAgainWraps_data()
{
    QTest::addColumn<bool>("invert");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QList<int>>("items");
    // "abc" stands in items 1 and 3 of five.
    QTest::newRow("normal, down and round to the first") << false << 0 << QList<int>{1, 3, 1, 3};
    QTest::newRow("inverted, newer to older, then the newest") << true << 0 << QList<int>{3, 1, 3, 1};
}

void TestFindCompare::findAgainWraps()
{
    QFETCH(bool, invert);
    QFETCH(int, startRow);
    QFETCH(QList<int>, items);
    FindFixture f(fiveItems, invert);
    f.t.app.list().recordSelection(startRow);
    f.find(false, QStringLiteral("abc"));
    QList<int> seen{f.selected()};
    for (int i = 1; i < items.size(); ++i) {
        f.find(true);
        seen.append(f.selected());
    }
    QCOMPARE(seen, items);
    QCOMPARE(f.t.desk.inputPrompts.size(), 1);
    QCOMPARE(f.t.app.list().selectedRow(), f.t.app.list().rowOfIndex(items.last()));
}

void TestFindCompare::trailingSpacesCount()
{
    FindFixture f("xabcd\r\nx abc d\r\nabc");
    f.find(false, QStringLiteral("ABC "));
    QCOMPARE(int(f.selected()), 1);
    f.find(true);
    QCOMPARE(int(f.selected()), 1); // the only match
}

void TestFindCompare::matchesBeyondAscii_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("item");
    QTest::newRow("Latin-1 line") << QStringLiteral("CAFÉ") << 1;
    QTest::newRow("UTF-8 line, sharp s") << QStringLiteral("STRASSE") << 2;
    QTest::newRow("Greek capitals") << QStringLiteral("ΟΔΟΣ") << 3;
    QTest::newRow("ASCII in a Latin-1 line") << QStringLiteral("NOIR") << 1;
}

void TestFindCompare::matchesBeyondAscii()
{
    QFETCH(QString, search);
    QFETCH(int, item);
    FindFixture f("plain\r\ncaf\xe9 noir\r\nstra\xc3\x9f" "e\r\n\xce\xbf\xce\xb4\xce\xbf\xcf\x82");
    f.find(false, search);
    QCOMPARE(int(f.selected()), item);
}

void TestFindCompare::anUnreadableFileIsReported()
{
    FindFixture f(fiveItems);
    QVERIFY(QFile::remove(f.t.app.list().listPath()));
    f.find(false, QStringLiteral("abc"));
    QCOMPARE(f.t.desk.messages.size(), 1);
    QVERIFY(f.t.desk.messages.first().text.contains(QStringLiteral("scan_file")));
    QVERIFY(!f.t.desk.ended);
    QCOMPARE(timedTexts(f.t.desk), QStringList{QStringLiteral("String not found")});
}

void TestFindCompare::compare_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("invert");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    QTest::newRow("equal") << QByteArray("a\r\nb\r\nsame\r\nsame") << false << 2 << "item 3  matches item 4";
    QTest::newRow("letter case counts") << QByteArray("a\r\nA") << false << 0 << "item 1  does not match item 2";
    QTest::newRow("inverted: item 5 against item 4")
        << QByteArray("1\r\n2\r\n3\r\n4\r\n5") << true << 0 << "item 5  does not match item 4";
}

void TestFindCompare::compare()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, invert);
    QFETCH(int, row);
    QFETCH(QString, message);
    FindFixture f(file, invert);
    f.t.app.list().recordSelection(row);
    f.finder.compare();
    QCOMPARE(timedTexts(f.t.desk), QStringList{message});
    QCOMPARE(listBytes(f.t), file);
    QCOMPARE(f.t.app.list().selectedRow(), row);
}

void TestFindCompare::compareRefusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty list") << QByteArray("") << -1 << "Item not selected";
    QTest::newRow("bottom row") << QByteArray("a\r\nb") << 1 << "No item following";
}

void TestFindCompare::compareRefusals()
{
    QFETCH(QByteArray, file);
    QFETCH(int, row);
    QFETCH(QString, message);
    FindFixture f(file);
    if (row >= 0)
        f.t.app.list().recordSelection(row);
    f.finder.compare();
    QCOMPARE(timedTexts(f.t.desk), QStringList{message});
}

QTEST_GUILESS_MAIN(TestFindCompare)
#include "tst_findcompare.moc"
