/*
 * Checks how the bytes of a list file become lines and text, and how they turn back into the same
 * bytes. One table of line ends feeds three tests: the split itself, whether joining the split
 * lines restores the file, and whether that answer stays the same when the file is fed in pieces.
 * The remaining tests cover the UTF-8 check that tells the two encodings apart and the round trip
 * of a line through decoding and encoding.
 */
#include "listfile.h"

#include <QTest>

class TestListFile : public QObject
{
    Q_OBJECT

private slots:
    void splitLines_data();
    void splitLines();
    void splitLinesStopsAtLimit();
    // Qt Test looks for a table under the test's name with _data added, so sharing a table takes a
    // forwarding slot like this one.
    void isJoinedWhenAJoinGivesTheBytesBack_data() { splitLines_data(); }
    void isJoinedWhenAJoinGivesTheBytesBack();
    void joinedCheckInPiecesAgrees_data() { splitLines_data(); }
    void joinedCheckInPiecesAgrees();
    void validUtf8_data();
    void validUtf8();
    void decodeRoundTrips_data();
    void decodeRoundTrips();
};

void TestListFile::splitLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    QTest::newRow("empty file") << QByteArray() << L{};
    QTest::newRow("one line") << QByteArray("a") << L{"a"};
    QTest::newRow("crlf between") << QByteArray("a\r\nb") << L{"a", "b"};
    QTest::newRow("final crlf adds nothing") << QByteArray("a\r\nb\r\n") << L{"a", "b"};
    QTest::newRow("final lone cr adds nothing") << QByteArray("a\r") << L{"a"};
    QTest::newRow("lone cr ends a line") << QByteArray("a\rb") << L{"a", "b"};
    QTest::newRow("lone lf ends a line") << QByteArray("a\nb\nc") << L{"a", "b", "c"};
    QTest::newRow("final lf adds nothing") << QByteArray("a\nb\n") << L{"a", "b"};
    // LF then CR is not a pair: the LF ends "a" and the CR ends an empty line.
    QTest::newRow("lf cr") << QByteArray("a\n\rb") << L{"a", "", "b"};
    QTest::newRow("crlf lf") << QByteArray("a\r\n\nb") << L{"a", "", "b"};
    QTest::newRow("blank lines") << QByteArray("a\r\n\r\nb") << L{"a", "", "b"};
    // Three ends close three empty lines, and nothing is added after the last one.
    QTest::newRow("only crs") << QByteArray("\r\r\r") << L{"", "", ""};
    // The first CR stands alone and ends "a"; the second pairs with the LF and ends an empty line.
    QTest::newRow("cr cr lf") << QByteArray("a\r\r\nb") << L{"a", "", "b"};
    // Long lines with each kind of line end, among short ones.
    const QByteArray l70(70, 'l');
    const QByteArray l64(64, 'm');
    QTest::newRow("long lines, every end") << l70 + "\r\n" + l64 + "\n" + l70 + "\r" + l64 + "\r\na\n" + l70
                                           << L{l70, l64, l70, l64, "a", l70};
    QTest::newRow("long line after a lone lf") << "a\n" + l70 + "\r\n" + l70 << L{"a", l70, l70};
    // The size is given because a literal would otherwise end at its first NUL. NUL is an ordinary
    // byte of a line.
    QTest::newRow("nul bytes") << QByteArray("a\0b\r\n\0", 6) << L{QByteArray("a\0b", 3), QByteArray("\0", 1)};
}

void TestListFile::splitLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    const QList<QByteArrayView> got = ListFile::splitLines(bytes);
    QList<QByteArray> copied;
    for (const QByteArrayView &v : got)
        copied.append(v.toByteArray());
    QCOMPARE(copied, lines);
}

void TestListFile::splitLinesStopsAtLimit()
{
    const QByteArray bytes("a\r\nb\r\nc\r\nd");
    // With a limit of 2, rest becomes the position after the second line's end: 6, where "c"
    // starts.
    qsizetype rest = -1;
    const QList<QByteArrayView> got = ListFile::splitLines(bytes, 2, &rest);
    QCOMPARE(got.size(), 2);
    QCOMPARE(bytes.mid(rest), QByteArray("c\r\nd"));
}

void TestListFile::isJoinedWhenAJoinGivesTheBytesBack()
{
    // The backup copy is the file itself exactly when this holds.
    QFETCH(QByteArray, bytes);
    // The expected answer is computed, not tabled. "a\r\nb" and "a\r\nb\r\n" split into the same
    // two lines, so a join can give back one of them at most.
    QCOMPARE(ListFile::isJoined(bytes), ListFile::joinLines(ListFile::splitLines(bytes)) == bytes);
}

