#include "picture/PcxPicture.h"
#include "common/UserText.h"

#include <algorithm>

namespace tarkun {

namespace {

constexpr size_t HeaderSize = 128;
constexpr size_t PaletteSize = 769; // marker 12 and 256 RGB triples

// Little-endian, and without a bounds check; readPcx makes sure of the 128-byte header before
// calling it.
int get16(const std::string& in, size_t pos)
{
    return static_cast<uint8_t>(in[pos]) | static_cast<uint8_t>(in[pos + 1]) << 8;
}

// Overwrites two bytes that must already exist in out. Only the low 16 bits of v are kept, so a
// larger value does not survive.
void put16(std::string& out, size_t pos, uint32_t v)
{
    out[pos] = static_cast<char>(v & 0xFF);
    out[pos + 1] = static_cast<char>((v >> 8) & 0xFF);
}

std::string decimal(size_t n)
{
    return std::to_string(n);
}

// The scan lines of the picture, planes after each other within a line. Runs may cross
// line ends (some writers do that), so the data is decoded as one stream.
std::optional<std::vector<uint8_t>> unpack(const std::string& bytes, size_t end, bool rle, size_t total,
                                           std::string& error, size_t* stop = nullptr)
{
    const size_t dataBytes = end - HeaderSize;
    // Two data bytes give at most 63 pixels: a header that claims more than its data can hold
    // is damaged, and is rejected before the memory for that picture is taken.
    const size_t most = rle ? dataBytes / 2 * 63 + dataBytes % 2 : dataBytes;
    if (total > most) {
        error = userText("picture.data.tooMuch", "The picture data is damaged: its header claims %1 bytes of picture, "
                                                 "more than its %2 bytes of data can hold.").inCodePage()
                    .arg(decimal(total), decimal(dataBytes));
        return std::nullopt;
    }
    std::vector<uint8_t> raw;
    raw.reserve(total);
    size_t pos = HeaderSize;
    while (raw.size() < total) {
        if (pos >= end) {
            error = userText("picture.data.early", "The picture data ends early: %1 of %2 bytes are there.").inCodePage().arg(decimal(raw.size()), decimal(total));
            return std::nullopt;
        }
        const auto b = static_cast<uint8_t>(bytes[pos++]);
        size_t run = 1;
        uint8_t value = b;
        if (rle && (b & 0xC0) == 0xC0) {
            if (pos >= end) {
                error = userText("picture.data.inRun", "The picture data ends inside a run.").inCodePage();
                return std::nullopt;
            }
            run = b & 0x3F;
            value = static_cast<uint8_t>(bytes[pos++]);
        }
        raw.insert(raw.end(), std::min(run, total - raw.size()), value);
    }
    if (stop)
        *stop = pos;
    return raw;
}

} // namespace

PictureResult readPcx(const std::string& bytes)
{
    if (bytes.size() < HeaderSize)
        return pictureError(
            userText("picture.pcx.short", "Not a PCX picture: the file is %1 bytes long, shorter than the 128-byte header.").inCodePage().arg(decimal(bytes.size())));
    if (bytes[0] != 10)
        return pictureError(userText("picture.pcx.noMark", "Not a PCX picture: it does not start with the PCX mark (byte 10).").inCodePage());
    const int encoding = static_cast<uint8_t>(bytes[2]);
    const int bits = static_cast<uint8_t>(bytes[3]);
    const int planes = static_cast<uint8_t>(bytes[65]);
    if (encoding > 1)
        return pictureError(userText("picture.pcx.compression", "Unknown PCX compression %1.").inCodePage().arg(encoding));
    const int width = get16(bytes, 8) - get16(bytes, 4) + 1;
    const int height = get16(bytes, 10) - get16(bytes, 6) + 1;
    const int bytesPerLine = get16(bytes, 66);
    if (!pictureSizeFits(width, height))
        return pictureError(userText("picture.pcx.size", "The PCX header is damaged: the picture would be %1 x %2 pixels.").inCodePage().arg(width, height));
    const bool paletted8 = bits == 8 && planes == 1;
    const bool trueColour = bits == 8 && (planes == 3 || planes == 4);
    const bool planar16 = bits == 1 && planes >= 1 && planes <= 4;
    const bool packed = (bits == 2 || bits == 4) && planes == 1;
    if (!paletted8 && !trueColour && !planar16 && !packed)
        return pictureError(userText("picture.pcx.kind", "Unsupported PCX kind: %1 bits per pixel in %2 planes.").inCodePage().arg(bits, planes));
    if (static_cast<int64_t>(bytesPerLine) * 8 < static_cast<int64_t>(width) * bits)
        return pictureError(
            userText("picture.pcx.lines", "The PCX header is damaged: lines of %1 bytes cannot hold %2 pixels.").inCodePage().arg(bytesPerLine, width));

    size_t end = bytes.size();
    std::array<uint8_t, 768> palette{};
    // Set when the palette is not in the last 769 bytes: it then follows the picture data, with
    // something after it (some writers pad their files).
    bool paletteAfterData = false;
    if (paletted8) {
        if (bytes.size() >= HeaderSize + PaletteSize && bytes[bytes.size() - PaletteSize] == 12) {
            end = bytes.size() - PaletteSize;
            for (size_t i = 0; i < 768; ++i)
                palette[i] = static_cast<uint8_t>(bytes[end + 1 + i]);
        } else {
            paletteAfterData = true;
        }
    } else {
        for (size_t i = 0; i < 48; ++i)
            palette[i] = static_cast<uint8_t>(bytes[16 + i]);
        // A two-colour picture takes its colours from the header, as writers of coloured ones
        // store them; a header that holds one colour twice (often all zero) means black and white.
        if (bits == 1 && planes == 1 && std::equal(palette.begin(), palette.begin() + 3, palette.begin() + 3)) {
            palette.fill(0);
            palette[3] = palette[4] = palette[5] = 255;
        }
    }

    const size_t line = static_cast<size_t>(bytesPerLine) * static_cast<size_t>(planes);
    std::string error;
    size_t stop = 0;
    std::optional<std::vector<uint8_t>> raw =
        unpack(bytes, end, encoding == 1, line * static_cast<size_t>(height), error, &stop);
    if (paletteAfterData) {
        if (!raw || bytes.size() - stop < PaletteSize || bytes[stop] != 12)
            return pictureError(userText("picture.pcx.noPalette", "The 256-colour palette is missing from the end of the PCX file.").inCodePage());
        for (size_t i = 0; i < 768; ++i)
            palette[i] = static_cast<uint8_t>(bytes[stop + 1 + i]);
    }
    if (!raw)
        return pictureError(error);

    PictureResult result;
    const size_t w = static_cast<size_t>(width);
    if (trueColour) {
        RgbaImage image(width, height);
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = raw->data() + static_cast<size_t>(y) * line;
            for (size_t x = 0; x < w; ++x) {
                const uint32_t a = planes == 4 ? row[3 * static_cast<size_t>(bytesPerLine) + x] : 255;
                image.set(static_cast<int>(x), y,
                          static_cast<uint32_t>(row[x]) << 24 | static_cast<uint32_t>(row[bytesPerLine + x]) << 16 |
                              static_cast<uint32_t>(row[2 * static_cast<size_t>(bytesPerLine) + x]) << 8 | a);
            }
        }
        result.image = std::move(image);
        result.description = userText("picture.pcx.trueColour", "PCX, %1 x %2, true colour").inCodePage().arg(width, height);
        return result;
    }

