#include "clock.h"

double SystemClock::timeOfDay()
{
    const QTime t = QTime::currentTime();
    return t.msecsSinceStartOfDay() / 1000.0;
}

QDate SystemClock::today()
{
    return QDate::currentDate();
}

QDateTime SystemClock::now()
{
    return QDateTime::currentDateTime();
}
