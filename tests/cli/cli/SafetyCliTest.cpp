// tarkun-cli on the edges of safety: which of two same-named deleted entries comes back,
// files too short to be archives, a lock another program holds, a re-write killed midway.

#include "cli/CliSupport.h"
#include "common/File.h"
#include "support/TestSupport.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tarkun::test {
namespace {

std::set<std::string> filesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(SafetyCli, UndeleteChoosesAmongSameNamedCopies)
{
    TempDir dir;
    const std::string hog = dir.file("u.hog");
    // What two replaces of A.TXB leave: two deleted copies, the live one last.
    const std::string bytes = hogBytes({{"?.TXB", "first"}, {"?.TXB", "second!"}, {"A.TXB", "live"}});
    writeFile(hog, bytes);

    auto r = runTool({"undelete", hog, "?.TXB", "B.TXB"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("2 deleted entries of " + hog + " are named ?.TXB; nothing was undeleted. Choose one with "
                         "--index:\n  --index 1  ?.TXB, 5 bytes at offset 20\n  --index 2  ?.TXB, 7 bytes at offset 42"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(readFile(hog), bytes);

    struct Case {
        std::vector<std::string> args;
        int code;
        std::string after; // empty: unchanged
        const char* says = "";
    };
    const Case cases[] = {
        {{"--index", "2", "B.TXB"}, 0, hogBytes({{"?.TXB", "first"}, {"B.TXB", "second!"}, {"A.TXB", "live"}})},
        {{"--index", "1", "C.TXB"}, 0, hogBytes({{"C.TXB", "first"}, {"?.TXB", "second!"}, {"A.TXB", "live"}})},
        {{"--index", "3", "C.TXB"}, 1, "", "Entry 3 of"},
        {{"--index", "9", "C.TXB"}, 1, "", "does not exist"},
        {{"--index", "x", "C.TXB"}, 2, "", "--index takes the entry's position"},
        {{"--index", "1", "A.TXB"}, 1, "", "already holds an entry named A.TXB"},
    };
    for (const Case& c : cases) {
        writeFile(hog, bytes);
        std::vector<std::string> args{"undelete", hog};
        args.insert(args.end(), c.args.begin(), c.args.end());
        r = runTool(args);
        EXPECT_EQ(r.code, c.code) << c.args[1] << ": " << r.err;
        EXPECT_EQ(readFile(hog), c.after.empty() ? bytes : c.after) << c.args[1];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The index is the one list --all --json gives.
    r = runTool({"list", hog, "--all", "--json"});
    EXPECT_NE(r.out.find("{\"index\": 2, \"name\": \"?.TXB\", \"size\": 7"), std::string::npos) << r.out;
}

TEST(SafetyCli, FilesShorterThanTheSignatureAreNoArchive)
{
    TempDir dir;
    const std::string path = dir.file("short.hog");
    writeFile(dir.file("x.txt"), "x");
    writeFile(dir.file("t.txt"), "Text\r\n");
    std::filesystem::create_directory(dir.path() / "out");
    const std::vector<std::vector<std::string>> commands{
        {"list", path},          {"extract", path, "-C", dir.file("out")},
        {"add", path, dir.file("x.txt")},
        {"rename", path, "A", "B"}, {"delete", path, "A"},
        {"undelete", path, "?A", "A"}, {"rewrite", path},
        {"cat", path, "*"},      {"test", path},
        {"repair", path},        {"mission", path},
        {"doctor", path},        {"txb", "encode", path, "A.TXB", dir.file("t.txt")},
        {"props", path, "A"},
    };
    for (const std::string bytes : {"", "D", "DH"}) {
        for (const auto& command : commands) {
            SCOPED_TRACE(command[0] + " on " + std::to_string(bytes.size()) + " bytes");
            writeFile(path, bytes);
            const auto r = runTool(command);
            EXPECT_EQ(r.code, 1) << r.err << r.out;
            EXPECT_EQ(readFile(path), bytes);
            EXPECT_NE((r.err + r.out).find("too short to hold the signature \"DHF\""), std::string::npos)
                << r.err << r.out;
            EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"short.hog", "x.txt", "t.txt", "out"}));
            EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "out"));
        }
    }
}

// Holds the archive's lock as another program would, for a while or until released.
class HeldLock {
public:
    HeldLock(const std::string& path, bool exclusive)
    {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(::flock(fd_, exclusive ? LOCK_EX : LOCK_SH), 0);
    }
    ~HeldLock() { release(); }
    void release()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    void releaseAfter(std::chrono::milliseconds delay)
    {
        releaser_ = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            release();
        });
    }
    void join()
    {
        if (releaser_.joinable())
            releaser_.join();
    }

