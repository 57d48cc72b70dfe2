// tarkun-cli when another writer, a read error, a planted link or a broken-off write meets
// the archive: two real programs at once, a failing disk through the file layer's seam,
// links and FIFOs at extraction targets, a kill during add followed by test and repair.

#include "cli/CliSupport.h"
#include "common/TFile.h"
#include "hog/ArchiveCheck.h"
#include "hog/THogFile.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tarkun::test {
namespace {

// Two runs of the program at the same time.
std::pair<TRunResult, TRunResult> RunTogether(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    TRunResult ra, rb;
    std::thread first([&] { ra = RunTool(a); });
    std::thread second([&] { rb = RunTool(b); });
    first.join();
    second.join();
    return {ra, rb};
}

// The live entries of an archive, name to bytes, and how many deleted ones it holds.
struct TContent {
    std::multimap<std::string, std::string> Live;
    int Deleted = 0;
    bool Sound = false;
};

TContent ContentOf(const std::string& path)
{
    TContent c;
    TSilentFeedback quiet;
    THogFile hog(quiet);
    if (!hog.OpenHog(path))
        return c;
    const std::string bytes = ReadFile(path);
    for (int i = 1; i <= hog.Count; ++i) {
        const THogSubFile& e = hog.Entry(i);
        if (!e.Name.empty() && e.Name[0] == StaleMarker)
            ++c.Deleted;
        else
            c.Live.emplace(e.Name, bytes.substr(static_cast<size_t>(e.Offset), static_cast<size_t>(e.Size)));
    }
    c.Sound = CheckArchive(path).Sound();
    return c;
}

std::vector<TEntrySpec> Entries(const std::string& prefix, int n, size_t size)
{
    std::vector<TEntrySpec> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({prefix + std::to_string(i) + ".TXT", std::string(size, static_cast<char>('a' + i % 26))});
    out.push_back({"?" + prefix + "OLD.TXT", "deleted"});
    return out;
}

std::multimap<std::string, std::string> LiveOf(const std::vector<TEntrySpec>& entries)
{
    std::multimap<std::string, std::string> live;
    for (const auto& e : entries)
        if (e.Name[0] != StaleMarker)
            live.emplace(e.Name, e.Data);
    return live;
}

TEST(ArchiveSafetyCli, TwoProgramsAtOnceLoseNothing)
{
    struct Case {
        const char* What;
        // Runs the two programs on fresh files in dir; returns what each archive must then hold.
        std::function<void(TTempDir& dir)> Run;
    };
    const Case cases[] = {
        {"two re-writes in one folder",
         [](TTempDir& dir) {
             const auto a = Entries("A", 30, 4000), b = Entries("B", 30, 4000);
             WriteFile(dir.File("a.hog"), HogBytes(a));
             WriteFile(dir.File("b.hog"), HogBytes(b));
             auto [ra, rb] = RunTogether({"rewrite", dir.File("a.hog")}, {"rewrite", dir.File("b.hog")});
             EXPECT_EQ(ra.Code, 0) << ra.Err;
             EXPECT_EQ(rb.Code, 0) << rb.Err;
             const TContent ca = ContentOf(dir.File("a.hog")), cb = ContentOf(dir.File("b.hog"));
             EXPECT_EQ(ca.Live, LiveOf(a));
             EXPECT_EQ(cb.Live, LiveOf(b));
             EXPECT_EQ(ca.Deleted + cb.Deleted, 0);
         }},
        {"add during a re-write",
         [](TTempDir& dir) {
             const auto a = Entries("A", 40, 20000);
             WriteFile(dir.File("a.hog"), HogBytes(a));
             WriteFile(dir.File("new.bin"), std::string(300000, 'n'));
             auto [ra, rb] = RunTogether({"rewrite", dir.File("a.hog")}, {"add", dir.File("a.hog"), dir.File("new.bin")});
             EXPECT_EQ(ra.Code, 0) << ra.Err;
             EXPECT_EQ(rb.Code, 0) << rb.Err;
             auto want = LiveOf(a);
             want.emplace("new.bin", std::string(300000, 'n'));
             const TContent c = ContentOf(dir.File("a.hog"));
             EXPECT_EQ(c.Live, want);
             EXPECT_EQ(c.Deleted, 0);
             EXPECT_TRUE(c.Sound);
         }},
        {"two adds",
         [](TTempDir& dir) {
             const auto a = Entries("A", 5, 100);
             WriteFile(dir.File("a.hog"), HogBytes(a));
             WriteFile(dir.File("one.bin"), std::string(2000000, '1'));
             WriteFile(dir.File("two.bin"), std::string(2000000, '2'));
             auto [ra, rb] = RunTogether({"add", dir.File("a.hog"), dir.File("one.bin")},
                                         {"add", dir.File("a.hog"), dir.File("two.bin")});
             EXPECT_EQ(ra.Code, 0) << ra.Err;
             EXPECT_EQ(rb.Code, 0) << rb.Err;
             auto want = LiveOf(a);
             want.emplace("one.bin", std::string(2000000, '1'));
             want.emplace("two.bin", std::string(2000000, '2'));
             const TContent c = ContentOf(dir.File("a.hog"));
             EXPECT_TRUE(c.Live == want);
             EXPECT_TRUE(c.Sound);
         }},
        {"delete during a re-write",
         [](TTempDir& dir) {
             const auto a = Entries("A", 40, 20000);
             WriteFile(dir.File("a.hog"), HogBytes(a));
             auto [ra, rb] = RunTogether({"rewrite", dir.File("a.hog")}, {"delete", dir.File("a.hog"), "A7.TXT"});
             EXPECT_EQ(ra.Code, 0) << ra.Err;
             EXPECT_EQ(rb.Code, 0) << rb.Err;
             auto want = LiveOf(a);
             want.erase("A7.TXT");
             const TContent c = ContentOf(dir.File("a.hog"));
             EXPECT_EQ(c.Live, want);
             EXPECT_LE(c.Deleted, 1);
             EXPECT_TRUE(c.Sound);
         }},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(std::string(c.What) + ", round " + std::to_string(round));
            TTempDir dir;
            c.Run(dir);
            // Nothing left behind in the folder but the archives and the files added.
            for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
                EXPECT_EQ(entry.path().filename().string().find("$$TEMPAF"), std::string::npos);
        }
    }
}

