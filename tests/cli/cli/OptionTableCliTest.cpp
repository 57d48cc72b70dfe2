// tarkun-cli's option table: getopt-style parsing, and the help and the bash completion
// made from the same table agreeing with it.

#include "cli/CliSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace tarkun::test {
namespace {

using cli::CliArgs;
using cli::CliOptions;

const CliOptions Options = {
    {'C', "directory", "DIR", "into DIR"},
    {'f', "force", "", "without asking"},
    {'a', "all", "", "all of them"},
    {0, "sort", "name|size", "the order"},
    {0, "json", "", "as JSON", {"--names"}},
    {0, "names", "", "names only"},
};

TEST(OptionTable, ParsesAsGetoptDoes)
{
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> operands;
        std::string directory; // value of -C / --directory, "" when not given
        bool force;
    };
    const Case cases[] = {
        {{"a.hog", "-C", "out"}, {"a.hog"}, "out", false},
        {{"-Cout", "a.hog"}, {"a.hog"}, "out", false},
        {{"--directory=out", "a.hog"}, {"a.hog"}, "out", false},
        {{"--directory", "out", "a.hog"}, {"a.hog"}, "out", false},
        {{"-fC", "out", "a.hog"}, {"a.hog"}, "out", true},
        {{"-fCout", "a.hog"}, {"a.hog"}, "out", true},
        {{"-faf", "a.hog"}, {"a.hog"}, "", true},
        {{"-C=out", "a.hog"}, {"a.hog"}, "=out", false}, // as getopt: the value is "=out"
        {{"-C", "-f", "a.hog"}, {"a.hog"}, "-f", false}, // a value may start with "-"
        {{"a.hog", "-", "--", "-f", "--all"}, {"a.hog", "-", "-f", "--all"}, "", false},
        {{"-C", "x", "--directory=y", "a.hog"}, {"a.hog"}, "y", false}, // the last one counts
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        const CliArgs parsed = cli::parseOptions(c.args, Options);
        EXPECT_EQ(parsed.positional, c.operands) << shown;
        EXPECT_EQ(parsed.value("-C"), c.directory) << shown;
        EXPECT_EQ(parsed.value("--directory"), c.directory) << shown;
        EXPECT_EQ(parsed.has("-f"), c.force) << shown;
        EXPECT_EQ(parsed.has("--force"), c.force) << shown;
    }
}

TEST(OptionTable, RefusesWhatGetoptRefusesAndConflicts)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"-x"}, "unknown option -x"},
        {{"-fx"}, "unknown option -x"},
        {{"--bogus=1"}, "unknown option --bogus"},
        {{"--dir", "out"}, "unknown option --dir"}, // no abbreviations: scripts stay valid
        {{"--force=yes"}, "option --force takes no value"},
        {{"-C"}, "option -C needs a value (DIR)"},
        {{"--directory"}, "option --directory needs a value (DIR)"},
        {{"--sort", "colour"}, "--sort takes name or size"},
        {{"--json", "--names"}, "--json and --names cannot be given together"},
        {{"--names", "x", "--json"}, "--json and --names cannot be given together"},
    };
    for (const auto& [args, message] : cases) {
        try {
            cli::parseOptions(args, Options);
            ADD_FAILURE() << args[0] << " was taken";
        } catch (const cli::UsageError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    EXPECT_EQ(cli::parseOptions({"--sort=size"}, Options).value("--sort"), "size");
    // The older form keeps its names.
    const CliArgs old = cli::parseArgs({"-o", "x.png", "--box", "a"}, {"--box"}, {"-o"});
    EXPECT_EQ(old.value("-o"), "x.png");
    EXPECT_TRUE(old.has("--box"));
    EXPECT_EQ(old.positional, std::vector<std::string>{"a"});
}

TEST(OptionTable, OperandCountsFromTheUsage)
{
    const std::tuple<const char*, size_t, size_t> cases[] = {
        {"ARCHIVE", 1, 1},
        {"ARCHIVE [NAME...]", 1, SIZE_MAX},
        {"ARCHIVE OLD NEW", 3, 3},
        {"ARCHIVE NAME...", 2, SIZE_MAX},
        {"ARCHIVE [NAME [FILE]]", 1, 3},
    };
    for (const auto& [operands, least, most] : cases) {
        EXPECT_EQ(cli::countOperands(operands).least, least) << operands;
        EXPECT_EQ(cli::countOperands(operands).most, most) << operands;
    }
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Each command's help names every option of its table, within 80 columns; the completion
// built from the table offers exactly those options.
TEST(OptionTable, HelpAndCompletionFollowTheTable)
{
    const std::string completion = std::string(TARKUN_BIN_DIR) + "/../completion/tarkun-cli";
    ASSERT_TRUE(fileExists(completion));
    RunResult main = runTool({"--help"});
    std::istringstream mainLines(main.out);
    for (std::string line; std::getline(mainLines, line);)
        EXPECT_LE(line.size(), 80u) << line;

    std::string script = "source '" + completion + "'\n"
                         "complete_words() { COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _tarkun_cli;"
                         " printf '%s\\n' \"${COMPREPLY[*]}\"; }\n";
    std::vector<std::set<std::string>> expected;
    for (const cli::CliCommand& c : cli::commandTable()) {
        std::vector<std::string> name = words(c.name);
        std::vector<std::string> args = name;
        args.push_back("--help");
        const RunResult help = runTool(args);
        EXPECT_EQ(help.code, 0) << c.name;
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 80u) << c.name << ": " << line;
        if (!c.parsed)
            continue;
        std::set<std::string> options{"--help"};
        for (const cli::CliOption& o : c.options) {
            if (o.shortName) {
                options.insert(std::string("-") + o.shortName);
                EXPECT_NE(help.out.find(std::string("-") + o.shortName), std::string::npos) << c.name;
            }
            if (!o.longName.empty()) {
                options.insert("--" + o.longName);
                EXPECT_NE(help.out.find("--" + o.longName), std::string::npos) << c.name;
            }
        }
        expected.push_back(options);
        script += "complete_words tarkun-cli " + c.name + " x.hog -\n";
    }
    const RunResult got = runProgram({"/bin/bash", "-c", script});
    ASSERT_EQ(got.code, 0) << got.err;
    std::istringstream replies(got.out);
    for (const auto& options : expected) {
        std::string line;
        ASSERT_TRUE(std::getline(replies, line));
        const std::vector<std::string> offered = words(line);
        EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), options) << line;
    }
}

