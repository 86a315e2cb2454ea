#pragma once

#include <QAbstractListModel>

class FindAllSession;

// The rows of the find window: each item found, said as a screen reader
// reads it ("list 3 shopping, item 12: milk and eggs"), with where the words
// typed stand in it (MarksRole: a list of QPoint, start and length).
class FindAllModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int MarksRole = Qt::UserRole + 1;
    // The characters of an item a row shows.
    static constexpr qsizetype shownLength = 200;

    explicit FindAllModel(const FindAllSession &session, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const FindAllSession &m_session;
};
