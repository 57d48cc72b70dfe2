#include "inspect/EntryDescription.h"
#include "core/briefing/BriefingFixtures.h"
#include "support/LevelWriter.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using Lines = std::vector<std::string>;
using test::ArchiveFixture;

// Lowest byte first, whatever the byte order of the host. The cast to unsigned makes the shift
// well defined for negative values too.
std::string le32(int32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
}

// 300 is 0x012C and becomes the bytes 2C 01.
std::string le16(int v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// Version 8 at 4, geometry offset 20 at 8, then 300 vertices and 40 cubes at 21.
std::string Level()
{
    std::string d = "LVLP" + le32(8) + le32(20);
    // The tag and two numbers take 12 bytes; nine zero bytes fill the gap up to the vertex count,
    // which puts the cube count at 23.
    d.resize(21, '\0');
    return d + le16(300) + le16(40) + "rest";
}

std::string Font(size_t size)
{
    std::string d(size, '\0');
    // Offsets beyond the requested size are skipped, which lets the same code make cut-off fonts:
    // Font(11) keeps the bytes at 8 and 10 but has none at 17.
    auto put = [&](size_t at, int v) {
        if (at < d.size())
            d[at] = static_cast<char>(v);
    };
    put(8, 9);
    put(10, 12);
    put(17, 20);
    return d;
}

Lines notRecognized(const std::string& name)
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
         {"Descent II Level:", "", "Version: 8", "Number of vertices: 300", "Number of cubes: 40", "",
          "This level is damaged: the file is cut off in the reactor's countdown (it needs 4 bytes at byte 29, the "
          "file has 29)."}},
        {"SHORT.RL2", Level().substr(0, 10),
         {"Descent II Level:", "", "Version: 8", "Number of vertices: unknown", "Number of cubes: unknown", "",
          "This level is damaged: the file is cut off in the header (it needs 4 bytes at byte 8, the file has 10)."}},
        {"CUT.RL2", Level().substr(0, 22),
         {"Descent II Level:", "", "Version: 8", "Number of vertices: unknown", "Number of cubes: unknown", "",
          "This level is damaged: the file is cut off in the header (it needs 7 bytes at byte 16, the file has 22)."}},
        {"NOTLEVEL.RL2", "MZ" + std::string(40, '\0'),
         {"Descent II Level:", "", "Version: 0", "Number of vertices: 90", "Number of cubes: 0", "",
          "This is not a level: the file does not start with the signature LVLP."}},
        {"LEVEL02.RL2", test::writeLevel(test::twoSegmentLevel()),
         {"Descent II Level:", "", "Version: 8", "Number of vertices: 12", "Number of cubes: 2", "",
          "Game: Descent II (version 8: Descent II 1.2 or later, as Vertigo)", "Palette: GROUPA.256",
          "Level name: Test level", "Segments: 2", "Vertices: 12", "Walls: 1", "Triggers: 1", "Objects: 3",
          "Player starts: 1", "Co-op starts: 0", "Robots: 1 (type 3: 1)", "Hostages: 0", "Keys: 0", "Reactors: 1",
          "Powerups: 0", "Other objects: 0", "Robot generators: 0", "Exits: 1", "Secret exits: 0",
          "Secret return segment: 0", "Flickering lights: 0", "Size: 20 x 20 x 40 units (width x height x depth)"}},
        {"LEVEL01.RDL", test::writeLevel(test::twoSegmentLevel(true)),
         {"Descent I Level:", "", "Version: 1", "Number of vertices: 12", "Number of cubes: 2", "",
          "Game: Descent I", "Level name: Test level", "Segments: 2", "Vertices: 12", "Walls: 1", "Triggers: 1",
          "Objects: 3", "Player starts: 1", "Co-op starts: 0", "Robots: 1 (type 3: 1)", "Hostages: 0", "Keys: 0",
          "Reactors: 1", "Powerups: 0", "Other objects: 0", "Robot generators: 0", "Exits: 1", "Secret exits: 0",
          "Size: 20 x 20 x 40 units (width x height x depth)"}},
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
        {"Descent2.Hog", "DHF", notRecognized("Descent2.Hog")},
        // Custom data: what it adds or replaces, and where a damaged file goes wrong.
        {"x.ham", "",
         {"Mission robots (no signature, as an xname mission's):", "", "What                      Count  Numbers added",
          "Robots                        0", "Joints                        0", "Models                        0", "",
          "Problem: the file ends at byte 0, inside the count of weapons."}},
        {"NODOT", "", notRecognized("NODOT")},
        // A type the list names is never "not recognized".
        {"PIC.PCX", "", {"Picture file:", "", "It cannot be decoded: Not a PCX picture: the file is 0 bytes long, "
                                              "shorter than the 128-byte header."}},
        {"PAL.256", std::string(768, '\x10'), {"Colour palette:", "", "VGA palette, 256 colours"}},
        {"robot.pof", "", {"Item file:", "", "Its contents are not described here."}},
        {"LEVEL01.HX1", "HXM!", {"Descent I robot replacements:", "", "Its contents are not described here."}},
    };
    for (const auto& c : cases) {
        // The entry sits between two others so that reading past it would show their bytes.
        ArchiveFixture a({{"FIRST.DAT", std::string(30, '\x7F')}, {c.name, c.data}, {"LAST.DAT", std::string(30, '\x7F')}});
        test::ScopedTempFolder temp;
        Lines lines = {"stale text"};
        describeEntry(a.hog, 2, &lines);
        EXPECT_EQ(lines, c.text) << c.name;
        EXPECT_TRUE(a.feedback.messages.empty()) << c.name;
        EXPECT_EQ(temp.fileCount(), 0u) << c.name;
    }
}

