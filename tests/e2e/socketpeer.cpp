// Another program at a Gleanbox endpoint, for the end-to-end tests:
//   socketpeer listen PATH LOG  listens at PATH (as a squatter would), writes
//                               every byte a caller sends to LOG and answers
//                               each caller with a forged acknowledgement and
//                               answer; it runs until it is stopped.
//   socketpeer idle PATH N      opens N connections to PATH that send
//                               nothing, prints "ready" and holds them until
//                               it is stopped.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

sockaddr_un addressOf(const char *path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof(address.sun_path) - 1);
    return address;
}

int listenAt(const char *path, const char *logPath)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = addressOf(path);
    ::unlink(path);
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, 16) != 0) {
        std::perror("listen");
        return 1;
    }
    ::chmod(path, 0777);
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        const int call = ::accept(fd, nullptr, nullptr);
        if (call < 0)
            continue;
        const int log = ::open(logPath, O_WRONLY | O_APPEND | O_CREAT, 0644);
        timeval wait{2, 0};
        ::setsockopt(call, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        char buffer[4096];
        ssize_t n;
        bool answered = false;
        while ((n = ::recv(call, buffer, sizeof(buffer), 0)) > 0) {
            [[maybe_unused]] ssize_t w = ::write(log, buffer, size_t(n));
            if (!answered) {
                // An acknowledgement, then a made-up answer line.
                ::send(call, "+\nAAAAAAAAAAAAAAAG\n", 19, MSG_NOSIGNAL);
                answered = true;
            }
        }
        ::close(log);
        ::close(call);
    }
}

int holdIdle(const char *path, int count)
{
    const sockaddr_un address = addressOf(path);
    int opened = 0;
    // A full queue refuses a call for a moment: it is tried again, for up to
    // ten seconds in all, so every connection is made while the window takes them.
    for (int tries = 0; opened < count && tries < 10000;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (fd < 0)
            break;
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0) {
            ++opened;
            continue;
        }
        ::close(fd);
        if (errno != EAGAIN)
            break;
        ++tries;
        ::usleep(1000);
    }
    std::printf("ready %d\n", opened);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "listen") == 0)
        return listenAt(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "idle") == 0)
        return holdIdle(argv[2], std::atoi(argv[3]));
    std::fprintf(stderr, "usage: socketpeer listen PATH LOG | idle PATH N\n");
    return 2;
}
