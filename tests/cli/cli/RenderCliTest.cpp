// tarkun-cli render run as a process: pictures, palettes and briefing pages as PNG files,
// read back with libpng.

#include "briefing/codec/TxbCodec.h"
#include "picture/PcxPicture.h"
#include "support/CliFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <png.h>

namespace tarkun {
namespace {

using test::readPngFile;

// 320 x 200, colour (x / 2) % 256; palette entry i = (i, 255 - i, 0).
IndexedImage background()
{
    IndexedImage image;
    image.width = 320;
    image.height = 200;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            image.pixels.push_back(static_cast<uint8_t>(x / 2 % 256));
    for (int i = 0; i < 256; ++i) {
        image.palette[static_cast<size_t>(i * 3)] = static_cast<uint8_t>(i);
        image.palette[static_cast<size_t>(i * 3 + 1)] = static_cast<uint8_t>(255 - i);
    }
    return image;
}

struct RenderCli : test::ArchiveTest {
    void SetUp() override
    {
        std::string palette(768, '\0');
        palette[3 * 5] = 63; // colour 5 is red
        const std::string briefing = "$S1\r\n$ZBACK.PCX\r\n\r\nHello\r\n$P\r\n$Znone.pcx\r\nThere\r\n$S9\r\n";
        writeArchive({{"BACK.PCX", encodePcx(background())},
                      {"GAME.256", palette},
                      {"M.TXB", encodeTxb(briefing)},
                      {"README.TXT", "hi"}});
    }
    // tarkun-cli render ARCHIVE ARGS...
    test::RunResult render(std::vector<std::string> args)
    {
        args.insert(args.begin(), "render");
        return runOnArchive(args);
    }
};

TEST_F(RenderCli, PicturesAndPalettesAsPng)
{
    test::RunResult r = render({"back.pcx", "-o", dir.file("back.png")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("PCX, 320 x 200, 256 colours"), std::string::npos);
    std::optional<RgbaImage> png = readPngFile(dir.file("back.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(*png, toRgba(background()));
    EXPECT_EQ(test::readFile(dir.file("back.png"))[25], 3); // a palette PNG, as the picture has one
    // "-o -" is stdout: the same PNG.
    test::RunResult piped = render({"back.pcx", "-o", "-"});
    ASSERT_EQ(piped.code, 0) << piped.err;
    EXPECT_EQ(piped.out, test::readFile(dir.file("back.png")));

    r = render({"GAME.256", "-o", dir.file("pal.png"), "--scale", "2"});
    ASSERT_EQ(r.code, 0) << r.err;
    png = readPngFile(dir.file("pal.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 16 * 16 * 2);
    EXPECT_EQ(png->at(5 * 32 + 3, 3), 0xFF0000FFu);
    EXPECT_EQ(png->at(4 * 32 + 3, 3), 0x000000FFu);
}

TEST_F(RenderCli, BriefingPagesOverTheirBackground)
{
    test::RunResult r = render({"m.txb", "--section", "1", "--page", "1", "-o", dir.file("p1.png")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Background: BACK.PCX"), std::string::npos) << r.err;
    std::optional<RgbaImage> png = readPngFile(dir.file("p1.png"));
    ASSERT_TRUE(png);
    const RgbaImage back = toRgba(background());
    EXPECT_EQ(png->at(300, 190), back.at(300, 190)); // no text there
    int changed = 0;
    for (int y = 8; y < 14; ++y)
        for (int x = 9; x < 40; ++x)
            changed += png->at(x, y) != back.at(x, y);
    EXPECT_GT(changed, 10); // "Hello" on the line after the empty one

    r = render({"m.txb", "--page", "2", "-o", dir.file("p2.png")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("NONE.PCX is not in this archive"), std::string::npos) << r.err;
}

TEST_F(RenderCli, DescentOneLayoutOnRequestOrByTheArchive)
{
    test::RunResult r = render({"m.txb", "--game", "1", "-o", dir.file("d1.png")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Laid out as Descent I does."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("BRIEF01.PCX is one of the game's own pictures"), std::string::npos) << r.err;

    r = render({"m.txb", "-o", dir.file("d2.png")}); // the archive has no Descent I mission or levels
    EXPECT_NE(r.err.find("Laid out as Descent II does."), std::string::npos) << r.err;
    test::writeFile(hog, test::hogBytes({{"M.MSN", "name = m\r\n"}, {"M.TXB", encodeTxb("$S9\r\nA\r\n")}}));
    r = render({"m.txb", "-o", dir.file("d1b.png")});
    EXPECT_NE(r.err.find("Laid out as Descent I does."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("VENUS01.PCX"), std::string::npos) << r.err; // section 9 is level 5
    EXPECT_EQ(render({"m.txb", "--game", "3", "-o", dir.file("x.png")}).code, 2);
}

TEST_F(RenderCli, WhatCannotBeRenderedIsTold)
{
    const struct {
        std::vector<std::string> args;
        int code;
        const char* message;
    } cases[] = {
        {{"m.txb", "--section", "7", "-o", dir.file("x.png")}, 1, "no section 7 in M.TXB; its sections are 1, 9"},
        {{"m.txb", "--page", "3", "-o", dir.file("x.png")}, 1, "has 2 page(s), not 3"},
        {{"readme.txt", "-o", dir.file("x.png")}, 1, "nothing to render"},
        {{"back.pcx", "--page", "2", "-o", dir.file("x.png")}, 2, "belong to briefings"},
        {{"back.pcx"}, 2, "needs -o FILE.png"},
        {{"gone.pcx", "-o", dir.file("x.png")}, 1, "no entry gone.pcx"},
    };
    for (const auto& c : cases) {
        const test::RunResult r = render(c.args);
        EXPECT_EQ(r.code, c.code) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Enlarging a large picture into gigabytes is refused before the memory is taken.
    IndexedImage large;
    large.width = large.height = 1500;
    large.pixels.assign(1500 * 1500, 7);
    hog = dir.file("large.hog");
    test::writeFile(hog, test::hogBytes({{"LARGE.PCX", encodePcx(large)}}));
    const test::RunResult big = render({"large.pcx", "--scale", "6", "-o", dir.file("x.png")});
    EXPECT_EQ(big.code, 1);
    EXPECT_NE(big.err.find("--scale 6 would make a picture of 9000 x 9000 pixels"), std::string::npos) << big.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.png")));
}

// Output named as the archive itself, or as a link to it, is refused: replacing the archive
// with a picture or a text would lose every entry.
TEST_F(RenderCli, TheArchiveIsNeverReplacedByOutput)
{
    std::filesystem::create_symlink(hog, dir.file("link"));
    const std::string before = test::readFile(hog);
    for (const std::string& target : {hog, dir.file("link")}) {
        const test::RunResult rendered = render({"back.pcx", "-o", target});
        EXPECT_EQ(rendered.code, 1) << target;
        EXPECT_NE(rendered.err.find("is the HOG file itself"), std::string::npos) << rendered.err;
        const test::RunResult decoded = test::runProgram({test::CliPath, "txb", "decode", hog, "m.txb", "-o", target});
        EXPECT_EQ(decoded.code, 1) << target;
        EXPECT_NE(decoded.err.find("is the HOG file itself"), std::string::npos) << decoded.err;
        EXPECT_EQ(test::readFile(hog), before);
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));
    }
}

} // namespace
} // namespace tarkun

namespace tarkun {
namespace {

TEST_F(RenderCli, BriefingPagesAt640By480)
{
    test::RunResult r = render({"m.txb", "--resolution", "640x480", "-o", dir.file("hi.png")});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::optional<RgbaImage> png = readPngFile(dir.file("hi.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 640);
    EXPECT_EQ(png->height, 480);
    EXPECT_NE(r.err.find("Screen: 640x480."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("FONT3-1H.FNT is not in the archive"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot be known exactly"), std::string::npos) << r.err;
    EXPECT_EQ(render({"m.txb", "--resolution", "800x600", "-o", dir.file("x.png")}).code, 2);
    EXPECT_EQ(render({"back.pcx", "--resolution", "640x480", "-o", dir.file("x.png")}).code, 2);
}

} // namespace
} // namespace tarkun
