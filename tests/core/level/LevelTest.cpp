#include "level/Level.h"
#include "level/LevelMap.h"
#include "support/LevelWriter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarkun {
namespace {

using test::twoSegmentLevel;
using test::writeLevel;

TEST(LevelReader, ReadsTheFixtureOfEitherGame)
{
    for (bool descent1 : {false, true}) {
        const std::string bytes = writeLevel(twoSegmentLevel(descent1));
        const LevelResult r = readLevel(bytes);
        ASSERT_TRUE(r) << r.error;
        const Level& l = *r.level;
        EXPECT_EQ(l.descent1, descent1);
        EXPECT_EQ(l.version, descent1 ? 1 : 8);
        EXPECT_EQ(l.palette, descent1 ? "" : "GROUPA.256");
        EXPECT_EQ(l.levelName, "Test level");
        ASSERT_EQ(l.vertices.size(), 12u);
        EXPECT_EQ(l.vertices[8].z, 40 * 65536);
        ASSERT_EQ(l.segments.size(), 2u);
        EXPECT_EQ(l.segments[0].children[4], 1);
        EXPECT_EQ(l.segments[1].children[5], 0);
        EXPECT_EQ(l.segments[1].children[4], SegmentExit);
        EXPECT_EQ(l.segments[1].sides[4].wall, 0);
        EXPECT_TRUE(l.segments[1].sides[4].textured);
        EXPECT_FALSE(l.segments[0].sides[4].textured);
        EXPECT_EQ(l.segments[0].sides[2].texture, 12);
        EXPECT_EQ(l.segments[1].special, 3);
        ASSERT_EQ(l.walls.size(), 1u);
        EXPECT_EQ(l.walls[0].segment, 1);
        EXPECT_EQ(l.walls[0].side, 4);
        EXPECT_EQ(l.walls[0].trigger, 0);
        ASSERT_EQ(l.triggers.size(), 1u);
        EXPECT_TRUE(l.triggers[0].exit);
        EXPECT_EQ(l.triggers[0].kind, TriggerKind::Exit);
        ASSERT_EQ(l.objects.size(), 3u);
        EXPECT_EQ(l.objects[2].segment, 1);

        const LevelFigures f = levelFigures(l);
        EXPECT_EQ(f.players, 1);
        EXPECT_EQ(f.robots, 1);
        EXPECT_EQ(f.robotsByType, (std::vector<std::pair<int, int>>{{3, 1}}));
        EXPECT_EQ(f.reactors, 1);
        EXPECT_EQ(f.exits, 1);
        EXPECT_EQ(f.secretExits, 0);
        EXPECT_EQ(f.hostages + f.keys + f.powerups + f.coopPlayers + f.others, 0);
        EXPECT_DOUBLE_EQ(f.sizeX, 20);
        EXPECT_DOUBLE_EQ(f.sizeY, 20);
        EXPECT_DOUBLE_EQ(f.sizeZ, 40);
    }
}

// Each layout the engines read: the level versions (1 Descent I; 2 to 8 Descent II, 5 the
// demo's segment order) with the game data versions (22 and up) whose triggers, objects and
// robot generators are laid out differently.
TEST(LevelReader, ReadsEveryVersionTheEnginesLoad)
{
    struct Case {
        int version, gameVersion;
    } cases[] = {{1, 22}, {1, 25}, {1, 26}, {2, 22}, {3, 23}, {4, 24}, {5, 25}, {5, 26},
                 {6, 27}, {6, 29}, {7, 30}, {8, 31}, {8, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + "/" + std::to_string(c.gameVersion));
        test::TestLevel t = test::secretExitLevel(c.version == 1);
        t.version = c.version;
        t.gameVersion = c.gameVersion;
        t.objects.push_back({7, 5, 1, {10, 10, 25}}); // a red key
        t.matcens = 1;
        const LevelResult r = readLevel(writeLevel(t));
        ASSERT_TRUE(r) << r.error;
        const Level& l = *r.level;
        EXPECT_EQ(l.version, c.version);
        EXPECT_EQ(l.gameVersion, c.gameVersion);
        EXPECT_EQ(l.descent1, c.version == 1);
        EXPECT_EQ(l.levelName, c.gameVersion >= 14 ? "Test level" : "");
        ASSERT_EQ(l.walls.size(), 2u);
        EXPECT_EQ(l.walls[0].segment, 1);
        EXPECT_EQ(l.walls[0].side, 4);
        EXPECT_EQ(l.walls[1].segment, 0);
        EXPECT_EQ(l.walls[1].trigger, 1);
        ASSERT_EQ(l.triggers.size(), 2u);
        EXPECT_EQ(l.triggers[0].kind, TriggerKind::Exit);
        EXPECT_EQ(l.triggers[1].kind, TriggerKind::SecretExit);
        const LevelFigures f = levelFigures(l);
        EXPECT_EQ(f.players, 1);
        EXPECT_EQ(f.robots, 1);
        EXPECT_EQ(f.reactors, 1);
        EXPECT_EQ(f.keys, 1);
        EXPECT_EQ(f.exits, 1);
        EXPECT_EQ(f.secretExits, 1);
        EXPECT_EQ(f.robotGenerators, 1);
        EXPECT_EQ(l.segments[1].special, c.version == 1 || c.version == 5 || c.version > 5 ? 3 : 0);
    }
}

TEST(LevelReader, EveryCutOfTheFileIsReportedNotRead)
{
    for (bool descent1 : {false, true}) {
        const std::string bytes = writeLevel(twoSegmentLevel(descent1));
        for (size_t n = 0; n < bytes.size(); ++n) {
            const LevelResult r = readLevel(std::string_view(bytes).substr(0, n));
            ASSERT_FALSE(r) << n;
            EXPECT_FALSE(r.error.empty()) << n;
        }
    }
}

TEST(LevelReader, DamageIsNamed)
{
    const std::string good = writeLevel(twoSegmentLevel());
    const auto patched = [&](size_t at, std::string with) {
        std::string b = good;
        b.replace(at, with.size(), with);
        return b;
    };
    const size_t mine = static_cast<uint8_t>(good[8]) | static_cast<uint8_t>(good[9]) << 8;
    const size_t game = static_cast<uint8_t>(good[12]) | static_cast<uint8_t>(good[13]) << 8;
    struct Case {
        std::string bytes, says;
    } cases[] = {
        {"LVL", "too short to be a level"},
        {"RIFF" + good.substr(4), "signature LVLP"},
        {patched(4, std::string("\x09\0\0\0", 4)), "version 9"},
        {patched(8, std::string("\xFF\xFF\0\0", 4)), "offset of the mine data"},
        {patched(mine + 3, std::string("\x10\x27", 2)), "the file is cut off in the segments (10000)"},
        {patched(mine + 1 + 4 + 12 * 12 + 1 + 2 + 2, std::string("\x63\0", 2)), "segment 0 of 2 uses vertex 99"},
        {patched(game, std::string("\0\0", 2)), "signature"},
        {patched(game + 2, std::string("\x15\0", 2)), "version 21"},
        {patched(game + 2 + 2 + 31 + 4, std::string("\x5F\x01\0\0", 4)), "the file is cut off in the objects (351)"},
        {patched(game + 2 + 2 + 31 + 4, std::string("\xFF\xFF\xFF\xFF", 4)), "gives -1 objects"},
        {good.substr(0, good.size() - 30), "the file is cut off in the reactor's triggers"},
    };
    for (const auto& c : cases) {
        const LevelResult r = readLevel(c.bytes);
        EXPECT_FALSE(r) << c.says;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

TEST(LevelMap, EdgesSharedBySegmentsAreDrawnOnce)
{
    const LevelResult r = readLevel(writeLevel(twoSegmentLevel()));
    ASSERT_TRUE(r);
    const LevelMap map = buildLevelMap(*r.level);
    EXPECT_EQ(map.edges.size(), 20u); // 12 + 12, less the 4 of the side they share
    ASSERT_EQ(map.marks.size(), 4u);  // three objects and the exit
    EXPECT_EQ(map.marks[3].kind, MapMarkKind::Exit);
    EXPECT_DOUBLE_EQ(map.marks[3].z, 40);
}

TEST(LevelMap, ThePictureLightsTheProjectedVerticesAndNothingOutsideThem)
{
    const LevelResult r = readLevel(writeLevel(twoSegmentLevel()));
    ASSERT_TRUE(r);
    const LevelMap map = buildLevelMap(*r.level);
    for (MapView view : {MapView::Top, MapView::Front, MapView::Side, MapView::Iso}) {
        const MapCamera camera = cameraFor(view);
        const int w = 160, h = 120;
        const RgbaImage image = renderLevelMap(map, w, h, camera, 1);
        const MapProjection p = projectionFor(map, w, h, camera);
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const auto& v : map.vertices) {
            const auto [x, y] = p.project(v[0], v[1], v[2]);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(y));
            ASSERT_TRUE(px >= 0 && py >= 0 && px < w && py < h) << mapViewName(view);
            EXPECT_NE(image.at(px, py), MapBackground) << mapViewName(view) << " vertex at " << px << "," << py;
        }
        int lit = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (image.at(x, y) == MapBackground)
                    continue;
                ++lit;
                EXPECT_TRUE(x >= std::floor(minX) && x <= std::ceil(maxX) && y >= std::floor(minY) &&
                            y <= std::ceil(maxY))
                    << mapViewName(view) << " lit at " << x << "," << y;
            }
        EXPECT_GT(lit, 100) << mapViewName(view);
        // The fit leaves the whole level inside the picture with a margin.
        EXPECT_GT(minX, 0);
        EXPECT_LT(maxX, w - 1);
    }
}

TEST(LevelMap, ViewsByName)
{
    EXPECT_EQ(mapViewNamed("iso"), MapView::Iso);
    EXPECT_EQ(mapViewNamed("top"), MapView::Top);
    EXPECT_FALSE(mapViewNamed("diagonal"));
}

} // namespace
} // namespace tarkun
