// Another writer, a failing read and a damaged archive: nothing written from a stale
// directory, read errors as errors, one writer at a time, damage named and repaired.

#include "HogTestSupport.h"

#include "common/File.h"
#include "hog/ArchiveCheck.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace tarkun::test {
namespace {

// Keeps the lock wait short while a test runs, and the read fault cleared after it.
struct ShortLockWait {
    ShortLockWait() { setLockWait(50); }
    ~ShortLockWait()
    {
        setLockWait(DefaultLockWaitMs);
        setReadFault(nullptr);
    }
};

// The data lies at offsets 20, 42 and 65, and the file is 72 bytes long. Sorted by descending
// name, B.RL2 is still entry 2 but its data moves to 44, while the length stays 72. Neither the
// entry's number nor the file's size gives such a change away.
const std::vector<EntrySpec> Three = {{"A.TXB", "alpha"}, {"B.RL2", "bravo!"}, {"C.TXT", "charlie"}};

TEST(HogSafety, NothingIsWrittenFromAStaleDirectory)
{
    // What another program did to the file, and what this object then tries.
    struct Case {
        const char* what;
        std::function<void(const std::string& path, TempDir& dir)> outside;
        std::function<bool(HogArchive&, const std::string& source)> write;
    };
    auto rewriteOutside = [](const std::string& path, TempDir&) {
        SilentFeedback quiet;
        HogArchive other(quiet);
        ASSERT_TRUE(other.openHog(path));
        ASSERT_TRUE(other.reWriteHog(SortKey::ByName, SortOrder::Descending));
    };
    auto appendOutside = [](const std::string& path, TempDir& dir) {
        SilentFeedback quiet;
        HogArchive other(quiet);
        ASSERT_TRUE(other.openHog(path));
        writeFile(dir.file("d.txt"), "delta");
        ASSERT_TRUE(other.addFile(dir.file("d.txt")));
    };
    auto renameOutside = [](const std::string& path, TempDir&) {
        SilentFeedback quiet;
        HogArchive other(quiet);
        ASSERT_TRUE(other.openHog(path));
        ASSERT_TRUE(other.renameIndex(2, "OTHER.RL2"));
    };
    auto rename2 = [](HogArchive& h, const std::string&) { return h.renameIndex(2, "NEWNAME.TXT"); };
    auto delete2 = [](HogArchive& h, const std::string&) { return h.deleteIndex(2); };
    auto add = [](HogArchive& h, const std::string& source) { return h.addFile(source); };
    auto rewrite = [](HogArchive& h, const std::string&) { return h.reWriteHog(SortKey::None, SortOrder::Ascending); };
    auto extract = [](HogArchive& h, const std::string& source) { return h.extractIndex(2, source + ".out", false); };
    const Case cases[] = {
        {"rename after a re-write", rewriteOutside, rename2},
        {"delete after a re-write", rewriteOutside, delete2},
        {"add after a re-write", rewriteOutside, add},
        {"re-write after a re-write", rewriteOutside, rewrite},
        {"extract after a re-write", rewriteOutside, extract},
        {"delete after an add", appendOutside, delete2},
        {"rename after a rename", renameOutside, rename2},
    };
    for (const Case& c : cases) {
        HogFixture f;
        const std::string path = f.make(Three);
        const std::string source = f.dir.file("x.txt");
        writeFile(source, "x");
        c.outside(path, f.dir);
        const std::string before = readFile(path);
        f.feedback.messages.clear();
        const HogArchive::ChangeWatch watch(f.hog);
        EXPECT_FALSE(c.write(f.hog, source)) << c.what;
        EXPECT_EQ(readFile(path), before) << c.what;
        EXPECT_FALSE(fileExists(source + ".out")) << c.what;
        ASSERT_EQ(f.feedback.messages.size(), 1u) << c.what;
        EXPECT_EQ(f.feedback.messages[0], ChangedOutsideMessage) << c.what;
        EXPECT_TRUE(watch.changedOutside()) << c.what;
        // The directory now is the file's: the next write goes where it should.
        HogArchive fresh(f.feedback);
        ASSERT_TRUE(fresh.openHog(path));
        ASSERT_EQ(f.hog.entryCount(), fresh.entryCount()) << c.what;
        for (int i = 1; i <= fresh.entryCount(); ++i) {
            EXPECT_EQ(f.hog.entry(i).name, fresh.entry(i).name) << c.what;
            EXPECT_EQ(f.hog.entry(i).offset, fresh.entry(i).offset) << c.what;
        }
        EXPECT_TRUE(c.write(f.hog, source)) << c.what;
    }
}

// Records, at each warning, whether another program could take the archive's lock then.
class LockProbeFeedback : public RecordingFeedback {
public:
    std::string path;
    std::vector<bool> lockFree;
    void warning(const std::string& text) override
    {
        // A flock lock belongs to the open file, not to the process, so this separate open
        // competes with the archive's own lock just as another program would.
        const int fd = ::open(path.c_str(), O_RDONLY);
        // LOCK_NB makes the attempt return at once; waiting here for a lock held by the same
        // thread would never end. A lock that is obtained goes away with the close below.
        lockFree.push_back(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0);
        if (fd >= 0)
            ::close(fd);
        RecordingFeedback::warning(text);
    }
};

TEST(HogSafety, TheChangedMessageKeepsNoOtherProgramWaiting)
{
    // The message waits for the user; the lock must not wait with it, or a script at the
    // same archive fails for as long as the box is up.
    auto rewriteOutside = [](const std::string& path) {
        SilentFeedback quiet;
        HogArchive other(quiet);
        ASSERT_TRUE(other.openHog(path));
        ASSERT_TRUE(other.reWriteHog(SortKey::ByName, SortOrder::Descending));
    };
    auto appendRaw = [](const std::string& path) { writeFile(path, readFile(path) + hogBytes({{"D.TXT", "delta"}}).substr(3)); };
    struct Case {
        const char* what;
        std::function<void(const std::string&)> outside;
        bool heldAround; // the operation runs inside a write lock held by the caller
    };
    const Case cases[] = {
        {"delete after a re-write", rewriteOutside, false},
        {"delete after an append", appendRaw, false},
        {"delete in a held lock after an append", appendRaw, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        LockProbeFeedback probe;
        HogArchive hog(probe);
        probe.path = dir.file("test.hog");
        writeFile(probe.path, hogBytes(Three));
        ASSERT_TRUE(hog.openHog(probe.path)) << c.what;
        if (c.heldAround) {
            ASSERT_TRUE(hog.holdWriteLock()) << c.what;
        }
        c.outside(probe.path);
        probe.messages.clear();
        const HogArchive::ChangeWatch watch(hog);
        EXPECT_FALSE(hog.deleteIndex(2)) << c.what;
        if (c.heldAround) {
            EXPECT_TRUE(probe.lockFree.empty()) << c.what << ": no message while the caller holds the lock";
            hog.releaseWriteLock();
        }
        ASSERT_EQ(probe.messages, std::vector<std::string>{ChangedOutsideMessage}) << c.what;
        ASSERT_EQ(probe.lockFree.size(), 1u) << c.what;
        EXPECT_TRUE(probe.lockFree[0]) << c.what << ": the archive was still locked while the message was up";
        EXPECT_TRUE(watch.changedOutside()) << c.what;
        EXPECT_TRUE(hog.deleteIndex(2)) << c.what;
    }
}

TEST(HogSafety, AReadErrorFailsTheOperationAndWritesNothing)
{
    ShortLockWait restore;
    HogFixture f;
    std::vector<EntrySpec> seven;
    for (int i = 1; i <= 7; ++i)
        seven.push_back({"E" + std::to_string(i) + ".TXT", std::string(static_cast<size_t>(i) * 10, 'a' + i)});
    const std::string path = f.make(seven);
    const std::string before = readFile(path);
    // The disk fails where the fourth entry's header lies.
    const int64_t bad = f.hog.entry(4).offset - HeaderSize;
    setReadFault([&](const std::string& p, int64_t offset, size_t n) {
        return p == path && offset <= bad && bad < offset + static_cast<int64_t>(n) ? EIO : 0;
    });

    f.feedback.messages.clear();
    HogArchive reader(f.feedback);
    EXPECT_FALSE(reader.openHog(path));
    ASSERT_FALSE(f.feedback.messages.empty());
    EXPECT_NE(f.feedback.messages[0].find("Input/output error"), std::string::npos) << f.feedback.messages[0];
    EXPECT_FALSE(reader.isOpen());

    // A re-write of the directory read before the failure copies nothing and says why.
    f.feedback.messages.clear();
    EXPECT_FALSE(f.hog.reWriteHog(SortKey::None, SortOrder::Ascending));
    ASSERT_EQ(f.feedback.messages.size(), 1u);
    EXPECT_NE(f.feedback.messages[0].find("Input/output error"), std::string::npos);
    EXPECT_NE(f.feedback.messages[0].find("E1.TXT to E7.TXT"), std::string::npos) << f.feedback.messages[0];
    setReadFault(nullptr);
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 1);

    // The whole-file check names the entry it cannot read.
    setReadFault([&](const std::string& p, int64_t offset, size_t) {
        return p == path && offset == f.hog.entry(6).offset ? EIO : 0;
    });
    const ArchiveCheck check = checkArchive(path);
    EXPECT_FALSE(check.sound());
    ASSERT_EQ(check.problems.size(), 1u);
    EXPECT_EQ(check.problems[0].rfind("The entry E6.TXT", 0), 0u) << check.problems[0];
    EXPECT_EQ(check.entries, 7);
}

TEST(HogSafety, WhatIsNotARegularFileIsNeitherReadNorWritten)
{
    HogFixture f;
    const std::string fifo = f.dir.file("pipe.hog");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    f.hog.setFile(fifo);
    EXPECT_FALSE(f.hog.analyse());
    EXPECT_FALSE(f.hog.reWriteHog(SortKey::None, SortOrder::Ascending));
    for (const std::string& m : f.feedback.messages)
        EXPECT_NE(m.find("not a regular file"), std::string::npos) << m;
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 1);
}

