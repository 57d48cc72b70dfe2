// tarkun-cli's archive commands, run as the built program with stdin not a terminal.

#include "common/File.h"
#include "support/CliFixtures.h"
#include "support/TestSupport.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarkun::test {
namespace {

TEST(HogCli, NewAddListExtractRoundTrip)
{
    TempDir dir;
    const std::string hog = dir.file("m.hog");
    writeFile(dir.file("my level.rl2"), std::string(3000, 'L'));
    writeFile(dir.file("brief.txb"), "briefing");

    auto r = runTool({"new", hog});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(hog), "DHF");
    r = runTool({"add", hog, dir.file("my level.rl2"), dir.file("brief.txb")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, ""); // no progress without a terminal
    EXPECT_EQ(readFile(hog), hogBytes({{"my_level.rl2", std::string(3000, 'L')}, {"brief.txb", "briefing"}}));

    r = runTool({"list", hog});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "my_level.rl2        3000  Not a level\n"
                     "brief.txb              8  Briefing file\n");
    EXPECT_EQ(r.err, "");

    std::filesystem::create_directory(dir.path() / "out");
    r = runTool({"extract", hog, "-C", dir.file("out")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(dir.file("out/my_level.rl2")), std::string(3000, 'L'));
    EXPECT_EQ(readFile(dir.file("out/brief.txb")), "briefing");

    // Named extraction into the current folder, names matched without case.
    std::filesystem::create_directory(dir.path() / "cwd");
    r = runTool({"extract", hog, "BRIEF.TXB"}, dir.file("cwd"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(dir.file("cwd/brief.txb")), "briefing");
    EXPECT_FALSE(fileExists(dir.file("cwd/my_level.rl2")));
}

TEST(HogCli, JsonListing)
{
    TempDir dir;
    const std::string hog = dir.file("j.hog");
    writeFile(hog, hogBytes({{"A.TXB", "12"},
                             {"?OLD.RL2", "x"},
                             {std::string("q\"b\\c\x01\t.x"), ""},
                             {"caf\xe9\x80\x81.pcx", "p"}}));
    auto r = runTool({"list", hog, "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "[\n"
              "  {\"index\": 1, \"name\": \"A.TXB\", \"size\": 2, \"offset\": 20, \"type\": \"Briefing file\", "
              "\"code\": 2, \"deleted\": false},\n"
              "  {\"index\": 3, \"name\": \"q\\\"b\\\\c\\u0001\\t.x\", \"size\": 0, \"offset\": 57, \"type\": \"X "
              "file\", \"code\": 8, \"deleted\": false},\n"
              "  {\"index\": 4, \"name\": \"caf\xc3\xa9\xe2\x82\xac\\u0081.pcx\", \"size\": 1, \"offset\": 74, "
              "\"type\": \"Picture file\", \"code\": 3, \"deleted\": false}\n"
              "]\n");
    r = runTool({"list", hog, "--json", "--all"});
    EXPECT_NE(r.out.find("{\"index\": 2, \"name\": \"?OLD.RL2\", \"size\": 1, \"offset\": 39, \"type\": "
                         "\"Not a level\", \"code\": 0, \"deleted\": true}"),
              std::string::npos)
        << r.out;

    writeFile(hog, "DHF");
    r = runTool({"list", hog, "--json"});
    EXPECT_EQ(r.out, "[]\n");
}

TEST(HogCli, ExitCodesAndMessages)
{
    TempDir dir;
    const std::string hog = dir.file("e.hog");
    writeFile(hog, hogBytes({{"A.TXB", "a"}}));
    writeFile(dir.file("zip.hog"), "PK\3\4");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string errHas;
    };
    const Case cases[] = {
        {{}, 2, "Usage: tarkun-cli COMMAND"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"list"}, 2, "Usage: tarkun-cli list ARCHIVE"},
        {{"list", hog, "--bogus"}, 2, "unknown option --bogus"},
        {{"rewrite", hog, "--sort", "colour"}, 2, "--sort takes name, type, size or none"},
        {{"rewrite", hog, "--order", "up"}, 2, "--order takes asc or desc"},
        {{"rename", hog, "A.TXB"}, 2, "too few arguments"},
        {{"list", dir.file("none.hog")}, 1, "Hog file " + dir.file("none.hog") + " does not exist."},
        {{"list", dir.file("zip.hog")}, 1, "tarkun-cli: " + dir.file("zip.hog") + ": Not a HOG file. (PK\\003 != DHF)"},
        {{"rename", hog, "B.TXB", "C.TXB"}, 1, "No entry named B.TXB"},
        {{"delete", hog, "B.TXB"}, 1, "No entry named B.TXB"},
        {{"undelete", hog, "?.TXB", "A.TXB"}, 1, "It holds no deleted entries."},
        {{"extract", hog, "B.TXB", "-C", dir.file("")}, 1, "No entry named B.TXB"},
        {{"add", hog, dir.file("missing.txt")}, 1, "Cannot open file " + dir.file("missing.txt")},
        {{"extract", hog, "-C", hog + "/sub"}, 1, "Cannot create the folder " + hog + "/sub"},
        // New names that would delete the entry or that extract could not write.
        {{"rename", hog, "A.TXB", "?B.TXB"}, 2, "the new name must not be empty"},
        {{"rename", hog, "A.TXB", ""}, 2, "the new name must not be empty"},
        {{"rename", hog, "A.TXB", "../B.TXB"}, 2, "the new name must not be empty"},
        {{"rename", hog, "A.TXB", "a\\b"}, 2, "the new name must not be empty"},
        {{"rename", hog, "A.TXB", ".."}, 2, "the new name must not be empty"},
        {{"undelete", hog, "?.TXB", "?B.TXB"}, 2, "the new name must not be empty"},
    };
    const std::string before = readFile(hog);
    for (const auto& c : cases) {
        auto r = runTool(c.args);
        std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(r.code, c.code) << what << ": " << r.err;
        EXPECT_NE(r.err.find(c.errHas), std::string::npos) << what << ": " << r.err;
        EXPECT_EQ(r.out, "") << what;
    }
    EXPECT_EQ(readFile(hog), before);

    // A damaged archive is listed as far as it goes, and the listing fails.
    writeFile(hog, before + "cut");
    auto r = runTool({"list", hog});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "A.TXB                  1  Briefing file\n");
    EXPECT_NE(r.err.find("Reader error: read too few bytes.\nTHogFile.Analyse"), std::string::npos);
}

// Extracting every entry of a damaged archive takes the whole entries out and fails: what
// lies beyond the damage (a negative size, a header cut short) is not extracted.
TEST(HogCli, ExtractingAllOfADamagedArchiveFails)
{
    TempDir dir;
    const std::string whole = hogBytes({{"A.TXT", "alpha"}});
    // In the first archive, substr(3, 13) skips the signature and takes only the name field of
    // B.TXT. The four bytes after it are a little-endian size of -5, followed by the data. The
    // second archive ends after 5 of the 17 header bytes.
    const std::string damaged[] = {
        whole + hogBytes({{"B.TXT", "bravo"}}).substr(3, 13) + std::string("\xfb\xff\xff\xff", 4) + "bravo",
        whole + "B.TXT",
    };
    for (const auto& bytes : damaged) {
        const std::string hog = dir.file("d.hog");
        writeFile(hog, bytes);
        // Without this, a.txt from the first round would satisfy the check in the second, or make
        // the extraction stop at an existing file. The extraction by name at the end of the round
        // does meet that file, hence its --force.
        std::filesystem::remove_all(dir.file("out"));
        const RunResult r = runTool({"extract", hog, "-C", dir.file("out")});
        EXPECT_EQ(r.code, 1) << r.err;
        // Files are written under the lower-case form of the entry name, so A.TXT becomes a.txt.
        EXPECT_EQ(readFile(dir.file("out/a.txt")), "alpha");
        EXPECT_EQ(readFile(hog), bytes);
        // One entry asked for by name, and whole, is a success.
        EXPECT_EQ(runTool({"extract", hog, "a.txt", "-C", dir.file("out"), "--force"}).code, 0);
    }
}

// An archive that cannot be read is told of once, by every command that reads it.
TEST(HogCli, AnUnreadableArchiveIsToldOfOnce)
{
    TempDir dir;
    const std::string zip = dir.file("zip.hog");
    writeFile(zip, "PK\3\4");
    const std::vector<std::string> cases[] = {
        {"list", zip},
        {"cat", zip, "a.txb"},
        {"props", zip, "a.txb"},
        {"check", zip, "a.txb"},
        {"txb", "decode", zip, "a.txb"},
        {"render", zip, "a.pcx", "-o", dir.file("a.png")},
        {"extract", zip, "-C", dir.file("out")},
    };
    for (const auto& args : cases) {
        const RunResult r = runTool(args);
        EXPECT_EQ(r.code, 1) << args[0] << ": " << r.err;
        EXPECT_EQ(r.err, "tarkun-cli: " + zip + ": Not a HOG file. (PK\\003 != DHF)\n") << args[0];
    }
}

// The program run with its standard output on a full disk (/dev/full); stderr is returned.
RunResult runToFullDisk(const std::vector<std::string>& args, const std::string& errFile)
{
    RunResult r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int full = ::open("/dev/full", O_WRONLY);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (full < 0 || err < 0)
            ::_exit(127);
        ::dup2(full, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(CliPath.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(CliPath.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.err = readFile(errFile);
    return r;
}

// Output that cannot be written fails the command with one message saying why, whichever
// command wrote it.
TEST(HogCli, OutputOnAFullDiskFailsTheCommand)
{
    // The device is not present on every system; skipping keeps its absence from looking like a
    // failure.
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    const std::string hog = dir.file("f.hog");
    // Both entries have data, because a command with nothing to write would never meet the full
    // disk.
    writeFile(hog, hogBytes({{"A.TXT", "alpha"}, {"B.TXB", std::string("\x2a\x2b", 2)}}));
    const std::vector<std::string> cases[] = {
        {"list", hog},
        {"list", hog, "--json"},
        {"test", hog},
        {"props", hog, "a.txt"},
        {"--version"},
        {"cat", hog, "a.txt"},
        {"txb", "decode", hog, "b.txb"},
        {"txb", "decode", hog, "b.txb", "-o", "/dev/full"},
    };
    for (const auto& args : cases) {
        const RunResult r = runToFullDisk(args, dir.file("err.txt"));
        std::string what;
        for (const auto& a : args)
            what += a + " ";
        EXPECT_EQ(r.code, 1) << what << r.err;
        // With -o /dev/full the message must name that file; in the other cases it must name the
        // standard output.
        EXPECT_NE(r.err.find(args.back() == "/dev/full" ? "Stream write error in /dev/full" : "the standard output"),
                  std::string::npos)
            << what << r.err;
        // Counts messages by the program's prefix. Starting one past the last hit moves the search
        // on, and exactly one hit means the failure was not reported again on the way out.
        size_t messages = 0;
        for (size_t at = r.err.find("tarkun-cli:"); at != std::string::npos; at = r.err.find("tarkun-cli:", at + 1))
            ++messages;
        EXPECT_EQ(messages, 1u) << what << r.err;
    }
}

TEST(HogCli, ExistingFilesAreReplacedOnlyWithForce)
{
    TempDir dir;
    const std::string hog = dir.file("f.hog");
    writeFile(hog, hogBytes({{"A.TXB", "new"}}));
    // Lower case on purpose: A.TXB is extracted as a.txb, so this is the very file it would
    // replace.
    writeFile(dir.file("a.txb"), "mine");

    // With no terminal there is nobody to answer the question, so it ends up on stderr and the
    // file is kept.
    auto r = runTool({"extract", hog, "-C", dir.file("")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("already exists.  Do you want to overwrite it?"), std::string::npos);
    EXPECT_EQ(readFile(dir.file("a.txb")), "mine");
    r = runTool({"extract", hog, "--force", "-C", dir.file("")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(dir.file("a.txb")), "new");

    // The same rule guards new: without --force the archive keeps its entry, with it the archive
    // is emptied to its signature.
    r = runTool({"new", hog});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(readFile(hog), hogBytes({{"A.TXB", "new"}}));
    r = runTool({"new", hog, "--force"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(readFile(hog), "DHF");
}

TEST(HogCli, UnsafeEntryNamesAreNotExtracted)
{
    TempDir dir;
    const std::string hog = dir.file("u.hog");
    // "../evil.txt" would land beside the out folder, and the empty name and ".." name no file at
    // all. The good entry comes last, so it is extracted only if the refusals before it do not end
    // the run.
    writeFile(hog, hogBytes({{"..", "dots"},
                             {"../evil.txt", "up"},
                             {"sub\\x.txt", "back"},
                             {"", "empty"},
                             {"good.txt", "good"}}));
    std::filesystem::create_directory(dir.path() / "out");
    auto r = runTool({"extract", hog, "-C", dir.file("out")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(readFile(dir.file("out/good.txt")), "good");
    EXPECT_FALSE(fileExists(dir.file("evil.txt")));
    // Any file other than good.txt adds 100, so the sum is 1 only when good.txt is alone; one
    // stray file would give 101.
    size_t listed = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "out"))
        listed += e.path().filename() == "good.txt" ? 1 : 100;
    EXPECT_EQ(listed, 1u);
    // The quotes around the names keep even the empty one visible in its message.
    for (const char* name : {"\"..\"", "\"../evil.txt\"", "\"sub\\x.txt\"", "\"\""})
        EXPECT_NE(r.err.find(std::string("The entry name ") + name), std::string::npos) << name << "\n" << r.err;
}

TEST(HogCli, DeleteUndeleteAndRewrite)
{
    TempDir dir;
    const std::string hog = dir.file("d.hog");
    writeFile(hog, hogBytes({{"B.RL2", "bb"}, {"A.TXB", "a"}, {"C.PCX", "ccc"}, {"OLD.TXT", "old"}}));

    auto r = runTool({"delete", hog, "old.txt", "c.pcx"});
    EXPECT_EQ(r.code, 0) << r.err;
    r = runTool({"list", hog});
    EXPECT_EQ(r.out, "B.RL2                  2  Not a level\nA.TXB                  1  Briefing file\n");
    r = runTool({"list", hog, "--all"});
    EXPECT_NE(r.out.find("?.PCX                  3  Picture file  (deleted)\n"), std::string::npos) << r.out;

    // A name another live entry bears would hide one of the two: refused, nothing written.
    const std::string before = readFile(hog);
    r = runTool({"undelete", hog, "?.pcx", "a.txb"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("already holds an entry named A.TXB"), std::string::npos) << r.err;
    r = runTool({"rename", hog, "b.rl2", "A.TXB"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(readFile(hog), before);
    r = runTool({"rename", hog, "a.txb", "a.txb"}); // its own name, in another case
    EXPECT_EQ(r.code, 0) << r.err;
    r = runTool({"rename", hog, "a.txb", "A.TXB"});
    EXPECT_EQ(r.code, 0) << r.err;

    r = runTool({"undelete", hog, "?.pcx", "C.PCX"});
    EXPECT_EQ(r.code, 0) << r.err;
    r = runTool({"rename", hog, "b.rl2", "Z.RL2"});
    EXPECT_EQ(r.code, 0) << r.err;

    // The deleted OLD.TXT does not stop the re-write and is dropped.
    r = runTool({"rewrite", hog, "--sort", "type", "--order", "desc"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(readFile(hog), hogBytes({{"A.TXB", "a"}, {"Z.RL2", "bb"}, {"C.PCX", "ccc"}}));
    r = runTool({"rewrite", hog});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(readFile(hog), hogBytes({{"A.TXB", "a"}, {"C.PCX", "ccc"}, {"Z.RL2", "bb"}}));
}

// Runs tarkun-cli with stderr (and stdin) on a pseudo terminal and stdout on a pipe, TERM
// set to term; what the terminal showed and what stdout got.
std::pair<std::string, std::string> runOnTerminal(const std::vector<std::string>& args, const char* term)
{
    int out[2];
    if (::pipe(out) != 0)
        return {};
    int master = -1;
    pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (child == 0) {
        ::dup2(out[1], 1);
        ::setenv("TERM", term, 1);
        std::vector<char*> argv{const_cast<char*>(CliPath.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(CliPath.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string terminal;
    char buffer[4096];
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;)
        terminal.append(buffer, static_cast<size_t>(got));
    std::string stdoutText;
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        stdoutText.append(buffer, static_cast<size_t>(got));
    ::close(out[0]);
    ::close(master);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << terminal;
    return {terminal, stdoutText};
}

// On a terminal one line is drawn and redrawn (what is done, the share, the bytes) and
// cleared at the end; TERM=dumb gets no progress and no escape codes at all.
TEST(HogCli, ProgressOnlyOnATerminal)
{
    TempDir dir;
    const std::string hog = dir.file("p.hog");
    writeFile(hog, hogBytes({{"B.TXB", "b"}, {"A.TXB", "a"}}));
    auto [terminal, stdoutText] = runOnTerminal({"rewrite", hog}, "xterm");
    EXPECT_NE(terminal.find("\r\033[Ktarkun-cli: "), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find('\n'), std::string::npos) << terminal; // one line, redrawn
    EXPECT_EQ(terminal.size() >= 4 ? terminal.substr(terminal.size() - 4) : "", "\r\033[K") << terminal;
    EXPECT_EQ(stdoutText, "");
    EXPECT_EQ(readFile(hog), hogBytes({{"A.TXB", "a"}, {"B.TXB", "b"}}));

    std::filesystem::create_directory(dir.path() / "out");
    std::tie(terminal, stdoutText) = runOnTerminal({"extract", hog, "-C", dir.file("out")}, "xterm");
    EXPECT_NE(terminal.find("Extracting a.txb"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("1 byte of 2 bytes"), std::string::npos) << terminal;

    std::tie(terminal, stdoutText) = runOnTerminal({"extract", hog, "-C", dir.file("dumb")}, "dumb");
    EXPECT_EQ(terminal, "");
    std::tie(terminal, stdoutText) = runOnTerminal({"rewrite", hog}, "dumb");
    EXPECT_EQ(terminal, "");
}

TEST(HogCli, HelpForEveryCommand)
{
    for (const char* command : {"list", "new", "add", "extract", "rename", "delete", "undelete", "rewrite", "cat",
                                "txb", "props", "check", "mission", "doctor", "render"}) {
        auto r = runTool({command, "--help"});
        EXPECT_EQ(r.code, 0) << command;
        EXPECT_EQ(r.out.rfind(std::string("Usage: tarkun-cli ") + command, 0), 0u) << r.out;
        EXPECT_EQ(runTool({"help", command}).out, r.out) << command;
        const size_t examples = r.out.find("Example");
        ASSERT_NE(examples, std::string::npos) << command;
        // Examples are typed as they stand: no wildcard outside quotes.
        bool quoted = false;
        for (char c : r.out.substr(examples)) {
            if (c == '\'')
                quoted = !quoted;
            EXPECT_FALSE(!quoted && (c == '*' || c == '?' || c == '[')) << command << ": " << r.out;
        }
    }
    auto unknown = runTool({"help", "frobnicate"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("unknown command 'frobnicate'"), std::string::npos);
    auto r = runTool({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("extract ARCHIVE [NAME...] [OPTION...]"), std::string::npos);
    r = runTool({"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("tarkun-cli ", 0), 0u);
}

} // namespace
} // namespace tarkun::test
