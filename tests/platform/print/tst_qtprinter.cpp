/*
 * Prints numbered lists through PrintList and QtPrinter into PDF files and reads them back as text
 * with the pdftotext tool, to check page breaks, headers and the order of items. Further tests
 * check that a printout takes the place of an older file only when it is complete. For these,
 * FaultHook makes a chosen step fail, or a small file system is filled up, and the old file must
 * then keep its bytes with nothing left beside it. Print errors are expected as AppError number 68
 * with the cause in the text.
 */
#include "apperror.h"
#include "faulthook.h"
#include "printlist.h"
#include "qtprinter.h"
#include "smalltmpfs.h"
#include "testapp.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

// The callback gets a zero-based index and names items from one: index 0 gives "item1", index 75
// gives "item76".
PrintSource numberedSource(int n)
{
    PrintSource source;
    source.rowCount = n;
    source.listDisplayName = QStringLiteral("Recipes");
    source.fetchItem = [](qint16 index) { return QStringLiteral("item%1").arg(index + 1); };
    return source;
}

// The pages of a PDF as pdftotext reads them, each a list of its non-blank
// lines with the runs of spaces shown as one.
QList<QStringList> pdfPages(const QString &path)
{
    QProcess p;
    // The "-" sends the text to standard output, and -layout keeps what stands on one printed line
    // on one text line.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A missing tool, a timeout or a failed run gives an empty list, so the callers fail on their
    // page count or content.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QList<QStringList> pages;
    // pdftotext ends each page with a form feed, so two pages split into three parts; the blank
    // last part is dropped below.
    QStringList pageTexts = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pageTexts.isEmpty() && pageTexts.last().trimmed().isEmpty())
        pageTexts.removeLast();
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    for (const QString &text : pageTexts) {
        QStringList lines;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString simple = line.simplified();
            if (!simple.isEmpty())
                lines.append(simple);
        }
        pages.append(lines);
    }
    return pages;
}

// Sorted by name and with hidden files included, so a leftover of a failed printout shows up and
// the result can be compared as a list.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Prints `n` numbered items to the PDF file `path`.
void printTo(const QString &path, int n)
{
    // The printer asks the callback for its path. Holding path by reference is fine here because
    // the printer does not outlive this call.
    QtPrinter printer([&path] { return path; }, QtPrinter::Device::PdfFile);
    PrintList(printer).printList(numberedSource(n), true, true);
}

} // namespace

class TestQtPrinter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void theDeviceIsThePdfFile();
    void pageBreaksGiveNumberedPages();
    void aFullPageContinuesOnTheNext();
    void nothingPrintedSendsNothing();
    void fontNames();
    void aFileThatCannotBeWrittenIsReported();
    void aPrintoutReplacesTheOldOneWhole();
    void aFailedPrintoutLeavesTheOldOne_data();
    void aFailedPrintoutLeavesTheOldOne();
    void aFullDiskLeavesTheOldPrintout();

private:
    // Replaced in init(), which removes the folder of the test before. Each test therefore starts
    // with no file at m_pdf.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_pdf;
};

void TestQtPrinter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_pdf = m_dir->filePath(QStringLiteral("Gleanbox1.pdf"));
}

void TestQtPrinter::theDeviceIsThePdfFile()
{
    QtPrinter printer([this] { return m_pdf; }, QtPrinter::Device::PdfFile);
    QCOMPARE(printer.deviceName(), m_pdf);
}

void TestQtPrinter::pageBreaksGiveNumberedPages()
{
    QtPrinter printer([this] { return m_pdf; }, QtPrinter::Device::PdfFile);
    PrintList print(printer);
    // A page takes 75 items below its header, so 76 is the smallest count that needs a second
    // page. The return value is the number of items printed.
    QCOMPARE(print.printList(numberedSource(76), true, true), qint16(76));

    const QList<QStringList> pages = pdfPages(m_pdf);
    // Must come before the indexing below: with an empty list the test ends here instead of
    // reading past its end.
    QCOMPARE(pages.size(), 2);
    // One header line and items 1 to 75.
    QCOMPARE(pages[0].size(), 1 + 75);
    QCOMPARE(pages[0].first(), QStringLiteral("Gleanbox Recipes Page 1"));
    QCOMPARE(pages[0].at(1), QStringLiteral("0001 item1"));
    QCOMPARE(pages[0].last(), QStringLiteral("0075 item75"));
    QCOMPARE(pages[1], (QStringList{QStringLiteral("Gleanbox Recipes Page 2"), QStringLiteral("0076 item76")}));
}

