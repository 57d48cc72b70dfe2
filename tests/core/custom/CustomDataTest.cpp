// The custom-data readers on small files built here: sound ones, then one fault each.
#include "custom/CustomData.h"
#include "support/CustomDataBuilders.h"

#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

TEST(CustomData, ReadsATexturePackOfTwo)
{
    const PogFile pog = readPog(pogBytes({{100, "rock", 64, 64}, {2000, "lava", 32, 16}}));
    EXPECT_TRUE(pog.accepted);
    EXPECT_TRUE(pog.damage.empty()) << pog.damage;
    EXPECT_TRUE(pog.faults.empty());
    ASSERT_EQ(pog.textures.size(), 2u);
    EXPECT_EQ(pog.textures[0].index, 100);
    EXPECT_EQ(pog.textures[0].name, "rock");
    EXPECT_EQ(pog.textures[0].size, 64u * 64u);
    EXPECT_EQ(pog.textures[1].width, 32);
    EXPECT_EQ(pog.textures[1].height, 16);
}

TEST(CustomData, ReadsRobotReplacementsAndAMissionsOwnRobots)
{
    const RobotData hxm = readHxm(hxmBytes({3, 65}, {7}, {{12, 40}}));
    EXPECT_TRUE(hxm.accepted);
    EXPECT_TRUE(hxm.fatal.empty());
    EXPECT_TRUE(hxm.damage.empty()) << hxm.damage;
    EXPECT_EQ(hxm.robots, (std::vector<uint32_t>{3, 65}));
    EXPECT_EQ(hxm.joints, (std::vector<uint32_t>{7}));
    ASSERT_EQ(hxm.models.size(), 1u);
    EXPECT_EQ(hxm.models[0].index, 12u);

    const RobotData ham = readMissionHam(missionHamBytes(true, 2, 3, {40}), true);
    EXPECT_TRUE(ham.accepted);
    EXPECT_TRUE(ham.fatal.empty());
    EXPECT_TRUE(ham.damage.empty()) << ham.damage;
    EXPECT_EQ(ham.robots, (std::vector<uint32_t>{66, 67}));
    EXPECT_EQ(extendedTables(ham).robots, 68u);
    // Robot 67 is past the game's own 66, but the mission's HAM file adds it.
    EXPECT_FALSE(readHxm(hxmBytes({67}, {}, {})).fatal.empty());
    EXPECT_TRUE(readHxm(hxmBytes({67}, {}, {}), extendedTables(ham)).fatal.empty());
    // An xname HAM file has no signature.
    EXPECT_TRUE(readMissionHam(missionHamBytes(false, 1, 1, {}), false).damage.empty());
    EXPECT_FALSE(readMissionHam(missionHamBytes(false, 1, 1, {}), true).accepted);
}

// Every count and offset is checked against the bytes: a damaged file gives a message naming
// what is wrong and where.
TEST(CustomData, NamesWhatIsWrongAndWhere)
{
    struct Case {
        const char* name;
        std::string bytes;
        char kind; // 'p' POG, 'h' HXM, 'm' zname HAM
        const char* fatal;  // a text of the first fatal fault, or ""
        const char* damage; // a text of the damage, or ""
        const char* fault;  // a text of the first texture fault, or ""
    };
    std::string cutPog = pogBytes({{100, "rock", 64, 64}});
    cutPog.resize(cutPog.size() - 10);
    std::string hugeCount = pogBytes({});
    hugeCount[8] = '\xff';
    hugeCount[11] = '\x7f';
    std::string badModel = hxmBytes({}, {}, {{1, 40}});
    badModel.resize(badModel.size() - 20);
    std::string cutHeader = "HMX!";
    const std::vector<Case> cases = {
        {"texture past the game's slots", pogBytes({{2620, "x", 8, 8}}), 'p', "", "", "texture slots 0 to 2619"},
        {"texture data past the end", cutPog, 'p', "", "", "runs past the end"},
        {"texture count too large", hugeCount, 'p', "", "counts 2130706687 textures", ""},
        {"wrong robot signature", "HAM!" + hxmBytes({}, {}, {}).substr(4), 'h', "not HMX!", "", ""},
        {"robot number out of range", hxmBytes({66}, {}, {}), 'h', "Robot number 66 (at byte 12)", "", ""},
        {"joint number out of range", hxmBytes({}, {1145}, {}), 'h', "Joint number 1145", "", ""},
        {"model data cut short", badModel, 'h', "", "claims 40 bytes of data", ""},
        {"header cut", cutHeader, 'h', "", "the file ends at byte 4, inside the header", ""},
        {"too many new robots", missionHamBytes(true, 19, 0, {}), 'm', "adds 19 robots to the game's 66", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> fatal, faults;
        std::string damage;
        if (c.kind == 'p') {
            const PogFile pog = readPog(c.bytes);
            faults = pog.faults;
            damage = pog.damage;
        } else {
            const RobotData d = c.kind == 'h' ? readHxm(c.bytes) : readMissionHam(c.bytes, true);
            fatal = d.fatal;
            damage = d.damage;
        }
        auto has = [](const std::vector<std::string>& all, const std::string& text) {
            return !all.empty() && all.front().find(text) != std::string::npos;
        };
        if (*c.fatal) {
            EXPECT_TRUE(has(fatal, c.fatal)) << (fatal.empty() ? "" : fatal.front());
        } else {
            EXPECT_TRUE(fatal.empty()) << fatal.front();
        }
        EXPECT_EQ(damage.empty(), !*c.damage) << damage;
        if (*c.damage) {
            EXPECT_NE(damage.find(c.damage), std::string::npos) << damage;
        }
        if (*c.fault) {
            EXPECT_TRUE(has(faults, c.fault)) << (faults.empty() ? "" : faults.front());
        }
    }
    // A signature or version the engine does not take: ignored, not damaged.
    const PogFile other = readPog("DPOG\x02\0\0\0" + std::string(4, '\0'));
    EXPECT_FALSE(other.accepted);
    EXPECT_EQ(other.version, 2);
    EXPECT_TRUE(other.damage.empty());
}

} // namespace
} // namespace tarkun::test
