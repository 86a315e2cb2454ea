#include "findallrowdelegate.h"

#include "findallmodel.h"

#include <QApplication>
#include <QPainter>
#include <QPoint>

void FindAllRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(2, 0, -2, 0);
    const QPalette::ColorRole role = (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    QFont bold = opt.font;
    bold.setBold(true);
    painter->save();
    painter->setClipRect(area);
    painter->setPen(opt.palette.color(QPalette::Active, role));
    int x = area.left();
    qsizetype at = 0;
    auto draw = [&](qsizetype from, qsizetype to, const QFont &font) {
        if (to <= from)
            return;
        const QString part = text.mid(from, to - from);
        painter->setFont(font);
        painter->drawText(QRect(x, area.top(), area.right() - x + 1, area.height()),
                          Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, part);
        x += QFontMetrics(font).horizontalAdvance(part);
    };
    for (const QVariant &v : index.data(FindAllModel::MarksRole).toList()) {
        const QPoint mark = v.toPoint();
        draw(at, mark.x(), opt.font);
        draw(mark.x(), mark.x() + mark.y(), bold);
        at = mark.x() + mark.y();
        if (x > area.right())
            break;
    }
    draw(at, text.size(), opt.font);
    painter->restore();
}
