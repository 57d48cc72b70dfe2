// The briefing screen's layout as a pure function of the text: a table of texts and the
// pages the game makes of them, written out compactly.

#include "picture/BriefingLayout.h"
#include "picture/BriefingRender.h"
#include "picture/PcxPicture.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

// Fixed width 4: every character, and a blank, moves the pen 4 pixels.
TGameFont FixedFont()
{
    TGameFont f;
    f.Width = 4;
    f.Height = 5;
    f.MinChar = '!';
    f.MaxChar = '~';
    for (int c = f.MinChar; c <= f.MaxChar; ++c) {
        f.Widths.push_back(4);
        f.Glyphs.emplace_back(20, 1);
    }
    return f;
}

// "S1: p1 bg box x,y,w,h [x,y,cN:text] ..." per page; "!" marks overflow, "*" a default background.
std::string Describe(const TBriefingLayout& layout)
{
    std::string out;
    for (const TBriefingSection& s : layout.Sections) {
        out += "S" + std::to_string(s.Number) + ":";
        for (const TBriefingPage& p : s.Pages) {
            out += " p" + std::to_string(p.Number) + (p.Overflow ? "!" : "") + " " + p.Background +
                   (p.DefaultBackground ? "*" : "") + " " + std::to_string(p.Box.X) + "," + std::to_string(p.Box.Y) +
                   "," + std::to_string(p.Box.Width) + "," + std::to_string(p.Box.Height);
            for (const TGlyphRun& r : p.Runs)
                out += " [" + std::to_string(r.X) + "," + std::to_string(r.Y) + ",c" + std::to_string(r.Colour) +
                       (r.Overflow ? "!" : "") + ":" + r.Text + "]";
        }
        out += "\n";
    }
    return out;
}

TEST(BriefingLayout, PagesAsTheGameLaysThemOut)
{
    struct Case {
        const char* What;
        std::string Text;
        std::string Expected;
    };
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
        {"section numbers as the game reads them; an unknown code letter is dropped; text after a NUL is not there",
         std::string("$S12 ;x\nA\n$s3\n$S\nB\0$S9\n", 23), "S12: p1 end01.pcx* 8,8,257,177 [8,0,c0:A] [8,8,c0:3]\nS0: p1 end01.pcx* 8,8,257,177 [8,0,c0:B]\n"},
    };
    const TGameFont font = FixedFont();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(Describe(LayOutBriefing(c.Text, font)), c.Expected);
    }
}

