#include "app.h"
#include "commandtable.h"
#include "controls.h"
#include "form1.h"
#include "form1logic.h"
#include "keymap.h"
#include "testapp.h"

#include <QSet>
#include <QTest>

#include <memory>

namespace {

// The commands whose work is not built yet: a key or button sends them and
// nothing happens. A command leaves this list when its row comes.
const QSet<Command> notBuiltYet = {};

// Every command that a key of the list can send, over the keys and the
// modifier combinations the map tells apart.
QSet<Command> keyCommands()
{
    QList<int> keys;
    for (int k = Qt::Key_Space; k <= Qt::Key_AsciiTilde; ++k)
        keys.append(k);
    for (int k = Qt::Key_Escape; k <= Qt::Key_PageDown; ++k)
        keys.append(k);
    for (int k = Qt::Key_F1; k <= Qt::Key_F35; ++k)
        keys.append(k);
    const QList<Qt::KeyboardModifiers> modifiers = {
        Qt::NoModifier,      Qt::AltModifier,    Qt::ControlModifier, Qt::ShiftModifier,
        Qt::KeypadModifier,  Qt::MetaModifier,   Qt::AltModifier | Qt::ControlModifier,
    };
    QSet<Command> out;
    for (int key : keys) {
        for (Qt::KeyboardModifiers m : modifiers) {
            out.insert(KeyMap::keyDown(key, m, false).command);
            out.insert(KeyMap::keyDown(key, m, true).command);
            out.insert(KeyMap::keyUp(key, m, false).command);
        }
    }
    out.remove(Command::None);
    return out;
}

} // namespace

// Every command that a key or a button of the main window can send either
// runs through a row of the command table, or is named above as not built.
class TestCommandCoverage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everySentCommandHasARow_data();
    void everySentCommandHasARow();
    void notBuiltYetListsNoBuiltCommand();

private:
    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<Form1> m_form;
};

void TestCommandCoverage::init()
{
    m_t = std::make_unique<TestApp>();
    // The window adds the rows of its pop-ups.
    m_form = std::make_unique<Form1>(form1Logic(m_t->app, m_t->desk));
}

void TestCommandCoverage::cleanup()
{
    m_form.reset();
    m_t.reset();
}

void TestCommandCoverage::everySentCommandHasARow_data()
{
    QTest::addColumn<int>("command");
    QSet<Command> sent = keyCommands();
    for (const Controls::ButtonSpec &button : Controls::buttons())
        sent.insert(button.command);
    // The list selector and the right mouse button on the window.
    sent.insert(Command::SelectList);
    sent.insert(Command::ShowAbout);
    QList<Command> ordered(sent.cbegin(), sent.cend());
    std::sort(ordered.begin(), ordered.end());
    for (Command c : std::as_const(ordered))
        QTest::newRow(qPrintable(QStringLiteral("command %1").arg(int(c)))) << int(c);
}

void TestCommandCoverage::everySentCommandHasARow()
{
    QFETCH(int, command);
    const Command c = Command(command);
    QVERIFY2(m_t->app.commands().contains(c) || notBuiltYet.contains(c),
             "a command that a key or button sends has no row and is not listed as not built");
}

void TestCommandCoverage::notBuiltYetListsNoBuiltCommand()
{
    // Once a command has its row, it leaves the list.
    for (Command c : m_t->app.commands().commands())
        QVERIFY2(!notBuiltYet.contains(c), qPrintable(QStringLiteral("command %1 has a row").arg(int(c))));
}

QTEST_MAIN(TestCommandCoverage)
#include "tst_commandcoverage.moc"
