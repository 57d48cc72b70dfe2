// Briefing pages at both of the game's screens: the same texts laid out at 320 x 200 and at
// 640 x 480, with the line and page breaks the game makes at each.

#include "core/picture/FixedFont.h"
#include "picture/BriefingLayout.h"
#include "picture/BriefingRender.h"
#include "picture/PictureFile.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using test::fixedFont;

// "S1: p1 box x,y,w,h [x,y:text] ..." per page; "!" marks overflow.
std::string describe(const BriefingLayout& layout)
{
    std::string out;
    for (const BriefingSection& s : layout.sections) {
        out += "S" + std::to_string(s.number) + ":";
        for (const BriefingPage& p : s.pages) {
            out += " p" + std::to_string(p.number) + (p.overflow ? "!" : "") + " " + std::to_string(p.box.x) + "," +
                   std::to_string(p.box.y) + "," + std::to_string(p.box.width) + "," + std::to_string(p.box.height);
            for (const GlyphRun& r : p.runs)
                out += " [" + std::to_string(r.x) + "," + std::to_string(r.y) + (r.overflow ? "!" : "") + ":" +
                       r.text + "]";
        }
        out += "\n";
    }
    return out;
}

std::string lines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "L" + std::to_string(i) + "\n";
    return text;
}

TEST(BriefingResolution, PagesAtBothScreens)
{
    struct Case {
        const char* what;
        BriefingGame game;
        std::string text;
        std::string low;  // at 320 x 200 with the font
        std::string high; // at 640 x 480 with the font twice as large
    };
    const std::string sixtyFive(65, 'x');
    const Case cases[] = {
        {"a $D box is scaled: x and width times 2, y and height times 2.4", BriefingGame::Descent2,
         "$S1\n$D1 x.pcx 0 3 20 22 257 177\n$Zx.pcx\nHi\n", "S1: p1 20,22,257,177 [20,22:Hi]\n",
         "S1: p1 40,52,514,424 [40,52:Hi]\n"},
        {"without $D the standard box stays as it is; the pen starts 8 or 16 pixels above it; lines of 8 or 16",
         BriefingGame::Descent2, "$S1\n$Zx.pcx\nAB\nCD\n", "S1: p1 8,8,257,177 [8,0:AB] [8,8:CD]\n",
         "S1: p1 8,8,257,177 [8,-8:AB] [8,8:CD]\n"},
        {"the small box holds 13 lines of 16 pixels: the 14th is written over the top", BriefingGame::Descent2,
         "$S1\n$Zx.pcx\n" + lines(14),
         "S1: p1 8,8,257,177 [8,0:L1] [8,8:L2] [8,16:L3] [8,24:L4] [8,32:L5] [8,40:L6] [8,48:L7] [8,56:L8] "
         "[8,64:L9] [8,72:L10] [8,80:L11] [8,88:L12] [8,96:L13] [8,104:L14]\n",
         "S1: p1! 8,8,257,177 [8,-8:L1] [8,8:L2] [8,24:L3] [8,40:L4] [8,56:L5] [8,72:L6] [8,88:L7] [8,104:L8] "
         "[8,120:L9] [8,136:L10] [8,152:L11] [8,168:L12] [8,184:L13] [8,8!:L14]\n"},
        {"a line past the right edge goes on at the left, down by the box's top", BriefingGame::Descent2,
         "$S1\n$D1 x.pcx 0 3 20 22 257 177\n$Zx.pcx\n" + sixtyFive + "yz\n",
         "S1: p1 20,22,257,177 [20,22:" + sixtyFive + "] [20,44:yz]\n",
         "S1: p1 40,52,514,424 [40,52:" + sixtyFive + "] [40,104:yz]\n"},
        {"wrapping below the box starts a new page", BriefingGame::Descent2,
         "$S1\n$D1 x.pcx 0 3 20 150 257 20\n$Zx.pcx\n" + sixtyFive + "yz\n",
         "S1: p1! 20,150,257,20 [20,150:" + sixtyFive + "] p2 20,150,257,20 [20,150:yz]\n",
         "S1: p1! 40,360,514,48 [40,360:" + sixtyFive + "] p2 40,360,514,48 [40,360:yz]\n"},
        {"$: directives are consumed with their line", BriefingGame::Descent2,
         "$S1\n$Zx.pcx\nA\n$:Rebirth.rotate.robot 3\nB\n", "S1: p1 8,8,257,177 [8,0:A] [8,8:B]\n",
         "S1: p1 8,8,257,177 [8,-8:A] [8,8:B]\n"},
        {"Descent I scales its own screens' boxes and knows no $:", BriefingGame::Descent1, "$S1\nA\n$:B\n",
         "S1: p1 13,140,290,59 [13,140:A] [13,148:B]\n", "S1: p1 26,336,580,141 [26,336:A] [26,352:B]\n"},
        {"Descent II playing a Descent I mission: Descent I's screen, no line above it, $: consumed",
         BriefingGame::Descent1InDescent2, "$S2\nA\n$:B\nC\n", "S2: p1 27,34,257,177 [27,34:A] [27,42:C]\n",
         "S2: p1 54,81,514,424 [54,81:A] [54,97:C]\n"},
        {"there $Z loads the screen again: the pen goes back to the box's top left", BriefingGame::Descent1InDescent2,
         "$S2\nA\nB\n$Zx.pcx\nC\n", "S2: p1 27,34,257,177 [27,34:A] [27,42:B] [27,34:C]\n",
         "S2: p1 54,81,514,424 [54,81:A] [54,97:B] [54,81:C]\n"},
        {"a $D box is scaled when defined and again when $Z loads the screen", BriefingGame::Descent1InDescent2,
         "$S2\n$D1 x.pcx 0 3 20 22 100 50\n$Zx.pcx\nA\n", "S2: p1 20,22,100,50 [20,22:A]\n",
         "S2: p1 80,124,400,288 [80,124:A]\n"},
    };
    const GameFont low = fixedFont();
    const GameFont high = scaledFont(low, 2);
    for (const Case& c : cases) {
        EXPECT_EQ(describe(layOutBriefing(c.text, low, c.game, BriefingResolution::Low)), c.low) << c.what;
        EXPECT_EQ(describe(layOutBriefing(c.text, high, c.game, BriefingResolution::High)), c.high) << c.what;
    }
}

