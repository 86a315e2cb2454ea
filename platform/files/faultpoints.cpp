#include "faultpoints.h"

#include "apperror.h"

namespace {
FaultPoints::Hook &installed()
{
    static FaultPoints::Hook hook;
    return hook;
}
} // namespace

namespace FaultPoints {

void setHook(Hook hook)
{
    installed() = std::move(hook);
}

void hit(Point point, const QString &path, bool creating)
{
    const Hook &hook = installed();
    if (!hook)
        return;
    if (const int err = hook(point, path))
        throw AppError::fromErrno(err, creating);
}

} // namespace FaultPoints
