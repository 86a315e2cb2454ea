#include "findallmodel.h"

#include "findallsession.h"

#include <QPoint>

FindAllModel::FindAllModel(const FindAllSession &session, QObject *parent)
    : QAbstractListModel(parent), m_session(session)
{
    connect(&session, &FindAllSession::rowsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int FindAllModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_session.rowCount();
}

QVariant FindAllModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_session.rowCount())
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_session.spokenRow(row, shownLength);
    case MarksRole: {
        // The marks stand in the item's text, which ends the row.
        const qsizetype head =
            m_session.spokenRow(row, shownLength).size() - m_session.rowText(row, shownLength).size();
        QVariantList marks;
        for (const FindQuery::Mark &mark : m_session.rowMarks(row, shownLength))
            marks.append(QPoint(int(head + mark.start), int(mark.length)));
        return marks;
    }
    default:
        return {};
    }
}
