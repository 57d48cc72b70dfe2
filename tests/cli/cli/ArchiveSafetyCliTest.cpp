// tarkun-cli when another writer, a read error, a planted link or a broken-off write meets
// the archive: two real programs at once, a failing disk through the file layer's seam,
// links and FIFOs at extraction targets, a kill during add followed by test and repair.

#include "cli/CliSupport.h"
#include "common/File.h"
#include "hog/ArchiveCheck.h"
#include "hog/HogArchive.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tarkun::test {
namespace {

// Two runs of the program at the same time.
std::pair<RunResult, RunResult> runTogether(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // Each thread writes just its own result, and both are joined before the results are read, so
    // no lock is needed. How far the two runs overlap is up to the scheduler, which is why the
    // caller repeats its cases.
    RunResult ra, rb;
    std::thread first([&] { ra = runTool(a); });
    std::thread second([&] { rb = runTool(b); });
    first.join();
    second.join();
    return {ra, rb};
}

// The live entries of an archive, name to bytes, and how many deleted ones it holds.
struct Content {
    // A multimap, because an archive can hold several entries of one name; a plain map would hide
    // an entry that was written twice.
    std::multimap<std::string, std::string> live;
    int deleted = 0;
    bool sound = false;
};

Content contentOf(const std::string& path)
{
    Content c;
    SilentFeedback quiet;
    HogArchive hog(quiet);
    if (!hog.openHog(path))
        return c;
    const std::string bytes = readFile(path);
    for (int i = 1; i <= hog.entryCount(); ++i) {
        const HogEntry& e = hog.entry(i);
        if (!e.name.empty() && e.name[0] == StaleMarker)
            ++c.deleted;
        else
            c.live.emplace(e.name, bytes.substr(static_cast<size_t>(e.offset), static_cast<size_t>(e.size)));
    }
    c.sound = checkArchive(path).sound();
    return c;
}

std::vector<EntrySpec> numberedEntries(const std::string& prefix, int n, size_t size)
{
    std::vector<EntrySpec> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({prefix + std::to_string(i) + ".TXT", std::string(size, static_cast<char>('a' + i % 26))});
    out.push_back({"?" + prefix + "OLD.TXT", "deleted"});
    return out;
}

// Leaves out the deleted entries, which gives the content a re-write has to keep.
std::multimap<std::string, std::string> liveOf(const std::vector<EntrySpec>& entries)
{
    std::multimap<std::string, std::string> live;
    for (const auto& e : entries)
        if (e.name[0] != StaleMarker)
            live.emplace(e.name, e.data);
    return live;
}

TEST(ArchiveSafetyCli, TwoProgramsAtOnceLoseNothing)
{
    struct Case {
        const char* what;
        // Runs the two programs on fresh files in dir; returns what each archive must then hold.
        std::function<void(TempDir& dir)> Run;
    };
    const Case cases[] = {
        {"two re-writes in one folder",
         [](TempDir& dir) {
             const auto a = numberedEntries("A", 30, 4000), b = numberedEntries("B", 30, 4000);
             writeFile(dir.file("a.hog"), hogBytes(a));
             writeFile(dir.file("b.hog"), hogBytes(b));
             auto [ra, rb] = runTogether({"rewrite", dir.file("a.hog")}, {"rewrite", dir.file("b.hog")});
             EXPECT_EQ(ra.code, 0) << ra.err;
             EXPECT_EQ(rb.code, 0) << rb.err;
             const Content ca = contentOf(dir.file("a.hog")), cb = contentOf(dir.file("b.hog"));
             EXPECT_EQ(ca.live, liveOf(a));
             EXPECT_EQ(cb.live, liveOf(b));
             EXPECT_EQ(ca.deleted + cb.deleted, 0);
         }},
        {"add during a re-write",
         [](TempDir& dir) {
             const auto a = numberedEntries("A", 40, 20000);
             writeFile(dir.file("a.hog"), hogBytes(a));
             writeFile(dir.file("new.bin"), std::string(300000, 'n'));
             auto [ra, rb] = runTogether({"rewrite", dir.file("a.hog")}, {"add", dir.file("a.hog"), dir.file("new.bin")});
             EXPECT_EQ(ra.code, 0) << ra.err;
             EXPECT_EQ(rb.code, 0) << rb.err;
             auto want = liveOf(a);
             want.emplace("new.bin", std::string(300000, 'n'));
             const Content c = contentOf(dir.file("a.hog"));
             EXPECT_EQ(c.live, want);
             EXPECT_EQ(c.deleted, 0);
             EXPECT_TRUE(c.sound);
         }},
        {"two adds",
         [](TempDir& dir) {
             const auto a = numberedEntries("A", 5, 100);
             writeFile(dir.file("a.hog"), hogBytes(a));
             writeFile(dir.file("one.bin"), std::string(2000000, '1'));
             writeFile(dir.file("two.bin"), std::string(2000000, '2'));
             auto [ra, rb] = runTogether({"add", dir.file("a.hog"), dir.file("one.bin")},
                                         {"add", dir.file("a.hog"), dir.file("two.bin")});
             EXPECT_EQ(ra.code, 0) << ra.err;
             EXPECT_EQ(rb.code, 0) << rb.err;
             auto want = liveOf(a);
             want.emplace("one.bin", std::string(2000000, '1'));
             want.emplace("two.bin", std::string(2000000, '2'));
             const Content c = contentOf(dir.file("a.hog"));
             EXPECT_TRUE(c.live == want);
             EXPECT_TRUE(c.sound);
         }},
        {"delete during a re-write",
         [](TempDir& dir) {
             const auto a = numberedEntries("A", 40, 20000);
             writeFile(dir.file("a.hog"), hogBytes(a));
             auto [ra, rb] = runTogether({"rewrite", dir.file("a.hog")}, {"delete", dir.file("a.hog"), "A7.TXT"});
             EXPECT_EQ(ra.code, 0) << ra.err;
             EXPECT_EQ(rb.code, 0) << rb.err;
             auto want = liveOf(a);
             want.erase("A7.TXT");
             const Content c = contentOf(dir.file("a.hog"));
             EXPECT_EQ(c.live, want);
             EXPECT_LE(c.deleted, 1);
             EXPECT_TRUE(c.sound);
         }},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
            TempDir dir;
            c.Run(dir);
            // Nothing left behind in the folder but the archives and the files added.
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                EXPECT_EQ(entry.path().filename().string().find("$$TEMPAF"), std::string::npos);
        }
    }
}