void TestQtPrinter::aFullPageContinuesOnTheNext()
{
    // Without page breaks the items run on: a page that is full continues on
    // the next one, and no item is lost off its foot.
    QtPrinter printer([this] { return m_pdf; }, QtPrinter::Device::PdfFile);
    PrintList(printer).printList(numberedSource(300), false, false);

    const QList<QStringList> pages = pdfPages(m_pdf);
    // 300 items at 75 to a page need at least 4 pages; the exact number is left open.
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    QStringList all;
    // The last page may be short and is told apart by its address. This works because pages is
    // const, so last() refers to the stored element and not to a copy.
    for (const QStringList &page : pages) {
        // A page holds at least a header block and 75 item lines.
        if (&page != &pages.last())
            QVERIFY2(page.size() >= 75, qPrintable(QString::number(page.size())));
        all += page;
    }
    QCOMPARE(all.first(), QStringLiteral("Gleanbox Recipes"));
    // One header for the whole printout and 300 items. With the header at index 0, item n stands
    // at index n, so the loop below finds any lost, doubled or misplaced item.
    QCOMPARE(all.size(), 1 + 300);
    for (int n = 1; n <= 300; ++n)
        QCOMPARE(all.at(n), QStringLiteral("item%1").arg(n));
}

void TestQtPrinter::nothingPrintedSendsNothing()
{
    QtPrinter printer([this] { return m_pdf; }, QtPrinter::Device::PdfFile);
    // An empty list returns 0 and must not create even an empty file.
    QCOMPARE(PrintList(printer).printList(numberedSource(0), false, false), qint16(0));
    QVERIFY(!QFile::exists(m_pdf));
}

void TestQtPrinter::fontNames()
{
    QtPrinter printer([this] { return m_pdf; }, QtPrinter::Device::PdfFile);
    QCOMPARE(printer.fontName(), QStringLiteral("Arial"));
    // Arial is there through its metric-compatible face.
    printer.setFontName(QStringLiteral("Arial"));
    QCOMPARE(printer.fontName(), QStringLiteral("Arial"));
    printer.setFontName(QStringLiteral("No Such Family Anywhere"));
    // Which family takes the place of an unknown one depends on the installed fonts, so the test
    // asks only for a different, non-empty name.
    QVERIFY(printer.fontName() != QStringLiteral("No Such Family Anywhere"));
    QVERIFY(!printer.fontName().isEmpty());
}

void TestQtPrinter::aFileThatCannotBeWrittenIsReported()
{
    QString path = m_dir->filePath(QStringLiteral("missing/folder/Gleanbox1.pdf"));
    // The callback reads path when it is called, so changing the variable later sends the same
    // printer to another file.
    QtPrinter printer([&path] { return path; }, QtPrinter::Device::PdfFile);
    try {
        // The error must come from the first line already, not only when the document is ended.
        printer.printLine(QStringLiteral("line"));
        QFAIL("no error");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), 68);
        QVERIFY(error.description().contains(path));
    }
    // The failed document is gone: the next one starts afresh.
    path = m_pdf;
    printer.printLine(QStringLiteral("line"));
    printer.endDoc();
    // A single "line" on a single page shows that the line from the failed attempt was not carried
    // over.
    QCOMPARE(pdfPages(m_pdf), (QList<QStringList>{{QStringLiteral("line")}}));
}

