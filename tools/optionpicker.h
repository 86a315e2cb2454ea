#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class Desk;
class ErrorReport;
class PendingOp;
class WindowState;

// The option picker's logic: which rows it offers, where it stands, and what
// its two ends do. The operation named in the pending operation runs on
// acceptance with the chosen row. The picker window shows this state and
// reports Enter, a double-click, Esc and the loss of activation.
class OptionPicker : public QObject
{
    Q_OBJECT

public:
    static constexpr int widthTwips = 555;
    static constexpr int heightTwips = 1755;
    // Its place below and right of the main window's top left corner.
    static constexpr int offsetTopTwips = 2600;
    static constexpr int offsetLeftTwips = 1100;

    OptionPicker(ErrorReport &errors, Desk &desk, PendingOp &pending, const WindowState &window);

    // The operation `name` runs with the chosen row when the picker is
    // accepted while `name` is pending.
    void addOperation(const QString &name, std::function<void(int row)> operation);

    // Fills the picker with `rows`, selects `selectedRow`, sets its tool tip,
    // places it beside the main window and shows it (not modal). A picker
    // still open is replaced: there is one.
    void open(const QStringList &rows, int selectedRow, const QString &toolTip);

    // Enter or a double-click with the selected row (-1 when none): the
    // pending operation is taken and cleared, the picker hidden, the focus
    // given back to the list, the operation run, the picker closed. A name
    // that is no operation shows "unknown function: " and the name.
    void acceptPicker(int row);
    // Esc or the loss of activation: nothing waits any more, the focus goes
    // back to the list and the picker closes.
    void closePicker();

    bool isOpen() const { return m_open; }
    const QStringList &rows() const { return m_rows; }
    int selectedRow() const { return m_selectedRow; }
    const QString &toolTip() const { return m_toolTip; }
    // The picker's place and size in twips, screen coordinates.
    const QRect &geometryTwips() const { return m_geometry; }

signals:
    // A picker is to be shown with the state above, replacing any other.
    void opened();
    // The picker is to be hidden, and closed (destroyed).
    void hidden();
    void closed();

private:
    ErrorReport &m_errors;
    Desk &m_desk;
    PendingOp &m_pending;
    const WindowState &m_window;
    std::map<QString, std::function<void(int)>> m_operations;
    bool m_open = false;
    QStringList m_rows;
    int m_selectedRow = -1;
    QString m_toolTip;
    QRect m_geometry;
};
