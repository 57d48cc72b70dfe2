// The PNG writer of render: every kind of picture reads back with exactly its pixels, in the
// smallest colour type that holds them.

#include "cli/CliSupport.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

namespace tarkun::cli {
namespace {

std::optional<RgbaImage> readPng(const std::string& bytes)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return std::nullopt;
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr))
        return std::nullopt;
    return image;
}

// The colour type byte of the header chunk: 2 RGB, 3 palette, 6 RGBA.
int colourType(const std::string& png)
{
    return png.size() > 25 ? static_cast<unsigned char>(png[25]) : -1;
}

uint32_t mix(uint32_t x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

TEST(PngWriter, RgbaPicturesKeepEveryPixelInTheSmallestColourType)
{
    // 97 x 61: rows of odd length, colours spread over the hash table.
    const auto picture = [](int colours, bool translucent) {
        RgbaImage image(97, 61);
        uint32_t x = 12345;
        for (int y = 0; y < image.height; ++y)
            for (int c = 0; c < image.width; ++c) {
                x = mix(x);
                const uint32_t k = (y * image.width + c) < colours ? static_cast<uint32_t>(y * image.width + c)
                                                                   : x % static_cast<uint32_t>(colours);
                const uint32_t alpha = translucent ? (k % 3 == 0 ? 0 : k % 3 == 1 ? 128 : 255) : 255;
                image.set(c, y, (k * 2654435761u & 0xFFFFFF00u) | alpha);
            }
        return image;
    };
    const struct {
        int colours;
        bool translucent;
        int type;
    } cases[] = {
        {1, false, 3}, {2, true, 3}, {256, false, 3}, {256, true, 3}, {257, false, 2}, {5000, true, 6},
    };
    for (const auto& c : cases) {
        const RgbaImage image = picture(c.colours, c.translucent);
        const std::string png = encodePng(image);
        EXPECT_EQ(colourType(png), c.type) << c.colours << " colours";
        const std::optional<RgbaImage> back = readPng(png);
        ASSERT_TRUE(back) << c.colours << " colours";
        EXPECT_EQ(*back, image) << c.colours << " colours, translucent " << c.translucent;
    }
}

TEST(PngWriter, IndexedPicturesAsPalettePngOfTheColoursUsed)
{
    IndexedImage image;
    image.width = 33;
    image.height = 20;
    uint32_t x = 99;
    for (int i = 0; i < image.width * image.height; ++i)
        image.pixels.push_back(static_cast<uint8_t>((x = mix(x)) % 40));
    for (int i = 0; i < 256; ++i) {
        image.palette[static_cast<size_t>(i * 3)] = static_cast<uint8_t>(i);
        image.palette[static_cast<size_t>(i * 3 + 2)] = static_cast<uint8_t>(255 - i);
    }
    const std::string png = encodePng(image);
    EXPECT_EQ(colourType(png), 3);
    // The palette chunk holds the 40 colours used, not all 256.
    const size_t plte = png.find("PLTE");
    ASSERT_NE(plte, std::string::npos);
    const auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(png[i])); };
    EXPECT_EQ(at(plte - 4) << 24 | at(plte - 3) << 16 | at(plte - 2) << 8 | at(plte - 1), 40u * 3);
    const std::optional<RgbaImage> back = readPng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, toRgba(image));
    EXPECT_TRUE(samePixels(image, toRgba(image)));
    RgbaImage other = toRgba(image);
    other.set(5, 5, other.at(5, 5) ^ 0x100);
    EXPECT_FALSE(samePixels(image, other));
}

// A large palette picture is compressed in pieces: it reads back exactly, and the pieces
// joined are about as small as one stream of the same rows.
TEST(PngWriter, ALargePalettePictureInPiecesReadsBackAndStaysSmall)
{
    IndexedImage image;
    image.width = 640;
    image.height = 480;
    uint32_t x = 7;
    for (int y = 0; y < image.height; ++y)
        for (int c = 0; c < image.width; ++c) {
            // Flat panels, a band of noise and a gradient: each piece starts in another kind.
            const uint8_t p = y < 160 ? static_cast<uint8_t>((c / 40 + y / 30) % 2 ? 200 : 31)
                              : y < 320 ? static_cast<uint8_t>((x = mix(x)) % 16)
                                        : static_cast<uint8_t>((c + y) / 8);
            image.pixels.push_back(p);
        }
    for (int i = 0; i < 256 * 3; ++i)
        image.palette[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7);
    const std::string png = encodePng(image);
    const std::optional<RgbaImage> back = readPng(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, toRgba(image));

    std::string rows;
    for (int y = 0; y < image.height; ++y) {
        rows += '\0';
        rows.append(reinterpret_cast<const char*>(image.pixels.data()) + y * image.width, image.width);
    }
    uLongf single = compressBound(rows.size());
    std::string out(single, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &single, reinterpret_cast<const Bytef*>(rows.data()),
                        rows.size(), 6),
              Z_OK);
    const size_t idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    const auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(png[i])); };
    const uint32_t stream = at(idat - 4) << 24 | at(idat - 3) << 16 | at(idat - 2) << 8 | at(idat - 1);
    EXPECT_LE(stream, single + single / 100 + 64) << "one stream: " << single;
    // The same picture makes the same bytes each time.
    EXPECT_EQ(encodePng(image), png);
}

} // namespace
} // namespace tarkun::cli
