/*
 * Runs the text commands through a whole TestApp and checks what they leave on the clipboard, in
 * the list file, in the status line and among the recorded messages. A command changes the
 * clipboard text, and when that text matches the selected item the item in the file is rewritten
 * too. The status then reads "list updated", "clipboard only" or "no change". Wrap takes two
 * steps: the command notes a pending name and opens the picker, and accepting a row finishes the
 * work or reports an unknown name.
 */
#include "feedback.h"
#include "liststore.h"
#include "optionpicker.h"
#include "pendingop.h"
#include "testapp.h"
#include "texttools.h"

#include <QTest>

Q_DECLARE_METATYPE(Transform)

namespace {

// Row 1 is "beta two" and row 2 is "a/b"; rows count from 0 and the last item has no line break
// after it. Many expected values below spell out these bytes.
const QByteArray threeItems = "alpha\r\nbeta two\r\na/b";

// List 1 holding `bytes`, loaded, with `row` selected and the status line at
// a known text.
void start(TestApp &t, const QByteArray &bytes, int row)
{
    // The list has to be open before it is loaded, and loaded before a row is recorded. The status
    // comes last, so a status that still reads "before" after a command shows that the command
    // left it alone.
    openList(t, bytes);
    t.app.list().listProcess(0, ListOp::Load);
    t.app.list().recordSelection(row);
    t.app.errors().setAppReady(true);
    t.app.feedback().setStatus(QStringLiteral("before"));
}

void run(TestApp &t, Command command)
{
    // True is expected even when the clipboard is empty, busy or over the limit; the tests tell
    // those cases apart by status and messages.
    QVERIFY(t.app.runner().run({command}));
}

} // namespace

// Each test builds its own TestApp, so clipboard, list, pending name and recorded messages do not
// carry over from one test or table row to the next.
class TestTextTools : public QObject
{
    Q_OBJECT

private slots:
    void transform_data();
    void transform();
    void noRowSelectedGoesToTheClipboard();
    void functionLimit();
    void busyClipboardIsReported();
    void longClipboardTextsCompareAndShowExactly();
    void wrapOpensThePicker();
    void wrapThroughThePicker_data();
    void wrapThroughThePicker();
    void wrapWithAnEmptyClipboard();
    void closingThePickerChangesNothing();
    void acceptWithNothingPendingIsUnknown();
    void unwrap_data();
    void unwrap();
};

void TestTextTools::transform_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("clipAfter");
    QTest::newRow("upper of the selected item") << Command::UpperCase << "beta two" << "list updated"
                                                << QByteArray("alpha\r\nBETA TWO\r\na/b") << "BETA TWO";
    // The CR LF matches the space in "beta two", so the text counts as the selected item. The
    // result is made from the item's form: the clipboard ends up with a space where the break was.
    QTest::newRow("a break where the item has a space")
        << Command::MixedCase << "beta\r\ntwo" << "list updated" << QByteArray("alpha\r\nBeta Two\r\na/b") << "Beta Two";
    QTest::newRow("upper of another text") << Command::UpperCase << "other" << "clipboard only" << threeItems << "OTHER";
    QTest::newRow("lower keeps line breaks on the clipboard")
        << Command::LowerCase << "A\r\nB" << "clipboard only" << threeItems << "a\r\nb";
    // The result equals the input, which gives "no change" instead of "clipboard only", although
    // the text is not the selected item.
    QTest::newRow("upper of ABC") << Command::UpperCase << "ABC" << "no change" << threeItems << "ABC";
    QTest::newRow("trim") << Command::Trim << "  x  " << "clipboard only" << threeItems << "x";
    QTest::newRow("clean") << Command::Clean << "a\tb" << "clipboard only" << threeItems << "a b";
    QTest::newRow("squeeze leaves a tab") << Command::Squeeze << "a\tb" << "no change" << threeItems << "a\tb";
    QTest::newRow("indent") << Command::Indent << "x" << "clipboard only" << threeItems << "\tx";
    QTest::newRow("alt slash of another text") << Command::AltSlash << "a\\b/c" << "clipboard only" << threeItems
                                               << "a/b/c";
    // With nothing to work on the status stays as start left it, and the user gets a timed message
    // instead.
    QTest::newRow("empty clipboard") << Command::UpperCase << "" << "before" << threeItems << "";
}

