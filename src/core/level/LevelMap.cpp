#include "level/LevelMap.h"

#include <algorithm>
#include <cmath>

namespace tarkun {

namespace {

constexpr double Unit = 65536.0;
constexpr double Pi = 3.14159265358979323846;

// The twelve edges of a segment, by its corner numbers (corners 0-3 make its front side, 4-7
// its back side).
constexpr int SegmentEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// The corners of each side: left, top, right, bottom, back, front.
constexpr int SideCorners[6][4] = {{7, 6, 2, 3}, {0, 4, 7, 3}, {0, 1, 5, 4}, {2, 6, 5, 1}, {4, 5, 6, 7}, {3, 2, 1, 0}};

std::array<double, 3> sideCentre(const Level& level, const LevelSegment& s, int side)
{
    std::array<double, 3> c{0, 0, 0};
    for (int k : SideCorners[side]) {
        const LevelVertex& v = level.vertices[s.vertices[k]];
        c[0] += v.x / Unit / 4;
        c[1] += v.y / Unit / 4;
        c[2] += v.z / Unit / 4;
    }
    return c;
}

void putPixel(RgbaImage& image, int x, int y, uint32_t rgba)
{
    uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    p[0] = static_cast<uint8_t>(rgba >> 24);
    p[1] = static_cast<uint8_t>(rgba >> 16);
    p[2] = static_cast<uint8_t>(rgba >> 8);
    p[3] = static_cast<uint8_t>(rgba);
}

// Draws the part of the line that lies inside the picture.
void drawLine(RgbaImage& image, double x0, double y0, double x1, double y1, uint32_t rgba)
{
    // Clip to the picture (Liang-Barsky) so that a line far outside costs nothing.
    const double xmax = image.width - 1, ymax = image.height - 1;
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0, xmax - x0, y0, ymax - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return;
    }
    int ax = static_cast<int>(std::lround(x0 + t0 * dx)), ay = static_cast<int>(std::lround(y0 + t0 * dy));
    const int bx = static_cast<int>(std::lround(x0 + t1 * dx)), by = static_cast<int>(std::lround(y0 + t1 * dy));
    const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    const int ddx = std::abs(bx - ax), ddy = -std::abs(by - ay);
    int err = ddx + ddy;
    while (true) {
        if (ax >= 0 && ay >= 0 && ax < image.width && ay < image.height)
            putPixel(image, ax, ay, rgba);
        if (ax == bx && ay == by)
            break;
        const int e2 = 2 * err;
        if (e2 >= ddy) {
            err += ddy;
            ax += sx;
        }
        if (e2 <= ddx) {
            err += ddx;
            ay += sy;
        }
    }
}

} // namespace

std::optional<MapView> mapViewNamed(const std::string& name)
{
    for (MapView v : {MapView::Top, MapView::Front, MapView::Side, MapView::Iso})
        if (name == mapViewName(v))
            return v;
    return std::nullopt;
}

const char* mapViewName(MapView view)
{
    switch (view) {
    case MapView::Top: return "top";
    case MapView::Front: return "front";
    case MapView::Side: return "side";
    case MapView::Iso: return "iso";
    }
    return "top";
}

MapCamera cameraFor(MapView view)
{
    MapCamera c;
    switch (view) {
    case MapView::Top: c.pitch = -Pi / 2; break;
    case MapView::Front: break;
    case MapView::Side: c.yaw = -Pi / 2; break;
    case MapView::Iso:
        c.yaw = Pi / 4;
        c.pitch = -std::atan(1 / std::sqrt(2.0));
        break;
    }
    return c;
}

uint32_t mapMarkColour(MapMarkKind kind)
{
    switch (kind) {
    case MapMarkKind::Player: return 0x40E040FF;
    case MapMarkKind::Coop: return 0x40E0E0FF;
    case MapMarkKind::Robot: return 0xF04040FF;
    case MapMarkKind::Hostage: return 0x4080FFFF;
    case MapMarkKind::Key: return 0xF0D020FF;
    case MapMarkKind::Reactor: return 0xFF8020FF;
    case MapMarkKind::Powerup: return 0xC0C0C0FF;
    case MapMarkKind::Exit: return 0xFFFFFFFF;
    case MapMarkKind::SecretExit: return 0xD060FFFF;
    case MapMarkKind::Other: return 0x707070FF;
    }
    return 0x707070FF;
}

const char* mapMarkName(MapMarkKind kind)
{
    switch (kind) {
    case MapMarkKind::Player: return "player start";
    case MapMarkKind::Coop: return "co-op start";
    case MapMarkKind::Robot: return "robot";
    case MapMarkKind::Hostage: return "hostage";
    case MapMarkKind::Key: return "key";
    case MapMarkKind::Reactor: return "reactor";
    case MapMarkKind::Powerup: return "powerup";
    case MapMarkKind::Exit: return "exit";
    case MapMarkKind::SecretExit: return "secret exit";
    case MapMarkKind::Other: return "other object";
    }
    return "other object";
}

std::vector<MapMarkKind> mapLegendKinds()
{
    return {MapMarkKind::Player, MapMarkKind::Coop,    MapMarkKind::Robot, MapMarkKind::Hostage,
            MapMarkKind::Key,    MapMarkKind::Reactor, MapMarkKind::Powerup, MapMarkKind::Exit,
            MapMarkKind::SecretExit, MapMarkKind::Other};
}

