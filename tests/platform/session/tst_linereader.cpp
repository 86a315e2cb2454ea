/*
 * Feeds pieces of bytes to a LineReader with a limit of 8 and checks which lines come out and
 * whether the reader ends in its TooLong state. Each row from pieces_data() is one run of
 * pieces(), which takes out every finished line before it feeds the next piece.
 */
#include "linereader.h"

#include <QTest>

// The caller's bytes as the window gathers them, piece by piece.
class TestLineReader : public QObject
{
    Q_OBJECT

private slots:
    void pieces_data();
    void pieces();
};

void TestLineReader::pieces_data()
{
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<bool>("tooLong");
    // The limit is 8 bytes a line.
    QTest::newRow("one line") << QByteArrayList{"request\n"} << QByteArrayList{"request"} << false;
    QTest::newRow("in pieces") << QByteArrayList{"re", "qu", "est\n"} << QByteArrayList{"request"} << false;
    QTest::newRow("two lines in one piece") << QByteArrayList{"request\ngo\n"} << QByteArrayList{"request", "go"}
                                            << false;
    QTest::newRow("no end yet") << QByteArrayList{"request"} << QByteArrayList{} << false;
    // The newline does not count towards the limit: 8 bytes and an end pass, while the 9 bytes
    // below fail even when their end is already there.
    QTest::newRow("just the limit") << QByteArrayList{"12345678\n"} << QByteArrayList{"12345678"} << false;
    QTest::newRow("past the limit, no end") << QByteArrayList{"123456789"} << QByteArrayList{} << true;
    QTest::newRow("past the limit in pieces") << QByteArrayList{"12345", "6789"} << QByteArrayList{} << true;
    QTest::newRow("an end that comes too late") << QByteArrayList{"123456789\n"} << QByteArrayList{} << true;
    QTest::newRow("the second line too long") << QByteArrayList{"go\n123456789"} << QByteArrayList{"go"} << true;
    // TooLong is final: the later "\nok\n" must not bring the reader back to giving lines.
    QTest::newRow("nothing after too long") << QByteArrayList{"123456789", "\nok\n"} << QByteArrayList{} << true;
}

void TestLineReader::pieces()
{
    QFETCH(QByteArrayList, pieces);
    QFETCH(QByteArrayList, lines);
    QFETCH(bool, tooLong);
    LineReader reader(8);
    QByteArrayList got;
    for (const QByteArray &piece : pieces) {
        reader.feed(piece);
        // One piece may finish several lines, so this loops: "request\ngo\n" gives "request", then
        // "go".
        while (reader.state() == LineReader::State::Line)
            got.append(reader.takeLine());
    }
    QCOMPARE(got, lines);
    QCOMPARE(reader.state() == LineReader::State::TooLong, tooLong);
}

QTEST_GUILESS_MAIN(TestLineReader)
#include "tst_linereader.moc"
