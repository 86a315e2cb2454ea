#include "clipboardcapture.h"
#include "feedback.h"
#include "liststore.h"
#include "settings.h"
#include "startup.h"
#include "testapp.h"
#include "tictoc.h"

#include <QDir>
#include <QTest>

namespace {

QString listFile(TestApp &t, int list)
{
    return t.progFile(QStringLiteral("Gleanbox%1.txt").arg(list));
}

// Started on list 1 holding `bytes`, with the program ready.
void start(TestApp &t, const QByteArray &bytes = "one\r\ntwo")
{
    t.app.startup().setEnvironment(t.folders.prog(), t.folders.temp());
    writeBytes(listFile(t, 1), bytes);
    t.app.startup().Main({});
    QVERIFY(t.app.errors().appReady());
}

// Another program puts `text` on the clipboard; the watcher tells of it.
void copyElsewhere(TestApp &t, const QString &text)
{
    t.clipboard.put(text);
    ClipboardChange change;
    change.text = text;
    t.app.capture().clipboardChanged(change);
}

} // namespace

class TestClipboardCapture : public QObject
{
    Q_OBJECT

private slots:
    void offOnlyRefreshesTheTitle();
    void keepsTextInAListNotShown();
    void keepsTextInTheShownList();
    void waitsWhileAListIsRewritten();
    void waitsWhileACommandRuns();
    void failureGoesToTheLogNotToABox();
    void settingsKey_data();
    void settingsKey();
    void writtenOnlyWhenOn();
};

void TestClipboardCapture::offOnlyRefreshesTheTitle()
{
    TestApp t;
    start(t);
    t.app.errors().setErrorContext(QStringLiteral("newItem"));
    copyElsewhere(t, QStringLiteral("from elsewhere"));
    QCOMPARE(t.app.feedback().title(), QStringLiteral("   from elsewhere"));
    QCOMPARE(t.app.feedback().clipLengthLabel(), QStringLiteral("clip length 14"));
    // The change came between the steps of another procedure: its context stays.
    QCOMPARE(t.app.errors().errorContext(), QStringLiteral("newItem"));
    for (int list = 2; list <= 99; ++list)
        QVERIFY(!QFile::exists(listFile(t, list)));
    QCOMPARE(readBytes(listFile(t, 1)), QByteArray("one\r\ntwo"));
}

void TestClipboardCapture::keepsTextInAListNotShown()
{
    TestApp t;
    start(t);
    t.app.capture().setCaptureList(7);
    const qint16 selected = t.app.list().currentItem();
    copyElsewhere(t, QStringLiteral("first"));
    copyElsewhere(t, QStringLiteral("second\r\nline"));
    copyElsewhere(t, QStringLiteral("second line"));
    QCOMPARE(t.app.capture().lastVerdict(), CaptureRules::Verdict::Repeat);
    QCOMPARE(readBytes(listFile(t, 7)), QByteArray("first\r\nsecond line"));
    QCOMPARE(t.app.feedback().status(), QStringLiteral("captured"));
    // The list shown is left as it was.
    QCOMPARE(readBytes(listFile(t, 1)), QByteArray("one\r\ntwo"));
    QCOMPARE(t.app.list().count(), 2);
    QCOMPARE(t.app.list().currentItem(), selected);
    QVERIFY(t.desk.messages.isEmpty());
    QVERIFY(t.desk.timed.isEmpty());
}

void TestClipboardCapture::keepsTextInTheShownList()
{
    TestApp t;
    start(t, "one\r\ntwo\r\nthree");
    t.app.list().setCurrentItem(1);
    t.app.list().listProcess(1, ListOp::Load);
    t.app.capture().setCaptureList(1);
    const int clipboardSets = t.clipboard.sets;
    copyElsewhere(t, QStringLiteral("four"));
    QCOMPARE(readBytes(listFile(t, 1)), QByteArray("one\r\ntwo\r\nthree\r\nfour"));
    // The list follows its file at once, the selection where it was, the
    // clipboard untouched; the next tick finds nothing to reload.
    QCOMPARE(t.app.list().count(), 4);
    QCOMPARE(t.app.list().item(3), QStringLiteral("four"));
    QCOMPARE(t.app.list().currentItem(), qint16(1));
    QCOMPARE(t.clipboard.sets, clipboardSets);
    t.app.tictoc().TicToc_Timer();
    QVERIFY(t.app.feedback().status() != QStringLiteral("refreshed"));
}

