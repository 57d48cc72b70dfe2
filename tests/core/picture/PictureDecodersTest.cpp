// PCX, IFF and palette decoding against fixtures built here whose pixels are known, and
// pixel for pixel against netpbm's and ImageMagick's decoders where they are installed.

#include "picture/IffPicture.h"
#include "picture/PictureFile.h"
#include "picture/PcxPicture.h"
#include "picture/VgaPalette.h"

#include "common/File.h"
#include "hog/NameHelpers.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace tarkun {
namespace {

// Writes a 16-bit number low byte first over two existing bytes. The string must already reach at
// + 1, as it does not grow.
void put16(std::string& s, size_t at, int v)
{
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// A PCX header for width x height, bits per pixel in planes, lines of bytesPerLine bytes.
std::string pcxHeader(int width, int height, int bits, int planes, int bytesPerLine)
{
    // Starting from zeros leaves the left and top edges at bytes 4 to 7 at 0, so the right and
    // bottom edges are width - 1 and height - 1. Byte 0 is the PCX mark, byte 1 the version and
    // byte 2 says run-length encoded.
    std::string h(128, '\0');
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = static_cast<char>(bits);
    put16(h, 8, width - 1);
    put16(h, 10, height - 1);
    h[65] = static_cast<char>(planes);
    put16(h, 66, bytesPerLine);
    for (int i = 0; i < 16; ++i) { // header palette: colour i = (i*16, 255 - i*16, i*8)
        h[static_cast<size_t>(16 + i * 3)] = static_cast<char>(i * 16);
        h[static_cast<size_t>(17 + i * 3)] = static_cast<char>(255 - i * 16);
        h[static_cast<size_t>(18 + i * 3)] = static_cast<char>(i * 8);
    }
    return h;
}

// The 769 bytes that end a 256-colour PCX: the mark 0x0C and 256 colours of three bytes. Colour i
// is (i, 255 - i, i / 2), so a test can work out the expected colour from a pixel's index.
std::string endPalette()
{
    std::string p(1, '\x0C');
    for (int i = 0; i < 256; ++i)
        p += std::string{static_cast<char>(i), static_cast<char>(255 - i), static_cast<char>(i / 2)};
    return p;
}

// Run-length encodes one stream of bytes, PCX style (runs do not cross what they are given).
std::string pcxRle(const std::vector<uint8_t>& raw)
{
    std::string out;
    for (size_t x = 0; x < raw.size();) {
        size_t run = 1;
        // A run is capped at 63, as the count has just the low six bits of its byte.
        while (x + run < raw.size() && run < 63 && raw[x + run] == raw[x])
            ++run;
        // A byte with both top bits set is read as a count, so a single value from 0xC0 up needs a
        // run of one: 0xC5 becomes C1 C5, while a single 5 stays 05 and three of them become C3
        // 05.
        if (run > 1 || raw[x] >= 0xC0)
            out += static_cast<char>(0xC0 | run);
        out += static_cast<char>(raw[x]);
        x += run;
    }
    return out;
}

TEST(PcxPicture, RunLengthEdgeCases)
{
    struct Case {
        const char* what;
        int width, height, bytesPerLine;
        std::string data;
        std::vector<uint8_t> pixels;
    };
    // In the first row C6 05 is six fives over lines of four, C1 C5 a single 0xC5 and 07 a
    // literal, together eight pixels. In the last row each line has four bytes for three pixels,
    // so 0x63 and the final 0 belong to no pixel.
    const std::vector<Case> cases = {
        {"a run crosses the line end", 4, 2, 4, std::string("\xC6\x05\xC1\xC5\x07", 5), {5, 5, 5, 5, 5, 5, 0xC5, 7}},
        {"a run of 63 then a literal", 64, 1, 64, std::string("\xFF\x09\x03", 3), {}},
        {"a literal 0xC0 byte needs a run of one", 2, 1, 2, std::string("\xC1\xC0\xC1\xFF", 4), {0xC0, 0xFF}},
        {"the padding byte of an odd line is dropped", 3, 2, 4, std::string("\x01\x02\x03\x63\x04\x05\x06\x00", 8),
         {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureResult r = readPcx(pcxHeader(c.width, c.height, 8, 1, c.bytesPerLine) + c.data + endPalette());
        ASSERT_TRUE(r) << r.error;
        ASSERT_TRUE(r.indexed);
        std::vector<uint8_t> expected = c.pixels;
        // The row with the run of 63 leaves its pixels empty, and they are filled in here: FF 09
        // is 63 nines, then the literal 3.
        if (expected.empty()) {
            expected.assign(63, 9);
            expected.push_back(3);
        }
        EXPECT_EQ(r.indexed->pixels, expected);
        // The palette comes from the end of the file.
        EXPECT_EQ(r.image->at(0, 0), static_cast<uint32_t>(expected[0]) << 24 | (255u - expected[0]) << 16 |
                                         static_cast<uint32_t>(expected[0] / 2) << 8 | 0xFF);
    }
}

TEST(PcxPicture, OtherKinds)
{
    // 16 colours in four bit planes: pixel x has colour x (planes hold bits 0..3).
    std::string planar = pcxHeader(8, 1, 1, 4, 2);
    // One byte for each plane: bit p of the numbers 0 to 7, leftmost pixel in the top bit. This
    // gives 0x55, 0x33, 0x0F and 0.
    std::vector<uint8_t> planes;
    for (int p = 0; p < 4; ++p) {
        uint8_t bitsByte = 0;
        for (int x = 0; x < 8; ++x)
            if (x & (1 << p))
                bitsByte = static_cast<uint8_t>(bitsByte | (0x80 >> x));
        planes.push_back(bitsByte);
        // The header claims two bytes a line and eight pixels fill one, so each plane gets a
        // padding byte that must not show up as pixels.
        planes.push_back(0);
    }
    const PictureResult ega = readPcx(planar + pcxRle(planes));
    ASSERT_TRUE(ega) << ega.error;
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(ega.indexed->pixels[static_cast<size_t>(x)], x);
    EXPECT_EQ(ega.image->at(3, 0), 0x30CF18FFu); // header colour 3

    // True colour: three planes of red, green and blue per line.
    const std::vector<uint8_t> rgb = {10, 20, 30, 40, 50, 60};
    const PictureResult tc = readPcx(pcxHeader(2, 1, 8, 3, 2) + pcxRle(rgb));
    ASSERT_TRUE(tc) << tc.error;
    // The line holds its reds 10 20, then greens 30 40, then blues 50 60, so the first pixel is
    // 10, 30, 50.
    EXPECT_EQ(tc.image->at(0, 0), 0x0A1E32FFu);
    EXPECT_EQ(tc.image->at(1, 0), 0x14283CFFu);

    // The palette right after the picture data when the file goes on after it.
    const PictureResult padded = readPcx(pcxHeader(2, 1, 8, 1, 2) + pcxRle({3, 4}) + endPalette() + "\x0C\x01");
    ASSERT_TRUE(padded) << padded.error;
    // The two extra bytes shift the palette, so the byte 769 from the end is no longer the 0x0C
    // mark, and the palette has to be found where the pixels end. Pixel 1 has index 4, which is
    // (4, 251, 2).
    EXPECT_EQ(padded.image->at(1, 0), 0x04FB02FFu);

    // Two colours: those of the header (colour 1 is (16, 239, 8)); black and white when the
    // header holds one colour twice, as monochrome writers leave it.
    const PictureResult twoColours = readPcx(pcxHeader(8, 1, 1, 1, 2) + pcxRle({0xA0, 0}));
    ASSERT_TRUE(twoColours) << twoColours.error;
    // 0xA0 is 1010 in its top bits: the first pixel is colour 1, the second colour 0, which is (0,
    // 255, 0) in this header.
    EXPECT_EQ(twoColours.image->at(0, 0), 0x10EF08FFu);
    EXPECT_EQ(twoColours.image->at(1, 0), 0x00FF00FFu);
    std::string monoHeader = pcxHeader(8, 1, 1, 1, 2);
    // Bytes 16 to 63 are the 16 header colours. Zeroing them makes colours 0 and 1 the same.
    std::fill(monoHeader.begin() + 16, monoHeader.begin() + 64, '\0');
    const PictureResult mono = readPcx(monoHeader + pcxRle({0xA0, 0}));
    ASSERT_TRUE(mono) << mono.error;
    EXPECT_EQ(mono.image->at(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(mono.image->at(1, 0), 0x000000FFu);
}

TEST(PcxPicture, DamagedFilesGiveMessages)
{
    // C8 05 is a run of eight fives, exactly the 4 x 2 pixels, so the damaged variants differ from
    // a complete file in one respect.
    const std::string good = pcxHeader(4, 2, 8, 1, 4) + std::string("\xC8\x05", 2) + endPalette();
    std::string noPalette = good;
    // 769 bytes from the end is the palette's 0x0C mark.
    noPalette[noPalette.size() - 769] = 0;
    // 2307 lines of 44806 bytes would be over 103 million bytes, while 40 bytes of data make at
    // most 20 runs of 63, or 1260 bytes. The size must be refused with its own message, not as a
    // file that ends early.
    std::string wide = pcxHeader(5, 2307, 8, 1, 44806) + std::string(40, '\xC0') + endPalette();
    const std::pair<std::string, std::string> cases[] = {
        {"", "shorter than the 128-byte header"},
        {std::string(200, 'A'), "PCX mark"},
        {noPalette, "palette is missing"},
        {wide, "more than its 40 bytes of data can hold"},
        {pcxHeader(4, 3, 8, 1, 4) + std::string("\xC8\x05", 2) + endPalette(), "ends early"},
        {pcxHeader(4, 2, 2, 3, 4) + std::string(10, '\0'), "Unsupported PCX kind"},
        {pcxHeader(40, 2, 8, 1, 4) + std::string(10, '\0') + endPalette(), "cannot hold 40 pixels"},
    };
    for (const auto& [bytes, message] : cases) {
        const PictureResult r = readPcx(bytes);
        EXPECT_FALSE(r);
        // The messages are matched in part, so their wording around the quoted piece may change
        // without breaking the test.
        EXPECT_NE(r.error.find(message), std::string::npos) << r.error;
    }
}

// ---- IFF ----------------------------------------------------------------------------

std::string be32(uint32_t v)
{
    // High byte first, as IFF stores its numbers. Each cast keeps the low eight bits of the
    // shifted value.
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The stored size is that of the data alone. Data of odd length gets a zero byte after it that the
// size does not count: three bytes of data are written as size 3 and four bytes.
std::string chunk(const std::string& id, const std::string& data)
{
    std::string c = id + be32(static_cast<uint32_t>(data.size())) + data;
    if (data.size() & 1)
        c += '\0';
    return c;
}

// The 20-byte picture header of an IFF file, high bytes first. Masking 0 is none, 1 an extra mask
// plane and 2 one transparent colour; compression 1 is ByteRun1. Bytes 14 and 15 set square
// pixels, and the bytes not set here stay 0.
std::string bmhd(int w, int h, int planes, int masking, int compression, int transparent = 0)
{
    std::string b(20, '\0');
    b[0] = static_cast<char>(w >> 8);
    b[1] = static_cast<char>(w);
    b[2] = static_cast<char>(h >> 8);
    b[3] = static_cast<char>(h);
    b[8] = static_cast<char>(planes);
    b[9] = static_cast<char>(masking);
    b[10] = static_cast<char>(compression);
    b[12] = static_cast<char>(transparent >> 8);
    b[13] = static_cast<char>(transparent);
    b[14] = 1;
    b[15] = 1;
    return b;
}

// Colour i is (7i, 200 - i, 3i), each kept to its low eight bits, so colour 1 is (7, 199, 3). With
// an odd number of colours the data has an odd length and chunk pads it.
std::string Cmap(int colours)
{
    std::string c;
    for (int i = 0; i < colours; ++i)
        c += std::string{static_cast<char>(i * 7), static_cast<char>(200 - i), static_cast<char>(i * 3)};
    return c;
}

// The size counts the four letters of the type as well as the chunks, hence the + 4.
std::string Form(const std::string& type, const std::string& chunks)
{
    return "FORM" + be32(static_cast<uint32_t>(chunks.size() + 4)) + type + chunks;
}

// byteRun1, one row-plane at a time: repeats of 3 or more as runs, the rest as literals.
std::string byteRun1(const std::vector<uint8_t>& row)
{
    std::string out;
    for (size_t i = 0; i < row.size();) {
        size_t run = 1;
        while (i + run < row.size() && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 3) {
            // A repeat of n is stored as the signed byte 1 - n: 3 gives -2 or 0xFE, and the
            // longest, 128, gives -127 or 0x81.
            out += static_cast<char>(static_cast<int8_t>(1 - static_cast<int>(run)));
            out += static_cast<char>(row[i]);
            i += run;
            continue;
        }
        size_t lit = 0;
        // Collects literals until three equal bytes begin, as those are cheaper as a run. No such
        // three can start at i itself, because the run test above has just failed, so at least one
        // byte is taken and the outer loop moves on.
        while (i + lit < row.size() && lit < 128 &&
               !(i + lit + 2 < row.size() && row[i + lit] == row[i + lit + 1] && row[i + lit] == row[i + lit + 2]))
            ++lit;
        // The count byte is one less than the number of literals: 0 for one byte, 127 for the
        // limit of 128.
        out += static_cast<char>(lit - 1);
        out.append(reinterpret_cast<const char*>(row.data() + i), lit);
        i += lit;
    }
    return out;
}

// An ILBM body of the picture index(x, y) in planes bit planes, optionally with a mask plane.
std::string ilbmBody(int w, int h, int planes, bool compress, const std::function<int(int, int)>& index,
                     const std::function<bool(int, int)>& mask = {})
{
    // Plane rows are padded to whole 16-bit words: 21 pixels take (21 + 15) / 16 = 2 words, or 4
    // bytes, where 3 would hold them.
    const size_t planeBytes = static_cast<size_t>((w + 15) / 16 * 2);
    std::string body;
    for (int y = 0; y < h; ++y)
        for (int p = 0; p < planes + (mask ? 1 : 0); ++p) {
            std::vector<uint8_t> row(planeBytes, 0);
            for (int x = 0; x < w; ++x) {
                // Plane p holds bit p of every index. The mask plane, when there is one, comes
                // after the colour planes of the same row, and a set bit means the pixel shows.
                const bool on = p < planes ? (index(x, y) >> p) & 1 : mask(x, y);
                if (on)
                    row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
            // Each row of each plane is compressed on its own, so no run crosses from one into the
            // next.
            body += compress ? byteRun1(row) : std::string(row.begin(), row.end());
        }
    return body;
}

TEST(IffPicture, IlbmPlanesAndByteRun1)
{
    // The values stay below 8 and so fit three planes. They shift by three from row to row, so
    // swapped or misplaced rows would be noticed.
    auto index = [](int x, int y) { return (x + 3 * y) % 8; };
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "ByteRun1" : "raw");
        const std::string iff =
            Form("ILBM", chunk("BMHD", bmhd(21, 3, 3, 0, compress ? 1 : 0)) + chunk("CMAP", Cmap(8)) +
                             chunk("BODY", ilbmBody(21, 3, 3, compress, index)));
        const PictureResult r = readIff(iff);
        ASSERT_TRUE(r) << r.error;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 21; ++x)
                ASSERT_EQ(r.indexed->pixels[static_cast<size_t>(y * 21 + x)], index(x, y)) << x << "," << y;
        // Pixel (1, 0) has index 1, which Cmap makes (7, 199, 3).
        EXPECT_EQ(r.image->at(1, 0), (7u << 24) | (199u << 16) | (3u << 8) | 0xFF);
    }
}

TEST(IffPicture, PbmMaskPlaneAndTransparentColour)
{
    // PBM: a byte a pixel, odd-width rows padded to even; runs of byteRun1 across the padding.
    // Rows 4 4 4 (pad 9) and 1 2 0 (pad 0); the literal run crosses the row end.
    const std::string body = std::string("\xFE\x04", 2) + std::string("\x04\x09\x01\x02\x00\x00", 6);
    // In the body FE 04 repeats 4 three times. The following 04 announces five literals: the
    // padding 9, the pixels 1, 2, 0 and the padding 0. Masking 2 names colour 4 as transparent, so
    // the first row disappears.
    const PictureResult pbm =
        readIff(Form("PBM ", chunk("BMHD", bmhd(3, 2, 8, 2, 1, 4)) + chunk("CMAP", Cmap(256)) + chunk("BODY", body)));
    ASSERT_TRUE(pbm) << pbm.error;
    EXPECT_EQ(pbm.indexed->pixels, (std::vector<uint8_t>{4, 4, 4, 1, 2, 0}));
    EXPECT_EQ(pbm.image->at(0, 0) & 0xFF, 0u);    // colour 4 is transparent
    EXPECT_EQ(pbm.image->at(0, 1) & 0xFF, 0xFFu);

    const std::string masked = Form("ILBM", chunk("BMHD", bmhd(4, 1, 2, 1, 1)) + chunk("CMAP", Cmap(4)) +
                                                chunk("BODY", ilbmBody(4, 1, 2, true, [](int x, int) { return x; },
                                                                       [](int x, int) { return x != 2; })));
    const PictureResult m = readIff(masked);
    ASSERT_TRUE(m) << m.error;
    // Pixel 2 is masked out but keeps its index 2; the mask acts on the alpha of the image and not
    // on the indices.
    EXPECT_EQ(m.indexed->pixels, (std::vector<uint8_t>{0, 1, 2, 3}));
    EXPECT_EQ(m.image->at(2, 0) & 0xFF, 0u);
    EXPECT_EQ(m.image->at(3, 0) & 0xFF, 0xFFu);
}

TEST(IffPicture, PaletteWithoutAPicture)
{
    // As ppmtoilbm -cmaponly writes it: a BMHD of 0 x 0 pixels and a CMAP, no BODY.
    const PictureResult two = readIff(Form("ILBM", chunk("BMHD", bmhd(0, 0, 1, 0, 0)) + chunk("CMAP", Cmap(2))));
    ASSERT_TRUE(two) << two.error;
    EXPECT_EQ(two.description, "IFF palette, 2 colours (no picture)");
    EXPECT_EQ(two.image->width, 256);
    EXPECT_EQ(two.image->height, 16);
    // The palette is drawn as squares of 16 x 16, sixteen to a row, which makes the picture 256
    // wide. Colour 1 covers x 16 to 31; x 40 would be colour 2, which this palette lacks.
    EXPECT_EQ(two.image->at(16 + 5, 5), 0x07C703FFu); // colour 1: 7, 199, 3
    EXPECT_EQ(two.image->at(40, 5) & 0xFF, 0u); // no colour there
    // Seventeen colours take a second row; a CMAP alone is a palette too.
    const PictureResult more = readIff(Form("ILBM", chunk("CMAP", Cmap(17))));
    ASSERT_TRUE(more) << more.error;
    EXPECT_EQ(more.image->height, 32);
    // Colour 16 is the first square of the second row, and the square to its right has no colour.
    EXPECT_EQ(more.image->at(5, 16 + 5) & 0xFF, 0xFFu);
    EXPECT_EQ(more.image->at(16 + 5, 16 + 5) & 0xFF, 0u);
}

TEST(IffPicture, DamagedFilesGiveMessages)
{
    // Claims 16 million bytes of pixels. The ten bytes of body it gets are five runs of 128 at
    // most, so the size cannot be true.
    const std::string header = chunk("BMHD", bmhd(4000, 4000, 8, 0, 1));
    // Each row is broken in one place. The body 05 01 announces six literals and holds one, the
    // raw BODY claims 1000 bytes and holds two, and the picture of 12 planes has the full 2 x 12
    // bytes, so the number of planes is the one thing wrong with it.
    const std::pair<std::string, std::string> cases[] = {
        {"FORM", "does not start with FORM"},
        {Form("8SVX", ""), "not ILBM or PBM"},
        {Form("ILBM", chunk("CMAP", Cmap(2)) + chunk("BODY", "xx")), "no BMHD"},
        {Form("ILBM", chunk("BMHD", bmhd(4, 4, 2, 0, 0))), "no BODY"},
        {Form("ILBM", header + chunk("BODY", std::string(10, '\x81'))), "more than its 10 bytes"},
        {Form("ILBM", chunk("BMHD", bmhd(16, 2, 1, 0, 1)) + chunk("BODY", std::string("\x05\x01", 2))),
         "ends inside a run of literal"},
        {Form("ILBM", chunk("BMHD", bmhd(16, 1, 1, 0, 0)) + "BODY" + be32(1000) + "xx"), "its \"BODY\" chunk runs past"},
        // A damaged name is shown in hex, not as control bytes.
        {Form("ILBM", std::string("\x1B[2J", 4) + be32(1000)), "its 0x1B5B324A chunk runs past the end"},
        {Form(std::string("IL\x07M", 4), ""), "holds 0x494C074D, not ILBM"},
        {Form("ILBM", chunk("BMHD", bmhd(16, 1, 12, 0, 0)) + chunk("BODY", std::string(24, '\0'))), "12 planes"},
    };
    for (const auto& [bytes, message] : cases) {
        const PictureResult r = readIff(bytes);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(message), std::string::npos) << r.error;
    }
}

// ---- palettes -------------------------------------------------------------------------

TEST(VgaPalette, SwatchesAndDamage)
{
    std::string pal(768, '\0');
    for (int i = 0; i < 256; ++i) {
        // The remainder keeps the red part within 0 to 63, the range of a VGA palette value.
        pal[static_cast<size_t>(i * 3)] = static_cast<char>(i % 64);
        pal[static_cast<size_t>(i * 3 + 1)] = 63;
        pal[static_cast<size_t>(i * 3 + 2)] = 0;
    }
    // 34 tables of 256 bytes follow the 768 bytes of colours. The second argument is the side of a
    // swatch in pixels, so 16 swatches of 4 make the width of 64.
    const PictureResult r = readVgaPalette(pal + std::string(34 * 256, '\0'), 4);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.image->width, 64);
    EXPECT_EQ(r.description, "VGA palette, 256 colours, with 34 fade tables");
    // Colour 17 sits in row 1, column 1; 6-bit 17 is 8-bit 69, 63 is 255.
    EXPECT_EQ(r.image->at(4 + 2, 4 + 3), (69u << 24) | (255u << 16) | 0xFFu);
    // The last pixel belongs to colour 255, whose red is 255 % 64 = 63.
    EXPECT_EQ(r.image->at(63, 63), (255u << 24) | (255u << 16) | 0xFFu);

    // Byte 100 is the green part of colour 33, as 33 x 3 + 1 = 100, and 64 is the first value out
    // of range.
    pal[100] = 64;
    EXPECT_NE(readVgaPalette(pal).error.find("colour 33 holds the value 64"), std::string::npos);
    EXPECT_NE(readVgaPalette(std::string(767, '\0')).error.find("767 bytes"), std::string::npos);
}

// ---- entries read for a preview ------------------------------------------------------

TEST(PictureFile, ReadsOnlyFromTheArchiveThatWasRead)
{
    // Another program re-writes the archive with the entries swapped: the offset of the
    // first entry now holds the second's data, which a preview must never show as the first's.
    test::TempDir dir;
    const std::string path = dir.file("pics.hog");
    test::writeFile(path, test::hogBytes({{"A.256", "aaaa"}, {"B.256", "bbbb"}}));
    test::RecordingFeedback feedback;
    HogArchive hog(feedback);
    hog.setFile(path);
    ASSERT_TRUE(hog.analyse());
    std::string error;
    EXPECT_EQ(readEntryBytes(hog, 1, error), std::optional<std::string>("aaaa")) << error;

    const HogArchive::ChangeWatch watch(hog);
    test::writeFile(path, test::hogBytes({{"B.256", "bbbb"}, {"A.256", "aaaa"}}));
    const std::optional<std::string> bytes = readEntryBytes(hog, 1, error);
    EXPECT_FALSE(bytes) << *bytes;
    EXPECT_NE(error.find("A.256"), std::string::npos) << error;
    EXPECT_TRUE(watch.changedOutside());
    // The directory is the file's again, and reads go where they should.
    ASSERT_EQ(hog.entry(1).name, "B.256");
    EXPECT_EQ(readEntryBytes(hog, 1, error), std::optional<std::string>("bbbb")) << error;
}

// ---- independent decoders -------------------------------------------------------------

std::optional<std::string> runTool(const std::string& command)
{
    // Runs the command through the shell and returns what it writes to standard output, or nothing
    // when it cannot be started or ends with a non-zero status.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    return ::pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

bool haveTool(const std::string& name)
{
    // Asks the shell whether it can find the program; status 0 means that it can.
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A binary PPM (P6, maxval 255) as RGBA with opaque alpha.
std::optional<RgbaImage> parsePpm(const std::string& ppm)
{
    size_t pos = 0;
    // Returns the next word of the header, skipping white space and comments that run from # to
    // the line end. At the end of the data it returns an empty word.
    auto word = [&]() {
        while (pos < ppm.size() && (std::isspace(static_cast<unsigned char>(ppm[pos])) || ppm[pos] == '#')) {
            if (ppm[pos] == '#')
                while (pos < ppm.size() && ppm[pos] != '\n')
                    ++pos;
            else
                ++pos;
        }
        std::string w;
        while (pos < ppm.size() && !std::isspace(static_cast<unsigned char>(ppm[pos])))
            w += ppm[pos++];
        return w;
    };
    if (word() != "P6")
        return std::nullopt;
    // The two calls run from left to right, as each variable of a declaration is initialised
    // before the next, so the width is read first.
    const int w = std::stoi(word()), h = std::stoi(word());
    if (word() != "255")
        return std::nullopt;
    // Exactly one white-space byte separates the header from the pixels. Skipping more could
    // swallow a first pixel whose value happens to be that of a blank or a line end.
    ++pos;
    // Checked before the loop, which reads three bytes for each pixel without further tests.
    if (ppm.size() - pos < static_cast<size_t>(w * h * 3))
        return std::nullopt;
    RgbaImage image(w, h);
    for (int i = 0; i < w * h; ++i)
        image.set(i % w, i / w,
                  static_cast<uint32_t>(static_cast<uint8_t>(ppm[pos + static_cast<size_t>(i) * 3])) << 24 |
                      static_cast<uint32_t>(static_cast<uint8_t>(ppm[pos + static_cast<size_t>(i) * 3 + 1])) << 16 |
                      static_cast<uint32_t>(static_cast<uint8_t>(ppm[pos + static_cast<size_t>(i) * 3 + 2])) << 8 | 0xFF);
    return image;
}

// Compares the colours and leaves transparency out: a PPM has no alpha and parsePpm makes it
// opaque, so ours is made opaque as well. The sizes are asserted first, as the loops index both
// images with our width and height.
void expectSameRgb(const RgbaImage& ours, const RgbaImage& theirs)
{
    ASSERT_EQ(ours.width, theirs.width);
    ASSERT_EQ(ours.height, theirs.height);
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x)
            ASSERT_EQ(ours.at(x, y) | 0xFF, theirs.at(x, y)) << "at " << x << "," << y;
}

struct PeerCase {
    const char* what;
    const char* extension;
    std::string Bytes;
    bool magick = true; // ImageMagick 6 shows two-colour PCX pictures in black and white, inverted
};

std::vector<PeerCase> peerCases()
{
    std::vector<PeerCase> cases;
    {
        IndexedImage image;
        image.width = 37;
        image.height = 11;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.pixels.push_back(static_cast<uint8_t>(x < 20 ? 0xC7 : (x * 7 + y * 13) % 256));
        for (size_t i = 0; i < 768; ++i)
            image.palette[i] = static_cast<uint8_t>(i * 37 % 256);
        cases.push_back({"8-bit PCX", "pcx", encodePcx(image)});
        // Some writers pad the file: the palette then follows the picture data, not the end.
        cases.push_back({"8-bit PCX with bytes after its palette", "pcx", encodePcx(image) + std::string(37, '\0')});
    }
    {
        std::vector<uint8_t> raw;
        for (int y = 0; y < 5; ++y)
            for (int p = 0; p < 3; ++p)
                for (int x = 0; x < 10; ++x)
                    raw.push_back(static_cast<uint8_t>(x < 9 ? p * 80 + x * 17 + y : 0));
        cases.push_back({"24-bit PCX", "pcx", pcxHeader(9, 5, 8, 3, 10) + pcxRle(raw)});
    }
    {
        std::vector<uint8_t> raw;
        for (int y = 0; y < 4; ++y)
            for (int p = 0; p < 4; ++p)
                for (int b = 0; b < 2; ++b)
                    raw.push_back(static_cast<uint8_t>((0x5A >> p) ^ (y * 0x11) ^ b));
        std::string pcx = pcxHeader(16, 4, 1, 4, 2);
        pcx[1] = 2;
        cases.push_back({"16-colour planar PCX", "pcx", pcx + pcxRle(raw)});
    }
    {
        // Two colours of the header's (as netpbm writes a two-colour picture); 13 pixels in
        // lines of 2 bytes, a run crossing each line end.
        std::string pcx = pcxHeader(13, 3, 1, 1, 2);
        cases.push_back({"two-colour PCX", "pcx", pcx + std::string("\xC3\xA5\x5A\xC2\x0F", 5), false});
    }
    {
        auto index = [](int x, int y) { return (x * x + y * 5) % 32; };
        cases.push_back({"ILBM, 5 planes, ByteRun1", "lbm",
                         Form("ILBM", chunk("BMHD", bmhd(29, 7, 5, 0, 1)) + chunk("CMAP", Cmap(32)) +
                                          chunk("BODY", ilbmBody(29, 7, 5, true, index)))});
        auto deep = [](int x, int y) { return (x * 40503 + y * 977) & 0xFFFFFF; };
        cases.push_back({"ILBM, 24 planes, 21 pixels a row", "lbm",
                         Form("ILBM", chunk("BMHD", bmhd(21, 5, 24, 0, 1)) +
                                          chunk("BODY", ilbmBody(21, 5, 24, true, deep)))});
        auto wide = [](int x, int y) { return (x * 3 + y * 11) % 256; };
        cases.push_back({"ILBM, 8 planes with a mask plane", "bbm",
                         Form("ILBM", chunk("BMHD", bmhd(19, 4, 8, 1, 1)) + chunk("CMAP", Cmap(256)) +
                                          chunk("BODY", ilbmBody(19, 4, 8, true, wide,
                                                                 [](int x, int) { return x % 3 != 0; })))});
    }
    return cases;
}

TEST(PictureDecoders, PixelExactAgainstNetpbmAndImageMagick)
{
    // Both netpbm programs are needed, since the table holds PCX and IFF pictures.
    const bool netpbm = haveTool("pcxtoppm") && haveTool("ilbmtoppm");
    const bool magick = haveTool("convert");
    if (!netpbm && !magick)
        GTEST_SKIP() << "neither netpbm nor ImageMagick is installed";
    const std::string folder = tempFolder();
    for (const PeerCase& c : peerCases()) {
        SCOPED_TRACE(c.what);
        const bool pcx = std::string(c.extension) == "pcx";
        const PictureResult ours = pcx ? readPcx(c.Bytes) : readIff(c.Bytes);
        ASSERT_TRUE(ours) << ours.error;
        // The process number keeps test programs that run at the same time from overwriting each
        // other's file.
        const std::string path = folder + "tarkun-peer-" + std::to_string(::getpid()) + "." + c.extension;
        writeFileAtomically(path, c.Bytes);
        // May stay empty: with just ImageMagick present, the IFF pictures and the two-colour PCX
        // are decoded by our reader but compared with nothing.
        std::vector<std::string> commands;
        if (netpbm)
            commands.push_back(std::string(pcx ? "pcxtoppm " : "ilbmtoppm ") + path + " 2>/dev/null");
        // The -depth 8 makes ImageMagick write one byte a colour part with maxval 255, the one
        // form parsePpm accepts. Its messages go to /dev/null.
        if (magick && pcx && c.magick)
            commands.push_back("convert " + path + " -depth 8 ppm:- 2>/dev/null");
        for (const std::string& command : commands) {
            SCOPED_TRACE(command);
            const std::optional<std::string> out = runTool(command);
            // A tool that was found but fails on the picture fails the test; it does not count as
            // a missing tool.
            ASSERT_TRUE(out);
            const std::optional<RgbaImage> theirs = parsePpm(*out);
            ASSERT_TRUE(theirs);
            expectSameRgb(*ours.image, *theirs);
        }
        removeFile(path);
    }
}

} // namespace
} // namespace tarkun
