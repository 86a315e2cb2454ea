#include "clipboardchange.h"
#include "qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

// The toolkit's clipboard as the program reads it: the text, and whether a
// password manager marked it as secret.
class TestQtClipboard : public QObject
{
    Q_OBJECT

private slots:
    void tellsASecret_data();
    void tellsASecret();
    void ownTextIsNoSecret();
};

void TestQtClipboard::tellsASecret_data()
{
    QTest::addColumn<QByteArray>("hint"); // null: not offered
    QTest::addColumn<bool>("secret");
    QTest::newRow("no hint") << QByteArray() << false;
    QTest::newRow("secret") << QByteArray("secret") << true;
    QTest::newRow("secret with a line end") << QByteArray("secret\n") << true;
    QTest::newRow("another hint") << QByteArray("public") << false;
}

void TestQtClipboard::tellsASecret()
{
    QFETCH(QByteArray, hint);
    QFETCH(bool, secret);
    auto *data = new QMimeData;
    data->setText(QStringLiteral("hunter2"));
    if (!hint.isNull())
        data->setData(ClipboardChange::passwordHintFormat(), hint);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    QtClipboard board;
    QCOMPARE(board.text(), QStringLiteral("hunter2"));
    QCOMPARE(board.holdsSecret(), secret);
}

void TestQtClipboard::ownTextIsNoSecret()
{
    // A password copied, then an item put back by the program: the item is
    // shown again.
    auto *data = new QMimeData;
    data->setText(QStringLiteral("hunter2"));
    data->setData(ClipboardChange::passwordHintFormat(), "secret");
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    QtClipboard board;
    QVERIFY(board.holdsSecret());
    board.setText(QStringLiteral("an item"));
    QCOMPARE(board.text(), QStringLiteral("an item"));
    QVERIFY(!board.holdsSecret());
}

QTEST_MAIN(TestQtClipboard)
#include "tst_qtclipboard.moc"
