#pragma once
// A level file (".rdl" Descent I, ".rl2" Descent II and Vertigo) read the way the engines read
// it: the file header, the compiled mine (vertices and segments with their sides) and the game
// data (objects, walls, triggers, the reactor's triggers, robot generators, lights). Every count
// and offset is checked against the bytes before it is used; a damaged level gives a message
// that names what is wrong and where.

#include "level/LevelHeader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarkun {

// The engines' limits on what one level may hold.
namespace levellimits {
constexpr int Segments = 9000;
constexpr int Vertices = 4 * Segments;
constexpr int Objects = 350;
constexpr int Walls = 255;
constexpr int Triggers = 100;
constexpr int WallsPerLink = 10;
constexpr int RobotCenters = 128;
constexpr int FlickeringLights = 100;
constexpr int TexturesDescent1 = 800;
constexpr int TexturesDescent2 = 1200;
constexpr int OldestGameData = 22; // older game data is refused
constexpr int NewestVersion = NewestLevelVersion; // the level versions the engines write: 1 (Descent I) to 8
} // namespace levellimits

// Object types as the level stores them.
enum class LevelObjectType : uint8_t {
    Wall = 0, Fireball = 1, Robot = 2, Hostage = 3, Player = 4, Weapon = 5, Camera = 6, Powerup = 7,
    Debris = 8, Reactor = 9, Clutter = 11, Ghost = 12, Light = 13, Coop = 14, Marker = 15,
};

// Trigger kinds, as Descent II numbers them; older layouts are read into the same kinds.
enum class TriggerKind : uint8_t {
    OpenDoor = 0, CloseDoor = 1, Matcen = 2, Exit = 3, SecretExit = 4, IllusionOff = 5, IllusionOn = 6,
    UnlockDoor = 7, LockDoor = 8, OpenWall = 9, CloseWall = 10, IllusoryWall = 11, LightOff = 12,
    LightOn = 13,
    Other = 0xFE, // flags that name no action (damage or drain only, or nothing)
};

constexpr int32_t SegmentNone = -1; // a side with no segment behind it
constexpr int32_t SegmentExit = -2; // the side the level is left through
constexpr uint8_t NoWall = 255;
constexpr uint8_t NoTrigger = 255;

struct LevelVertex {
    int32_t x = 0, y = 0, z = 0; // 16.16 fixed point, game units
};

struct LevelSide {
    uint8_t wall = NoWall;   // index into walls
    bool textured = false;   // the file stores textures for the side (a solid side or one with a wall)
    uint16_t texture = 0;    // primary texture number
    uint16_t overlay = 0;    // secondary texture (with its rotation in the top two bits); 0 for none
};

struct LevelSegment {
    std::array<int32_t, 6> children{}; // a segment index, SegmentNone or SegmentExit
    std::array<uint16_t, 8> vertices{};
    std::array<LevelSide, 6> sides{};
    uint8_t special = 0; // 0 none, 1 fuel, 2 repair, 3 reactor, 4 robot generator, 5 and 6 goals
    uint8_t matcen = 0xFF;
};

struct LevelObject {
    uint8_t type = 0;
    uint8_t id = 0;
    uint8_t renderType = 0;
    uint16_t segment = 0;
    LevelVertex position;
    size_t offset = 0; // where the object starts in the file
};

struct LevelWall {
    int32_t segment = -1;
    int side = -1;
    uint8_t type = 0; // 0 normal, 1 blastable, 2 door, 3 illusion, 4 open, 5 closed, 6 overlay, 7 cloaked
    uint8_t flags = 0;
    uint8_t trigger = NoTrigger;
    uint8_t keys = 0;
    int32_t linkedWall = -1;
};

struct LevelTrigger {
    TriggerKind kind = TriggerKind::Other;
    uint16_t flags = 0;    // the flags of the old layouts (bit 8 exit, bit 256 secret exit, ...); 0 in the newest
    bool exit = false;     // ends the level
    bool secretExit = false; // leads to a secret level
    int links = 0;         // as stored
    std::array<uint16_t, levellimits::WallsPerLink> segments{};
    std::array<uint16_t, levellimits::WallsPerLink> sides{};
};

struct LevelReactorTriggers {
    int links = 0;
    std::array<uint16_t, levellimits::WallsPerLink> segments{};
    std::array<uint16_t, levellimits::WallsPerLink> sides{};
};

struct LevelMatcen {
    uint32_t robots = 0;      // bit n: robot type n may be made (types 0..31)
    uint32_t moreRobots = 0;  // types 32..63 (Descent II)
    int16_t segment = -1;
};

struct Level {
    int32_t version = 0;  // 1: Descent I; 2 to 8: Descent II (8 is what Vertigo and later editors write)
    bool descent1 = false; // read with Descent I's layout (version 1)
    int32_t mineOffset = 0;
    int32_t gameOffset = 0;
    std::string palette;  // Descent II: the palette file the level uses ("groupa.256")
    int32_t reactorTime = -1;     // seconds to get out once the reactor is destroyed; -1 the default
    int32_t reactorStrength = -1; // -1: the default
    int32_t flickeringLights = 0;
    int32_t secretReturnSegment = -1; // Descent II version 6 and up: where a secret level returns to
    int gameVersion = 0;
    std::string levelName;

    std::vector<LevelVertex> vertices;
    std::vector<LevelSegment> segments;
    std::vector<LevelObject> objects;
    int objectsStated = 0; // the count the header gives (objects are read only when the offset is set)
    std::vector<LevelWall> walls;
    std::vector<LevelTrigger> triggers;
    LevelReactorTriggers reactorTriggers;
    std::vector<LevelMatcen> matcens;
    int staticLights = 0;
    int deltaLights = 0;
    int reactorTriggerSize = 0; // what the header says one reactor-trigger record takes
};

// What reading made of the bytes: a level, or why there is none.
struct LevelResult {
    std::optional<Level> level;
    std::string error; // e.g. "the file is cut off in segment 12 of 40 (at byte 3456 of 3400)"
    explicit operator bool() const { return level.has_value(); }
};

// True when the bytes start as a level does ("LVLP").
bool hasLevelSignature(std::string_view bytes);

// Reads a whole level file.
LevelResult readLevel(std::string_view bytes);

// Names for what a level holds, as the figures and the doctor show them.
const char* triggerKindName(TriggerKind kind);

// The figures a designer looks at.
struct LevelFigures {
    int players = 0, coopPlayers = 0, robots = 0, hostages = 0, keys = 0, reactors = 0, powerups = 0;
    int others = 0;
    std::vector<std::pair<int, int>> robotsByType; // (robot id, count), by id
    int robotGenerators = 0;
    int exits = 0, secretExits = 0;
    double sizeX = 0, sizeY = 0, sizeZ = 0; // extent of the vertices in game units
};
LevelFigures levelFigures(const Level& level);

// "Descent I", "Descent II" or "Descent II (Vertigo and later)" for the level's version.
std::string levelGameText(const Level& level);

} // namespace tarkun

namespace tarkun {

// The figures as the properties view lists them, one "Label: value" a line.
std::vector<std::string> levelFigureLines(const Level& level);

} // namespace tarkun
