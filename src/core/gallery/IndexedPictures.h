#pragma once
// 256-colour pictures as the games use them: 8-bit run-length PCX with the palette at
// the end, and 8-bit Windows bitmaps for gallery previews.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

struct TIndexedImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;       // Width * Height colour indexes, top row first
    std::array<uint8_t, 768> Palette{}; // 256 RGB triples, 0-255 each

    bool operator==(const TIndexedImage&) const = default;
};

std::string EncodePcx(const TIndexedImage& image);
// Reads an 8-bit, one-plane PCX with a 256-colour palette; nothing for anything else or
// for a damaged file.
std::optional<TIndexedImage> DecodePcx(const std::string& bytes);
// An uncompressed 8-bit Windows bitmap (BITMAPINFOHEADER, 256-colour table).
std::string EncodeBmp(const TIndexedImage& image);

} // namespace tarkun
