#include "release/EngineOutput.h"
#include "release/GameEngine.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

TEST(EngineOutput, LinesTheEngineWrites)
{
    const std::string tail = "  Please report this to the level author, not to the Rebirth maintainers.";
    struct Case {
        std::string line;
        std::string code;    // "" for no finding
        std::string message;
    } cases[] = {
        {"similar/main/gamesave.cpp:894: segment 1 side 2 wall 3 has no child segment; removing orphan wall." + tail,
         "engine.level", "The game reports: segment 1 side 2 wall 3 has no child segment; removing orphan wall."},
        // The log file's lines start with the time.
        {"2027-01-01 12:01:02.000001 similar/main/gameseq.cpp:132: secret exit from level 2 failed to find secret level; "
         "continuing to next normal level" + tail + "\r",
         "engine.level", "The game reports: secret exit from level 2 failed to find secret level; continuing to next normal level"},
        {"similar/main/mission.cpp:1024: error: failed to open mission \"missions/trip.mn2\": not found", "engine.mission",
         "The game reports: failed to open mission \"missions/trip.mn2\": not found"},
        {"similar/main/gameseq.cpp:1068: StartNewLevelSub: error: Could not load level file <L9.RL2>, error = 1",
         "engine.fatal", "The game stopped: Could not load level file <L9.RL2>, error = 1"},
        {"12:01:02 Mission missions/trip has no HAM.", "engine.mission", "The game reports: Mission missions/trip has no HAM."},
        {"PHYSFS: append write directory \"/home/p/.d2x-rebirth/\" to search path", "", ""},
        {"DXX-Rebirth built Jan  1 2027 00:00:00", "", ""},
        {"Please report this to the level author, not to the Rebirth maintainers.", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<Finding> f = parseEngineLine(c.line, "trip.hog");
        ASSERT_EQ(f.has_value(), !c.code.empty()) << c.line;
        if (!f)
            continue;
        EXPECT_EQ(f->code, c.code) << c.line;
        EXPECT_EQ(f->message, c.message) << c.line;
        EXPECT_EQ(f->file, "trip.hog");
        EXPECT_EQ(f->severity, Severity::Error);
    }
}

TEST(EngineOutput, PiecesMakeLinesAndTheLastLineCounts)
{
    EngineOutputParser parser("trip.hog");
    const std::string line = "a.cpp:1: bad wall.  Please report this to the level author, not to the Rebirth maintainers.";
    EXPECT_TRUE(parser.feed(line.substr(0, 10)).empty());
    EXPECT_EQ(parser.feed(line.substr(10) + "\nnoise\n" + line.substr(0, 5)).size(), 1u);
    EXPECT_TRUE(parser.feed(line.substr(5)).empty());
    EXPECT_EQ(parser.finish().size(), 1u);
    EXPECT_EQ(parser.findings().size(), 2u);
}

TEST(GameEngine, FoldersAndArguments)
{
    EXPECT_EQ(engineMissionsFolder(2, std::nullopt, "/home/p"), "/home/p/.d2x-rebirth/missions/");
    EXPECT_EQ(engineMissionsFolder(1, std::nullopt, "/home/p/"), "/home/p/.d1x-rebirth/missions/");
    EXPECT_EQ(engineMissionsFolder(2, std::string("~/games/d2"), "/home/p"), "/home/p/games/d2/missions/");
    EXPECT_EQ(engineMissionsFolder(2, std::string("/srv/d2/"), "/home/p"), "/srv/d2/missions/");
    EXPECT_EQ(engineHomeVariable(1), "D1X_REBIRTH_HOME");
    PlayOptions o;
    o.noTitles = true;
    o.hogDir = "/data";
    o.extra = {"-nomovies"};
    EXPECT_EQ(engineArguments("/t/missions/", o),
              (std::vector<std::string>{"-add-missions-dir", "/t/missions/", "-notitles", "-hogdir", "/data", "-nomovies"}));
    EXPECT_EQ(findProgram("sh", "/nonexistent::/bin").value_or(""), "/bin/sh");
    EXPECT_FALSE(findProgram("no-such-engine-here", "/bin:/usr/bin"));
}

} // namespace
} // namespace tarkun
