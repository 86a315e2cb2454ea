#pragma once

#include <QAbstractListModel>

class ListStore;

// The rows of `List1`: the item table in display order. A row shows at most
// the first 1000 characters of its item; the item itself is never cut.
class ListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr qsizetype shownLength = 1000;

    explicit ListModel(ListStore &store, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A dragged row carries its whole item as plain text.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    ListStore &m_store;
};
