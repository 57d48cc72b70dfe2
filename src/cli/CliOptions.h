#pragma once
// The options of tarkun-cli's commands, declared once per command: parsing, each command's
// --help and the bash completion are all made from the same table.
//
// Parsing follows getopt_long: "-C DIR", "-CDIR", "--directory DIR", "--directory=DIR",
// bundled short flags ("-fa"), options anywhere among the operands, "--" ends the options,
// and "-" alone is an operand (standard input or output where a command reads or writes).

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tarkun::cli {

// One option of a command, e.g. {'C', "directory", "DIR", "write the files into DIR"}.
// valueName empty: a flag. A valueName of words joined by "|" ("asc|desc") allows only those
// words. The bash completion completes a value named DIR with folders, one ending in FILE or
// holding a "." (FILE, TEXTFILE, FILE.png) with files, a "|" list with its words.
struct CliOption {
    char shortName = 0;           // 'C' for -C; 0 when there is none
    std::string longName = {};    // "directory" for --directory; "" when there is none
    std::string valueName = {};   // "DIR"; "" for a flag
    std::string help = {};        // one sentence, no final full stop, wrapped by --help
    std::vector<std::string> conflicts = {}; // names of options it cannot go with ("--names")
};
using CliOptions = std::vector<CliOption>;

// "--directory", or "-C" for an option with no long name.
std::string optionName(const CliOption& option);

// Parsed options of one sub-command: positional words and options.
struct CliArgs {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options; // option's name -> value ("" for a flag)
    // Either spelling of a table option answers: has("-C") and has("--directory").
    std::vector<std::pair<std::string, std::string>> aliases = {}; // short -> long
    // Every spelling of the table's options: has and value throw std::logic_error for
    // another, so a command cannot read an option its table lacks.
    std::vector<std::string> declared = {};
    bool has(const std::string& name) const;
    // The value given last, or fallback.
    std::string value(const std::string& name, const std::string& fallback = "") const;
};

// Parses args against options; throws UsageError for an unknown option, a missing or unwanted
// value, a value outside a "|" list, or two options that conflict.
CliArgs parseOptions(const std::vector<std::string>& args, const CliOptions& options);

// The counts of operands a usage like "ARCHIVE [NAME...]" allows (most is SIZE_MAX for "...").
struct OperandCount {
    size_t least = 0;
    size_t most = 0;
};
OperandCount countOperands(const std::string& operands);

// The "Options:" part of a command's help, each line within width columns.
std::string formatOptions(const CliOptions& options, size_t width = 80);
// Text wrapped to width columns after prefix, the lines after the first indented by indent
// spaces.
std::string wrapText(const std::string& text, size_t width, size_t indent, std::string prefix = "");

} // namespace tarkun::cli
