// tarkun-cli render run as a process: pictures, palettes and briefing pages as PNG files,
// read back with libpng.

#include "briefing/TXBCodec.h"
#include "picture/PcxPicture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <png.h>

namespace tarkun {
namespace {

const std::string Cli = std::string(TARKUN_BIN_DIR) + "/tarkun-cli";

std::optional<TRgbaImage> ReadPng(const std::string& path)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return std::nullopt;
    png.format = PNG_FORMAT_RGBA;
    TRgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.Pixels.data(), 0, nullptr))
        return std::nullopt;
    return image;
}

// 320 x 200, colour (x / 2) % 256; palette entry i = (i, 255 - i, 0).
TIndexedImage Background()
{
    TIndexedImage image;
    image.Width = 320;
    image.Height = 200;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            image.Pixels.push_back(static_cast<uint8_t>(x / 2 % 256));
    for (int i = 0; i < 256; ++i) {
        image.Palette[static_cast<size_t>(i * 3)] = static_cast<uint8_t>(i);
        image.Palette[static_cast<size_t>(i * 3 + 1)] = static_cast<uint8_t>(255 - i);
    }
    return image;
}

struct RenderCli : ::testing::Test {
    test::TTempDir dir;
    std::string hog = dir.File("m.hog");
    void SetUp() override
    {
        std::string palette(768, '\0');
        palette[3 * 5] = 63; // colour 5 is red
        const std::string briefing = "$S1\r\n$ZBACK.PCX\r\n\r\nHello\r\n$P\r\n$Znone.pcx\r\nThere\r\n$S9\r\n";
        test::WriteFile(hog, test::HogBytes({{"BACK.PCX", EncodePcx(Background())},
                                             {"GAME.256", palette},
                                             {"M.TXB", EncodeTXB(briefing)},
                                             {"README.TXT", "hi"}}));
    }
    test::TRunResult Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {Cli, "render", hog});
        return test::RunProgram(args);
    }
};

TEST_F(RenderCli, PicturesAndPalettesAsPng)
{
    test::TRunResult r = Run({"back.pcx", "-o", dir.File("back.png")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("PCX, 320 x 200, 256 colours"), std::string::npos);
    std::optional<TRgbaImage> png = ReadPng(dir.File("back.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(*png, ToRgba(Background()));
    // "-o -" is stdout: the same PNG.
    test::TRunResult piped = Run({"back.pcx", "-o", "-"});
    ASSERT_EQ(piped.Code, 0) << piped.Err;
    EXPECT_EQ(piped.Out, test::ReadFile(dir.File("back.png")));

    r = Run({"GAME.256", "-o", dir.File("pal.png"), "--scale", "2"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    png = ReadPng(dir.File("pal.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width, 16 * 16 * 2);
    EXPECT_EQ(png->At(5 * 32 + 3, 3), 0xFF0000FFu);
    EXPECT_EQ(png->At(4 * 32 + 3, 3), 0x000000FFu);
}

TEST_F(RenderCli, BriefingPagesOverTheirBackground)
{
    test::TRunResult r = Run({"m.txb", "--section", "1", "--page", "1", "-o", dir.File("p1.png")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("Background: BACK.PCX"), std::string::npos) << r.Err;
    std::optional<TRgbaImage> png = ReadPng(dir.File("p1.png"));
    ASSERT_TRUE(png);
    const TRgbaImage back = ToRgba(Background());
    EXPECT_EQ(png->At(300, 190), back.At(300, 190)); // no text there
    int changed = 0;
    for (int y = 8; y < 14; ++y)
        for (int x = 9; x < 40; ++x)
            changed += png->At(x, y) != back.At(x, y);
    EXPECT_GT(changed, 10); // "Hello" on the line after the empty one

    r = Run({"m.txb", "--page", "2", "-o", dir.File("p2.png")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("NONE.PCX is not in this archive"), std::string::npos) << r.Err;
}

TEST_F(RenderCli, DescentOneLayoutOnRequestOrByTheArchive)
{
    test::TRunResult r = Run({"m.txb", "--game", "1", "-o", dir.File("d1.png")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Err.find("Laid out as Descent I does."), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("BRIEF01.PCX is one of the game's own pictures"), std::string::npos) << r.Err;

    r = Run({"m.txb", "-o", dir.File("d2.png")}); // the archive has no Descent I mission or levels
    EXPECT_NE(r.Err.find("Laid out as Descent II does."), std::string::npos) << r.Err;
    test::WriteFile(hog, test::HogBytes({{"M.MSN", "name = m\r\n"}, {"M.TXB", EncodeTXB("$S9\r\nA\r\n")}}));
    r = Run({"m.txb", "-o", dir.File("d1b.png")});
    EXPECT_NE(r.Err.find("Laid out as Descent I does."), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("VENUS01.PCX"), std::string::npos) << r.Err; // section 9 is level 5
    EXPECT_EQ(Run({"m.txb", "--game", "3", "-o", dir.File("x.png")}).Code, 2);
}

TEST_F(RenderCli, WhatCannotBeRenderedIsTold)
{
    const struct {
        std::vector<std::string> Args;
        int Code;
        const char* Message;
    } cases[] = {
        {{"m.txb", "--section", "7", "-o", dir.File("x.png")}, 1, "no section 7 in M.TXB; its sections are 1, 9"},
        {{"m.txb", "--page", "3", "-o", dir.File("x.png")}, 1, "has 2 page(s), not 3"},
        {{"readme.txt", "-o", dir.File("x.png")}, 1, "nothing to render"},
        {{"back.pcx", "--page", "2", "-o", dir.File("x.png")}, 2, "belong to briefings"},
        {{"back.pcx"}, 2, "needs -o FILE.png"},
        {{"gone.pcx", "-o", dir.File("x.png")}, 1, "no entry gone.pcx"},
    };
    for (const auto& c : cases) {
        const test::TRunResult r = Run(c.Args);
        EXPECT_EQ(r.Code, c.Code) << c.Message;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    }
    // Enlarging a large picture into gigabytes is refused before the memory is taken.
    TIndexedImage large;
    large.Width = large.Height = 1500;
    large.Pixels.assign(1500 * 1500, 7);
    hog = dir.File("large.hog");
    test::WriteFile(hog, test::HogBytes({{"LARGE.PCX", EncodePcx(large)}}));
    const test::TRunResult big = Run({"large.pcx", "--scale", "6", "-o", dir.File("x.png")});
    EXPECT_EQ(big.Code, 1);
    EXPECT_NE(big.Err.find("--scale 6 would make a picture of 9000 x 9000 pixels"), std::string::npos) << big.Err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.png")));
}

} // namespace
} // namespace tarkun
