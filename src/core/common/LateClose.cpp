#include "common/LateClose.h"

#include "common/File.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <system_error>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tarkun {

namespace {

std::atomic<LateClose> lateClose{LateClose::Thread};

// Forks a child that keeps only fd and hands it to a child of its own, then ends; the
// grandchild closes fd once the child is gone, so that its close is the last, and is left
// to the system to reap. On return this program holds fd no more. False, with fd still
// ours, when no process could be made.
bool closeInChildProcess(int fd)
{
    // No signal handler of ours may run in the copies (one that removes a temporary file).
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe after a fork in a program with threads.
        if (fd > 0)
            ::close_range(0, static_cast<unsigned>(fd) - 1, 0);
        ::close_range(static_cast<unsigned>(fd) + 1, ~0u, 0);
        int gone[2];
        if (::pipe(gone) == 0 && ::fork() == 0) {
            // The pipe's end of this child is closed when it has ended.
            ::close(gone[1]);
            char c;
            while (::read(gone[0], &c, 1) > 0) {
            }
            ::close(fd);
            ::_exit(0);
        }
        ::close(fd);
        ::_exit(0);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (child < 0)
        return false;
    // The child has its own reference now: this close is not the last.
    ::close(fd);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

} // namespace

void setLateClose(LateClose how)
{
    lateClose.store(how);
}

void closeReplaced(File&& file)
{
    File taken = std::move(file);
    const int fd = taken.descriptor();
    if (fd < 0)
        return;
    ::flock(fd, LOCK_UN);
    switch (lateClose.load()) {
    case LateClose::Here:
        break;
    case LateClose::Thread:
        try {
            std::thread([fd] { ::close(fd); }).detach();
            (void)taken.release();
        } catch (const std::system_error&) {
            // No thread to be had: closed here.
        }
        break;
    case LateClose::ChildProcess:
        if (closeInChildProcess(fd))
            (void)taken.release();
        break;
    }
}

} // namespace tarkun
