/*
 * Puts ItemInputDialog through its two blocking calls, getNewItemText and getEditedText, with
 * simulated key, mouse and drop events. A test first queues a step with whenShown and then makes
 * the call. The step runs inside the dialog's own event loop and ends the dialog, so the call can
 * return a result to compare. What must be seen while the window is up is copied into locals
 * captured by reference and checked after the call. Tests of the design itself look at a dialog
 * that is not shown at all.
 */
#include "exacttextedit.h"
#include "fakeclipboard.h"
#include "iteminputdialog.h"
#include "windowlayout.h"
#include "wrapcheckbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using WindowLayout::toPixels;

namespace {

// Runs `step` once the modal window is up, as the user acting on it. A step
// that stops early (a failed check) still leaves the window closed.
void whenShown(ItemInputDialog &form, std::function<void()> step)
{
    // The zero timer fires once an event loop runs, so this has to be called before the blocking
    // call that starts the loop. With the form as context object, a timer still waiting when the
    // form is destroyed is dropped.
    QTimer::singleShot(0, &form, [&form, step] {
        // If the loop turns before the window is up, the step is queued again; keys and focus
        // changes sent to a hidden window would not act as a user's do.
        if (!form.isVisible()) {
            whenShown(form, step);
            return;
        }
        // A step that pressed OK has hidden the form by now, so the reject below is skipped and
        // the result stands. A step that leaves the form open relies on that reject, without which
        // the blocking call would not return.
        step();
        if (form.isVisible())
            form.reject();
    });
}

QPushButton *button(ItemInputDialog &form, const char *name)
{
    // The search goes down through all levels of children, and both the object name and the type
    // have to match.
    return form.findChild<QPushButton *>(QString::fromLatin1(name));
}

ExactTextEdit *text1(ItemInputDialog &form)
{
    return form.findChild<ExactTextEdit *>(QStringLiteral("Text1"));
}

// Types `text` as the keyboard does, one character a key press.
void typeText(QWidget *target, const QString &text)
{
    // The character travels in the event's text and the key code stays unknown, so characters
    // without a Qt key, such as U+00A0, can be typed too. A character outside the basic plane
    // would go out as two presses, one for each surrogate.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// Characters a plain text box reads back as other characters, and every
// kind of line break.
QString awkwardText()
{
    // 46 UTF-16 units, with CR LF counting as two. QPlainTextEdit's own toPlainText would give
    // U+00A0 back as a space and U+2028 and U+2029 as line feeds, so a plain round trip changes
    // this string.
    return QStringLiteral("no\u00A0break line\u2028sep para\u2029sep crlf\r\ncr\rlf\ntab\tend");
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs its namesake once for each row. There
// is no init or cleanup: a test builds its own dialog on the stack, so nothing carries over
// between tests.
class TestItemInputDialog : public QObject
{
    Q_OBJECT

private slots:
    void enterIsOkAnywhere_data();
    void enterIsOkAnywhere();
    void escCancelsAnywhere_data();
    void escCancelsAnywhere();
    void pasteAppendsTwice();
    void clearThenOkIsEmpty();
    void tabMovesOnWithoutTyping();
    void closeBoxCancels();
    void checkBoxMemory();
    void editHidesTheCheckBox();
    void designPlaces();
    void editHandsBackExactText_data();
    void editHandsBackExactText();
    void intakeKeepsWhatWasPasted_data();
    void intakeKeepsWhatWasPasted();
    void copyOutCarriesExactText();
    void checkBoxCaptionWraps();
};

// The Cancel button is the telling row: in a QDialog, Enter normally presses the push button that
// has the focus. escCancelsAnywhere_data uses the same rows.
void TestItemInputDialog::enterIsOkAnywhere_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("text box") << "Text1";
    QTest::newRow("Cancel button") << "Command2";
    QTest::newRow("check box") << "Check1";
}

// Types into Text1 first and moves the focus afterwards, so the result "typed" shows that Return
// accepted the dialog from the widget under test. The title is compared with its two leading
// spaces, which must not be trimmed.
void TestItemInputDialog::enterIsOkAnywhere()
{
    QFETCH(QString, focus);
    ItemInputDialog form;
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

void TestItemInputDialog::escCancelsAnywhere_data()
{
    enterIsOkAnywhere_data();
}

// The box still holds "old" when Escape arrives, so an empty result can come only from cancelling.
// QString treats null and empty as equal, so the comparison accepts either.
void TestItemInputDialog::escCancelsAnywhere()
{
    QFETCH(QString, focus);
    ItemInputDialog form;
    whenShown(form, [&] {
        QWidget *target = form.findChild<QWidget *>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
    });
    QCOMPARE(form.getEditedText(QStringLiteral("  Edit"), QStringLiteral("prompt"), QStringLiteral("old")),
             QString());
    QVERIFY(!form.isVisible());
}

// Starting from "old ", the x must land at the end, which shows where the caret starts; two pastes
// then give "old xclipclip". A paste that replaced the text or left it selected would lose part of
// that.
void TestItemInputDialog::pasteAppendsTwice()
{
    FakeClipboard clipboard;
    clipboard.put(QStringLiteral("clip"));
    ItemInputDialog form(nullptr, &clipboard);
    bool focusOnText = false;
    bool caretAtEnd = false;
    whenShown(form, [&] {
        auto *text = form.findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
        QTest::keyClicks(text, QStringLiteral("x"));
        QTest::mouseClick(button(form, "Command3"), Qt::LeftButton);
        QTest::mouseClick(button(form, "Command3"), Qt::LeftButton);
        // Read before OK is clicked, since that click closes the form. The mouse went to Command3
        // just before, so the focus must have been handed back to the text box.
        focusOnText = form.focusWidget() == text;
        caretAtEnd = text->textCursor().position() == text->toPlainText().size();
        QTest::mouseClick(button(form, "Command1"), Qt::LeftButton);
    });
    QCOMPARE(form.getEditedText(QStringLiteral("  Edit"), QStringLiteral("p"), QStringLiteral("old ")),
             QStringLiteral("old xclipclip"));
    QVERIFY(focusOnText);
    QVERIFY(caretAtEnd);
}

// Tab walks to the buttons as in any dialog; it must not slip a tab into
// the item on the way to OK.
void TestItemInputDialog::tabMovesOnWithoutTyping()
{
    ItemInputDialog form;
    bool movedOn = false;
    whenShown(form, [&] {
        ExactTextEdit *text = text1(form);
        text->setFocus();
        QTest::keyClick(text, Qt::Key_Tab);
        QWidget *next = form.focusWidget();
        movedOn = next && next != text;
        // If the focus went nowhere, Return goes to the text box instead, so the dialog still
        // closes and the failure shows up in movedOn.
        QTest::keyClick(next ? next : text, Qt::Key_Return);
    });
    QCOMPARE(form.getEditedText(QStringLiteral("  Edit item"), QStringLiteral("p"), QStringLiteral("old text")),
             QStringLiteral("old text"));
    QVERIFY(movedOn);
}

// OK on an emptied box gives an empty string, which compares equal to the result of cancelling in
// escCancelsAnywhere.
void TestItemInputDialog::clearThenOkIsEmpty()
{
    ItemInputDialog form;
    whenShown(form, [&] {
        QTest::mouseClick(button(form, "Command4"), Qt::LeftButton);
        QTest::mouseClick(button(form, "Command1"), Qt::LeftButton);
    });
    QCOMPARE(form.getEditedText(QStringLiteral("  Edit"), QStringLiteral("p"), QStringLiteral("old")), QString());
}

// close() stands for the window's close box. Besides the empty result, the form must report itself
// unloaded afterwards.
void TestItemInputDialog::closeBoxCancels()
{
    ItemInputDialog form;
    whenShown(form, [&] { form.close(); });
    QCOMPARE(form.getEditedText(QStringLiteral("  Edit"), QStringLiteral("p"), QStringLiteral("old")), QString());
    QVERIFY(form.unloaded());
}

// The tick travels through the caller's variable: getNewItemText takes multi by reference, writes
// the state of the box to it and shows that state on the next call, even from a new dialog.
void TestItemInputDialog::checkBoxMemory()
{
    bool multi = false;
    bool focusOnText = false;
    {
        // Ticking the box and leaving with the close box still remembers the tick.
        ItemInputDialog form;
        whenShown(form, [&] {
            // Clicks near the left end of the check box; checkBoxCaptionWraps clicks on the last
            // line of its caption instead.
            QTest::mouseClick(form.findChild<QCheckBox *>(QStringLiteral("Check1")), Qt::LeftButton,
                              {}, QPoint(5, 10));
            focusOnText = form.focusWidget() == form.findChild<QWidget *>(QStringLiteral("Text1"));
            form.close();
        });
        // The text is dropped, as for a cancel, yet multi has gone from false to true.
        QCOMPARE(form.getNewItemText(QStringLiteral("  New Item"), QStringLiteral("p"), multi), QString());
        QVERIFY(multi);
        QVERIFY(focusOnText);
    }
    // A fresh window shows the box ticked; OK leaves the mode alone.
    ItemInputDialog form;
    bool shownTicked = false;
    whenShown(form, [&] {
        shownTicked = form.findChild<QCheckBox *>(QStringLiteral("Check1"))->isChecked();
        QTest::mouseClick(button(form, "Command1"), Qt::LeftButton);
    });
    form.getNewItemText(QStringLiteral("  New Item"), QStringLiteral("p"), multi);
    QVERIFY(shownTicked);
    QVERIFY(multi);
}

// The visibility is read inside the step, because a child of a hidden window reports itself
// invisible whatever its own state, and the check would then pass for the wrong reason.
void TestItemInputDialog::editHidesTheCheckBox()
{
    ItemInputDialog form;
    bool checkVisible = true;
    QString label;
    whenShown(form, [&] {
        checkVisible = form.findChild<QCheckBox *>(QStringLiteral("Check1"))->isVisible();
        // Reading the text as a Qt property works without knowing the label's class.
        label = form.findChild<QWidget *>(QStringLiteral("Label1"))->property("text").toString();
        QTest::mouseClick(button(form, "Command1"), Qt::LeftButton);
    });
    QCOMPARE(form.getEditedText(QStringLiteral("  Edit"), QStringLiteral("Edit the item"), QStringLiteral("same")),
             QStringLiteral("same"));
    QVERIFY(!checkVisible);
    QCOMPARE(label, QStringLiteral("Edit the item"));
}

// The places are given in twips, 15 to a pixel, so 7110 x 2535 becomes 474 x 169. The dialog is
// not shown, so its constructor alone must have set sizes, captions and fonts.
void TestItemInputDialog::designPlaces()
{
    ItemInputDialog form;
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
    // The "MS Sans Serif" texts are drawn in the same face as the "Arial" ones.
    const QString face = QFontInfo(form.font()).family();
    // QFontInfo reports the face really used, not the one asked for, so the comparison also holds
    // on a machine where Arial is replaced by another font.
    for (const char *name : {"Command1", "Command2", "Command3", "Command4", "Check1", "Text1"})
        QCOMPARE(QFontInfo(form.findChild<QWidget *>(QString::fromLatin1(name))->font()).family(), face);
}

// A row gives the starting text, what is typed after it, a caret position for one Backspace, and
// the exact result. The untouched rows catch characters changed merely by passing through the box.
void TestItemInputDialog::editHandsBackExactText_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("backspaceAt"); // -1: no backspace
    QTest::addColumn<QString>("expected");
    // The literal is split after \xa0 because a hex escape takes in as many hex digits as follow,
    // and the "a" of "au" is one.
    const QString latin1Line = QString::fromLatin1("caf\xe9\xa0" "au lait");
    QTest::newRow("no-break space untouched") << "a\u00A0b" << "" << -1 << "a\u00A0b";
    QTest::newRow("line separator untouched") << "a\u2028b" << "" << -1 << "a\u2028b";
    QTest::newRow("paragraph separator untouched") << "a\u2029b" << "" << -1 << "a\u2029b";
    QTest::newRow("Latin-1 line with A0 untouched") << latin1Line << "" << -1 << latin1Line;
    QTest::newRow("every awkward character untouched") << awkwardText() << "" << -1 << awkwardText();
    QTest::newRow("typed after the awkward characters")
        << "x\u00A0y\u2029z\u2028w" << " more" << -1 << "x\u00A0y\u2029z\u2028w more";
    QTest::newRow("a typed no-break space stays one") << "a" << "\u00A0b" << -1 << "a\u00A0b";
    // Position 2 stands just after the first break, so Backspace joins a and b. The second break
    // must still come back as U+2029, although it now stands one place earlier.
    QTest::newRow("a deleted break joins its lines") << "a\u2029b\u2029c" << "" << 2 << "ab\u2029c";
    // In the box CR LF counts as one position, so the caret at 2 stands before b and one Backspace
    // takes both characters.
    QTest::newRow("a deleted CR LF goes whole") << "a\r\nb\u2028c" << "" << 2 << "ab\u2028c";
    QTest::newRow("surrogate pairs and controls") << QStringLiteral("\U0001F600\x01\x0b\x0c\uFFFC\uFEFF") << "!" << -1
                                                  << QStringLiteral("\U0001F600\x01\x0b\x0c\uFFFC\uFEFF!");
}

void TestItemInputDialog::editHandsBackExactText()
{
    QFETCH(QString, initial);
    QFETCH(QString, typed);
    QFETCH(int, backspaceAt);
    QFETCH(QString, expected);
    ItemInputDialog form;
    whenShown(form, [&] {
        ExactTextEdit *text = text1(form);
        if (backspaceAt >= 0) {
            // textCursor() returns a copy, so moving it has no effect until setTextCursor puts it
            // back.
            QTextCursor cursor = text->textCursor();
            cursor.setPosition(backspaceAt);
            text->setTextCursor(cursor);
            QTest::keyClick(text, Qt::Key_Backspace);
        }
        typeText(text, typed);
        // Return in the text box accepts the dialog and adds no line break to the text.
        QTest::keyClick(text, Qt::Key_Return);
    });
    QCOMPARE(form.getEditedText(QStringLiteral("  Edit item"), QStringLiteral("p"), initial), expected);
}

void TestItemInputDialog::intakeKeepsWhatWasPasted_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Paste button") << "button";
    QTest::newRow("Ctrl+V") << "ctrl+v";
    QTest::newRow("drop") << "drop";
}

void TestItemInputDialog::intakeKeepsWhatWasPasted()
{
    QFETCH(QString, how);
    FakeClipboard clipboard;
    clipboard.put(awkwardText());
    // Both clipboards hold the same text, so the expected result does not depend on which of them
    // a way of pasting reads.
    QGuiApplication::clipboard()->setText(awkwardText());
    ItemInputDialog form(nullptr, &clipboard);
    whenShown(form, [&] {
        ExactTextEdit *text = text1(form);
        typeText(text, QStringLiteral("typed\u00A0"));
        if (how == QLatin1String("button")) {
            QTest::mouseClick(button(form, "Command3"), Qt::LeftButton);
        } else if (how == QLatin1String("ctrl+v")) {
            QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        } else {
            // The events only point to the data, so it lives on the stack until the drop is done.
            // They go to the viewport, which is where a scroll area receives its drops, at the
            // caret, so that the text lands after what was typed.
            QMimeData data;
            data.setText(awkwardText());
            QWidget *target = text->viewport();
            const QPoint at = text->cursorRect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
        }
        QTest::mouseClick(button(form, "Command1"), Qt::LeftButton);
    });
    bool multi = true;
    QCOMPARE(form.getNewItemText(QStringLiteral("  New Item"), QStringLiteral("p"), multi),
             QStringLiteral("typed\u00A0") + awkwardText());
}

// The step leaves the dialog open, so whenShown cancels it and the returned text is ignored; what
// counts is the clipboard read while the window was up.
void TestItemInputDialog::copyOutCarriesExactText()
{
    ItemInputDialog form;
    QString copied;
    whenShown(form, [&] {
        ExactTextEdit *text = text1(form);
        // From inside the first word to inside the last line.
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(1);
        // characterCount() includes the closing paragraph mark, so three less leaves out the last
        // two characters, "nd". Together with the "n" skipped at the start, 43 of the 46
        // characters are expected, as mid(1, 43) gives below.
        cursor.setPosition(text->document()->characterCount() - 3, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        copied = QGuiApplication::clipboard()->text();
    });
    form.getEditedText(QStringLiteral("  Edit item"), QStringLiteral("p"), awkwardText());
    QCOMPARE(copied, awkwardText().mid(1, awkwardText().size() - 3));
}

void TestItemInputDialog::checkBoxCaptionWraps()
{
    ItemInputDialog form;
    auto *check = form.findChild<WrapCheckBox *>(QStringLiteral("Check1"));
    QVERIFY(check);
    QCOMPARE(check->geometry(), toPixels(QRect(4857, 173, 901, 508)));
    // Every word of the caption shows, on more than one line, inside the box.
    const QRect caption = check->captionRect();
    QVERIFY(check->rect().contains(caption));
    const QFontMetrics metrics(check->font());
    const QStringList lines = check->captionLines();
    QVERIFY(lines.size() >= 2);
    // Joining the lines with spaces must rebuild the caption, so lines may break only at its
    // spaces and no word may be lost.
    QCOMPARE(lines.join(QLatin1Char(' ')), QStringLiteral("create multiple items"));
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= caption.width(), qPrintable(line));
    QVERIFY(lines.size() * check->linePitch() <= caption.height());
    // Drawn closer when they must, the lines still leave room for the letters.
    QVERIFY(check->linePitch() >= metrics.ascent());
    // A click on the caption's last line ticks the box.
    QVERIFY(!check->isChecked());
    // QRect's right and bottom are the last pixels inside the rectangle, so two less stays within
    // the caption.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(caption.right() - 2, caption.bottom() - 2));
    QVERIFY(check->isChecked());
}

QTEST_MAIN(TestItemInputDialog)
#include "tst_iteminputdialog.moc"
