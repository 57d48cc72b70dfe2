#include "picture/IffPicture.h"
#include "common/UserText.h"

#include "picture/VgaPalette.h"

#include <algorithm>
#include <cstring>

namespace tarkun {

namespace {

// Big-endian. Each byte passes through uint8_t so that a char above 0x7F is not sign-extended over
// its neighbours. There is no bounds check: the caller makes sure that p + 3 is inside b.
uint32_t be32(const std::string& b, size_t p)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(b[p])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[p + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[p + 2])) << 8 | static_cast<uint8_t>(b[p + 3]);
}

int be16(const std::string& b, size_t p)
{
    return static_cast<uint8_t>(b[p]) << 8 | static_cast<uint8_t>(b[p + 1]);
}

// A chunk or form name as a message can show it: as it is when printable, else in hex, so a
// damaged file writes no control bytes to the terminal.
std::string shownId(const std::string& id)
{
    // Bytes from 0x80 up fail this test whether char is signed or not, so a name such as 00 FF 41
    // 42 comes out as 0x00FF4142.
    if (std::all_of(id.begin(), id.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        return "\"" + id + "\"";
    static const char Hex[] = "0123456789ABCDEF";
    std::string out = "0x";
    for (const char c : id) {
        // The cast comes before the shift: a negative char would index in front of the table.
        out += Hex[static_cast<uint8_t>(c) >> 4];
        out += Hex[static_cast<uint8_t>(c) & 0xF];
    }
    return out;
}

constexpr uint32_t CamgHam = 0x800;
constexpr uint32_t CamgHalfBright = 0x80;

// byteRun1: a control byte n of 0..127 copies the next n + 1 bytes, -1..-127 repeats the
// next byte 1 - n times, -128 does nothing. Decoded as one stream up to total bytes.
bool unpackByteRun1(const std::string& b, size_t pos, size_t end, size_t total, std::vector<uint8_t>& out,
                    std::string& error)
{
    out.reserve(total);
    while (out.size() < total) {
        if (pos >= end) {
            error = userText("picture.data.early", "The picture data ends early: %1 of %2 bytes are there.").inCodePage().arg(out.size(), total);
            return false;
        }
        const auto n = static_cast<int8_t>(b[pos++]);
        if (n >= 0) {
            const size_t count = static_cast<size_t>(n) + 1;
            if (pos + count > end) {
                error = userText("picture.data.inLiterals", "The picture data ends inside a run of literal bytes.").inCodePage();
                return false;
            }
            const size_t take = std::min(count, total - out.size());
            out.insert(out.end(), b.begin() + static_cast<ptrdiff_t>(pos), b.begin() + static_cast<ptrdiff_t>(pos + take));
            pos += count;
        } else if (n != -128) {
            if (pos >= end) {
                error = userText("picture.data.inRun", "The picture data ends inside a run.").inCodePage();
                return false;
            }
            const size_t count = static_cast<size_t>(1 - n);
            out.insert(out.end(), std::min(count, total - out.size()), static_cast<uint8_t>(b[pos++]));
        }
    }
    return true;
}

PictureResult iffPaletteSwatches(const std::vector<uint8_t>& cmap)
{
    constexpr int Cell = 16;
    const int colours = static_cast<int>(cmap.size() / 3);
    const int rows = (colours + 15) / 16;
    IndexedImage indexed;
    indexed.width = 16;
    indexed.height = rows;
    std::copy(cmap.begin(), cmap.begin() + colours * 3, indexed.palette.begin());
    for (int i = 0; i < 16 * rows; ++i)
        indexed.pixels.push_back(static_cast<uint8_t>(std::min(i, colours - 1)));
    PictureResult result;
    result.image = paletteSwatches(indexed.palette, Cell, colours);
    result.indexed = std::move(indexed);
    result.description = (colours == 1 ? userText("picture.iff.paletteOne", "IFF palette, %1 colour (no picture)").inCodePage()
                                       : userText("picture.iff.palette", "IFF palette, %1 colours (no picture)").inCodePage())
                             .arg(colours);
    return result;
}

} // namespace

PictureResult readIff(const std::string& bytes)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "FORM") != 0)
        return pictureError(userText("picture.iff.noForm", "Not an IFF picture: it does not start with FORM.").inCodePage());
    const std::string type = bytes.substr(8, 4);
    const bool pbm = type == "PBM ";
    if (!pbm && type != "ILBM")
        return pictureError(userText("picture.iff.formType", "Not an IFF picture: the FORM holds %1, not ILBM or PBM.").inCodePage().arg(shownId(type)));
    const size_t formEnd = std::min<size_t>(bytes.size(), static_cast<size_t>(be32(bytes, 4)) + 8);

    bool haveHeader = false;
    int width = 0, height = 0, planes = 0, masking = 0, compression = 0, transparent = 0;
    uint32_t camg = 0;
    std::vector<uint8_t> cmap;
    size_t body = 0, bodyEnd = 0;
    for (size_t pos = 12; pos + 8 <= formEnd;) {
        const std::string id = bytes.substr(pos, 4);
        const size_t size = be32(bytes, pos + 4);
        const size_t data = pos + 8;
        if (size > formEnd - data)
            return pictureError(userText("picture.iff.chunkPastEnd", "The IFF file is damaged: its %1 chunk runs past the end of the file.").inCodePage().arg(shownId(id)));
        if (id == "BMHD") {
            if (size < 20)
                return pictureError(userText("picture.iff.bmhdSize", "The IFF file is damaged: its BMHD header is %1 bytes, not 20.").inCodePage().arg(size));
            width = be16(bytes, data);
            height = be16(bytes, data + 2);
            planes = static_cast<uint8_t>(bytes[data + 8]);
            masking = static_cast<uint8_t>(bytes[data + 9]);
            compression = static_cast<uint8_t>(bytes[data + 10]);
            transparent = be16(bytes, data + 12);
            haveHeader = true;
        } else if (id == "CMAP") {
            cmap.assign(bytes.begin() + static_cast<ptrdiff_t>(data),
                        bytes.begin() + static_cast<ptrdiff_t>(data + std::min<size_t>(size, 768)));
        } else if (id == "CAMG" && size >= 4) {
            camg = be32(bytes, data);
        } else if (id == "BODY") {
            body = data;
            bodyEnd = data + size;
        }
        pos = data + size + (size & 1);
    }
    // A palette on its own (a CMAP and no BODY, as paint programs and ppmtoilbm -cmaponly
    // write it): its colours as swatches, 16 to a row.
    if (body == 0 && cmap.size() >= 3)
        return iffPaletteSwatches(cmap);
    if (!haveHeader)
        return pictureError(userText("picture.iff.noBmhd", "The IFF file is damaged: it has no BMHD header.").inCodePage());
    if (body == 0)
        return pictureError(userText("picture.iff.noBody", "The IFF file is damaged: it has no BODY with the picture.").inCodePage());
    if (!pictureSizeFits(width, height))
        return pictureError(userText("picture.iff.size", "The IFF header is damaged: the picture would be %1 x %2 pixels.").inCodePage().arg(width, height));
    if (compression > 1)
        return pictureError(userText("picture.iff.compression", "Unknown IFF compression %1.").inCodePage().arg(compression));
    if (camg & CamgHam)
        return pictureError(userText("picture.iff.ham", "HAM pictures are not supported.").inCodePage());
    if (pbm ? planes != 8 : !((planes >= 1 && planes <= 8) || planes == 24))
        return pictureError(userText("picture.iff.planes", "Unsupported IFF picture: %1 planes.").inCodePage().arg(planes));

    const size_t w = static_cast<size_t>(width);
    const bool maskPlane = masking == 1 && !pbm;
    const size_t planeBytes = (w + 15) / 16 * 2;
    const size_t rowBytes = pbm ? w + (w & 1) : planeBytes * static_cast<size_t>(planes + (maskPlane ? 1 : 0));
    const size_t total = rowBytes * static_cast<size_t>(height);
    const size_t bodyBytes = bodyEnd - body;
    // Two bytes of byteRun1 give at most 128: refuse a header the BODY cannot fill.
    const size_t most = compression == 1 ? bodyBytes / 2 * 128 + bodyBytes % 2 : bodyBytes;
    if (total > most)
        return pictureError(userText("picture.iff.tooMuch", "The IFF picture data is damaged: its header claims %1 bytes of picture, "
                                                            "more than its %2 bytes of data can hold.").inCodePage()
                                .arg(total, bodyBytes));
    std::vector<uint8_t> raw;
    if (compression == 1) {
        std::string error;
        if (!unpackByteRun1(bytes, body, bodyEnd, total, raw, error))
            return pictureError(error);
    } else {
        raw.assign(bytes.begin() + static_cast<ptrdiff_t>(body), bytes.begin() + static_cast<ptrdiff_t>(body + total));
    }

    RgbaImage image(width, height);
    IndexedImage indexed;
    const bool paletted = planes <= 8;
    if (paletted) {
        const size_t colours = static_cast<size_t>(1) << planes;
        if (cmap.empty()) {
            for (size_t i = 0; i < colours; ++i)
                for (size_t c = 0; c < 3; ++c)
                    indexed.palette[i * 3 + c] = static_cast<uint8_t>(i * 255 / (colours - 1 ? colours - 1 : 1));
        } else {
            std::copy(cmap.begin(), cmap.begin() + static_cast<ptrdiff_t>(cmap.size() / 3 * 3), indexed.palette.begin());
        }
        if ((camg & CamgHalfBright) && planes == 6)
            for (size_t i = 32; i < 64; ++i)
                for (size_t c = 0; c < 3; ++c)
                    indexed.palette[i * 3 + c] = static_cast<uint8_t>(indexed.palette[(i - 32) * 3 + c] / 2);
        indexed.width = width;
        indexed.height = height;
        indexed.pixels.resize(w * static_cast<size_t>(height));
    }
    // A row's values gathered plane by plane, a byte of eight pixels at a time: the largest
    // true-colour picture takes a fraction of the time a bit test per pixel and plane does.
    std::vector<uint32_t> values(w);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = raw.data() + static_cast<size_t>(y) * rowBytes;
        if (pbm) {
            std::copy(row, row + w, values.begin());
        } else {
            std::fill(values.begin(), values.end(), 0u);
            for (int p = 0; p < planes; ++p) {
                const uint8_t* plane = row + static_cast<size_t>(p) * planeBytes;
                const uint32_t bit = 1u << p;
                for (size_t x0 = 0; x0 < w; x0 += 8) {
                    const uint8_t bits = plane[x0 / 8];
                    if (bits == 0)
                        continue;
                    const size_t n = std::min<size_t>(8, w - x0);
                    for (size_t i = 0; i < n; ++i)
                        if (bits & (0x80 >> i))
                            values[x0 + i] |= bit;
                }
            }
        }
        uint8_t* out = image.pixels.data() + static_cast<size_t>(y) * w * 4;
        for (size_t x = 0; x < w; ++x, out += 4) {
            const uint32_t value = values[x];
            bool opaque = true;
            if (maskPlane)
                opaque = row[static_cast<size_t>(planes) * planeBytes + x / 8] & (0x80 >> (x % 8));
            else if (masking == 2 && paletted)
                opaque = static_cast<int>(value) != transparent;
            if (paletted) {
                indexed.pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(value);
                const uint8_t* c = indexed.palette.data() + static_cast<size_t>(value) * 3;
                out[0] = c[0];
                out[1] = c[1];
                out[2] = c[2];
            } else {
                out[0] = static_cast<uint8_t>(value);
                out[1] = static_cast<uint8_t>(value >> 8);
                out[2] = static_cast<uint8_t>(value >> 16);
            }
            out[3] = opaque ? 0xFF : 0x00;
        }
    }
    PictureResult result;
    result.description = (paletted ? userText("picture.iff.paletted", "IFF %1, %2 x %3, %4 colours").inCodePage().arg(pbm ? "PBM" : "ILBM", width, height, 1 << planes)
                                   : userText("picture.iff.trueColour", "IFF %1, %2 x %3, true colour").inCodePage().arg(pbm ? "PBM" : "ILBM", width, height));
    if (maskPlane)
        result.description += userText("picture.iff.mask", ", with a mask").inCodePage().arg();
    else if (masking == 2)
        result.description += userText("picture.iff.transparent", ", colour %1 transparent").inCodePage().arg(transparent);
    result.image = std::move(image);
    if (paletted)
        result.indexed = std::move(indexed);
    return result;
}

} // namespace tarkun