TEST(ArchiveSafetyCli, ASecondWriterGivesUpWithAClearMessage)
{
    TempDir dir;
    const std::string hog = dir.file("a.hog");
    writeFile(hog, hogBytes({{"A.TXB", "alpha"}}));
    writeFile(dir.file("x.txt"), "x");
    const int held = ::open(hog.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    auto r = runTool({"--wait", "0.2", "add", hog, dir.file("x.txt")});
    ::close(held);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("is being changed by another program"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(hog), hogBytes({{"A.TXB", "alpha"}}));
}

TEST(ArchiveSafetyCli, AReadErrorFailsTheCommandAndWritesNothing)
{
    TempDir dir;
    const std::string hog = dir.file("a.hog");
    std::vector<EntrySpec> seven;
    for (int i = 1; i <= 7; ++i)
        seven.push_back({"E" + std::to_string(i) + ".TXT", std::string(100, static_cast<char>('a' + i))});
    // The second entry becomes a deleted one, which gives the re-write something to drop.
    seven[1].name = "?E2.TXT";
    const std::string bytes = hogBytes(seven);
    writeFile(hog, bytes);
    std::filesystem::create_directory(dir.path() / "out");
    // The disk fails where the fourth entry's header lies.
    const int64_t bad = 3 + 3 * (HeaderSize + 100);
    // Hits a read of whatever size whose range covers the bad byte: 4096 bytes from offset 0 fail,
    // a read starting at 355 does not. The returned number is the error the read reports, and 0
    // lets it through.
    setReadFault([&](const std::string& p, int64_t offset, size_t n) {
        return p == hog && offset <= bad && bad < offset + static_cast<int64_t>(n) ? EIO : 0;
    });
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"list", hog}, {"rewrite", hog}, {"extract", hog, "-C", dir.file("out")}, {"test", hog},
             {"delete", hog, "E1.TXT"}, {"repair", hog}}) {
        // These commands run inside the test process, because the fault hook is set there and a
        // separately started program would not have it.
        std::vector<std::string> argv{"tarkun-cli"};
        argv.insert(argv.end(), command.begin(), command.end());
        EXPECT_EQ(cli::runCli(argv), 1) << command[0];
        EXPECT_EQ(readFile(hog), bytes) << command[0];
    }
    // The lambda refers to local variables of this test, so it has to be taken out before they go.
    setReadFault(nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "out"));
    // The archive and the out folder are the two names expected; a third would be a work file left
    // by a command that failed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// The archive is read-only while its folder is open to everyone, so the writing commands have to
