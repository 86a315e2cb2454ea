#pragma once

#include "scriptcommands.h"

class App;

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

    WindowListAccess(App &app, Mode mode);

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

    App &m_app;
    Mode m_mode;
};
