#include "listbox.h"
#include "listrowdelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

// Rows of long items are given only the start that can be seen; the list must
// look exactly as it would with every row's whole text.
class TestListRowDelegate : public QObject
{
    Q_OBJECT

private slots:
    void rowsLookAsWithTheWholeText_data();
    void rowsLookAsWithTheWholeText();
    void cutReachesPastTheEdge();
};

namespace {

QImage paintRows(const QStringList &rows, bool plainDelegate)
{
    QStandardItemModel model;
    for (const QString &row : rows)
        model.appendRow(new QStandardItem(row));
    ListBox view;
    if (plainDelegate)
        view.setItemDelegate(new QStyledItemDelegate(&view));
    view.resize(300, 200);
    view.setModel(&model);
    view.setCurrentIndex(model.index(1, 0));
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return QImage();
    return view.grab().toImage();
}

} // namespace

void TestListRowDelegate::rowsLookAsWithTheWholeText_data()
{
    QTest::addColumn<QStringList>("rows");
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog ").repeated(25);
    QTest::newRow("long latin rows") << QStringList{words, QString(1000, QLatin1Char('w')), words.mid(3)};
    QTest::newRow("narrow characters")
        << QStringList{QString(1000, QLatin1Char('i')), QString(1000, QLatin1Char('.')), QStringLiteral("short")};
    QTest::newRow("combining marks") << QStringList{QStringLiteral("e\u0301").repeated(500), words};
    QTest::newRow("right to left")
        << QStringList{QStringLiteral("\u05e9\u05dc\u05d5\u05dd ").repeated(200), words,
                       QStringLiteral("abc \u0645\u0631\u062d\u0628\u0627 ").repeated(100)};
    QTest::newRow("emoji") << QStringList{QStringLiteral("\U0001F600x").repeated(400), words};
}

void TestListRowDelegate::rowsLookAsWithTheWholeText()
{
    QFETCH(QStringList, rows);
    const QImage cut = paintRows(rows, false);
    const QImage whole = paintRows(rows, true);
    QVERIFY(!cut.isNull());
    QCOMPARE(cut, whole);
}

void TestListRowDelegate::cutReachesPastTheEdge()
{
    const QFontMetrics metrics(QApplication::font());
    const QString text = QStringLiteral("abcdefghij").repeated(100);
    const QString cut = ListRowDelegate::visiblePart(text, metrics, 200);
    QVERIFY(cut.size() < text.size());
    QVERIFY(text.startsWith(cut));
    QVERIFY(metrics.horizontalAdvance(cut) > 200 + metrics.maxWidth());
    // Short texts, no width and right-to-left texts stay whole.
    QCOMPARE(ListRowDelegate::visiblePart(QStringLiteral("short"), metrics, 1), QStringLiteral("short"));
    QCOMPARE(ListRowDelegate::visiblePart(text, metrics, 0), text);
    const QString hebrew = QStringLiteral("\u05d0").repeated(500);
    QCOMPARE(ListRowDelegate::visiblePart(hebrew, metrics, 10), hebrew);
}

QTEST_MAIN(TestListRowDelegate)
#include "tst_listrowdelegate.moc"
