// Adding a background to a gallery file, read back by the start-up scan; the pictures the
// sample gallery is made of.

#include "gallery/GalleryAdd.h"
#include "gallery/GalleryBrowsing.h"
#include "gallery/GalleryDescriptor.h"
#include "gallery/IndexedPictures.h"
#include "gallery/LoadGalleries.h"
#include "hog/NameHelpers.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

class GalleryAdd : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("TMPDIR");
        oldTmp = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("TMPDIR", temp.Path().c_str(), 1);
        path = dir.File("pics.tkg");
        ASSERT_TRUE(hog.CreateNew(path));
    }
    void TearDown() override
    {
        if (oldTmp)
            ::setenv("TMPDIR", oldTmp->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    std::string Loose(const std::string& name, const std::string& bytes)
    {
        std::string p = files.File(name);
        WriteFile(p, bytes);
        return p;
    }
    bool TempFolderEmpty() const { return std::filesystem::is_empty(temp.Path()); }

    TTempDir dir, files, temp;
    std::optional<std::string> oldTmp;
    std::string path;
    TRecordingFeedback feedback;
    THogFile hog{feedback};
};

TEST_F(GalleryAdd, StoresDescriptorAndPicturesUnderTheBackgroundsNames)
{
    TNewBackground b{"Jane", "Red Sky", "RedSky", "", Loose("low.pcx", "LOW"), Loose("high.pcx", "HIGH")};
    ASSERT_TRUE(AddBackground(hog, b));
    EXPECT_EQ(ReadFile(path), HogBytes({{"RedSky.GDX", "name = Jane\r\nbackground_name = Red Sky\r\n"},
                                        {"RedSky.PCX", "LOW"},
                                        {"RedSkyB.PCX", "HIGH"}}));
    EXPECT_TRUE(TempFolderEmpty());

    b.ShortName = "MOON";
    b.Creator = "Bo";
    b.Preview = Loose("moon.bmp", "BMP");
    ASSERT_TRUE(AddBackground(hog, b));
    EXPECT_EQ(hog.Count, 7);
    EXPECT_EQ(hog.Entry(4).Name, "MOON.GDX");
    EXPECT_EQ(hog.Entry(5).Name, "MOON.BMP");
    EXPECT_TRUE(feedback.Messages.empty());

    // The scan of the next start sees both, with their names and pictures.
    TBackGrounds backgrounds;
    LoadGalleries(backgrounds, {dir.Path().string()}, feedback);
    ASSERT_EQ(backgrounds.BackgroundCount, 2);
    TBackgroundView moon = DescribeBackground(backgrounds, 2, feedback);
    EXPECT_EQ(moon.Name, " Bo");
    EXPECT_EQ(moon.Title, " Red Sky");
    EXPECT_EQ(moon.Previews, std::vector<std::string>{"BMP"});
    EXPECT_EQ(backgrounds.ReadEntry(*backgrounds.FindBackFile(1, BackHighRes)), "HIGH");
}

TEST_F(GalleryAdd, TheEntryJustAddedIsTheOneRenamed)
{
    // An older entry with the picture's name stays as it is; a file name with blanks or
    // longer than an entry name still ends up as the background's picture.
    WriteFile(path, HogBytes({{"low.pcx", "OLD"}}));
    hog.Clear();
    hog.FileName = path;
    ASSERT_TRUE(hog.Analyse());
    TNewBackground b{"J", "L", "SKY", Loose("my preview picture.bmp", "P"), Loose("low.pcx", "NEW"),
                     Loose("very long high name.pcx", "H")};
    ASSERT_TRUE(AddBackground(hog, b));
    EXPECT_EQ(ReadFile(path), HogBytes({{"low.pcx", "OLD"},
                                        {"SKY.GDX", DescriptorText("J", "L")},
                                        {"SKY.BMP", "P"},
                                        {"SKY.PCX", "NEW"},
                                        {"SKYB.PCX", "H"}}));
}

TEST_F(GalleryAdd, AMissingPictureChangesNothing)
{
    const std::string before = ReadFile(path);
    std::filesystem::create_directory(files.File("folder.bmp"));
    for (const std::string& preview : {files.File("typed by hand.bmp"), files.File("folder.bmp")}) {
        feedback.Messages.clear();
        TNewBackground b{"J", "L", "SKY", preview, Loose("low.pcx", "L"), Loose("h.pcx", "H")};
        EXPECT_FALSE(AddBackground(hog, b));
        ASSERT_EQ(feedback.Messages.size(), 1u) << preview;
        EXPECT_NE(feedback.Messages[0].find(preview), std::string::npos);
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_EQ(hog.Count, 0);
        EXPECT_TRUE(TempFolderEmpty());
    }
}

TEST_F(GalleryAdd, AFailedDescriptorAddLeavesNoTemporaryFile)
{
    std::filesystem::remove(path); // the archive went away after it was opened
    TNewBackground b{"J", "L", "SKY", "", Loose("low.pcx", "L"), Loose("h.pcx", "H")};
    EXPECT_FALSE(AddBackground(hog, b));
    EXPECT_EQ(feedback.Messages.size(), 1u);
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(GalleryAdd, OkNeedsTextsAndExistingPictures)
{
    const std::string low = Loose("l.pcx", "l"), high = Loose("h.pcx", "h"), gone = files.File("gone.pcx");
    const std::string folder = files.File("folder.pcx");
    std::filesystem::create_directory(folder);
    struct Case {
        TNewBackground B;
        bool Ok;
    };
    const Case cases[] = {
        {{"J", "L", "S", "", low, high}, true},
        {{"J", "L", "S", gone, low, high}, true}, // the preview is not tested
        {{"", "L", "S", "", low, high}, false},
        {{"J", "", "S", "", low, high}, false},
        {{"J", "L", "", "", low, high}, false},
        {{"J", "L", "S", "", gone, high}, false},
        {{"J", "L", "S", "", low, ""}, false},
        {{"J", "L", "S", "", folder, high}, false}, // a folder is no picture file
        {{"J", "L", "S", "", low, folder}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackgroundComplete(c.B), c.Ok) << c.B.Creator << "|" << c.B.LongName << "|" << c.B.ShortName
                                                 << "|" << c.B.LowRes << "|" << c.B.HighRes;
}

TIndexedImage TestImage(int w, int h)
{
    TIndexedImage image;
    image.Width = w;
    image.Height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            // long runs (more than 63), values that need a run byte, and single values
            image.Pixels.push_back(static_cast<uint8_t>(x < 70 ? 0xC5 : (x * 7 + y) & 0xFF));
    for (size_t i = 0; i < image.Palette.size(); ++i)
        image.Palette[i] = static_cast<uint8_t>(255 - i % 256);
    return image;
}

TEST(IndexedPictures, PcxRoundTripAndDamage)
{
    for (auto [w, h] : {std::pair{101, 3}, std::pair{64, 40}, std::pair{1, 1}}) {
        const TIndexedImage image = TestImage(w, h);
        const std::string pcx = EncodePcx(image);
        EXPECT_EQ(pcx[pcx.size() - 769], 12);
        std::optional<TIndexedImage> back = DecodePcx(pcx);
        ASSERT_TRUE(back) << w << "x" << h;
        EXPECT_TRUE(*back == image) << w << "x" << h;
    }
    const std::string pcx = EncodePcx(TestImage(101, 3));
    EXPECT_FALSE(DecodePcx(pcx.substr(0, 128 + 769)));          // no picture data
    EXPECT_FALSE(DecodePcx(pcx.substr(0, pcx.size() - 1)));      // palette cut
    EXPECT_FALSE(DecodePcx(std::string(2000, '\0')));            // not a PCX
}

TEST(IndexedPictures, BmpLayout)
{
    const TIndexedImage image = TestImage(5, 2);
    const std::string bmp = EncodeBmp(image);
    ASSERT_EQ(bmp.size(), 14u + 40 + 1024 + 8 * 2); // rows padded to 4 bytes
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<uint8_t>(bmp[28]), 8);
    // Bottom row first.
    EXPECT_EQ(static_cast<uint8_t>(bmp[1078]), image.Pixels[5]);
    EXPECT_EQ(static_cast<uint8_t>(bmp[1086]), image.Pixels[0]);
}

} // namespace
} // namespace tarkun::test
