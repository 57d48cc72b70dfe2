#include "common/File.h"
#include "common/LateClose.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace tarkun {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

bool Closed(int fd)
{
    return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

bool ClosedWithin(int fd, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!Closed(fd)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A file that another took the place of, as a re-write leaves the archive: its lock is
// free at once, its descriptor is gone from this program, and the new file is untouched.
TEST(LateClose, AReplacedFileIsUnlockedAtOnceAndClosedHoweverItIsClosed)
{
    const struct {
        LateClose how;
        const char* name;
    } cases[] = {{LateClose::Here, "here"}, {LateClose::Thread, "thread"}, {LateClose::ChildProcess, "child process"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("a.hog");
        writeFile(path, "DHF old");
        File old(path, File::Mode::ReadWrite);
        ASSERT_EQ(::flock(old.descriptor(), LOCK_EX | LOCK_NB), 0);
        // Another program's open of the old file, waiting for the lock.
        File waiting(path, File::Mode::Read);
        ASSERT_NE(::flock(waiting.descriptor(), LOCK_EX | LOCK_NB), 0);
        writeFile(dir.file("new"), "DHF new");
        ASSERT_EQ(std::rename(dir.file("new").c_str(), path.c_str()), 0);

        const int fd = old.descriptor();
        setLateClose(c.how);
        closeReplaced(std::move(old));
        EXPECT_EQ(old.descriptor(), -1);
        EXPECT_EQ(::flock(waiting.descriptor(), LOCK_EX | LOCK_NB), 0);
        if (c.how == LateClose::Thread)
            EXPECT_TRUE(ClosedWithin(fd, std::chrono::seconds(5)));
        else
            EXPECT_TRUE(Closed(fd));
        EXPECT_EQ(readFile(path), "DHF new");
    }
    setLateClose(LateClose::Thread);
}

// The copies made to close it hold nothing else of this program: a pipe's reader sees its
// end as soon as this program closes its writer.
TEST(LateClose, TheClosingProcessKeepsNoOtherDescriptor)
{
    TempDir dir;
    const std::string path = dir.file("a.hog");
    writeFile(path, "DHF");
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    File old(path, File::Mode::ReadWrite);
    ASSERT_EQ(std::remove(path.c_str()), 0);
    setLateClose(LateClose::ChildProcess);
    closeReplaced(std::move(old));
    setLateClose(LateClose::Thread);
    ::close(pipeEnds[1]);
    ASSERT_EQ(::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK), 0);
    char c;
    EXPECT_EQ(::read(pipeEnds[0], &c, 1), 0);
    ::close(pipeEnds[0]);
}

} // namespace
} // namespace tarkun