private:
    int fd_ = -1;
    std::thread releaser_;
};

TEST(SafetyCli, ReadersAndWritersAgainstAHeldLock)
{
    TempDir dir;
    const std::string hog = dir.file("l.hog");
    const std::string bytes = hogBytes({{"A.TXB", "alpha"}, {"B.TXB", "beta"}});
    writeFile(hog, bytes);
    writeFile(dir.file("x.txt"), "x");
    struct Case {
        std::vector<std::string> args;
        int busyCode;
    };
    const Case cases[] = {
        {{"list", hog}, 1},   {{"cat", hog, "A.TXB"}, 1},          {{"test", hog}, 3},
        {{"rewrite", hog}, 1}, {{"add", hog, dir.file("x.txt")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        {
            // Busy past the wait: the command's busy failure, nothing written.
            HeldLock held(hog, true);
            for (const std::vector<std::string>& wait : {std::vector<std::string>{"--no-wait"},
                                                         std::vector<std::string>{"--wait", "0.3"}}) {
                std::vector<std::string> args = wait;
                args.insert(args.end(), c.args.begin(), c.args.end());
                const auto r = runTool(args);
                EXPECT_EQ(r.code, c.busyCode) << r.err << r.out;
                EXPECT_NE((r.err + r.out).find("is being changed by another program"), std::string::npos) << r.err;
                EXPECT_EQ(readFile(hog), bytes);
            }
        }
        {
            // A writer that finishes within the wait: the command waits and then works.
            HeldLock held(hog, true);
            held.releaseAfter(std::chrono::milliseconds(1500));
            const auto r = runTool(c.args);
            held.join();
            EXPECT_EQ(r.code, 0) << r.err;
        }
        writeFile(hog, bytes);
    }
    // A reader's shared lock keeps no other reader waiting.
    HeldLock reader(hog, false);
    EXPECT_EQ(runTool({"--no-wait", "list", hog}).code, 0);
    EXPECT_EQ(runTool({"--wait", "-1", "list", hog}).code, 2);
}

TEST(SafetyCli, AKilledReWriteLeavesNoLitter)
{
    TempDir dir;
    const std::string hog = dir.file("big.hog");
    std::vector<EntrySpec> entries;
    for (int i = 0; i < 40; ++i)
        entries.push_back({"E" + std::to_string(i) + ".RAW", std::string(1 << 20, static_cast<char>('a' + i % 26))});
    entries[3].name = "?E3.RAW";
    const std::string bytes = hogBytes(entries);
    writeFile(hog, bytes);
    const std::string cli = std::string(TARKUN_BIN_DIR) + "/tarkun-cli";
    int killedEarly = 0;
    for (int round = 0; round < 12; ++round) {
        writeFile(hog, bytes);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            ::execl(cli.c_str(), cli.c_str(), "rewrite", hog.c_str(), "--sort", "size", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 10 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        killedEarly += WIFSIGNALED(status);
        // The next run finds the old archive or the new one, and nothing else in the folder.
        EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"big.hog"}) << "round " << round;
        const auto r = runTool({"test", hog});
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_EQ(r.out.find("temporary file"), std::string::npos) << r.out;
    }
    EXPECT_GT(killedEarly, 0);

    // Where a file system has no unnamed files a killed run leaves its named one: test and
    // doctor tell of it, and the next write removes it.
    writeFile(dir.file("$$TEMPAF.TKH.Abc123"), "left by a killed run");
    auto r = runTool({"test", hog});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("$$TEMPAF.TKH.Abc123 beside it is a temporary file a broken-off write left"),
              std::string::npos)
        << r.out;
    r = runTool({"doctor", hog});
    EXPECT_NE(r.err.find("note: $$TEMPAF.TKH.Abc123 beside"), std::string::npos) << r.err;
    EXPECT_EQ(runTool({"delete", hog, "E1.RAW"}).code, 0); // an edit in place does not look
    EXPECT_TRUE(fileExists(dir.file("$$TEMPAF.TKH.Abc123")));
    EXPECT_EQ(runTool({"rewrite", hog}).code, 0);
    EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"big.hog"});
}

