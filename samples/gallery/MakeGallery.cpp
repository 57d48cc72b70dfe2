// Builds the demo gallery file from pictures drawn here: three backgrounds, each with a
// descriptor, a low- (320x200) and a high-resolution (640x480) PCX picture, two of them
// with a 100x75 preview bitmap. The entries are added the way the add dialog adds them.

#include "common/Feedback.h"
#include "common/File.h"
#include "gallery/GalleryAdd.h"
#include "gallery/IndexedPictures.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

using namespace tarkun;

namespace {

// Prints every message and remembers that one came.
class PrintingFeedback : public SilentFeedback {
public:
    // Set by the first message and not cleared again, so main can test it after each addBackground
    // and catch a message even when the call returned true.
    bool failed = false;
    void message(const std::string& text) override
    {
        std::fprintf(stderr, "tarkun_make_gallery: %s\n", text.c_str());
        failed = true;
    }
};

struct SampleColour {
    double R, G, B;
};

// A palette running through the given colours.
std::array<uint8_t, 768> ramp(std::initializer_list<SampleColour> stops)
{
    // Spreads the 256 palette entries evenly over the stops and blends linearly between the two
    // neighbours of each. It needs at least two stops, because s.size() - 2 is unsigned. With four
    // stops, entry 128 gives t = 1.506, so it lies 0.506 of the way from stop 1 to stop 2.
    std::vector<SampleColour> s(stops);
    std::array<uint8_t, 768> palette{};
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0 * static_cast<double>(s.size() - 1);
        // At i = 255, t equals the last stop's index, and k + 1 would lie past the end. Holding k
        // at the last but one makes f exactly 1, which gives the last colour itself.
        const size_t k = std::min(static_cast<size_t>(t), s.size() - 2);
        const double f = t - static_cast<double>(k);
        const SampleColour& a = s[k];
        const SampleColour& b = s[k + 1];
        palette[static_cast<size_t>(i) * 3] = static_cast<uint8_t>(a.R + (b.R - a.R) * f);
        palette[static_cast<size_t>(i) * 3 + 1] = static_cast<uint8_t>(a.G + (b.G - a.G) * f);
        palette[static_cast<size_t>(i) * 3 + 2] = static_cast<uint8_t>(a.B + (b.B - a.B) * f);
    }
    return palette;
}

// Draws a picture from a shade function over the unit square (0..1 each way).
IndexedImage draw(int w, int h, const std::array<uint8_t, 768>& palette,
                   const std::function<double(double, double)>& shade)
{
    IndexedImage image;
    image.width = w;
    image.height = h;
    image.palette = palette;
    image.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double v = shade((x + 0.5) / w, (y + 0.5) / h);
            image.pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
        }
    return image;
}

double Hash(double x, double y)
{
    const double s = std::sin(x * 127.1 + y * 311.7) * 43758.5453;
    return s - std::floor(s);
}

// A nebula: soft clouds with stars.
double nebula(double x, double y, int scale)
{
    const double cloud = 0.35 + 0.25 * std::sin(x * 7 + std::sin(y * 5) * 2) * std::cos(y * 6 - x * 3) +
                         0.15 * std::sin((x + y) * 17);
    // Stars are decided per grid cell, not per pixel, so all pixels in a cell agree. Scale 1 has
    // 160 by 100 cells, which makes a star 2 by 2 pixels at 320x200; scale 2 doubles the grid for
    // the 640x480 picture. About one cell in 200 passes the 0.995 test.
    const double gx = std::floor(x * 160 * scale), gy = std::floor(y * 100 * scale);
    return Hash(gx, gy) > 0.995 ? 1.0 : cloud * (1.0 - 0.5 * y);
}

// Dunes under a sunset sky.
double dunes(double x, double y)
{
    // The horizon's height, between 0.42 and 0.68, with y growing downwards. Above it the shade
    // climbs from 0.55 to 0.95, the upper part of the palette; the sand below starts near 0.5 and
    // darkens downwards with ripples of 0.1.
    const double ridge = 0.55 + 0.08 * std::sin(x * 9) + 0.05 * std::sin(x * 23 + 1);
    if (y < ridge)
        return 0.55 + 0.4 * (y / ridge);
    return 0.5 * (1.0 - (y - ridge)) + 0.1 * std::sin((x * 40) + y * 80);
}

// A tunnel of grid lines.
double tunnel(double x, double y)
{
    const double dx = x - 0.5, dy = y - 0.5;
    // The small addition keeps the division for depth finite at the very centre.
    const double r = std::sqrt(dx * dx + dy * dy) + 1e-6;
    const double depth = 0.1 / r, angle = std::atan2(dy, dx);
    // Rings come from depth and spokes from the angle, one each pi / 8, so 16 in all. atan2 can be
    // negative and fmod keeps the sign, so without the added 4 pi every negative angle would count
    // as a line.
    const bool line = std::fmod(depth, 0.25) < 0.03 || std::fmod(angle + 4 * M_PI, M_PI / 8) < 0.04;
    return (line ? 0.9 : 0.15) * std::min(1.0, r * 2.2);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: tarkun_make_gallery WORK_DIR OUT.tkg\n");
        return 2;
    }
    try {
        const std::string work = std::string(argv[1]) + "/";
        const std::string out = argv[2];
        struct Sample {
            const char* Short;
            const char* longName;
            bool preview;
            std::array<uint8_t, 768> palette;
            std::function<double(double, double, int)> shade;
        };
        const Sample samples[] = {
            {"NEBULA", "Violet nebula", true, ramp({{0, 0, 8}, {60, 20, 110}, {200, 90, 200}, {255, 255, 255}}),
             [](double x, double y, int s) { return nebula(x, y, s); }},
            {"DUNES", "Dunes at dusk", true, ramp({{20, 10, 10}, {150, 80, 30}, {250, 170, 80}, {120, 150, 230}}),
             [](double x, double y, int) { return dunes(x, y); }},
            {"TUNNEL", "Green tunnel", false, ramp({{0, 0, 0}, {10, 80, 30}, {120, 255, 140}}),
             [](double x, double y, int) { return tunnel(x, y); }},
        };

        PrintingFeedback feedback;
        HogArchive hog(feedback);
        removeFile(out);
        if (!hog.createNew(out))
            return 1;
        for (const Sample& s : samples) {
            const std::string base = work + s.Short;
            writeFileAtomically(base + ".pcx",
                                encodePcx(draw(320, 200, s.palette, [&](double x, double y) { return s.shade(x, y, 1); })));
            writeFileAtomically(base + "b.pcx",
                                encodePcx(draw(640, 480, s.palette, [&](double x, double y) { return s.shade(x, y, 2); })));
            NewBackground b{"Tarkun", s.longName, s.Short, "", base + ".pcx", base + "b.pcx"};
            if (s.preview) {
                writeFileAtomically(base + ".bmp",
                                    encodeBmp(draw(100, 75, s.palette, [&](double x, double y) { return s.shade(x, y, 1); })));
                b.preview = base + ".bmp";
            }
            if (!addBackground(hog, b) || feedback.failed) {
                removeFile(out);
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarkun_make_gallery: %s\n", e.what());
        return 1;
    }
    return 0;
}
