// The briefing screen's layout as a pure function of the text: a table of texts and the
// pages the game makes of them, written out compactly.

#include "core/picture/FixedFont.h"
#include "picture/BriefingLayout.h"
#include "picture/BriefingRender.h"
#include "picture/GamePcx.h"
#include "picture/PcxPicture.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using test::fixedFont;

// "S1: p1 bg box x,y,w,h [x,y,cN:text] ..." per page; "!" marks overflow, "*" a default background.
std::string describe(const BriefingLayout& layout)
{
    std::string out;
    for (const BriefingSection& s : layout.sections) {
        out += "S" + std::to_string(s.number) + ":";
        for (const BriefingPage& p : s.pages) {
            out += " p" + std::to_string(p.number) + (p.overflow ? "!" : "") + " " + p.background +
                   (p.defaultBackground ? "*" : "") + " " + std::to_string(p.box.x) + "," + std::to_string(p.box.y) +
                   "," + std::to_string(p.box.width) + "," + std::to_string(p.box.height);
            for (const GlyphRun& r : p.runs)
                out += " [" + std::to_string(r.x) + "," + std::to_string(r.y) + ",c" + std::to_string(r.colour) +
                       (r.overflow ? "!" : "") + ":" + r.text + "]";
        }
        out += "\n";
    }
    return out;
}

TEST(BriefingLayout, PagesAsTheGameLaysThemOut)
{
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    // The pen arithmetic in these rows: a new line adds 8, and $Z without a $D box starts at 8 - 8
    // = 0. In the box 10,20,8,30 the right edge is 18. After B the pen is at 18, which is not past
    // it, so C is still drawn; after C it is at 22, so D goes to x 10, y 20 + 20 = 40. With height
    // 10 the bottom is 30, so 40 ends the page. The last row passes its length, 23, because a
    // plain literal would stop at the NUL.
    const Case cases[] = {
        {"a section as the editor writes it: $D box, $Z background, an empty line",
         "$S1\r\n$D1 end01.pcx 0 3 20 22 257 177\r\n$Zend01.pcx\r\n$T 70\r\n\r\nHello\r\n$S50\r\n",
         "S1: p1 end01.pcx 20,22,257,177 [20,30,c0:Hello]\nS50: p1  8,8,257,177\n"},
        {"$Z alone: the standard box, the pen a line above its top",
         "$S1\n$Zbrief.pcx\nAB CD\n", "S1: p1 brief.pcx 8,8,257,177 [8,0,c0:AB CD]\n"},
        {"$P starts pages at the box's top; the last one may be empty",
         "$S2\n$Zb.pcx\nA\n$P\nB\n$P\n$S3\n",
         "S2: p1 b.pcx 8,8,257,177 [8,0,c0:A] p2 b.pcx 8,8,257,177 [8,8,c0:B] p3 b.pcx 8,8,257,177\n"
         "S3: p1  8,8,257,177\n"},
        {"past the right edge the pen drops by the box's top coordinate",
         "$S1\n$D1 x.pcx 0 0 10 20 8 30\n$Zx.pcx\nABCD\n", "S1: p1 x.pcx 10,20,8,30 [10,20,c0:ABC] [10,40,c0:D]\n"},
        {"wrapping below the box ends the page and goes on on a new one",
         "$S1\n$D1 x.pcx 0 0 10 20 8 10\n$Zx.pcx\nABCD\n",
         "S1: p1! x.pcx 10,20,8,10 [10,20,c0:ABC] p2 x.pcx 10,20,8,10 [10,20,c0:D]\n"},
        {"a line below the box is written over the page from its top",
         "$S1\n$D1 x.pcx 0 0 10 20 100 10\n$Zx.pcx\nA\nB\nC\n",
         "S1: p1! x.pcx 10,20,100,10 [10,20,c0:A] [10,28,c0:B] [10,20,c0!:C]\n"},
        {"text before any $Z gets the default background", "$S1\nHi\n$P\nYo\n",
         "S1: p1 end01.pcx* 8,8,257,177 [8,0,c0:Hi] p2 end01.pcx* 8,8,257,177 [8,8,c0:Yo]\n"},
        {"$C picks colour n - 1, clamped", "$S1\n$Zb\n$C3\nX\n$C9\nY\n$C0\nZ\n",
         "S1: p1 b 8,8,257,177 [8,0,c2:X] [8,8,c6:Y] [8,16,c0:Z]\n"},
        {"comments, tab stops, joined lines and $$", "$S1\n$Zb\n$T 20\n;note\nA\tB\\\nC$$\n",
         "S1: p1 b 8,8,257,177 [8,0,c0:A] [28,0,c0:BC$]\n"},
        {"codes read what the game reads: $R one letter, $N a name, $F its line",
         "$S1\n$Zb\n$RJ\nA\n$Ndoor13\nB\n$F\nC\n", "S1: p1 b 8,8,257,177 [8,8,c0:A] [8,24,c0:B] [8,32,c0:C]\n"},
        {"the $Z name is the rest of its line, blanks and all", "$S1\n$Z sky.pcx \nA\n",
         "S1: p1  sky.pcx  8,8,257,177 [8,0,c0:A]\n"},
        {"section numbers as the game reads them; an unknown code letter is dropped; text after a NUL is not there",
         std::string("$S12 ;x\nA\n$s3\n$S\nB\0$S9\n", 23), "S12: p1 end01.pcx* 8,8,257,177 [8,0,c0:A] [8,8,c0:3]\nS0: p1 end01.pcx* 8,8,257,177 [8,0,c0:B]\n"},
    };
    const GameFont font = fixedFont();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing one string per layout checks the numbers, boxes, runs, colours and overflow
        // marks together, and a mismatch prints both layouts in full.
        EXPECT_EQ(describe(layOutBriefing(c.text, font)), c.expected);
    }
}

