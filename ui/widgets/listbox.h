#pragma once

#include <QListView>

class QKeyEvent;
class QMimeData;

// The list control `List1`: one row selected at a time, every key handed to
// its owner first. The owner lets the list move its selection itself for the
// navigation keys through `moveByKey`; Left and Right move it as Up and Down
// do. A row wider than the list is cut at the right edge: the list never
// scrolls sideways.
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
    // Text dropped on the list, from another program or from the list itself.
    void dropped(const QMimeData *data);
    // A right click on the list asks for the menu of commands; the keys that
    // open it are the keyboard map's.
    void menuWanted();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    // A click never leaves the list without a selection.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
};