void TestQtPrinter::aPrintoutReplacesTheOldOneWhole()
{
    printTo(m_pdf, 3);
    // Bits of the test's own choosing, so that their survival can be checked after the second
    // printout.
    QFile::setPermissions(m_pdf, QFile::ReadOwner | QFile::WriteOwner);
    printTo(m_pdf, 2);
    // The first printout had three items; a missing item3 shows that the file was replaced and not
    // added to.
    QCOMPARE(pdfPages(m_pdf), (QList<QStringList>{{"Gleanbox Recipes Page 1", "0001 item1", "0002 item2"}}));
    // Nothing is left beside it, and it keeps the old one's permission bits.
    QCOMPARE(namesIn(m_dir->path()), QStringList{"Gleanbox1.pdf"});
    // Qt reports the rights of the current user as User flags beside the Owner flags, so two bits
    // set give four flags read.
    QCOMPARE(QFile::permissions(m_pdf), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// Each row names the step that fails, the errno it fails with and the words the error must then
// contain.
void TestQtPrinter::aFailedPrintoutLeavesTheOldOne_data()
{
    QTest::addColumn<FaultPoints::Point>("point");
    QTest::addColumn<int>("err");
    QTest::addColumn<QString>("cause");
    QTest::newRow("no room for the new file") << FaultPoints::Point::StageOpen << ENOSPC << "61 Disk full";
    QTest::newRow("disk full while writing") << FaultPoints::Point::StageWrite << ENOSPC << "61 Disk full";
    QTest::newRow("flush fails") << FaultPoints::Point::StageSync << EIO << "57 Device I/O error";
    // A printer's failure, never the file numbers that read as the settings file's.
    QTest::newRow("rename refused") << FaultPoints::Point::Rename << EACCES << "75 Path/File access error";
}

void TestQtPrinter::aFailedPrintoutLeavesTheOldOne()
{
    QFETCH(FaultPoints::Point, point);
    QFETCH(int, err);
    QFETCH(QString, cause);
    // Printed before the hook exists, so the old file is made without a fault.
    printTo(m_pdf, 3);
    const QByteArray old = readBytes(m_pdf);
    {
        // The inner block ends the hook's life before the folder and the old file are examined.
        FaultHook fault(point, err);
        try {
            printTo(m_pdf, 2);
            QFAIL("the failed printout was reported as printed");
        } catch (const AppError &error) {
            QCOMPARE(error.number(), 68);
            QVERIFY2(error.description().contains(m_pdf), qPrintable(error.description()));
            QVERIFY2(error.description().contains(cause), qPrintable(error.description()));
        }
        // Without this, a printout that failed for another reason could pass for the planned
        // fault.
        QVERIFY(fault.seen.contains(point));
    }
    // Compared byte by byte, so even a rewritten file with the same pages would be noticed if its
    // bytes differ.
    QCOMPARE(readBytes(m_pdf), old);
    QCOMPARE(namesIn(m_dir->path()), QStringList{"Gleanbox1.pdf"});
}

void TestQtPrinter::aFullDiskLeavesTheOldPrintout()
{
    // Provides fs, a file system of 256 * 1024 = 262144 bytes, small enough to be filled quickly.
    GLEANBOX_SMALL_TMPFS(fs, 256 * 1024)
    const QString path = fs.path() + QStringLiteral("/Gleanbox1.pdf");
    printTo(path, 3);
    const QByteArray old = readBytes(path);
    // Makes sure there is a real old printout; otherwise two empty results could compare as equal
    // later on.
    QVERIFY(old.startsWith("%PDF"));
    // Filled only now, so the first printout still had room and the second one has none.
    fs.fill();
    try {
        printTo(path, 300);
        QFAIL("the printout on a full disk was reported as printed");
    } catch (const AppError &error) {
        QCOMPARE(error.number(), 68);
        QVERIFY2(error.description().contains(QStringLiteral("Disk full")), qPrintable(error.description()));
    }
    QCOMPARE(readBytes(path), old);
    // The names sort by case, so the capital G comes before "filler", the file that takes up the
    // space.
    QCOMPARE(namesIn(fs.path()), QStringList({"Gleanbox1.pdf", "filler"}));
}

// Fonts and printing need a GUI application object, which this macro creates.
QTEST_MAIN(TestQtPrinter)
#include "tst_qtprinter.moc"
