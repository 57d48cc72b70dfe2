// Builds the demo archive from the sample files in this folder and a few small binary
// files made here: a palette, two small levels and a picture.
//
//   tarkun_make_demo SAMPLES_DIR OUT.hog OUT.mn2

#include "briefing/codec/TxbCodec.h"
#include "common/File.h"
#include "support/LevelWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

using tarkun::readWholeFile;
using tarkun::writeFileAtomically;

void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Text files the program writes end their lines with CR LF; the sources keep plain LF.
std::string withCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\r')
            continue;
        if (c == '\n')
            out += "\r\n";
        else
            out.push_back(c);
    }
    return out;
}

// Colour i of the demo palette, 8 bits per channel: a dark blue sky ramp, an orange
// ramp and greys.
void paletteColour(int i, int& r, int& g, int& b)
{
    if (i < 96) {
        r = i / 6;
        g = i / 3;
        b = 40 + i * 2;
    } else if (i < 192) {
        int k = i - 96;
        r = 120 + k * 135 / 95;
        g = 40 + k * 150 / 95;
        b = k / 4;
    } else {
        r = g = b = (i - 192) * 4;
    }
}

// A 256-colour palette: 768 bytes of red, green, blue in the games' 6-bit range.
std::string Palette()
{
    std::string out;
    for (int i = 0; i < 256; ++i) {
        int r, g, b;
        paletteColour(i, r, g, b);
        out.push_back(static_cast<char>(r >> 2));
        out.push_back(static_cast<char>(g >> 2));
        out.push_back(static_cast<char>(b >> 2));
    }
    return out;
}

// A small level the games' reader takes: cubes segments in a row with a player start, a
// robot, the reactor and an exit (the tests' level writer makes it).
std::string standInLevel(uint16_t cubes)
{
    return tarkun::test::writeLevel(tarkun::test::rowLevel(cubes));
}

// A 64 by 40 picture in 8-bit run-length PCX with its palette at the end: a planet over a
// sky ramp.
std::string Picture()
{
    const int w = 64, h = 40;
    std::string out(128, '\0');
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version
    out[2] = 1;   // run-length encoding
    out[3] = 8;   // bits per pixel
    auto at16 = [&](size_t pos, uint16_t v) {
        out[pos] = static_cast<char>(v & 0xFF);
        out[pos + 1] = static_cast<char>(v >> 8);
    };
    at16(8, w - 1);
    at16(10, h - 1);
    at16(12, 72);
    at16(14, 72);
    out[65] = 1; // planes
    at16(66, w); // bytes per line
    at16(68, 1); // colour palette
    for (int y = 0; y < h; ++y) {
        std::vector<uint8_t> line(w);
        for (int x = 0; x < w; ++x) {
            double dx = x - 40.0, dy = y - 22.0;
            double d = std::sqrt(dx * dx + dy * dy);
            if (d < 13)
                line[x] = static_cast<uint8_t>(96 + std::min(95.0, (13 - d) * 7 + (x < 40 ? 20 : 0)));
            else
                line[x] = static_cast<uint8_t>(y * 95 / (h - 1));
        }
        for (int x = 0; x < w;) {
            int run = 1;
            while (x + run < w && run < 63 && line[x + run] == line[x])
                ++run;
            if (run > 1 || line[x] >= 0xC0)
                out.push_back(static_cast<char>(0xC0 | run));
            out.push_back(static_cast<char>(line[x]));
            x += run;
        }
    }
    out.push_back(12);
    for (int i = 0; i < 256; ++i) {
        int r, g, b;
        paletteColour(i, r, g, b);
        out.push_back(static_cast<char>(r));
        out.push_back(static_cast<char>(g));
        out.push_back(static_cast<char>(b));
    }
    return out;
}

void addEntry(std::string& hog, const std::string& name, const std::string& data)
{
    std::string field = name;
    field.resize(13, '\0');
    hog += field;
    put32(hog, static_cast<uint32_t>(data.size()));
    hog += data;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "Usage: tarkun_make_demo SAMPLES_DIR OUT.hog OUT.mn2\n");
        return 2;
    }
    try {
        const std::string dir = argv[1];
        const std::string mission = withCrLf(readWholeFile(dir + "/demo.mn2"));
        const std::string briefing = tarkun::encodeTxb(withCrLf(readWholeFile(dir + "/briefing.txt")));
        std::string hog = "DHF";
        addEntry(hog, "README.TXT", withCrLf(readWholeFile(dir + "/readme.txt")));
        addEntry(hog, "DEMO.MN2", mission);
        addEntry(hog, "DEMO.TXB", briefing);
        addEntry(hog, "DEMO.256", Palette());
        addEntry(hog, "LEVEL01.RL2", standInLevel(1));
        addEntry(hog, "LEVEL02.RL2", standInLevel(2));
        addEntry(hog, "DEMOPIC.PCX", Picture());
        writeFileAtomically(argv[2], hog);
        writeFileAtomically(argv[3], mission);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarkun_make_demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