TEST(DescribeEntry, BriefingsShowTheLoadingStatusAndTheGauge)
{
    ArchiveFixture a({{"BRIEF.TXB", test::Encoded("$S1\r\n")}});
    Lines lines;
    describeEntry(a.hog, 1, &lines);
    EXPECT_EQ(a.feedback.statuses, (Lines{"Loading TXB file...", ""}));
    EXPECT_EQ(a.feedback.gaugeShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(a.feedback.eventRuns, 2); // once after the status, once inside the decoding
}

TEST(DescribeEntry, FailuresAreShown)
{
    {   // a text whose stated size runs past the end of the archive
        ArchiveFixture a({{"A.TXT", "abc"}});
        a.cutTail(1);
        test::ScopedTempFolder temp;
        Lines lines;
        describeEntry(a.hog, 1, &lines);
        EXPECT_TRUE(lines.empty());
        ASSERT_EQ(a.feedback.messages.size(), 1u);
        EXPECT_NE(a.feedback.messages[0].find("The entry A.TXT is cut off"), std::string::npos);
        EXPECT_EQ(temp.fileCount(), 0u);
    }
    {   // the archive has gone: a font keeps the lines written before the reading
        ArchiveFixture a({{"F.FNT", Font(20)}});
        removeFile(a.path);
        Lines lines;
        describeEntry(a.hog, 1, &lines);
        EXPECT_EQ(lines.size(), 4u);
        EXPECT_EQ(a.feedback.messages.size(), 1u);
    }
    {
        ArchiveFixture a({{"A.TXT", "abc"}});
        describeEntry(a.hog, 1, nullptr);
        EXPECT_EQ(a.feedback.messages,
                  (Lines{"Sorry, but you need a place to put comments for\ncomments to be put there (Nil pointer)"}));
    }
}

TEST(EntryTexts, SizeAndPositionAreInBytes)
{
    ArchiveFixture a({{"A.DAT", std::string(63, 'a')}, {"B.DAT", std::string(2048, 'b')}});
    // The positions differ by 80: the 63 data bytes of A.DAT plus 17 bytes of entry header.
    EXPECT_EQ(entryPositionText(a.hog.entry(1)), "4 bytes");
    EXPECT_EQ(entryPositionText(a.hog.entry(2)), "84 bytes");
    EXPECT_EQ(entrySizeText(a.hog.entry(2)), "2048 bytes");
    // The report puts its own lines first and then, below "File comments:", the same text that
    // describeEntry gives for the entry.
    EXPECT_EQ(propertiesReport(a.hog, 2),
              (Lines{"Filename: B.DAT", "Type: " + a.hog.entry(2).typeName, "Size: 2048 bytes", "HOG Position: 84 bytes",
                     "", "File comments:", "File B.DAT is not recognized.",
                     "If you know what kind of file this is, please e-mail tarkun@example.org the",
                     "file specs so that I can add a properties definition."}));
}

} // namespace
} // namespace tarkun
