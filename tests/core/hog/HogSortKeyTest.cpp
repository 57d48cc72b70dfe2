// The re-write's orders against a plain reference that compares the names themselves at
// every step, over names that stress the precomputed keys: case, bytes above 127, no dot,
// several dots, 13 characters, a dot at either end, duplicates.
#include "hog/HogArchive.h"

#include <gtest/gtest.h>

#include <random>

namespace tarkun {
namespace {

// Works on its own copy and changes ASCII letters alone. Bytes above 127 fail the range test
// whether char is signed or not, so "\xe9" stays as it is.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Upper-cased, byte by byte as unsigned; a name that begins the other is the smaller.
int Compare(const std::string& a, const std::string& b)
{
    const std::string ua = Upper(a), ub = Upper(b);
    for (size_t i = 0; i < std::min(ua.size(), ub.size()); ++i) {
        // Without the casts a signed char would put \x80 below 'A', and the order would depend on
        // the platform.
        const auto ca = static_cast<unsigned char>(ua[i]), cb = static_cast<unsigned char>(ub[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return ua.size() == ub.size() ? 0 : ua.size() < ub.size() ? -1 : 1;
}

// The type is up to three characters after the first dot, with the part up to and including that
// dot as tie-breaker. "a.b.c" gives "b.c" and "a."; "README" has no dot and gives "REA" and an
// empty stem, so it ties with "REALLY".
int compareType(const std::string& a, const std::string& b)
{
    auto ext = [](const std::string& n) {
        const size_t dot = n.find('.');
        return dot == std::string::npos ? n.substr(0, 3) : n.substr(dot + 1, 3);
    };
    auto stem = [](const std::string& n) {
        const size_t dot = n.find('.');
        return dot == std::string::npos ? std::string() : n.substr(0, dot + 1);
    };
    const int c = Compare(ext(a), ext(b));
    return c != 0 ? c : Compare(stem(a), stem(b));
}

std::vector<int> reference(const HogArchive& hog, SortKey key)
{
    std::vector<int> list;
    auto insert = [&](auto smaller) {
        for (int a = 1; a <= hog.entryCount(); ++a) {
            auto at = list.begin();
            while (at != list.end() && !smaller(*at, a))
                ++at;
            list.insert(at, a);
        }
    };
    auto name = [&](int i) -> const std::string& { return hog.entry(i).name; };
    if (key == SortKey::BySize) {
        insert([&](int l, int e) {
            const auto ls = static_cast<uint32_t>(hog.entry(l).size), es = static_cast<uint32_t>(hog.entry(e).size);
            return ls != es ? ls < es : Compare(name(l), name(e)) < 0;
        });
    } else {
        insert([&](int l, int e) { return Compare(name(l), name(e)) < 0; });
    }
    if (key == SortKey::ByType)
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = 0; j < list.size(); ++j)
                if (compareType(name(list[i]), name(list[j])) > 0)
                    std::swap(list[i], list[j]);
    return list;
}

TEST(HogSortKeys, OrdersMatchComparingTheNamesThemselves)
{
    // The fixed seed gives the same names on every run, so a reported round can be repeated.
    std::mt19937 gen(3);
    const std::string alphabet = "aAbBzZ._09~\x7f\x80\xe9\xff";
    for (int round = 0; round < 20; ++round) {
        SilentFeedback silent;
        HogArchive hog(silent);
        const int n = 1 + static_cast<int>(gen() % 120);
        std::vector<std::string> made;
        for (int i = 0; i < n; ++i) {
            std::string name;
            if (!made.empty() && gen() % 6 == 0) {
                name = made[gen() % made.size()]; // a duplicate, maybe in other case
                if (gen() % 2)
                    name = Upper(name);
            } else {
                const size_t length = gen() % 14; // 0 to 13 characters
                for (size_t k = 0; k < length; ++k)
                    name += alphabet[gen() % alphabet.size()];
            }
            made.push_back(name);
            // Sizes run from -1 to 2: few enough that many tie and fall back to the name.
            hog.addEntry(name, static_cast<int32_t>(gen() % 4) - 1, 20 + i * 30);
        }
        for (SortKey key : {SortKey::ByName, SortKey::ByType, SortKey::BySize}) {
            std::vector<int> expected = reference(hog, key);
            EXPECT_EQ(reWriteOrder(hog, key, SortOrder::Descending, silent), expected)
                << "round " << round << " key " << static_cast<int>(key);
            // Ascending has to be the exact mirror of descending, so duplicates then come in
            // reverse archive order.
            std::reverse(expected.begin(), expected.end());
            EXPECT_EQ(reWriteOrder(hog, key, SortOrder::Ascending, silent), expected)
                << "round " << round << " key " << static_cast<int>(key);
        }
    }
}

} // namespace
} // namespace tarkun
