#pragma once

#include <QString>

#include <functional>

// The operation that waits for the option picker or for gather's second
// click: "wrap", "gather", "splitPaste", or empty when none waits. Esc, a
// mouse press on the main window, a resize and a layout change clear it.
class PendingOp
{
public:
    const QString &name() const { return m_name; }
    void set(const QString &name) { m_name = name; }
    void clear() { m_name.clear(); }

    // A click on a row may end the waiting operation instead of copying the
    // row: `taker` says whether it took the click.
    void setRowClickTaker(std::function<bool()> taker) { m_rowClickTaker = std::move(taker); }
    // Whether the waiting operation took this click on a row.
    bool takeRowClick() { return m_rowClickTaker && m_rowClickTaker(); }

private:
    QString m_name;
    std::function<bool()> m_rowClickTaker;
};
