#include "fakeprinter.h"
#include "guarded.h"
#include "liststore.h"
#include "printlist.h"
#include "testapp.h"

#include <QTest>

namespace {

// A list of `n` items "item 1" .. "item n" in file order.
PrintSource numberedSource(int n, bool invert = false, const QString &name = QStringLiteral("List 1"))
{
    PrintSource source;
    source.rowCount = n;
    source.invertOrder = invert;
    source.listDisplayName = name;
    source.fetchItem = [](qint16 index) { return QStringLiteral("item %1").arg(index + 1); };
    return source;
}

QString margin()
{
    return QString(20, QLatin1Char(' '));
}

QStringList header(const QString &name, int page)
{
    QString h = margin() + QStringLiteral("Gleanbox       ") + name;
    if (page > 0)
        h += QString(40, QLatin1Char(' ')) + QStringLiteral("Page %1").arg(page);
    return {QStringLiteral(" "), h, QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
}

QString itemLine(int number, bool lineNumbers)
{
    const QString text = QStringLiteral("item %1").arg(number);
    if (!lineNumbers)
        return margin() + text;
    return margin() + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0')) + QString(8, QLatin1Char(' ')) + text;
}

} // namespace

class TestPrintList : public QObject
{
    Q_OBJECT

private slots:
    void emptyListPrintsNothing_data();
    void emptyListPrintsNothing();
    void pagesAndHeaders_data();
    void pagesAndHeaders();
    void lineNumbersFollowTheFile_data();
    void lineNumbersFollowTheFile();
    void itemsAreCutAt120_data();
    void itemsAreCutAt120();
    void pageNumbersStartAgainEachRun();
    void printerFailuresPassThrough();
    void readsTheCurrentList();
    void aFailedPrintNamesThePrint();
    void chooseFont_data();
    void chooseFont();
    void windowTexts_data();
    void windowTexts();
    void printoutPath_data();
    void printoutPath();
};

void TestPrintList::emptyListPrintsNothing_data()
{
    QTest::addColumn<bool>("pageBreaks");
    QTest::newRow("without page breaks") << false;
    QTest::newRow("with page breaks") << true;
}

void TestPrintList::emptyListPrintsNothing()
{
    QFETCH(bool, pageBreaks);
    FakePrinter printer;
    PrintList print(printer);
    QCOMPARE(print.printList(numberedSource(0), true, pageBreaks), qint16(0));
    // The document is ended all the same; having nothing in it, nothing is sent.
    QCOMPARE(printer.endDocCalls, 1);
    QVERIFY(printer.documents.isEmpty());
}

void TestPrintList::pagesAndHeaders_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("pageBreaks");
    // Item numbers of the first item of each page after the first.
    QTest::addColumn<QList<int>>("pageStarts");

    QTest::newRow("1 item, one plain header") << 1 << false << QList<int>{};
    QTest::newRow("76 items without page breaks") << 76 << false << QList<int>{};
    QTest::newRow("75 items with page breaks") << 75 << true << QList<int>{};
    QTest::newRow("76 items with page breaks") << 76 << true << QList<int>{76};
    QTest::newRow("150 items with page breaks") << 150 << true << QList<int>{76};
    QTest::newRow("151 items with page breaks") << 151 << true << QList<int>{76, 151};
    QTest::newRow("1000 items with page breaks")
        << 1000 << true << QList<int>{76, 151, 226, 301, 376, 451, 526, 601, 676, 751, 826, 901, 976};
}

void TestPrintList::pagesAndHeaders()
{
    QFETCH(int, items);
    QFETCH(bool, pageBreaks);
    QFETCH(QList<int>, pageStarts);

    FakePrinter printer;
    PrintList print(printer);
    QCOMPARE(print.printList(numberedSource(items), false, pageBreaks), qint16(items));
    QCOMPARE(printer.documents.size(), 1);
    const FakePrinter::Document &doc = printer.documents.first();

    // Each page: its header, then its run of items.
    QList<int> starts{1};
    starts += pageStarts;
    QCOMPARE(doc.size(), starts.size());
    for (int page = 0; page < starts.size(); ++page) {
        const int first = starts[page];
        const int last = page + 1 < starts.size() ? starts[page + 1] - 1 : items;
        QStringList expected = header(QStringLiteral("List 1"), pageBreaks ? page + 1 : 0);
        for (int n = first; n <= last; ++n)
            expected.append(itemLine(n, false));
        QCOMPARE(doc[page], expected);
    }
}