TEST(BriefingLayout, DescentOneShowsSectionsOverItsOwnScreens)
{
    struct Case {
        const char* What;
        std::string Text;
        std::string Expected;
    };
    const Case cases[] = {
        {"section 5 is level 1's screen; $Z and $D are text to it; the pen starts at the box's top",
         "$S5\n$Zx.pcx\nHi\n", "S5: p1 moon01.pcx 10,10,300,170 [10,10,c0:x.pcx] [10,18,c0:Hi]\n"},
        {"$R reads its line; $P keeps the screen", "$S1\n$R3\nA\n$P\nB\n",
         "S1: p1 brief01.pcx 13,140,290,59 [13,140,c0:A] p2 brief01.pcx 13,140,290,59 [13,140,c0:B]\n"},
        {"a number without a screen of its own", "$S99\nA\n", "S99: p1  8,8,257,177 [8,8,c0:A]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const TBriefingLayout layout = LayOutBriefing(c.Text, FixedFont(), TBriefingGame::Descent1);
        EXPECT_EQ(Describe(layout), c.Expected);
        EXPECT_EQ(layout.Sections[0].Shown, c.Text.rfind("$S99", 0) != 0);
    }
    // The same red text is "$C3" in Descent I, light blue in Descent II.
    EXPECT_EQ(BriefingTextColoursOf(TBriefingGame::Descent1)[2], (std::array<uint8_t, 3>{63, 0, 0}));
    EXPECT_EQ(BriefingTextColoursOf(TBriefingGame::Descent2)[2], (std::array<uint8_t, 3>{8, 31, 54}));
}

TEST(BriefingLayout, PageAtALine)
{
    const TBriefingLayout layout = LayOutBriefing("intro\n$S1\n$Zb\nA\n$P\nB\n$S2\nC\n", FixedFont());
    EXPECT_EQ(layout.PageAt(0), std::make_pair(0, 0));
    EXPECT_EQ(layout.PageAt(1), std::make_pair(1, 1));
    EXPECT_EQ(layout.PageAt(3), std::make_pair(1, 1));
    EXPECT_EQ(layout.PageAt(5), std::make_pair(1, 2));
    EXPECT_EQ(layout.PageAt(7), std::make_pair(2, 1));
}

TEST(BriefingLayout, PageKeepsAtMost2048Characters)
{
    const TBriefingLayout layout = LayOutBriefing("$S1\n$D1 b 0 0 0 0 5000 5000\n$Zb\n" + std::string(3000, 'A'), FixedFont());
    size_t drawn = 0;
    for (const TGlyphRun& r : layout.Sections[0].Pages[0].Runs)
        drawn += r.Text.size();
    EXPECT_EQ(drawn, BriefingPageCharacters);
}

TEST(BriefingRender, BackgroundTextAndPlaceholder)
{
    const TGameFont font = FixedFont();
    const TBriefingLayout layout = LayOutBriefing("$S1\n$Zmissing.pcx\n\nA\n", font);
    const TBriefingPage& page = layout.Sections[0].Pages[0];
    const TBriefingBackground missing = ResolveBriefingBackground(page.Background, [](const std::string&) {
        return std::optional<std::string>();
    });
    EXPECT_FALSE(missing.Image);
    EXPECT_EQ(missing.Note, "MISSING.PCX is not in this archive; unless the game has it, it stops with an error here");
    const TRgbaImage image = RenderBriefingPage(page, missing, font);
    EXPECT_EQ(image.Width, 320);
    EXPECT_EQ(image.Height, 200);
    EXPECT_EQ(image.At(0, 0), 0x202030FFu); // the placeholder's ground
    // "A" at the pen (8, 8) drawn one pixel right, in colour 1's exact VGA value (no palette).
    EXPECT_EQ(image.At(9, 8), (uint32_t{Vga6To8(40)} << 16) | 0xFFu);
    // The box outline lies under the text and within the screen: a "$D" box reaching the
    // bottom row keeps its bottom side, and the character at its top left keeps its top row.
    const TBriefingPage boxed = LayOutBriefing("$S1\n$D1 x.pcx 0 3 20 22 257 177\nA\n", font).Sections[0].Pages[0];
    ASSERT_EQ(boxed.Box, (TBriefingBox{20, 22, 257, 177}));
    TBriefingRenderOptions box;
    box.ShowBox = true;
    const TRgbaImage outlined = RenderBriefingPage(boxed, missing, font, box);
    const uint32_t yellow = 0xFFFF60FFu;
    EXPECT_EQ(outlined.At(21, 22), (uint32_t{Vga6To8(40)} << 16) | 0xFFu); // "A" at the pen (20, 22)
    EXPECT_EQ(outlined.At(22, 22), (uint32_t{Vga6To8(40)} << 16) | 0xFFu);
    EXPECT_EQ(outlined.At(22, 21), yellow);   // the top side, above the text
    EXPECT_EQ(outlined.At(20, 199), yellow);  // the bottom corners, on the last row
    EXPECT_EQ(outlined.At(22, 199), yellow);
    EXPECT_EQ(outlined.At(277, 199), yellow);
    EXPECT_EQ(ResolveBriefingBackground("end01.pcx", [](const std::string&) { return std::optional<std::string>(); }).Note,
              "END01.PCX is one of the game's own pictures, not in this archive");
    EXPECT_EQ(HighResTwin("brief01.pcx"), "brief01b.pcx");
}

TEST(BriefingRender, BackgroundsTheGameCannotRead)
{
    TIndexedImage small;
    small.Width = 4;
    small.Height = 2;
    small.Pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::string good = EncodePcx(small);
    std::string version3 = good, uncompressed = good, trueColour = good;
    version3[1] = 3;
    uncompressed[2] = 0; // its bytes are all literals, so they read the same
    trueColour[65] = 3; // three planes: the first 24 data bytes (all literals) are its picture
    trueColour.resize(128 + 24);
    const std::pair<std::string, std::string> cases[] = {
        {version3, "BG.PCX: PCX, 4 x 2, 256 colours, version 3; the game reads only"},
        {uncompressed, "BG.PCX: PCX, 4 x 2, 256 colours, uncompressed; the game reads only"},
        {trueColour, "BG.PCX: PCX, 4 x 2, true colour; the game reads only compressed 256-colour PCX version 5; it "
                     "stops with an error here"},
    };
    for (const auto& [bytes, note] : cases) {
        const TBriefingBackground bg =
            ResolveBriefingBackground("bg.pcx", [&](const std::string&) { return std::optional<std::string>(bytes); });
        EXPECT_FALSE(bg.Image) << note;
        EXPECT_EQ(bg.Note.rfind(note, 0), 0u) << bg.Note;
    }
    const TBriefingBackground shown =
        ResolveBriefingBackground("bg.pcx", [&](const std::string&) { return std::optional<std::string>(good); });
    ASSERT_TRUE(shown.Image) << shown.Note;
    EXPECT_EQ(shown.Note, "BG.PCX");
}

} // namespace
} // namespace tarkun
