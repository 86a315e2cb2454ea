#include "killedchild.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int diedAtThePoint = 42;
constexpr int ranThrough = 43;
} // namespace

bool killedAt(FaultPoints::Point point, const std::function<void()> &body,
              const std::function<void(const QString &path)> &beforeDying)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        FaultPoints::setHook([&](FaultPoints::Point p, const QString &path) {
            if (p == point) {
                if (beforeDying)
                    beforeDying(path);
                ::_exit(diedAtThePoint);
            }
            return 0;
        });
        try {
            body();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(ranThrough);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == diedAtThePoint;
}
