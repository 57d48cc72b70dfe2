#pragma once
// Entry names given on the command line: plain names and shell-style patterns, matched as
// the games look names up (after conversion to Windows-1252, ASCII letters without case).

#include "hog/HogArchive.h"

#include <string>
#include <vector>

namespace tarkun::cli {

// Whether a word is a pattern: it holds "*", "?" or "[".
bool hasWildcards(const std::string& word);
// Matches a Windows-1252 name against a pattern of the same code page: "*" any run of
// characters, "?" one character, "[...]" one of a set ("a-z" ranges, "!" or "^" first to
// negate), "\" takes the next character as it is. ASCII letters match without case.
bool wildcardMatch(const std::string& pattern, const std::string& name);

struct NameSelection {
    std::vector<int> indexes;         // directory indexes in command-line order, each once
    std::vector<HogEntry> beyond;     // entries past the 500th chosen (with overflow given)
    std::vector<int> order;           // both in command-line order: an index, or -1 - k for beyond[k]
    std::vector<std::string> missing; // words that selected nothing, with their messages
};

// The entries that words (UTF-8, as typed) select. A plain name selects the entry indexOf
// finds. A pattern selects every live entry it matches; with firstOfName only the first of
// equal names (the one the games read), else every copy; one that matches nothing selects
// the live entry of that very name, if any ("a[1].txt"). A pattern that starts with "\?"
// matches deleted entries instead.
NameSelection selectEntries(const HogArchive& hog, const std::vector<std::string>& words, bool firstOfName);
// The same over the entries past the 500th too (overflowEntries): a name the directory lacks
// is looked for among them, and a pattern selects from them as well.
NameSelection selectEntries(const HogArchive& hog, const std::vector<std::string>& words, bool firstOfName,
                            const std::vector<HogEntry>& overflow);

} // namespace tarkun::cli
