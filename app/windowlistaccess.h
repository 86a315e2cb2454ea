#pragma once

#include "scriptcommands.h"

class Folders;
class Intake;
class ListSelection;
class ListStore;

// What the window's lists are made of.
struct WindowLists
{
    // The lists folder.
    const Folders &folders;
    // The shown list.
    ListStore &list;
    // The list numbers and names.
    ListSelection &lists;
    // The window's new items.
    Intake &intake;
};

// The lists as the running window has them, for command lines that reach it.
// With the window idle, an item added to the current list goes in as a new
// item of the window (shown and selected at once); other lists are written
// on their files. With the window busy (a command running, a box open), every
// list is read and written on its file, as another program does, and the
// window reloads the change as it reloads theirs.
class WindowListAccess : public ListAccess
{
public:
    enum class Mode { Idle, Busy };

    WindowListAccess(const WindowLists &window, Mode mode);

    int currentList() override;
    bool listExists(int n) override;
    QString listName(int n) override;
    QStringList items(int n) override;
    std::optional<int> selectedItem(int n) override;
    AddResult append(int n, const QString &text) override;
    FindAll::Scope findScope(int n) override;

private:
    bool isShown(int n) const;
    QString pathOf(int n) const;

    WindowLists m_window;
    Mode m_mode;
};
