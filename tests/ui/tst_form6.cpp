#include "fakeclipboard.h"
#include "form6.h"
#include "windowlayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using WindowLayout::toPixels;

namespace {

// Runs `step` once the modal window is up, as the user acting on it. A step
// that stops early (a failed check) still leaves the window closed.
void whenShown(Form6 &form, std::function<void()> step)
{
    QTimer::singleShot(0, &form, [&form, step] {
        if (!form.isVisible()) {
            whenShown(form, step);
            return;
        }
        step();
        if (form.isVisible())
            form.reject();
    });
}

QPushButton *button(Form6 &form, const char *name)
{
    return form.findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class TestForm6 : public QObject
{
    Q_OBJECT

private slots:
    void enterIsOkAnywhere_data();
    void enterIsOkAnywhere();
    void escCancelsAnywhere_data();
    void escCancelsAnywhere();
    void pasteAppendsTwice();
    void clearThenOkIsEmpty();
    void closeBoxCancels();
    void checkBoxMemory();
    void editHidesTheCheckBox();
    void designPlaces();
};

void TestForm6::enterIsOkAnywhere_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("text box") << "Text1";
    QTest::newRow("Cancel button") << "Command2";
    QTest::newRow("check box") << "Check1";
}

void TestForm6::enterIsOkAnywhere()
{
    QFETCH(QString, focus);
    Form6 form;
    bool multi = false;
    whenShown(form, [&] {
        QTest::keyClicks(form.findChild<QPlainTextEdit *>(QStringLiteral("Text1")), QStringLiteral("typed"));
        QWidget *target = form.findChild<QWidget *>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
    });
    QCOMPARE(form.getNewItemText(QStringLiteral("  New Item"), QStringLiteral("prompt"), multi),
             QStringLiteral("typed"));
    QVERIFY(!form.isVisible());
    QCOMPARE(form.windowTitle(), QStringLiteral("  New Item"));
}

void TestForm6::escCancelsAnywhere_data()
{
    enterIsOkAnywhere_data();
}

void TestForm6::escCancelsAnywhere()
{
    QFETCH(QString, focus);
    Form6 form;
    whenShown(form, [&] {
        QWidget *target = form.findChild<QWidget *>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
    });
    QCOMPARE(form.getEditedText(QStringLiteral("  Edit"), QStringLiteral("prompt"), QStringLiteral("old")),
             QString());
    QVERIFY(!form.isVisible());
}

void TestForm6::pasteAppendsTwice()
{
    FakeClipboard clipboard;
    clipboard.put(QStringLiteral("clip"));
    Form6 form(nullptr, &clipboard);
    bool focusOnText = false;
    bool caretAtEnd = false;
    whenShown(form, [&] {
        auto *text = form.findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        QTest::keyClicks(text, QStringLiteral("x"));
        QTest::mouseClick(button(form, "Command3"), Qt::LeftButton);
        QTest::mouseClick(button(form, "Command3"), Qt::LeftButton);
        focusOnText = form.focusWidget() == text;
        caretAtEnd = text->textCursor().position() == text->toPlainText().size();
        QTest::mouseClick(button(form, "Command1"), Qt::LeftButton);
    });
    QCOMPARE(form.getEditedText(QStringLiteral("  Edit"), QStringLiteral("p"), QStringLiteral("old ")),
             QStringLiteral("old xclipclip"));
    QVERIFY(focusOnText);
    QVERIFY(caretAtEnd);
}

void TestForm6::clearThenOkIsEmpty()
{
    Form6 form;
    whenShown(form, [&] {
        QTest::mouseClick(button(form, "Command4"), Qt::LeftButton);
        QTest::mouseClick(button(form, "Command1"), Qt::LeftButton);
    });
    QCOMPARE(form.getEditedText(QStringLiteral("  Edit"), QStringLiteral("p"), QStringLiteral("old")), QString());
}

void TestForm6::closeBoxCancels()
{
    Form6 form;
    whenShown(form, [&] { form.close(); });
    QCOMPARE(form.getEditedText(QStringLiteral("  Edit"), QStringLiteral("p"), QStringLiteral("old")), QString());
    QVERIFY(form.unloaded());
}

void TestForm6::checkBoxMemory()
{
    bool multi = false;
    bool focusOnText = false;
    {
        // Ticking the box and leaving with the close box still remembers the tick.
        Form6 form;
        whenShown(form, [&] {
            QTest::mouseClick(form.findChild<QCheckBox *>(QStringLiteral("Check1")), Qt::LeftButton,
                              {}, QPoint(5, 10));
            focusOnText = form.focusWidget() == form.findChild<QWidget *>(QStringLiteral("Text1"));
            form.close();
        });
        QCOMPARE(form.getNewItemText(QStringLiteral("  New Item"), QStringLiteral("p"), multi), QString());
        QVERIFY(multi);
        QVERIFY(focusOnText);
    }
    // A fresh window shows the box ticked; OK leaves the mode alone.
    Form6 form;
    bool shownTicked = false;
    whenShown(form, [&] {
        shownTicked = form.findChild<QCheckBox *>(QStringLiteral("Check1"))->isChecked();
        QTest::mouseClick(button(form, "Command1"), Qt::LeftButton);
    });
    form.getNewItemText(QStringLiteral("  New Item"), QStringLiteral("p"), multi);
    QVERIFY(shownTicked);
    QVERIFY(multi);
}

void TestForm6::editHidesTheCheckBox()
{
    Form6 form;
    bool checkVisible = true;
    QString label;
    whenShown(form, [&] {
        checkVisible = form.findChild<QCheckBox *>(QStringLiteral("Check1"))->isVisible();
        label = form.findChild<QWidget *>(QStringLiteral("Label1"))->property("text").toString();
        QTest::mouseClick(button(form, "Command1"), Qt::LeftButton);
    });
    QCOMPARE(form.getEditedText(QStringLiteral("  Edit"), QStringLiteral("Edit the item"), QStringLiteral("same")),
             QStringLiteral("same"));
    QVERIFY(!checkVisible);
    QCOMPARE(label, QStringLiteral("Edit the item"));
}

void TestForm6::designPlaces()
{
    Form6 form;
    QCOMPARE(form.size(), QSize(toPixels(7110), toPixels(2535)));
    QCOMPARE(form.findChild<QWidget *>(QStringLiteral("Text1"))->geometry(),
             toPixels(QRect(160, 914, 6750, 1492)));
    QCOMPARE(button(form, "Command1")->geometry(), toPixels(QRect(6000, 102, 901, 325)));
    QCOMPARE(button(form, "Command1")->text(), QStringLiteral("OK"));
    QCOMPARE(button(form, "Command2")->text(), QStringLiteral("Cancel"));
    QCOMPARE(button(form, "Command3")->text(), QStringLiteral("Paste"));
    QCOMPARE(button(form, "Command4")->text(), QStringLiteral("Clear"));
    QCOMPARE(form.findChild<QCheckBox *>(QStringLiteral("Check1"))->text(), QStringLiteral("create multiple items"));
    QCOMPARE(form.font().family(), QStringLiteral("Arial"));
    QCOMPARE(button(form, "Command1")->font().family(), QStringLiteral("MS Sans Serif"));
}

QTEST_MAIN(TestForm6)
#include "tst_form6.moc"
