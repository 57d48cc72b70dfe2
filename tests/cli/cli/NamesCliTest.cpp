// tarkun-cli with accented names, duplicates, patterns, streams and hostile names, run as
// the built program.

#include "common/NameCodec.h"
#include "common/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

bool isUtf8(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8SequenceLength(text, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

TEST(NamesCli, AccentedNamesAreStoredInTheCodePageAndExtractedAsTheWindowNamesThem)
{
    TempDir dir;
    const std::string hog = dir.file("a.hog");
    writeFile(hog, hogBytes({{"LEVEL\xc9.RL2", "raw"}}));
    writeFile(dir.file("caf\xc3\xa9.txt"), "coffee");
    writeFile(dir.file("\xe6\x97\xa5.txt"), "sun");
    auto r = runTool({"add", hog, dir.file("caf\xc3\xa9.txt"), dir.file("\xe6\x97\xa5.txt")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(hog), hogBytes({{"LEVEL\xc9.RL2", "raw"}, {"caf\xe9.txt", "coffee"}, {"_.txt", "sun"}}));

    r = runTool({"list", hog});
    EXPECT_EQ(r.out, "LEVEL\xc3\x89.RL2             3  Not a level\n"
                     "caf\xc3\xa9.txt               6  Text file\n"
                     "_.txt                  3  Text file\n");
    r = runTool({"list", hog, "--json"});
    EXPECT_NE(r.out.find("\"name\": \"caf\xc3\xa9.txt\""), std::string::npos) << r.out;

    // Names typed in UTF-8 are found, ASCII letters without case.
    r = runTool({"cat", hog, "CAF\xc3\xa9.TXT", "\xe6\x97\xa5.txt"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "coffeesun");
    r = runTool({"extract", hog, "-C", dir.file("out")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(dir.file("out/level\xc3\x89.rl2")), "raw");
    EXPECT_EQ(readFile(dir.file("out/caf\xc3\xa9.txt")), "coffee");
    EXPECT_EQ(readFile(dir.file("out/_.txt")), "sun");
}

TEST(NamesCli, AnAccentedEntryPastThe500thIsExtractedUnderTheSameNameAsWithin)
{
    TempDir dir;
    const std::string hog = dir.file("a.hog");
    std::vector<EntrySpec> entries;
    for (int i = 0; i < 500; ++i)
        entries.push_back({"E" + std::to_string(i) + ".TXT", "x"});
    entries[0] = {"CAF\xc9.TXT", "within"};
    entries.push_back({"TH\xc9.TXT", "beyond"});
    writeFile(hog, hogBytes(entries));
    auto r = runTool({"extract", hog, "-C", dir.file("out")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(dir.file("out/caf\xc3\x89.txt")), "within");
    EXPECT_EQ(readFile(dir.file("out/th\xc3\x89.txt")), "beyond");
}

TEST(NamesCli, AddRefusesALiveNameUnlessReplace)
{
    TempDir dir;
    const std::string hog = dir.file("r.hog");
    writeFile(hog, hogBytes({{"A.TXT", "one"}, {"B.TXT", "b"}}));
    writeFile(dir.file("a.txt"), "two");
    writeFile(dir.file("c.txt"), "c");
    const std::string before = readFile(hog);

    auto r = runTool({"add", hog, dir.file("a.txt")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("already holds an entry named a.txt"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--replace"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(hog), before);

    // The new copy is added, then the old one marked deleted; other files go in as usual.
    r = runTool({"add", "--replace", hog, dir.file("a.txt"), dir.file("c.txt")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(hog), hogBytes({{"?.TXT", "one"}, {"B.TXT", "b"}, {"a.txt", "two"}, {"c.txt", "c"}}));
    EXPECT_EQ(runTool({"cat", hog, "A.TXT"}).out, "two");
}

TEST(NamesCli, PatternsSelectEntriesAndAPatternMatchingNothingFails)
{
    TempDir dir;
    const std::string hog = dir.file("w.hog");
    writeFile(hog, hogBytes({{"A.RL2", "a"},
                             {"b.rl2", "b"},
                             {"C.TXB", "c"},
                             {"?D.RL2", "deleted"},
                             {"A.RL2", "hidden copy"},
                             {"X[1].TXT", "bracket"}}));
    // -C makes the folder and its parents.
    auto r = runTool({"extract", hog, "*.RL2", "-C", dir.file("new/deep")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(dir.file("new/deep/a.rl2")), "a"); // the first of equal names
    EXPECT_EQ(readFile(dir.file("new/deep/b.rl2")), "b");
    EXPECT_FALSE(fileExists(dir.file("new/deep/c.txb")));
    EXPECT_FALSE(fileExists(dir.file("new/deep/?d.rl2")));

    r = runTool({"cat", hog, "[ab].rl2", "c.tx?", "\\?d*"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "abcdeleted");

    // Nothing matched: an error, and cat writes nothing at all.
    r = runTool({"cat", hog, "*.rl2", "*.pcx"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("No entry matches *.pcx in " + hog), std::string::npos) << r.err;
    r = runTool({"extract", hog, "*.pcx", "-C", dir.file("none")});
    EXPECT_EQ(r.code, 1);

    // A pattern matching nothing may be a name as it stands.
    r = runTool({"cat", hog, "x[1].txt"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "bracket");

    r = runTool({"props", hog, "*.txb"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("C.TXB"), std::string::npos) << r.out;

    // A pattern deletes every live copy it matches.
    r = runTool({"delete", hog, "a*"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(runTool({"list", hog, "--names"}).out, "b.rl2\nC.TXB\nX[1].TXT\n");
}

TEST(NamesCli, StdoutForDashAndCat)
{
    TempDir dir;
    const std::string hog = dir.file("s.hog");
    const std::string binary("\0\x01\xff\r\n", 5);
    writeFile(hog, hogBytes({{"BIN.DAT", binary}}));
    writeFile(dir.file("brief.txt"), "Hello\r\n");
    auto r = runTool({"txb", "encode", hog, "b.txb", dir.file("brief.txt")});
    ASSERT_EQ(r.code, 0) << r.err;
    r = runTool({"txb", "decode", hog, "b.txb", "-o", "-"}, dir.file(""));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Hello\r\n");
    EXPECT_FALSE(fileExists(dir.file("-")));
    r = runTool({"cat", hog, "bin.dat"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, binary);
}

// ":" and "\\" are ordinary characters in file names here: an archive named with them is
// re-written in its own folder, and entries named with them are extracted under those names.
TEST(NamesCli, ColonsAndBackslashesInFileNamesAreNoFolders)
{
    TempDir dir;
    const std::vector<EntrySpec> entries{{"C:X.TXT", "colon"}, {"B.TXT", "bravo"}, {"?LD.TXT", "old"}};
    for (const std::string name : {"mis:1.hog", "a\\b.hog"}) {
        SCOPED_TRACE(name);
        const std::string hog = dir.file(name);
        writeFile(hog, hogBytes(entries));
        auto r = runTool({"rewrite", hog, "--sort", "none"});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(readFile(hog), hogBytes({{"C:X.TXT", "colon"}, {"B.TXT", "bravo"}}));
    }
    auto r = runTool({"extract", dir.file("mis:1.hog"), "-C", dir.file("out")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(dir.file("out/c:x.txt")), "colon");
    EXPECT_EQ(readFile(dir.file("out/b.txt")), "bravo");
}

TEST(NamesCli, ControlCharactersInNamesAreEscaped)
{
    TempDir dir;
    const std::string hog = dir.file("e.hog");
    // Would retitle the terminal and clear it.
    writeFile(hog, hogBytes({{"\x1b]0;X\x07\x1b[2J", "x"}, {"a\\b\x9d\x7f.txt", "y"}}));
    auto r = runTool({"list", hog});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "\\033]0;X\\a\\033[2J          1   file\n"
                     "a\\\\b\\302\\235\\177.txt          1  Text file\n");
    r = runTool({"list", hog, "--json"});
    EXPECT_NE(r.out.find("\"name\": \"\\u001b]0;X\\u0007\\u001b[2J\""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    r = runTool({"extract", hog, "nothing-like-it"});
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos);

    // Nor do the damage reports name such an entry raw: a cut last entry, in the warning on
    // reading, test's problems and repair's account of the loss.
    const std::string cut = dir.file("cut.hog");
    writeFile(cut, hogBytes({{"A.TXT", "a"}}) + std::string("\x1b[2J\0\0\0\0\0\0\0\0\0\x64\0\0\0ab", 19));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list", cut}, {"test", cut}, {"repair", cut}}) {
        r = runTool(args);
        EXPECT_EQ((r.out + r.err).find('\x1b'), std::string::npos) << args[0] << ": " << r.out << r.err;
        EXPECT_NE((r.out + r.err).find("\\033[2J"), std::string::npos) << args[0] << ": " << r.out << r.err;
    }

    // A path that is not UTF-8 still gives valid UTF-8 JSON.
    const std::string odd = dir.file("m\xff.hog");
    writeFile(odd, "DHF");
    r = runTool({"mission", odd, "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(isUtf8(r.out)) << r.out;
    EXPECT_NE(r.out.find("m\xc3\xbf.hog\", \"found\": false}"), std::string::npos) << r.out;
}

} // namespace
} // namespace tarkun::test
