#pragma once

#include <QStyledItemDelegate>

// Paints a row of the find window with the words found in bold.
class FindAllRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
