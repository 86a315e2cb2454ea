#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;

// The option picker: a small borderless list of choices beside the main
// window. Enter or a double-click accepts the selected row; Esc, or another
// window becoming active, dismisses it. Each end is reported once.
class OptionPickerPopup : public QWidget
{
    Q_OBJECT

public:
    explicit OptionPickerPopup(QWidget *parent = nullptr);

    // Fills the list with `rows`, selects `selectedRow`, sets the list's tool
    // tip and places the window at `geometryTwips` (screen coordinates).
    void fill(const QStringList &rows, int selectedRow, const QString &toolTip, const QRect &geometryTwips);

    QListWidget *optionList() const { return m_optionList; }

signals:
    // Enter or a double-click, with the selected row (-1 when none).
    void accepted(int row);
    // Esc, or the picker lost the activation.
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void option_list_DblClick(QListWidgetItem *item);
    void option_list_KeyDown(QKeyEvent *event);
    void deactivated();
    int selectedRow() const;

    QListWidget *m_optionList = nullptr;
    bool m_ended = false;
};
