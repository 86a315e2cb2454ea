#pragma once

#include <QDate>
#include <QDateTime>

// The time of day and the date, behind an interface so tests control time.
class Clock
{
public:
    virtual ~Clock() = default;

    // Seconds since local midnight, with fraction.
    virtual double timeOfDay() = 0;
    // Today's local date.
    virtual QDate today() = 0;
    // The current local date and time.
    virtual QDateTime now() = 0;
};

class SystemClock : public Clock
{
public:
    double timeOfDay() override;
    QDate today() override;
    QDateTime now() override;
};
