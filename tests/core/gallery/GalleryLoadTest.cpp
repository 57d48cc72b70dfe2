// Gallery files: splitting entry names, the start-up scan, numbering of backgrounds and
// what the browser shows for each.

#include "gallery/GalleryBrowsing.h"
#include "gallery/GalleryDescriptor.h"
#include "gallery/LoadGalleries.h"
#include "hog/HogArchive.h"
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
        std::string name, Short, suffix;
        int kind;
    };
    const Case cases[] = {
        {"SPACE.GDX", "SPACE", ".GDX", 1},  {"space.bmp", "space", ".bmp", 2},
        {"SPACE.PCX", "SPACE", ".PCX", 3},  {"SPACEB.PCX", "SPACE", "B.PCX", 4},
        {"spaceb.pcx", "space", "b.pcx", 4}, {"CLUB.GDX", "CLU", "B.GDX", 0},
        {"CLUB.BMP", "CLU", "B.BMP", 0},    {"A.TXT", "A", ".TXT", 0},
        {"README", "", "README", 0},        {"?PACE.GDX", "?PACE", ".GDX", 1},
        {"B.PCX", "", "B.PCX", 4},          {"X.y.PCX", "X", ".y.PCX", 0},
    };
    for (const Case& c : cases) {
        const EntrySplit s = splitEntryName(c.name);
        EXPECT_EQ(s.shortName, c.Short) << c.name;
        EXPECT_EQ(s.suffix, c.suffix) << c.name;
        EXPECT_EQ(s.kind, c.kind) << c.name;
    }
}

