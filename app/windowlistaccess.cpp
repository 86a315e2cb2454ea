#include "windowlistaccess.h"

#include "apperror.h"
#include "filelistaccess.h"
#include "folders.h"
#include "intake.h"
#include "listselection.h"
#include "liststore.h"

#include <QFileInfo>

WindowListAccess::WindowListAccess(const WindowLists &window, Mode mode) : m_window(window), m_mode(mode) {}

QString WindowListAccess::pathOf(int n) const
{
    return FileListAccess::listPath(m_window.folders.appDir(), n);
}

bool WindowListAccess::isShown(int n) const
{
    return pathOf(n) == m_window.list.listPath();
}

int WindowListAccess::currentList()
{
    for (int n = 1; n <= ListSelection::listCount; ++n) {
        if (isShown(n))
            return n;
    }
    return m_window.lists.listNumber() + 1;
}

bool WindowListAccess::listExists(int n)
{
    return QFileInfo::exists(pathOf(n));
}

QString WindowListAccess::listName(int n)
{
    return m_window.lists.listName(n - 1);
}

QStringList WindowListAccess::items(int n)
{
    if (!isShown(n) || m_mode == Mode::Busy)
        return FileListAccess(m_window.folders.appDir()).items(n);
    QStringList out;
    for (int i = 0; i < m_window.list.count(); ++i)
        out.append(m_window.list.item(i));
    return out;
}

std::optional<int> WindowListAccess::selectedItem(int n)
{
    if (!isShown(n) || m_window.list.selectedRow() < 0)
        return std::nullopt;
    return m_window.list.currentItem();
}

WindowListAccess::AddResult WindowListAccess::append(int n, const QString &text)
{
    if (!isShown(n) || m_mode == Mode::Busy)
        return FileListAccess::appendTo(pathOf(n), text);
    ListStore &list = m_window.list;
    const bool full = list.count() >= ListStore::maxItems || list.fileHoldsHiddenLines();
    // The window's own new item: it says when the list is full, and shows and
    // selects the item at once.
    const bool written = m_window.intake.newItem(text);
    if (full)
        return AddResult::Full;
    if (!written)
        throw AppError(57, QStringLiteral("the window could not add the item; it shows why"));
    return AddResult::Added;
}

FindAll::Scope WindowListAccess::findScope(int n)
{
    FindAll::Scope scope = FindAll::Scope::commandLine(m_window.folders.appDir(), n);
    const ListStore &list = m_window.list;
    // The shown list's bytes, while its file still holds them: not read twice.
    for (int k = 1; k <= ListSelection::listCount; ++k) {
        if (isShown(k) && list.loadedFileBytes()) {
            scope.shownList = k;
            scope.shown = HeldListBytes{*list.loadedFileBytes(), list.loadedIdentity()};
        }
    }
    return scope;
}
