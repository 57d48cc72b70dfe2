// tarkun-cli's option table: getopt-style parsing, and the help and the bash completion
// made from the same table agreeing with it.

#include "cli/CliSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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
    // A command asking for an option its table lacks is a fault of the command, given or not.
    const CliArgs parsed = cli::parseOptions({"-f"}, Options);
    EXPECT_THROW(parsed.has("--colour"), std::logic_error);
    EXPECT_THROW(parsed.value("-F"), std::logic_error);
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
// built from the table offers exactly those options and the program's own (--wait).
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
        if (!c.run)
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
        for (const cli::CliOption& o : cli::programOptions())
            options.insert("--" + o.longName);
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

// The options a manual page's lines show, by spelling ("-C", "--directory"), each with the
// word that stands for its value ("_DIR_", "name|size"; "" for a flag). Options are bold
// words, alternatives joined by "|" ("*-a*|*--all*"); "*--*" alone ends the options.
using ShownOptions = std::map<std::string, std::string>;

void readOptionsShown(const std::string& line, ShownOptions& shown)
{
    const std::vector<std::string> parts = words(line);
    auto isOptions = [](const std::string& w) { return w.size() > 3 && w[0] == '*' && w[1] == '-' && w.back() == '*'; };
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string word;
        for (char c : parts[i])
            if (c != '[' && c != ']')
                word += c;
        if (!isOptions(word))
            continue;
        std::string value;
        if (parts[i].back() != ']' && i + 1 < parts.size()) {
            std::string next;
            for (char c : parts[i + 1])
                if (c != '[' && c != ']')
                    next += c;
            if (!next.empty() && next[0] != '*' && next != "|")
                value = next;
        }
        std::stringstream alternatives(word);
        for (std::string name; std::getline(alternatives, name, '|');) {
            name = name.substr(1, name.size() - 2); // the bold stars
            if (name != "--")
                shown[name] = value;
        }
    }
}

// Lines of a manual page's section ("# COMMANDS") that are not indented.
std::vector<std::string> sectionLines(const std::string& page, const std::string& heading)
{
    std::vector<std::string> out;
    std::istringstream lines(page);
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("# ", 0) == 0)
            inside = line == "# " + heading;
        else if (inside && !line.empty() && line[0] != '\t')
            out.push_back(line);
    }
    return out;
}

// The manual page shows each command with exactly the options of its table, values where
// the table has them, the words of a "|" list as the table gives them; its synopsis shows the
// program's own options.
TEST(OptionTable, ManualPageShowsTheTable)
{
    const std::string page = readFile(std::string(TARKUN_SOURCE_DIR) + "/docs/man/tarkun-cli.1.scd");
    std::map<std::string, ShownOptions> byCommand;
    for (const std::string& line : sectionLines(page, "COMMANDS")) {
        const size_t end = line.find('*', 1);
        if (line[0] == '*' && end != std::string::npos)
            readOptionsShown(line.substr(end + 1), byCommand[line.substr(1, end - 1)]);
    }
    ShownOptions synopsis;
    for (const std::string& line : sectionLines(page, "SYNOPSIS"))
        readOptionsShown(line, synopsis);

    auto compare = [](const cli::CliOptions& table, const ShownOptions& shown, const std::string& where,
                      bool exactly) {
        std::set<std::string> declared;
        for (const cli::CliOption& o : table)
            for (const std::string& name : {o.shortName ? std::string("-") + o.shortName : std::string(),
                                            o.longName.empty() ? std::string() : "--" + o.longName}) {
                if (name.empty())
                    continue;
                declared.insert(name);
                const auto it = shown.find(name);
                if (it == shown.end()) {
                    ADD_FAILURE() << where << ": the manual page lacks " << name;
                    continue;
                }
                EXPECT_EQ(it->second.empty(), o.valueName.empty()) << where << " " << name << " " << it->second;
                if (o.valueName.find('|') != std::string::npos) {
                    EXPECT_EQ(it->second, o.valueName) << where << " " << name;
                }
            }
        for (const auto& [name, value] : shown) {
            if (exactly) {
                EXPECT_TRUE(declared.count(name)) << where << ": the manual page shows " << name << ", the table not";
            }
        }
    };
    for (const cli::CliCommand& c : cli::commandTable()) {
        ASSERT_TRUE(byCommand.count(c.name)) << "the manual page lacks " << c.name;
        compare(c.options, byCommand[c.name], c.name, true);
    }
    compare(cli::programOptions(), synopsis, "tarkun-cli", false);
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
