/*
 * Drives the Print List dialog against a fake printer and the test application's recorded
 * messages. A test shows the form, works its controls, and then checks the printed lines, the
 * timed messages and the dialog's result. The application, printer and form are set up anew around
 * each test, with a list of three items already loaded. The form is built from parts of the
 * application and from the printer, so it is made last and destroyed first.
 */
#include "fakeprinter.h"
#include "printlistdialog.h"
#include "listselection.h"
#include "liststore.h"
#include "testapp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestPrintListDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, and cleanup() after it, so
    // no row sees the settings of the one before.
    void init();
    void cleanup();
    void looksAsDesigned();
    void activationNamesListAndPrinter();
    void printReportsTheCount_data();
    void printReportsTheCount();
    void emptyListPrintsNothing();
    void cancelAndEscPrintNothing_data();
    void cancelAndEscPrintNothing();
    void fontChoice_data();
    void fontChoice();
    void printerFailureIsReportedAndTheWindowStays();

private:
    void load(const QByteArray &bytes);
    void showForm();

    std::unique_ptr<TestApp> m_t;
    FakePrinter m_printer;
    std::unique_ptr<PrintListDialog> m_form;
};

void TestPrintListDialog::init()
{
    m_t = std::make_unique<TestApp>();
    // The same test object serves all the tests, so a fresh printer drops the failure, missing
    // fonts and recorded documents left by an earlier one.
    m_printer = FakePrinter();
    m_printer.device = QStringLiteral("Office Laser");
    load("alpha\r\nbeta\r\ngamma");
    App &app = m_t->app;
    m_form = std::make_unique<PrintListDialog>(app.list(), app.lists(), app.errors(), app.feedback(), m_printer,
                                               PopupCommands{app.commands(), app.runner()});
}

void TestPrintListDialog::cleanup()
{
    // The form goes before the application whose lists and error handling it was given.
    m_form.reset();
    m_t.reset();
}

// Opens a list with these bytes and loads it. init() calls it before the form exists, and
// emptyListPrintsNothing() calls it again to replace the three items while the form is already
// built.
void TestPrintListDialog::load(const QByteArray &bytes)
{
    openList(*m_t, bytes);
    m_t->app.list().listProcess(0, ListOp::Load);
    m_t->app.errors().setAppReady(true);
}

void TestPrintListDialog::showForm()
{
    m_form->show();
    m_form->activateWindow();
    // A failed QVERIFY returns from this helper only: the test is marked as failed, but its next
    // lines still run.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestPrintListDialog::looksAsDesigned()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("  Print List"));
    QVERIFY(!(m_form->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!m_form->windowIcon().isNull());
    QCOMPARE(m_form->lineNumbersBox()->text(), QStringLiteral("Line numbers"));
    QCOMPARE(m_form->pageBreaksBox()->text(), QStringLiteral("Page breaks"));
    for (QCheckBox *check : {m_form->lineNumbersBox(), m_form->pageBreaksBox()}) {
        QVERIFY(!check->isChecked());
        // A right-to-left layout puts the box to the right of its text.
        QCOMPARE(check->layoutDirection(), Qt::RightToLeft);
    }
    QStringList fonts;
    for (int i = 0; i < m_form->fontBox()->count(); ++i)
        fonts.append(m_form->fontBox()->itemText(i));
    // The order matters to fontChoice(), which picks by index: 1 is Lucida Console, 2 is Microsoft
    // Sans Serif and 3 is Tahoma.
    QCOMPARE(fonts, (QStringList{"Arial", "Lucida Console", "Microsoft Sans Serif", "Tahoma"}));
    QCOMPARE(m_form->fontBox()->currentText(), QStringLiteral("Arial"));
    QCOMPARE(m_form->printButton()->text(), QStringLiteral("Print"));
    QCOMPARE(m_form->cancelButton()->text(), QStringLiteral("Cancel"));
    // Loading the window puts the printer on the font its box shows.
    QCOMPARE(m_printer.fontNamesSet, QStringList{QStringLiteral("Arial")});
}

void TestPrintListDialog::activationNamesListAndPrinter()
{
    // The name changes after the form was built, so finding it in the label shows that the text is
    // not fixed by the constructor.
    m_t->app.lists().setListName(0, QStringLiteral("Recipes"));
    showForm();
    QTRY_COMPARE(m_form->detailsLabel()->text(), QStringLiteral("List 1   Recipes       3 items"));
    QCOMPARE(m_form->commentsLabel()->text(), QStringLiteral(">>   Office Laser"));
    QCOMPARE(m_form->detailsLabel()->font().bold(), true);
    QVERIFY(m_form->detailsLabel()->wordWrap());
}

void TestPrintListDialog::printReportsTheCount_data()
{
    QTest::addColumn<bool>("lineNumbers");
    QTest::addColumn<bool>("pageBreaks");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("first");

    // Printed lines start with 20 spaces, for the heading and the items alike. Page breaks add 40
    // spaces and the page number to the heading, and line numbers put a four-digit number before
    // the item.
    const QString margin(20, QLatin1Char(' '));
    const QString plain = margin + QStringLiteral("Gleanbox       List 1");
    const QString paged = plain + QString(40, QLatin1Char(' ')) + QStringLiteral("Page 1");
    QTest::newRow("plain") << false << false << plain << margin + "alpha";
    QTest::newRow("line numbers") << true << false << plain << margin + "0001        alpha";
    QTest::newRow("page breaks") << false << true << paged << margin + "alpha";
}

void TestPrintListDialog::printReportsTheCount()
{
    QFETCH(bool, lineNumbers);
    QFETCH(bool, pageBreaks);
    QFETCH(QString, header);
    QFETCH(QString, first);
    showForm();
    // Both boxes start unchecked, so one click turns an option on.
    if (lineNumbers)
        QTest::mouseClick(m_form->lineNumbersBox(), Qt::LeftButton);
    if (pageBreaks)
        QTest::mouseClick(m_form->pageBreaksBox(), Qt::LeftButton);
    QTest::mouseClick(m_form->printButton(), Qt::LeftButton);

    QCOMPARE(m_printer.documents.size(), 1);
    const QStringList lines = m_printer.lastDocumentLines();
    // Five lines come before the items: the heading stands at index 1, and the three items take
    // indices 5 to 7.
    QCOMPARE(lines.size(), 5 + 3);
    QCOMPARE(lines.at(1), header);
    QCOMPARE(lines.at(5), first);
    QCOMPARE(m_t->desk.timed.size(), 1);
    QCOMPARE(m_t->desk.timed.last().text, QStringLiteral("3 items printed"));
    QVERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Accepted));
}

