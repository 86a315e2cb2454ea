/*
 * Checks that a recovery record survives being written as text and parsed back, that malformed
 * text is refused, and that records built from a file's state carry the right values. The text is
 * a kind word followed by dot-separated fields, and the round-trip rows compare it exactly, so
 * they fix the format as well. The malformed rows break one rule each, and the last test looks at
 * the variant in `what` without going through text.
 */
#include "fileidentity.h"
#include "recoveryrecord.h"

#include <QTest>

Q_DECLARE_METATYPE(RecoveryRecord)

class TestRecoveryRecord : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void malformedKinds_data();
    void malformedKinds();
    void builtFromTheWrite();
};

void TestRecoveryRecord::roundTrip_data()
{
    QTest::addColumn<RecoveryRecord>("record");
    QTest::addColumn<QString>("kind");
    using R = RecoveryRecord;
    QTest::newRow("a staged file") << R{R::Unfinished{}} << "new";
    // The fields are inode, size and mtime in nanoseconds. Of these only the time may be negative.
    QTest::newRow("a ready rewrite") << R{R::Ready{12, 34, 1700000000123456789}} << "ready.12.34.1700000000123456789";
    QTest::newRow("an empty file read, a time before 1970") << R{R::Ready{5, 0, -1000}} << "ready.5.0.-1000";
    // The inode needs the full unsigned 64-bit range: this is 2^64 - 1, and one more must be
    // refused.
    QTest::newRow("the largest inode") << R{R::Ready{18446744073709551615ULL, 1, 1}}
                                       << "ready.18446744073709551615.1.1";
    // Inode, offset, length, then the first bytes in hex, so that a line break or a dot in them
    // cannot disturb the text.
    QTest::newRow("an append") << R{R::Append{7, 10, 5, QByteArray("\r\nab\xff")}} << "append.7.10.5.0d0a6162ff";
    QTest::newRow("an append at the start of an empty file")
        << R{R::Append{7, 0, 1, QByteArray("x")}} << "append.7.0.1.78";
}

void TestRecoveryRecord::roundTrip()
{
    QFETCH(RecoveryRecord, record);
    QFETCH(QString, kind);
    QCOMPARE(record.kind(), kind);
    const std::optional<RecoveryRecord> parsed = RecoveryRecord::parse(kind);
    QVERIFY(parsed);
    QVERIFY(*parsed == record);
}

void TestRecoveryRecord::malformedKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty") << "";
    QTest::newRow("another kind") << "old.1.2.3";
    QTest::newRow("new with a field") << "new.1";
    QTest::newRow("ready without fields") << "ready";
    QTest::newRow("ready, a field short") << "ready.1.2";
    QTest::newRow("ready, a field more") << "ready.1.2.3.4";
    // Split at the dots this still has three fields, so counting them is not enough.
    QTest::newRow("ready, an empty field") << "ready.1..3";
    QTest::newRow("ready, a letter") << "ready.1x.2.3";
    // Qt's own number conversions accept a plus sign and surrounding spaces; the parser has to be
    // stricter.
    QTest::newRow("ready, a plus sign") << "ready.+1.2.3";
    QTest::newRow("ready, a space") << "ready.1.2. 3";
    QTest::newRow("ready, a negative inode") << "ready.-1.2.3";
    QTest::newRow("ready, a negative size") << "ready.1.-2.3";
    QTest::newRow("ready, an inode too large") << "ready.18446744073709551616.1.1";
    QTest::newRow("append, a field short") << "append.1.2.3";
    QTest::newRow("append, a field more") << "append.1.2.3.61.0";
    QTest::newRow("append, no head") << "append.1.2.3.";
    QTest::newRow("append, an odd head") << "append.1.2.3.616";
    // QByteArray::fromHex skips invalid characters instead of failing, so bad digits need a check
    // of their own.
    QTest::newRow("append, a head not in hex") << "append.1.2.3.zz";
    QTest::newRow("append, a negative offset") << "append.1.-2.3.61";
    QTest::newRow("append, a negative length") << "append.1.2.-3.61";
}

void TestRecoveryRecord::malformedKinds()
{
    QFETCH(QString, kind);
    QVERIFY(!RecoveryRecord::parse(kind));
}

void TestRecoveryRecord::builtFromTheWrite()
{
    FileIdentity read;
    read.exists = true;
    read.device = 3;
    read.inode = 44;
    read.size = 100;
    read.mtimeNs = 987654321;
    read.ctimeNs = 5;

    // A rewrite's record names the file as read; another state of it is not.
    const auto ready = std::get<RecoveryRecord::Ready>(RecoveryRecord::ready(read).what);
    QVERIFY(ready.isStill(read));
    FileIdentity later = read;
    later.ctimeNs = 6; // a change of owner or mode only
    QVERIFY(ready.isStill(later));
    FileIdentity other = read;
    // One field differs at a time, so a failure points to the field that is no longer compared.
    other.inode += 1;
    QVERIFY(!ready.isStill(other));
    other = read;
    other.size += 1;
    QVERIFY(!ready.isStill(other));
    other = read;
    other.mtimeNs += 1;
    QVERIFY(!ready.isStill(other));
    FileIdentity gone = read;
    gone.exists = false;
    QVERIFY(!ready.isStill(gone));

    // An append's record keeps where the bytes begin and their first bytes.
    const QByteArray bytes = "\r\n" + QByteArray(40, 'a');
    const auto append = std::get<RecoveryRecord::Append>(RecoveryRecord::append(read, bytes).what);
    QCOMPARE(append.inode, read.inode);
    // The bytes begin at the old end of the file: offset 100, length 2 + 40 = 42.
    QCOMPARE(append.offset, read.size);
    QCOMPARE(append.length, bytes.size());
    QCOMPARE(append.head, bytes.left(RecoveryRecord::headBytes));
}

QTEST_GUILESS_MAIN(TestRecoveryRecord)
#include "tst_recoveryrecord.moc"