TEST(HogSafety, ASecondWriterWaitsThenGivesUp)
{
    ShortLockWait restore;
    HogFixture f;
    const std::string path = f.make(Three);
    const std::string before = readFile(path);
    // A plain descriptor with flock plays the other program. It needs no write access to take the
    // exclusive lock.
    const int held = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    writeFile(f.dir.file("x.txt"), "x");
    const std::string busy = busyMessage(path);
    struct Case {
        const char* what;
        std::function<bool()> Run;
    };
    // Reading is refused along with the writes, because a directory read while another program is
    // writing could be half old and half new.
    const Case cases[] = {
        {"add", [&] { return f.hog.addFile(f.dir.file("x.txt")); }},
        {"rename", [&] { return f.hog.renameIndex(1, "Z.TXB"); }},
        {"delete", [&] { return f.hog.deleteIndex(1); }},
        {"re-write", [&] { return f.hog.reWriteHog(SortKey::ByName, SortOrder::Ascending); }},
        {"read", [&] { return f.hog.openHog(path); }},
    };
    for (const Case& c : cases) {
        f.feedback.messages.clear();
        EXPECT_FALSE(c.Run()) << c.what;
        ASSERT_FALSE(f.feedback.messages.empty()) << c.what;
        // The busy message must be the first one, so the user learns the cause before any message
        // that follows from it.
        EXPECT_EQ(f.feedback.messages[0], busy) << c.what;
        EXPECT_EQ(readFile(path), before) << c.what;
    }
    ::close(held);
    // Closing the descriptor gave the lock up. The archive is opened again first, so that the
    // delete works from a directory that was read in full.
    EXPECT_TRUE(f.hog.openHog(path));
    EXPECT_TRUE(f.hog.deleteIndex(1));
}

