#include "qtdesk.h"

#include "iteminputdialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

#include <cstdlib>
#include <utility>

QtDesk::QtDesk(Clipboard &clipboard) : m_clipboard(clipboard)
{
}

QtDesk::~QtDesk()
{
    delete m_timedMessage;
}

MessageAnswer QtDesk::messageBox(const QString &text, MessageButtons buttons, const QString &title,
                                 bool warning)
{
    const QPointer<QWidget> owner = messageOwner();
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, title, text,
                    QMessageBox::NoButton, owner);
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    const int answer = box.exec();
    giveFocusBack(owner);
    m_answeredOver = owner;
    switch (answer) {
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
}

void QtDesk::showTimedMessage(const QString &text, const QRect &geometryTwips, int intervalMs)
{
    if (!m_timedMessage) {
        m_timedMessage = new TimedNote(m_mainWindow);
        connect(m_timedMessage, &TimedNote::escapePressed, this, &QtDesk::timedMessageEscaped);
    }
    m_timedMessage->showMessage(text, geometryTwips, intervalMs);
}

std::optional<QString> QtDesk::inputBox(const QString &prompt, const QString &title,
                                        const QString &defaultText)
{
    bool ok = false;
    const QPointer<QWidget> owner = messageOwner();
    const QString text = QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, defaultText, &ok);
    giveFocusBack(owner);
    if (!ok)
        return std::nullopt;
    return text;
}

QWidget *QtDesk::messageOwner() const
{
    // A box belongs to the window the user is working in when it opens (a
    // button of the math evaluator, Print List's print), so it stands over
    // that window; the main window takes what comes while none of the
    // program's windows is active, as a timer tick in the background.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // The timed pop-up goes by itself: a box never stands on it.
    if (QWidget *active = QApplication::activeWindow();
        active && active->isVisible() && active != m_timedMessage)
        return active;
    return m_mainWindow;
}

void QtDesk::giveFocusBack(QWidget *owner)
{
    // Whatever window the desktop picks once the box has gone, the keys go
    // back to the window that asked, to the control that had them there.
    if (owner && owner->isVisible() && !owner->isMinimized())
        owner->activateWindow();
}

ItemInputDialog &QtDesk::itemInputBox()
{
    // Closed with its close box, the window starts afresh with its design values.
    if (m_itemInput && m_itemInput->unloaded())
        delete m_itemInput;
    if (!m_itemInput)
        m_itemInput = new ItemInputDialog(m_mainWindow, &m_clipboard);
    return *m_itemInput;
}

QString QtDesk::getNewItemText(const QString &caption, const QString &prompt, bool &multiItemMode)
{
    return itemInputBox().getNewItemText(caption, prompt, multiItemMode);
}

QString QtDesk::getEditedText(const QString &caption, const QString &prompt, const QString &initialText)
{
    return itemInputBox().getEditedText(caption, prompt, initialText);
}

bool QtDesk::itemInputBoxVisible()
{
    return m_itemInput && m_itemInput->isVisible();
}

bool QtDesk::timedMessageVisible()
{
    return m_timedMessage && m_timedMessage->isVisible();
}

void QtDesk::closeTimedMessage()
{
    if (m_timedMessage)
        m_timedMessage->hide();
}

void QtDesk::Return_Focus_To_List()
{
    while (timedMessageVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QWidget *list = m_mainWindow ? m_mainWindow->focusProxy() : nullptr;
    if (list && list->isVisible() && !itemInputBoxVisible())
        list->setFocus();
}

void QtDesk::processEvents()
{
    QCoreApplication::processEvents();
}

void QtDesk::showMainWindow()
{
    if (!m_mainWindow)
        return;
    // Right after a box answered over a pop-up (an error report from Print
    // List or the math evaluator) the main window comes into view, but the
    // keys stay with the pop-up the box belonged to.
    const QPointer<QWidget> answeredOver = std::exchange(m_answeredOver, nullptr);
    m_mainWindow->show();
    if (answeredOver && answeredOver != m_mainWindow && answeredOver->isVisible())
        return;
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void QtDesk::closePopups()
{
    // The pop-ups carry their form's name as object name; the math windows
    // (the Math Evaluator and its variable window) stay open.
    static const QStringList popups{QStringLiteral("Form2"), QStringLiteral("Form3"), QStringLiteral("Form4"),
                                    QStringLiteral("Form5"), QStringLiteral("Form6"), QStringLiteral("Form7"),
                                    QStringLiteral("Form8"), QStringLiteral("Form9")};
    if (m_timedMessage)
        m_timedMessage->close();
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w != m_mainWindow && w->isVisible() && popups.contains(w->objectName()))
            w->close();
    }
}

void QtDesk::endProgram()
{
    // At once: no closing steps, the settings are not saved.
    std::_Exit(1);
}