void TestTextTools::transform()
{
    QFETCH(Command, command);
    QFETCH(QString, clip);
    QFETCH(QString, status);
    QFETCH(QByteArray, file);
    QFETCH(QString, clipAfter);
    TestApp t;
    start(t, threeItems, 1);
    t.clipboard.put(clip);
    run(t, command);
    QCOMPARE(t.app.feedback().status(), status);
    QCOMPARE(readBytes(t.app.list().listPath()), file);
    QCOMPARE(t.clipboard.held(), clipAfter);
    // Rewriting the item must not move the selection, and the focus goes back once per command,
    // also when the command changed nothing.
    QCOMPARE(t.app.list().selectedRow(), 1);
    QCOMPARE(t.desk.focusReturns, 1);
    QVERIFY(t.app.errors().appReady());
    if (clip.isEmpty()) {
        QCOMPARE(t.desk.timed.size(), 1);
        QCOMPARE(t.desk.timed.first().text, QStringLiteral("No text on clipboard"));
    }
}

void TestTextTools::noRowSelectedGoesToTheClipboard()
{
    TestApp t;
    openList(t, threeItems);
    t.app.list().listProcess(0, ListOp::Load);
    // Reloading an empty file leaves no row selected; then the items come back.
    writeBytes(t.app.list().listPath(), "");
    t.app.list().listProcess(0, ListOp::Load);
    writeBytes(t.app.list().listPath(), threeItems);
    // The items are back in the file but were not loaded again, so no row is selected. The
    // clipboard text "a/b" equals the third item, and still the file must stay as it is.
    QCOMPARE(t.app.list().selectedRow(), -1);
    t.clipboard.put(QStringLiteral("a/b"));
    run(t, Command::AltSlash);
    QCOMPARE(t.app.feedback().status(), QStringLiteral("clipboard only"));
    QCOMPARE(t.clipboard.held(), QStringLiteral("a\\b"));
    QCOMPARE(readBytes(t.app.list().listPath()), threeItems);

    // Alt slash of the selected item rewrites it; without slashes it says nothing.
    start(t, threeItems, 2);
    t.clipboard.put(QStringLiteral("a/b"));
    run(t, Command::AltSlash);
    QCOMPARE(t.app.feedback().status(), QStringLiteral("list updated"));
    QCOMPARE(readBytes(t.app.list().listPath()), QByteArray("alpha\r\nbeta two\r\na\\b"));
    // A text without any slash leaves even the status alone, unlike upper case of "ABC", which
    // reports "no change". Resetting the status is what makes this visible.
    t.app.feedback().setStatus(QStringLiteral("before"));
    t.clipboard.put(QStringLiteral("plain"));
    run(t, Command::AltSlash);
    QCOMPARE(t.app.feedback().status(), QStringLiteral("before"));
    QCOMPARE(t.clipboard.held(), QStringLiteral("plain"));
}

void TestTextTools::functionLimit()
{
    TestApp t;
    start(t, threeItems, 1);
    // One character more than 65536, so this is the shortest text that is refused. The refusal
    // shows a timed message and leaves the clipboard as it was.
    const QString over(65537, QLatin1Char('x'));
    t.clipboard.put(over);
    run(t, Command::MixedCase);
    QCOMPARE(t.desk.timed.size(), 1);
    QCOMPARE(t.desk.timed.first().text, QStringLiteral("function limit 64k"));
    QCOMPARE(t.app.feedback().status(), QStringLiteral("no change"));
    QCOMPARE(t.clipboard.held(), over);

    // Upper case has no limit.
    t.desk.timed.clear();
    // The same text is still on the clipboard, since the refused command did not touch it.
    run(t, Command::UpperCase);
    QVERIFY(t.desk.timed.isEmpty());
    QCOMPARE(t.clipboard.held(), QString(65537, QLatin1Char('X')));
}

void TestTextTools::busyClipboardIsReported()
{
    TestApp t;
    start(t, threeItems, 1);
    t.clipboard.put(QStringLiteral("text"));
    t.clipboard.busyFor = 1;
    run(t, Command::UpperCase);
    QCOMPARE(t.desk.messages.size(), 1);
    // Just the start of the message is compared, so the wording after the number is left open. The
    // error must neither end the program nor leave it marked as not ready.
    QVERIFY(t.desk.messages.first().text.startsWith(QStringLiteral("Error 521")));
    QVERIFY(!t.desk.ended);
    QVERIFY(t.app.errors().appReady());
    QCOMPARE(t.clipboard.held(), QStringLiteral("text"));
}

