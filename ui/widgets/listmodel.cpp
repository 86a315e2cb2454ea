#include "listmodel.h"

#include "liststore.h"
#include "textrules.h"

#include <QMimeData>

ListModel::ListModel(ListStore &store, QObject *parent)
    : QAbstractListModel(parent), m_store(store)
{
    connect(&store, &ListStore::itemsAboutToReset, this, [this] { beginResetModel(); });
    connect(&store, &ListStore::itemsReset, this, [this] { endResetModel(); });
    connect(&store, &ListStore::invertOrderChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_store.count();
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_store.count())
        return QVariant();
    if (role == Qt::DisplayRole) {
        // Only the start a row can show is decoded, not the whole item.
        QString shown = m_store.itemPrefix(m_store.indexOfRow(index.row()), shownLength);
        // A row is one line: a lone LF (which ends no item) or a Unicode line
        // or paragraph separator would otherwise break the row and make every
        // row that tall. Only the shown text changes; the item keeps them.
        for (QChar &c : shown) {
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
                || c == QChar::ParagraphSeparator)
                c = QLatin1Char(' ');
        }
        return shown;
    }
    return QVariant();
}

Qt::ItemFlags ListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList ListModel::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData *ListModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty() || !indexes.first().isValid())
        return nullptr;
    auto *data = new QMimeData;
    data->setText(m_store.item(m_store.indexOfRow(indexes.first().row())));
    return data;
}

Qt::DropActions ListModel::supportedDragActions() const
{
    return Qt::CopyAction;
}