TEST(SafetyCli, NamesLongerThanTheGamesReadAreRefused)
{
    TempDir dir;
    const std::string hog = dir.file("n.hog");
    const std::string bytes = hogBytes({{"A.TXB", "a"}, {"?B.TXB", "b"}});
    writeFile(hog, bytes);
    writeFile(dir.file("t.txt"), "x\r\n");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"rename", hog, "A.TXB", "LEVELNAME.RL2"},
             {"undelete", hog, "?B.TXB", "LEVELNAME.RL2"},
             {"txb", "encode", hog, "BRIEFINGS.TXB", dir.file("t.txt")}}) {
        const auto r = runTool(args);
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_NE(r.err.find("12"), std::string::npos) << r.err;
        EXPECT_EQ(readFile(hog), bytes);
    }
    EXPECT_EQ(runTool({"rename", hog, "A.TXB", "LEVELNAM.RL2"}).code, 0);
}

TEST(SafetyCli, AFileThatShrinksWhileAddedIsNamed)
{
    TempDir dir;
    const std::string hog = dir.file("s.hog");
    const std::string bytes = hogBytes({{"A.TXB", "a"}});
    writeFile(hog, bytes);
    const std::string added = dir.file("big.raw");
    writeFile(added, std::string(300000, 'x'));
    // Cut to a third when it is first read: what add counted on is no longer there.
    bool cut = false;
    setReadFault([&](const std::string& path, int64_t, size_t) {
        if (path == added && !cut) {
            cut = true;
            EXPECT_EQ(::truncate(added.c_str(), 100000), 0);
        }
        return 0;
    });
    std::string err;
    {
        ::testing::internal::CaptureStderr();
        const int code = cli::runCli({"tarkun-cli", "add", hog, added});
        err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
    }
    setReadFault({});
    EXPECT_TRUE(cut);
    EXPECT_NE(err.find("Stream read error in " + added), std::string::npos) << err;
    EXPECT_EQ(readFile(hog), bytes);
}

TEST(SafetyCli, CatAndExtractTakeEntriesPastThe500th)
{
    TempDir dir;
    const std::string hog = dir.file("big.hog");
    std::vector<EntrySpec> entries;
    for (int i = 1; i <= 503; ++i)
        entries.push_back({"E" + std::to_string(i) + ".TXT", std::to_string(i) + ";"});
    entries.push_back({"E1.TXT", "copy;"}); // the first of the name, within, is the one read
    entries.push_back({"?502.TXT", "gone;"});
    writeFile(hog, hogBytes(entries));
    struct Case {
        std::vector<std::string> names;
        std::string out;
    };
    const Case cases[] = {
        {{"E502.TXT"}, "502;"},
        {{"e503.txt", "E1.TXT"}, "503;1;"},
        {{"E50?.TXT"}, "500;501;502;503;"},
        {{"E1.TXT", "E1.*"}, "1;"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"cat", hog};
        args.insert(args.end(), c.names.begin(), c.names.end());
        const auto r = runTool(args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.names[0];
    }
    auto r = runTool({"cat", hog, "E504.TXT"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    r = runTool({"extract", hog, "E50[23].TXT", "-C", dir.file("out")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(filesIn(dir.file("out")), (std::set<std::string>{"e502.txt", "e503.txt"}));
    EXPECT_EQ(readFile(dir.file("out/e503.txt")), "503;");
}

TEST(SafetyCli, TxbEncodeWaitsForTheWriterOfAFifo)
{
    TempDir dir;
    const std::string hog = dir.file("f.hog");
    const std::string fifo = dir.file("text.fifo");
    const std::string bytes = hogBytes({{"MYMSN.TXB", "old"}});
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string cli = std::string(TARKUN_BIN_DIR) + "/tarkun-cli";
    for (const bool write : {false, true}) {
        SCOPED_TRACE(write ? "a writer comes" : "nobody writes");
        writeFile(hog, bytes);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            ::execl(cli.c_str(), cli.c_str(), "txb", "encode", hog.c_str(), "MYMSN.TXB", fifo.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // Still waiting, the archive untouched and not locked meanwhile.
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0);
        EXPECT_EQ(readFile(hog), bytes);
        const int fd = ::open(hog.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        ::close(fd);
        if (write) {
            const int w = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
            ASSERT_GE(w, 0);
            ASSERT_EQ(::write(w, "New text\r\n", 10), 10);
            ::close(w);
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            const auto r = runTool({"txb", "decode", hog, "MYMSN.TXB"});
            EXPECT_EQ(r.out, "New text\r\n");
        } else {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            EXPECT_EQ(readFile(hog), bytes);
        }
    }
}

} // namespace
} // namespace tarkun::test
