// A re-write killed at any moment leaves either the old archive or the complete new one.

#include "HogTestSupport.h"

#include <csignal>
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

// Runs a re-write in a child process that dies on the way; returns how it ended.
int killedReWrite(const std::string& path, rlim_t sizeLimit, int killAt)
{
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        if (sizeLimit > 0) {
            struct rlimit lim {sizeLimit, sizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        KillingFeedback fb(killAt);
        HogArchive hog(fb);
        hog.fileName = path;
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
        hog.fileName = path;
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
        hog.fileName = path;
        EXPECT_TRUE(hog.analyse()) << what;
        EXPECT_TRUE(fb.messages.empty()) << what;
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
    hog.fileName = path;
    hog.analyse();
    EXPECT_TRUE(hog.reWriteHog(SortKey::ByName, SortOrder::Descending));
    EXPECT_EQ(readFile(path), newBytes);
}

} // namespace
} // namespace tarkun::test
