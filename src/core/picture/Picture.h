#pragma once
// Decoded pictures: 256-colour indexed images as the games keep them, and RGBA images for
// everything that is shown or written (true-colour PCX, masked IFF, rendered pages).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

struct TIndexedImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels;        // Width * Height colour indexes, top row first
    std::array<uint8_t, 768> Palette{}; // 256 RGB triples, 0-255 each

    bool operator==(const TIndexedImage&) const = default;
};

struct TRgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels; // Width * Height * 4 bytes: R, G, B, A; top row first

    TRgbaImage() = default;
    TRgbaImage(int width, int height, uint32_t rgba = 0x000000FF);
    // 0xRRGGBBAA of a pixel; x and y must lie inside.
    uint32_t At(int x, int y) const;
    void Set(int x, int y, uint32_t rgba);
    // Fills the part of the rectangle that lies inside the image.
    void Fill(int x, int y, int w, int h, uint32_t rgba);
    bool operator==(const TRgbaImage&) const = default;
};

// What a decoder made of a file: a picture, or a message saying why there is none.
struct TPictureResult {
    std::optional<TRgbaImage> Image;
    std::optional<TIndexedImage> Indexed; // set for 256-colour pictures (and palettes)
    std::string Description;              // "PCX, 320 x 200, 256 colours"
    std::string Error;                    // set when Image is not
    explicit operator bool() const { return Image.has_value(); }
};

TPictureResult PictureError(const std::string& message);
TRgbaImage ToRgba(const TIndexedImage& image);

// A 6-bit VGA value (0-63) as an 8-bit one (0-255).
inline uint8_t Vga6To8(uint8_t v)
{
    return static_cast<uint8_t>((v * 255 + 31) / 63);
}

// Scales with the nearest source pixel to exactly width x height.
TRgbaImage ScaleNearest(const TRgbaImage& image, int width, int height);

} // namespace tarkun
