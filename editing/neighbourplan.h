#pragma once

#include <QString>

// What move up/down, merge prior/next and compare do to the list, decided in
// the rows the user sees and turned into file indices (the order of the item
// table and the list file). Up, down, prior and next are the displayed rows,
// so under inverted order they are the opposite neighbours in the file.
//
// Each plan either refuses, with the timed message to show, or names the
// selected item's file index and the indices the command works with.
namespace NeighbourPlan {

// The file index of display row `row` in a list of `rows` rows.
int fileIndex(int row, int rows, bool invertOrder);

struct Move
{
    QString refusal;       // the timed message when the move cannot be made
    qint16 current = -1;   // the selected item
    qint16 swapAt = -1;    // Swap exchanges this item and the next in the file
    qint16 loadAt = -1;    // the reload selects this item: the moved one
};

// `row` is the selected display row, -1 when none.
Move moveUp(int row, int rows, bool invertOrder);
Move moveDown(int row, int rows, bool invertOrder);

struct Merge
{
    QString refusal;       // the timed message when there is nothing to merge
    qint16 current = -1;   // the selected item, which receives the neighbour's text
    qint16 absorbed = -1;  // the neighbour that is appended and then erased
    qint16 loadAt = -1;    // the merged item's index once the neighbour is gone
};

Merge mergePrior(int row, int rows, bool invertOrder);
Merge mergeNext(int row, int rows, bool invertOrder);

// The text between the selected item and the neighbour appended to it.
inline QString mergeJoint() { return QStringLiteral("   "); }

struct Compare
{
    QString refusal;
    qint16 current = -1;   // the selected item
    qint16 other = -1;     // the item on the row below it
};

Compare compare(int row, int rows, bool invertOrder);

// "item 3  matches item 4" or "item 3  does not match item 4": the file
// indices shown as numbers from 1, each after one space.
QString compareMessage(qint16 current, qint16 other, bool equal);

} // namespace NeighbourPlan
