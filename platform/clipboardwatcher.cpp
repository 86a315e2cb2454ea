#include "clipboardwatcher.h"

#include "qtclipboardwatcher.h"
#include "wlpastewatcher.h"

#include <QGuiApplication>

std::unique_ptr<ClipboardWatcher> ClipboardWatcher::forDesktop()
{
    const QString platform = QGuiApplication::platformName();
    const bool waylandSession = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (platform == QLatin1String("wayland"))
        return std::make_unique<WlPasteWatcher>(WlPasteWatcher::Toolkit::Wayland);
    // X programs and Wayland programs share the clipboard only while an X
    // window has the focus: the Wayland side is watched as well.
    if (platform == QLatin1String("xcb") && waylandSession)
        return std::make_unique<WlPasteWatcher>(WlPasteWatcher::Toolkit::XWayland);
    return std::make_unique<QtClipboardWatcher>(false);
}

void ClipboardWatcher::noteOwnText(const QString &text)
{
    m_knownText = text;
    m_hasKnownText = true;
    m_knownSecret = false;
    m_ownText = text;
    m_hasOwnText = true;
}

void ClipboardWatcher::report(const ClipboardChange &change)
{
    ClipboardChange told = change;
    // The mark may be missed when another selection comes while it is read;
    // the text the program put there last is its own copy all the same.
    if (m_hasOwnText && told.text == m_ownText)
        told.ownCopy = true;
    else if (!told.ownCopy)
        m_hasOwnText = false;
    m_knownText = told.text;
    m_hasKnownText = true;
    m_knownSecret = told.secret;
    emit changed(told);
}
