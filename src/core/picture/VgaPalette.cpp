#include "picture/VgaPalette.h"
#include "common/UserText.h"

namespace tarkun {

namespace {
constexpr size_t PaletteBytes = 768;
constexpr size_t FadeTableBytes = 34 * 256;
} // namespace

RgbaImage paletteSwatches(const std::array<uint8_t, 768>& palette, int cell, int colours)
{
    // Rows are rounded up before scaling by cell: 20 colours give (20 + 15) / 16 = 2 rows, and the
    // 12 unused cells keep the transparent fill.
    RgbaImage out(16 * cell, (colours + 15) / 16 * cell, 0);
    for (int i = 0; i < colours; ++i) {
        const size_t c = static_cast<size_t>(i) * 3;
        const uint32_t rgba = static_cast<uint32_t>(palette[c]) << 24 | static_cast<uint32_t>(palette[c + 1]) << 16 |
                              static_cast<uint32_t>(palette[c + 2]) << 8 | 0xFF;
        out.fill(i % 16 * cell, i / 16 * cell, cell, cell, rgba);
    }
    return out;
}

PictureResult readVgaPalette(const std::string& bytes, int cell)
{
    if (bytes.size() < PaletteBytes)
        return pictureError(userText("picture.palette.size", "Not a palette: the file is %1 bytes long, a palette needs 768.").inCodePage().arg(bytes.size()));
    IndexedImage indexed;
    indexed.width = 16;
    indexed.height = 16;
    for (size_t i = 0; i < PaletteBytes; ++i) {
        const auto v = static_cast<uint8_t>(bytes[i]);
        if (v > 63)
            return pictureError(userText("picture.palette.value", "Not a VGA palette: colour %1 holds the value %2, above 63.").inCodePage().arg(i / 3, v));
        indexed.palette[i] = vga6To8(v);
    }
    for (int i = 0; i < 256; ++i)
        indexed.pixels.push_back(static_cast<uint8_t>(i));
    PictureResult result;
    result.image = paletteSwatches(indexed.palette, cell);
    result.description = userText("picture.palette.description", "VGA palette, 256 colours").inCodePage();
    if (bytes.size() == PaletteBytes + FadeTableBytes)
        result.description += userText("picture.palette.fades", ", with 34 fade tables").inCodePage().arg();
    else if (bytes.size() != PaletteBytes)
        result.description += userText("picture.palette.more", ", followed by %1 more bytes").inCodePage().arg(bytes.size() - PaletteBytes);
    result.indexed = std::move(indexed);
    return result;
}

} // namespace tarkun
