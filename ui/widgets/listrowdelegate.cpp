#include "listrowdelegate.h"

#include "textrules.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStringView>

namespace {

// Characters below this many are laid out whole: cutting them saves nothing.
constexpr qsizetype shortText = 64;

bool holdsRightToLeft(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace

QString ListRowDelegate::visiblePart(const QString &text, const QFontMetrics &metrics, int width)
{
    if (text.size() <= shortText || width <= 0 || holdsRightToLeft(text))
        return text;
    // Cut only where the start alone reaches past the edge by more than the
    // widest character: whatever follows is drawn beyond the edge.
    const int reach = width + 2 * metrics.maxWidth();
    qsizetype n = qMax<qsizetype>(shortText, 2 * qsizetype(reach) / qMax(1, metrics.averageCharWidth()));
    while (n < text.size()) {
        const QString head = leftWhole(text, n);
        if (metrics.horizontalAdvance(head) > reach)
            return head;
        n *= 2;
    }
    return text;
}

void ListRowDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto *view = qobject_cast<const QAbstractItemView *>(option->widget);
    if (!view)
        return;
    // The row's text begins at or right of the row's left edge.
    const int width = view->viewport()->width() - qMax(0, option->rect.left());
    option->text = visiblePart(option->text, option->fontMetrics, width);
}