void TestClipboardCapture::waitsWhileAListIsRewritten()
{
    TestApp t;
    start(t);
    t.app.capture().setCaptureList(2);
    t.app.errors().setAppReady(false);
    copyElsewhere(t, QStringLiteral("early"));
    copyElsewhere(t, QStringLiteral("later"));
    QTest::qWait(3 * ClipboardCapture::busyRetryMs);
    QVERIFY(!QFile::exists(listFile(t, 2)));
    t.app.errors().setAppReady(true);
    // Both come, in their order, once the program is ready again.
    QTRY_COMPARE(readBytes(listFile(t, 2)), QByteArray("early\r\nlater"));
}

void TestClipboardCapture::waitsWhileACommandRuns()
{
    // A command may wait in a box with an item's place in hand (the item
    // edit box, say): the shown list keeps its items where they are meanwhile.
    TestApp t;
    start(t, "one\r\ntwo");
    t.app.capture().setCaptureList(1);
    bool ran = false;
    t.app.runner().runFromOutside([&] {
        ran = true;
        copyElsewhere(t, QStringLiteral("during the command"));
        QTest::qWait(3 * ClipboardCapture::busyRetryMs);
        QCOMPARE(readBytes(listFile(t, 1)), QByteArray("one\r\ntwo"));
        QCOMPARE(t.app.list().count(), 2);
    });
    QVERIFY(ran);
    QTRY_COMPARE(readBytes(listFile(t, 1)), QByteArray("one\r\ntwo\r\nduring the command"));
    QCOMPARE(t.app.list().count(), 3);
}

void TestClipboardCapture::failureGoesToTheLogNotToABox()
{
    TestApp t;
    start(t);
    t.app.capture().setCaptureList(3);
    // A folder where the list file should be: it can be neither read nor written.
    QVERIFY(QDir().mkpath(listFile(t, 3)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Gleanbox: the clipboard text was not kept in list 3")));
    copyElsewhere(t, QStringLiteral("lost"));
    QCOMPARE(t.app.feedback().status(), QStringLiteral("capture failed"));
    QVERIFY(t.desk.messages.isEmpty());
    QVERIFY(t.app.errors().appReady());
    // The next text goes to a list that works again.
    QVERIFY(QDir(listFile(t, 3)).removeRecursively());
    copyElsewhere(t, QStringLiteral("kept"));
    QCOMPARE(readBytes(listFile(t, 3)), QByteArray("kept"));
}

void TestClipboardCapture::settingsKey_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("list");
    QTest::newRow("a list") << QByteArray("capture=12\r\n") << 12;
    QTest::newRow("any letter case") << QByteArray("Capture=3\r\n") << 3;
    QTest::newRow("zero") << QByteArray("capture=0\r\n") << 0;
    QTest::newRow("too large") << QByteArray("capture=100\r\n") << 0;
    QTest::newRow("a word") << QByteArray("capture=on\r\n") << 0;
    QTest::newRow("absent") << QByteArray() << 0;
}

void TestClipboardCapture::settingsKey()
{
    QFETCH(QByteArray, line);
    QFETCH(int, list);
    TestApp t;
    t.app.capture().setCaptureList(40);
    writeBytes(t.app.folders().settingsPath(), "list=1\r\n" + line);
    t.app.settings().readSettings();
    QCOMPARE(t.app.capture().captureList(), list);
}

void TestClipboardCapture::writtenOnlyWhenOn()
{
    TestApp t;
    start(t);
    t.app.settings().saveSettings();
    QVERIFY(!readBytes(t.app.folders().settingsPath()).contains("capture"));
    t.app.capture().setCaptureList(9);
    t.app.settings().saveSettings();
    QVERIFY(readBytes(t.app.folders().settingsPath()).contains("\r\ncapture=9\r\n"));
    t.app.capture().setCaptureList(0);
    t.app.settings().readSettings();
    QCOMPARE(t.app.capture().captureList(), 9);
}

QTEST_GUILESS_MAIN(TestClipboardCapture)
#include "tst_clipboardcapture.moc"
