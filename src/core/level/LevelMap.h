#pragma once
// A level's map: its segments as a wireframe (an edge two segments share is drawn once) and its
// objects and exits as coloured marks, seen from above, the front, the side or at an angle that
// the caller turns. A pure function of the level and the camera, drawn into an RgbaImage.

#include "level/Level.h"
#include "picture/Picture.h"

#include <string>
#include <utility>
#include <vector>

namespace tarkun {

enum class MapView { Top, Front, Side, Iso };

// "top", "front", "side", "iso"; nothing for another word.
std::optional<MapView> mapViewNamed(const std::string& name);
const char* mapViewName(MapView view);

// How the level is looked at: turned by yaw about the vertical axis, then tilted by pitch
// (radians); zoom 1 fits the whole level in the picture; pan moves it by pixels.
struct MapCamera {
    double yaw = 0, pitch = 0;
    double zoom = 1;
    double panX = 0, panY = 0;
};
MapCamera cameraFor(MapView view);

enum class MapMarkKind { Player, Coop, Robot, Hostage, Key, Reactor, Powerup, Exit, SecretExit, Other };

struct MapMark {
    MapMarkKind kind;
    double x, y, z; // game units
};

// The colour (0xRRGGBBAA) and the legend's word for each kind of mark.
uint32_t mapMarkColour(MapMarkKind kind);
const char* mapMarkName(MapMarkKind kind);
// The kinds in the order the legend lists them, and the colours of the lines and background.
std::vector<MapMarkKind> mapLegendKinds();
constexpr uint32_t MapBackground = 0x101820FF;
constexpr uint32_t MapEdgeColour = 0x7F93A8FF;

// What is drawn, worked out once per level.
struct LevelMap {
    std::vector<std::array<double, 3>> vertices;      // game units
    std::vector<std::pair<uint32_t, uint32_t>> edges; // vertex pairs, each once
    std::vector<MapMark> marks;
};
LevelMap buildLevelMap(const Level& level);

// Where each vertex of the map lands in a picture of width x height seen through camera.
struct MapProjection {
    double scale = 1, offsetX = 0, offsetY = 0;
    double cosYaw = 1, sinYaw = 0, cosPitch = 1, sinPitch = 0;
    std::pair<double, double> project(double x, double y, double z) const;
};
MapProjection projectionFor(const LevelMap& map, int width, int height, const MapCamera& camera);

// The picture; marks are squares of markSize pixels (0: chosen from the picture's size).
RgbaImage renderLevelMap(const LevelMap& map, int width, int height, const MapCamera& camera, int markSize = 0);

} // namespace tarkun
