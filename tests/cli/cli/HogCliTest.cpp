// tarkun-cli's archive commands, run as the built program with stdin not a terminal.

#include "common/TFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarkun::test {
namespace {

const std::string Cli = std::string(TARKUN_BIN_DIR) + "/tarkun-cli";

TEST(HogCli, NewAddListExtractRoundTrip)
{
    TTempDir dir;
    const std::string hog = dir.File("m.hog");
    WriteFile(dir.File("my level.rl2"), std::string(3000, 'L'));
    WriteFile(dir.File("brief.txb"), "briefing");

    auto r = RunTool({"new", hog});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(hog), "DHF");
    r = RunTool({"add", hog, dir.File("my level.rl2"), dir.File("brief.txb")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, ""); // no progress without a terminal
    EXPECT_EQ(ReadFile(hog), HogBytes({{"my_level.rl2", std::string(3000, 'L')}, {"brief.txb", "briefing"}}));

    r = RunTool({"list", hog});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Out, "my_level.rl2        3000  Descent II level\n"
                     "brief.txb              8  Briefing file\n");
    EXPECT_EQ(r.Err, "");

    std::filesystem::create_directory(dir.Path() / "out");
    r = RunTool({"extract", hog, "-C", dir.File("out")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(dir.File("out/my_level.rl2")), std::string(3000, 'L'));
    EXPECT_EQ(ReadFile(dir.File("out/brief.txb")), "briefing");

    // Named extraction into the current folder, names matched without case.
    std::filesystem::create_directory(dir.Path() / "cwd");
    r = RunTool({"extract", hog, "BRIEF.TXB"}, dir.File("cwd"));
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(dir.File("cwd/brief.txb")), "briefing");
    EXPECT_FALSE(FileExists(dir.File("cwd/my_level.rl2")));
}

TEST(HogCli, JsonListing)
{
    TTempDir dir;
    const std::string hog = dir.File("j.hog");
    WriteFile(hog, HogBytes({{"A.TXB", "12"},
                             {"?OLD.RL2", "x"},
                             {std::string("q\"b\\c\x01\t.x"), ""},
                             {"caf\xe9\x80\x81.pcx", "p"}}));
    auto r = RunTool({"list", hog, "--json"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out,
              "[\n"
              "  {\"index\": 1, \"name\": \"A.TXB\", \"size\": 2, \"offset\": 20, \"type\": \"Briefing file\", "
              "\"code\": 2, \"deleted\": false},\n"
              "  {\"index\": 3, \"name\": \"q\\\"b\\\\c\\u0001\\t.x\", \"size\": 0, \"offset\": 57, \"type\": \"X "
              "file\", \"code\": 8, \"deleted\": false},\n"
              "  {\"index\": 4, \"name\": \"caf\xc3\xa9\xe2\x82\xac\\u0081.pcx\", \"size\": 1, \"offset\": 74, "
              "\"type\": \"Picture file\", \"code\": 3, \"deleted\": false}\n"
              "]\n");
    r = RunTool({"list", hog, "--json", "--all"});
    EXPECT_NE(r.Out.find("{\"index\": 2, \"name\": \"?OLD.RL2\", \"size\": 1, \"offset\": 39, \"type\": "
                         "\"Descent II level\", \"code\": 0, \"deleted\": true}"),
              std::string::npos)
        << r.Out;

    WriteFile(hog, "DHF");
    r = RunTool({"list", hog, "--json"});
    EXPECT_EQ(r.Out, "[]\n");
}

TEST(HogCli, ExitCodesAndMessages)
{
    TTempDir dir;
    const std::string hog = dir.File("e.hog");
    WriteFile(hog, HogBytes({{"A.TXB", "a"}}));
    WriteFile(dir.File("zip.hog"), "PK\3\4");
    struct Case {
        std::vector<std::string> Args;
        int Code;
        std::string ErrHas;
    };
    const Case cases[] = {
        {{}, 2, "Usage: tarkun-cli COMMAND"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"list"}, 2, "Usage: tarkun-cli list ARCHIVE"},
        {{"list", hog, "--bogus"}, 2, "unknown option --bogus"},
        {{"rewrite", hog, "--sort", "colour"}, 2, "--sort takes name, type, size or none"},
        {{"rewrite", hog, "--order", "up"}, 2, "--order takes asc or desc"},
        {{"rename", hog, "A.TXB"}, 2, "too few arguments"},
        {{"list", dir.File("none.hog")}, 1, "Hog file " + dir.File("none.hog") + " does not exist."},
        {{"list", dir.File("zip.hog")}, 1, "Not a HOG file. (PK\\003 != DHF)"},
        {{"rename", hog, "B.TXB", "C.TXB"}, 1, "No entry named B.TXB"},
        {{"delete", hog, "B.TXB"}, 1, "No entry named B.TXB"},
        {{"undelete", hog, "?.TXB", "A.TXB"}, 1, "It holds no deleted entries."},
        {{"extract", hog, "B.TXB", "-C", dir.File("")}, 1, "No entry named B.TXB"},
        {{"add", hog, dir.File("missing.txt")}, 1, "Cannot open file " + dir.File("missing.txt")},
        {{"extract", hog, "-C", hog + "/sub"}, 1, "Cannot create the folder " + hog + "/sub"},
    };
    const std::string before = ReadFile(hog);
    for (const auto& c : cases) {
        auto r = RunTool(c.Args);
        std::string what = c.Args.empty() ? "(none)" : c.Args[0];
        EXPECT_EQ(r.Code, c.Code) << what << ": " << r.Err;
        EXPECT_NE(r.Err.find(c.ErrHas), std::string::npos) << what << ": " << r.Err;
        EXPECT_EQ(r.Out, "") << what;
    }
    EXPECT_EQ(ReadFile(hog), before);

    // A damaged archive is listed as far as it goes, and the listing fails.
    WriteFile(hog, before + "cut");
    auto r = RunTool({"list", hog});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Out, "A.TXB                  1  Briefing file\n");
    EXPECT_NE(r.Err.find("Reader error: read too few bytes.\nTHogFile.Analyse"), std::string::npos);
}

