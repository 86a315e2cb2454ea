#include "neighbourplan.h"

namespace {

bool selected(int row, int rows)
{
    return row >= 0 && row < rows;
}

// An item number as the user sees it: index + 1 after one space.
QString shownNumber(qint16 index)
{
    return QStringLiteral(" ") + QString::number(index + 1);
}

} // namespace

int NeighbourPlan::fileIndex(int row, int rows, bool invertOrder)
{
    return invertOrder ? rows - 1 - row : row;
}

NeighbourPlan::Move NeighbourPlan::moveUp(int row, int rows, bool invertOrder)
{
    if (!selected(row, rows))
        return {QStringLiteral("Item not selected")};
    if (row == 0)
        return {QStringLiteral("Item cannot be moved up")};
    const qint16 c = qint16(fileIndex(row, rows, invertOrder));
    // The row above is the item before in the file, or after it when inverted.
    if (invertOrder)
        return {QString(), c, c, qint16(c + 1)};
    return {QString(), c, qint16(c - 1), qint16(c - 1)};
}

NeighbourPlan::Move NeighbourPlan::moveDown(int row, int rows, bool invertOrder)
{
    if (!selected(row, rows))
        return {QStringLiteral("Item not selected")};
    if (row > rows - 2)
        return {QStringLiteral("Item cannot be moved down")};
    const qint16 c = qint16(fileIndex(row, rows, invertOrder));
    if (invertOrder)
        return {QString(), c, qint16(c - 1), qint16(c - 1)};
    return {QString(), c, c, qint16(c + 1)};
}

NeighbourPlan::Merge NeighbourPlan::mergePrior(int row, int rows, bool invertOrder)
{
    if (rows <= 0)
        return {QStringLiteral("Nothing to merge")};
    if (!selected(row, rows))
        return {QStringLiteral("No item selected")};
    if (row == 0)
        return {QStringLiteral("No item prior")};
    const qint16 c = qint16(fileIndex(row, rows, invertOrder));
    // Normal order: the prior item stands before c, so once it is erased the
    // merged item has its index. Inverted: it stands after c, which keeps its own.
    if (invertOrder)
        return {QString(), c, qint16(c + 1), c};
    return {QString(), c, qint16(c - 1), qint16(c - 1)};
}

NeighbourPlan::Merge NeighbourPlan::mergeNext(int row, int rows, bool invertOrder)
{
    if (rows <= 0)
        return {QStringLiteral("Nothing to merge")};
    if (!selected(row, rows))
        return {QStringLiteral("No item selected")};
    if (row > rows - 2)
        return {QStringLiteral("No item following")};
    const qint16 c = qint16(fileIndex(row, rows, invertOrder));
    if (invertOrder)
        return {QString(), c, qint16(c - 1), qint16(c - 1)};
    return {QString(), c, qint16(c + 1), c};
}

NeighbourPlan::Compare NeighbourPlan::compare(int row, int rows, bool invertOrder)
{
    if (!selected(row, rows))
        return {QStringLiteral("Item not selected")};
    if (row > rows - 2)
        return {QStringLiteral("No item following")};
    const qint16 c = qint16(fileIndex(row, rows, invertOrder));
    return {QString(), c, qint16(invertOrder ? c - 1 : c + 1)};
}

QString NeighbourPlan::compareMessage(qint16 current, qint16 other, bool equal)
{
    return QStringLiteral("item") + shownNumber(current)
           + (equal ? QStringLiteral("  matches item") : QStringLiteral("  does not match item"))
           + shownNumber(other);
}
