#include "picture/GameFont.h"
#include "common/UserText.h"

#include "common/LittleEndian.h"
#include "picture/Picture.h"

#include <algorithm>

namespace tarkun {

namespace {

uint32_t le32(const std::string& b, size_t p)
{
    return le32At(b, p);
}

int le16(const std::string& b, size_t p)
{
    return static_cast<int16_t>(le16At(b, p));
}

// The four signature bytes and the 32-bit size of the font data that follows.
constexpr size_t FileHeader = 8;
// The part of the font data that holds the fixed fields; the last one read is the 32-bit kerning
// offset at 24, which ends at 28.
constexpr size_t FontHeader = 28;

// Our own glyphs, rows from the top separated by "/", "#" for a lit pixel. Six rows: the
// fifth is the baseline, the sixth holds descenders. A column of space follows each glyph.
constexpr const char* BuiltinGlyphs[] = {
    "#/#/#/./#/.",                                   // !
    "#.#/#.#/.../.../.../...",                       // "
    ".#.#./#####/.#.#./#####/.#.#./.....",           // #
    ".##/#../.#./..#/##./...",                       // $
    "#.#/..#/.#./#../#.#/...",                       // %
    ".#./#.#/.#./#.#/.##/...",                       // &
    "#/#/./././.",                                   // '
    ".#/#./#./#./.#/..",                             // (
    "#./.#/.#/.#/#./..",                             // )
    "#.#/.#./#.#/.../.../...",                       // *
    ".../.#./###/.#./.../...",                       // +
    "././././#/#",                                   // ,
    ".../.../###/.../.../...",                       // -
    "././././#/.",                                   // .
    "..#/..#/.#./#../#../...",                       // /
    "###/#.#/#.#/#.#/###/...",                       // 0
    ".#./##./.#./.#./###/...",                       // 1
    "###/..#/###/#../###/...",                       // 2
    "###/..#/.##/..#/###/...",                       // 3
    "#.#/#.#/###/..#/..#/...",                       // 4
    "###/#../###/..#/###/...",                       // 5
    "###/#../###/#.#/###/...",                       // 6
    "###/..#/..#/.#./.#./...",                       // 7
    "###/#.#/###/#.#/###/...",                       // 8
    "###/#.#/###/..#/###/...",                       // 9
    "./#/./#/./.",                                   // :
    "./#/././#/#",                                   // ;
    "..#/.#./#../.#./..#/...",                       // <
    ".../###/.../###/.../...",                       // =
    "#../.#./..#/.#./#../...",                       // >
    "###/..#/.##/.../.#./...",                       // ?
    "###/#.#/#.#/#../.##/...",                       // @
    ".#./#.#/###/#.#/#.#/...",                       // A
    "##./#.#/##./#.#/##./...",                       // B
    ".##/#../#../#../.##/...",                       // C
    "##./#.#/#.#/#.#/##./...",                       // D
    "###/#../##./#../###/...",                       // E
    "###/#../##./#../#../...",                       // F
    ".##/#../#.#/#.#/.##/...",                       // G
    "#.#/#.#/###/#.#/#.#/...",                       // H
    "###/.#./.#./.#./###/...",                       // I
    "..#/..#/..#/#.#/.#./...",                       // J
    "#.#/#.#/##./#.#/#.#/...",                       // K
    "#../#../#../#../###/...",                       // L
    "#...#/##.##/#.#.#/#...#/#...#/.....",           // M
    "#..#/##.#/#.##/#..#/#..#/....",                 // N
    ".#./#.#/#.#/#.#/.#./...",                       // O
    "##./#.#/##./#../#../...",                       // P
    ".#./#.#/#.#/#.#/.#./..#",                       // Q
    "##./#.#/##./#.#/#.#/...",                       // R
    ".##/#../.#./..#/##./...",                       // S
    "###/.#./.#./.#./.#./...",                       // T
    "#.#/#.#/#.#/#.#/###/...",                       // U
    "#.#/#.#/#.#/#.#/.#./...",                       // V
    "#...#/#...#/#.#.#/##.##/#...#/.....",           // W
    "#.#/#.#/.#./#.#/#.#/...",                       // X
    "#.#/#.#/.#./.#./.#./...",                       // Y
    "###/..#/.#./#../###/...",                       // Z
    "##/#./#./#./##/..",                             // [
    "#../#../.#./..#/..#/...",                       // backslash
    "##/.#/.#/.#/##/..",                             // ]
    ".#./#.#/.../.../.../...",                       // ^
    ".../.../.../.../.../###",                       // _
    "#./.#/../../../..",                             // `
    ".../.##/#.#/#.#/.##/...",                       // a
    "#../##./#.#/#.#/##./...",                       // b
    ".../.##/#../#../.##/...",                       // c
    "..#/.##/#.#/#.#/.##/...",                       // d
    ".../.#./###/#../.##/...",                       // e
    ".#/#./##/#./#./..",                             // f
    ".../.##/#.#/.##/..#/##.",                       // g
    "#../##./#.#/#.#/#.#/...",                       // h
    "#/./#/#/#/.",                                   // i
    ".#/../.#/.#/.#/#.",                             // j
    "#../#.#/##./##./#.#/...",                       // k
    "#/#/#/#/#/.",                                   // l
    "...../####./#.#.#/#.#.#/#.#.#/.....",           // m
    ".../##./#.#/#.#/#.#/...",                       // n
    ".../.#./#.#/#.#/.#./...",                       // o
    ".../##./#.#/#.#/##./#..",                       // p
    ".../.##/#.#/#.#/.##/..#",                       // q
    ".../#.#/##./#../#../...",                       // r
    ".../.##/#../..#/##./...",                       // s
    ".#./###/.#./.#./..#/...",                       // t
    ".../#.#/#.#/#.#/.##/...",                       // u
    ".../#.#/#.#/#.#/.#./...",                       // v
    "...../#...#/#.#.#/#.#.#/.#.#./.....",           // w
    ".../#.#/.#./.#./#.#/...",                       // x
    ".../#.#/#.#/.##/..#/##.",                       // y
    ".../###/.#./#../###/...",                       // z
    ".##/.#./##./.#./.##/...",                       // {
    "#/#/#/#/#/.",                                   // |
    "##./.#./.##/.#./##./...",                       // }
    "..../.#.#/#.#./..../..../....",                 // ~
};

// Takes the patterns in table order, so the first must be the glyph of minChar and the rest must
// follow in character code order; an entry added or dropped in the middle would shift all later
// characters.
GameFont makeBuiltin()
{
    GameFont f;
    f.name = "built-in";
    // Also sets the step for characters without a glyph: the space (32) lies below minChar, so
    // advance gives it 6 / 2 = 3 pixels.
    f.width = 6;
    f.height = 6;
    f.flags = GameFont::Proportional;
    // Counted from 0, so this is the fifth row.
    f.baseline = 4;
    f.minChar = 33;
    f.maxChar = 126;
    for (const char* glyph : BuiltinGlyphs) {
        // Starts with one row because "/" stands between rows: five separators make six rows.
        std::vector<std::string> rows(1);
        for (const char* p = glyph; *p; ++p) {
            if (*p == '/')
                rows.emplace_back();
            else
                rows.back() += *p;
        }
        size_t w = 0;
        for (const std::string& r : rows)
            w = std::max(w, r.size());
        // The extra column stays 0 and is part of the width, so glyphs drawn one after the other
        // do not touch. "!" is 1 pixel wide and gets 2, "M" is 5 and gets 6.
        const int width = static_cast<int>(w) + 1;
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * 6, 0);
        for (size_t y = 0; y < rows.size() && y < 6; ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                pixels[y * static_cast<size_t>(width) + x] = rows[y][x] == '#' ? 1 : 0;
        f.widths.push_back(width);
        f.glyphs.push_back(std::move(pixels));
    }
    return f;
}

} // namespace

// How far the pen moves after a character. One the font lacks still takes room: half the font's
// width, rounded down, in a proportional font and the full width in a fixed one. Kerning pairs
// play no part.
int GameFont::advance(uint8_t c) const
{
    if (!contains(c))
        return (flags & Proportional) ? width / 2 : width;
    return widths[static_cast<size_t>(c - minChar)];
}

std::optional<GameFont> parseGameFont(const std::string& bytes, std::string& error)
{
    if (bytes.size() < FileHeader + FontHeader || bytes.compare(0, 4, "PSFN") != 0) {
        error = userText("picture.font.notFont", "Not a font of the games: it does not start with PSFN and a font header.").inCodePage();
        return std::nullopt;
    }
    const size_t dataSize = le32(bytes, 4);
    if (dataSize < FontHeader || dataSize > bytes.size() - FileHeader) {
        error = userText("picture.font.dataSize", "The font file is damaged: it claims %1 bytes of font data, the file holds %2.").inCodePage()
                    .arg(dataSize, bytes.size() - FileHeader);
        return std::nullopt;
    }
    const std::string data = bytes.substr(FileHeader, dataSize);
    GameFont f;
    f.width = le16(data, 0);
    f.height = le16(data, 2);
    f.flags = le16(data, 4);
    f.baseline = le16(data, 6);
    f.minChar = static_cast<uint8_t>(data[8]);
    f.maxChar = static_cast<uint8_t>(data[9]);
    const size_t glyphsAt = le32(data, 12);
    const size_t widthsAt = le32(data, 20);
    const size_t kernAt = le32(data, 24);
    if (f.width <= 0 || f.width > 255 || f.height <= 0 || f.height > 255 || f.maxChar < f.minChar) {
        error = userText("picture.font.header", "The font header is damaged: characters %1 to %2 of %3 x %4 pixels.").inCodePage()
                    .arg(f.minChar, f.maxChar, f.width, f.height);
        return std::nullopt;
    }
    const size_t count = static_cast<size_t>(f.maxChar - f.minChar + 1);
    const bool colour = f.flags & GameFont::Colour;
    size_t pos = FontHeader;
    if (f.flags & GameFont::Proportional) {
        if (widthsAt > dataSize || count * 2 > dataSize - widthsAt) {
            error = userText("picture.font.widths", "The font file is damaged: its width table lies outside the font data.").inCodePage();
            return std::nullopt;
        }
        for (size_t i = 0; i < count; ++i) {
            const int w = le16(data, widthsAt + i * 2);
            if (w < 0 || w > 255) {
                error = userText("picture.font.width", "The font file is damaged: character %1 is %2 pixels wide.").inCodePage()
                            .arg(f.minChar + static_cast<int>(i), w);
                return std::nullopt;
            }
            f.widths.push_back(w);
        }
        pos = glyphsAt;
    } else {
        f.widths.assign(count, f.width);
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t w = static_cast<size_t>(f.widths[i]);
        const size_t h = static_cast<size_t>(f.height);
        const size_t rowBytes = colour ? w : (w + 7) / 8;
        if (pos > dataSize || rowBytes * h > dataSize - pos) {
            error = userText("picture.font.glyph", "The font file is damaged: the glyph of character %1 lies outside the font data.").inCodePage()
                        .arg(f.minChar + static_cast<int>(i));
            return std::nullopt;
        }
        std::vector<uint8_t> pixels(w * h);
        for (size_t y = 0; y < h; ++y)
            for (size_t x = 0; x < w; ++x) {
                const auto b = static_cast<uint8_t>(data[pos + y * rowBytes + (colour ? x : x / 8)]);
                pixels[y * w + x] = colour ? b : ((b & (0x80 >> (x % 8))) ? 1 : 0);
            }
        f.glyphs.push_back(std::move(pixels));
        pos += rowBytes * h;
    }
    if (f.flags & GameFont::Kerned) {
        for (size_t k = kernAt;; k += 3) {
            if (k >= dataSize) {
                error = userText("picture.font.kerningEnd", "The font file is damaged: its kerning table does not end inside the font data.").inCodePage();
                return std::nullopt;
            }
            if (static_cast<uint8_t>(data[k]) == 255)
                break;
            if (k + 3 > dataSize) {
                error = userText("picture.font.kerningCut", "The font file is damaged: its kerning table is cut short.").inCodePage();
                return std::nullopt;
            }
            f.kerning.push_back({static_cast<uint8_t>(data[k]), static_cast<uint8_t>(data[k + 1]),
                                 static_cast<uint8_t>(data[k + 2])});
        }
    }
    if (colour) {
        const size_t at = FileHeader + dataSize;
        if (bytes.size() - at < 768) {
            error = userText("picture.font.noPalette", "The colour font's palette is missing from the end of the file.").inCodePage();
            return std::nullopt;
        }
        for (size_t i = 0; i < 768; ++i)
            f.palette[i] = vga6To8(static_cast<uint8_t>(bytes[at + i] & 63));
    }
    return f;
}

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference; C++ makes that first construction happen once even with several threads.
const GameFont& builtinFont()
{
    static const GameFont font = makeBuiltin();
    return font;
}

} // namespace tarkun
