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

int Get16(const std::string& in, size_t pos)
{
    return static_cast<uint8_t>(in[pos]) | static_cast<uint8_t>(in[pos + 1]) << 8;
}

constexpr size_t PcxHeaderSize = 128;
constexpr size_t PcxPaletteSize = 769; // marker 12 and 256 RGB triples
constexpr int MaxPictureSide = 8192;

} // namespace

std::string EncodePcx(const TIndexedImage& image)
{
    const int bytesPerLine = image.Width + (image.Width & 1); // lines are of even length
    std::string out(PcxHeaderSize, '\0');
    out[0] = 10; // manufacturer
    out[1] = 5;  // version with 256-colour palette
    out[2] = 1;  // run-length encoding
    out[3] = 8;  // bits per pixel
    Put16(out, 8, static_cast<uint32_t>(image.Width - 1));
    Put16(out, 10, static_cast<uint32_t>(image.Height - 1));
    Put16(out, 12, 72);
    Put16(out, 14, 72);
    out[65] = 1; // planes
    Put16(out, 66, static_cast<uint32_t>(bytesPerLine));
    Put16(out, 68, 1); // colour palette
    std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine), 0);
    for (int y = 0; y < image.Height; ++y) {
        std::copy_n(image.Pixels.begin() + static_cast<ptrdiff_t>(y) * image.Width, image.Width, line.begin());
        for (int x = 0; x < bytesPerLine;) {
            int run = 1;
            while (x + run < bytesPerLine && run < 63 && line[static_cast<size_t>(x + run)] == line[static_cast<size_t>(x)])
                ++run;
            const uint8_t value = line[static_cast<size_t>(x)];
            if (run > 1 || value >= 0xC0)
                out.push_back(static_cast<char>(0xC0 | run));
            out.push_back(static_cast<char>(value));
            x += run;
        }
    }
    out.push_back(12);
    out.append(reinterpret_cast<const char*>(image.Palette.data()), image.Palette.size());
    return out;
}

std::optional<TIndexedImage> DecodePcx(const std::string& bytes)
{
    if (bytes.size() < PcxHeaderSize + PcxPaletteSize || bytes[0] != 10 || bytes[2] != 1 || bytes[3] != 8 ||
        bytes[65] != 1)
        return std::nullopt;
    TIndexedImage image;
    image.Width = Get16(bytes, 8) - Get16(bytes, 4) + 1;
    image.Height = Get16(bytes, 10) - Get16(bytes, 6) + 1;
    const int bytesPerLine = Get16(bytes, 66);
    if (image.Width <= 0 || image.Height <= 0 || image.Width > MaxPictureSide || image.Height > MaxPictureSide ||
        bytesPerLine < image.Width)
        return std::nullopt;
    const size_t paletteAt = bytes.size() - PcxPaletteSize;
    if (bytes[paletteAt] != 12)
        return std::nullopt;

    // Runs may cross line ends: decode the whole run of lines as one stream.
    const size_t total = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(image.Height);
    // Two data bytes give at most 63 pixels: a file too short for the picture it claims is
    // damaged, and is rejected before memory is taken for that picture.
    const size_t dataBytes = paletteAt - PcxHeaderSize;
    if (total > dataBytes / 2 * 63 + dataBytes % 2)
        return std::nullopt;
    std::vector<uint8_t> raw;
    raw.reserve(total);
    size_t pos = PcxHeaderSize;
    while (raw.size() < total) {
        if (pos >= paletteAt)
            return std::nullopt;
        const auto b = static_cast<uint8_t>(bytes[pos++]);
        size_t run = 1;
        uint8_t value = b;
        if ((b & 0xC0) == 0xC0) {
            if (pos >= paletteAt)
                return std::nullopt;
            run = b & 0x3F;
            value = static_cast<uint8_t>(bytes[pos++]);
        }
        raw.insert(raw.end(), std::min(run, total - raw.size()), value);
    }
    image.Pixels.resize(static_cast<size_t>(image.Width) * static_cast<size_t>(image.Height));
    for (int y = 0; y < image.Height; ++y)
        std::copy_n(raw.begin() + static_cast<ptrdiff_t>(y) * bytesPerLine, image.Width,
                    image.Pixels.begin() + static_cast<ptrdiff_t>(y) * image.Width);
    for (size_t i = 0; i < image.Palette.size(); ++i)
        image.Palette[i] = static_cast<uint8_t>(bytes[paletteAt + 1 + i]);
    return image;
}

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
