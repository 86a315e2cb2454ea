#pragma once

#include "scriptcommands.h"

class App;

// The lists as the running window has them, for command lines that reach it:
// an item added to the current list goes in as a new item of the window
// (shown and selected at once); other lists are written on their files.
class WindowListAccess : public ListAccess
{
public:
    explicit WindowListAccess(App &app);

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
};
