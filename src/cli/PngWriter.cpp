// PNG files of the pictures render writes: a palette PNG wherever the picture has 256 colours
// or fewer, so that a game picture takes about a third of the bytes and the compressor a
// third of the work; true colour only for pictures with more colours. Compressed once, into
// memory: palette pictures by our own chunk writer, in pieces on several threads; true
// colour through libpng, with its filters.

#include "cli/CliSupport.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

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

// A palette picture's rows (no filters) are compressed in pieces on up to four threads: each
// piece has the 32 KB before it as its dictionary and ends on a byte boundary (a sync flush),
// so the pieces joined are one deflate stream, a few bytes a piece larger than one thread
// would make. A piece is at least 16 KB (a 320 x 200 picture is three): zlib takes about
// 0.6 ms for that much, a thread some 0.05 ms to start.
constexpr size_t LeastPiece = size_t{16} << 10;
constexpr unsigned MostPieces = 4;
constexpr size_t Window = size_t{32} << 10;

// The raw deflate data of [data, data + length); false when zlib fails (out of memory).
bool deflatePiece(const uint8_t* data, size_t length, const uint8_t* dictionary, size_t dictionaryLength, bool last,
                  std::string& out)
{
    z_stream z{};
    if (deflateInit2(&z, CompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    bool ok = dictionaryLength == 0 ||
              deflateSetDictionary(&z, dictionary, static_cast<uInt>(dictionaryLength)) == Z_OK;
    if (ok) {
        // Room for everything at once, the flush's marker included.
        out.resize(deflateBound(&z, static_cast<uLong>(length)) + 16);
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = static_cast<uInt>(length);
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        ok = z.avail_in == 0 && (last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_out > 0);
        out.resize(out.size() - z.avail_out);
    }
    deflateEnd(&z);
    return ok;
}

void put32(std::string& out, uint32_t v)
{
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

void putChunk(std::string& out, const char* type, const void* data, size_t length)
{
    put32(out, static_cast<uint32_t>(length));
    out.append(type, 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (length > 0) {
        out.append(static_cast<const char*>(data), length);
        crc = crc32_z(crc, static_cast<const Bytef*>(data), length);
    }
    put32(out, static_cast<uint32_t>(crc));
}

static_assert(sizeof(png_color) == 3, "a palette is packed RGB triples");

std::string palettePng(int width, int height, const png_color* palette, int colours, const png_byte* alpha,
                       int alphas, const uint8_t* pixels)
{
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    std::vector<uint8_t> raw(h * (w + 1));
    for (size_t y = 0; y < h; ++y) {
        raw[y * (w + 1)] = 0; // filter: none
        std::memcpy(&raw[y * (w + 1) + 1], pixels + y * w, w);
    }

    // By size alone, so that a picture makes the same bytes on every machine.
    const size_t pieces = std::clamp<size_t>(raw.size() / LeastPiece, 1, MostPieces);
    const size_t step = (raw.size() + pieces - 1) / pieces;
    std::vector<std::string> parts(pieces);
    std::vector<char> ok(pieces, 0);
    auto piece = [&](size_t k) {
        const size_t from = k * step, to = std::min(raw.size(), from + step);
        const size_t dictionary = std::min(from, Window);
        try {
            ok[k] = deflatePiece(raw.data() + from, to - from, raw.data() + from - dictionary, dictionary,
                                 k + 1 == pieces, parts[k]);
        } catch (const std::bad_alloc&) {
        }
    };
    std::vector<std::thread> running;
    std::vector<size_t> here{0};
    for (size_t k = 1; k < pieces; ++k) {
        try {
            running.emplace_back(piece, k);
        } catch (const std::system_error&) {
            here.push_back(k); // no thread to be had: done on this one
        }
    }
    for (size_t k : here)
        piece(k);
    for (std::thread& t : running)
        t.join();
    if (std::find(ok.begin(), ok.end(), 0) != ok.end())
        throw std::runtime_error("cannot make the PNG picture: out of memory");

    std::string stream;
    size_t total = 6;
    for (const std::string& part : parts)
        total += part.size();
    stream.reserve(total);
    stream.append("\x78\x9c", 2); // deflate, 32 KB window, default level
    for (const std::string& part : parts)
        stream += part;
    put32(stream, static_cast<uint32_t>(adler32_z(adler32(0L, nullptr, 0), raw.data(), raw.size())));

    std::string png;
    png.reserve(stream.size() + static_cast<size_t>(colours) * 3 + static_cast<size_t>(alphas) + 80);
    png.append("\x89PNG\r\n\x1a\n", 8);
    uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8; // bits a pixel
    header[9] = 3; // colour type: palette
    putChunk(png, "IHDR", header, sizeof header);
    putChunk(png, "PLTE", palette, static_cast<size_t>(colours) * 3);
    if (alphas > 0)
        putChunk(png, "tRNS", alpha, static_cast<size_t>(alphas));
    putChunk(png, "IDAT", stream.data(), stream.size());
    putChunk(png, "IEND", nullptr, 0);
    return png;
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
    return palettePng(image.width, image.height, palette, colours, nullptr, 0, image.pixels.data());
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
        return palettePng(image.width, image.height, palette, std::max(used, 1), alpha, alphas, indexes.data());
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
