#include "optionpicker.h"

#include "desk.h"
#include "errorreport.h"
#include "guarded.h"
#include "pendingop.h"
#include "product.h"
#include "windowstate.h"

OptionPicker::OptionPicker(ErrorReport &errors, Desk &desk, PendingOp &pending, const WindowState &window)
    : m_errors(errors), m_desk(desk), m_pending(pending), m_window(window)
{
}

void OptionPicker::addOperation(const QString &name, std::function<void(int row)> operation)
{
    m_operations[name] = std::move(operation);
}

void OptionPicker::open(const QStringList &rows, int selectedRow, const QString &toolTip)
{
    const QRect main = m_window.mainWindowTwips();
    m_rows = rows;
    m_selectedRow = selectedRow;
    m_toolTip = toolTip;
    m_geometry = QRect(main.left() + offsetLeftTwips, main.top() + offsetTopTwips, widthTwips, heightTwips);
    m_open = true;
    emit opened();
}

void OptionPicker::acceptPicker(int row)
{
    const QString name = m_pending.name();
    m_pending.clear();
    emit hidden();
    m_desk.Return_Focus_To_List();
    const auto operation = m_operations.find(name);
    // The operation reports its own failures; the picker closes whatever happens.
    guarded(m_errors, false, [&] {
        if (operation != m_operations.end())
            operation->second(row);
        else
            m_desk.messageBox(QStringLiteral("unknown function: ") + name, MessageButtons::Ok,
                              Product::programTitle(), false);
    });
    m_open = false;
    emit closed();
}

void OptionPicker::closePicker()
{
    m_pending.clear();
    m_desk.Return_Focus_To_List();
    m_open = false;
    emit closed();
}