// Values and operands are completed by their kind: folders for DIR, a "|" list's words, the
// entries of the archive on the line, after an option's value, in a bundle or after "=".
TEST(OptionTable, CompletionOfValuesAndOperands)
{
    TempDir dir;
    writeFile(dir.file("m.hog"), hogBytes({{"LEVEL01.RL2", "l"}, {"NOTES.TXT", "n"}, {"?OLD.TXT", "o"}}));
    std::filesystem::create_directory(dir.path() / "outdir");
    const std::string completion = std::string(TARKUN_BIN_DIR) + "/../completion/tarkun-cli";
    const std::string script = "cd '" + dir.path().string() + "' && PATH='" + TARKUN_BIN_DIR + "':$PATH\n" +
                               "source '" + completion + "'\n"
                               "complete_words() { COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); _tarkun_cli;"
                               " printf '%s\\n' \"${COMPREPLY[*]}\"; }\n"
                               "complete_words tarkun-cli extract m.hog -C out\n"
                               "complete_words tarkun-cli extract -fC out\n"
                               "complete_words tarkun-cli extract m.hog --directory = out\n"
                               "complete_words tarkun-cli rewrite m.hog --sort ''\n"
                               "complete_words tarkun-cli extract -C outdir m.hog le\n"
                               "complete_words tarkun-cli undelete m.hog ''\n"
                               "complete_words tarkun-cli txb ''\n"
                               "complete_words tarkun-cli txb decode m.hog n\n"
                               "complete_words tarkun-cli rename m.hog notes.txt ''\n";
    const RunResult got = runProgram({"/bin/bash", "-c", script});
    ASSERT_EQ(got.code, 0) << got.err;
    EXPECT_EQ(got.out, "outdir\noutdir\noutdir\nname type size none\nLEVEL01.RL2\n\\?OLD.TXT\n"
                       "decode encode\nNOTES.TXT\n\n");
}

TEST(OptionTable, StandardInputForAddAndTxbEncode)
{
    TempDir dir;
    const std::string hog = dir.file("s.hog");
    writeFile(hog, "DHF");
    const std::string cli = std::string(TARKUN_BIN_DIR) + "/tarkun-cli";
    RunResult r = runProgram({"/bin/sh", "-c", "printf 'from a pipe' | \"$0\" add -n 'piped one.txt' \"$1\" -", cli, hog});
    EXPECT_EQ(r.code, 0) << r.err;
    r = runProgram({"/bin/sh", "-c", "printf '$S1\\nHello\\n' | \"$0\" txb encode \"$1\" p.txb -", cli, hog});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(runTool({"cat", hog, "piped_one.tx"}).out, "from a pipe");
    EXPECT_EQ(runTool({"txb", "decode", hog, "p.txb"}).out, "$S1\r\nHello\r\n");
    // "-" needs a name for its entry.
    r = runTool({"add", hog, "-"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("needs --name NAME"), std::string::npos) << r.err;
}

} // namespace
} // namespace tarkun::test
