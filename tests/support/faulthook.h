#pragma once

#include "faultpoints.h"

#include <QList>
#include <QString>

#include <functional>

// Installs a fault hook for the life of the object: the step `point` fails
// with `err` (its `nth` passage, counting from 1; 0 for every passage), and
// `action`, when given, runs at every step first, as another program would
// act at that moment. Records the steps it saw.
class FaultHook
{
public:
    using Point = FaultPoints::Point;

    FaultHook(Point point, int err, int nth = 1) : m_point(point), m_err(err), m_nth(nth) { install(); }
    explicit FaultHook(std::function<void(Point, const QString &)> action) : m_action(std::move(action))
    {
        install();
    }
    ~FaultHook() { FaultPoints::setHook({}); }
    FaultHook(const FaultHook &) = delete;
    FaultHook &operator=(const FaultHook &) = delete;

    QList<Point> seen;

private:
    void install()
    {
        FaultPoints::setHook([this](Point p, const QString &path) {
            seen.append(p);
            if (m_action)
                m_action(p, path);
            if (m_err == 0 || p != m_point)
                return 0;
            ++m_passed;
            return (m_nth == 0 || m_passed == m_nth) ? m_err : 0;
        });
    }

    Point m_point = Point::StageOpen;
    int m_err = 0;
    int m_nth = 1;
    int m_passed = 0;
    std::function<void(Point, const QString &)> m_action;
};
