#include "inspect/EntryDescription.h"
#include "core/briefing/BriefingFixtures.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using Lines = std::vector<std::string>;
using test::TArchiveFixture;

std::string Le32(int32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
}

std::string Le16(int v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// Version 8 at 4, geometry offset 20 at 8, then 300 vertices and 40 cubes at 21.
std::string Level()
{
    std::string d = "LVLP" + Le32(8) + Le32(20);
    d.resize(21, '\0');
    return d + Le16(300) + Le16(40) + "rest";
}

std::string Font(size_t size)
{
    std::string d(size, '\0');
    auto put = [&](size_t at, int v) {
        if (at < d.size())
            d[at] = static_cast<char>(v);
    };
    put(8, 9);
    put(10, 12);
    put(17, 20);
    return d;
}

Lines NotRecognized(const std::string& name)
{
    return {"File " + name + " is not recognized.",
            "If you know what kind of file this is, please e-mail tarkun@example.org the",
            "file specs so that I can add a properties definition."};
}

TEST(DescribeEntry, TextByKindOfFile)
{
    struct Case {
        std::string name, data;
        Lines text;
    } cases[] = {
        {"README.TXT", "line one\r\nline two\r\n", {"line one", "line two"}},
        {"empty.txt", "", {}},
        {"MISSION.MSN", "name = Demo\r\ntype = normal\r\n", {"name = Demo", "type = normal"}},
        {"x.gdx", "a\r\n\r\nb", {"a", "", "b"}},
        {"LEVEL01.RL2", Level(),
         {"Descent II Level:", "", "Version: 8", "Number of verticies: 300", "Number of cubes: 40"}},
        {"SHORT.RL2", Level().substr(0, 10),
         {"Descent II Level:", "", "Version: 8", "Number of verticies: unknown", "Number of cubes: unknown"}},
        {"CUT.RL2", Level().substr(0, 22),
         {"Descent II Level:", "", "Version: 8", "Number of verticies: unknown", "Number of cubes: unknown"}},
        {"LEVEL01.RDL", Level(), NotRecognized("LEVEL01.RDL")},
        {"song.mid", "MThd",
         {"MIDI File:", "", "Midi files are not normally required for Descent",
          "levels, but they may be required for D2 for Win 95.", "They appear to have been placed in the original D2",
          "HOG file as an extra."}},
        {"FONT1.FNT", Font(40),
         {"This is a font file.", "Symbols, letters, numbers, and icons are all stored", "in a font file.", "",
          "Number of characters: -10", "Character height: 12 pixels", "Widest character: 9 pixels"}},
        {"SHORT.FNT", Font(11),
         {"This is a font file.", "Symbols, letters, numbers, and icons are all stored", "in a font file.", "",
          "Number of characters: unknown", "Character height: 12 pixels", "Widest character: 9 pixels"}},
        {"BRIEF.TXB", test::Encoded("$S1\r\nWelcome\r\n"), {"$S1", "Welcome"}},
        {"Descent2.Hog", "DHF", NotRecognized("Descent2.Hog")},
        {"x.ham", "", NotRecognized("x.ham")},
        {"NODOT", "", NotRecognized("NODOT")},
        {"PIC.PCX", "", NotRecognized("PIC.PCX")},
    };
    for (const auto& c : cases) {
        // The entry sits between two others so that reading past it would show their bytes.
        TArchiveFixture a({{"FIRST.DAT", std::string(30, '\x7F')}, {c.name, c.data}, {"LAST.DAT", std::string(30, '\x7F')}});
        test::TScopedTempFolder temp;
        Lines memo = {"stale text"};
        DescribeEntry(a.Hog, 2, &memo);
        EXPECT_EQ(memo, c.text) << c.name;
        EXPECT_TRUE(a.Feedback.Messages.empty()) << c.name;
        EXPECT_EQ(temp.FileCount(), 0u) << c.name;
    }
}

TEST(DescribeEntry, BriefingsShowTheLoadingStatusAndTheGauge)
{
    TArchiveFixture a({{"BRIEF.TXB", test::Encoded("$S1\r\n")}});
    Lines memo;
    DescribeEntry(a.Hog, 1, &memo);
    EXPECT_EQ(a.Feedback.Statuses, (Lines{"Loading TXB file...", ""}));
    EXPECT_EQ(a.Feedback.GaugeShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(a.Feedback.EventRuns, 2); // once after the status, once inside the decoding
}

TEST(DescribeEntry, FailuresAreShown)
{
    {   // a text whose stated size runs past the end of the archive
        TArchiveFixture a({{"A.TXT", "abc"}});
        a.CutTail(1);
        test::TScopedTempFolder temp;
        Lines memo;
        DescribeEntry(a.Hog, 1, &memo);
        EXPECT_TRUE(memo.empty());
        ASSERT_EQ(a.Feedback.Messages.size(), 1u);
        EXPECT_NE(a.Feedback.Messages[0].find("The entry A.TXT is cut off"), std::string::npos);
        EXPECT_EQ(temp.FileCount(), 0u);
    }
    {   // the archive has gone: a font keeps the lines written before the reading
        TArchiveFixture a({{"F.FNT", Font(20)}});
        RemoveFile(a.Path);
        Lines memo;
        DescribeEntry(a.Hog, 1, &memo);
        EXPECT_EQ(memo.size(), 4u);
        EXPECT_EQ(a.Feedback.Messages.size(), 1u);
    }
    {
        TArchiveFixture a({{"A.TXT", "abc"}});
        DescribeEntry(a.Hog, 1, nullptr);
        EXPECT_EQ(a.Feedback.Messages,
                  (Lines{"Sorry, but you need a place to put comments for\ncomments to be put there (Nil pointer)"}));
    }
}

TEST(EntryTexts, SizeAndPositionAreInBytes)
{
    TArchiveFixture a({{"A.DAT", std::string(63, 'a')}, {"B.DAT", std::string(2048, 'b')}});
    EXPECT_EQ(EntryPositionText(a.Hog.Entry(1)), "4 bytes");
    EXPECT_EQ(EntryPositionText(a.Hog.Entry(2)), "84 bytes");
    EXPECT_EQ(EntrySizeText(a.Hog.Entry(2)), "2048 bytes");
    EXPECT_EQ(PropertiesReport(a.Hog, 2),
              (Lines{"Filename: B.DAT", "Type: " + a.Hog.Entry(2).TypeName, "Size: 2048 bytes", "HOG Position: 84 bytes",
                     "", "File comments:", "File B.DAT is not recognized.",
                     "If you know what kind of file this is, please e-mail tarkun@example.org the",
                     "file specs so that I can add a properties definition."}));
}

} // namespace
} // namespace tarkun
