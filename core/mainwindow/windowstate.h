#pragma once

#include <QObject>
#include <QRect>

// What the logic keeps of the main window: its place in twips, the compact
// layout and the list's font size. The window applies them as they change.
class WindowState : public QObject
{
    Q_OBJECT

public:
    // The main window's place and size in twips, as the window last reported it.
    const QRect &mainWindowTwips() const { return m_mainWindowTwips; }
    void setMainWindowTwips(const QRect &r) { m_mainWindowTwips = r; }
    // Start-up's placement of the main window: records it and asks the window
    // to move there (mainWindowPlaced).
    void placeMainWindow(const QRect &twips);

    // The compact window; the window applies its layout on shrinkModeChanged.
    bool shrinkMode() const { return m_shrinkMode; }
    void setShrinkMode(bool compact);

    // The list font size in points (the font bar, 6..14).
    int fontSize() const { return m_fontSize; }
    void setFontSize(int points);

signals:
    void mainWindowPlaced(const QRect &twips);
    void shrinkModeChanged(bool compact);
    void fontSizeChanged(int points);

private:
    QRect m_mainWindowTwips;
    bool m_shrinkMode = false;
    int m_fontSize = 9;
};
