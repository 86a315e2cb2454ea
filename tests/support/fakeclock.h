#pragma once

#include "clock.h"

// A clock that stands still until a test moves it.
class FakeClock : public Clock
{
public:
    double timeOfDay() override { return m_now.time().msecsSinceStartOfDay() / 1000.0; }
    QDate today() override { return m_now.date(); }
    QDateTime now() override { return m_now; }

    void set(const QDateTime &t) { m_now = t; }
    void advance(double seconds) { m_now = m_now.addMSecs(qint64(seconds * 1000)); }

private:
    QDateTime m_now{QDate(2026, 3, 14), QTime(9, 26, 53)};
};
