// Adding a background to a gallery file, read back by the start-up scan; the pictures the
// sample gallery is made of.

#include "gallery/GalleryAdd.h"
#include "gallery/GalleryBrowsing.h"
#include "gallery/GalleryDescriptor.h"
#include "gallery/IndexedPictures.h"
#include "gallery/LoadGalleries.h"
#include "hog/NameHelpers.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

// Each test gets three separate folders: one for the gallery, one for the pictures offered to it,
// and one that TMPDIR names. Keeping the last apart means that anything found in it after an add
// is a leftover temporary file. SetUp leaves hog open on an empty archive at path.
class GalleryAdd : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("TMPDIR");
        // Copied into a string before setenv runs, because the pointer from getenv may no longer
        // be valid once the variable changes. An empty optional means the variable was not set at
        // all, which differs from being set to an empty text.
        oldTmp = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("TMPDIR", temp.path().c_str(), 1);
        path = dir.file("pics.tkg");
        ASSERT_TRUE(hog.createNew(path));
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a value left behind would point later
        // tests at a folder that is gone.
        if (oldTmp)
            ::setenv("TMPDIR", oldTmp->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    std::string loose(const std::string& name, const std::string& bytes)
    {
        std::string p = files.file(name);
        writeFile(p, bytes);
        return p;
    }
    bool tempFolderEmpty() const { return std::filesystem::is_empty(temp.path()); }

    TempDir dir, files, temp;
    std::optional<std::string> oldTmp;
    std::string path;
    RecordingFeedback feedback;
    HogArchive hog{feedback};
};

TEST_F(GalleryAdd, StoresDescriptorAndPicturesUnderTheBackgroundsNames)
{
    NewBackground b{"Jane", "Red Sky", "RedSky", "", loose("low.pcx", "LOW"), loose("high.pcx", "HIGH")};
    ASSERT_TRUE(addBackground(hog, b));
    EXPECT_EQ(readFile(path), hogBytes({{"RedSky.GDX", "name = Jane\r\nbackground_name = Red Sky\r\n"},
                                        {"RedSky.PCX", "LOW"},
                                        {"RedSkyB.PCX", "HIGH"}}));
    EXPECT_TRUE(tempFolderEmpty());

    b.shortName = "MOON";
    b.creator = "Bo";
    b.preview = loose("moon.bmp", "BMP");
    ASSERT_TRUE(addBackground(hog, b));
    EXPECT_EQ(hog.entryCount(), 7);
    EXPECT_EQ(hog.entry(4).name, "MOON.GDX");
    EXPECT_EQ(hog.entry(5).name, "MOON.BMP");
    EXPECT_TRUE(feedback.messages.empty());

    // The scan of the next start sees both, with their names and pictures.
    BackgroundGallery backgrounds;
    loadGalleries(backgrounds, {dir.path().string()}, feedback);
    ASSERT_EQ(backgrounds.backgroundCount, 2);
    BackgroundView moon = describeBackground(backgrounds, 2, feedback);
    EXPECT_EQ(moon.name, " Bo");
    EXPECT_EQ(moon.title, " Red Sky");
    EXPECT_EQ(moon.previews, std::vector<std::string>{"BMP"});
    EXPECT_EQ(backgrounds.readEntry(*backgrounds.findBackFile(1, BackHighRes)), "HIGH");
}

TEST_F(GalleryAdd, TheEntryJustAddedIsTheOneRenamed)
{
    // An older entry with the picture's name stays as it is; a file name with blanks or
    // longer than an entry name still ends up as the background's picture.
    writeFile(path, hogBytes({{"low.pcx", "OLD"}}));
    hog.clear();
    hog.setFile(path);
    ASSERT_TRUE(hog.analyse());
    NewBackground b{"J", "L", "SKY", loose("my preview picture.bmp", "P"), loose("low.pcx", "NEW"),
                     loose("very long high name.pcx", "H")};
    ASSERT_TRUE(addBackground(hog, b));
    EXPECT_EQ(readFile(path), hogBytes({{"low.pcx", "OLD"},
                                        {"SKY.GDX", descriptorText("J", "L")},
                                        {"SKY.BMP", "P"},
                                        {"SKY.PCX", "NEW"},
                                        {"SKYB.PCX", "H"}}));
}

TEST_F(GalleryAdd, AMissingPictureChangesNothing)
{
    const std::string before = readFile(path);
    std::filesystem::create_directory(files.file("folder.bmp"));
    for (const std::string& preview : {files.file("typed by hand.bmp"), files.file("folder.bmp")}) {
        feedback.messages.clear();
        NewBackground b{"J", "L", "SKY", preview, loose("low.pcx", "L"), loose("h.pcx", "H")};
        EXPECT_FALSE(addBackground(hog, b));
        ASSERT_EQ(feedback.messages.size(), 1u) << preview;
        EXPECT_NE(feedback.messages[0].find(preview), std::string::npos);
        EXPECT_EQ(readFile(path), before);
        EXPECT_EQ(hog.entryCount(), 0);
        EXPECT_TRUE(tempFolderEmpty());
    }
}

