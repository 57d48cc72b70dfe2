// tarkun-cli render and props on levels, run as a process.

#include "level/LevelMap.h"
#include "support/LevelWriter.h"
#include "support/CliFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <png.h>

namespace tarkun {
namespace {

using test::readPngFile;

struct LevelCli : test::ArchiveTest {
    std::string level = test::writeLevel(test::twoSegmentLevel());
    void SetUp() override
    {
        writeArchive({{"LEVEL01.RL2", level},
                      {"CUT.RL2", level.substr(0, 300)},
                      {"LEVEL02.RDL", test::writeLevel(test::twoSegmentLevel(true))}});
    }
};

TEST_F(LevelCli, RenderWritesTheMapOfTheViewAsked)
{
    test::RunResult r = runOnArchive({"render", "level01.rl2", "--view", "side", "--size", "200x150", "-o", dir.file("map.png")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("2 segments, 20 edges, 4 marks; side view"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("player start #40E040"), std::string::npos) << r.err;
    const std::optional<RgbaImage> png = readPngFile(dir.file("map.png"));
    ASSERT_TRUE(png);
    const LevelResult l = readLevel(level);
    ASSERT_TRUE(l);
    EXPECT_EQ(*png, renderLevelMap(buildLevelMap(*l.level), 200, 150, cameraFor(MapView::Side)));

    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"render", "cut.rl2", "-o", dir.file("x.png")}, "CUT.RL2 is a damaged level: the file is cut off in segment"},
        {{"render", "level01.rl2", "--view", "under", "-o", dir.file("x.png")}, "--view takes top, front, side or iso"},
        {{"render", "level01.rl2", "--size", "20x9", "-o", dir.file("x.png")}, "--size takes WIDTHxHEIGHT"},
    };
    for (const auto& c : cases) {
        r = runOnArchive(c.args);
        EXPECT_NE(r.code, 0);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.png")));
}

TEST_F(LevelCli, PropsGivesTheFiguresAsTextAndJson)
{
    test::RunResult r = runOnArchive({"props", "level02.rdl"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Descent I Level:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nPlayer starts: 1\n"), std::string::npos) << r.out;
    r = runOnArchive({"props", "--json", "*.r*"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.front(), '[');
    EXPECT_NE(r.out.find("\"level\": {\"game\": 2, \"version\": 8, \"gameDataVersion\": 32, \"palette\": \"GROUPA.256\""),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"playerStarts\": 1, \"coopStarts\": 0, \"robots\": 1, \"robotsByType\": {\"3\": 1}"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"exits\": 1, \"secretExits\": 0"), std::string::npos);
    EXPECT_NE(r.out.find("\"size\": [20, 20, 40]"), std::string::npos);
    EXPECT_NE(r.out.find("\"level\": {\"error\": \"the file is cut off in segment"), std::string::npos) << r.out;
}

} // namespace
} // namespace tarkun
