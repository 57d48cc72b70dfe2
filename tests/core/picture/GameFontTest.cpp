// The games' font files, built here byte for byte: proportional, kerned, fixed-width and
// colour fonts, and damaged ones.

#include "picture/BriefingRender.h"
#include "picture/GameFont.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

std::string Le16(int v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

std::string Le32(uint32_t v)
{
    return Le16(static_cast<int>(v & 0xFFFF)) + Le16(static_cast<int>(v >> 16));
}

struct TFontSpec {
    int Width = 9, Height = 2, Flags = TGameFont::Proportional | TGameFont::Kerned;
    int Min = 'A', Max = 'B';
    std::vector<int> Widths = {3, 9};
    // 'A': rows 101, 010; 'B': rows 1.......1 and 0 (two bytes a row)
    std::string Glyphs = std::string("\xA0\x40\x80\x80\x00\x00", 6);
    std::string Kerning = std::string("\x00\x01\x05\xFF", 4);
    std::string Trailer;
    int WidthsAt = -1, GlyphsAt = -1, KernAt = -1;
    int ClaimedSize = -1;
};

std::string FontFile(const TFontSpec& s)
{
    const bool proportional = s.Flags & TGameFont::Proportional;
    std::string widths;
    if (proportional)
        for (int w : s.Widths)
            widths += Le16(w);
    const uint32_t widthsAt = s.WidthsAt >= 0 ? static_cast<uint32_t>(s.WidthsAt) : 28;
    const uint32_t glyphsAt = s.GlyphsAt >= 0 ? static_cast<uint32_t>(s.GlyphsAt) : static_cast<uint32_t>(28 + widths.size());
    const uint32_t kernAt = s.KernAt >= 0 ? static_cast<uint32_t>(s.KernAt) : static_cast<uint32_t>(glyphsAt + s.Glyphs.size());
    std::string data = Le16(s.Width) + Le16(s.Height) + Le16(s.Flags) + Le16(1) + std::string(1, static_cast<char>(s.Min)) +
                       std::string(1, static_cast<char>(s.Max)) + Le16(2) + Le32(glyphsAt) + Le32(0) + Le32(widthsAt) +
                       Le32(kernAt);
    data += widths + s.Glyphs + ((s.Flags & TGameFont::Kerned) ? s.Kerning : std::string());
    const uint32_t size = s.ClaimedSize >= 0 ? static_cast<uint32_t>(s.ClaimedSize) : static_cast<uint32_t>(data.size());
    return "PSFN" + Le32(size) + data + s.Trailer;
}

TEST(GameFont, ProportionalKernedMonochrome)
{
    std::string error;
    const std::optional<TGameFont> font = ParseGameFont(FontFile({}), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->Widths, (std::vector<int>{3, 9}));
    EXPECT_EQ(font->Glyphs[0], (std::vector<uint8_t>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(font->Glyphs[1][0], 1);
    EXPECT_EQ(font->Glyphs[1][8], 1);
    EXPECT_EQ(font->Glyphs[1][9], 0);
    ASSERT_EQ(font->Kerning.size(), 1u);
    EXPECT_EQ(font->Kerning[0], (std::array<uint8_t, 3>{0, 1, 5}));
    // On its own a character moves the pen by its width; one the font lacks by half the widest.
    EXPECT_EQ(font->Advance('A'), 3);
    EXPECT_EQ(font->Advance(' '), 4);

    TRgbaImage image(4, 2, 0x000000FF);
    DrawFontText(image, *font, 0, 0, "A", 0xFFFFFFFF);
    EXPECT_EQ(image.At(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.At(1, 0), 0x000000FFu);
    EXPECT_EQ(image.At(1, 1), 0xFFFFFFFFu);
}

TEST(GameFont, FixedWidthColourFontWithItsPalette)
{
    TFontSpec s;
    s.Flags = TGameFont::Colour;
    s.Width = 2;
    s.Height = 1;
    s.Min = '0';
    s.Max = '1';
    s.Glyphs = std::string("\x01\xFF\x02\x01", 4); // fixed-width glyphs follow the header
    std::string palette(768, '\0');
    palette[3] = 63;                                  // colour 1 red
    palette[7] = 63;                                  // colour 2 green
    s.Trailer = palette;
    std::string error;
    const std::optional<TGameFont> font = ParseGameFont(FontFile(s), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->Advance(' '), 2);
    TRgbaImage image(4, 1, 0x000000FF);
    DrawFontText(image, *font, 0, 0, "01", 0xFFFFFFFF); // colour fonts keep their own colours
    EXPECT_EQ(image.At(0, 0), 0xFF0000FFu);
    EXPECT_EQ(image.At(1, 0), 0x000000FFu); // 255 is transparent
    EXPECT_EQ(image.At(2, 0), 0x00FF00FFu);
}

TEST(GameFont, DamagedFontsGiveMessages)
{
    TFontSpec widthsOutside;
    widthsOutside.WidthsAt = 5000;
    TFontSpec glyphsShort;
    glyphsShort.Glyphs = "\xA0";
    glyphsShort.Flags = TGameFont::Proportional;
    TFontSpec kernOpen;
    kernOpen.Kerning = std::string("\x00\x01\x05", 3);
    TFontSpec noPalette;
    noPalette.Flags = TGameFont::Colour | TGameFont::Proportional;
    noPalette.Glyphs = std::string(3 * 2 + 9 * 2, '\x01');
    TFontSpec backwards;
    backwards.Min = 'B';
    backwards.Max = 'A';
    TFontSpec overlong;
    overlong.ClaimedSize = 100000;
    const std::pair<std::string, std::string> cases[] = {
        {"PSFX", "does not start with PSFN"},
        {FontFile(widthsOutside), "width table lies outside"},
        {FontFile(glyphsShort), "glyph of character 65 lies outside"},
        {FontFile(kernOpen), "kerning table"},
        {FontFile(noPalette), "palette is missing"},
        {FontFile(backwards), "characters 66 to 65"},
        {FontFile(overlong), "claims 100000 bytes"},
    };
    for (const auto& [bytes, message] : cases) {
        std::string error;
        EXPECT_FALSE(ParseGameFont(bytes, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(GameFont, BuiltinFontCoversPrintableAscii)
{
    const TGameFont& f = BuiltinFont();
    EXPECT_EQ(f.MinChar, '!');
    EXPECT_EQ(f.MaxChar, '~');
    ASSERT_EQ(f.Glyphs.size(), 94u);
    for (size_t i = 0; i < f.Glyphs.size(); ++i) {
        EXPECT_EQ(f.Glyphs[i].size(), static_cast<size_t>(f.Widths[i] * f.Height)) << i;
        EXPECT_NE(std::count(f.Glyphs[i].begin(), f.Glyphs[i].end(), 1), 0) << "glyph " << char(f.MinChar + i);
    }
}

} // namespace
} // namespace tarkun