    IndexedImage indexed;
    indexed.width = width;
    indexed.height = height;
    indexed.palette = palette;
    indexed.pixels.resize(w * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = raw->data() + static_cast<size_t>(y) * line;
        uint8_t* out = indexed.pixels.data() + static_cast<size_t>(y) * w;
        for (size_t x = 0; x < w; ++x) {
            if (paletted8) {
                out[x] = row[x];
            } else if (packed) {
                const size_t bit = x * static_cast<size_t>(bits);
                const int shift = 8 - bits - static_cast<int>(bit % 8);
                out[x] = static_cast<uint8_t>((row[bit / 8] >> shift) & ((1 << bits) - 1));
            } else {
                uint8_t v = 0;
                for (int p = 0; p < planes; ++p)
                    if (row[static_cast<size_t>(p) * static_cast<size_t>(bytesPerLine) + x / 8] & (0x80 >> (x % 8)))
                        v = static_cast<uint8_t>(v | (1 << p));
                out[x] = v;
            }
        }
    }
    const int colours = paletted8 ? 256 : 1 << (bits * planes);
    result.description = userText("picture.pcx.paletted", "PCX, %1 x %2, %3 colours").inCodePage().arg(width, height, colours);
    result.image = toRgba(indexed);
    result.indexed = std::move(indexed);
    return result;
}

std::optional<IndexedImage> decodePcx(const std::string& bytes)
{
    // The length test comes first because the others read header bytes. Anything else wrong with
    // the file shows up as a result without indexed, and the reason is dropped.
    if (bytes.size() < HeaderSize || bytes[3] != 8 || bytes[65] != 1 || bytes[2] != 1)
        return std::nullopt;
    PictureResult r = readPcx(bytes);
    if (!r.indexed)
        return std::nullopt;
    return std::move(r.indexed);
}

std::string encodePcx(const IndexedImage& image)
{
    const int bytesPerLine = image.width + (image.width & 1); // lines are of even length
    std::string out(HeaderSize, '\0');
    out[0] = 10; // manufacturer
    out[1] = 5;  // version with 256-colour palette
    out[2] = 1;  // run-length encoding
    out[3] = 8;  // bits per pixel
    put16(out, 8, static_cast<uint32_t>(image.width - 1));
    put16(out, 10, static_cast<uint32_t>(image.height - 1));
    put16(out, 12, 72);
    put16(out, 14, 72);
    out[65] = 1; // planes
    put16(out, 66, static_cast<uint32_t>(bytesPerLine));
    put16(out, 68, 1); // colour palette
    std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine), 0);
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width, image.width, line.begin());
        for (int x = 0; x < bytesPerLine;) {
            int run = 1;
            while (x + run < bytesPerLine && run < 63 &&
                   line[static_cast<size_t>(x + run)] == line[static_cast<size_t>(x)])
                ++run;
            const uint8_t value = line[static_cast<size_t>(x)];
            if (run > 1 || value >= 0xC0)
                out.push_back(static_cast<char>(0xC0 | run));
            out.push_back(static_cast<char>(value));
            x += run;
        }
    }
    out.push_back(12);
    out.append(reinterpret_cast<const char*>(image.palette.data()), image.palette.size());
    return out;
}

} // namespace tarkun
