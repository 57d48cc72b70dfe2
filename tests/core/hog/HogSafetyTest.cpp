// Another writer, a failing read and a damaged archive: nothing written from a stale
// directory, read errors as errors, one writer at a time, damage named and repaired.

#include "HogTestSupport.h"

#include "common/TFile.h"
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
struct TShortLockWait {
    TShortLockWait() { SetLockWait(50); }
    ~TShortLockWait()
    {
        SetLockWait(3000);
        SetReadFault(nullptr);
    }
};

const std::vector<TEntrySpec> Three = {{"A.TXB", "alpha"}, {"B.RL2", "bravo!"}, {"C.TXT", "charlie"}};

TEST(HogSafety, NothingIsWrittenFromAStaleDirectory)
{
    // What another program did to the file, and what this object then tries.
    struct Case {
        const char* What;
        std::function<void(const std::string& path, TTempDir& dir)> Outside;
        std::function<bool(THogFile&, const std::string& source)> Write;
    };
    auto rewriteOutside = [](const std::string& path, TTempDir&) {
        TSilentFeedback quiet;
        THogFile other(quiet);
        ASSERT_TRUE(other.OpenHog(path));
        ASSERT_TRUE(other.ReWriteHog(TSortKey::ByName, TSortOrder::Descending));
    };
    auto appendOutside = [](const std::string& path, TTempDir& dir) {
        TSilentFeedback quiet;
        THogFile other(quiet);
        ASSERT_TRUE(other.OpenHog(path));
        WriteFile(dir.File("d.txt"), "delta");
        ASSERT_TRUE(other.AddFile(dir.File("d.txt")));
    };
    auto renameOutside = [](const std::string& path, TTempDir&) {
        TSilentFeedback quiet;
        THogFile other(quiet);
        ASSERT_TRUE(other.OpenHog(path));
        ASSERT_TRUE(other.RenameIndex(2, "OTHER.RL2"));
    };
    auto rename2 = [](THogFile& h, const std::string&) { return h.RenameIndex(2, "NEWNAME.TXT"); };
    auto delete2 = [](THogFile& h, const std::string&) { return h.DeleteIndex(2); };
    auto add = [](THogFile& h, const std::string& source) { return h.AddFile(source); };
    auto rewrite = [](THogFile& h, const std::string&) { return h.ReWriteHog(TSortKey::None, TSortOrder::Ascending); };
    auto extract = [](THogFile& h, const std::string& source) { return h.ExtractIndex(2, source + ".out", false); };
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
        THogFixture f;
        const std::string path = f.Make(Three);
        const std::string source = f.Dir.File("x.txt");
        WriteFile(source, "x");
        c.Outside(path, f.Dir);
        const std::string before = ReadFile(path);
        f.Feedback.Messages.clear();
        f.Hog.ChangedOutside = false;
        EXPECT_FALSE(c.Write(f.Hog, source)) << c.What;
        EXPECT_EQ(ReadFile(path), before) << c.What;
        EXPECT_FALSE(FileExists(source + ".out")) << c.What;
        ASSERT_EQ(f.Feedback.Messages.size(), 1u) << c.What;
        EXPECT_EQ(f.Feedback.Messages[0], ChangedOutsideMessage) << c.What;
        EXPECT_TRUE(f.Hog.ChangedOutside) << c.What;
        // The directory now is the file's: the next write goes where it should.
        THogFile fresh(f.Feedback);
        ASSERT_TRUE(fresh.OpenHog(path));
        ASSERT_EQ(f.Hog.Count, fresh.Count) << c.What;
        for (int i = 1; i <= fresh.Count; ++i) {
            EXPECT_EQ(f.Hog.Entry(i).Name, fresh.Entry(i).Name) << c.What;
            EXPECT_EQ(f.Hog.Entry(i).Offset, fresh.Entry(i).Offset) << c.What;
        }
        EXPECT_TRUE(c.Write(f.Hog, source)) << c.What;
    }
}

