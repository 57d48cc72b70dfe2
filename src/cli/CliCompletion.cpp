// The bash completion's data, made from the command table at build time (tarkun-cli
// --bash-completion-data) and put into resources/completion/tarkun-cli.

#include "cli/CliSupport.h"

#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

namespace tarkun::cli {

namespace {

// A word in single quotes for bash.
std::string quoted(const std::string& word)
{
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What the completion offers for a value named so: folders, files, the words of a "|" list
// (after "="), or nothing ("text").
std::string valueKind(const std::string& valueName)
{
    if (valueName.find('|') != std::string::npos) {
        std::string words = valueName;
        for (char& c : words)
            if (c == '|')
                c = ' ';
        return "=" + words;
    }
    if (valueName == "DIR")
        return "dir";
    if (valueName.find('.') != std::string::npos ||
        (valueName.size() >= 4 && valueName.compare(valueName.size() - 4, 4, "FILE") == 0))
        return "file";
    return "text";
}

// Each operand's kind: archive, entry (a live entry's name), deleted (a deleted entry's),
// file, dir or text; "..." after one that repeats.
std::string operandKinds(const std::string& operands)
{
    std::string out;
    std::stringstream in(operands);
    for (std::string word; in >> word;) {
        if (word == "|")
            continue;
        const bool repeats = word.find("...") != std::string::npos;
        std::string bare;
        for (char c : word)
            if (c != '[' && c != ']' && c != '.')
                bare += c;
        std::string kind = "text";
        if (bare == "ARCHIVE")
            kind = "archive";
        else if (bare == "NAME" || bare == "OLD")
            kind = "entry";
        else if (bare == "DELETEDNAME")
            kind = "deleted";
        else if (bare == "DIR")
            kind = "dir";
        else if (bare.size() >= 4 && bare.compare(bare.size() - 4, 4, "FILE") == 0)
            kind = "file";
        out += (out.empty() ? "" : " ") + kind + (repeats ? "..." : "");
    }
    return out;
}

} // namespace

std::string bashCompletionData(const CommandTable& table)
{
    std::string words, options, values, operands;
    std::vector<std::pair<std::string, std::string>> groups; // "txb" -> "decode encode"
    for (const CliCommand& c : table) {
        const std::string word = c.name.substr(0, c.name.find(' '));
        if ((" " + words + " ").find(" " + word + " ") == std::string::npos)
            words += (words.empty() ? "" : " ") + word;
        if (word != c.name) {
            const std::string sub = c.name.substr(word.size() + 1);
            auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == word; });
            if (group == groups.end())
                groups.emplace_back(word, sub);
            else
                group->second += " " + sub;
        }
        std::string names;
        // The command's own options, then the program's (--wait, --no-wait), taken before any
        // command's.
        std::vector<CliOption> offered(c.options.begin(), c.options.end());
        offered.insert(offered.end(), programOptions().begin(), programOptions().end());
        for (const CliOption& o : offered) {
            for (const std::string& name : {o.shortName ? std::string("-") + o.shortName : std::string(),
                                            o.longName.empty() ? std::string() : "--" + o.longName}) {
                if (name.empty())
                    continue;
                names += (names.empty() ? "" : " ") + name;
                if (!o.valueName.empty())
                    values += "  [" + quoted(c.name + " " + name) + "]=" + quoted(valueKind(o.valueName)) + "\n";
            }
        }
        options += "  [" + quoted(c.name) + "]=" + quoted(names) + "\n";
        operands += "  [" + quoted(c.name) + "]=" + quoted(operandKinds(c.operands)) + "\n";
    }
    std::string subcommands;
    for (const auto& [word, subs] : groups)
        subcommands += "  [" + quoted(word) + "]=" + quoted(subs) + "\n";
    return "_tarkun_cli_commands=" + quoted(words + " help") + "\n" +
           "declare -gA _tarkun_cli_subcommands=(\n" + subcommands + ")\n" +
           "declare -gA _tarkun_cli_options=(\n" + options + ")\n" +
           "declare -gA _tarkun_cli_values=(\n" + values + ")\n" +
           "declare -gA _tarkun_cli_operands=(\n" + operands + ")\n";
}

} // namespace tarkun::cli
