#pragma once
// Decoded pictures: 256-colour indexed images as the games keep them, and RGBA images for
// everything that is shown or written (true-colour PCX, masked IFF, rendered pages).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;        // Width * Height colour indexes, top row first
    std::array<uint8_t, 768> palette{}; // 256 RGB triples, 0-255 each

    bool operator==(const IndexedImage&) const = default;
};

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // Width * Height * 4 bytes: R, G, B, A; top row first

    RgbaImage() = default;
    RgbaImage(int width, int height, uint32_t rgba = 0x000000FF);
    // 0xRRGGBBAA of a pixel; x and y must lie inside.
    uint32_t at(int x, int y) const;
    void set(int x, int y, uint32_t rgba);
    // Fills the part of the rectangle that lies inside the image.
    void fill(int x, int y, int w, int h, uint32_t rgba);
    bool operator==(const RgbaImage&) const = default;
};

// What a decoder made of a file: a picture, or a message saying why there is none.
struct PictureResult {
    std::optional<RgbaImage> image;
    std::optional<IndexedImage> indexed; // set for 256-colour pictures (and palettes)
    std::string description;              // "PCX, 320 x 200, 256 colours"
    std::string error;                    // set when Image is not
    explicit operator bool() const { return image.has_value(); }
};

PictureResult pictureError(const std::string& message);

// Whether a decoder takes a picture of width x height: each side 1 to 8192 pixels and at most
// 2^24 pixels in all. A larger one is not one of the games' and is refused before it takes 64 MB.
bool pictureSizeFits(int width, int height);
RgbaImage toRgba(const IndexedImage& image);

// A 6-bit VGA value (0-63) as an 8-bit one (0-255).
inline uint8_t vga6To8(uint8_t v)
{
    return static_cast<uint8_t>((v * 255 + 31) / 63);
}

// Scales with the nearest source pixel to exactly width x height.
RgbaImage scaleNearest(const RgbaImage& image, int width, int height);

} // namespace tarkun