TEST(HogCli, ExistingFilesAreReplacedOnlyWithForce)
{
    TTempDir dir;
    const std::string hog = dir.File("f.hog");
    WriteFile(hog, HogBytes({{"A.TXB", "new"}}));
    WriteFile(dir.File("a.txb"), "mine");

    auto r = RunTool({"extract", hog, "-C", dir.File("")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("already exists.  Do you want to overwrite it?"), std::string::npos);
    EXPECT_EQ(ReadFile(dir.File("a.txb")), "mine");
    r = RunTool({"extract", hog, "--force", "-C", dir.File("")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(dir.File("a.txb")), "new");

    r = RunTool({"new", hog});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(ReadFile(hog), HogBytes({{"A.TXB", "new"}}));
    r = RunTool({"new", hog, "--force"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(ReadFile(hog), "DHF");
}

TEST(HogCli, UnsafeEntryNamesAreNotExtracted)
{
    TTempDir dir;
    const std::string hog = dir.File("u.hog");
    WriteFile(hog, HogBytes({{"..", "dots"},
                             {"../evil.txt", "up"},
                             {"sub\\x.txt", "back"},
                             {"", "empty"},
                             {"good.txt", "good"}}));
    std::filesystem::create_directory(dir.Path() / "out");
    auto r = RunTool({"extract", hog, "-C", dir.File("out")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(ReadFile(dir.File("out/good.txt")), "good");
    EXPECT_FALSE(FileExists(dir.File("evil.txt")));
    size_t listed = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path() / "out"))
        listed += e.path().filename() == "good.txt" ? 1 : 100;
    EXPECT_EQ(listed, 1u);
    for (const char* name : {"\"..\"", "\"../evil.txt\"", "\"sub\\x.txt\"", "\"\""})
        EXPECT_NE(r.Err.find(std::string("The entry name ") + name), std::string::npos) << name << "\n" << r.Err;
}

TEST(HogCli, DeleteUndeleteAndRewrite)
{
    TTempDir dir;
    const std::string hog = dir.File("d.hog");
    WriteFile(hog, HogBytes({{"B.RL2", "bb"}, {"A.TXB", "a"}, {"C.PCX", "ccc"}, {"OLD.TXT", "old"}}));

    auto r = RunTool({"delete", hog, "old.txt", "c.pcx"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    r = RunTool({"list", hog});
    EXPECT_EQ(r.Out, "B.RL2                  2  Descent II level\nA.TXB                  1  Briefing file\n");
    r = RunTool({"list", hog, "--all"});
    EXPECT_NE(r.Out.find("?.PCX                  3  Picture file  (deleted)\n"), std::string::npos) << r.Out;

    // A name another live entry bears would hide one of the two: refused, nothing written.
    const std::string before = ReadFile(hog);
    r = RunTool({"undelete", hog, "?.pcx", "a.txb"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("already holds an entry named A.TXB"), std::string::npos) << r.Err;
    r = RunTool({"rename", hog, "b.rl2", "A.TXB"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(ReadFile(hog), before);
    r = RunTool({"rename", hog, "a.txb", "a.txb"}); // its own name, in another case
    EXPECT_EQ(r.Code, 0) << r.Err;
    r = RunTool({"rename", hog, "a.txb", "A.TXB"});
    EXPECT_EQ(r.Code, 0) << r.Err;

    r = RunTool({"undelete", hog, "?.pcx", "C.PCX"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    r = RunTool({"rename", hog, "b.rl2", "Z.RL2"});
    EXPECT_EQ(r.Code, 0) << r.Err;

    // The deleted OLD.TXT does not stop the re-write and is dropped.
    r = RunTool({"rewrite", hog, "--sort", "type", "--order", "desc"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(ReadFile(hog), HogBytes({{"A.TXB", "a"}, {"Z.RL2", "bb"}, {"C.PCX", "ccc"}}));
    r = RunTool({"rewrite", hog});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(ReadFile(hog), HogBytes({{"A.TXB", "a"}, {"C.PCX", "ccc"}, {"Z.RL2", "bb"}}));
}

TEST(HogCli, ProgressOnlyOnATerminal)
{
    TTempDir dir;
    const std::string hog = dir.File("p.hog");
    WriteFile(hog, HogBytes({{"B.TXB", "b"}, {"A.TXB", "a"}}));
    // stderr (and stdin) on a pseudo terminal, stdout on a pipe.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    int master = -1;
    pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], 1);
        ::execl(Cli.c_str(), Cli.c_str(), "rewrite", hog.c_str(), static_cast<char*>(nullptr));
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
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(terminal.find("Re-Writing A.TXB, 0/2"), std::string::npos) << terminal;
    EXPECT_EQ(stdoutText, "");
    EXPECT_EQ(ReadFile(hog), HogBytes({{"A.TXB", "a"}, {"B.TXB", "b"}}));
}

TEST(HogCli, HelpForEveryCommand)
{
    for (const char* command : {"list", "new", "add", "extract", "rename", "delete", "undelete", "rewrite", "cat",
                                "txb", "props", "check", "mission", "doctor", "render"}) {
        auto r = RunTool({command, "--help"});
        EXPECT_EQ(r.Code, 0) << command;
        EXPECT_EQ(r.Out.rfind(std::string("Usage: tarkun-cli ") + command, 0), 0u) << r.Out;
        EXPECT_EQ(RunTool({"help", command}).Out, r.Out) << command;
        const size_t examples = r.Out.find("Example");
        ASSERT_NE(examples, std::string::npos) << command;
        // Examples are typed as they stand: no wildcard outside quotes.
        bool quoted = false;
        for (char c : r.Out.substr(examples)) {
            if (c == '\'')
                quoted = !quoted;
            EXPECT_FALSE(!quoted && (c == '*' || c == '?' || c == '[')) << command << ": " << r.Out;
        }
    }
    auto unknown = RunTool({"help", "frobnicate"});
    EXPECT_EQ(unknown.Code, 2);
    EXPECT_NE(unknown.Err.find("unknown command 'frobnicate'"), std::string::npos);
    auto r = RunTool({"--help"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_NE(r.Out.find("extract ARCHIVE [NAME...] [-C DIR] [--force]"), std::string::npos);
    r = RunTool({"--version"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(r.Out.rfind("tarkun-cli ", 0), 0u);
}

} // namespace
} // namespace tarkun::test
