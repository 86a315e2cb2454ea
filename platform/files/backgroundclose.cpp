#include "backgroundclose.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>

namespace {

bool large(int fd, nlink_t links)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= BackgroundClose::largeFileBytes && st.st_nlink == links;
}

} // namespace

namespace BackgroundClose {

void release(int fd)
{
    if (fd < 0)
        return;
    if (large(fd, 0)) {
        try {
            std::thread([fd] { (void)::close(fd); }).detach();
            return;
        } catch (const std::system_error &) {
            // No thread to be had: closed here, only slower.
        }
    }
    (void)::close(fd);
}

int holdIfLarge(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    // A file with a second name is not freed by the rename anyway.
    if (!large(fd, 1)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace BackgroundClose
