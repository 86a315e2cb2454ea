#include "findallsession.h"

#include "clipboard.h"
#include "feedback.h"
#include "folders.h"
#include "listselection.h"
#include "liststore.h"
#include "listswitcher.h"

#include <algorithm>

FindAllSession::FindAllSession(const Folders &folders, const ListSelection &lists, ListStore &list,
                               Clipboard &clipboard, Feedback &feedback, ListSwitcher &switcher)
    : m_folders(folders), m_lists(lists), m_list(list), m_clipboard(clipboard), m_feedback(feedback),
      m_switcher(switcher)
{
    connect(&m_worker, &FindAllWorker::found, this, &FindAllSession::answered);
}

void FindAllSession::type(const QString &text)
{
    m_typed = text;
    refresh();
}

void FindAllSession::refresh()
{
    const QString folder = m_folders.appDir();
    const int shown = m_lists.listNumber() + 1;
    std::optional<HeldListBytes> held;
    // The shown list's bytes, while they are still its file's: not read twice.
    if (const QByteArray *bytes = m_list.loadedFileBytes();
        bytes && m_list.listPath() == FindAll::listPath(folder, shown))
        held = HeldListBytes{*bytes, m_list.loadedIdentity()};
    const FindQuery query(m_typed);
    if (query.isEmpty()) {
        // Nothing to look for: no rows, and no search left running.
        m_worker.abandon();
        answered(FindAllAnswer{m_worker.generation(), m_typed, query, {}});
        return;
    }
    m_worker.start(m_typed, FindAll::Scope::window(folder, shown, std::move(held)));
}

void FindAllSession::answered(const FindAllAnswer &answer)
{
    m_answer = answer;
    m_groupStarts.clear();
    m_rowCount = 0;
    for (const FindAll::Group &group : std::as_const(m_answer.result.groups)) {
        m_groupStarts.append(m_rowCount);
        m_rowCount += int(group.hits.size());
    }
    emit rowsChanged();
    const QString line = FindAll::countLine(m_answer.query, m_answer.result);
    if (line != m_countLine) {
        m_countLine = line;
        emit countLineChanged(line);
    }
}

std::pair<const FindAll::Group *, int> FindAllSession::locate(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return {nullptr, 0};
    const auto it = std::upper_bound(m_groupStarts.begin(), m_groupStarts.end(), row) - 1;
    const qsizetype group = it - m_groupStarts.begin();
    return {&m_answer.result.groups.at(group), row - *it};
}

int FindAllSession::listOf(int row) const
{
    const auto [group, at] = locate(row);
    return group ? group->list : 0;
}

int FindAllSession::itemOf(int row) const
{
    const auto [group, at] = locate(row);
    return group ? group->hits.at(at) : -1;
}

QString FindAllSession::rowText(int row, qsizetype length) const
{
    const auto [group, at] = locate(row);
    return group ? group->items->prefix(group->hits.at(at), length) : QString();
}

QList<FindQuery::Mark> FindAllSession::rowMarks(int row, qsizetype length) const
{
    return m_answer.query.marks(rowText(row, length));
}

QString FindAllSession::spokenRow(int row, qsizetype length) const
{
    const auto [group, at] = locate(row);
    if (!group)
        return QString();
    return FindAll::spokenRow(group->list, m_lists.listName(group->list - 1), group->hits.at(at) + 1,
                              rowText(row, length));
}

void FindAllSession::pick(int row)
{
    const auto [group, at] = locate(row);
    if (!group)
        return;
    m_clipboard.clear();
    m_clipboard.setText(group->items->text(group->hits.at(at)));
    m_feedback.setTitle();
}

void FindAllSession::pickAndSwitch(int row)
{
    const auto [group, at] = locate(row);
    if (!group)
        return;
    const int list = group->list;
    const int item = group->hits.at(at);
    pick(row);
    m_switcher.switchToItem(list - 1, qint16(item));
}

void FindAllSession::release()
{
    m_worker.release();
    m_answer = FindAllAnswer();
    m_groupStarts.clear();
    m_rowCount = 0;
    emit rowsChanged();
}