// Keys match in any case and with blanks around them, while the value is everything after the
// first equals sign, unchanged: "=a=b" gives "a=b". CR, LF and CR LF each end a line, and the last
// line may lack an end. When a key comes twice the later value wins; a key that never comes gives
// nullopt rather than an empty text.
TEST(GalleryDescriptor, KeysValuesAndLineEnds)
{
    struct Case {
        std::string text;
        std::optional<std::string> name, Title;
    };
    const Case cases[] = {
        {"name = Jane\r\nbackground_name = Red Sky\r\n", " Jane", " Red Sky"},
        {"  NAME =x\nBackGround_Name=a=b", "x", "a=b"},
        {"name = one\rname = two\r\n", " two", std::nullopt},
        {"no equals here\r\nauthor = Jo\r\n", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const DescriptorValues v = parseDescriptor(c.text);
        EXPECT_EQ(v.name, c.name) << c.text;
        EXPECT_EQ(v.backgroundName, c.Title) << c.text;
    }
    // The writer puts a blank after the equals sign and the reader keeps it, so "Jane" comes back
    // as " Jane".
    EXPECT_EQ(descriptorText("Jane", "Red Sky"), "name = Jane\r\nbackground_name = Red Sky\r\n");
}

// Builds the complete set of one background: four entries, or three without a preview. Each
// picture's bytes name its kind and its background, so a test can tell from the contents alone
// which entry was read.
std::vector<EntrySpec> Background(const std::string& s, const std::string& creator, const std::string& title,
                                   bool preview = true)
{
    std::vector<EntrySpec> entries = {{s + ".GDX", descriptorText(creator, title)}};
    if (preview)
        entries.push_back({s + ".BMP", "bmp of " + s});
    entries.push_back({s + ".PCX", "low " + s});
    entries.push_back({s + "B.PCX", "high " + s});
    return entries;
}

// Takes the first list by value so that it can be extended and returned. Order and duplicate names
// are kept, which the numbering tests rely on.
std::vector<EntrySpec> Join(std::vector<EntrySpec> a, const std::vector<EntrySpec>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class GalleryLoad : public ::testing::Test {
protected:
    std::string gallery(const std::string& name, const std::vector<EntrySpec>& entries)
    {
        std::string path = dir.file(name);
        writeFile(path, hogBytes(entries));
        return path;
    }
    void load() { loadGalleries(backgrounds, {dir.path().string()}, feedback); }

    TempDir dir;
    RecordingFeedback feedback;
    BackgroundGallery backgrounds;
};

// The directory held in memory goes stale in two ways: first the entry has only moved, then it is
// gone. The first must still give the right bytes, the second must fail without writing anything.
TEST_F(GalleryLoad, AGalleryChangedSinceItWasReadGivesTheRightBytesOrNone)
{
    // The collection keeps the directories read at start-up. Another program then re-writes
    // the gallery file (a deleted background before ours goes away) or drops the picture.
    const std::string path =
        gallery("g.tkg", Join(Background("?OLD", "x", "Old"), Background("SKY", "Jo", "Sky", false)));
    load();
    // The deleted ?OLD set comes first and still counts as background 1, so SKY is number 2. The
    // record is kept across both changes to the file.
    const BackgroundRecord* low = backgrounds.findBackFile(2, BackLowRes);
    ASSERT_NE(low, nullptr);
    {
        SilentFeedback quiet;
        HogArchive other(quiet);
        ASSERT_TRUE(other.openHog(path));
        // The rewrite drops the four ?OLD entries, so SKY moves from entries 5 to 7 down to 1 to
        // 3. Reading at the remembered position would miss it.
        ASSERT_TRUE(other.reWriteHog(SortKey::None, SortOrder::Ascending));
    }
    EXPECT_EQ(backgrounds.readEntry(*low), "low SKY");
    File target(dir.file("copy.pcx"), File::Mode::Create);
    EXPECT_TRUE(backgrounds.copyEntryTo(*backgrounds.findBackFile(2, BackHighRes), target, feedback));
    target.close();
    EXPECT_EQ(readFile(dir.file("copy.pcx")), "high SKY");

    // The new file is a valid archive again, but with no SKY entry in it. Only a check of the name
    // can tell that the remembered record no longer applies.
    writeFile(path, hogBytes(Background("OTHER", "x", "y")));
    File more(dir.file("more.pcx"), File::Mode::Create);
    feedback.messages.clear();
    EXPECT_FALSE(backgrounds.copyEntryTo(*low, more, feedback));
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_NE(feedback.messages[0].find("was changed by another program and no longer holds SKY.PCX"),
              std::string::npos)
        << feedback.messages[0];
    // The entry is looked for before the first byte is written, so the target stays empty.
    EXPECT_EQ(more.size(), 0);
}

TEST_F(GalleryLoad, GalleriesAreReadInNameOrderAndNumberedPerFile)
{
    // The same short name in two files gives two backgrounds; within a file the order of
    // the descriptors decides, whatever order the pictures stand in.
    gallery("b.TKG", Join(Background("SPACE", "Bo", "Second file"), {{"NOTES.TXT", "x"}}));
    gallery("A.tkg", {{"MARSB.PCX", "high MARS"},
                      {"SPACE.GDX", descriptorText("Al", "Space")},
                      {"MARS.GDX", descriptorText("Al", "Mars")},
                      {"MARS.PCX", "low MARS"},
                      {"SPACEB.PCX", "high SPACE"}});
    gallery("other.hog", Background("NOPE", "x", "y"));
    std::filesystem::create_directory(dir.file("folder.tkg"));

    load();
    EXPECT_TRUE(feedback.messages.empty());
    // Each file's directory is read with the gauge, which is hidden again afterwards.
    EXPECT_EQ(feedback.gaugeShown, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(backgrounds.galleryCount, 2);
    EXPECT_EQ(backgrounds.fileCount, 10);
    EXPECT_EQ(backgrounds.backgroundCount, 3);
    EXPECT_EQ(backgrounds.gallery(1).fileName(), dir.file("A.tkg"));
    EXPECT_EQ(backgrounds.gallery(2).fileName(), dir.file("b.TKG"));

    // Records in reading order: gallery 1's entries, then gallery 2's.
    const BackgroundRecord& first = backgrounds.file(1);
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.galleryNo, 1);
    EXPECT_EQ(first.entryNo, 1);
    EXPECT_EQ(first.kind, BackHighRes);
    EXPECT_EQ(first.shortName, "MARS");
    EXPECT_EQ(first.backgroundNo, 2); // MARS.GDX is the second descriptor of its file
    const BackgroundRecord& notes = backgrounds.file(10);
    EXPECT_EQ(notes.number, 10);
    EXPECT_EQ(notes.galleryNo, 2);
    EXPECT_EQ(notes.entryNo, 5);
    EXPECT_EQ(notes.kind, BackOther);
    EXPECT_EQ(notes.backgroundNo, 0);

    // Finding pictures: SPACE of file A is background 1, of file b background 3.
    ASSERT_NE(backgrounds.findBackFile(1, BackHighRes), nullptr);
    EXPECT_EQ(backgrounds.readEntry(*backgrounds.findBackFile(1, BackHighRes)), "high SPACE");
    EXPECT_EQ(backgrounds.findBackFile(1, BackLowRes), nullptr);
    EXPECT_EQ(backgrounds.readEntry(*backgrounds.findBackFile(2, BackLowRes)), "low MARS");
    const BackgroundRecord* low3 = backgrounds.findBackFile(3, BackLowRes);
    ASSERT_NE(low3, nullptr);
    EXPECT_EQ(low3->galleryNo, 2);
    EXPECT_EQ(backgrounds.readEntry(*low3), "low SPACE");

    load();
    EXPECT_EQ(backgrounds.backgroundCount, 3); // read again from scratch
}

TEST_F(GalleryLoad, BackgroundsShowNamesPreviewsOrNA)
{
    gallery("g.tkg", Join(Join(Background("ONE", "Jane", "Red Sky"), Background("TWO", "Bo", "Plain", false)),
                          {{"CLUB.GDX", descriptorText("C", "Unrecognised")}, {"CLUB.PCX", "c"}}));
    load();
    ASSERT_EQ(backgrounds.backgroundCount, 2);

    BackgroundView none = describeBackground(backgrounds, 0, feedback);
    EXPECT_EQ(none.posAndNum, "0/2");
    EXPECT_EQ(none.name, "N/A");
    EXPECT_EQ(none.title, "N/A");
    EXPECT_TRUE(none.previews.empty());

    BackgroundView one = describeBackground(backgrounds, 1, feedback);
    EXPECT_EQ(one.posAndNum, "1/2");
    EXPECT_EQ(one.name, " Jane"); // the blank after "=" is kept
    EXPECT_EQ(one.title, " Red Sky");
    EXPECT_EQ(one.previews, std::vector<std::string>{"bmp of ONE"});

    BackgroundView two = describeBackground(backgrounds, 2, feedback);
    EXPECT_EQ(two.name, " Bo");
    EXPECT_TRUE(two.previews.empty());
    EXPECT_TRUE(feedback.messages.empty());

    // CLUB.GDX splits into CLU + B.GDX: not a descriptor; CLUB.PCX becomes a high-resolution
    // picture of a CLU that has no descriptor.
    EXPECT_EQ(backgrounds.file(8).kind, BackOther);
    EXPECT_EQ(backgrounds.file(9).kind, BackHighRes);
    EXPECT_EQ(backgrounds.file(9).shortName, "CLU");
    EXPECT_EQ(backgrounds.file(9).backgroundNo, 0);
}

TEST_F(GalleryLoad, DuplicateDescriptorsAndDeletedSets)
{
    // Two SAME descriptors in one file: both counted, every SAME record carries the later
    // number. A deleted set still forms a background under its marked name.
    gallery("g.tkg", Join(Join(Background("SAME", "a", "first"), Background("SAME", "b", "second")),
                          Background("?EAD", "d", "deleted")));
    load();
    EXPECT_EQ(backgrounds.backgroundCount, 3);
    BackgroundView earlier = describeBackground(backgrounds, 1, feedback);
    EXPECT_EQ(earlier.name, "N/A");
    EXPECT_TRUE(earlier.previews.empty());
    BackgroundView later = describeBackground(backgrounds, 2, feedback);
    EXPECT_EQ(later.name, " b"); // both descriptors are read, the later lines win
    EXPECT_EQ(later.previews.size(), 2u);
    EXPECT_EQ(describeBackground(backgrounds, 3, feedback).title, " deleted");
    EXPECT_EQ(backgrounds.readEntry(*backgrounds.findBackFile(2, BackLowRes)), "low SAME");
}

TEST_F(GalleryLoad, DamagedFilesAreReportedAndContributeNothing)
{
    gallery("a.tkg", Background("GOOD", "g", "good"));
    writeFile(dir.file("b.tkg"), "XYZ not an archive");
    // The last entry claims more data than the file holds.
    std::string cut = hogBytes(Background("CUT", "c", "cut", false));
    writeFile(dir.file("c.tkg"), cut.substr(0, cut.size() - 3));
    load();
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_EQ(feedback.messages[0], "Not a HOG file. (XYZ != DHF)");
    EXPECT_EQ(backgrounds.galleryCount, 3);
    EXPECT_EQ(backgrounds.backgroundCount, 2);
    EXPECT_EQ(backgrounds.gallery(2).entryCount(), 0);

    const BackgroundRecord* high = backgrounds.findBackFile(2, BackHighRes);
    ASSERT_NE(high, nullptr);
    EXPECT_THROW(backgrounds.readEntry(*high), FileError);
    BackgroundView view = describeBackground(backgrounds, 2, feedback);
    EXPECT_EQ(view.name, " c");
    // Copying out a cut entry fails with a message instead of a short file passed as good.
    feedback.messages.clear();
    EXPECT_FALSE(backgrounds.extractEntry(*high, dir.file("out.pcx"), feedback));
    EXPECT_EQ(feedback.messages.size(), 1u);
    EXPECT_TRUE(backgrounds.extractEntry(*backgrounds.findBackFile(1, BackLowRes), dir.file("low.pcx"), feedback));
    EXPECT_EQ(readFile(dir.file("low.pcx")), "low GOOD");
}

// Makes n entries, of which the first few are descriptors and the rest low resolution pictures.
// The number at the end of each name keeps the names apart and keeps a B away from the dot, where
// it would change the kind.
std::vector<EntrySpec> Entries(const std::string& prefix, int n, int descriptors)
{
    std::vector<EntrySpec> out;
    for (int i = 0; i < n; ++i)
        out.push_back({prefix + std::to_string(i) + (i < descriptors ? ".GDX" : ".PCX"), "d"});
    return out;
}

TEST_F(GalleryLoad, RecordsRunOutAtAHundred)
{
    struct Case {
        std::vector<int> sizes; // entries per gallery file, in name order
        int galleries, files, backgrounds;
    };
    const Case cases[] = {
        {{60, 40, 0, 1}, 3, 100, 4}, // exactly full: an empty file still counts, the next is dropped
        {{60, 41, 1}, 1, 60, 2},     // runs out inside the second file: it and all later drop out
        {{100, 1}, 1, 100, 2},
    };
    for (const Case& c : cases) {
        TempDir here;
        for (size_t g = 0; g < c.sizes.size(); ++g)
            writeFile(here.file("g" + std::to_string(g) + ".tkg"),
                      hogBytes(Entries("G" + std::to_string(g) + "_", c.sizes[g], 2)));
        loadGalleries(backgrounds, {here.path().string()}, feedback);
        EXPECT_EQ(backgrounds.galleryCount, c.galleries);
        EXPECT_EQ(backgrounds.fileCount, c.files);
        EXPECT_EQ(backgrounds.backgroundCount, c.backgrounds);
        for (int n = c.files + 1; n <= MaxBackFiles; ++n)
            EXPECT_EQ(backgrounds.file(n).number, 0);
    }
}

TEST_F(GalleryLoad, FoldersAreScannedInOrderAndReadOnlyFilesLoad)
{
    TempDir second;
    gallery("z.tkg", Background("FIRST", "f", "first"));
    writeFile(second.file("a.tkg"), hogBytes(Background("SECOND", "s", "second")));
    ::chmod(second.path().c_str(), 0755);
    ::chmod(second.file("a.tkg").c_str(), 0444);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(dir.file("z.tkg").c_str(), 0444);
    const std::vector<std::string> folders = {dir.path().string(), second.path().string()};
    int result = runUnprivileged([&] {
        RecordingFeedback fb;
        BackgroundGallery b;
        loadGalleries(b, folders, fb);
        if (!fb.messages.empty()) {
            std::fprintf(stderr, "message: %s\n", fb.messages[0].c_str());
            return 1;
        }
        if (b.backgroundCount != 2 || describeBackground(b, 2, fb).title != " second")
            return 2;
        return fb.messages.empty() ? 0 : 3;
    });
    EXPECT_EQ(result, 0);
}

TEST(GalleryFolders, ProgramFolderThenItsDataFolderThenTheXdgFolders)
{
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "bin");
    const std::string root = std::filesystem::canonical(dir.path()).string();
    std::map<std::string, std::string> env;
    auto getEnv = [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    // Nothing set: the XDG defaults, and no user folder without a home.
    EXPECT_EQ(galleryFolders(root + "/bin/", getEnv),
              (std::vector<std::string>{root + "/bin/", root + "/share/tarkun/", "/usr/local/share/tarkun/",
                                        "/usr/share/tarkun/"}));
    env["HOME"] = "/home/ann";
    EXPECT_EQ(galleryFolders("", getEnv), (std::vector<std::string>{"/home/ann/.local/share/tarkun/",
                                                                    "/usr/local/share/tarkun/", "/usr/share/tarkun/"}));
    // Relative entries are ignored; a folder named twice is read once.
    env["XDG_DATA_HOME"] = "/data/ann";
    env["XDG_DATA_DIRS"] = "relative/share::" + root + "/share:/opt/share/";
    EXPECT_EQ(galleryFolders(root + "/bin/", getEnv),
              (std::vector<std::string>{root + "/bin/", root + "/share/tarkun/", "/data/ann/tarkun/",
                                        "/opt/share/tarkun/"}));
    env["XDG_DATA_HOME"] = "not/absolute";
    EXPECT_EQ(galleryFolders("", getEnv).front(), "/home/ann/.local/share/tarkun/");
    EXPECT_FALSE(programFolder().empty());
}

TEST(GalleryCursor, NextAndBackFollowTheButtons)
{
    struct Step {
        char button; // 'N' next, 'B' back
        bool moved;
        int current;
        bool back, next;
    };
    struct Case {
        int count;
        std::vector<Step> steps;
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
        GalleryCursor cursor;
        cursor.reset();
        int i = 0;
        for (const Step& s : c.steps) {
            const bool moved = s.button == 'N' ? cursor.next(c.count) : cursor.back();
            EXPECT_EQ(moved, s.moved) << "count " << c.count << " step " << i;
            EXPECT_EQ(cursor.currentBackground(), s.current) << "count " << c.count << " step " << i;
            EXPECT_EQ(cursor.backEnabled(), s.back) << "count " << c.count << " step " << i;
            EXPECT_EQ(cursor.nextEnabled(), s.next) << "count " << c.count << " step " << i;
            ++i;
        }
    }
}

} // namespace
} // namespace tarkun::test
