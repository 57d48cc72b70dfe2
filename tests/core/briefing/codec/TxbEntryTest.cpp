#include "briefing/codec/TxbEntry.h"
#include "core/briefing/BriefingFixtures.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using test::Encoded;
using test::ArchiveFixture;
using test::ScopedTempFolder;

TEST(ReadTxbEntryText, DecodesTheEntryWithCrLfAndMovesTheMainGauge)
{
    ArchiveFixture a({{"A.TXT", "hello"}, {"BRIEF.TXB", Encoded("$S1\r\nHi there\r\n")}, {"Z.PCX", "zz"}});
    const auto text = readTxbEntryText(a.hog, 2);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "$S1\r\nHi there\r\n");
    EXPECT_EQ(a.feedback.gaugeShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(a.feedback.gaugePositions.back(), 100);

    // With a progress of the caller's, the main gauge stays untouched.
    a.feedback = test::RecordingFeedback();
    EXPECT_EQ(readTxbEntryText(a.hog, 2, nullptr), text);
    EXPECT_TRUE(a.feedback.gaugeShown.empty());
}

TEST(ReadTxbEntryText, FailuresAreShownAndGiveNoText)
{
    {   // stated size runs past the end of the archive
        ArchiveFixture a({{"BRIEF.TXB", Encoded("abc")}});
        a.cutTail(1);
        EXPECT_FALSE(readTxbEntryText(a.hog, 1));
        ASSERT_EQ(a.feedback.messages.size(), 1u);
        EXPECT_NE(a.feedback.messages[0].find("The entry BRIEF.TXB is cut off"), std::string::npos);
        EXPECT_TRUE(a.feedback.gaugeShown.empty() || !a.feedback.gaugeShown.back());
    }
    {   // the archive has gone
        ArchiveFixture a({{"BRIEF.TXB", Encoded("abc")}});
        removeFile(a.path);
        EXPECT_FALSE(readTxbEntryText(a.hog, 1));
        ASSERT_EQ(a.feedback.messages.size(), 1u);
        EXPECT_EQ(a.feedback.messages[0], "File " + a.path + " does not exist.\nTHogFile.Open");
    }
    {   // an index outside the directory
        ArchiveFixture a({{"BRIEF.TXB", ""}});
        EXPECT_FALSE(readTxbEntryText(a.hog, 0));
        EXPECT_FALSE(readTxbEntryText(a.hog, 2));
        EXPECT_EQ(readTxbEntryText(a.hog, 1), std::string());
    }
}

TEST(StoreTxbText, AddsANewBriefingUnderItsName)
{
    ArchiveFixture a({{"LEVEL01.RL2", "level"}});
    ScopedTempFolder temp;
    ASSERT_TRUE(storeTxbText(a.hog, "mymiss.txb", "$S1\r\nHello\r\n"));
    EXPECT_EQ(temp.fileCount(), 0u);
    auto disk = a.reread();
    ASSERT_EQ(disk->entryCount(), 2);
    EXPECT_EQ(disk->entry(2).name, "mymiss.txb");
    EXPECT_EQ(test::readFile(a.path).substr(static_cast<size_t>(disk->entry(2).offset)), Encoded("$S1\nHello\n"));
    EXPECT_EQ(readTxbEntryText(*disk, 2), "$S1\r\nHello\r\n");
}

TEST(StoreTxbText, ReplacesTheExistingEntryByAddDeleteRename)
{
    ArchiveFixture a({{"BRIEF.TXB", Encoded("old\r\n")}, {"A.PCX", "p"}});
    ScopedTempFolder temp;
    test::RecordingFeedback gauge;
    ASSERT_TRUE(storeTxbText(a.hog, "BRIEF.TXB", "new text\r\n", &gauge));
    EXPECT_EQ(gauge.gaugePositions.back(), 100);
    EXPECT_TRUE(a.feedback.messages.empty());
    EXPECT_EQ(temp.fileCount(), 0u);

    const auto disk = a.reread();
    for (HogArchive* hog : {&a.hog, disk.get()}) {
        ASSERT_EQ(hog->entryCount(), 3);
        EXPECT_EQ(hog->entry(1).name, "?RIEF.TXB"); // the replaced copy stays until a re-write
        EXPECT_EQ(hog->entry(3).name, "BRIEF.TXB");
        EXPECT_EQ(hog->indexOf("brief.txb"), 3);
        EXPECT_EQ(readTxbEntryText(*hog, 3), "new text\r\n");
    }
}

TEST(StoreTxbText, AFailureIsShownAndLeavesNoTemporaryFile)
{
    ArchiveFixture a({{"BRIEF.TXB", Encoded("old")}});
    ScopedTempFolder temp;
    removeFile(a.path);
    EXPECT_FALSE(storeTxbText(a.hog, "BRIEF.TXB", "new"));
    EXPECT_EQ(a.feedback.messages.size(), 1u);
    EXPECT_EQ(temp.fileCount(), 0u);
    EXPECT_EQ(a.hog.entry(1).name, "BRIEF.TXB");
}

TEST(SplitTextLines, SplitsAsATextAreaLoads)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitTextLines(c.text), c.lines) << c.text;
}

} // namespace
} // namespace tarkun
