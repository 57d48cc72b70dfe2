// tarkun-cli render --thumbnail, as the file managers' thumbnailer runs it.

#include "briefing/codec/TxbCodec.h"
#include "picture/PcxPicture.h"
#include "support/CliFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <png.h>

namespace tarkun {
namespace {

using test::readPngFile;

IndexedImage picture(int width, int height, uint8_t colour)
{
    IndexedImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width * height), colour);
    image.palette[static_cast<size_t>(colour) * 3] = 255;
    return image;
}

// The briefing's background, when the archive holds it, before the first picture; the
// first picture otherwise (the demo's backgrounds are the game's own); fitted into the size.
TEST(ThumbnailCli, TheBriefingBackgroundElseTheFirstPicture)
{
    test::TempDir dir;
    const std::string hog = dir.file("m.hog");
    test::writeFile(hog, test::hogBytes({{"FIRST.PCX", encodePcx(picture(10, 10, 1))},
                                         {"BACK.PCX", encodePcx(picture(320, 200, 2))},
                                         {"M.TXB", encodeTxb("$S1\r\n$ZBACK.PCX\r\nHello\r\n")}}));
    const struct {
        std::string archive;
        int width, height;
    } cases[] = {
        {hog, 160, 100},
        {std::string(TARKUN_BIN_DIR) + "/../share/demo.hog", 128, 80}, // DEMOPIC.PCX, 64 x 40
    };
    for (const auto& c : cases) {
        const test::RunResult r = test::runTool({"render", c.archive, "--thumbnail", "160", "-o", dir.file("t.png")});
        EXPECT_EQ(r.code, 0) << r.err;
        const std::optional<RgbaImage> thumb = readPngFile(dir.file("t.png"));
        ASSERT_TRUE(thumb) << c.archive;
        EXPECT_EQ(std::max(thumb->width, thumb->height), 160) << c.archive;
        EXPECT_EQ(thumb->width * c.height, thumb->height * c.width) << c.archive;
    }

    test::writeFile(hog, test::hogBytes({{"README.TXT", "no pictures"}}));
    const std::pair<std::vector<std::string>, int> refused[] = {
        {{"render", hog, "--thumbnail", "128", "-o", dir.file("n.png")}, 1},
        {{"render", hog, "--thumbnail", "0", "-o", dir.file("n.png")}, 2},
        {{"render", hog, "readme.txt", "--thumbnail", "128", "-o", dir.file("n.png")}, 2},
    };
    for (const auto& [args, code] : refused) {
        const test::RunResult r = test::runTool(args);
        EXPECT_EQ(r.code, code) << r.err;
        EXPECT_EQ(r.err.rfind("tarkun-cli: ", 0), 0u) << r.err;
    }
    EXPECT_FALSE(fileExists(dir.file("n.png")));
}

} // namespace
} // namespace tarkun
