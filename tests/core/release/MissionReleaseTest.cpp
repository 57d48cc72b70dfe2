#include "release/MissionRelease.h"
#include "release/MissionStage.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarkun {
namespace {

TEST(ReleaseReadme, SaysWhatTheMissionNeeds)
{
    struct Case {
        DescentVersion version;
        std::vector<std::string> entries;
        std::vector<std::string> present, absent;
    } cases[] = {
        {DescentVersion::Descent1, {"L1.RDL"}, {"Game: Descent I\r\n", "full Descent I game data", "~/.d1x-rebirth/missions/"},
         {"Vertigo", "custom robots", "Descent I levels"}},
        {DescentVersion::Vertigo, {"L1.RL2", "TRIP.HXM", "TRIP.POG", "GAME01.HMP"},
         {"Vertigo add-on (d2x.hog", "custom robots", "custom textures", "own music"}, {"Descent I levels"}},
        {DescentVersion::Descent2, {"L1.RL2", "OLD.RDL"}, {"Game: Descent II\r\n", "for its Descent I levels"},
         {"Vertigo", "music"}},
    };
    for (const Case& c : cases) {
        ReadmeFacts facts;
        resetMissionInfo(facts.info);
        facts.info.version = c.version;
        facts.info.longName = "Trip Out";
        facts.info.levels = {{"L1.RL2", 0}, {"L2.RL2", -1}};
        facts.info.secretLevels = {"S1.RL2"};
        facts.archiveName = "trip.hog";
        facts.missionFileName = "trip.mn2";
        facts.entries = c.entries;
        facts.authorText = "Thanks\nto all";
        const std::string text = releaseReadme(facts);
        for (const std::string& p : c.present)
            EXPECT_NE(text.find(p), std::string::npos) << p << "\n" << text;
        for (const std::string& a : c.absent)
            EXPECT_EQ(text.find(a), std::string::npos) << a << "\n" << text;
        EXPECT_NE(text.find("Trip Out\r\n========\r\n"), std::string::npos);
        EXPECT_NE(text.find("  S1.RL2 (reached from level 1)\r\n"), std::string::npos) << text;
        // The author's text last, its lines ended as every other line.
        EXPECT_EQ(text.substr(text.size() - 16), "Thanks\r\nto all\r\n");
        EXPECT_EQ(text.find('\n', 0) - 1, text.find('\r'));
    }
}

TEST(TempFolder, RemovesWhatItMadeAndKeepsAStrangersFile)
{
    test::TempDir dir;
    std::string kept;
    {
        TempFolder temp(dir.path().string(), "t.");
        temp.addFolder("missions");
        test::writeFile(temp.addFile("missions/a.hog"), "x");
        EXPECT_TRUE(temp.remove());
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
    {
        TempFolder temp(dir.path().string(), "t.");
        kept = temp.path();
        test::writeFile(temp.path() + "/left-by-the-game", "y");
        EXPECT_FALSE(temp.remove());
    }
    EXPECT_EQ(test::readFile(kept + "/left-by-the-game"), "y");
}

} // namespace
} // namespace tarkun
