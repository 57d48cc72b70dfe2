// tarkun-cli with accented names, duplicates, patterns, streams and hostile names, run as
// the built program.

#include "common/NameCodec.h"
#include "common/TFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

bool IsUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8SequenceLength(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

TEST(NamesCli, AccentedNamesAreStoredInTheCodePageAndExtractedAsTheWindowNamesThem)
{
    TTempDir dir;
    const std::string hog = dir.File("a.hog");
    WriteFile(hog, HogBytes({{"LEVEL\xc9.RL2", "raw"}}));
    WriteFile(dir.File("caf\xc3\xa9.txt"), "coffee");
    WriteFile(dir.File("\xe6\x97\xa5.txt"), "sun");
    auto r = RunTool({"add", hog, dir.File("caf\xc3\xa9.txt"), dir.File("\xe6\x97\xa5.txt")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(hog), HogBytes({{"LEVEL\xc9.RL2", "raw"}, {"caf\xe9.txt", "coffee"}, {"_.txt", "sun"}}));

    r = RunTool({"list", hog});
    EXPECT_EQ(r.Out, "LEVEL\xc3\x89.RL2             3  Descent II level\n"
                     "caf\xc3\xa9.txt               6  Text file\n"
                     "_.txt                  3  Text file\n");
    r = RunTool({"list", hog, "--json"});
    EXPECT_NE(r.Out.find("\"name\": \"caf\xc3\xa9.txt\""), std::string::npos) << r.Out;

    // Names typed in UTF-8 are found, ASCII letters without case.
    r = RunTool({"cat", hog, "CAF\xc3\xa9.TXT", "\xe6\x97\xa5.txt"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "coffeesun");
    r = RunTool({"extract", hog, "-C", dir.File("out")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(dir.File("out/level\xc3\x89.rl2")), "raw");
    EXPECT_EQ(ReadFile(dir.File("out/caf\xc3\xa9.txt")), "coffee");
    EXPECT_EQ(ReadFile(dir.File("out/_.txt")), "sun");
}

TEST(NamesCli, AddRefusesALiveNameUnlessReplace)
{
    TTempDir dir;
    const std::string hog = dir.File("r.hog");
    WriteFile(hog, HogBytes({{"A.TXT", "one"}, {"B.TXT", "b"}}));
    WriteFile(dir.File("a.txt"), "two");
    WriteFile(dir.File("c.txt"), "c");
    const std::string before = ReadFile(hog);

    auto r = RunTool({"add", hog, dir.File("a.txt")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("already holds an entry named a.txt"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("--replace"), std::string::npos) << r.Err;
    EXPECT_EQ(ReadFile(hog), before);

    // The new copy is added, then the old one marked deleted; other files go in as usual.
    r = RunTool({"add", "--replace", hog, dir.File("a.txt"), dir.File("c.txt")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(hog), HogBytes({{"?.TXT", "one"}, {"B.TXT", "b"}, {"a.txt", "two"}, {"c.txt", "c"}}));
    EXPECT_EQ(RunTool({"cat", hog, "A.TXT"}).Out, "two");
}

TEST(NamesCli, PatternsSelectEntriesAndAPatternMatchingNothingFails)
{
    TTempDir dir;
    const std::string hog = dir.File("w.hog");
    WriteFile(hog, HogBytes({{"A.RL2", "a"},
                             {"b.rl2", "b"},
                             {"C.TXB", "c"},
                             {"?D.RL2", "deleted"},
                             {"A.RL2", "hidden copy"},
                             {"X[1].TXT", "bracket"}}));
    // -C makes the folder and its parents.
    auto r = RunTool({"extract", hog, "*.RL2", "-C", dir.File("new/deep")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(dir.File("new/deep/a.rl2")), "a"); // the first of equal names
    EXPECT_EQ(ReadFile(dir.File("new/deep/b.rl2")), "b");
    EXPECT_FALSE(FileExists(dir.File("new/deep/c.txb")));
    EXPECT_FALSE(FileExists(dir.File("new/deep/?d.rl2")));

    r = RunTool({"cat", hog, "[ab].rl2", "c.tx?", "\\?d*"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "abcdeleted");

    // Nothing matched: an error, and cat writes nothing at all.
    r = RunTool({"cat", hog, "*.rl2", "*.pcx"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find("No entry matches *.pcx in " + hog), std::string::npos) << r.Err;
    r = RunTool({"extract", hog, "*.pcx", "-C", dir.File("none")});
    EXPECT_EQ(r.Code, 1);

    // A pattern matching nothing may be a name as it stands.
    r = RunTool({"cat", hog, "x[1].txt"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "bracket");

    r = RunTool({"props", hog, "*.txb"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Out.find("C.TXB"), std::string::npos) << r.Out;

    // A pattern deletes every live copy it matches.
    r = RunTool({"delete", hog, "a*"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(RunTool({"list", hog, "--names"}).Out, "b.rl2\nC.TXB\nX[1].TXT\n");
}

TEST(NamesCli, StdoutForDashAndCat)
{
    TTempDir dir;
    const std::string hog = dir.File("s.hog");
    const std::string binary("\0\x01\xff\r\n", 5);
    WriteFile(hog, HogBytes({{"BIN.DAT", binary}}));
    WriteFile(dir.File("brief.txt"), "Hello\r\n");
    auto r = RunTool({"txb", "encode", hog, "b.txb", dir.File("brief.txt")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    r = RunTool({"txb", "decode", hog, "b.txb", "-o", "-"}, dir.File(""));
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "Hello\r\n");
    EXPECT_FALSE(FileExists(dir.File("-")));
    r = RunTool({"cat", hog, "bin.dat"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, binary);
}

TEST(NamesCli, ControlCharactersInNamesAreEscaped)
{
    TTempDir dir;
    const std::string hog = dir.File("e.hog");
    // Would retitle the terminal and clear it.
    WriteFile(hog, HogBytes({{"\x1b]0;X\x07\x1b[2J", "x"}, {"a\\b\x9d\x7f.txt", "y"}}));
    auto r = RunTool({"list", hog});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "\\033]0;X\\a\\033[2J          1   file\n"
                     "a\\\\b\\302\\235\\177.txt          1  Text file\n");
    r = RunTool({"list", hog, "--json"});
    EXPECT_NE(r.Out.find("\"name\": \"\\u001b]0;X\\u0007\\u001b[2J\""), std::string::npos) << r.Out;
    EXPECT_EQ(r.Out.find('\x1b'), std::string::npos);
    r = RunTool({"extract", hog, "nothing-like-it"});
    EXPECT_EQ(r.Err.find('\x1b'), std::string::npos);

    // Nor do the damage reports name such an entry raw: a cut last entry, in the warning on
    // reading, test's problems and repair's account of the loss.
    const std::string cut = dir.File("cut.hog");
    WriteFile(cut, HogBytes({{"A.TXT", "a"}}) + std::string("\x1b[2J\0\0\0\0\0\0\0\0\0\x64\0\0\0ab", 19));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list", cut}, {"test", cut}, {"repair", cut}}) {
        r = RunTool(args);
        EXPECT_EQ((r.Out + r.Err).find('\x1b'), std::string::npos) << args[0] << ": " << r.Out << r.Err;
        EXPECT_NE((r.Out + r.Err).find("\\033[2J"), std::string::npos) << args[0] << ": " << r.Out << r.Err;
    }

    // A path that is not UTF-8 still gives valid UTF-8 JSON.
    const std::string odd = dir.File("m\xff.hog");
    WriteFile(odd, "DHF");
    r = RunTool({"mission", odd, "--json"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(IsUtf8(r.Out)) << r.Out;
    EXPECT_NE(r.Out.find("m\xc3\xbf.hog\", \"found\": false}"), std::string::npos) << r.Out;
}

} // namespace
} // namespace tarkun::test