TEST_F(GalleryAdd, AFailureAtAnyWriteLeavesNoHalfBackground)
{
    // Whichever write fails, the gallery has the whole background or none of it live.
    for (int failAt = 1; failAt < 30; ++failAt) {
        SCOPED_TRACE(failAt);
        writeFile(path, "DHF");
        hog.clear();
        hog.setFile(path);
        ASSERT_TRUE(hog.analyse());
        NewBackground b{"J", "L", "SKY", loose("p.bmp", "P"), loose("low.pcx", "L"), loose("h.pcx", "H")};
        int writes = 0;
        setWriteFault([&](const std::string& p, int64_t, size_t) { return p == path && ++writes == failAt ? EIO : 0; });
        const bool added = addBackground(hog, b);
        setWriteFault({});
        SilentFeedback quiet;
        HogArchive reread(quiet);
        ASSERT_TRUE(reread.openHog(path));
        int live = 0;
        for (int i = 1; i <= reread.entryCount(); ++i)
            live += reread.entry(i).name[0] != StaleMarker;
        EXPECT_EQ(live, added ? 4 : 0);
        if (writes < failAt)
            break; // no write failed: every step has been tried
        EXPECT_FALSE(added);
    }
}

TEST_F(GalleryAdd, AFailedDescriptorAddLeavesNoTemporaryFile)
{
    // The pictures are fine here, so the add gets as far as the archive and fails there, with a
    // single message.
    std::filesystem::remove(path); // the archive went away after it was opened
    NewBackground b{"J", "L", "SKY", "", loose("low.pcx", "L"), loose("h.pcx", "H")};
    EXPECT_FALSE(addBackground(hog, b));
    EXPECT_EQ(feedback.messages.size(), 1u);
    EXPECT_TRUE(tempFolderEmpty());
}

TEST_F(GalleryAdd, OkNeedsTextsAndExistingPictures)
{
    const std::string low = loose("l.pcx", "l"), high = loose("h.pcx", "h"), gone = files.file("gone.pcx");
    const std::string folder = files.file("folder.pcx");
    std::filesystem::create_directory(folder);
    struct Case {
        NewBackground B;
        bool ok;
    };
    // The first row is the complete case; after the row with a missing preview, each row spoils
    // one required field. A missing preview passes here, although addBackground refuses it.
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
        EXPECT_EQ(backgroundComplete(c.B), c.ok) << c.B.creator << "|" << c.B.longName << "|" << c.B.shortName
                                                 << "|" << c.B.lowRes << "|" << c.B.highRes;
}

IndexedImage testImage(int w, int h)
{
    IndexedImage image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            // long runs (more than 63), values that need a run byte, and single values
            image.pixels.push_back(static_cast<uint8_t>(x < 70 ? 0xC5 : (x * 7 + y) & 0xFF));
    for (size_t i = 0; i < image.palette.size(); ++i)
        image.palette[i] = static_cast<uint8_t>(255 - i % 256);
    return image;
}

TEST(IndexedPictures, PcxRoundTripAndDamage)
{
    // A PCX run holds at most 63 pixels, so the 70 equal ones in a row of 101 need more than one
    // run, and a width of 64 is just one past the limit.
    for (auto [w, h] : {std::pair{101, 3}, std::pair{64, 40}, std::pair{1, 1}}) {
        const IndexedImage image = testImage(w, h);
        const std::string pcx = encodePcx(image);
        // A 256-colour PCX ends with 768 palette bytes, preceded by the marker byte 12.
        EXPECT_EQ(pcx[pcx.size() - 769], 12);
        std::optional<IndexedImage> back = decodePcx(pcx);
        ASSERT_TRUE(back) << w << "x" << h;
        EXPECT_TRUE(*back == image) << w << "x" << h;
    }
    const std::string pcx = encodePcx(testImage(101, 3));
    EXPECT_FALSE(decodePcx(pcx.substr(0, 128 + 769)));          // no picture data
    EXPECT_FALSE(decodePcx(pcx.substr(0, pcx.size() - 1)));      // palette cut
    // 2000 bytes are more than header and palette together (128 + 769 = 897), so the length alone
    // cannot be the reason for refusing it.
    EXPECT_FALSE(decodePcx(std::string(2000, '\0')));            // not a PCX
}

TEST(IndexedPictures, BmpLayout)
{
    const IndexedImage image = testImage(5, 2);
    const std::string bmp = encodeBmp(image);
    // File header 14, info header 40, 256 palette entries of 4 bytes, then two rows of 5 pixels
    // filled up to 8 bytes. The pixels therefore start at 14 + 40 + 1024 = 1078.
    ASSERT_EQ(bmp.size(), 14u + 40 + 1024 + 8 * 2); // rows padded to 4 bytes
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // Offset 28 holds the bits per pixel.
    EXPECT_EQ(static_cast<uint8_t>(bmp[28]), 8);
    // Bottom row first.
    EXPECT_EQ(static_cast<uint8_t>(bmp[1078]), image.pixels[5]);
    EXPECT_EQ(static_cast<uint8_t>(bmp[1086]), image.pixels[0]);
}

} // namespace
} // namespace tarkun::test
