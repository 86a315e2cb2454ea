#include "listmodel.h"
#include "liststore.h"
#include "testapp.h"

#include <QListView>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

class TestListModel : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowDisplayOrder_data();
    void rowsFollowDisplayOrder();
    void longItemsAreShownCut();
    void eachItemIsShownOnOneLine();
    void viewFollowsReload();
};

namespace {
void openAndLoad(TestApp &t, const QByteArray &bytes)
{
    openList(t, bytes);
    t.app.list().listProcess(qint16(0), ListOp::Load);
}

QStringList rowsOf(const ListModel &model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out.append(model.index(r).data().toString());
    return out;
}
} // namespace

void TestListModel::rowsFollowDisplayOrder_data()
{
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("file order") << false << QStringList{"old", "mid", "new"};
    QTest::newRow("inverted") << true << QStringList{"new", "mid", "old"};
}

void TestListModel::rowsFollowDisplayOrder()
{
    QFETCH(bool, invert);
    QFETCH(QStringList, rows);
    TestApp t;
    openAndLoad(t, "old\r\nmid\r\nnew");
    ListModel model(t.app.list());
    t.app.list().setInvertOrder(invert);
    t.app.list().listProcess(qint16(0), ListOp::Load);
    QCOMPARE(rowsOf(model), rows);
}

void TestListModel::longItemsAreShownCut()
{
    TestApp t;
    QByteArray big(70000, 'x');
    // A surrogate pair straddling the cut is not split.
    big.replace(999, 1, "\xf0\x9f\x98\x80");
    openAndLoad(t, big + "\r\nshort");
    ListModel model(t.app.list());
    const QString shown = model.index(0).data().toString();
    QCOMPARE(shown.size(), qsizetype(999));
    QCOMPARE(model.index(1).data().toString(), QStringLiteral("short"));
    QCOMPARE(t.app.list().item(0).size(), qsizetype(70001));
}

// Another program's LF line ends end items; a line or paragraph separator
// inside an item is shown as a space, so the row stays on one line, and the
// rows keep one height.
void TestListModel::eachItemIsShownOnOneLine()
{
    TestApp t;
    openAndLoad(t, "para one\xe2\x80\xa9para two\r\nsep\xe2\x80\xa8" "arated\nplain\n");
    ListModel model(t.app.list());
    QCOMPARE(rowsOf(model), (QStringList{"para one para two", "sep arated", "plain"}));
    // The item itself keeps its characters.
    QCOMPARE(t.app.list().item(0), QStringLiteral("para one\u2029para two"));

    // Each row is as tall as a row of one line.
    QListView view;
    view.setModel(&model);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    const int lineHeight = view.itemDelegate()->sizeHint(option, model.index(2)).height();
    for (int row = 0; row < 2; ++row)
        QCOMPARE(view.itemDelegate()->sizeHint(option, model.index(row)).height(), lineHeight);
}

void TestListModel::viewFollowsReload()
{
    TestApp t;
    openAndLoad(t, "a\r\nb");
    ListModel model(t.app.list());
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    writeBytes(t.app.list().listPath(), "a\r\nb\r\nc");
    t.app.list().listProcess(qint16(-1), ListOp::Load);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(view.model()->rowCount(), 3);
    QCOMPARE(rowsOf(model), (QStringList{"a", "b", "c"}));
}

QTEST_MAIN(TestListModel)
#include "tst_listmodel.moc"