TEST(HogSafety, AReadErrorFailsTheOperationAndWritesNothing)
{
    TShortLockWait restore;
    THogFixture f;
    std::vector<TEntrySpec> seven;
    for (int i = 1; i <= 7; ++i)
        seven.push_back({"E" + std::to_string(i) + ".TXT", std::string(static_cast<size_t>(i) * 10, 'a' + i)});
    const std::string path = f.Make(seven);
    const std::string before = ReadFile(path);
    // The disk fails where the fourth entry's header lies.
    const int64_t bad = f.Hog.Entry(4).Offset - HeaderSize;
    SetReadFault([&](const std::string& p, int64_t offset, size_t n) {
        return p == path && offset <= bad && bad < offset + static_cast<int64_t>(n) ? EIO : 0;
    });

    f.Feedback.Messages.clear();
    THogFile reader(f.Feedback);
    EXPECT_FALSE(reader.OpenHog(path));
    ASSERT_FALSE(f.Feedback.Messages.empty());
    EXPECT_NE(f.Feedback.Messages[0].find("Input/output error"), std::string::npos) << f.Feedback.Messages[0];
    EXPECT_FALSE(reader.IsOpen());

    // A re-write of the directory read before the failure copies nothing and says why.
    f.Feedback.Messages.clear();
    EXPECT_FALSE(f.Hog.ReWriteHog(TSortKey::None, TSortOrder::Ascending));
    ASSERT_EQ(f.Feedback.Messages.size(), 1u);
    EXPECT_NE(f.Feedback.Messages[0].find("Input/output error"), std::string::npos);
    EXPECT_NE(f.Feedback.Messages[0].find("E1.TXT to E7.TXT"), std::string::npos) << f.Feedback.Messages[0];
    SetReadFault(nullptr);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.Dir.Path()), {}), 1);

    // The whole-file check names the entry it cannot read.
    SetReadFault([&](const std::string& p, int64_t offset, size_t) {
        return p == path && offset == f.Hog.Entry(6).Offset ? EIO : 0;
    });
    const TArchiveCheck check = CheckArchive(path);
    EXPECT_FALSE(check.Sound());
    ASSERT_EQ(check.Problems.size(), 1u);
    EXPECT_EQ(check.Problems[0].rfind("The entry E6.TXT", 0), 0u) << check.Problems[0];
    EXPECT_EQ(check.Entries, 7);
}

TEST(HogSafety, WhatIsNotARegularFileIsNeitherReadNorWritten)
{
    THogFixture f;
    const std::string fifo = f.Dir.File("pipe.hog");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    f.Hog.FileName = fifo;
    EXPECT_FALSE(f.Hog.Analyse());
    EXPECT_FALSE(f.Hog.ReWriteHog(TSortKey::None, TSortOrder::Ascending));
    for (const std::string& m : f.Feedback.Messages)
        EXPECT_NE(m.find("not a regular file"), std::string::npos) << m;
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.Dir.Path()), {}), 1);
}

TEST(HogSafety, ASecondWriterWaitsThenGivesUp)
{
    TShortLockWait restore;
    THogFixture f;
    const std::string path = f.Make(Three);
    const std::string before = ReadFile(path);
    const int held = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    WriteFile(f.Dir.File("x.txt"), "x");
    const std::string busy = BusyMessage(path);
    struct Case {
        const char* What;
        std::function<bool()> Run;
    };
    const Case cases[] = {
        {"add", [&] { return f.Hog.AddFile(f.Dir.File("x.txt")); }},
        {"rename", [&] { return f.Hog.RenameIndex(1, "Z.TXB"); }},
        {"delete", [&] { return f.Hog.DeleteIndex(1); }},
        {"re-write", [&] { return f.Hog.ReWriteHog(TSortKey::ByName, TSortOrder::Ascending); }},
        {"read", [&] { return f.Hog.OpenHog(path); }},
    };
    for (const Case& c : cases) {
        f.Feedback.Messages.clear();
        EXPECT_FALSE(c.Run()) << c.What;
        ASSERT_FALSE(f.Feedback.Messages.empty()) << c.What;
        EXPECT_EQ(f.Feedback.Messages[0], busy) << c.What;
        EXPECT_EQ(ReadFile(path), before) << c.What;
    }
    ::close(held);
    EXPECT_TRUE(f.Hog.OpenHog(path));
    EXPECT_TRUE(f.Hog.DeleteIndex(1));
}

