#include "picture/Picture.h"

#include <algorithm>

namespace tarkun {

RgbaImage::RgbaImage(int width, int height, uint32_t rgba) : width(width), height(height)
{
    // The buffer needs its full size first: fill writes through a raw pointer and clips only
    // against width and height.
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    fill(0, 0, width, height, rgba);
}

uint32_t RgbaImage::at(int x, int y) const
{
    // Widened before multiplying, so a large image cannot overflow int. In an image 320 wide,
    // pixel (2, 1) starts at byte (320 + 2) * 4 = 1288.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return static_cast<uint32_t>(pixels[i]) << 24 | static_cast<uint32_t>(pixels[i + 1]) << 16 |
           static_cast<uint32_t>(pixels[i + 2]) << 8 | pixels[i + 3];
}

void RgbaImage::set(int x, int y, uint32_t rgba)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    pixels[i] = static_cast<uint8_t>(rgba >> 24);
    pixels[i + 1] = static_cast<uint8_t>(rgba >> 16);
    pixels[i + 2] = static_cast<uint8_t>(rgba >> 8);
    pixels[i + 3] = static_cast<uint8_t>(rgba);
}

void RgbaImage::fill(int x, int y, int w, int h, uint32_t rgba)
{
    // The sum is made in 64 bits because x + w may exceed int. With x = -5, w = 20 and width = 10
    // the columns run from 0 to 9.
    const int left = std::max(x, 0), right = std::min<int64_t>(int64_t{x} + w, width);
    const int top = std::max(y, 0), bottom = std::min<int64_t>(int64_t{y} + h, height);
    const uint8_t px[4] = {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                           static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
    for (int yy = top; yy < bottom; ++yy) {
        uint8_t* row = pixels.data() + (static_cast<size_t>(yy) * static_cast<size_t>(width) + static_cast<size_t>(left)) * 4;
        for (int xx = left; xx < right; ++xx, row += 4)
            std::copy(px, px + 4, row);
    }
}

bool pictureSizeFits(int width, int height)
{
    constexpr int MaxSide = 8192;
    constexpr int64_t MaxPixels = int64_t{1} << 24;
    // Both limits matter: 8192 x 2048 is exactly 2^24 and passes, 8192 x 8192 has allowed sides
    // but too many pixels.
    return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide &&
           static_cast<int64_t>(width) * height <= MaxPixels;
}

PictureResult pictureError(const std::string& message)
{
    PictureResult r;
    r.error = message;
    return r;
}

RgbaImage toRgba(const IndexedImage& image)
{
    RgbaImage out;
    out.width = image.width;
    out.height = image.height;
    out.pixels.resize(image.pixels.size() * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const size_t c = static_cast<size_t>(image.pixels[i]) * 3;
        out.pixels[i * 4] = image.palette[c];
        out.pixels[i * 4 + 1] = image.palette[c + 1];
        out.pixels[i * 4 + 2] = image.palette[c + 2];
        out.pixels[i * 4 + 3] = 255;
    }
    return out;
}

RgbaImage scaleNearest(const RgbaImage& image, int width, int height)
{
    RgbaImage out(width, height);
    // An empty source has no pixel to read, so the result stays opaque black, the constructor's
    // default.
    if (image.width <= 0 || image.height <= 0)
        return out;
    // As x stays below width, the quotient stays below image.width: from 4 to 8 columns, x = 7
    // reads column 7 * 4 / 8 = 3.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.set(x, y, image.at(static_cast<int>(static_cast<int64_t>(x) * image.width / width),
                                   static_cast<int>(static_cast<int64_t>(y) * image.height / height)));
    return out;
}

} // namespace tarkun
