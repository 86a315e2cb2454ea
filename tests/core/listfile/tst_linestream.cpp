/*
 * Checks that reading lines through a small buffer gives the same lines as splitting the whole
 * file at once. Each table row runs first through ListFile::splitLines and then through LineStream
 * with several buffer sizes, against one expected list. The reader handed to the stream gives tiny
 * pieces, so line ends get split between reads.
 */
#include "linestream.h"
#include "listfile.h"

#include <QList>
#include <QTest>

#include <algorithm>
#include <cstring>

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

QList<QByteArray> streamed(const QByteArray &bytes, qsizetype chunk)
{
    // Shared with the reader by reference: it is the position from which the next read goes on.
    qsizetype offset = 0;
    LineStream lines(
        [&](char *to, qsizetype max) {
            // Hand out at most three bytes a time, so line ends fall on every
            // boundary of a read as well as of the buffer.
            const qsizetype n = std::min({max, bytes.size() - offset, qsizetype(3)});
            std::memcpy(to, bytes.constData() + offset, size_t(n));
            offset += n;
            return n;
        },
        chunk);
    QList<QByteArray> out;
    QByteArrayView line;
    while (lines.next(line))
        out.append(line.toByteArray());
    return out;
}

} // namespace

class TestLineStream : public QObject
{
    Q_OBJECT

private slots:
    void sameLinesAsTheWholeFile_data();
    void sameLinesAsTheWholeFile();
};

void TestLineStream::sameLinesAsTheWholeFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    QTest::newRow("empty file") << QByteArray() << L{};
    QTest::newRow("one line") << QByteArray("abc") << L{"abc"};
    QTest::newRow("CR LF between") << QByteArray("ab\r\ncd\r\nef") << L{"ab", "cd", "ef"};
    QTest::newRow("final CR LF adds nothing") << QByteArray("ab\r\ncd\r\n") << L{"ab", "cd"};
    QTest::newRow("final lone CR adds nothing") << QByteArray("ab\r") << L{"ab"};
    QTest::newRow("lone CR ends a line") << QByteArray("a\rb\r\rc") << L{"a", "b", "", "c"};
    QTest::newRow("lone LF ends a line") << QByteArray("a\nb\r\n\nc") << L{"a", "b", "", "c"};
    QTest::newRow("final LF adds nothing") << QByteArray("alpha\nbeta\ngamma\n") << L{"alpha", "beta", "gamma"};
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << L{"a", "", "b"};
    QTest::newRow("blank lines") << QByteArray("\r\n\r\nx\r\n\r\n") << L{"", "", "x", ""};
    // Longer than all the buffers tried but the largest, so the line has to be put together from
    // many reads.
    QTest::newRow("long line") << QByteArray(100, 'x') + "\r\ny" << L{QByteArray(100, 'x'), "y"};
}

void TestLineStream::sameLinesAsTheWholeFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    QList<QByteArray> whole;
    for (const QByteArrayView &line : ListFile::splitLines(bytes))
        whole.append(line.toByteArray());
    QCOMPARE(whole, lines);
    // With a buffer of 1 a CR and its LF can never be held together; 1 << 20 takes any row whole.
    for (qsizetype chunk : {1, 2, 3, 4, 7, 1 << 20})
        QCOMPARE(streamed(bytes, chunk), lines);
}

QTEST_GUILESS_MAIN(TestLineStream)
#include "tst_linestream.moc"