// fail because of the archive's own mode. The folder's mode alone would let a re-write put a new
// file in its place.
TEST(ArchiveSafetyCli, ReadingCommandsWorkOnAReadOnlyArchiveAndWritersSayWhyTheyCannot)
{
    TempDir dir;
    const std::string hog = dir.file("ro.hog");
    const std::string bytes = hogBytes({{"A.TXT", "alpha"}, {"B.TXB", std::string("\xb9\x0a", 2)}});
    writeFile(hog, bytes);
    ::chmod(dir.path().c_str(), 0777);
    ::chmod(hog.c_str(), 0444);
    struct Case {
        std::vector<std::string> args;
        int exit;
    };
    const std::vector<Case> cases{
        {{"list", hog}, 0},
        {{"test", hog}, 0},
        {{"cat", hog, "A.TXT"}, 0},
        {{"props", hog, "A.TXT"}, 0},
        {{"check", hog, "B.TXB"}, 0},
        {{"txb", "decode", hog, "B.TXB", "-o", dir.file("b.txt")}, 0},
        {{"extract", hog, "-C", dir.file("out")}, 0},
        {{"rename", hog, "A.TXT", "C.TXT"}, 1},
        {{"delete", hog, "A.TXT"}, 1},
        {{"rewrite", hog}, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{"tarkun-cli"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // File modes do not hold back the superuser, so a test run as root would see the writing
        // commands succeed; dropping the privileges makes the result the same for any user.
        EXPECT_EQ(runUnprivileged([&] {
                      // Quiet: only the exit code is looked at here.
                      std::freopen("/dev/null", "w", stdout);
                      std::freopen("/dev/null", "w", stderr);
                      return cli::runCli(argv);
                  }),
                  c.exit)
            << c.args[0];
        EXPECT_EQ(readFile(hog), bytes) << c.args[0];
    }
    // Extraction turns the entry name into lower case, so A.TXT arrives as a.txt.
    EXPECT_EQ(readFile(dir.file("out/a.txt")), "alpha");
}

// Opening a FIFO for reading normally waits for a writer, and there is none here. The commands
// have to recognise the file type first, or runTool would not return.
TEST(ArchiveSafetyCli, AFifoIsNoArchive)
{
    TempDir dir;
    const std::string fifo = dir.file("pipe.hog");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const char* command : {"rewrite", "list", "test", "repair"}) {
        auto r = runTool({command, fifo});
        EXPECT_EQ(r.code, 1) << command;
        // The commands report on different streams, so the message is looked for in stderr first
        // and then in stdout.
        EXPECT_NE(r.err.find("not a regular file") == std::string::npos ? r.out.find("not a regular file")
                                                                        : r.err.find("not a regular file"),
                  std::string::npos)
            << command << r.err;
        struct stat st {};
        // Checks that the FIFO itself is still there and that no command, such as the re-write or
        // the repair, has put a regular file in its place.
        ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Something is placed at the path where LEVEL.RL2 will be extracted, and the victim file outside
// the out folder shows whether a write went through a link. The second entry, B.TXB, has a free
// target.
TEST(ArchiveSafetyCli, ExtractionNeverWritesThroughWhatIsPlantedAtTheTarget)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& target, const std::string& victim)> plant;
        bool force;
        int code;
        bool regularAfter; // the target is then a regular file with the entry's bytes
    };
    auto link = [](const std::string& target, const std::string& victim) {
        std::filesystem::create_symlink(victim, target);
    };
    // The assertion returns from the lambda alone, so after a failure here the test case itself
    // goes on.
    auto fifo = [](const std::string& target, const std::string&) { ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0); };
    auto folder = [](const std::string& target, const std::string&) { std::filesystem::create_directory(target); };
    auto file = [](const std::string& target, const std::string&) { writeFile(target, "old file"); };
    // With nobody to ask and no --force, what stands at the target stays and the command fails.
    // With --force a link or a regular file is replaced by a new regular file, while a FIFO or a
    // folder is refused.
    const Case cases[] = {
        {"link, asked without a terminal", link, false, 1, false},
        {"link, --force", link, true, 0, true},
        {"FIFO, --force", fifo, true, 1, false},
        {"folder, --force", folder, true, 1, false},
        {"regular file, --force", file, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string hog = dir.file("a.hog");
        writeFile(hog, hogBytes({{"LEVEL.RL2", "level bytes"}, {"B.TXB", "bee"}}));
        std::filesystem::create_directory(dir.path() / "out");
        const std::string victim = dir.file("victim");
        writeFile(victim, "keep me");
        const std::string target = dir.file("out/level.rl2");
        c.plant(target, victim);
        std::vector<std::string> args{"extract", hog, "-C", dir.file("out")};
        if (c.force)
            args.push_back("--force");
        auto r = runTool(args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(readFile(victim), "keep me");
        // Holds in each case: a refused first entry must not keep the second one from being
        // extracted.
        EXPECT_EQ(readFile(dir.file("out/b.txb")), "bee");
        struct stat st {};
        // lstat looks at the link itself; stat would follow it to the victim and report a regular
        // file.
        ASSERT_EQ(::lstat(target.c_str(), &st), 0);
        if (c.regularAfter) {
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(readFile(target), "level bytes");
        } else {
            EXPECT_FALSE(S_ISREG(st.st_mode));
        }
        // No work file is left beside the targets.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "out"), {}), 2);
    }
}

// A limit on the file size stands in for the full disk. It is set in a forked child, so that the
// test process keeps its own limits for the tests that follow.
TEST(ArchiveSafetyCli, AFullDiskLeavesNoFileBehind)
{
    TempDir dir;
    const std::string hog = dir.file("a.hog");
    writeFile(hog, hogBytes({{"SMALL.TXT", "s"}, {"BIG.BIN", std::string(300000, 'b')}}));
    std::filesystem::create_directory(dir.path() / "out");
    // Output still buffered at the fork would exist in both processes, and the child could write
    // it a second time.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Files may not grow past 100 KB: the big entry's write fails midway.
        ::signal(SIGXFSZ, SIG_IGN);
        // A write past the limit raises SIGXFSZ, which would end the process; as the signal is
        // ignored, the write returns an error that the program can handle. The 1-byte entry stays
        // below the limit, the 300000-byte one does not.
        rlimit limit{100000, 100000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(cli::runCli({"tarkun-cli", "extract", hog, "-C", dir.file("out")}));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The entry extracted before the failure stays whole, and the count of one below shows that
    // the partial big file was removed.
    EXPECT_EQ(readFile(dir.file("out/small.txt")), "s");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "out"), {}), 1);
}

