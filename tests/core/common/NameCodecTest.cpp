// The name codec: file names in UTF-8, entry names in Windows-1252.

#include "common/NameCodec.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

TEST(NameCodec, FileNamesToStoredEntryNames)
{
    struct Case {
        std::string file;  // UTF-8 path as the user gives it
        std::string entry; // the stored Windows-1252 name
    } const cases[] = {
        {"level01.rl2", "level01.rl2"},
        {"caf\xc3\xa9.txt", "caf\xe9.txt"},                    // é is in the code page
        {"\xe2\x82\xac" "uro.pcx", "\x80uro.pcx"},             // € sits at 0x80
        {"\xe6\x97\xa5\xe6\x9c\xac.txt", "__.txt"},            // one "_" per letter the page lacks
        {"\xf0\x9f\x98\x80.pcx", "_.pcx"},                      // a letter outside the BMP too
        {"caf\xe9.txt", "caf_.txt"},                            // a Latin-1 file name is not UTF-8
        {"?evel01.rl2", "_evel01.rl2"},                         // a leading "?" would mean deleted
        {"a?b.txt", "a?b.txt"},
        {"/data/my dir/my briefing no1.txb", "my_briefing_"},   // folders dropped, 12 characters
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.rl2",
         "\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9.r"},          // cut by characters, not UTF-8 bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(addedEntryName(c.file), c.entry) << c.file;
    // Before adding turns spaces into "_" and cuts, the window compares the whole name.
    EXPECT_EQ(entryNameForFile("/x/my briefing no1.txb"), "my briefing no1.txb");
}

TEST(NameCodec, EntryNamesToFileNamesAndBack)
{
    // Extraction: ASCII letters in lower case, the rest as the window shows it.
    EXPECT_EQ(fileNameForEntry("CAF\xc9.TXT"), "caf\xc3\x89.txt");
    EXPECT_EQ(fileNameForEntry("\x80" "X\x81"), "\xe2\x82\xac" "x\xc2\x81");
    // Every byte survives the way to UTF-8 and back, the five unassigned ones included.
    for (int b = 1; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(one)), one) << b;
    }
    // Not UTF-8: overlong forms, surrogates, cut sequences.
    for (const std::string bad : {"\xc0\xaf", "\xed\xa0\x80", "\xe2\x82", "\xf4\x90\x80\x80"})
        EXPECT_EQ(utf8ToCp1252(bad, '_'), std::string(bad.size(), '_')) << bad;
    EXPECT_EQ(utf8ToCp1252("\xe2\x84\xa2\xe2\x80\x94", '_'), "\x99\x97"); // ™ and —
    EXPECT_EQ(entryNameForLookup("\xe6\x97\xa5.txt"), "_.txt");
}

} // namespace
} // namespace tarkun