TEST(HogSafety, AWaitingWriterFollowsTheFileARewritePutInPlace)
{
    // A writer waits on the archive while a re-write holds it; the re-write puts a new file
    // in its place. The waiter must end up holding the new file, not the old one.
    THogFixture f;
    const std::string path = f.Make({{"?OLD.TXB", "x"}, {"A.TXB", "alpha"}});
    ASSERT_TRUE(f.Hog.HoldWriteLock());
    std::optional<TFileIdentity> waited;
    std::thread waiter([&] {
        TFile locked = OpenLocked(path, TFile::Mode::ReadWrite, true);
        waited = IdentityOf(locked);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let it start waiting (either way is right)
    ASSERT_TRUE(f.Hog.ReWriteHog(TSortKey::None, TSortOrder::Ascending));
    const std::optional<TFileIdentity> now = IdentityOfPath(path);
    f.Hog.ReleaseWriteLock();
    waiter.join();
    ASSERT_TRUE(waited && now);
    EXPECT_TRUE(waited->SameFile(*now));
    EXPECT_EQ(ReadFile(path), HogBytes({{"A.TXB", "alpha"}}));
}

TEST(HogSafety, ACutEntryIsNamedRefusedForAddingAndRepaired)
{
    THogFixture f;
    const std::string whole = HogBytes(Three);
    const std::string path = f.Dir.File("cut.hog");
    WriteFile(path, whole + std::string("D.TXT\0\0\0\0\0\0\0\0", 13) + std::string("\x64\0\0\0", 4) + "only some");
    f.Hog.FileName = path;
    ASSERT_TRUE(f.Hog.Analyse());
    EXPECT_EQ(f.Hog.Count, 4);
    EXPECT_EQ(f.Hog.CutEntry, 4);
    EXPECT_EQ(f.Hog.CutEntryHave, 9);
    ASSERT_EQ(f.Feedback.Messages.size(), 1u);
    EXPECT_NE(f.Feedback.Messages[0].find("its last entry, D.TXT, is cut off: the file ends after 9 of its 100 bytes"),
              std::string::npos);

    // Renaming and deleting in place still work; adding is refused, naming the damage.
    EXPECT_TRUE(f.Hog.RenameIndex(1, "AA.TXB"));
    WriteFile(f.Dir.File("x.txt"), "x");
    f.Feedback.Messages.clear();
    EXPECT_FALSE(f.Hog.AddFile(f.Dir.File("x.txt")));
    ASSERT_EQ(f.Feedback.Messages.size(), 1u);
    EXPECT_NE(f.Feedback.Messages[0].find("D.TXT"), std::string::npos);
    EXPECT_NE(f.Feedback.Messages[0].find("Repair the HOG file first"), std::string::npos);

    // The desktop program offers the repair: answered No, nothing changes; Yes repairs and adds.
    f.Hog.OfferRepairs = true;
    f.Feedback.Answers = {false};
    const std::string before = ReadFile(path);
    EXPECT_FALSE(f.Hog.AddFile(f.Dir.File("x.txt")));
    EXPECT_EQ(ReadFile(path), before);
    f.Feedback.Answers = {true};
    f.Feedback.Questions.clear();
    EXPECT_TRUE(f.Hog.AddFile(f.Dir.File("x.txt")));
    ASSERT_EQ(f.Feedback.Questions.size(), 1u);
    EXPECT_NE(f.Feedback.Questions[0].find("the cut entry D.TXT (26 bytes with its header) is lost"),
              std::string::npos)
        << f.Feedback.Questions[0];
    EXPECT_EQ(ReadFile(path), HogBytes({{"AA.TXB", "alpha"}, {"B.RL2", "bravo!"}, {"C.TXT", "charlie"}, {"x.txt", "x"}}));
    EXPECT_FALSE(f.Hog.IsDamaged());
    EXPECT_TRUE(CheckArchive(path).Sound());
}

} // namespace
} // namespace tarkun::test
