#include "gallery/IndexedPictures.h"

#include <algorithm>

namespace tarkun {

namespace {

void Put16(std::string& out, size_t pos, uint32_t v)
{
    out[pos] = static_cast<char>(v & 0xFF);
    out[pos + 1] = static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, size_t pos, uint32_t v)
{
    Put16(out, pos, v & 0xFFFF);
    Put16(out, pos + 2, v >> 16);
}

} // namespace

std::string EncodeBmp(const TIndexedImage& image)
{
    const size_t rowSize = (static_cast<size_t>(image.Width) + 3) & ~size_t{3};
    const size_t headers = 14 + 40 + 256 * 4;
    std::string out(headers + rowSize * static_cast<size_t>(image.Height), '\0');
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    Put32(out, 10, static_cast<uint32_t>(headers));
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<uint32_t>(image.Width));
    Put32(out, 22, static_cast<uint32_t>(image.Height)); // rows bottom-up
    Put16(out, 26, 1);
    Put16(out, 28, 8);
    Put32(out, 34, static_cast<uint32_t>(rowSize * static_cast<size_t>(image.Height)));
    Put32(out, 38, 2835); // 72 dpi
    Put32(out, 42, 2835);
    Put32(out, 46, 256);
    for (size_t i = 0; i < 256; ++i) {
        out[54 + i * 4] = static_cast<char>(image.Palette[i * 3 + 2]);
        out[54 + i * 4 + 1] = static_cast<char>(image.Palette[i * 3 + 1]);
        out[54 + i * 4 + 2] = static_cast<char>(image.Palette[i * 3]);
    }
    for (int y = 0; y < image.Height; ++y) {
        const size_t row = headers + rowSize * static_cast<size_t>(image.Height - 1 - y);
        for (int x = 0; x < image.Width; ++x)
            out[row + static_cast<size_t>(x)] =
                static_cast<char>(image.Pixels[static_cast<size_t>(y) * static_cast<size_t>(image.Width) + static_cast<size_t>(x)]);
    }
    return out;
}

} // namespace tarkun
