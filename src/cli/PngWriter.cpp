// PNG files of the pictures render writes: a palette PNG wherever the picture has 256 colours
// or fewer, so that a game picture takes about a third of the bytes and the compressor a
// third of the work; true colour only for pictures with more colours. Compressed once, into
// memory that grows as libpng writes.

#include "cli/CliSupport.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace tarkun::cli {

namespace {

// zlib level 6 with libpng's filter choice per colour type (none for palette pictures, the
// adaptive choice for true colour). Over four 640 x 480 pictures and a briefing page (see
// bench/README.md): level 9 made files 0 to 3% smaller for 1.3 to 3 times the work, levels
// 1 and 3 made them 6 to 55% larger; the adaptive filters made two palette pictures a
// quarter smaller and two larger, for 1.5 to 1.9 times the work.
constexpr int CompressionLevel = 6;

struct Writer {
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::string bytes_;
    std::string error_;

    Writer()
    {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, &Writer::onError, &Writer::onWarning);
        if (!png_)
            throw std::runtime_error("cannot make the PNG picture: out of memory");
        info_ = png_create_info_struct(png_);
        if (!info_) {
            png_destroy_write_struct(&png_, nullptr);
            throw std::runtime_error("cannot make the PNG picture: out of memory");
        }
        png_set_write_fn(png_, this, &Writer::onWrite, nullptr);
        png_set_compression_level(png_, CompressionLevel);
    }
    ~Writer() { png_destroy_write_struct(&png_, &info_); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    static void onWrite(png_structp png, png_bytep data, png_size_t n)
    {
        auto* self = static_cast<Writer*>(png_get_io_ptr(png));
        bool full = false;
        try {
            self->bytes_.append(reinterpret_cast<const char*>(data), n);
        } catch (const std::bad_alloc&) {
            full = true;
        }
        if (full)
            png_error(png, "out of memory");
    }
    [[noreturn]] static void onError(png_structp png, png_const_charp message)
    {
        static_cast<Writer*>(png_get_error_ptr(png))->error_ = message;
        png_longjmp(png, 1);
    }
    static void onWarning(png_structp, png_const_charp) {}
};

// Everything libpng calls that may fail sits in this one function without C++ objects of its
// own, so that its long jump back skips no destructor.
bool writeRows(Writer& w, int width, int height, int colourType, const png_color* palette, int colours,
               const png_byte* alpha, int alphas, const uint8_t* pixels, size_t stride)
{
    if (setjmp(png_jmpbuf(w.png_)))
        return false;
    png_set_IHDR(w.png_, w.info_, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette)
        png_set_PLTE(w.png_, w.info_, palette, colours);
    if (alphas > 0)
        png_set_tRNS(w.png_, w.info_, alpha, alphas, nullptr);
    png_write_info(w.png_, w.info_);
    for (int y = 0; y < height; ++y)
        png_write_row(w.png_, pixels + static_cast<size_t>(y) * stride);
    png_write_end(w.png_, nullptr);
    return true;
}

std::string finish(Writer& w, bool written)
{
    if (!written)
        throw std::runtime_error("cannot make the PNG picture: " + w.error_);
    return std::move(w.bytes_);
}

} // namespace

std::string encodePng(const IndexedImage& image)
{
    // The palette up to the highest colour the picture uses: a PNG's palette holds at least
    // every index its pixels name.
    int colours = 1;
    for (uint8_t p : image.pixels)
        colours = std::max(colours, p + 1);
    png_color palette[256]{};
    for (int i = 0; i < colours; ++i)
        palette[i] = {image.palette[static_cast<size_t>(i * 3)], image.palette[static_cast<size_t>(i * 3 + 1)],
                      image.palette[static_cast<size_t>(i * 3 + 2)]};
    Writer w;
    w.bytes_.reserve(image.pixels.size() / 2 + 1024);
    return finish(w, writeRows(w, image.width, image.height, PNG_COLOR_TYPE_PALETTE, palette, colours, nullptr, 0,
                               image.pixels.data(), static_cast<size_t>(image.width)));
}

