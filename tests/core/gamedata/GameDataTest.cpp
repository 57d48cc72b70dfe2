// The player's game data, made here as folders with small main archives: where it is found,
// what it holds, and how the engines' ini names its folder.

#include "gamedata/GameData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarkun {
namespace {

namespace fs = std::filesystem;

struct GameDataFolders : ::testing::Test {
    test::TempDir dir;
    std::string d1 = dir.file("d1");
    std::string d2 = dir.file("d2");
    void SetUp() override
    {
        fs::create_directories(d1);
        fs::create_directories(d2);
        test::writeFile(d1 + "/descent.hog", test::hogBytes({{"BRIEF01.PCX", "one"}, {"DESCENT.SNG", "s"}}));
        // The games' world ignores letter case: so does the look-up.
        test::writeFile(d2 + "/DESCENT2.HOG", test::hogBytes({{"FONT3-1.FNT", "font"}, {"GAME01.HMP", "song"}}));
    }
    GameDataSearch only(std::vector<std::string> folders)
    {
        GameDataSearch s;
        s.named = std::move(folders);
        s.enginePlaces = false;
        return s;
    }
};

TEST_F(GameDataFolders, NamedFoldersAreReadOnlyThroughTheArchiveReader)
{
    const std::string before = test::readFile(d2 + "/DESCENT2.HOG");
    fs::permissions(d2 + "/DESCENT2.HOG", fs::perms::owner_read);
    const GameData data = GameData::find(only({d2, d1})); // each folder counts for its own game
    ASSERT_TRUE(data.has(GameNumber::Descent1));
    ASSERT_TRUE(data.has(GameNumber::Descent2));
    EXPECT_EQ(data.archivePath(GameNumber::Descent2), d2 + "/DESCENT2.HOG");
    EXPECT_TRUE(data.contains("font3-1.fnt"));
    EXPECT_TRUE(data.contains(GameNumber::Descent1, "brief01.pcx"));
    EXPECT_FALSE(data.contains(GameNumber::Descent2, "brief01.pcx"));
    EXPECT_EQ(data.read("Game01.hmp"), "song");
    EXPECT_EQ(data.read("descent.sng"), "s");
    EXPECT_EQ(data.read("none.pcx"), std::nullopt);
    EXPECT_EQ(test::readFile(d2 + "/DESCENT2.HOG"), before);
    EXPECT_EQ(data.describe().at(1), "Descent II data: " + d2 + "/DESCENT2.HOG (2 files)");

    EXPECT_EQ(gameDataPresence(&data, "FONT3-1.FNT"), "present in the game's own data");
    EXPECT_EQ(gameDataPresence(&data, "MINE.PCX"), "not in your game's data");
    const GameData none = GameData::find(only({dir.file("nothing")}));
    EXPECT_FALSE(none.any());
    EXPECT_NE(gameDataPresence(&none, "FONT3-1.FNT").find("is not known"), std::string::npos);
    EXPECT_NE(none.describe().at(0).find("not found (looked in " + dir.file("nothing") + ")"), std::string::npos);
}

TEST_F(GameDataFolders, AFileThatIsNoArchiveIsSaidAndPassedOver)
{
    const std::string bad = dir.file("bad");
    fs::create_directories(bad);
    test::writeFile(bad + "/descent2.hog", "not an archive");
    const GameData data = GameData::find(only({bad, d2}));
    EXPECT_EQ(data.archivePath(GameNumber::Descent2), d2 + "/DESCENT2.HOG");
    const GameData only_bad = GameData::find(only({bad}));
    EXPECT_FALSE(only_bad.has(GameNumber::Descent2));
    EXPECT_NE(only_bad.describe().at(1).find(bad + "/descent2.hog"), std::string::npos) << only_bad.describe().at(1);
}

TEST_F(GameDataFolders, FoundWhereTheEnginesLook)
{
    GameDataSearch search;
    search.home = dir.file("home");
    search.sharedFolders = {dir.file("share")};
    // Descent I: the user folder ~/.d1x-rebirth; Descent II: the shared folder of its package.
    fs::create_directories(search.home + "/.d1x-rebirth");
    fs::copy_file(d1 + "/descent.hog", search.home + "/.d1x-rebirth/descent.hog");
    fs::create_directories(dir.file("share/d2x-rebirth"));
    fs::copy_file(d2 + "/DESCENT2.HOG", dir.file("share/d2x-rebirth/descent2.hog"));
    GameData data = GameData::find(search);
    EXPECT_EQ(data.archivePath(GameNumber::Descent1), search.home + "/.d1x-rebirth/descent.hog");
    EXPECT_EQ(data.archivePath(GameNumber::Descent2), dir.file("share/d2x-rebirth/descent2.hog"));

    // The ini's -hogdir takes the place of the shared folder; D2X_REBIRTH_HOME that of ~/.d2x-rebirth.
    search.descent2Home = dir.file("d2home");
    fs::create_directories(search.descent2Home);
    test::writeFile(search.descent2Home + "/d2x.ini", "-fullscreen 0\r\n-hogdir " + d2 + " ; where the data is\r\n");
    data = GameData::find(search);
    EXPECT_EQ(data.archivePath(GameNumber::Descent2), d2 + "/DESCENT2.HOG");
    EXPECT_EQ(engineFolders(GameNumber::Descent2, search),
              (std::vector<std::string>{search.descent2Home, d2, search.descent2Home + "/data"}));
    EXPECT_EQ(engineFolders(GameNumber::Descent1, search),
              (std::vector<std::string>{search.home + "/.d1x-rebirth", dir.file("share") + "/d1x-rebirth",
                                        search.home + "/.d1x-rebirth/data"}));
}

TEST(GameDataIni, HogDirLines)
{
    const struct {
        const char* text;
        std::optional<std::string> dir;
    } cases[] = {
        {"-hogdir /games/d2\n", "/games/d2"},
        {"-HOGDIR\t/a\n-hogdir /b\n", "/b"},            // the last one counts
        {"; -hogdir /commented\n", std::nullopt},
        {"-window -hogdir data ; note\n", "/base/data"}, // relative to the ini's folder
        {"-hogdir\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iniHogDir(c.text, "/base"), c.dir) << c.text;
}

} // namespace
} // namespace tarkun
