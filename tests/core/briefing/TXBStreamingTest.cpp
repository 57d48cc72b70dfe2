// Briefings stored from a file and decoded into a file block by block: the bytes are those
// of the whole-text forms, at sizes that span many blocks, and a failure leaves nothing
// half-done.
#include "briefing/TXBEntry.h"
#include "core/briefing/BriefingFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace tarkun {
namespace {

using test::Encoded;
using test::TArchiveFixture;
using test::TScopedTempFolder;

// A few hundred KB of briefing-like text: CR LF line ends, some lone carriage returns and
// line feeds, and every byte value somewhere.
std::string LongText()
{
    std::mt19937 gen(7);
    std::string text;
    while (text.size() < 700 * 1024) {
        text += "$C1Line " + std::to_string(text.size()) + " of the briefing";
        switch (gen() % 8) {
        case 0: text += "\r"; break;
        case 1: text += "\n"; break;
        case 2: text += static_cast<char>(gen() & 0xFF); [[fallthrough]];
        default: text += "\r\n";
        }
    }
    for (int b = 0; b < 256; ++b)
        text += static_cast<char>(b);
    return text;
}

TEST(StoreTXBFile, StoresTheEncodedFileAsStoreTXBTextDoes)
{
    const std::string text = LongText();
    TArchiveFixture fromFile({{"BRIEF.TXB", Encoded("old\r\n")}, {"A.PCX", "p"}});
    TArchiveFixture fromText({{"BRIEF.TXB", Encoded("old\r\n")}, {"A.PCX", "p"}});
    TScopedTempFolder temp;
    const std::string path = fromFile.Dir.File("brief.txt");
    test::WriteFile(path, text);

    test::TRecordingFeedback gauge;
    ASSERT_TRUE(StoreTXBFile(fromFile.Hog, "BRIEF.TXB", TFile(path, TFile::Mode::Read), &gauge));
    ASSERT_TRUE(StoreTXBText(fromText.Hog, "BRIEF.TXB", text));
    EXPECT_TRUE(fromFile.Feedback.Messages.empty());
    EXPECT_EQ(temp.FileCount(), 0u); // no temporary files at all
    EXPECT_EQ(test::ReadFile(fromFile.Path), test::ReadFile(fromText.Path));
    EXPECT_EQ(test::ReadFile(path), text);

    const auto disk = fromFile.Reread();
    ASSERT_EQ(disk->Count, 3);
    EXPECT_EQ(disk->Entry(1).Name, "?RIEF.TXB");
    EXPECT_EQ(disk->Entry(3).Name, "BRIEF.TXB");
    EXPECT_EQ(test::ReadFile(fromFile.Path).substr(static_cast<size_t>(disk->Entry(3).Offset)), EncodeTXB(text));

    // The gauge shows the byte-at-a-time values: rising, each once, ending at 100.
    ASSERT_FALSE(gauge.GaugePositions.empty());
    for (size_t k = 1; k < gauge.GaugePositions.size(); ++k)
        EXPECT_LT(gauge.GaugePositions[k - 1], gauge.GaugePositions[k]);
    EXPECT_EQ(gauge.GaugePositions.back(), 100);
}

TEST(StoreTXBFile, TheInterimNameIsOneTheArchiveDoesNotHold)
{
    TArchiveFixture a({{"TKM1.TMP", "mine"}, {"TKM2.TMP", "mine too"}});
    ASSERT_TRUE(StoreTXBText(a.Hog, "B.TXB", "hello\r\n"));
    const auto disk = a.Reread();
    ASSERT_EQ(disk->Count, 3);
    EXPECT_EQ(disk->Entry(1).Name, "TKM1.TMP");
    EXPECT_EQ(disk->Entry(2).Name, "TKM2.TMP");
    EXPECT_EQ(disk->Entry(3).Name, "B.TXB");
    EXPECT_EQ(test::ReadFile(a.Path), test::HogBytes({{"TKM1.TMP", "mine"},
                                                      {"TKM2.TMP", "mine too"},
                                                      {"B.TXB", EncodeTXB("hello\n")}}));
}

TEST(StoreTXBFile, AFailureLeavesTheArchiveAsItWas)
{
    TArchiveFixture a({{"BRIEF.TXB", Encoded("old")}});
    const std::string path = a.Dir.File("brief.txt");
    test::WriteFile(path, "text\r\n");
    RemoveFile(a.Path);
    EXPECT_FALSE(StoreTXBFile(a.Hog, "BRIEF.TXB", TFile(path, TFile::Mode::Read)));
    EXPECT_EQ(a.Feedback.Messages.size(), 1u);
    EXPECT_EQ(a.Hog.Count, 1);
    EXPECT_EQ(a.Hog.Entry(1).Name, "BRIEF.TXB");
}

TEST(DecodeTXBEntry, WritesTheDecodedTextBlockByBlock)
{
    const std::string text = LongText();
    TArchiveFixture a({{"A.TXT", "x"}, {"BRIEF.TXB", EncodeTXB(text)}});
    const std::string out = a.Dir.File("out.txt");
    {
        TFile dest(out, TFile::Mode::Create);
        ASSERT_TRUE(DecodeTXBEntry(a.Hog, 2, dest));
    }
    EXPECT_EQ(test::ReadFile(out), DecodeTXB(EncodeTXB(text)));
    EXPECT_EQ(a.Feedback.GaugeShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(a.Feedback.GaugePositions.back(), 100);

    size_t calls = 0, bytes = 0;
    ASSERT_TRUE(DecodeTXBEntry(a.Hog, 2, [&](const uint8_t*, size_t n) {
        ++calls;
        bytes += n;
    }));
    EXPECT_EQ(bytes, DecodeTXB(EncodeTXB(text)).size());
    EXPECT_GT(calls, 1u); // never the whole text at once
}

TEST(DecodeTXBEntry, AnEntryThatRunsPastTheEndWritesNothing)
{
    TArchiveFixture a({{"BRIEF.TXB", Encoded("abc")}});
    a.CutTail(1);
    size_t bytes = 0;
    EXPECT_FALSE(DecodeTXBEntry(a.Hog, 1, [&](const uint8_t*, size_t n) { bytes += n; }));
    EXPECT_EQ(bytes, 0u);
    ASSERT_EQ(a.Feedback.Messages.size(), 1u);
    EXPECT_NE(a.Feedback.Messages[0].find("The entry BRIEF.TXB is cut off"), std::string::npos);
    EXPECT_FALSE(DecodeTXBEntry(a.Hog, 2, [](const uint8_t*, size_t) {}));
}

} // namespace
} // namespace tarkun
