#include "gallery/IndexedPictures.h"

#include <algorithm>

namespace tarkun {

namespace {

// Stores the low byte first, as the bitmap format requires; pos + 1 must lie inside out.
void put16(std::string& out, size_t pos, uint32_t v)
{
    out[pos] = static_cast<char>(v & 0xFF);
    out[pos + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, size_t pos, uint32_t v)
{
    put16(out, pos, v & 0xFFFF);
    put16(out, pos + 2, v >> 16);
}

} // namespace

std::string encodeBmp(const IndexedImage& image)
{
    const size_t rowSize = (static_cast<size_t>(image.width) + 3) & ~size_t{3};
    const size_t headers = 14 + 40 + 256 * 4;
    std::string out(headers + rowSize * static_cast<size_t>(image.height), '\0');
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<uint32_t>(out.size()));
    put32(out, 10, static_cast<uint32_t>(headers));
    put32(out, 14, 40);
    put32(out, 18, static_cast<uint32_t>(image.width));
    put32(out, 22, static_cast<uint32_t>(image.height)); // rows bottom-up
    put16(out, 26, 1);
    put16(out, 28, 8);
    put32(out, 34, static_cast<uint32_t>(rowSize * static_cast<size_t>(image.height)));
    put32(out, 38, 2835); // 72 dpi
    put32(out, 42, 2835);
    put32(out, 46, 256);
    for (size_t i = 0; i < 256; ++i) {
        out[54 + i * 4] = static_cast<char>(image.palette[i * 3 + 2]);
        out[54 + i * 4 + 1] = static_cast<char>(image.palette[i * 3 + 1]);
        out[54 + i * 4 + 2] = static_cast<char>(image.palette[i * 3]);
    }
    for (int y = 0; y < image.height; ++y) {
        const size_t row = headers + rowSize * static_cast<size_t>(image.height - 1 - y);
        for (int x = 0; x < image.width; ++x)
            out[row + static_cast<size_t>(x)] =
                static_cast<char>(image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)]);
    }
    return out;
}

} // namespace tarkun
