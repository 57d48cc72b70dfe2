#include "picture/BriefingRender.h"

#include "hog/NameHelpers.h"
#include "picture/GamePcx.h"
#include "picture/PcxPicture.h"

#include <algorithm>

namespace tarkun {

namespace {

constexpr uint32_t OverflowColour = 0xFF4040FF;

uint32_t rgbaOf(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<uint32_t>(r) << 24 | static_cast<uint32_t>(g) << 16 | static_cast<uint32_t>(b) << 8 | 0xFF;
}

// The palette colour nearest to a 6-bit VGA colour, compared in 6-bit values as the game does.
uint32_t nearestColour(const std::optional<std::array<uint8_t, 768>>& palette, const std::array<uint8_t, 3>& vga)
{
    if (!palette)
        return rgbaOf(vga6To8(vga[0]), vga6To8(vga[1]), vga6To8(vga[2]));
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        int d = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = ((*palette)[static_cast<size_t>(i * 3 + c)] >> 2) - vga[static_cast<size_t>(c)];
            d += diff * diff;
        }
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    const size_t b = static_cast<size_t>(best) * 3;
    return rgbaOf((*palette)[b], (*palette)[b + 1], (*palette)[b + 2]);
}

void drawGlyph(RgbaImage& image, const GameFont& font, int x, int y, uint8_t c, uint32_t rgba)
{
    if (!font.contains(c))
        return;
    const size_t i = static_cast<size_t>(c - font.minChar);
    const int w = font.widths[i];
    const std::vector<uint8_t>& pixels = font.glyphs[i];
    const bool colour = font.flags & GameFont::Colour;
    for (int gy = 0; gy < font.height; ++gy)
        for (int gx = 0; gx < w; ++gx) {
            const uint8_t v = pixels[static_cast<size_t>(gy * w + gx)];
            if (colour) {
                if (v != 255) {
                    const size_t p = static_cast<size_t>(v) * 3;
                    image.set(x + gx, y + gy, rgbaOf(font.palette[p], font.palette[p + 1], font.palette[p + 2]));
                }
            } else if (v) {
                image.set(x + gx, y + gy, rgba);
            }
        }
}

// A dotted rectangle with its corners at (left, top) and (right, bottom), sides included.
void outline(RgbaImage& image, int left, int top, int right, int bottom, uint32_t rgba)
{
    for (int x = left; x <= right; x += 2) {
        image.set(x, top, rgba);
        image.set(x, bottom, rgba);
    }
    for (int y = top; y <= bottom; y += 2) {
        image.set(left, y, rgba);
        image.set(right, y, rgba);
    }
}

} // namespace

bool isGameBackground(const std::string& name)
{
    for (const char* own : {"END01.PCX", "DESCENT.PCX", "STARS.PCX", "BRIEF03.PCX"})
        if (sameName(name, own))
            return true;
    return isDescent1Background(trimBlanks(name));
}

std::string highResTwin(const std::string& name)
{
    return name.substr(0, name.find('.')) + "b.pcx";
}

BriefingBackground resolveBriefingBackground(const std::string& name, const EntryReader& read,
                                             BriefingResolution resolution, const EntryReader& gameRead)
{
    if (gameRead) {
        // The archive first, then the game's data, each as the game looks in it.
        BriefingBackground own = resolveBriefingBackground(name, read, resolution);
        if (own.image || name.empty())
            return own;
        BriefingBackground game = resolveBriefingBackground(name, gameRead, resolution);
        if (game.image) {
            game.note += " from the game's data";
            return game;
        }
        if (gameRead(name) || gameRead(highResTwin(name)))
            return game; // the game's own picture, unreadable here: say why
        own.note = asciiUpper(name) + " is in neither this archive nor your game's data; the game stops with an error here";
        return own;
    }
    const int ScreenWidth = briefingScreenWidth(resolution);
    const int ScreenHeight = briefingScreenHeight(resolution);
    BriefingBackground bg;
    bg.name = name;
    if (name.empty()) {
        bg.note = "No background";
        return bg;
    }
    std::optional<std::string> bytes;
    std::string used = name;
    if (resolution == BriefingResolution::High) {
        used = highResTwin(name);
        bytes = read(used);
        if (!bytes)
            used = name;
    }
    if (!bytes)
        bytes = read(name);
    if (!bytes) {
        used = highResTwin(name);
        bytes = read(used);
    }
    if (!bytes) {
        bg.note = isGameBackground(name) ? asciiUpper(name) + " is one of the game's own pictures, not in this archive"
                                         : asciiUpper(name) +
                                               " is not in this archive; unless the game has it, it shows a blank frame here";
        return bg;
    }
    // The game shows only the kinds its PCX reader takes, however well another decodes here.
    if (bytes->size() >= 128)
        if (const std::optional<std::string> refused = gamePcxRefusal(*bytes, false)) {
            bg.note = asciiUpper(used) + ": " + *refused + "; the game shows a blank frame here";
            return bg;
        }
    PictureResult picture = readPcx(*bytes);
    if (!picture) {
        // Notes are clauses: the caller ends them.
        std::string why = picture.error;
        while (!why.empty() && why.back() == '.')
            why.pop_back();
        bg.note = asciiUpper(used) + ": " + why;
        return bg;
    }
    if (picture.indexed)
        bg.palette = picture.indexed->palette;
    if (picture.image->width == ScreenWidth && picture.image->height == ScreenHeight)
        bg.image = std::move(picture.image);
    else
        bg.image = scaleNearest(*picture.image, ScreenWidth, ScreenHeight);
    bg.note = asciiUpper(used) + (used == name || resolution == BriefingResolution::High
                                      ? ""
                                      : " (the high-resolution picture, scaled)");
    return bg;
}

