#include "picture/VgaPalette.h"

namespace tarkun {

namespace {
constexpr size_t PaletteBytes = 768;
constexpr size_t FadeTableBytes = 34 * 256;
} // namespace

TRgbaImage PaletteSwatches(const std::array<uint8_t, 768>& palette, int cell)
{
    TRgbaImage out(16 * cell, 16 * cell);
    for (int i = 0; i < 256; ++i) {
        const size_t c = static_cast<size_t>(i) * 3;
        const uint32_t rgba = static_cast<uint32_t>(palette[c]) << 24 | static_cast<uint32_t>(palette[c + 1]) << 16 |
                              static_cast<uint32_t>(palette[c + 2]) << 8 | 0xFF;
        out.Fill(i % 16 * cell, i / 16 * cell, cell, cell, rgba);
    }
    return out;
}

TPictureResult ReadVgaPalette(const std::string& bytes, int cell)
{
    if (bytes.size() < PaletteBytes)
        return PictureError("Not a palette: the file is " + std::to_string(bytes.size()) +
                            " bytes long, a palette needs 768.");
    TIndexedImage indexed;
    indexed.Width = 16;
    indexed.Height = 16;
    for (size_t i = 0; i < PaletteBytes; ++i) {
        const auto v = static_cast<uint8_t>(bytes[i]);
        if (v > 63)
            return PictureError("Not a VGA palette: colour " + std::to_string(i / 3) + " holds the value " +
                                std::to_string(v) + ", above 63.");
        indexed.Palette[i] = Vga6To8(v);
    }
    for (int i = 0; i < 256; ++i)
        indexed.Pixels.push_back(static_cast<uint8_t>(i));
    TPictureResult result;
    result.Image = PaletteSwatches(indexed.Palette, cell);
    result.Description = "VGA palette, 256 colours";
    if (bytes.size() == PaletteBytes + FadeTableBytes)
        result.Description += ", with 34 fade tables";
    else if (bytes.size() != PaletteBytes)
        result.Description += ", followed by " + std::to_string(bytes.size() - PaletteBytes) + " more bytes";
    result.Indexed = std::move(indexed);
    return result;
}

} // namespace tarkun
