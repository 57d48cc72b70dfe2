#include "briefing/TXBEntry.h"
#include "core/briefing/BriefingFixtures.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using test::Encoded;
using test::TArchiveFixture;
using test::TScopedTempFolder;

TEST(ReadTXBEntryText, DecodesTheEntryWithCrLfAndMovesTheMainGauge)
{
    TArchiveFixture a({{"A.TXT", "hello"}, {"BRIEF.TXB", Encoded("$S1\r\nHi there\r\n")}, {"Z.PCX", "zz"}});
    const auto text = ReadTXBEntryText(a.Hog, 2);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "$S1\r\nHi there\r\n");
    EXPECT_EQ(a.Feedback.GaugeShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(a.Feedback.GaugePositions.back(), 100);

    // With a progress of the caller's, the main gauge stays untouched.
    a.Feedback = test::TRecordingFeedback();
    EXPECT_EQ(ReadTXBEntryText(a.Hog, 2, nullptr), text);
    EXPECT_TRUE(a.Feedback.GaugeShown.empty());
}

TEST(ReadTXBEntryText, FailuresAreShownAndGiveNoText)
{
    {   // stated size runs past the end of the archive
        TArchiveFixture a({{"BRIEF.TXB", Encoded("abc")}});
        a.CutTail(1);
        EXPECT_FALSE(ReadTXBEntryText(a.Hog, 1));
        ASSERT_EQ(a.Feedback.Messages.size(), 1u);
        EXPECT_NE(a.Feedback.Messages[0].find("The entry BRIEF.TXB is cut off"), std::string::npos);
        EXPECT_TRUE(a.Feedback.GaugeShown.empty() || !a.Feedback.GaugeShown.back());
    }
    {   // the archive has gone
        TArchiveFixture a({{"BRIEF.TXB", Encoded("abc")}});
        RemoveFile(a.Path);
        EXPECT_FALSE(ReadTXBEntryText(a.Hog, 1));
        ASSERT_EQ(a.Feedback.Messages.size(), 1u);
        EXPECT_EQ(a.Feedback.Messages[0], "File " + a.Path + " does not exist.\nTHogFile.Open");
    }
    {   // an index outside the directory
        TArchiveFixture a({{"BRIEF.TXB", ""}});
        EXPECT_FALSE(ReadTXBEntryText(a.Hog, 0));
        EXPECT_FALSE(ReadTXBEntryText(a.Hog, 2));
        EXPECT_EQ(ReadTXBEntryText(a.Hog, 1), std::string());
    }
}

TEST(StoreTXBText, AddsANewBriefingUnderItsName)
{
    TArchiveFixture a({{"LEVEL01.RL2", "level"}});
    TScopedTempFolder temp;
    ASSERT_TRUE(StoreTXBText(a.Hog, "mymiss.txb", "$S1\r\nHello\r\n"));
    EXPECT_EQ(temp.FileCount(), 0u);
    auto disk = a.Reread();
    ASSERT_EQ(disk->Count, 2);
    EXPECT_EQ(disk->Entry(2).Name, "mymiss.txb");
    EXPECT_EQ(test::ReadFile(a.Path).substr(static_cast<size_t>(disk->Entry(2).Offset)), Encoded("$S1\nHello\n"));
    EXPECT_EQ(ReadTXBEntryText(*disk, 2), "$S1\r\nHello\r\n");
}

TEST(StoreTXBText, ReplacesTheExistingEntryByAddDeleteRename)
{
    TArchiveFixture a({{"BRIEF.TXB", Encoded("old\r\n")}, {"A.PCX", "p"}});
    TScopedTempFolder temp;
    test::TRecordingFeedback gauge;
    ASSERT_TRUE(StoreTXBText(a.Hog, "BRIEF.TXB", "new text\r\n", &gauge));
    EXPECT_EQ(gauge.GaugePositions.back(), 100);
    EXPECT_TRUE(a.Feedback.Messages.empty());
    EXPECT_EQ(temp.FileCount(), 0u);

    const auto disk = a.Reread();
    for (THogFile* hog : {&a.Hog, disk.get()}) {
        ASSERT_EQ(hog->Count, 3);
        EXPECT_EQ(hog->Entry(1).Name, "?RIEF.TXB"); // the replaced copy stays until a re-write
        EXPECT_EQ(hog->Entry(3).Name, "BRIEF.TXB");
        EXPECT_EQ(hog->IndexOf("brief.txb"), 3);
        EXPECT_EQ(ReadTXBEntryText(*hog, 3), "new text\r\n");
    }
}

TEST(StoreTXBText, AFailureIsShownAndLeavesNoTemporaryFile)
{
    TArchiveFixture a({{"BRIEF.TXB", Encoded("old")}});
    TScopedTempFolder temp;
    RemoveFile(a.Path);
    EXPECT_FALSE(StoreTXBText(a.Hog, "BRIEF.TXB", "new"));
    EXPECT_EQ(a.Feedback.Messages.size(), 1u);
    EXPECT_EQ(temp.FileCount(), 0u);
    EXPECT_EQ(a.Hog.Entry(1).Name, "BRIEF.TXB");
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
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text;
}

} // namespace
} // namespace tarkun
