// Shell-style patterns over entry names.

#include "cli/NameMatching.h"

#include <gtest/gtest.h>

namespace tarkun::cli {
namespace {

// Runs a table of patterns against entry names through wildcardMatch, covering stars, question
// marks, sets, ranges, negation and escapes. Case is ignored for ASCII letters alone.
TEST(NameMatching, Patterns)
{
    // A pattern must cover the whole name: "*.rl2" refuses "level01.rl2x" because of the trailing
    // x. The star may match nothing, while "?" needs one character, so only the star matches an
    // empty name.
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } const cases[] = {
        {"*.rl2", "LEVEL01.RL2", true},   {"*.rl2", "level01.rl2x", false},
        {"level0?.RL2", "level07.rl2", true}, {"level0?.rl2", "level10.rl2", false},
        {"*", "", true},                  {"?", "", false},
        {"[ab]*.txb", "B1.TXB", true},    {"[ab]*.txb", "c1.txb", false},
        {"[!ab]*", "c", true},            {"[^ab]*", "A", false},
        {"level[0-1]?.rl2", "LEVEL12.RL2", true}, {"[A-C]x", "bx", true},
        {"[]]", "]", true},               {"a[", "a[", true},          // no closing "]": plain
        {"\\*.txt", "*.txt", true},       {"\\*.txt", "a.txt", false},
        {"*a*a*a*", "aaa", true},         {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaa", false},
        {"caf\xe9*", "CAF\xe9.TXT", true}, {"CAF\xc9*", "caf\xe9.txt", false}, // ASCII letters only
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

} // namespace
} // namespace tarkun::cli