TEST(BriefingResolution, HighPagesAreDrawnAt640By480WithTheHighResolutionFontAndPictures)
{
    const GameFont big = scaledFont(fixedFont(), 2);
    EXPECT_EQ(big.height, 10);
    EXPECT_EQ(big.advance('A'), 8);
    ASSERT_EQ(big.glyphs[0].size(), 80u);

    std::map<std::string, std::string> entries;
    const EntryReader read = [&](const std::string& name) -> std::optional<std::string> {
        for (const auto& [n, bytes] : entries)
            if (strcasecmp(n.c_str(), name.c_str()) == 0)
                return bytes;
        return std::nullopt;
    };
    BriefingFont font = briefingFontOf(read, BriefingResolution::High);
    EXPECT_FALSE(font.exact);
    EXPECT_NE(font.note.find("FONT3-1H.FNT is not in the archive"), std::string::npos) << font.note;
    EXPECT_EQ(font.font.height, 2 * briefingFontOf(read).font.height);

    const BriefingLayout layout = layOutBriefing("$S1\n$Zx.pcx\nA\n", font.font, BriefingGame::Descent2,
                                                 BriefingResolution::High);
    const BriefingPage& page = layout.sections.front().pages.front();
    const RgbaImage image = renderBriefingPage(page, resolveBriefingBackground("x.pcx", read, BriefingResolution::High),
                                               font.font);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
    EXPECT_EQ(parseBriefingResolution("640x480"), BriefingResolution::High);
    EXPECT_EQ(parseBriefingResolution("800x600"), std::nullopt);
}

} // namespace
} // namespace tarkun