TEST(BriefingLayout, DescentOneShowsSectionsOverItsOwnScreens)
{
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"section 5 is level 1's screen; $Z and $D are text to it; the pen starts at the box's top",
         "$S5\n$Zx.pcx\nHi\n", "S5: p1 moon01.pcx 10,10,300,170 [10,10,c0:x.pcx] [10,18,c0:Hi]\n"},
        {"$R reads its line; $P keeps the screen", "$S1\n$R3\nA\n$P\nB\n",
         "S1: p1 brief01.pcx 13,140,290,59 [13,140,c0:A] p2 brief01.pcx 13,140,290,59 [13,140,c0:B]\n"},
        {"a number without a screen of its own", "$S99\nA\n", "S99: p1  8,8,257,177 [8,8,c0:A]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BriefingLayout layout = layOutBriefing(c.text, fixedFont(), BriefingGame::Descent1);
        EXPECT_EQ(describe(layout), c.expected);
        EXPECT_EQ(layout.sections[0].shown, c.text.rfind("$S99", 0) != 0);
    }
    // The same red text is "$C3" in Descent I, light blue in Descent II.
    EXPECT_EQ(briefingTextColoursOf(BriefingGame::Descent1)[2], (std::array<uint8_t, 3>{63, 0, 0}));
    EXPECT_EQ(briefingTextColoursOf(BriefingGame::Descent2)[2], (std::array<uint8_t, 3>{8, 31, 54}));
}

TEST(BriefingLayout, PageAtALine)
{
    const BriefingLayout layout = layOutBriefing("intro\n$S1\n$Zb\nA\n$P\nB\n$S2\nC\n", fixedFont());
    EXPECT_EQ(layout.pageAt(0), std::make_pair(0, 0));
    EXPECT_EQ(layout.pageAt(1), std::make_pair(1, 1));
    EXPECT_EQ(layout.pageAt(3), std::make_pair(1, 1));
    EXPECT_EQ(layout.pageAt(5), std::make_pair(1, 2));
    EXPECT_EQ(layout.pageAt(7), std::make_pair(2, 1));
}

TEST(BriefingLayout, PageKeepsAtMost2048Characters)
{
    // The box is far larger than the screen so that the character limit is what stops the page,
    // not the box. Its top is 0, and a wrap drops the pen by the top coordinate, so the wrapped
    // rows do not run out of the bottom either.
    const BriefingLayout layout = layOutBriefing("$S1\n$D1 b 0 0 0 0 5000 5000\n$Zb\n" + std::string(3000, 'A'), fixedFont());
    size_t drawn = 0;
    // Wrapping splits the text into several runs, so the lengths are added up. Only the first page
    // counts here.
    for (const GlyphRun& r : layout.sections[0].pages[0].runs)
        drawn += r.text.size();
    EXPECT_EQ(drawn, BriefingPageCharacters);
}