void TestTextTools::longClipboardTextsCompareAndShowExactly()
{
    // Each " CR LF" is one space of the item: the clipboard text is three times as long.
    TestApp t;
    // The selected item is three spaces. The clipboard text of nine characters is matched to it,
    // and Indent puts its tab before the item's three spaces, not before the text with the breaks.
    start(t, "alpha\r\n   \r\ngamma", 1);
    t.clipboard.put(QStringLiteral(" \r\n \r\n \r\n"));
    run(t, Command::Indent);
    QCOMPARE(t.app.feedback().status(), QStringLiteral("list updated"));
    QCOMPARE(readBytes(t.app.list().listPath()), QByteArray("alpha\r\n\t   \r\ngamma"));

    // The title looks only as far as the item length: past it, white space is all it sees.
    t.clipboard.put(QString(1048576, QLatin1Char(' ')) + QLatin1Char('x'));
    // The x is character 1048577 here and character 1048575 in the text below, so the two cases
    // lie on either side of the limit.
    t.app.feedback().setTitle();
    QCOMPARE(t.app.feedback().title(), QStringLiteral("  <whitespace>"));
    // Just inside it the text is no white space, though its first 200 characters are.
    t.clipboard.put(QString(1048574, QLatin1Char('\t')) + QLatin1Char('x'));
    t.app.feedback().setTitle();
    QCOMPARE(t.app.feedback().title(), QStringLiteral("   "));
}

void TestTextTools::wrapOpensThePicker()
{
    TestApp t;
    start(t, threeItems, 1);
    // Set before the command runs, as the picker's place is checked against it: 3000 + 1100 and
    // 1500 + 2600 both give 4100.
    t.app.window().setMainWindowTwips(QRect(3000, 1500, 6630, 12240));
    t.clipboard.put(QStringLiteral("abc"));
    run(t, Command::Wrap);
    const OptionPicker &picker = t.app.picker();
    QVERIFY(picker.isOpen());
    QCOMPARE(t.app.pending().name(), QStringLiteral("wrap"));
    QCOMPARE(picker.rows(), QStringList({"", "' '", "\" \"", "( )", "{ }", "[ ]", "< >", "", ""}));
    // The last of the nine rows is preselected. It is empty, so accepting it straight away wraps
    // nothing.
    QCOMPARE(picker.selectedRow(), 8);
    QCOMPARE(picker.toolTip(), QStringLiteral(" Select wrap character  (Enter or double-click) "));
    QCOMPARE(picker.geometryTwips(), QRect(4100, 4100, 555, 1755));
    QCOMPARE(t.clipboard.held(), QStringLiteral("abc"));
}

void TestTextTools::wrapThroughThePicker_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("clipAfter");
    // Rows count from 0 in the picker's list, so 3 is "( )" and 5 is "[ ]".
    QTest::newRow("parentheses on another text") << "abc" << 3 << "clipboard only" << threeItems << "(abc)";
    QTest::newRow("the selected item") << "beta two" << 5 << "list updated"
                                       << QByteArray("alpha\r\n[beta two]\r\na/b") << "[beta two]";
    QTest::newRow("the preselected empty row") << "abc" << 8 << "before" << threeItems << "abc";
    QTest::newRow("row 0") << "abc" << 0 << "before" << threeItems << "abc";
    // A row of -1 stands for no selection. Like the empty rows it closes the picker and clears the
    // pending name without a message.
    QTest::newRow("no row") << "abc" << -1 << "before" << threeItems << "abc";
}

void TestTextTools::wrapThroughThePicker()
{
    QFETCH(QString, clip);
    QFETCH(int, row);
    QFETCH(QString, status);
    QFETCH(QByteArray, file);
    QFETCH(QString, clipAfter);
    TestApp t;
    start(t, threeItems, 1);
    t.clipboard.put(clip);
    run(t, Command::Wrap);
    // Accepting does the wrapping that the command only prepared; until here the clipboard still
    // holds the plain text.
    t.app.picker().acceptPicker(row);
    QVERIFY(!t.app.picker().isOpen());
    QVERIFY(t.app.pending().name().isEmpty());
    QCOMPARE(t.app.feedback().status(), status);
    QCOMPARE(readBytes(t.app.list().listPath()), file);
    QCOMPARE(t.clipboard.held(), clipAfter);
    QVERIFY(t.desk.messages.isEmpty());
    // The wrap button and the acceptance each gave the focus back.
    QCOMPARE(t.desk.focusReturns, 2);
}