LevelMap buildLevelMap(const Level& level)
{
    LevelMap map;
    map.vertices.reserve(level.vertices.size());
    for (const LevelVertex& v : level.vertices)
        map.vertices.push_back({v.x / Unit, v.y / Unit, v.z / Unit});
    map.edges.reserve(level.segments.size() * 12);
    for (const LevelSegment& s : level.segments)
        for (const auto& e : SegmentEdges) {
            const uint32_t a = s.vertices[e[0]], b = s.vertices[e[1]];
            if (a != b)
                map.edges.emplace_back(std::min(a, b), std::max(a, b));
        }
    std::sort(map.edges.begin(), map.edges.end());
    map.edges.erase(std::unique(map.edges.begin(), map.edges.end()), map.edges.end());

    for (const LevelObject& o : level.objects) {
        MapMarkKind kind = MapMarkKind::Other;
        switch (static_cast<LevelObjectType>(o.type)) {
        case LevelObjectType::Player: kind = MapMarkKind::Player; break;
        case LevelObjectType::Coop: kind = MapMarkKind::Coop; break;
        case LevelObjectType::Robot: kind = MapMarkKind::Robot; break;
        case LevelObjectType::Hostage: kind = MapMarkKind::Hostage; break;
        case LevelObjectType::Reactor: kind = MapMarkKind::Reactor; break;
        case LevelObjectType::Powerup: kind = o.id >= 4 && o.id <= 6 ? MapMarkKind::Key : MapMarkKind::Powerup; break;
        default: break;
        }
        map.marks.push_back({kind, o.position.x / Unit, o.position.y / Unit, o.position.z / Unit});
    }
    // An exit is the side whose wall holds an exit trigger.
    for (const LevelWall& w : level.walls) {
        if (w.trigger >= level.triggers.size() || w.segment < 0 || static_cast<size_t>(w.segment) >= level.segments.size() ||
            w.side < 0 || w.side > 5)
            continue;
        const LevelTrigger& t = level.triggers[w.trigger];
        if (!t.exit && !t.secretExit)
            continue;
        const auto c = sideCentre(level, level.segments[static_cast<size_t>(w.segment)], w.side);
        map.marks.push_back({t.secretExit ? MapMarkKind::SecretExit : MapMarkKind::Exit, c[0], c[1], c[2]});
    }
    return map;
}

std::pair<double, double> MapProjection::project(double x, double y, double z) const
{
    const double x1 = x * cosYaw - z * sinYaw;
    const double z1 = x * sinYaw + z * cosYaw;
    const double y2 = y * cosPitch - z1 * sinPitch;
    return {offsetX + x1 * scale, offsetY - y2 * scale};
}

MapProjection projectionFor(const LevelMap& map, int width, int height, const MapCamera& camera)
{
    MapProjection p;
    p.cosYaw = std::cos(camera.yaw);
    p.sinYaw = std::sin(camera.yaw);
    p.cosPitch = std::cos(camera.pitch);
    p.sinPitch = std::sin(camera.pitch);
    if (map.vertices.empty()) {
        p.offsetX = width / 2.0;
        p.offsetY = height / 2.0;
        return p;
    }
    std::array<double, 3> lo = map.vertices.front(), hi = lo;
    for (const auto& v : map.vertices)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    // Fit the corners of the level's box, so that turning the view changes the scale smoothly.
    p.scale = 1;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (int c = 0; c < 8; ++c) {
        const auto [sx, sy] = p.project(c & 1 ? hi[0] : lo[0], c & 2 ? hi[1] : lo[1], c & 4 ? hi[2] : lo[2]);
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
    }
    const double margin = 0.04;
    const double usableW = std::max(1.0, (width - 1) * (1 - 2 * margin));
    const double usableH = std::max(1.0, (height - 1) * (1 - 2 * margin));
    const double spanX = maxX - minX, spanY = maxY - minY;
    double fit = 1;
    if (spanX > 0 || spanY > 0)
        fit = std::min(spanX > 0 ? usableW / spanX : 1e300, spanY > 0 ? usableH / spanY : 1e300);
    p.scale = fit * std::max(camera.zoom, 1e-6);
    p.offsetX = (width - 1) / 2.0 - (minX + maxX) / 2 * p.scale + camera.panX;
    p.offsetY = (height - 1) / 2.0 - (minY + maxY) / 2 * p.scale + camera.panY;
    return p;
}

RgbaImage renderLevelMap(const LevelMap& map, int width, int height, const MapCamera& camera, int markSize)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    RgbaImage image(width, height, MapBackground);
    const MapProjection p = projectionFor(map, width, height, camera);
    std::vector<std::pair<double, double>> screen;
    screen.reserve(map.vertices.size());
    for (const auto& v : map.vertices)
        screen.push_back(p.project(v[0], v[1], v[2]));
    for (const auto& [a, b] : map.edges)
        drawLine(image, screen[a].first, screen[a].second, screen[b].first, screen[b].second, MapEdgeColour);
    if (markSize <= 0)
        markSize = std::clamp(std::min(width, height) / 120, 3, 9);
    for (const MapMark& m : map.marks) {
        const auto [x, y] = p.project(m.x, m.y, m.z);
        if (!(std::abs(x) < 1e9 && std::abs(y) < 1e9))
            continue;
        const int left = static_cast<int>(std::lround(x)) - markSize / 2;
        const int top = static_cast<int>(std::lround(y)) - markSize / 2;
        image.fill(left, top, markSize, markSize, mapMarkColour(m.kind));
    }
    return image;
}

} // namespace tarkun