TEST(ArchiveSafetyCli, ASecondWriterGivesUpWithAClearMessage)
{
    TTempDir dir;
    const std::string hog = dir.File("a.hog");
    WriteFile(hog, HogBytes({{"A.TXB", "alpha"}}));
    WriteFile(dir.File("x.txt"), "x");
    const int held = ::open(hog.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    auto r = RunTool({"add", hog, dir.File("x.txt")});
    ::close(held);
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("is being changed by another program"), std::string::npos) << r.Err;
    EXPECT_EQ(ReadFile(hog), HogBytes({{"A.TXB", "alpha"}}));
}

TEST(ArchiveSafetyCli, AReadErrorFailsTheCommandAndWritesNothing)
{
    TTempDir dir;
    const std::string hog = dir.File("a.hog");
    std::vector<TEntrySpec> seven;
    for (int i = 1; i <= 7; ++i)
        seven.push_back({"E" + std::to_string(i) + ".TXT", std::string(100, static_cast<char>('a' + i))});
    seven[1].Name = "?E2.TXT";
    const std::string bytes = HogBytes(seven);
    WriteFile(hog, bytes);
    std::filesystem::create_directory(dir.Path() / "out");
    // The disk fails where the fourth entry's header lies.
    const int64_t bad = 3 + 3 * (HeaderSize + 100);
    SetReadFault([&](const std::string& p, int64_t offset, size_t n) {
        return p == hog && offset <= bad && bad < offset + static_cast<int64_t>(n) ? EIO : 0;
    });
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"list", hog}, {"rewrite", hog}, {"extract", hog, "-C", dir.File("out")}, {"test", hog},
             {"delete", hog, "E1.TXT"}, {"repair", hog}}) {
        std::vector<std::string> argv{"tarkun-cli"};
        argv.insert(argv.end(), command.begin(), command.end());
        EXPECT_EQ(cli::RunCli(argv), 1) << command[0];
        EXPECT_EQ(ReadFile(hog), bytes) << command[0];
    }
    SetReadFault(nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "out"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

TEST(ArchiveSafetyCli, AFifoIsNoArchive)
{
    TTempDir dir;
    const std::string fifo = dir.File("pipe.hog");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const char* command : {"rewrite", "list", "test", "repair"}) {
        auto r = RunTool({command, fifo});
        EXPECT_EQ(r.Code, 1) << command;
        EXPECT_NE(r.Err.find("not a regular file") == std::string::npos ? r.Out.find("not a regular file")
                                                                        : r.Err.find("not a regular file"),
                  std::string::npos)
            << command << r.Err;
        struct stat st {};
        ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(ArchiveSafetyCli, ExtractionNeverWritesThroughWhatIsPlantedAtTheTarget)
{
    struct Case {
        const char* What;
        std::function<void(const std::string& target, const std::string& victim)> Plant;
        bool Force;
        int Code;
        bool RegularAfter; // the target is then a regular file with the entry's bytes
    };
    auto link = [](const std::string& target, const std::string& victim) {
        std::filesystem::create_symlink(victim, target);
    };
    auto fifo = [](const std::string& target, const std::string&) { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); };
    auto folder = [](const std::string& target, const std::string&) { std::filesystem::create_directory(target); };
    auto file = [](const std::string& target, const std::string&) { WriteFile(target, "old file"); };
    const Case cases[] = {
        {"link, asked without a terminal", link, false, 1, false},
        {"link, --force", link, true, 0, true},
        {"FIFO, --force", fifo, true, 1, false},
        {"folder, --force", folder, true, 1, false},
        {"regular file, --force", file, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TTempDir dir;
        const std::string hog = dir.File("a.hog");
        WriteFile(hog, HogBytes({{"LEVEL.RL2", "level bytes"}, {"B.TXB", "bee"}}));
        std::filesystem::create_directory(dir.Path() / "out");
        const std::string victim = dir.File("victim");
        WriteFile(victim, "keep me");
        const std::string target = dir.File("out/level.rl2");
        c.Plant(target, victim);
        std::vector<std::string> args{"extract", hog, "-C", dir.File("out")};
        if (c.Force)
            args.push_back("--force");
        auto r = RunTool(args);
        EXPECT_EQ(r.Code, c.Code) << r.Err;
        EXPECT_EQ(ReadFile(victim), "keep me");
        EXPECT_EQ(ReadFile(dir.File("out/b.txb")), "bee");
        struct stat st {};
        ASSERT_EQ(::lstat(target.c_str(), &st), 0);
        if (c.RegularAfter) {
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(ReadFile(target), "level bytes");
        } else {
            EXPECT_FALSE(S_ISREG(st.st_mode));
        }
        // No work file is left beside the targets.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "out"), {}), 2);
    }
}

TEST(ArchiveSafetyCli, AFullDiskLeavesNoFileBehind)
{
    TTempDir dir;
    const std::string hog = dir.File("a.hog");
    WriteFile(hog, HogBytes({{"SMALL.TXT", "s"}, {"BIG.BIN", std::string(300000, 'b')}}));
    std::filesystem::create_directory(dir.Path() / "out");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Files may not grow past 100 KB: the big entry's write fails midway.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100000, 100000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(cli::RunCli({"tarkun-cli", "extract", hog, "-C", dir.File("out")}));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadFile(dir.File("out/small.txt")), "s");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "out"), {}), 1);
}

TEST(ArchiveSafetyCli, AKillDuringAddIsFoundByTestAndMendedByRepair)
{
    TTempDir dir;
    const std::string hog = dir.File("m.hog");
    const std::vector<TEntrySpec> before = {{"LEVEL01.RL2", std::string(5000, 'L')}, {"M.TXB", "briefing"}};
    WriteFile(hog, HogBytes(before));
    const std::string big = dir.File("big.bin");
    WriteFile(big, std::string(3 << 20, 'B'));
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed once the first megabyte of the file is in the archive.
        SetReadFault([&](const std::string& p, int64_t offset, size_t) {
            if (p == big && offset >= (1 << 20))
                ::kill(::getpid(), SIGKILL);
            return 0;
        });
        ::_exit(cli::RunCli({"tarkun-cli", "add", hog, big}));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(std::filesystem::file_size(hog), HogBytes(before).size() + (1u << 20));

    auto r = RunTool({"test", hog});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Out.find("The entry big.bin (offset 5045) is cut off: the file ends after 1048576 of its 3145728 bytes."),
              std::string::npos)
        << r.Out;
    r = RunTool({"list", hog});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Out.find("big.bin          3145728  BIN file  (cut off: 1048576 of 3145728 bytes)"), std::string::npos)
        << r.Out;
    EXPECT_NE(r.Err.find("its last entry, big.bin, is cut off"), std::string::npos) << r.Err;
    WriteFile(dir.File("x.txt"), "x");
    r = RunTool({"add", hog, dir.File("x.txt")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("Repair the HOG file first"), std::string::npos) << r.Err;
    r = RunTool({"rewrite", hog});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("the entry big.bin cannot be read"), std::string::npos) << r.Err;
    std::filesystem::create_directory(dir.Path() / "out");
    r = RunTool({"extract", hog, "-C", dir.File("out")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_FALSE(FileExists(dir.File("out/big.bin"))); // no partial file
    EXPECT_EQ(ReadFile(dir.File("out/m.txb")), "briefing");

    r = RunTool({"repair", hog});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("the cut entry big.bin (1048593 bytes with its header) is lost"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("repairing " + hog + ": cutting it to 5045 bytes."), std::string::npos) << r.Err;
    EXPECT_EQ(ReadFile(hog), HogBytes(before));
    r = RunTool({"test", hog});
    EXPECT_EQ(r.Code, 0) << r.Out;
    EXPECT_NE(r.Out.find("2 entries (0 deleted), 5045 bytes: sound."), std::string::npos) << r.Out;
    r = RunTool({"repair", hog});
    EXPECT_EQ(r.Code, 0);
    EXPECT_NE(r.Out.find("not damaged"), std::string::npos);
    r = RunTool({"add", hog, dir.File("x.txt")});
    EXPECT_EQ(r.Code, 0) << r.Err;
}

TEST(ArchiveSafetyCli, AWarningFromReadingDoesNotFailARenameOrDelete)
{
    TTempDir dir;
    const std::string hog = dir.File("a.hog");
    WriteFile(hog, HogBytes({{"A.TXB", "alpha"}, {"B.TXB", "bravo"}}) + "cut hdr");
    auto r = RunTool({"rename", hog, "a.txb", "Z.TXB"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("warning: Reader error: read too few bytes."), std::string::npos) << r.Err;
    r = RunTool({"delete", hog, "b.txb"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(hog), HogBytes({{"Z.TXB", "alpha"}, {"?.TXB", "bravo"}}) + "cut hdr");
    // Listing and testing a damaged archive still say it is damaged.
    EXPECT_EQ(RunTool({"list", hog}).Code, 1);
    r = RunTool({"test", hog});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Out.find("The last 7 bytes (from offset 47) are a cut-off entry header."), std::string::npos) << r.Out;
    // A re-write drops the cut-off header and succeeds.
    r = RunTool({"rewrite", hog, "--sort", "none"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(hog), HogBytes({{"Z.TXB", "alpha"}}));
}

TEST(ArchiveSafetyCli, ARewriteDropsNoEntryItCannotReadAndRepairSaysWhatIsLost)
{
    TTempDir dir;
    const std::string hog = dir.File("a.hog");
    // A's header gives a negative size: B and C after it cannot be found.
    std::string bytes = HogBytes({{"A.TXB", "alpha"}, {"B.TXB", "bravo"}, {"C.TXB", "charlie"}});
    bytes.replace(3 + 13, 4, std::string("\xff\xff\xff\xff", 4));
    WriteFile(hog, bytes);
    auto r = RunTool({"rewrite", hog});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("the entries after offset 3 cannot be read"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("the entry header at offset 3 (A.TXB) gives a negative size"), std::string::npos) << r.Err;
    EXPECT_EQ(ReadFile(hog), bytes);
    r = RunTool({"repair", hog});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("those 68 bytes, with any entries they hold, are lost"), std::string::npos) << r.Err;
    EXPECT_NE(r.Out.find("repaired: 0 entries, 3 bytes."), std::string::npos) << r.Out;

    // A cut-off header: the repair says what it cuts; counts of one read as such.
    WriteFile(hog, HogBytes({{"A.TXB", "alpha"}}) + "X");
    r = RunTool({"test", hog});
    EXPECT_NE(r.Out.find("The last byte (at offset 25) is a cut-off entry header."), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find(": 1 entry (0 deleted), 26 bytes: damaged."), std::string::npos) << r.Out;
    r = RunTool({"repair", hog});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("(offset 25): that byte is lost; every whole entry stays."), std::string::npos) << r.Err;
    EXPECT_NE(r.Out.find("repaired: 1 entry, 25 bytes."), std::string::npos) << r.Out;
}

TEST(ArchiveSafetyCli, CatWritesNoBytesOfAFilePutInPlaceAfterTheDirectoryWasRead)
{
    TTempDir dir;
    const std::string hog = dir.File("a.hog");
    const std::string first = HogBytes({{"A.TXT", "alpha"}, {"B.TXT", "bravo"}});
    WriteFile(hog, first);
    // A re-write in the other order takes the archive's place once its directory is read.
    bool replaced = false;
    SetReadFault([&](const std::string& path, int64_t offset, size_t) {
        if (!replaced && path == hog && offset == 3 + 17 + 5) {
            replaced = true;
            WriteFile(dir.File("new"), HogBytes({{"B.TXT", "bravo"}, {"A.TXT", "alpha"}}));
            std::filesystem::rename(dir.File("new"), hog);
        }
        return 0;
    });
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = cli::RunCli({"tarkun-cli", "cat", hog, "a.txt"});
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    SetReadFault(nullptr);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out, ""); // not "bravo", what the new file holds at A.TXT's old place
    EXPECT_NE(err.find(ChangedOutsideMessage), std::string::npos) << err;
}

TEST(ArchiveSafetyCli, EntriesPastTheFiveHundredthAreExtracted)
{
    TTempDir dir;
    const std::string hog = dir.File("big.hog");
    std::vector<TEntrySpec> entries;
    for (int i = 0; i < 520; ++i)
        entries.push_back({"F" + std::to_string(i) + ".TXT", "data" + std::to_string(i)});
    entries[510].Name = "?DELETED.TXT";
    WriteFile(hog, HogBytes(entries));
    std::filesystem::create_directory(dir.Path() / "out");
    auto r = RunTool({"extract", hog, "-C", dir.File("out")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() / "out"), {}), 519);
    EXPECT_EQ(ReadFile(dir.File("out/f519.txt")), "data519");
    EXPECT_FALSE(FileExists(dir.File("out/?deleted.txt")));
    r = RunTool({"test", hog});
    EXPECT_EQ(r.Code, 0);
    EXPECT_NE(r.Out.find("note: 20 entries lie beyond the 500th"), std::string::npos) << r.Out;
}

} // namespace
} // namespace tarkun::test