// Takes an archive through the whole course: an add killed midway, the damage reported by reading
// commands, the refusal of commands that would build on it, the repair, and a normal add at the
// end.
TEST(ArchiveSafetyCli, AKillDuringAddIsFoundByTestAndMendedByRepair)
{
    TempDir dir;
    const std::string hog = dir.file("m.hog");
    // The archive is 5045 bytes long: 3 for the file header, 17 + 5000 for the first entry and 17
    // + 8 for the second. The messages checked below use this number as the offset where the new
    // entry begins.
    const std::vector<EntrySpec> before = {{"LEVEL01.RL2", std::string(5000, 'L')}, {"M.TXB", "briefing"}};
    writeFile(hog, hogBytes(before));
    const std::string big = dir.file("big.bin");
    writeFile(big, std::string(3 << 20, 'B'));
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed once the first megabyte of the file is in the archive.
        setReadFault([&](const std::string& p, int64_t offset, size_t) {
            if (p == big && offset >= (1 << 20))
                ::kill(::getpid(), SIGKILL);
            return 0;
        });
        ::_exit(cli::runCli({"tarkun-cli", "add", hog, big}));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // More than the old size and one megabyte, because the new entry's header is there too: 5045 +
    // 17 + 1048576 = 1053638 bytes.
    ASSERT_GT(std::filesystem::file_size(hog), hogBytes(before).size() + (1u << 20));

    auto r = runTool({"test", hog});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("The entry big.bin (offset 5045) is cut off: the file ends after 1048576 of its 3145728 bytes."),
              std::string::npos)
        << r.out;
    r = runTool({"list", hog});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("big.bin          3145728  BIN file  (cut off: 1048576 of 3145728 bytes)"), std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("its last entry, big.bin, is cut off"), std::string::npos) << r.err;
    writeFile(dir.file("x.txt"), "x");
    // The header of the cut entry claims 3145728 bytes, so an entry appended now would lie inside
    // big.bin's data and not be found. The command has to refuse.
    r = runTool({"add", hog, dir.file("x.txt")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Repair the HOG file first"), std::string::npos) << r.err;
    // A re-write copies the entries it can read and would silently drop this one, so it refuses as
    // well.
    r = runTool({"rewrite", hog});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("the entry big.bin cannot be read"), std::string::npos) << r.err;
    std::filesystem::create_directory(dir.path() / "out");
    r = runTool({"extract", hog, "-C", dir.file("out")});
    EXPECT_EQ(r.code, 1);
    // Extraction still delivers the whole entries and fails just for the cut one.
    EXPECT_FALSE(fileExists(dir.file("out/big.bin"))); // no partial file
    EXPECT_EQ(readFile(dir.file("out/m.txb")), "briefing");

    r = runTool({"repair", hog});
    EXPECT_EQ(r.code, 0) << r.err;
    // The lost bytes are the 1048576 that were written and the 17 of the header, together 1048593.
    EXPECT_NE(r.err.find("the cut entry big.bin (1048593 bytes with its header) is lost"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("repairing " + hog + ": cutting it to 5045 bytes."), std::string::npos) << r.err;
    // Cutting at offset 5045 gives back exactly the archive as it was before the add.
    EXPECT_EQ(readFile(hog), hogBytes(before));
    r = runTool({"test", hog});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("2 entries (0 deleted), 5045 bytes: sound."), std::string::npos) << r.out;
    // A second repair finds nothing to do and still counts as a success.
    r = runTool({"repair", hog});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("not damaged"), std::string::npos);
    r = runTool({"add", hog, dir.file("x.txt")});
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST(ArchiveSafetyCli, AWarningFromReadingDoesNotFailARenameOrDelete)
{
    TempDir dir;
    const std::string hog = dir.file("a.hog");
    // Seven bytes are too few for a 17-byte entry header. They begin at offset 47, after 3 bytes
    // of file header and two entries of 17 + 5 bytes.
    writeFile(hog, hogBytes({{"A.TXB", "alpha"}, {"B.TXB", "bravo"}}) + "cut hdr");
    auto r = runTool({"rename", hog, "a.txb", "Z.TXB"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("warning: Reader error: read too few bytes."), std::string::npos) << r.err;
    r = runTool({"delete", hog, "b.txb"});
    EXPECT_EQ(r.code, 0) << r.err;
    // A rename rewrites the name in place, and a delete replaces the first character of the name:
    // B.TXB becomes ?.TXB while its data stays. The stray tail is left untouched by both.
    EXPECT_EQ(readFile(hog), hogBytes({{"Z.TXB", "alpha"}, {"?.TXB", "bravo"}}) + "cut hdr");
    // Listing and testing a damaged archive still say it is damaged.
    EXPECT_EQ(runTool({"list", hog}).code, 1);
    r = runTool({"test", hog});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("The last 7 bytes (from offset 47) are a cut-off entry header."), std::string::npos) << r.out;
    // A re-write drops the cut-off header and succeeds.
    r = runTool({"rewrite", hog, "--sort", "none"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The re-write leaves out the deleted entry along with the cut header.
    EXPECT_EQ(readFile(hog), hogBytes({{"Z.TXB", "alpha"}}));
}

TEST(ArchiveSafetyCli, ARewriteDropsNoEntryItCannotReadAndRepairSaysWhatIsLost)
{
    TempDir dir;
    const std::string hog = dir.file("a.hog");
    // A's header gives a negative size: B and C after it cannot be found.
    std::string bytes = hogBytes({{"A.TXB", "alpha"}, {"B.TXB", "bravo"}, {"C.TXB", "charlie"}});
    // The size follows the 13-byte name field of the first header, which starts after the 3-byte
    // file header. Four bytes of ff read as a signed number give -1, so the position of the next
    // header cannot be worked out.
    bytes.replace(3 + 13, 4, std::string("\xff\xff\xff\xff", 4));
    writeFile(hog, bytes);
    auto r = runTool({"rewrite", hog});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("the entries after offset 3 cannot be read"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the entry header at offset 3 (A.TXB) gives a negative size"), std::string::npos) << r.err;
    // The refused re-write must not have touched the file, as B and C are still in it.
    EXPECT_EQ(readFile(hog), bytes);
    r = runTool({"repair", hog});
    EXPECT_EQ(r.code, 0) << r.err;
    // All three entries are counted, 22 + 22 + 24 = 68 bytes, because nothing after the broken
    // size can be found; the 3-byte file header remains.
    EXPECT_NE(r.err.find("those 68 bytes, with any entries they hold, are lost"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("repaired: 0 entries, 3 bytes."), std::string::npos) << r.out;

    // A cut-off header: the repair says what it cuts; counts of one read as such.
    writeFile(hog, hogBytes({{"A.TXB", "alpha"}}) + "X");
    // The whole archive is 3 + 17 + 5 = 25 bytes, so the added byte lies at offset 25 and makes
    // the file 26 bytes long.
    r = runTool({"test", hog});
    EXPECT_NE(r.out.find("The last byte (at offset 25) is a cut-off entry header."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(": 1 entry (0 deleted), 26 bytes: damaged."), std::string::npos) << r.out;
    r = runTool({"repair", hog});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("(offset 25): that byte is lost; every whole entry stays."), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("repaired: 1 entry, 25 bytes."), std::string::npos) << r.out;
}

// Runs cat with args while a re-write (to replacement) takes the archive's place at the
// first read of offset; stdout, stderr and the exit code, and whether it happened.
struct CatRun {
    int code = 0;
    std::string out, err;
    bool replaced = false;
};
// The hook swaps the file by a rename, as a real re-write would: a descriptor opened earlier goes
// on reading the old file, while a new open by name finds the replacement.
CatRun catWhileReplacedAt(const TempDir& dir, const std::string& hog, int64_t offset, const std::string& replacement,
                          const std::vector<std::string>& args)
{
    CatRun run;
    setReadFault([&](const std::string& path, int64_t at, size_t) {
        if (!run.replaced && path == hog && at == offset) {
            // Makes the swap happen once, though the same offset may be read again when the
            // command opens the archive anew.
            run.replaced = true;
            writeFile(dir.file("new"), replacement);
            std::filesystem::rename(dir.file("new"), hog);
        }
        return 0;
    });
    std::vector<std::string> argv{"tarkun-cli", "cat", hog};
    argv.insert(argv.end(), args.begin(), args.end());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    run.code = cli::runCli(argv);
    run.out = ::testing::internal::GetCapturedStdout();
    run.err = ::testing::internal::GetCapturedStderr();
    // The hook refers to run and to the parameters, so it must be gone before this function
    // returns.
    setReadFault(nullptr);
    return run;
}

// Offset 25 is the header of B.TXT, the last header of the directory. Both entries take 22 bytes,
// so in the replacement bravo lies exactly where alpha was, and an old offset used on the new file
// would give wrong bytes without any error.
TEST(ArchiveSafetyCli, CatTakesTheEntryFromAFilePutInPlaceAfterTheDirectoryWasRead)
{
    TempDir dir;
    const std::string hog = dir.file("a.hog");
    writeFile(hog, hogBytes({{"A.TXT", "alpha"}, {"B.TXT", "bravo"}}));
    // A re-write in the other order takes the archive's place once its directory is read.
    const CatRun r = catWhileReplacedAt(dir, hog, 3 + 17 + 5, hogBytes({{"B.TXT", "bravo"}, {"A.TXT", "alpha"}}),
                                        {"a.txt"});
    ASSERT_TRUE(r.replaced);
    // Not "bravo", what the new file holds at A.TXT's old place: A.TXT chosen again from the
    // new file, nothing written before.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "alpha");
    EXPECT_NE(r.err.find(ChangedOutsideMessage), std::string::npos) << r.err;
}

// A re-write that takes the archive's place while cat writes its first entry: the other
// entries still come from the file whose directory was read, whole and in order.
TEST(ArchiveSafetyCli, CatGoesOnFromTheFileItOpenedWhenAReWriteReplacesIt)
{
    TempDir dir;
    const std::string hog = dir.file("a.hog");
    writeFile(hog, hogBytes({{"A.TXT", "alpha"}, {"?LD.TXT", "old"}, {"B.TXT", "bravo"}}));
    // Offset 20 is the first byte of A.TXT's data, so the directory has been read completely when
    // the swap comes. The replacement has another order and no deleted entry, so old offsets do
    // not fit it.
    const CatRun r = catWhileReplacedAt(dir, hog, 3 + 17, // A.TXT's data
                                        hogBytes({{"B.TXT", "bravo"}, {"A.TXT", "alpha"}}), {"a.txt", "b.txt"});
    ASSERT_TRUE(r.replaced);
    EXPECT_EQ(r.code, 0) << r.err;
    // Both entries must come out, in the order they were asked for.
    EXPECT_EQ(r.out, "alphabravo");
}

// A command that reads the directory and then writes holds the write lock from before the
// read: another writer, waiting on it, cannot come between and make the write fail. Seen
// from another program while the directory is read: not even a shared lock is granted.
TEST(ArchiveSafetyCli, WritersHoldTheWriteLockWhileTheyReadTheDirectory)
{
    TempDir dir;
    const std::string hog = dir.file("a.hog");
    writeFile(dir.file("brief.txt"), "Hello\n");
    writeFile(dir.file("x.bin"), "x");
    const std::vector<std::string> cases[] = {
        {"txb", "encode", hog, "brief.txb", dir.file("brief.txt")},
        {"doctor", hog, "--fix"},
        {"add", hog, dir.file("x.bin")},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        // The commands change the archive, so each case starts from a fresh one.
        writeFile(hog, hogBytes({{"A.TXT", "alpha"}, {"MINE.TXB", "x"}}));
        int reads = 0, sharedGranted = 0;
        setReadFault([&](const std::string& path, int64_t, size_t) {
            if (path == hog) {
                ++reads;
                // A separate open gives a lock of its own even inside one process, so this probe
                // meets the command's lock as another program would. With LOCK_NB it returns at
                // once and does not wait for a lock that the waiting thread itself holds.
                const int fd = ::open(hog.c_str(), O_RDONLY);
                if (fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0)
                    ++sharedGranted;
                // Closing the descriptor also gives back a shared lock that was granted, so the
                // probe does not get in the command's way.
                if (fd >= 0)
                    ::close(fd);
            }
            return 0;
        });
        std::vector<std::string> argv{"tarkun-cli"};
        argv.insert(argv.end(), args.begin(), args.end());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // The exit code is not looked at, since the case is about the lock alone.
        cli::runCli(argv);
        ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        setReadFault(nullptr);
        // Without a single read seen, a count of zero granted locks would prove nothing.
        EXPECT_GT(reads, 0) << err;
        EXPECT_EQ(sharedGranted, 0) << err;
        // Nor does the command wait for its own lock.
        EXPECT_EQ(err.find("is being changed by another program"), std::string::npos) << err;
    }
}

// A re-write that takes the archive's place after its directory was read (here in another
// order, without the deleted entries): the extraction ends up with exactly the entries asked
// for, each with its own bytes, or fails saying so; never another entry's bytes or an entry
// of the new directory at an old index.
TEST(ArchiveSafetyCli, AnExtractionMetByAReWriteTakesNoEntryItWasNotAskedFor)
{
    const std::vector<EntrySpec> before{
        {"?LD1.TXT", "old1"}, {"?LD2.TXT", "old2"}, {"A.TXT", "alpha"}, {"B.TXT", "bravo"}, {"C.TXT", "charlie"}};
    const std::vector<EntrySpec> after{{"C.TXT", "charlie"}, {"B.TXT", "bravo"}, {"A.TXT", "alpha"}};
    // An empty list of names asks for the whole archive.
    const std::vector<std::string> asked[] = {{}, {"a.txt", "b.txt"}, {"b.txt", "c.txt"}};
    for (const auto& names : asked) {
        SCOPED_TRACE(names.empty() ? "all" : names[0] + " " + names[1]);
        TempDir dir;
        const std::string hog = dir.file("a.hog");
        writeFile(hog, hogBytes(before));
        // The header of C.TXT, the last one the directory read comes to.
        const int64_t lastHeader = 3 + (17 + 4) * 2 + (17 + 5) * 2;
        bool replaced = false;
        setReadFault([&](const std::string& path, int64_t offset, size_t) {
            // The offset is 3 + 42 + 44 = 89. At that moment the first four headers are known from
            // the old file, while anything opened by name afterwards is the new one.
            if (!replaced && path == hog && offset == lastHeader) {
                replaced = true;
                writeFile(dir.file("new"), hogBytes(after));
                std::filesystem::rename(dir.file("new"), hog);
            }
            return 0;
        });
        std::vector<std::string> argv{"tarkun-cli", "extract", hog};
        argv.insert(argv.end(), names.begin(), names.end());
        argv.insert(argv.end(), {"-C", dir.file("out")});
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = cli::runCli(argv);
        ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        setReadFault(nullptr);
        ASSERT_TRUE(replaced);
        // Keyed by the lower-case names under which the entries are extracted.
        const std::map<std::string, std::string> bytesOf{{"a.txt", "alpha"}, {"b.txt", "bravo"}, {"c.txt", "charlie"}};
        std::set<std::string> wanted(names.begin(), names.end());
        if (wanted.empty())
            wanted = {"a.txt", "b.txt", "c.txt"};
        std::set<std::string> got;
        for (const auto& entry : std::filesystem::directory_iterator(dir.file("out"))) {
            const std::string name = entry.path().filename().string();
            got.insert(name);
            EXPECT_EQ(wanted.count(name), 1u) << name << " was not asked for\n" << err;
            // A file outside the map has already failed the check above; this guard keeps at()
            // from throwing on it.
            if (bytesOf.count(name) != 0) {
                EXPECT_EQ(readFile(entry.path().string()), bytesOf.at(name)) << name;
            }
        }
        // Two outcomes are accepted: success with exactly the wanted set, or a failure that asks
        // for another run. The files written up to then have been checked in either case.
        if (code == 0) {
            EXPECT_EQ(got, wanted) << err;
        } else {
            EXPECT_NE(err.find("run the command again"), std::string::npos) << err;
        }
        EXPECT_EQ(err.find("cannot be used as a file name"), std::string::npos) << err;
    }
}

TEST(ArchiveSafetyCli, EntriesPastTheFiveHundredthAreExtracted)
{
    TempDir dir;
    const std::string hog = dir.file("big.hog");
    std::vector<EntrySpec> entries;
    // Gives F0.TXT to F519.TXT, each with its number in its data, so an entry extracted from the
    // wrong place is noticed.
    for (int i = 0; i < 520; ++i)
        entries.push_back({"F" + std::to_string(i) + ".TXT", "data" + std::to_string(i)});
    // Lies past the 500th entry, so the handling of deleted entries is tested there as well.
    entries[510].name = "?DELETED.TXT";
    writeFile(hog, hogBytes(entries));
    std::filesystem::create_directory(dir.path() / "out");
    auto r = runTool({"extract", hog, "-C", dir.file("out")});
    EXPECT_EQ(r.code, 0) << r.err;
    // 520 entries less the deleted one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "out"), {}), 519);
    EXPECT_EQ(readFile(dir.file("out/f519.txt")), "data519");
    EXPECT_FALSE(fileExists(dir.file("out/?deleted.txt")));
    r = runTool({"test", hog});
    EXPECT_EQ(r.code, 0);
    // The count is 520 - 500 = 20 and includes the deleted entry. The note is no damage, so the
    // exit code stays 0.
    EXPECT_NE(r.out.find("note: 20 entries lie beyond the 500th"), std::string::npos) << r.out;
}

} // namespace
} // namespace tarkun::test
