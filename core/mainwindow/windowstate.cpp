#include "windowstate.h"

void WindowState::placeMainWindow(const QRect &twips)
{
    m_mainWindowTwips = twips;
    emit mainWindowPlaced(twips);
}

void WindowState::setShrinkMode(bool compact)
{
    if (compact == m_shrinkMode)
        return;
    m_shrinkMode = compact;
    emit shrinkModeChanged(compact);
}

void WindowState::setFontSize(int points)
{
    if (points == m_fontSize)
        return;
    m_fontSize = points;
    emit fontSizeChanged(points);
}