// Print with no items still runs through to the end: the printer's end call is counted once and
// the user is told of 0 items, though no document comes out.
void TestPrintListDialog::emptyListPrintsNothing()
{
    load("");
    showForm();
    QTRY_COMPARE(m_form->detailsLabel()->text(), QStringLiteral("List 1       0 items"));
    QTest::mouseClick(m_form->printButton(), Qt::LeftButton);
    QVERIFY(m_printer.documents.isEmpty());
    QCOMPARE(m_printer.endDocCalls, 1);
    QCOMPARE(m_t->desk.timed.last().text, QStringLiteral("0 items printed"));
}

void TestPrintListDialog::cancelAndEscPrintNothing_data()
{
    QTest::addColumn<bool>("esc");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

void TestPrintListDialog::cancelAndEscPrintNothing()
{
    QFETCH(bool, esc);
    showForm();
    // Esc goes to a check box, not to the dialog. The box leaves the key unhandled, so it travels
    // up to the dialog, which rejects.
    if (esc)
        QTest::keyClick(m_form->lineNumbersBox(), Qt::Key_Escape);
    else
        QTest::mouseClick(m_form->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!m_form->isVisible());
    QCOMPARE(m_form->result(), int(QDialog::Rejected));
    // No end call at all sets a cancelled print apart from an empty one, which makes one.
    QCOMPARE(m_printer.endDocCalls, 0);
    QVERIFY(m_t->desk.timed.isEmpty());
}

void TestPrintListDialog::fontChoice_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("printerFont");

    QTest::newRow("available") << 1 << QStringList{} << "Lucida Console" << "Lucida Console";
    // Entry 3 is Tahoma; as the printer lacks it, both the box and the printer end on Arial.
    QTest::newRow("missing falls back to Arial") << 3 << QStringList{"Tahoma"} << "Arial" << "Arial";
    // Here the fallback is missing as well. The form must settle on Arial all the same instead of
    // falling back again and again.
    QTest::newRow("Arial missing too does not loop") << 2 << QStringList{"Microsoft Sans Serif", "Arial"}
                                                     << "Arial" << "Arial";
}

void TestPrintListDialog::fontChoice()
{
    QFETCH(int, entry);
    QFETCH(QStringList, missing);
    QFETCH(QString, shown);
    QFETCH(QString, printerFont);
    // Set after init() built the form, so the Arial chosen while building it was not affected.
    m_printer.missingFonts = missing;
    showForm();
    m_form->fontBox()->setCurrentIndex(entry);
    QCOMPARE(m_form->fontBox()->currentText(), shown);
    QCOMPARE(m_printer.fontNamesSet.last(), printerFont);
    // The record already holds the Arial set while the form was built. A limit of 4 leaves room
    // for the choice and its fallback, but not for repeated retries.
    QVERIFY(m_printer.fontNamesSet.size() <= 4);
    QTest::mouseClick(m_form->printButton(), Qt::LeftButton);
    QCOMPARE(m_printer.documents.size(), 1);
}

void TestPrintListDialog::printerFailureIsReportedAndTheWindowStays()
{
    // The failure is armed only after the form was built, so it strikes the print and not the
    // setting of the first font.
    m_printer.failWith = AppError(68, QStringLiteral("Device unavailable: Office Laser"));
    showForm();
    QTest::mouseClick(m_form->printButton(), Qt::LeftButton);
    QCOMPARE(m_t->desk.messages.size(), 1);
    QVERIFY(m_t->desk.messages.first().text.contains(QStringLiteral("Error 68")));
    QVERIFY(m_t->desk.messages.first().text.contains(QStringLiteral("Office Laser")));
    // The print names itself, although it fetched an item from the list first.
    QVERIFY(m_t->desk.messages.first().text.endsWith(QStringLiteral("context = printList")));
    QVERIFY(!m_t->desk.ended);
    QVERIFY(m_t->desk.timed.isEmpty());
    QVERIFY(m_form->isVisible());
}

QTEST_MAIN(TestPrintListDialog)
#include "tst_printlistdialog.moc"
