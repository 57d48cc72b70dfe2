// The doctor's level checks: the sound two-segment level gives nothing; each fault made from it
// gives its code, as the engine treats it.
#include "doctor/LevelChecks.h"
#include "support/LevelWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarkun::test {
namespace {

std::string codes(const std::vector<Finding>& findings)
{
    std::string s;
    for (const Finding& f : findings)
        s += std::string(severityName(f.severity)) + " " + f.code + ": " + f.message + "\n";
    return s;
}

TEST(LevelChecks, EachFaultGivesItsCode)
{
    MissionLevels mission;
    mission.levels = {"LEVEL01.RL2"};
    struct Case {
        const char* name;
        std::function<void(TestLevel&)> Break;
        Severity severity;
        const char* code; // empty: no finding
        const char* mentions = "";
        MissionLevels mission = {};
        bool descent1 = false;
        size_t cut = 0;
    } cases[] = {
        {"sound", [](TestLevel&) {}, Severity::Error, ""},
        {"one-way link", [](TestLevel& l) { l.segments[1].children[5] = -1; }, Severity::Warning, "level.one-way",
         "segment 0 side 4 leads to segment 1"},
        {"link to nothing", [](TestLevel& l) { l.segments[0].children[0] = 7; }, Severity::Error, "level.link-missing",
         "segment 7"},
        {"orphan door", [](TestLevel& l) {
             l.segments[0].walls[2] = 1;
             l.walls.push_back({0, 2, 2, 255});
         }, Severity::Warning, "level.orphan-wall", "no segment behind it"},
        {"door with one half", [](TestLevel& l) {
             l.segments[0].walls[4] = 1;
             l.walls.push_back({0, 4, 2, 255});
         }, Severity::Warning, "level.orphan-wall", "no door on the other side, in segment 1"},
        {"wall that is not there", [](TestLevel& l) { l.segments[0].walls[1] = 9; }, Severity::Error,
         "level.wall-missing", "wall 9"},
        {"bad texture", [](TestLevel& l) { l.segments[0].textures[3] = 1500; }, Severity::Warning, "level.texture",
         "segment 0 side 3 (texture 1500)"},
        {"trigger that is not there", [](TestLevel& l) { l.walls[0].trigger = 5; }, Severity::Warning,
         "level.trigger-missing", "trigger 5"},
        {"trigger aimed at nothing", [](TestLevel& l) { l.triggers.push_back({0, 1, {{0, 2}}}); }, Severity::Warning,
         "level.trigger-target", "holds no wall"},
        {"both exits (Descent I)", [](TestLevel& l) { l.triggers[0].oldFlags = 8 | 256; }, Severity::Warning,
         "level.exit-both", "", {}, true},
        {"no player start", [](TestLevel& l) { l.objects.erase(l.objects.begin()); }, Severity::Error,
         "level.no-player"},
        {"no exit", [](TestLevel& l) { l.walls[0].trigger = 255; l.triggers.clear(); }, Severity::Warning,
         "level.no-exit"},
        {"too many objects", [](TestLevel& l) { l.objects.resize(351, l.objects[1]); }, Severity::Error, "level.limits",
         "351 objects"},
        {"secret exit, no secret level", [](TestLevel& l) { l = secretExitLevel(); }, Severity::Error,
         "level.secret-unlinked", "a level that does not exist", mission},
        {"secret exit, no secret level (Descent I)", [](TestLevel& l) { l = secretExitLevel(true); }, Severity::Warning,
         "level.secret-unlinked", "next level", MissionLevels{true, {"LEVEL01.RL2"}, {}}, true},
        {"secret level linked to a level without a secret exit", [](TestLevel&) {}, Severity::Warning,
         "level.secret-no-exit", "SECRET.RL2", MissionLevels{false, {"LEVEL01.RL2"}, {{"SECRET.RL2", 1}}}},
        {"cut file", [](TestLevel&) {}, Severity::Error, "level.damaged", "cut off", {}, false, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestLevel l = twoSegmentLevel(c.descent1);
        c.Break(l);
        std::string bytes = writeLevel(l);
        if (c.cut)
            bytes.resize(c.cut);
        const std::vector<Finding> findings = diagnoseLevels({{"LEVEL01.RL2", bytes}}, c.mission);
        if (std::string(c.code).empty()) {
            EXPECT_TRUE(findings.empty()) << codes(findings);
            continue;
        }
        ASSERT_EQ(findings.size(), 1u) << codes(findings);
        EXPECT_EQ(findings[0].code, c.code);
        EXPECT_EQ(findings[0].severity, c.severity);
        EXPECT_EQ(findings[0].entry, "LEVEL01.RL2");
        EXPECT_NE(findings[0].message.find(c.mentions), std::string::npos) << findings[0].message;
        EXPECT_FALSE(findings[0].advice.empty());
    }
}

TEST(LevelChecks, TheMissionFileSaysWhichLevelEachSecretLevelIsReachedFrom)
{
    DoctorInput input;
    input.beside = DoctorFile{"TRIP.MN2", "name = Trip\r\nnum_levels = 2\r\nL1.RL2 ; first\r\nL2.RL2\r\n"
                                          "num_secrets = 1\r\nS1.RL2,2\r\n"};
    const MissionLevels m = missionLevelsOf(input);
    EXPECT_FALSE(m.descent1);
    EXPECT_EQ(m.levels, (std::vector<std::string>{"L1.RL2", "L2.RL2"}));
    ASSERT_EQ(m.secretLevels.size(), 1u);
    EXPECT_EQ(m.secretLevels[0], (std::pair<std::string, int>{"S1.RL2", 2}));
}

} // namespace
} // namespace tarkun::test