void drawFontText(RgbaImage& image, const GameFont& font, int x, int y, const std::string& text, uint32_t rgba)
{
    for (char ch : text) {
        const auto c = static_cast<uint8_t>(ch);
        drawGlyph(image, font, x, y, c, rgba);
        x += font.advance(c);
    }
}

RgbaImage renderBriefingPage(const BriefingPage& page, const BriefingBackground& background, const GameFont& font,
                              const BriefingRenderOptions& options)
{
    const int ScreenWidth = briefingScreenWidth(page.resolution);
    const int ScreenHeight = briefingScreenHeight(page.resolution);
    RgbaImage image(ScreenWidth, ScreenHeight, 0x000000FF);
    if (background.image) {
        image = background.image->width == ScreenWidth && background.image->height == ScreenHeight
                    ? *background.image
                    : scaleNearest(*background.image, ScreenWidth, ScreenHeight);
    } else if (!background.name.empty()) {
        image.fill(0, 0, ScreenWidth, ScreenHeight, 0x202030FF);
        outline(image, 2, 2, ScreenWidth - 3, ScreenHeight - 3, 0x808090FF);
        // Low on the screen, where briefing text seldom goes.
        std::vector<std::string> lines{"Background"};
        for (size_t from = 0; from <= background.note.size();) {
            const size_t at = std::min(background.note.find("; ", from), background.note.size());
            lines.push_back(background.note.substr(from, at - from));
            from = at + 2;
        }
        int y = ScreenHeight - 4 - 10 * static_cast<int>(lines.size());
        for (const std::string& line : lines) {
            int w = 0;
            for (char c : line)
                w += builtinFont().advance(static_cast<uint8_t>(c));
            drawFontText(image, builtinFont(), std::max(4, (ScreenWidth - w) / 2), y, line, 0xB0B0C0FF);
            y += 10;
        }
    }
    // The box is where the pen may go: characters are drawn from one pixel right of its left
    // edge and from its top down, and a box may reach to the screen's edge or past it (Descent
    // I's own boxes do). The outline goes round that, one pixel above the top so that it
    // covers no character's top row, kept inside the screen, and under the text.
    if (options.showBox) {
        const BriefingBox& box = page.box;
        outline(image, std::clamp(box.x, 0, ScreenWidth - 1), std::clamp(box.y - 1, 0, ScreenHeight - 1),
                std::clamp(box.x + box.width, 0, ScreenWidth - 1), std::clamp(box.y + box.height, 0, ScreenHeight - 1),
                page.overflow ? OverflowColour : 0xFFFF60FF);
    }
    std::array<uint32_t, 7> colours{};
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = nearestColour(background.palette, briefingTextColoursOf(page.game)[i]);
    for (const GlyphRun& run : page.runs) {
        const uint32_t rgba = run.overflow ? OverflowColour : colours[static_cast<size_t>(run.colour)];
        // The game draws each character one pixel right of the pen.
        drawFontText(image, font, run.x + 1, run.y, run.text, rgba);
    }
    return image;
}

RgbaImage fontSheet(const GameFont& font)
{
    int cellW = 1;
    for (int w : font.widths)
        cellW = std::max(cellW, w);
    cellW += 2;
    const int cellH = font.height + 2;
    const int count = font.maxChar - font.minChar + 1;
    const int rows = (font.minChar % 16 + count + 15) / 16;
    RgbaImage image(16 * cellW, std::max(1, rows) * cellH, 0x000000FF);
    for (int c = font.minChar; c <= font.maxChar; ++c) {
        const int slot = c - font.minChar + font.minChar % 16;
        drawGlyph(image, font, slot % 16 * cellW + 1, slot / 16 * cellH + 1, static_cast<uint8_t>(c), 0xFFFFFFFF);
    }
    return image;
}

} // namespace tarkun
