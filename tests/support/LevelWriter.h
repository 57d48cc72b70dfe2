#pragma once
// Writes level files of known content in the layout the games read, for the tests: the
// fixture is two segments joined side to side, one robot, one player start, a reactor and an
// exit trigger on the far side of the second segment.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarkun::test {

struct TestSegment {
    std::array<int, 6> children{-1, -1, -1, -1, -1, -1}; // -1 none, -2 the exit
    std::array<int, 8> vertices{};
    std::array<int, 6> walls{255, 255, 255, 255, 255, 255};
    std::array<int, 6> textures{};
    int special = 0;
    int matcen = 255;
};

struct TestObject {
    int type = 0, id = 0, segment = 0;
    std::array<int, 3> position{}; // game units
};

struct TestWall {
    int segment = 0, side = 0, type = 4, trigger = 255;
};

struct TestTrigger {
    int kind = 3;     // the newest layout's kind (3 exit, 4 secret exit, 0 open door, ...)
    int oldFlags = 8; // what the older layouts store instead (8 exit, 256 secret exit, 1 door)
    std::vector<std::pair<int, int>> links; // (segment, side)
};

struct TestLevel {
    bool descent1 = false;      // version 1 and game data 25; else version 8 and game data 32
    int version = 0;            // another level version (1 to 8), 0 for the above
    int gameVersion = 0;        // another game data version (22 to 32), 0 for the above
    std::string palette = "GROUPA.256";
    std::vector<std::array<int, 3>> vertices; // game units
    std::vector<TestSegment> segments;
    std::vector<TestObject> objects;
    std::vector<TestWall> walls;
    std::vector<TestTrigger> triggers;
    std::vector<std::pair<int, int>> reactorLinks;
    int matcens = 0;
};

// Two cubes of 20 units joined through the first one's back side (4) and the second one's
// front side (5); the second one's back side leads out of the level through an open wall
// with an exit trigger. Objects: a player start and a robot in segment 0, the reactor in 1.
TestLevel twoSegmentLevel(bool descent1 = false);

// cubes segments of 20 units in a row, the last one's back side the exit; a player start in
// the first, a robot in the middle one, the reactor in the last.
TestLevel rowLevel(int cubes);

// The two-segment level with a secret exit as well: an overlay wall with a secret-exit trigger on the
// first segment's front side (5).
TestLevel secretExitLevel(bool descent1 = false);

std::string writeLevel(const TestLevel& level);

} // namespace tarkun::test