void TestListFile::joinedCheckInPiecesAgrees()
{
    // Looked through in pieces, a file is joined exactly when it is whole:
    // cut in two at every place, and byte by byte.
    QFETCH(QByteArray, bytes);
    // Puts a line end or a plain byte at either edge of the row, where a check done in pieces has
    // to remember what came before.
    const QList<QByteArray> more{bytes + "\r", bytes + "\r\n", bytes + "\n", bytes + "x", "\r" + bytes, "\r\n" + bytes, "\n" + bytes};
    for (const QByteArray &whole : QList<QByteArray>{bytes} + more) {
        const bool expected = ListFile::isJoined(whole);
        QCOMPARE(expected, ListFile::joinLines(ListFile::splitLines(whole)) == whole);
        // Runs from 0 up to and including the size, so the first or the last piece is sometimes
        // empty.
        for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
            ListFile::JoinedCheck check;
            check.feed(QByteArrayView(whole).first(cut));
            // An empty piece must change nothing, not even between a CR and the LF that belongs to
            // it.
            check.feed(QByteArrayView());
            check.feed(QByteArrayView(whole).sliced(cut));
            QVERIFY2(check.joined() == expected, qPrintable(QStringLiteral("cut at %1 of %2").arg(cut).arg(QString::fromLatin1(whole.toHex()))));
        }
        // Here a CR and its LF always come in separate pieces.
        ListFile::JoinedCheck byteByByte;
        for (qsizetype k = 0; k < whole.size(); ++k)
            byteByByte.feed(QByteArrayView(whole).sliced(k, 1));
        QCOMPARE(byteByByte.joined(), expected);
    }
}

void TestListFile::validUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ascii") << QByteArray("hello world, a longer ascii run") << true;
    QTest::newRow("two byte") << QByteArray("caf\xc3\xa9") << true;
    QTest::newRow("four byte") << QByteArray("\xf0\x9f\x98\x80") << true;
    QTest::newRow("latin1 e acute") << QByteArray("caf\xe9") << false;
    // The byte e2 opens a sequence of three, and the third byte is not there.
    QTest::newRow("truncated sequence") << QByteArray("\xe2\x82") << false;
    // A slash written in two bytes where one is enough; UTF-8 allows just the shortest form.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
    QTest::newRow("overlong three byte") << QByteArray("\xe0\x80\xaf") << false;
    // These bytes would give U+D800, half of a surrogate pair, which is no character by itself.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
    // Would give U+110000, one past the last code point.
    QTest::newRow("above max") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("lone continuation") << QByteArray("abcdefgh\x80") << false;
    QTest::newRow("bom") << QByteArray("\xef\xbb\xbfx") << true;
}

void TestListFile::validUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(ListFile::isValidUtf8(bytes), valid);
}

void TestListFile::decodeRoundTrips_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("latin1");
    QTest::newRow("ascii") << QByteArray("plain") << false;
    QTest::newRow("utf8") << QByteArray("na\xc3\xafve \xe2\x82\xac") << false;
    QTest::newRow("latin1") << QByteArray("na\xefve \xa4 \xff") << true;
    // The mark has to stay in the text as a character. Dropping it, as many decoders do, would
    // lose three bytes on the way back.
    QTest::newRow("bom kept") << QByteArray("\xef\xbb\xbfstart") << false;
    QTest::newRow("two boms kept") << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx") << false;
    QTest::newRow("nul") << QByteArray("a\0b", 3) << false;
    QTest::newRow("noncharacter") << QByteArray("\xef\xbf\xbe") << false;
}

void TestListFile::decodeRoundTrips()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, latin1);
    // Starts as the opposite of the expected answer, so the test fails if decodeLine leaves the
    // flag untouched.
    bool usedLatin1 = !latin1;
    const QString text = ListFile::decodeLine(line, &usedLatin1);
    QCOMPARE(usedLatin1, latin1);
    // A replacement character would mean that a byte was lost in decoding.
    QVERIFY(!text.contains(QChar::ReplacementCharacter));
    // The flag has to go along with the text: a Latin-1 ef written back as UTF-8 would become two
    // bytes.
    QCOMPARE(ListFile::encodeItem(text, usedLatin1), line);
}

QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
