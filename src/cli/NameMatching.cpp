#include "cli/NameMatching.h"

#include "common/NameCodec.h"
#include "hog/NameHelpers.h"

#include <algorithm>

namespace tarkun::cli {

namespace {

// Folds a to z only and does not depend on the locale; accented Windows-1252 letters keep their
// case and must match exactly.
char fold(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Matches the set at pattern[p] (just after "[") against c. Returns the position after "]"
// and whether c is in the set; npos when the set has no closing "]".
size_t matchSet(const std::string& pattern, size_t p, char c, bool& in)
{
    const bool negate = p < pattern.size() && (pattern[p] == '!' || pattern[p] == '^');
    if (negate)
        ++p;
    bool found = false;
    bool first = true;
    const auto u = static_cast<unsigned char>(fold(c));
    // A "]" in first place is a member, not the end: "[]a]" matches "]" or "a".
    while (p < pattern.size() && (pattern[p] != ']' || first)) {
        first = false;
        char lo = pattern[p];
        if (lo == '\\' && p + 1 < pattern.size())
            lo = pattern[++p];
        ++p;
        char hi = lo;
        // A "-" just before "]" is a plain hyphen, so "[a-]" holds "a" and "-".
        if (p + 1 < pattern.size() && pattern[p] == '-' && pattern[p + 1] != ']') {
            hi = pattern[p + 1];
            if (hi == '\\' && p + 2 < pattern.size())
                hi = pattern[++p + 1];
            p += 2;
        }
        const auto l = static_cast<unsigned char>(lo), h = static_cast<unsigned char>(hi);
        const auto lf = static_cast<unsigned char>(fold(lo)), hf = static_cast<unsigned char>(fold(hi));
        // Folded bounds let "[a-z]" match "B". The raw bounds are needed for ranges across the
        // cases: "[Z-a]" folds to the empty range Z to A, yet "_" lies inside it.
        if ((u >= l && u <= h) || (u >= lf && u <= hf) ||
            (static_cast<unsigned char>(c) >= l && static_cast<unsigned char>(c) <= h))
            found = true;
    }
    if (p >= pattern.size())
        return std::string::npos;
    in = found != negate;
    return p + 1;
}

bool matchFrom(const std::string& pattern, size_t p, const std::string& name, size_t n)
{
    while (p < pattern.size()) {
        const char pc = pattern[p];
        if (pc == '*') {
            // A run of stars means the same as one; skipping it avoids a level of recursion for
            // each.
            while (p < pattern.size() && pattern[p] == '*')
                ++p;
            if (p == pattern.size())
                return true;
            // Tries the star on ever longer stretches: for "*.rl2" and "level01.rl2" the rest
            // matches at k = 7.
            for (size_t k = n; k <= name.size(); ++k)
                if (matchFrom(pattern, p, name, k))
                    return true;
            return false;
        }
        if (n >= name.size())
            return false;
        if (pc == '?') {
            ++p;
        } else if (pc == '[') {
            bool in = false;
            const size_t next = matchSet(pattern, p + 1, name[n], in);
            if (next == std::string::npos) { // no closing "]": a plain "["
                if (name[n] != '[')
                    return false;
                ++p;
            } else {
                if (!in)
                    return false;
                p = next;
            }
        } else {
            // A backslash makes the next character literal; at the very end of the pattern it
            // stands for itself.
            char want = pc;
            if (pc == '\\' && p + 1 < pattern.size())
                want = pattern[++p];
            if (fold(want) != fold(name[n]))
                return false;
            ++p;
        }
        ++n;
    }
    // The whole name must be used up: "a?" does not match "abc".
    return n == name.size();
}

} // namespace

bool hasWildcards(const std::string& word)
{
    // An escaped "\?" counts too, which sends such words to the pattern branch.
    return word.find_first_of("*?[") != std::string::npos;
}

bool wildcardMatch(const std::string& pattern, const std::string& name)
{
    return matchFrom(pattern, 0, name, 0);
}

NameSelection selectEntries(const HogArchive& hog, const std::vector<std::string>& words, bool firstOfName)
{
    return selectEntries(hog, words, firstOfName, {});
}

NameSelection selectEntries(const HogArchive& hog, const std::vector<std::string>& words, bool firstOfName,
                            const std::vector<HogEntry>& overflow)
{
    NameSelection out;
    auto take = [&](int index) {
        if (std::find(out.indexes.begin(), out.indexes.end(), index) == out.indexes.end()) {
            out.indexes.push_back(index);
            out.order.push_back(index);
        }
    };
    // Entries past the 500th are told apart by their offsets.
    auto takeBeyond = [&](const HogEntry& e) {
        for (const HogEntry& had : out.beyond)
            if (had.offset == e.offset)
                return;
        out.beyond.push_back(e);
        out.order.push_back(-static_cast<int>(out.beyond.size()));
    };
    auto isStaleName = [](const std::string& name) { return !name.empty() && name[0] == StaleMarker; };
    // The first entry past the 500th of that name that is live, when the directory has none.
    auto firstBeyond = [&](const std::string& name) -> const HogEntry* {
        if (hog.indexOf(name) > 0)
            return nullptr;
        for (const HogEntry& e : overflow)
            if (!isStaleName(e.name) && sameName(e.name, name))
                return &e;
        return nullptr;
    };
    for (const std::string& word : words) {
        const std::string wanted = entryNameForLookup(word);
        if (!hasWildcards(word)) {
            const int index = hog.indexOf(wanted);
            if (index >= 0)
                take(index);
            else if (const HogEntry* e = firstBeyond(wanted))
                takeBeyond(*e);
            else
                out.missing.push_back("No entry named " + word + " in " + hog.fileName() + ".");
            continue;
        }
        const bool deleted = wanted.rfind("\\?", 0) == 0;
        bool any = false;
        for (int i = 1; i <= hog.entryCount(); ++i) {
            const std::string& name = hog.entry(i).name;
            const bool stale = isStaleName(name);
            if (stale != deleted || !wildcardMatch(wanted, name))
                continue;
            if (firstOfName && hog.indexOf(name) != i)
                continue;
            take(i);
            any = true;
        }
        for (const HogEntry& e : overflow) {
            if (isStaleName(e.name) != deleted || !wildcardMatch(wanted, e.name))
                continue;
            if (firstOfName && !deleted && firstBeyond(e.name) != &e)
                continue;
            takeBeyond(e);
            any = true;
        }
        // As in the shell, a pattern that matches nothing may still be a name as it stands
        // ("a[1].txt").
        if (const int index = hog.indexOf(wanted); !any && index > 0 && hog.entry(index).name[0] != StaleMarker) {
            take(index);
            any = true;
        } else if (const HogEntry* e = any ? nullptr : firstBeyond(wanted)) {
            takeBeyond(*e);
            any = true;
        }
        if (!any)
            out.missing.push_back("No entry matches " + word + " in " + hog.fileName() + ".");
    }
    return out;
}

} // namespace tarkun::cli
