// The games' font files, built here byte for byte: proportional, kerned, fixed-width and
// colour fonts, and damaged ones.

#include "picture/BriefingRender.h"
#include "picture/GameFont.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

// Low byte first, the order of the font file's numbers: 0x0102 becomes 02 01.
std::string le16(int v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

std::string le32(uint32_t v)
{
    return le16(static_cast<int>(v & 0xFFFF)) + le16(static_cast<int>(v >> 16));
}

// The defaults describe a valid proportional, kerned font of two characters, so a test changes
// just the fields it is about. An offset or size of -1 means that fontFile works it out; a value
// of 0 or more is written as it stands, which is how the damaged fonts get their wrong numbers.
struct FontSpec {
    int width = 9, height = 2, flags = GameFont::Proportional | GameFont::Kerned;
    int min = 'A', max = 'B';
    std::vector<int> widths = {3, 9};
    // 'A': rows 101, 010; 'B': rows 1.......1 and 0 (two bytes a row)
    std::string glyphs = std::string("\xA0\x40\x80\x80\x00\x00", 6);
    // One entry of first character, second character and value, ended by 0xFF. The characters
    // count from min, so 0 and 1 are 'A' and 'B'. The length is passed because the data begins
    // with a zero byte.
    std::string kerning = std::string("\x00\x01\x05\xFF", 4);
    std::string trailer;
    int widthsAt = -1, glyphsAt = -1, kernAt = -1;
    int claimedSize = -1;
};

std::string fontFile(const FontSpec& s)
{
    const bool proportional = s.flags & GameFont::Proportional;
    std::string widths;
    if (proportional)
        for (int w : s.widths)
            widths += le16(w);
    // 28 is the size of the fields written before the tables: four 16-bit numbers, two characters,
    // one more 16-bit number and four 32-bit ones. Offsets count from the end of the 8-byte "PSFN"
    // and size prefix.
    const uint32_t widthsAt = s.widthsAt >= 0 ? static_cast<uint32_t>(s.widthsAt) : 28;
    const uint32_t glyphsAt = s.glyphsAt >= 0 ? static_cast<uint32_t>(s.glyphsAt) : static_cast<uint32_t>(28 + widths.size());
    const uint32_t kernAt = s.kernAt >= 0 ? static_cast<uint32_t>(s.kernAt) : static_cast<uint32_t>(glyphsAt + s.glyphs.size());
    std::string data = le16(s.width) + le16(s.height) + le16(s.flags) + le16(1) + std::string(1, static_cast<char>(s.min)) +
                       std::string(1, static_cast<char>(s.max)) + le16(2) + le32(glyphsAt) + le32(0) + le32(widthsAt) +
                       le32(kernAt);
    data += widths + s.glyphs + ((s.flags & GameFont::Kerned) ? s.kerning : std::string());
    // The size covers the fields and tables but not the trailer, so a colour font's palette comes
    // after the counted data.
    const uint32_t size = s.claimedSize >= 0 ? static_cast<uint32_t>(s.claimedSize) : static_cast<uint32_t>(data.size());
    return "PSFN" + le32(size) + data + s.trailer;
}

TEST(GameFont, ProportionalKernedMonochrome)
{
    std::string error;
    const std::optional<GameFont> font = parseGameFont(fontFile({}), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->widths, (std::vector<int>{3, 9}));
    // One value a pixel, row by row. 'A' is 3 wide and takes one byte a row: 0xA0 gives 1 0 1 and
    // 0x40 gives 0 1 0. 'B' is 9 wide, so its ninth pixel is the top bit of a second byte.
    EXPECT_EQ(font->glyphs[0], (std::vector<uint8_t>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(font->glyphs[1][0], 1);
    EXPECT_EQ(font->glyphs[1][8], 1);
    EXPECT_EQ(font->glyphs[1][9], 0);
    ASSERT_EQ(font->kerning.size(), 1u);
    EXPECT_EQ(font->kerning[0], (std::array<uint8_t, 3>{0, 1, 5}));
    // On its own a character moves the pen by its width; one the font lacks by half the widest.
    EXPECT_EQ(font->advance('A'), 3);
    // The widest character is 9, and 9 / 2 rounds down to 4.
    EXPECT_EQ(font->advance(' '), 4);

    RgbaImage image(4, 2, 0x000000FF);
    drawFontText(image, *font, 0, 0, "A", 0xFFFFFFFF);
    EXPECT_EQ(image.at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.at(1, 0), 0x000000FFu);
    EXPECT_EQ(image.at(1, 1), 0xFFFFFFFFu);
}

TEST(GameFont, FixedWidthColourFontWithItsPalette)
{
    FontSpec s;
    s.flags = GameFont::Colour;
    s.width = 2;
    s.height = 1;
    s.min = '0';
    s.max = '1';
    // Colour glyphs hold one byte a pixel: '0' is colour 1 and then 255, '1' is colour 2 and then
    // colour 1.
    s.glyphs = std::string("\x01\xFF\x02\x01", 4); // fixed-width glyphs follow the header
    std::string palette(768, '\0');
    palette[3] = 63;                                  // colour 1 red
    palette[7] = 63;                                  // colour 2 green
    s.trailer = palette;
    std::string error;
    const std::optional<GameFont> font = parseGameFont(fontFile(s), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->advance(' '), 2);
    RgbaImage image(4, 1, 0x000000FF);
    drawFontText(image, *font, 0, 0, "01", 0xFFFFFFFF); // colour fonts keep their own colours
    EXPECT_EQ(image.at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(image.at(1, 0), 0x000000FFu); // 255 is transparent
    // '0' moves the pen by the fixed width 2, so '1' begins at x 2. The palette's 63 comes out as
    // the full 255.
    EXPECT_EQ(image.at(2, 0), 0x00FF00FFu);
}

TEST(GameFont, DamagedFontsGiveMessages)
{
    FontSpec widthsOutside;
    widthsOutside.widthsAt = 5000;
    FontSpec glyphsShort;
    glyphsShort.glyphs = "\xA0";
    // Without the Kerned flag fontFile appends no kerning table. Otherwise its bytes would follow
    // the one glyph byte and fill up the second row of 'A'.
    glyphsShort.flags = GameFont::Proportional;
    FontSpec kernOpen;
    kernOpen.kerning = std::string("\x00\x01\x05", 3);
    FontSpec noPalette;
    noPalette.flags = GameFont::Colour | GameFont::Proportional;
    // One byte for each pixel of both glyphs, 3 x 2 and 9 x 2, so the glyphs are complete and just
    // the palette is lacking.
    noPalette.glyphs = std::string(3 * 2 + 9 * 2, '\x01');
    FontSpec backwards;
    backwards.min = 'B';
    backwards.max = 'A';
    FontSpec overlong;
    overlong.claimedSize = 100000;
    const std::pair<std::string, std::string> cases[] = {
        {"PSFX", "does not start with PSFN"},
        {fontFile(widthsOutside), "width table lies outside"},
        {fontFile(glyphsShort), "glyph of character 65 lies outside"},
        {fontFile(kernOpen), "kerning table"},
        {fontFile(noPalette), "palette is missing"},
        {fontFile(backwards), "characters 66 to 65"},
        {fontFile(overlong), "claims 100000 bytes"},
    };
    for (const auto& [bytes, message] : cases) {
        std::string error;
        EXPECT_FALSE(parseGameFont(bytes, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(GameFont, BuiltinFontCoversPrintableAscii)
{
    const GameFont& f = builtinFont();
    EXPECT_EQ(f.minChar, '!');
    EXPECT_EQ(f.maxChar, '~');
    // 126 - 33 + 1 = 94 characters. An ASSERT, since the loop below indexes the widths by glyph.
    ASSERT_EQ(f.glyphs.size(), 94u);
    for (size_t i = 0; i < f.glyphs.size(); ++i) {
        EXPECT_EQ(f.glyphs[i].size(), static_cast<size_t>(f.widths[i] * f.height)) << i;
        // At least one lit pixel each: a blank glyph would pass the size check and still be
        // invisible.
        EXPECT_NE(std::count(f.glyphs[i].begin(), f.glyphs[i].end(), 1), 0) << "glyph " << char(f.minChar + i);
    }
}

} // namespace
} // namespace tarkun
