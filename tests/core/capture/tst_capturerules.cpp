#include "capturerules.h"
#include "testapp.h"

#include <QTest>

using CaptureRules::Verdict;

Q_DECLARE_METATYPE(CaptureRules::Verdict)

namespace {

ClipboardChange other(const QString &text)
{
    ClipboardChange change;
    change.text = text;
    return change;
}

} // namespace

class TestCaptureRules : public QObject
{
    Q_OBJECT

private slots:
    void settingValue_data();
    void settingValue();
    void option_data();
    void option();
    void plan_data();
    void plan();
    void fullListErasesOldest_data();
    void fullListErasesOldest();
};

void TestCaptureRules::settingValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("list");
    QTest::newRow("first list") << "1" << 1;
    QTest::newRow("last list") << "99" << 99;
    QTest::newRow("spaces around") << " 7 " << 7;
    QTest::newRow("zero is off") << "0" << 0;
    QTest::newRow("past the last list") << "100" << 0;
    QTest::newRow("negative") << "-3" << 0;
    QTest::newRow("a word") << "yes" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("a fraction") << "2.5" << 0;
}

void TestCaptureRules::settingValue()
{
    QFETCH(QString, value);
    QFETCH(int, list);
    QCOMPARE(CaptureRules::listFromSetting(value), list);
}

void TestCaptureRules::option_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("list"); // -1: the value names no list and is refused
    QTest::newRow("a list") << "5" << 5;
    QTest::newRow("the last list") << "99" << 99;
    QTest::newRow("off") << "off" << 0;
    QTest::newRow("off in capitals") << "OFF" << 0;
    QTest::newRow("zero is no list") << "0" << -1;
    QTest::newRow("out of range") << "100" << -1;
    QTest::newRow("a word") << "on" << -1;
    QTest::newRow("no value") << "" << -1;
}

void TestCaptureRules::option()
{
    QFETCH(QString, value);
    QFETCH(int, list);
    QCOMPARE(CaptureRules::listFromOption(value).value_or(-1), list);
}

void TestCaptureRules::plan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ownCopy");
    QTest::addColumn<bool>("secret");
    QTest::addColumn<bool>("initial");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("appended after the last item")
        << "new" << false << false << false << QByteArray("a\r\nb") << Verdict::Appended << QByteArray("\r\nnew");
    QTest::newRow("first item of an empty list")
        << "new" << false << false << false << QByteArray() << Verdict::Appended << QByteArray("new");
    QTest::newRow("file ending in a line end")
        << "new" << false << false << false << QByteArray("a\r\n") << Verdict::Appended << QByteArray("new");
    QTest::newRow("file ending in a lone LF")
        << "new" << false << false << false << QByteArray("a\nb\n") << Verdict::Appended << QByteArray("new");
    QTest::newRow("line breaks become spaces")
        << "two\r\nlines\n" << false << false << false << QByteArray("a") << Verdict::Appended
        << QByteArray("\r\ntwo lines ");
    QTest::newRow("UTF-8 on the disk")
        << QString::fromUtf8("Grüße") << false << false << false << QByteArray("a") << Verdict::Appended
        << QByteArray("\r\nGr\xc3\xbc\xc3\x9f" "e");
    QTest::newRow("repeat of the newest")
        << "b" << false << false << false << QByteArray("a\r\nb") << Verdict::Repeat << QByteArray();
    QTest::newRow("repeat past trailing blank lines")
        << "b" << false << false << false << QByteArray("a\r\nb\r\n\r\n") << Verdict::Repeat << QByteArray();
    QTest::newRow("repeat after the line rules")
        << "b\r\nc" << false << false << false << QByteArray("b c") << Verdict::Repeat << QByteArray();
    QTest::newRow("an older item is no repeat")
        << "a" << false << false << false << QByteArray("a\r\nb") << Verdict::Appended << QByteArray("\r\na");
    QTest::newRow("repeat is exact: letter case")
        << "B" << false << false << false << QByteArray("a\r\nb") << Verdict::Appended << QByteArray("\r\nB");
    QTest::newRow("own copy") << "new" << true << false << false << QByteArray("a") << Verdict::OwnCopy
                              << QByteArray();
    QTest::newRow("secret") << "pw" << false << true << false << QByteArray("a") << Verdict::Secret << QByteArray();
    QTest::newRow("there before the watch")
        << "new" << false << false << true << QByteArray("a") << Verdict::NotNew << QByteArray();
    QTest::newRow("no text") << "" << false << false << false << QByteArray("a") << Verdict::NoText << QByteArray();
}

void TestCaptureRules::plan()
{
    QFETCH(QString, text);
    QFETCH(bool, ownCopy);
    QFETCH(bool, secret);
    QFETCH(bool, initial);
    QFETCH(QByteArray, file);
    QFETCH(Verdict, verdict);
    QFETCH(QByteArray, bytes);
    ClipboardChange change = other(text);
    change.ownCopy = ownCopy;
    change.secret = secret;
    change.initial = initial;
    const CaptureRules::Plan p = CaptureRules::plan(change, file);
    QCOMPARE(p.verdict, verdict);
    QCOMPARE(p.bytes, bytes);
}

void TestCaptureRules::fullListErasesOldest_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<QByteArray>("expected"); // the whole file afterwards

    QTest::newRow("999 items: the 1000th is appended")
        << numberedLines(1, 999) << Verdict::Appended << numberedLines(1, 999) + "\r\nnew";
    QTest::newRow("1000 items: the oldest goes")
        << numberedLines(1, 1000) << Verdict::AppendedErasingOldest << numberedLines(2, 1000) + "\r\nnew";
    QTest::newRow("blank lines are no items")
        << QByteArray("\r\n") + numberedLines(1, 999) + "\r\n\r\n" << Verdict::Appended
        << QByteArray("\r\n") + numberedLines(1, 999) + "\r\n\r\nnew";
    QTest::newRow("a file of 1200 lines keeps the newest 999")
        << numberedLines(1, 1200) << Verdict::AppendedErasingOldest << numberedLines(202, 1200) + "\r\nnew";
}

void TestCaptureRules::fullListErasesOldest()
{
    QFETCH(QByteArray, file);
    QFETCH(Verdict, verdict);
    QFETCH(QByteArray, expected);
    const CaptureRules::Plan p = CaptureRules::plan(other(QStringLiteral("new")), file);
    QCOMPARE(p.verdict, verdict);
    const QByteArray after = verdict == Verdict::Appended ? file + p.bytes : p.bytes;
    QCOMPARE(after, expected);
}

QTEST_GUILESS_MAIN(TestCaptureRules)
#include "tst_capturerules.moc"