TEST(BriefingRender, BackgroundTextAndPlaceholder)
{
    const GameFont font = fixedFont();
    const BriefingLayout layout = layOutBriefing("$S1\n$Zmissing.pcx\n\nA\n", font);
    const BriefingPage& page = layout.sections[0].pages[0];
    const BriefingBackground missing = resolveBriefingBackground(page.background, [](const std::string&) {
        return std::optional<std::string>();
    });
    EXPECT_FALSE(missing.image);
    EXPECT_EQ(missing.note, "MISSING.PCX is not in this archive; unless the game has it, it shows a blank frame here");
    const RgbaImage image = renderBriefingPage(page, missing, font);
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 200);
    EXPECT_EQ(image.at(0, 0), 0x202030FFu); // the placeholder's ground
    // "A" at the pen (8, 8) drawn one pixel right, in colour 1's exact VGA value (no palette).
    EXPECT_EQ(image.at(9, 8), (uint32_t{vga6To8(40)} << 16) | 0xFFu);
    // The box outline lies under the text and within the screen: a "$D" box reaching the
    // bottom row keeps its bottom side, and the character at its top left keeps its top row.
    const BriefingPage boxed = layOutBriefing("$S1\n$D1 x.pcx 0 3 20 22 257 177\nA\n", font).sections[0].pages[0];
    ASSERT_EQ(boxed.box, (BriefingBox{20, 22, 257, 177}));
    BriefingRenderOptions box;
    box.showBox = true;
    const RgbaImage outlined = renderBriefingPage(boxed, missing, font, box);
    const uint32_t yellow = 0xFFFF60FFu;
    EXPECT_EQ(outlined.at(21, 22), (uint32_t{vga6To8(40)} << 16) | 0xFFu); // "A" at the pen (20, 22)
    EXPECT_EQ(outlined.at(22, 22), (uint32_t{vga6To8(40)} << 16) | 0xFFu);
    EXPECT_EQ(outlined.at(22, 21), yellow);   // the top side, above the text
    EXPECT_EQ(outlined.at(20, 199), yellow);  // the bottom corners, on the last row
    EXPECT_EQ(outlined.at(22, 199), yellow);
    EXPECT_EQ(outlined.at(277, 199), yellow);
    EXPECT_EQ(resolveBriefingBackground("end01.pcx", [](const std::string&) { return std::optional<std::string>(); }).note,
              "END01.PCX is one of the game's own pictures, not in this archive");
    EXPECT_EQ(highResTwin("brief01.pcx"), "brief01b.pcx");
    // Blanks after a $Z name hide the picture: the game shows its high-resolution twin.
    const BriefingPage blanks = layOutBriefing("$S1\n$Zsky.pcx  \nA\n", font).sections[0].pages[0];
    std::string asked;
    resolveBriefingBackground(blanks.background, [&](const std::string& name) {
        asked += name + "|";
        return std::optional<std::string>();
    });
    EXPECT_EQ(asked, "sky.pcx  |skyb.pcx|");
}

TEST(BriefingRender, BackgroundsTheGameCannotRead)
{
    IndexedImage small;
    small.width = 4;
    small.height = 2;
    small.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::string good = encodePcx(small);
    std::string version3 = good, uncompressed = good, trueColour = good, sixteen = good, huge = good;
    version3[1] = 3;
    uncompressed[2] = 0; // its bytes are all literals, so they read the same
    trueColour[65] = 3; // three planes: the first 24 data bytes (all literals) are its picture
    trueColour.resize(128 + 24);
    sixteen[3] = 1; // 1 bit in 4 planes: 16 colours
    sixteen[65] = 4;
    huge[8] = static_cast<char>(0x00); // 3841 pixels wide
    huge[9] = static_cast<char>(0x0F);
    const std::pair<std::string, std::string> cases[] = {
        {trueColour, "BG.PCX: true colour (24 bits a pixel), where the game takes only 256 colours (8 bits in one "
                     "plane); the game shows a blank frame here"},
        {sixteen, "BG.PCX: 16 colours (1 bit in 4 planes), where the game takes only 256 colours"},
        {huge, "BG.PCX: it is 3841 x 2 pixels, more than the game's 3840 x 2400"},
    };
    // The current engines' reader takes any version, compressed or not.
    for (const std::string& bytes : {version3, uncompressed}) {
        const BriefingBackground bg =
            resolveBriefingBackground("bg.pcx", [&](const std::string&) { return std::optional<std::string>(bytes); });
        EXPECT_TRUE(bg.image) << bg.note;
        EXPECT_TRUE(gamePcxRefusal(bytes, true).has_value()); // the original games take neither
    }
    for (const auto& [bytes, note] : cases) {
        const BriefingBackground bg =
            resolveBriefingBackground("bg.pcx", [&](const std::string&) { return std::optional<std::string>(bytes); });
        EXPECT_FALSE(bg.image) << note;
        EXPECT_EQ(bg.note.rfind(note, 0), 0u) << bg.note;
    }
    // A picture that does not read is named with why, as a clause the caller ends.
    EXPECT_EQ(resolveBriefingBackground("bg.pcx", [](const std::string&) { return std::optional<std::string>("p"); })
                  .note,
              "BG.PCX: Not a PCX picture: the file is 1 bytes long, shorter than the 128-byte header");
    const BriefingBackground shown =
        resolveBriefingBackground("bg.pcx", [&](const std::string&) { return std::optional<std::string>(good); });
    ASSERT_TRUE(shown.image) << shown.note;
    EXPECT_EQ(shown.note, "BG.PCX");
}

} // namespace
} // namespace tarkun