bool samePixels(const IndexedImage& indexed, const RgbaImage& image)
{
    if (indexed.width != image.width || indexed.height != image.height ||
        indexed.pixels.size() * 4 != image.pixels.size())
        return false;
    for (size_t i = 0; i < indexed.pixels.size(); ++i) {
        const uint8_t* c = indexed.palette.data() + static_cast<size_t>(indexed.pixels[i]) * 3;
        const uint8_t* p = image.pixels.data() + i * 4;
        if (p[0] != c[0] || p[1] != c[1] || p[2] != c[2] || p[3] != 255)
            return false;
    }
    return true;
}

std::string encodePng(const RgbaImage& image)
{
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    const uint8_t* px = image.pixels.data();

    // Up to 256 colours: their indexes, through a small open-addressed table of RGBA words.
    constexpr size_t Slots = 1024;
    uint32_t keys[Slots];
    int16_t slots[Slots];
    std::memset(slots, 0xff, sizeof slots);
    uint32_t colours[256];
    int used = 0;
    std::vector<uint8_t> indexes(count);
    uint32_t last = 0;
    uint8_t lastIndex = 0;
    bool haveLast = false;
    bool fits = true;
    for (size_t i = 0; i < count && fits; ++i) {
        uint32_t c;
        std::memcpy(&c, px + i * 4, 4);
        if (haveLast && c == last) {
            indexes[i] = lastIndex;
            continue;
        }
        size_t s = (c * 2654435761u) >> 22;
        while (slots[s] >= 0 && keys[s] != c)
            s = (s + 1) & (Slots - 1);
        if (slots[s] < 0) {
            if (used == 256) {
                fits = false;
                break;
            }
            keys[s] = c;
            slots[s] = static_cast<int16_t>(used);
            colours[used++] = c;
        }
        last = c;
        lastIndex = static_cast<uint8_t>(slots[s]);
        haveLast = true;
        indexes[i] = lastIndex;
    }

    Writer w;
    if (fits) {
        // Translucent colours first, so that the alpha table ends at the last of them.
        uint8_t order[256];
        int n = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < used; ++i) {
                const bool opaque = reinterpret_cast<const uint8_t*>(&colours[i])[3] == 255;
                if (opaque == (pass == 1))
                    order[i] = static_cast<uint8_t>(n++);
            }
        png_color palette[256]{};
        png_byte alpha[256]{};
        int alphas = 0;
        for (int i = 0; i < used; ++i) {
            const auto* b = reinterpret_cast<const uint8_t*>(&colours[i]);
            palette[order[i]] = {b[0], b[1], b[2]};
            alpha[order[i]] = b[3];
            if (b[3] != 255)
                alphas = std::max(alphas, order[i] + 1);
        }
        for (uint8_t& p : indexes)
            p = order[p];
        w.bytes_.reserve(count / 2 + 1024);
        return finish(w, writeRows(w, image.width, image.height, PNG_COLOR_TYPE_PALETTE, palette, std::max(used, 1),
                                   alpha, alphas, indexes.data(), static_cast<size_t>(image.width)));
    }
    indexes.clear();
    indexes.shrink_to_fit();
    bool opaque = true;
    for (size_t i = 0; i < count && opaque; ++i)
        opaque = px[i * 4 + 3] == 255;
    if (opaque) {
        std::vector<uint8_t> rgb(count * 3);
        for (size_t i = 0; i < count; ++i)
            std::memcpy(&rgb[i * 3], px + i * 4, 3);
        w.bytes_.reserve(count + 1024);
        return finish(w, writeRows(w, image.width, image.height, PNG_COLOR_TYPE_RGB, nullptr, 0, nullptr, 0,
                                   rgb.data(), static_cast<size_t>(image.width) * 3));
    }
    w.bytes_.reserve(count * 2 + 1024);
    return finish(w, writeRows(w, image.width, image.height, PNG_COLOR_TYPE_RGB_ALPHA, nullptr, 0, nullptr, 0, px,
                               static_cast<size_t>(image.width) * 4));
}

} // namespace tarkun::cli
