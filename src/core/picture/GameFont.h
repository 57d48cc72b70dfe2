#pragma once
// The games' bitmap fonts (.FNT), and a small built-in font of our own for archives that
// hold none.
//
// A font file starts with "PSFN" and the 32-bit length of the font data that follows; the
// data opens with a 28-byte header (little-endian): widest character (16 bits), height
// (16), flags (16: 1 colour, 2 proportional, 4 kerned), baseline (16), first and last
// character (8 each), bytes per row (16), then the offsets within the data of the glyphs,
// of a table no longer used, of the widths (16 bits per character) and of the kerning
// triples (first, second, advance; a first of 255 ends them). Glyphs follow each other in
// character order; a monochrome glyph has rows of whole bytes, leftmost pixel in the top
// bit, a colour glyph one palette index per pixel (255 transparent). A fixed-width font
// keeps its glyphs right after the header. A colour font's palette (6-bit values) follows
// the font data.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

struct GameFont {
    static constexpr int Colour = 1;
    static constexpr int Proportional = 2;
    static constexpr int Kerned = 4;

    std::string name;
    int width = 0;
    int height = 0;
    int flags = 0;
    int baseline = 0;
    int minChar = 0;
    int maxChar = -1;
    std::vector<int> widths;                  // per character minChar..maxChar
    std::vector<std::vector<uint8_t>> glyphs; // widths[i] * height values, rows top first:
                                              // 0/1 for monochrome, palette indexes for colour
    std::vector<std::array<uint8_t, 3>> kerning;
    std::array<uint8_t, 768> palette{};       // 8-bit values; colour fonts only

    bool contains(uint8_t c) const { return c >= minChar && c <= maxChar; }
    // How far one character moves the pen when drawn on its own (as the briefing screen
    // draws): its width, or for a character the font lacks half the widest width in a
    // proportional font and the whole width in a fixed one.
    int advance(uint8_t c) const;
};

// Nothing for a damaged file, with the reason in error; every offset and length is checked
// against the file before it is used.
std::optional<GameFont> parseGameFont(const std::string& bytes, std::string& error);

// The fallback: proportional, 6 pixels high, printable ASCII.
const GameFont& builtinFont();

} // namespace tarkun
