#include "picture/TexturePack.h"
#include "common/UserText.h"

#include "custom/CustomData.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "picture/GameFont.h"
#include "picture/PictureFile.h"

#include <algorithm>

namespace tarkun {

namespace {

constexpr int Cell = 64;
constexpr int Columns = 8;
constexpr int Label = 22;
constexpr int Gap = 4;

// The palette a level's header names (Descent II levels from version 2 on), or nothing.
std::string levelPaletteName(const std::string& level)
{
    if (level.size() < 16 || level.compare(0, 4, "LVLP") != 0)
        return {};
    const int version = static_cast<uint8_t>(level[4]) | static_cast<uint8_t>(level[5]) << 8;
    if (version <= 1)
        return {};
    size_t at = 16 + (version < 5 ? 4 : 0) + (version >= 8 ? 7 : 0);
    std::string name;
    while (at < level.size() && name.size() < 12 && level[at] != '\n' && level[at] != '\r' && level[at] != '\0')
        name += level[at++];
    return name;
}

} // namespace

TexturePalette texturePaletteFor(const std::string& pogName, const EntryReader& read, const EntryReader& gameRead)
{
    TexturePalette p;
    const std::string stem = pogName.substr(0, pogName.find('.'));
    std::string wanted = "groupa.256";
    for (const char* ext : {".RL2", ".rl2"})
        if (const std::optional<std::string> level = read(stem + ext)) {
            const std::string named = levelPaletteName(*level);
            if (!named.empty())
                wanted = named;
            break;
        }
    // The game reads the mission's archive before its own: a palette of the game is taken
    // only where the archive lacks it.
    for (const EntryReader* from : {&read, &gameRead}) {
        if (!*from)
            continue;
        const std::optional<std::string> bytes = (*from)(wanted);
        if (!bytes)
            continue;
        const PictureResult palette = decodePicture(wanted, *bytes);
        if (!palette.indexed)
            continue;
        p.colours = palette.indexed->palette;
        p.note = (from == &gameRead ? userText("picture.pog.paletteFromGame", "in the palette %1 from the game's data")
                                    : userText("picture.pog.palette", "in the palette %1"))
                     .inCodePage()
                     .arg(asciiUpper(wanted));
        return p;
    }
    p.note = (gameRead ? userText("picture.pog.greysNowhere", "in greys: neither the archive nor the game's data holds %1 "
                                                              "(the palette its level is drawn in)")
                       : userText("picture.pog.greys", "in greys: the archive holds no %1 (the palette its level is drawn in)"))
                 .inCodePage()
                 .arg(asciiUpper(wanted));
    return p;
}

PictureResult texturePackPicture(const std::string& bytes, const TexturePalette& palette)
{
    const PogFile pog = readPog(bytes);
    if (!pog.accepted)
        return pictureError(userText("picture.pog.refused", "Not a texture pack the game takes: it starts with \"%1\" version %2, not DPOG version 1.").inCodePage()
                                .arg(pog.signature, pog.version));
    if (pog.textures.empty())
        return pictureError(pog.damage.empty() ? userText("picture.pog.empty", "The texture pack replaces no texture.").inCodePage().arg()
                                               : userText("picture.pog.damaged", "The texture pack is damaged: %1.").inCodePage().arg(pog.damage));
    std::array<uint8_t, 768> colours{};
    if (palette.colours) {
        colours = *palette.colours;
    } else {
        for (int i = 0; i < 256; ++i)
            colours[3 * i] = colours[3 * i + 1] = colours[3 * i + 2] = static_cast<uint8_t>(i);
    }
    const int shown = static_cast<int>(std::min<size_t>(pog.textures.size(), 512));
    const int columns = std::min(shown, Columns);
    const int rows = (shown + Columns - 1) / Columns;
    RgbaImage sheet(columns * (Cell + Gap) + Gap, rows * (Cell + Label + Gap) + Gap, 0x202030FF);
    int unreadable = 0;
    for (int k = 0; k < shown; ++k) {
        const PogTexture& t = pog.textures[static_cast<size_t>(k)];
        const int x0 = Gap + (k % Columns) * (Cell + Gap);
        const int y0 = Gap + (k / Columns) * (Cell + Label + Gap);
        std::vector<uint8_t> pixels;
        std::string error;
        const bool fits = t.width > 0 && t.height > 0 && t.width <= 4096 && t.height <= 4096;
        if (fits && pogTexturePixels(bytes, pog, t, pixels, error)) {
            IndexedImage texture;
            texture.width = t.width;
            texture.height = t.height;
            texture.pixels = std::move(pixels);
            texture.palette = colours;
            const double scale = std::min(1.0, std::min(double(Cell) / t.width, double(Cell) / t.height));
            const int w = std::max(1, static_cast<int>(t.width * scale)), h = std::max(1, static_cast<int>(t.height * scale));
            const RgbaImage small = scaleNearest(toRgba(texture), w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    sheet.set(x0 + x, y0 + y, small.at(x, y));
        } else {
            ++unreadable;
            sheet.fill(x0, y0, Cell, Cell, 0x602020FF);
        }
        drawFontText(sheet, builtinFont(), x0, y0 + Cell + 1, std::to_string(t.index), 0xE0E0E0FF);
        drawFontText(sheet, builtinFont(), x0, y0 + Cell + 11, std::to_string(t.width) + "x" + std::to_string(t.height),
                     0xA0A0B0FF);
    }
    PictureResult r;
    r.image = std::move(sheet);
    const size_t count = pog.textures.size();
    r.description = (count == 1 ? userText("picture.pog.one", "Texture pack, %1 texture replaced")
                                : userText("picture.pog.many", "Texture pack, %1 textures replaced"))
                        .inCodePage()
                        .arg(count);
    if (shown < static_cast<int>(count))
        r.description += userText("picture.pog.shown", " (the first %1 shown)").inCodePage().arg(shown);
    r.description += ", " + palette.note;
    if (unreadable)
        r.description += userText("picture.pog.unreadable", ", %1 of them unreadable (red)").inCodePage().arg(unreadable);
    return r;
}

PictureResult decodeEntryPicture(const std::string& name, const std::string& bytes, const EntryReader& read,
                                 const EntryReader& gameRead)
{
    if (extensionOf(name) == "POG")
        return texturePackPicture(bytes, texturePaletteFor(name, read, gameRead));
    return decodePicture(name, bytes);
}

} // namespace tarkun
