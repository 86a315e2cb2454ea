#include "detachedstart.h"

#include <QByteArrayList>
#include <QFile>

#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {
// Only async-signal-safe calls from here on: the process may have other threads.
[[noreturn]] void failChild(int reportFd, int err)
{
    ssize_t ignored = ::write(reportFd, &err, sizeof err);
    (void)ignored;
    ::_exit(127);
}
} // namespace

int startDetached(const QString &program, const QStringList &arguments, const QString &directory)
{
    // Everything the child needs is prepared before the fork.
    QByteArrayList bytes{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        bytes.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    argv.reserve(bytes.size() + 1);
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const QByteArray dir = QFile::encodeName(directory);

    // The pipe closes by itself when exec succeeds; on a failure the child
    // writes its errno into it first.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return errno;

    const pid_t child = ::fork();
    if (child < 0) {
        const int err = errno;
        ::close(report[0]);
        ::close(report[1]);
        return err;
    }
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0)
            failChild(report[1], errno);
        if (grandchild > 0)
            ::_exit(0);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGCHLD, SIG_DFL);
        if (!dir.isEmpty() && ::chdir(dir.constData()) != 0)
            failChild(report[1], errno);
        ::execve(argv[0], argv.data(), environ);
        failChild(report[1], errno);
    }

    ::close(report[1]);
    // The middle process ends at once, so this wait is short.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &err, sizeof err);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return got == ssize_t(sizeof err) ? err : 0;
}
