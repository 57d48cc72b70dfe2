// PCX headers that claim more picture than the file holds.

#include "gallery/IndexedPictures.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

// A 128-byte header for an 8-bit picture of width x height, lines of bytesPerLine bytes.
std::string pcxHeader(int width, int height, int bytesPerLine)
{
    std::string h(128, '\0');
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = 8;
    h[8] = static_cast<char>((width - 1) & 0xFF);
    h[9] = static_cast<char>((width - 1) >> 8);
    h[10] = static_cast<char>((height - 1) & 0xFF);
    h[11] = static_cast<char>((height - 1) >> 8);
    h[65] = 1;
    h[66] = static_cast<char>(bytesPerLine & 0xFF);
    h[67] = static_cast<char>(bytesPerLine >> 8);
    return h;
}

std::string Palette() { return std::string(1, '\x0C') + std::string(768, '\x07'); }

TEST(IndexedPictures, PictureLargerThanItsDataIsRejected)
{
    // Five bytes wide, 2307 lines of 44806 bytes, from a few dozen data bytes.
    std::string pcx = pcxHeader(5, 2307, 44806) + std::string(40, '\xC0') + Palette();
    EXPECT_FALSE(decodePcx(pcx));
}

TEST(IndexedPictures, PictureOfFullRunsStillDecodes)
{
    // 63 x 3 pixels as three full runs and one literal byte: the densest data there is.
    std::string data;
    for (int i = 0; i < 3; ++i)
        data += std::string("\xFF\x05", 2);
    const std::string exact = pcxHeader(63, 3, 63) + data + Palette();
    const std::optional<IndexedImage> image = decodePcx(exact);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, std::vector<uint8_t>(63 * 3, 5));

    const std::string withLiteral = pcxHeader(190, 1, 190) + data + "\x09" + Palette();
    const std::optional<IndexedImage> line = decodePcx(withLiteral);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->pixels.back(), 9);

    const std::string oneShort = pcxHeader(191, 1, 191) + data + "\x09" + Palette();
    EXPECT_FALSE(decodePcx(oneShort));
}

} // namespace
} // namespace tarkun
