#include "app.h"
#include "commandtable.h"
#include "controltable.h"
#include "mainwindow.h"
#include "mainwindowlogic.h"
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
    void windowRowsGoWithTheirWindows();

private:
    std::unique_ptr<TestApp> m_t;
    std::unique_ptr<MainWindow> m_form;
    std::unique_ptr<PopupWindows> m_popups;
};

void TestCommandCoverage::init()
{
    m_t = std::make_unique<TestApp>();
    // The window adds the rows of its pop-ups.
    m_form = std::make_unique<MainWindow>(mainWindowLogic(m_t->app));
    m_popups = std::make_unique<PopupWindows>(popupLogic(m_t->app), *m_form);
}

void TestCommandCoverage::cleanup()
{
    m_popups.reset();
    m_form.reset();
    m_t.reset();
}

void TestCommandCoverage::everySentCommandHasARow_data()
{
    QTest::addColumn<int>("command");
    QSet<Command> sent = keyCommands();
    for (const ControlTable::ControlRow &control : ControlTable::rows()) {
        if (control.command != Command::None)
            sent.insert(control.command);
    }
    // The list selector and the right mouse button on the window.
    sent.insert(Command::SelectList);
    sent.insert(Command::ShowAbout);
    QList<Command> ordered(sent.cbegin(), sent.cend());
    std::sort(ordered.begin(), ordered.end());
    for (Command c : std::as_const(ordered))
        QTest::newRow(qPrintable(commandName(c))) << int(c);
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
        QVERIFY2(!notBuiltYet.contains(c), qPrintable(commandName(c) + QStringLiteral(" has a row")));
}

void TestCommandCoverage::windowRowsGoWithTheirWindows()
{
    // The rows whose handlers use a window are there while it is...
    const QList<Command> popupRows = {Command::ShowSavedSettings, Command::GetPath, Command::Evaluate,
                                      Command::PrintList,         Command::ShowHelp, Command::ShowAbout,
                                      Command::FindAll};
    const QList<Command> windowRows = {Command::ApplyLayout, Command::ResizeLayout, Command::MonoFont,
                                       Command::FontSize};
    for (Command c : popupRows + windowRows)
        QVERIFY2(m_t->app.commands().contains(c), qPrintable(commandName(c)));
    // ...and go with it, so no command reaches a window that is gone.
    m_popups.reset();
    for (Command c : popupRows) {
        QVERIFY2(!m_t->app.commands().contains(c), qPrintable(commandName(c)));
        QVERIFY(!m_t->app.runner().run({c}));
    }
    m_form.reset();
    for (Command c : windowRows)
        QVERIFY2(!m_t->app.commands().contains(c), qPrintable(commandName(c)));
    // The logic's own rows stay.
    QVERIFY(m_t->app.commands().contains(Command::Paste));
    QVERIFY(m_t->app.commands().contains(Command::AcceptOption));
}

QTEST_MAIN(TestCommandCoverage)
#include "tst_commandcoverage.moc"