TEST(HogSafety, AWaitingWriterFollowsTheFileARewritePutInPlace)
{
    // A writer waits on the archive while a re-write holds it; the re-write puts a new file
    // in its place. The waiter must end up holding the new file, not the old one.
    HogFixture f;
    // The deleted entry gives the re-write something to drop, so the final comparison shows that
    // it took place.
    const std::string path = f.make({{"?OLD.TXB", "x"}, {"A.TXB", "alpha"}});
    ASSERT_TRUE(f.hog.holdWriteLock());
    std::optional<FileIdentity> waited;
    // The lock belongs to the file and not to its name. A waiter that had opened the old file
    // would get a lock on something no longer reachable by the path, so openLocked has to end up
    // with the file that is there now.
    std::thread waiter([&] {
        File locked = openLocked(path, File::Mode::ReadWrite, true);
        waited = identityOf(locked);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let it start waiting (either way is right)
    ASSERT_TRUE(f.hog.reWriteHog(SortKey::None, SortOrder::Ascending));
    // The identity is taken while the lock is still held, after the new file is in place and
    // before the waiter can go on.
    const std::optional<FileIdentity> now = identityOfPath(path);
    // The release must come before the join, since the waiter cannot finish while the lock is
    // held. After the join, its result can be read without a race.
    f.hog.releaseWriteLock();
    waiter.join();
    ASSERT_TRUE(waited && now);
    EXPECT_TRUE(waited->sameFile(*now));
    EXPECT_EQ(readFile(path), hogBytes({{"A.TXB", "alpha"}}));
}

TEST(HogSafety, ACutEntryIsNamedRefusedForAddingAndRepaired)
{
    HogFixture f;
    const std::string whole = hogBytes(Three);
    const std::string path = f.dir.file("cut.hog");
    writeFile(path, whole + std::string("D.TXT\0\0\0\0\0\0\0\0", 13) + std::string("\x64\0\0\0", 4) + "only some");
    f.hog.setFile(path);
    ASSERT_TRUE(f.hog.analyse());
    EXPECT_EQ(f.hog.entryCount(), 4);
    EXPECT_EQ(f.hog.cutEntryIndex(), 4);
    EXPECT_EQ(f.hog.cutEntryBytesHeld(), 9);
    ASSERT_EQ(f.feedback.messages.size(), 1u);
    EXPECT_NE(f.feedback.messages[0].find("its last entry, D.TXT, is cut off: the file ends after 9 of its 100 bytes"),
              std::string::npos);

    // Renaming and deleting in place still work; adding is refused, naming the damage.
    EXPECT_TRUE(f.hog.renameIndex(1, "AA.TXB"));
    writeFile(f.dir.file("x.txt"), "x");
    f.feedback.messages.clear();
    EXPECT_FALSE(f.hog.addFile(f.dir.file("x.txt")));
    ASSERT_EQ(f.feedback.messages.size(), 1u);
    EXPECT_NE(f.feedback.messages[0].find("D.TXT"), std::string::npos);
    EXPECT_NE(f.feedback.messages[0].find("Repair the HOG file first"), std::string::npos);

    // The desktop program offers the repair: answered No, nothing changes; Yes repairs and adds.
    f.hog.offerRepairs(true);
    f.feedback.answers = {false};
    const std::string before = readFile(path);
    EXPECT_FALSE(f.hog.addFile(f.dir.file("x.txt")));
    EXPECT_EQ(readFile(path), before);
    f.feedback.answers = {true};
    f.feedback.questions.clear();
    EXPECT_TRUE(f.hog.addFile(f.dir.file("x.txt")));
    ASSERT_EQ(f.feedback.questions.size(), 1u);
    EXPECT_NE(f.feedback.questions[0].find("the cut entry D.TXT (26 bytes with its header) is lost"),
              std::string::npos)
        << f.feedback.questions[0];
    EXPECT_EQ(readFile(path), hogBytes({{"AA.TXB", "alpha"}, {"B.RL2", "bravo!"}, {"C.TXT", "charlie"}, {"x.txt", "x"}}));
    EXPECT_FALSE(f.hog.isDamaged());
    EXPECT_TRUE(checkArchive(path).sound());
}

} // namespace
} // namespace tarkun::test