void TestTextTools::wrapWithAnEmptyClipboard()
{
    TestApp t;
    start(t, threeItems, 1);
    t.clipboard.put(QString());
    run(t, Command::Wrap);
    QVERIFY(!t.app.picker().isOpen());
    // The picker stays closed, yet the pending name is set, so an unopened picker does not mean
    // that nothing is pending.
    QCOMPARE(t.desk.timed.first().text, QStringLiteral("No text on clipboard"));
    // It stays set, harmlessly, until something clears it.
    QCOMPARE(t.app.pending().name(), QStringLiteral("wrap"));
    run(t, Command::Escape);
    QVERIFY(t.app.pending().name().isEmpty());
}

void TestTextTools::closingThePickerChangesNothing()
{
    TestApp t;
    start(t, threeItems, 1);
    t.clipboard.put(QStringLiteral("abc"));
    run(t, Command::Wrap);
    t.app.picker().closePicker();
    QVERIFY(!t.app.picker().isOpen());
    // Closing has to clear the pending name as well, or it would outlast the picker it was set
    // for.
    QVERIFY(t.app.pending().name().isEmpty());
    QCOMPARE(t.clipboard.held(), QStringLiteral("abc"));
    QCOMPARE(t.app.feedback().status(), QStringLiteral("before"));
}

void TestTextTools::acceptWithNothingPendingIsUnknown()
{
    TestApp t;
    start(t, threeItems, 1);
    t.clipboard.put(QStringLiteral("abc"));
    run(t, Command::Wrap);
    // Esc on the main window while the picker was shown.
    run(t, Command::Escape);
    // Escape has cleared the pending name, so row 3 no longer means wrapping in parentheses. The
    // name in the message is empty, the clipboard keeps "abc" and the picker closes all the same.
    t.app.picker().acceptPicker(3);
    QCOMPARE(t.desk.messageTexts(), QStringList{"unknown function: "});
    QCOMPARE(t.desk.messages.first().buttons, MessageButtons::Ok);
    QCOMPARE(t.desk.messages.first().title, QStringLiteral("Gleanbox"));
    QCOMPARE(t.clipboard.held(), QStringLiteral("abc"));
    QVERIFY(!t.app.picker().isOpen());

    // A name that is set but not known takes the same path, and the message then ends with that
    // name. The earlier message is still recorded, hence the look at the last one.
    t.app.pending().set(QStringLiteral("other"));
    t.app.picker().open({"x"}, 0, QString());
    t.app.picker().acceptPicker(0);
    QCOMPARE(t.desk.messageTexts().last(), QStringLiteral("unknown function: other"));
}

void TestTextTools::unwrap_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("clipAfter");
    QTest::newRow("brackets") << "[abc]" << "clipboard only" << "abc";
    QTest::newRow("one pair only") << "((abc))" << "clipboard only" << "(abc)";
    QTest::newRow("mismatched") << "(abc]" << "no change" << "(abc]";
    // The closing character must be the very last one, so a line break after it prevents the
    // unwrapping.
    QTest::newRow("last character a line break") << "(abc)\n" << "no change" << "(abc)\n";
    QTest::newRow("empty pair") << "()" << "clipboard only" << "";
    // One character cannot be both ends of a pair, so a lone quote is kept.
    QTest::newRow("lone double quote") << "\"" << "no change" << "\"";
}

void TestTextTools::unwrap()
{
    QFETCH(QString, clip);
    QFETCH(QString, status);
    QFETCH(QString, clipAfter);
    TestApp t;
    start(t, threeItems, 1);
    t.clipboard.put(clip);
    run(t, Command::Unwrap);
    QCOMPARE(t.app.feedback().status(), status);
    QCOMPARE(t.clipboard.held(), clipAfter);
    QCOMPARE(readBytes(t.app.list().listPath()), threeItems);
    // Unwrapping "()" leaves an empty text on the clipboard, which the title then reports.
    if (clipAfter.isEmpty())
        QCOMPARE(t.app.feedback().title(), QStringLiteral("  <no text>"));
}

QTEST_GUILESS_MAIN(TestTextTools)
#include "tst_texttools.moc"