void TestPrintList::lineNumbersFollowTheFile_data()
{
    QTest::addColumn<bool>("invert");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("file order") << false
                                << QStringList{itemLine(1, true), itemLine(2, true), itemLine(3, true)};
    // The newest item first, carrying the highest number.
    QTest::newRow("inverted order") << true
                                    << QStringList{itemLine(3, true), itemLine(2, true), itemLine(1, true)};
}

void TestPrintList::lineNumbersFollowTheFile()
{
    QFETCH(bool, invert);
    QFETCH(QStringList, lines);
    FakePrinter printer;
    PrintList(printer).printList(numberedSource(3, invert), true, false);
    QCOMPARE(printer.lastDocumentLines().mid(5), lines);

    // Item 7 of a longer list, and four digits up to 1000.
    FakePrinter longer;
    PrintList(longer).printList(numberedSource(1000), true, false);
    const QStringList printed = longer.lastDocumentLines();
    QCOMPARE(printed.at(5 + 6), margin() + QStringLiteral("0007        item 7"));
    QCOMPARE(printed.last(), margin() + QStringLiteral("1000        item 1000"));
}

void TestPrintList::itemsAreCutAt120_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("printed");
    const QString exact = QString(120, QLatin1Char('x'));
    QTest::newRow("short") << "short item" << "short item";
    QTest::newRow("exactly 120") << exact << exact;
    QTest::newRow("130 cut to 120") << exact + QStringLiteral("0123456789") << exact;
    // A character outside the basic plane straddling the cut is left out whole.
    const QString face = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("pair at the cut") << QString(119, QLatin1Char('y')) + face + QStringLiteral("z")
                                     << QString(119, QLatin1Char('y'));
    QTest::newRow("pair before the cut") << QString(118, QLatin1Char('y')) + face + QStringLiteral("zz")
                                         << QString(118, QLatin1Char('y')) + face;
}

void TestPrintList::itemsAreCutAt120()
{
    QFETCH(QString, item);
    QFETCH(QString, printed);
    PrintSource source = numberedSource(1);
    source.fetchItem = [item](qint16) { return item; };
    FakePrinter printer;
    PrintList(printer).printList(source, false, false);
    QCOMPARE(printer.lastDocumentLines().last(), margin() + printed);
}

void TestPrintList::pageNumbersStartAgainEachRun()
{
    FakePrinter printer;
    PrintList print(printer);
    print.printList(numberedSource(80), false, true);
    print.printList(numberedSource(2), false, true);
    QCOMPARE(printer.documents.size(), 2);
    QCOMPARE(printer.documents.last().size(), 1);
    QCOMPARE(printer.documents.last().first().mid(0, 5), header(QStringLiteral("List 1"), 1));
}

void TestPrintList::printerFailuresPassThrough()
{
    FakePrinter printer;
    printer.failWith = AppError(68, QStringLiteral("Device unavailable"));
    PrintList print(printer);
    try {
        print.printList(numberedSource(3), false, false);
        QFAIL("the failure did not reach the caller");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), 68);
    }
}

void TestPrintList::readsTheCurrentList()
{
    TestApp t;
    openList(t, "first\r\nsecond\r\nthird");
    ListStore &list = t.app.list();
    list.setInvertOrder(true);
    list.listProcess(0, ListOp::Load);
    t.app.lists().setListNumber(0);
    t.app.lists().setListName(0, QStringLiteral("Recipes"));

    const PrintSource source = PrintSource::of(list, t.app.lists(), t.app.errors());
    QCOMPARE(source.rowCount, 3);
    QVERIFY(source.invertOrder);
    QCOMPARE(source.listDisplayName, QStringLiteral("Recipes"));
    QCOMPARE(PrintList::detailsText(source), QStringLiteral("List 1   Recipes       3 items"));

    FakePrinter printer;
    QCOMPARE(PrintList(printer).printList(source, true, true), qint16(3));
    const QStringList expected = header(QStringLiteral("Recipes"), 1)
                                 + QStringList{margin() + QStringLiteral("0003        third"),
                                               margin() + QStringLiteral("0002        second"),
                                               margin() + QStringLiteral("0001        first")};
    QCOMPARE(printer.lastDocumentLines(), expected);
    // Printing reads the list; it leaves the selection where it was.
    QCOMPARE(list.currentItem(), qint16(0));
}

