#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

// Paints the rows of the list control. A row is cut at the list's right edge
// (the list never scrolls sideways), so only the start of a long row can be
// seen; laying out the rest of its up to 1,000 characters would cost most of
// the time of showing a list of big items. The text a row is given is cut
// well beyond the edge, where the cut cannot change what is seen.
class ListRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The start of `text` that covers `width` pixels in `metrics` with room
    // to spare, or `text` whole when it is short, when it holds right-to-left
    // characters (whose first characters may be shown further right) or when
    // no width is known.
    static QString visiblePart(const QString &text, const QFontMetrics &metrics, int width);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
