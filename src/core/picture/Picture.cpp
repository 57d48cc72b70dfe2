#include "picture/Picture.h"

#include <algorithm>

namespace tarkun {

TRgbaImage::TRgbaImage(int width, int height, uint32_t rgba) : Width(width), Height(height)
{
    Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    Fill(0, 0, width, height, rgba);
}

uint32_t TRgbaImage::At(int x, int y) const
{
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
    return static_cast<uint32_t>(Pixels[i]) << 24 | static_cast<uint32_t>(Pixels[i + 1]) << 16 |
           static_cast<uint32_t>(Pixels[i + 2]) << 8 | Pixels[i + 3];
}

void TRgbaImage::Set(int x, int y, uint32_t rgba)
{
    if (x < 0 || y < 0 || x >= Width || y >= Height)
        return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
    Pixels[i] = static_cast<uint8_t>(rgba >> 24);
    Pixels[i + 1] = static_cast<uint8_t>(rgba >> 16);
    Pixels[i + 2] = static_cast<uint8_t>(rgba >> 8);
    Pixels[i + 3] = static_cast<uint8_t>(rgba);
}

void TRgbaImage::Fill(int x, int y, int w, int h, uint32_t rgba)
{
    const int left = std::max(x, 0), right = std::min<int64_t>(int64_t{x} + w, Width);
    const int top = std::max(y, 0), bottom = std::min<int64_t>(int64_t{y} + h, Height);
    const uint8_t px[4] = {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                           static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
    for (int yy = top; yy < bottom; ++yy) {
        uint8_t* row = Pixels.data() + (static_cast<size_t>(yy) * static_cast<size_t>(Width) + static_cast<size_t>(left)) * 4;
        for (int xx = left; xx < right; ++xx, row += 4)
            std::copy(px, px + 4, row);
    }
}

TPictureResult PictureError(const std::string& message)
{
    TPictureResult r;
    r.Error = message;
    return r;
}

TRgbaImage ToRgba(const TIndexedImage& image)
{
    TRgbaImage out;
    out.Width = image.Width;
    out.Height = image.Height;
    out.Pixels.resize(image.Pixels.size() * 4);
    for (size_t i = 0; i < image.Pixels.size(); ++i) {
        const size_t c = static_cast<size_t>(image.Pixels[i]) * 3;
        out.Pixels[i * 4] = image.Palette[c];
        out.Pixels[i * 4 + 1] = image.Palette[c + 1];
        out.Pixels[i * 4 + 2] = image.Palette[c + 2];
        out.Pixels[i * 4 + 3] = 255;
    }
    return out;
}

TRgbaImage ScaleNearest(const TRgbaImage& image, int width, int height)
{
    TRgbaImage out(width, height);
    if (image.Width <= 0 || image.Height <= 0)
        return out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.Set(x, y, image.At(static_cast<int>(static_cast<int64_t>(x) * image.Width / width),
                                   static_cast<int>(static_cast<int64_t>(y) * image.Height / height)));
    return out;
}

} // namespace tarkun
