#pragma once

#include "faultpoints.h"

#include <functional>

// Runs `body` in a child process that dies at once, as if killed, when it
// reaches the step `point` (no destructor runs, nothing is cleaned up);
// `beforeDying`, when given, runs in the child just before. Returns true when
// the child died at that step, false when it ran through or failed otherwise.
bool killedAt(FaultPoints::Point point, const std::function<void()> &body,
              const std::function<void(const QString &path)> &beforeDying = {});