void TestPrintList::aFailedPrintNamesThePrint()
{
    // The printer fails after the list store has fetched the first item:
    // the report names the print, not the fetch.
    TestApp t;
    openList(t, "first\r\nsecond");
    t.app.list().listProcess(0, ListOp::Load);
    FakePrinter printer;
    printer.failWith = AppError(68, QStringLiteral("Device unavailable"));
    ErrorReport &errors = t.app.errors();
    errors.setErrorContext(PrintList::procedureName);
    QVERIFY(!guarded(errors, false, [&] {
        PrintList(printer).printList(PrintSource::of(t.app.list(), t.app.lists(), errors), false, false);
    }));
    QCOMPARE(t.desk.messages.size(), 1);
    QVERIFY2(t.desk.messages.first().text.endsWith(QStringLiteral("context = printList")),
             qPrintable(t.desk.messages.first().text));
}

void TestPrintList::chooseFont_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("fontsSet");

    const QString arial = QStringLiteral("Arial");
    const QString tahoma = QStringLiteral("Tahoma");
    QTest::newRow("available") << tahoma << QStringList{} << tahoma << QStringList{tahoma};
    QTest::newRow("missing falls back to the first") << tahoma << QStringList{tahoma} << arial
                                                     << QStringList{tahoma, arial};
    // The first font is kept even when it is missing too: nothing loops.
    QTest::newRow("first missing too") << tahoma << QStringList{tahoma, arial} << arial
                                       << QStringList{tahoma, arial};
    QTest::newRow("first itself missing") << arial << QStringList{arial} << arial << QStringList{arial};
}

void TestPrintList::chooseFont()
{
    QFETCH(QString, wanted);
    QFETCH(QStringList, missing);
    QFETCH(QString, chosen);
    QFETCH(QStringList, fontsSet);
    FakePrinter printer;
    printer.missingFonts = missing;
    QCOMPARE(PrintList(printer).chooseFont(wanted, QStringLiteral("Arial")), chosen);
    QCOMPARE(printer.fontNamesSet, fontsSet);
}

void TestPrintList::windowTexts_data()
{
    QTest::addColumn<int>("listNumber");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("details");
    QTest::newRow("named") << 2 << "Recipes" << 42 << "List 3   Recipes       42 items";
    QTest::newRow("unnamed") << 2 << "List 3" << 42 << "List 3       42 items";
    QTest::newRow("empty list 99") << 98 << "List 99" << 0 << "List 99       0 items";
}

void TestPrintList::windowTexts()
{
    QFETCH(int, listNumber);
    QFETCH(QString, name);
    QFETCH(int, rows);
    QFETCH(QString, details);
    PrintSource source = numberedSource(rows, false, name);
    source.listNumber = qint16(listNumber);
    QCOMPARE(PrintList::detailsText(source), details);
    QCOMPARE(PrintList::printerText(QStringLiteral("Office Laser")), QStringLiteral(">>   Office Laser"));
}

void TestPrintList::printoutPath_data()
{
    QTest::addColumn<QString>("listPath");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("pdf");
    const QString docs = QStringLiteral("/home/u/Documents");
    QTest::newRow("list 3") << "/home/u/Gleanbox/Gleanbox3.txt" << docs << "/home/u/Gleanbox/Gleanbox3.pdf";
    QTest::newRow("folder with a dot") << "/opt/g.txt/Gleanbox12.txt" << docs << "/opt/g.txt/Gleanbox12.pdf";
    // The installed program's lists are out of sight: the printout is not.
    QTest::newRow("hidden data folder") << "/home/u/.local/share/gleanbox/Gleanbox3.txt" << docs
                                        << "/home/u/Documents/Gleanbox3.pdf";
    QTest::newRow("into the home folder") << "/home/u/.local/share/gleanbox/Gleanbox7.txt" << "/home/u/"
                                          << "/home/u/Gleanbox7.pdf";
    QTest::newRow("a hidden folder, no documents folder given")
        << "/home/u/.lists/Gleanbox1.txt" << "" << "/home/u/.lists/Gleanbox1.pdf";
}

void TestPrintList::printoutPath()
{
    QFETCH(QString, listPath);
    QFETCH(QString, documents);
    QFETCH(QString, pdf);
    QCOMPARE(PrintList::printoutPath(listPath, documents), pdf);
}

QTEST_GUILESS_MAIN(TestPrintList)
#include "tst_printlist.moc"
