#pragma once

#include <QListView>

class QKeyEvent;

// The list control `List1`: one row selected at a time, every key handed to
// its owner first. The owner lets the list move its selection itself for the
// navigation keys through `moveByKey`.
class ListBox : public QListView
{
    Q_OBJECT

public:
    explicit ListBox(QWidget *parent = nullptr);

    // The selected row, -1 when none.
    int currentRow() const;
    // Selects `row` without raising any click.
    void selectRow(int row);
    // Moves the selection as the list control does by itself for `event`.
    void moveByKey(QKeyEvent *event);

signals:
    void keyDown(QKeyEvent *event);
    void keyUp(QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // Tab stays a key of the list's keyboard map.
    bool focusNextPrevChild(bool next) override;
    // A click never leaves the list without a selection.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
};
