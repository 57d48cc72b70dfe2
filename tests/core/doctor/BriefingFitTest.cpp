// The doctor names briefing pages that run past their box, at each of the game's screens.

#include "briefing/codec/TxbCodec.h"
#include "doctor/MissionDoctor.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

std::string le16(int v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

std::string le32(uint32_t v)
{
    return le16(static_cast<int>(v & 0xFFFF)) + le16(static_cast<int>(v >> 16));
}

// A fixed-width monochrome font file of blank glyphs from ' ' to 'z', width x height pixels.
std::string fontFile(int width, int height)
{
    const int first = ' ', last = 'z';
    const std::string glyphs(static_cast<size_t>((last - first + 1) * (width + 7) / 8 * height), '\0');
    const uint32_t glyphsAt = 28;
    std::string data = le16(width) + le16(height) + le16(0) + le16(1) + std::string(1, static_cast<char>(first)) +
                       std::string(1, static_cast<char>(last)) + le16((width + 7) / 8) + le32(glyphsAt) + le32(0) +
                       le32(0) + le32(0) + glyphs;
    return "PSFN" + le32(static_cast<uint32_t>(data.size())) + data;
}

// The briefing in an archive with the game's two fonts (5 and 10 pixels high), so that the
// lines break where the game breaks them.
std::vector<std::string> overflowMessages(const std::string& briefing)
{
    test::TempDir dir;
    const std::string path = dir.file("trip.hog");
    test::writeFile(path, test::hogBytes({{"TRIP.TXB", encodeTxb(briefing)},
                                          {"X.PCX", "p"},
                                          {"FONT3-1.FNT", fontFile(4, 5)},
                                          {"FONT3-1H.FNT", fontFile(8, 10)}}));
    test::RecordingFeedback feedback;
    HogArchive hog(feedback);
    EXPECT_TRUE(hog.openHog(path));
    std::vector<std::string> out;
    for (const Finding& f : checkMission(hog).value_or(std::vector<Finding>{}))
        if (f.code == "briefing.overflow")
            out.push_back(std::to_string(f.line) + " " + f.message);
    return out;
}

std::string lines(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "Line\r\n";
    return text;
}

TEST(BriefingFit, OverflowIsNamedAtEachScreen)
{
    // The standard box holds 24 lines at 320 x 200 but only 13 at 640 x 480.
    EXPECT_TRUE(overflowMessages("$S1\r\n$Zx.pcx\r\n" + lines(13)).empty());
    std::vector<std::string> found = overflowMessages("$S1\r\n$Zx.pcx\r\n" + lines(20));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("Page 1 of section 1 runs past the bottom of its text box at 640x480"), std::string::npos)
        << found[0];
    found = overflowMessages("$S1\r\n$Zx.pcx\r\n" + lines(30) + "$P\r\nMore\r\n");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find("at 320x200"), std::string::npos);
    EXPECT_NE(found[1].find("at 640x480"), std::string::npos);
    EXPECT_EQ(found[0].substr(0, 2), "2 "); // the page's first line
    // A $D box scaled to the larger screen holds as many lines there.
    EXPECT_TRUE(overflowMessages("$S1\r\n$D1 x.pcx 0 3 8 8 257 177\r\n$Zx.pcx\r\n" + lines(20)).empty());
}

// Where the lines break is known only with the game's own font: no finding on a guess.
TEST(BriefingFit, NothingIsSaidWithoutTheGamesFont)
{
    test::TempDir dir;
    const std::string path = dir.file("trip.hog");
    test::writeFile(path, test::hogBytes({{"TRIP.TXB", encodeTxb("$S1\r\n$Zx.pcx\r\n" + lines(30))}, {"X.PCX", "p"}}));
    test::RecordingFeedback feedback;
    HogArchive hog(feedback);
    ASSERT_TRUE(hog.openHog(path));
    for (const Finding& f : checkMission(hog).value_or(std::vector<Finding>{}))
        EXPECT_NE(f.code, "briefing.overflow") << f.message;
}

} // namespace
} // namespace tarkun
