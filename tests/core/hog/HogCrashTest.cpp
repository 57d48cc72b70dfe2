// A re-write killed at any moment leaves either the old archive or the complete new one.

#include "HogTestSupport.h"

#include "common/ReplacementFile.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarkun::test {
namespace {

// Feedback that kills the process when its k-th event run comes: between entries, before
// and after the rename.
class KillingFeedback : public SilentFeedback {
public:
    explicit KillingFeedback(int killAt) : killAt_(killAt) {}
    void processEvents() override
    {
        if (++runs_ == killAt_)
            ::raise(SIGKILL);
    }

private:
    int killAt_;
    int runs_ = 0;
};

std::vector<EntrySpec> fixture()
{
    std::vector<EntrySpec> entries;
    for (int i = 0; i < 24; ++i) {
        std::string name = (i % 5 == 0 ? "?" : "") + std::string(1, static_cast<char>('A' + (i * 7) % 26)) +
                           std::to_string(i) + (i % 2 ? ".RL2" : ".TXB");
        entries.push_back({name, std::string(static_cast<size_t>(37 * i + (i % 3) * 500), static_cast<char>('a' + i))});
    }
    return entries;
}

// Runs a re-write in a child process that dies on the way; returns how it ended. Without
// unnamed files the child makes a named temporary file, as on a file system that has none.
int killedReWrite(const std::string& path, rlim_t sizeLimit, int killAt, bool unnamed = true)
{
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        setUnnamedFilesAllowed(unnamed);
        ::signal(SIGXFSZ, SIG_DFL);
        if (sizeLimit > 0) {
            struct rlimit lim {sizeLimit, sizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        KillingFeedback fb(killAt);
        HogArchive hog(fb);
        hog.setFile(path);
        hog.analyse();
        hog.reWriteHog(SortKey::ByName, SortOrder::Descending);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

class HogCrash : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldBytes = hogBytes(fixture());
        // The complete new file, made once without interruption.
        std::string path = dir.file("reference.hog");
        writeFile(path, oldBytes);
        SilentFeedback fb;
        HogArchive hog(fb);
        hog.setFile(path);
        hog.analyse();
        ASSERT_TRUE(hog.reWriteHog(SortKey::ByName, SortOrder::Descending));
        newBytes = readFile(path);
        ASSERT_LT(newBytes.size(), oldBytes.size());
    }

    // The archive is the old one or the new one, and reads without a message.
    void expectOldOrNew(const std::string& path, const std::string& what)
    {
        std::string now = readFile(path);
        EXPECT_TRUE(now == oldBytes || now == newBytes) << what << ": " << now.size() << " bytes";
        RecordingFeedback fb;
        HogArchive hog(fb);
        hog.setFile(path);
        EXPECT_TRUE(hog.analyse()) << what;
        EXPECT_TRUE(fb.messages.empty()) << what;
    }

    // The names in the folder besides the two archives.
    std::vector<std::string> litter()
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name != "crash.hog" && name != "reference.hog")
                names.push_back(name);
        }
        return names;
    }

    TempDir dir;
    std::string oldBytes, newBytes;
};

TEST_F(HogCrash, KilledByTheFileSizeLimitInsideAnyWrite)
{
    std::string path = dir.file("crash.hog");
    int killed = 0;
    for (rlim_t limit = 1; limit <= newBytes.size() + 1; limit += 89) {
        writeFile(path, oldBytes);
        int status = killedReWrite(path, limit, 0);
        killed += WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
        expectOldOrNew(path, "limit " + std::to_string(limit));
    }
    EXPECT_GT(killed, 10); // the limit really cut the copies short
}

TEST_F(HogCrash, KilledBetweenAnySteps)
{
    std::string path = dir.file("crash.hog");
    bool sawOld = false, sawNew = false;
    for (int k = 1; k <= 40; ++k) {
        writeFile(path, oldBytes);
        int status = killedReWrite(path, 0, k);
        if (!WIFSIGNALED(status))
            break; // ran to the end: every step has been tried
        expectOldOrNew(path, "event run " + std::to_string(k));
        EXPECT_EQ(litter(), std::vector<std::string>{}) << "event run " << k; // an unnamed file leaves nothing
        std::string now = readFile(path);
        sawOld = sawOld || now == oldBytes;
        sawNew = sawNew || now == newBytes;
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew); // killed after the rename, while reading the result again
    // A temporary file left by a killed run does not stop the next re-write.
    writeFile(dir.file("$$TEMPAF.TKH"), "left over");
    writeFile(path, oldBytes);
    SilentFeedback fb;
    HogArchive hog(fb);
    hog.setFile(path);
    hog.analyse();
    EXPECT_TRUE(hog.reWriteHog(SortKey::ByName, SortOrder::Descending));
    EXPECT_EQ(readFile(path), newBytes);
}

TEST_F(HogCrash, TheNextWriteRemovesWhatAKilledRunLeftAndNothingLive)
{
    std::string path = dir.file("crash.hog");
    const std::string folder = dir.path().string() + "/";
    // Killed while copying into a named temporary file: it stays behind, unlocked.
    writeFile(path, oldBytes);
    int status = killedReWrite(path, 0, 5, false);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> left = litter();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind("$$TEMPAF.TKH.", 0), 0u) << left[0];
    EXPECT_EQ(staleTemporaries(folder), left);

    // Beside it: one a live writer holds, one of another user, an old fixed name, and files
    // of the user's own that only look alike.
    writeFile(dir.file("$$TEMPAF.TKH.Live01"), "being written");
    const int live = ::open(dir.file("$$TEMPAF.TKH.Live01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    writeFile(dir.file(".mission.msn.Abc123.tmp"), "other user's");
    const bool chowned = ::chown(dir.file(".mission.msn.Abc123.tmp").c_str(), 65534, 65534) == 0;
    const std::vector<std::string> kept{"$$TEMPAF.TKH", "$$TEMPAF.TKH.toolong1", ".notes.txt", "notes.Abc123.tmp"};
    for (const std::string& name : kept)
        writeFile(dir.file(name), "mine");
    writeFile(dir.file(".level.txb.Zz9Yy8.tmp"), "stale decode");

    SilentFeedback fb;
    HogArchive hog(fb);
    hog.setFile(path);
    ASSERT_TRUE(hog.analyse());
    ASSERT_TRUE(hog.reWriteHog(SortKey::ByName, SortOrder::Descending));
    EXPECT_EQ(readFile(path), newBytes);
    std::vector<std::string> now = litter();
    std::sort(now.begin(), now.end());
    std::vector<std::string> expected = kept;
    expected.push_back("$$TEMPAF.TKH.Live01");
    if (chowned || ::geteuid() != 0)
        expected.push_back(".mission.msn.Abc123.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(now, expected);
    EXPECT_EQ(readFile(dir.file("$$TEMPAF.TKH.Live01")), "being written");
    ::close(live);
    // Released, it is stale too; the atomic writer clears the folder as the re-write does.
    writeFileAtomically(dir.file("notes.txt"), "x");
    EXPECT_FALSE(fileExists(dir.file("$$TEMPAF.TKH.Live01")));
}

} // namespace
} // namespace tarkun::test
