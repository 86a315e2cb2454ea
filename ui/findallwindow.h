#pragma once

#include "commandtable.h"
#include "popupcommands.h"

#include <QWidget>

class FindAllModel;
class FindAllSession;
class QLabel;
class SpokenNote;
class QLineEdit;
class QListView;

// The find window over every list: a box for the words, the items found and
// a line that counts them. The caret stays in the box: Up, Down, Page Up and
// Page Down move through the items, Enter puts the chosen one on the
// clipboard, Ctrl+Enter also shows it in its list, Esc closes. The window
// keeps its text and place until the program ends.
class FindAllWindow : public QWidget
{
    Q_OBJECT

public:
    FindAllWindow(FindAllSession &session, const PopupCommands &commands, QWidget *owner);

    // Shows the window (where it was last, else over its owner) with the
    // text kept and looks for it again in the lists as they are now.
    void open();

    QLineEdit *box() const { return m_box; }
    QListView *results() const { return m_results; }
    QLabel *countLine() const { return m_count; }
    // What the screen reader was told last.
    SpokenNote *spoken() const { return m_spoken; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void registerCommands();
    void rowsChanged();
    void countChanged(const QString &line);
    int currentRow() const;
    // Hides the window, lets go of the lists read and gives the list the focus.
    void closeWindow();

    FindAllSession &m_session;
    CommandRunner &m_runner;
    QWidget &m_owner;
    QLineEdit *m_box = nullptr;
    QListView *m_results = nullptr;
    QLabel *m_count = nullptr;
    SpokenNote *m_spoken = nullptr;
    FindAllModel *m_model = nullptr;
    bool m_placed = false;
    // Held while this is the find window; gone before its controls.
    CommandRows m_rows;
};
