#include "optionpickerpopup.h"

#include "accessiblenames.h"
#include "controls.h"
#include "windowlayout.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>

#include <algorithm>

using WindowLayout::toPixels;

OptionPickerPopup::OptionPickerPopup(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    m_optionList = new QListWidget(this);
    m_optionList->setObjectName(QStringLiteral("option_list"));
    m_optionList->setFont(Controls::font(Controls::monoFamily, 9, true));
    QPalette lp = m_optionList->palette();
    lp.setColor(QPalette::Text, Qt::blue);
    m_optionList->setPalette(lp);
    m_optionList->setGeometry(toPixels(QRect(40, 40, 460, 1660)));
    // The list is too small for scroll bars: they would hide the choices
    // themselves. The rows shrink instead, so that all of them stand in it.
    m_optionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_optionList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_optionList->setTextElideMode(Qt::ElideNone);
    m_optionList->setUniformItemSizes(true);
    m_optionList->installEventFilter(this);
    connect(m_optionList, &QListWidget::itemDoubleClicked, this, &OptionPickerPopup::option_list_DblClick);
}

void OptionPickerPopup::fill(const QStringList &rows, int selectedRow, const QString &toolTip, const QRect &geometryTwips)
{
    m_optionList->clear();
    m_optionList->addItems(rows);
    // A blank row chooses nothing; it is said as what it is.
    for (int row = 0; row < m_optionList->count(); ++row) {
        QListWidgetItem *item = m_optionList->item(row);
        if (item->text().trimmed().isEmpty())
            item->setData(Qt::AccessibleTextRole, QStringLiteral("blank"));
    }
    if (!rows.isEmpty()) {
        // The list's own inner area: its viewport is laid out only when shown.
        const QRect view = m_optionList->contentsRect();
        const int rowHeight = std::max(1, std::min(m_optionList->fontMetrics().height(),
                                                   view.height() / int(rows.size())));
        for (int row = 0; row < m_optionList->count(); ++row)
            m_optionList->item(row)->setSizeHint(QSize(view.width(), rowHeight));
    }
    m_optionList->setCurrentRow(selectedRow);
    m_optionList->setToolTip(toolTip);
    // The instructions name the window, which a screen reader says as it
    // comes up, and describe the list of choices.
    setAccessibleName(AccessibleNames::unpadded(toolTip));
    AccessibleNames::setName(m_optionList, QStringLiteral("choices"));
    m_optionList->setAccessibleDescription(AccessibleNames::unpadded(toolTip));
    setGeometry(toPixels(geometryTwips));
}

int OptionPickerPopup::selectedRow() const
{
    const QList<QListWidgetItem *> selected = m_optionList->selectedItems();
    return selected.isEmpty() ? -1 : m_optionList->row(selected.first());
}

bool OptionPickerPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_optionList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
            option_list_KeyDown(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OptionPickerPopup::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        deactivated();
    QWidget::changeEvent(event);
}

void OptionPickerPopup::option_list_KeyDown(QKeyEvent *event)
{
    if (m_ended)
        return;
    m_ended = true;
    if (event->key() == Qt::Key_Escape)
        emit dismissed();
    else
        emit accepted(selectedRow());
}

void OptionPickerPopup::option_list_DblClick(QListWidgetItem *)
{
    if (m_ended)
        return;
    m_ended = true;
    emit accepted(selectedRow());
}

void OptionPickerPopup::deactivated()
{
    if (m_ended)
        return;
    m_ended = true;
    emit dismissed();
}
