// Gallery files: splitting entry names, the start-up scan, numbering of backgrounds and
// what the browser shows for each.

#include "gallery/GalleryBrowsing.h"
#include "gallery/GalleryDescriptor.h"
#include "gallery/LoadGalleries.h"
#include "hog/THogFile.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace tarkun::test {
namespace {

TEST(GalleryNames, SplitGivesShortNameSuffixAndKind)
{
    struct Case {
        std::string Name, Short, Suffix;
        int Kind;
    };
    const Case cases[] = {
        {"SPACE.GDX", "SPACE", ".GDX", 1},  {"space.bmp", "space", ".bmp", 2},
        {"SPACE.PCX", "SPACE", ".PCX", 3},  {"SPACEB.PCX", "SPACE", "B.PCX", 4},
        {"spaceb.pcx", "space", "b.pcx", 4}, {"CLUB.GDX", "CLU", "B.GDX", 0},
        {"CLUB.BMP", "CLU", "B.BMP", 0},    {"A.TXT", "A", ".TXT", 0},
        {"README", "", "README", 0},        {"?PACE.GDX", "?PACE", ".GDX", 1},
        {"B.PCX", "", "B.PCX", 4},          {"X.Y.PCX", "X", ".Y.PCX", 0},
    };
    for (const Case& c : cases) {
        const TEntrySplit s = SplitEntryName(c.Name);
        EXPECT_EQ(s.ShortName, c.Short) << c.Name;
        EXPECT_EQ(s.Suffix, c.Suffix) << c.Name;
        EXPECT_EQ(s.Kind, c.Kind) << c.Name;
    }
}

TEST(GalleryDescriptor, KeysValuesAndLineEnds)
{
    struct Case {
        std::string Text;
        std::optional<std::string> Name, Title;
    };
    const Case cases[] = {
        {"name = Jane\r\nbackground_name = Red Sky\r\n", " Jane", " Red Sky"},
        {"  NAME =x\nBackGround_Name=a=b", "x", "a=b"},
        {"name = one\rname = two\r\n", " two", std::nullopt},
        {"no equals here\r\nauthor = Jo\r\n", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const TDescriptorValues v = ParseDescriptor(c.Text);
        EXPECT_EQ(v.Name, c.Name) << c.Text;
        EXPECT_EQ(v.BackgroundName, c.Title) << c.Text;
    }
    EXPECT_EQ(DescriptorText("Jane", "Red Sky"), "name = Jane\r\nbackground_name = Red Sky\r\n");
}

std::vector<TEntrySpec> Background(const std::string& s, const std::string& creator, const std::string& title,
                                   bool preview = true)
{
    std::vector<TEntrySpec> entries = {{s + ".GDX", DescriptorText(creator, title)}};
    if (preview)
        entries.push_back({s + ".BMP", "bmp of " + s});
    entries.push_back({s + ".PCX", "low " + s});
    entries.push_back({s + "B.PCX", "high " + s});
    return entries;
}

std::vector<TEntrySpec> Join(std::vector<TEntrySpec> a, const std::vector<TEntrySpec>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class GalleryLoad : public ::testing::Test {
protected:
    std::string Gallery(const std::string& name, const std::vector<TEntrySpec>& entries)
    {
        std::string path = dir.File(name);
        WriteFile(path, HogBytes(entries));
        return path;
    }
    void Load() { LoadGalleries(backgrounds, {dir.Path().string()}, feedback); }

    TTempDir dir;
    TRecordingFeedback feedback;
    TBackGrounds backgrounds;
};

TEST_F(GalleryLoad, AGalleryChangedSinceItWasReadGivesTheRightBytesOrNone)
{
    // The collection keeps the directories read at start-up. Another program then re-writes
    // the gallery file (a deleted background before ours goes away) or drops the picture.
    const std::string path =
        Gallery("g.tkg", Join(Background("?OLD", "x", "Old"), Background("SKY", "Jo", "Sky", false)));
    Load();
    const TBackFile* low = backgrounds.FindBackFile(2, BackLowRes);
    ASSERT_NE(low, nullptr);
    {
        TSilentFeedback quiet;
        THogFile other(quiet);
        ASSERT_TRUE(other.OpenHog(path));
        ASSERT_TRUE(other.ReWriteHog(TSortKey::None, TSortOrder::Ascending));
    }
    EXPECT_EQ(backgrounds.ReadEntry(*low), "low SKY");
    TFile target(dir.File("copy.pcx"), TFile::Mode::Create);
    EXPECT_TRUE(backgrounds.CopyEntryTo(*backgrounds.FindBackFile(2, BackHighRes), target, feedback));
    target.Close();
    EXPECT_EQ(ReadFile(dir.File("copy.pcx")), "high SKY");

    WriteFile(path, HogBytes(Background("OTHER", "x", "y")));
    TFile more(dir.File("more.pcx"), TFile::Mode::Create);
    feedback.Messages.clear();
    EXPECT_FALSE(backgrounds.CopyEntryTo(*low, more, feedback));
    ASSERT_EQ(feedback.Messages.size(), 1u);
    EXPECT_NE(feedback.Messages[0].find("was changed by another program and no longer holds SKY.PCX"),
              std::string::npos)
        << feedback.Messages[0];
    EXPECT_EQ(more.Size(), 0);
}

TEST_F(GalleryLoad, GalleriesAreReadInNameOrderAndNumberedPerFile)
{
    // The same short name in two files gives two backgrounds; within a file the order of
    // the descriptors decides, whatever order the pictures stand in.
    Gallery("b.TKG", Join(Background("SPACE", "Bo", "Second file"), {{"NOTES.TXT", "x"}}));
    Gallery("A.tkg", {{"MARSB.PCX", "high MARS"},
                      {"SPACE.GDX", DescriptorText("Al", "Space")},
                      {"MARS.GDX", DescriptorText("Al", "Mars")},
                      {"MARS.PCX", "low MARS"},
                      {"SPACEB.PCX", "high SPACE"}});
    Gallery("other.hog", Background("NOPE", "x", "y"));
    std::filesystem::create_directory(dir.File("folder.tkg"));

    GalleryOpen = true;
    Load();
    EXPECT_TRUE(GalleryOpen);
    EXPECT_TRUE(feedback.Messages.empty());
    // Each file's directory is read with the gauge, which is hidden again afterwards.
    EXPECT_EQ(feedback.GaugeShown, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(backgrounds.GalleryCount, 2);
    EXPECT_EQ(backgrounds.FileCount, 10);
    EXPECT_EQ(backgrounds.BackgroundCount, 3);
    EXPECT_EQ(backgrounds.Gallery(1).FileName, dir.File("A.tkg"));
    EXPECT_EQ(backgrounds.Gallery(2).FileName, dir.File("b.TKG"));

    // Records in reading order: gallery 1's entries, then gallery 2's.
    const TBackFile& first = backgrounds.File(1);
    EXPECT_EQ(first.Number, 1);
    EXPECT_EQ(first.GalleryNo, 1);
    EXPECT_EQ(first.EntryNo, 1);
    EXPECT_EQ(first.Kind, BackHighRes);
    EXPECT_EQ(first.ShortName, "MARS");
    EXPECT_EQ(first.BackgroundNo, 2); // MARS.GDX is the second descriptor of its file
    const TBackFile& notes = backgrounds.File(10);
    EXPECT_EQ(notes.Number, 10);
    EXPECT_EQ(notes.GalleryNo, 2);
    EXPECT_EQ(notes.EntryNo, 5);
    EXPECT_EQ(notes.Kind, BackOther);
    EXPECT_EQ(notes.BackgroundNo, 0);

    // Finding pictures: SPACE of file A is background 1, of file b background 3.
    ASSERT_NE(backgrounds.FindBackFile(1, BackHighRes), nullptr);
    EXPECT_EQ(backgrounds.ReadEntry(*backgrounds.FindBackFile(1, BackHighRes)), "high SPACE");
    EXPECT_EQ(backgrounds.FindBackFile(1, BackLowRes), nullptr);
    EXPECT_EQ(backgrounds.ReadEntry(*backgrounds.FindBackFile(2, BackLowRes)), "low MARS");
    const TBackFile* low3 = backgrounds.FindBackFile(3, BackLowRes);
    ASSERT_NE(low3, nullptr);
    EXPECT_EQ(low3->GalleryNo, 2);
    EXPECT_EQ(backgrounds.ReadEntry(*low3), "low SPACE");

    GalleryOpen = false;
    Load();
    EXPECT_FALSE(GalleryOpen);
    EXPECT_EQ(backgrounds.BackgroundCount, 3); // read again from scratch
}

TEST_F(GalleryLoad, BackgroundsShowNamesPreviewsOrNA)
{
    Gallery("g.tkg", Join(Join(Background("ONE", "Jane", "Red Sky"), Background("TWO", "Bo", "Plain", false)),
                          {{"CLUB.GDX", DescriptorText("C", "Unrecognised")}, {"CLUB.PCX", "c"}}));
    Load();
    ASSERT_EQ(backgrounds.BackgroundCount, 2);

    TBackgroundView none = DescribeBackground(backgrounds, 0, feedback);
    EXPECT_EQ(none.PosAndNum, "0/2");
    EXPECT_EQ(none.Name, "N/A");
    EXPECT_EQ(none.Title, "N/A");
    EXPECT_TRUE(none.Previews.empty());

    TBackgroundView one = DescribeBackground(backgrounds, 1, feedback);
    EXPECT_EQ(one.PosAndNum, "1/2");
    EXPECT_EQ(one.Name, " Jane"); // the blank after "=" is kept
    EXPECT_EQ(one.Title, " Red Sky");
    EXPECT_EQ(one.Previews, std::vector<std::string>{"bmp of ONE"});

    TBackgroundView two = DescribeBackground(backgrounds, 2, feedback);
    EXPECT_EQ(two.Name, " Bo");
    EXPECT_TRUE(two.Previews.empty());
    EXPECT_TRUE(feedback.Messages.empty());

    // CLUB.GDX splits into CLU + B.GDX: not a descriptor; CLUB.PCX becomes a high-resolution
    // picture of a CLU that has no descriptor.
    EXPECT_EQ(backgrounds.File(8).Kind, BackOther);
    EXPECT_EQ(backgrounds.File(9).Kind, BackHighRes);
    EXPECT_EQ(backgrounds.File(9).ShortName, "CLU");
    EXPECT_EQ(backgrounds.File(9).BackgroundNo, 0);
}

TEST_F(GalleryLoad, DuplicateDescriptorsAndDeletedSets)
{
    // Two SAME descriptors in one file: both counted, every SAME record carries the later
    // number. A deleted set still forms a background under its marked name.
    Gallery("g.tkg", Join(Join(Background("SAME", "a", "first"), Background("SAME", "b", "second")),
                          Background("?EAD", "d", "deleted")));
    Load();
    EXPECT_EQ(backgrounds.BackgroundCount, 3);
    TBackgroundView earlier = DescribeBackground(backgrounds, 1, feedback);
    EXPECT_EQ(earlier.Name, "N/A");
    EXPECT_TRUE(earlier.Previews.empty());
    TBackgroundView later = DescribeBackground(backgrounds, 2, feedback);
    EXPECT_EQ(later.Name, " b"); // both descriptors are read, the later lines win
    EXPECT_EQ(later.Previews.size(), 2u);
    EXPECT_EQ(DescribeBackground(backgrounds, 3, feedback).Title, " deleted");
    EXPECT_EQ(backgrounds.ReadEntry(*backgrounds.FindBackFile(2, BackLowRes)), "low SAME");
}

TEST_F(GalleryLoad, DamagedFilesAreReportedAndContributeNothing)
{
    Gallery("a.tkg", Background("GOOD", "g", "good"));
    WriteFile(dir.File("b.tkg"), "XYZ not an archive");
    // The last entry claims more data than the file holds.
    std::string cut = HogBytes(Background("CUT", "c", "cut", false));
    WriteFile(dir.File("c.tkg"), cut.substr(0, cut.size() - 3));
    Load();
    ASSERT_EQ(feedback.Messages.size(), 1u);
    EXPECT_EQ(feedback.Messages[0], "Not a HOG file. (XYZ != DHF)");
    EXPECT_EQ(backgrounds.GalleryCount, 3);
    EXPECT_EQ(backgrounds.BackgroundCount, 2);
    EXPECT_EQ(backgrounds.Gallery(2).Count, 0);

    const TBackFile* high = backgrounds.FindBackFile(2, BackHighRes);
    ASSERT_NE(high, nullptr);
    EXPECT_THROW(backgrounds.ReadEntry(*high), TFileError);
    TBackgroundView view = DescribeBackground(backgrounds, 2, feedback);
    EXPECT_EQ(view.Name, " c");
    // Copying out a cut entry fails with a message instead of a short file passed as good.
    feedback.Messages.clear();
    EXPECT_FALSE(backgrounds.ExtractEntry(*high, dir.File("out.pcx"), feedback));
    EXPECT_EQ(feedback.Messages.size(), 1u);
    EXPECT_TRUE(backgrounds.ExtractEntry(*backgrounds.FindBackFile(1, BackLowRes), dir.File("low.pcx"), feedback));
    EXPECT_EQ(ReadFile(dir.File("low.pcx")), "low GOOD");
}

std::vector<TEntrySpec> Entries(const std::string& prefix, int n, int descriptors)
{
    std::vector<TEntrySpec> out;
    for (int i = 0; i < n; ++i)
        out.push_back({prefix + std::to_string(i) + (i < descriptors ? ".GDX" : ".PCX"), "d"});
    return out;
}

TEST_F(GalleryLoad, RecordsRunOutAtAHundred)
{
    struct Case {
        std::vector<int> Sizes; // entries per gallery file, in name order
        int Galleries, Files, Backgrounds;
    };
    const Case cases[] = {
        {{60, 40, 0, 1}, 3, 100, 4}, // exactly full: an empty file still counts, the next is dropped
        {{60, 41, 1}, 1, 60, 2},     // runs out inside the second file: it and all later drop out
        {{100, 1}, 1, 100, 2},
    };
    for (const Case& c : cases) {
        TTempDir here;
        for (size_t g = 0; g < c.Sizes.size(); ++g)
            WriteFile(here.File("g" + std::to_string(g) + ".tkg"),
                      HogBytes(Entries("G" + std::to_string(g) + "_", c.Sizes[g], 2)));
        LoadGalleries(backgrounds, {here.Path().string()}, feedback);
        EXPECT_EQ(backgrounds.GalleryCount, c.Galleries);
        EXPECT_EQ(backgrounds.FileCount, c.Files);
        EXPECT_EQ(backgrounds.BackgroundCount, c.Backgrounds);
        for (int n = c.Files + 1; n <= MaxBackFiles; ++n)
            EXPECT_EQ(backgrounds.File(n).Number, 0);
    }
}

TEST_F(GalleryLoad, FoldersAreScannedInOrderAndReadOnlyFilesLoad)
{
    TTempDir second;
    Gallery("z.tkg", Background("FIRST", "f", "first"));
    WriteFile(second.File("a.tkg"), HogBytes(Background("SECOND", "s", "second")));
    ::chmod(second.Path().c_str(), 0755);
    ::chmod(second.File("a.tkg").c_str(), 0444);
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(dir.File("z.tkg").c_str(), 0444);
    const std::vector<std::string> folders = {dir.Path().string(), second.Path().string()};
    int result = RunUnprivileged([&] {
        TRecordingFeedback fb;
        TBackGrounds b;
        LoadGalleries(b, folders, fb);
        if (!fb.Messages.empty()) {
            std::fprintf(stderr, "message: %s\n", fb.Messages[0].c_str());
            return 1;
        }
        if (b.BackgroundCount != 2 || DescribeBackground(b, 2, fb).Title != " second")
            return 2;
        return fb.Messages.empty() ? 0 : 3;
    });
    EXPECT_EQ(result, 0);
}

TEST(GalleryFolders, ProgramFolderThenItsDataFolderThenTheXdgFolders)
{
    TTempDir dir;
    std::filesystem::create_directories(dir.Path() / "bin");
    const std::string root = std::filesystem::canonical(dir.Path()).string();
    std::map<std::string, std::string> env;
    auto getEnv = [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    // Nothing set: the XDG defaults, and no user folder without a home.
    EXPECT_EQ(GalleryFolders(root + "/bin/", getEnv),
              (std::vector<std::string>{root + "/bin/", root + "/share/tarkun/", "/usr/local/share/tarkun/",
                                        "/usr/share/tarkun/"}));
    env["HOME"] = "/home/ann";
    EXPECT_EQ(GalleryFolders("", getEnv), (std::vector<std::string>{"/home/ann/.local/share/tarkun/",
                                                                    "/usr/local/share/tarkun/", "/usr/share/tarkun/"}));
    // Relative entries are ignored; a folder named twice is read once.
    env["XDG_DATA_HOME"] = "/data/ann";
    env["XDG_DATA_DIRS"] = "relative/share::" + root + "/share:/opt/share/";
    EXPECT_EQ(GalleryFolders(root + "/bin/", getEnv),
              (std::vector<std::string>{root + "/bin/", root + "/share/tarkun/", "/data/ann/tarkun/",
                                        "/opt/share/tarkun/"}));
    env["XDG_DATA_HOME"] = "not/absolute";
    EXPECT_EQ(GalleryFolders("", getEnv).front(), "/home/ann/.local/share/tarkun/");
    EXPECT_FALSE(ProgramFolder().empty());
}

TEST(GalleryCursor, NextAndBackFollowTheButtons)
{
    struct Step {
        char Button; // 'N' next, 'B' back
        bool Moved;
        int Current;
        bool Back, Next;
    };
    struct Case {
        int Count;
        std::vector<Step> Steps;
    };
    const Case cases[] = {
        {0, {{'N', false, 0, false, true}, {'B', false, 0, false, true}}},
        {1, {{'N', true, 1, false, false}, {'N', false, 1, false, false}, {'B', false, 1, false, false}}},
        {3,
         {{'N', true, 1, false, true},
          {'N', true, 2, true, true},
          {'N', true, 3, true, false},
          {'N', false, 3, true, false},
          {'B', true, 2, true, true},
          {'B', true, 1, false, true},
          {'B', false, 1, false, true}}},
    };
    for (const Case& c : cases) {
        TGalleryCursor cursor;
        cursor.Reset();
        int i = 0;
        for (const Step& s : c.Steps) {
            const bool moved = s.Button == 'N' ? cursor.Next(c.Count) : cursor.Back();
            EXPECT_EQ(moved, s.Moved) << "count " << c.Count << " step " << i;
            EXPECT_EQ(cursor.CurrentBackground, s.Current) << "count " << c.Count << " step " << i;
            EXPECT_EQ(cursor.BackEnabled, s.Back) << "count " << c.Count << " step " << i;
            EXPECT_EQ(cursor.NextEnabled, s.Next) << "count " << c.Count << " step " << i;
            ++i;
        }
    }
}

} // namespace
} // namespace tarkun::test
