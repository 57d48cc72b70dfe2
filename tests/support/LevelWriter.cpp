#include "support/LevelWriter.h"

namespace tarkun::test {

namespace {

class Bytes {
public:
    std::string data;
    void u8(int v) { data.push_back(static_cast<char>(v & 0xFF)); }
    void u16(int v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(int64_t v)
    {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<int>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF));
    }
    void zeros(size_t n) { data.append(n, '\0'); }
    void put32At(size_t at, int64_t v)
    {
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
    }
};

constexpr int Fix = 65536;

int versionOf(const TestLevel& l)
{
    return l.version ? l.version : l.descent1 ? 1 : 8;
}

int gameVersionOf(const TestLevel& l)
{
    return l.gameVersion ? l.gameVersion : l.descent1 ? 25 : 32;
}

void writeMine(Bytes& b, const TestLevel& level)
{
    const int version = versionOf(level);
    b.u8(0); // compiled version
    b.u16(static_cast<int>(level.vertices.size()));
    b.u16(static_cast<int>(level.segments.size()));
    for (const auto& v : level.vertices)
        for (int k = 0; k < 3; ++k)
            b.u32(int64_t{v[k]} * Fix);
    for (const TestSegment& s : level.segments) {
        int childMask = 0, wallMask = 0;
        for (int side = 0; side < 6; ++side) {
            if (s.children[side] != -1)
                childMask |= 1 << side;
            if (s.walls[side] != 255)
                wallMask |= 1 << side;
        }
        const bool specialHere = version <= 1 || version == 5;
        if (specialHere && s.special != 0)
            childMask |= 0x40;
        const auto special = [&] {
            if (childMask & 0x40) {
                b.u8(s.special);
                b.u8(s.matcen);
                b.u16(0);
            }
        };
        const auto children = [&] {
            for (int side = 0; side < 6; ++side)
                if (s.children[side] != -1)
                    b.u16(s.children[side] == -2 ? 0xFFFE : s.children[side]);
        };
        const auto vertices = [&] {
            for (int v : s.vertices)
                b.u16(v);
        };
        b.u8(childMask);
        if (version == 5) { // the Descent II demo's order
            special();
            vertices();
            children();
        } else {
            children();
            vertices();
            if (version <= 1)
                special();
        }
        if (version <= 5)
            b.u16(0); // light
        b.u8(wallMask);
        for (int side = 0; side < 6; ++side)
            if (s.walls[side] != 255)
                b.u8(s.walls[side]);
        for (int side = 0; side < 6; ++side) {
            if (s.children[side] != -1 && s.walls[side] == 255)
                continue;
            b.u16(s.textures[side]);
            b.zeros(4 * 6);
        }
    }
    if (version > 5)
        for (const TestSegment& s : level.segments) {
            b.u8(s.special);
            b.u8(s.matcen);
            b.u8(0xFF);
            b.u8(0);
            b.u32(0);
        }
}

void writeObject(Bytes& b, const TestObject& o, int gameVersion)
{
    // Robots think and move, the player moves, the reactor stands: each kind's extra fields.
    const int control = o.type == 2 ? 1 : o.type == 9 ? 16 : o.type == 7 ? 13 : 0;
    const int movement = o.type == 2 || o.type == 4 ? 1 : 0;
    const int render = o.type == 7 || o.type == 3 ? 5 : 1;
    b.u8(o.type);
    b.u8(o.id);
    b.u8(control);
    b.u8(movement);
    b.u8(render);
    b.u8(0);
    b.u16(o.segment);
    for (int k = 0; k < 3; ++k)
        b.u32(int64_t{o.position[k]} * Fix);
    b.zeros(36 + 4 + 4 + 12 + 3);
    if (movement == 1)
        b.zeros(64);
    if (control == 1)
        b.zeros(1 + 11 + 8 + (gameVersion <= 25 ? 4 : 0));
    if (control == 13 && gameVersion >= 25)
        b.zeros(4);
    if (render == 1)
        b.zeros(4 + 60 + 4 + 4);
    else
        b.zeros(9);
}

} // namespace

TestLevel twoSegmentLevel(bool descent1)
{
    TestLevel l;
    l.descent1 = descent1;
    if (descent1)
        l.palette.clear();
    // Front face at z = 0, then z = 20 and z = 40.
    for (int z : {0, 20, 40})
        for (const auto& xy : {std::array<int, 2>{20, 20}, {20, 0}, {0, 0}, {0, 20}})
            l.vertices.push_back({xy[0], xy[1], z});
    TestSegment a, b;
    a.vertices = {0, 1, 2, 3, 4, 5, 6, 7};
    b.vertices = {4, 5, 6, 7, 8, 9, 10, 11};
    a.children[4] = 1;
    b.children[5] = 0;
    b.children[4] = -2;
    b.walls[4] = 0;
    for (int side = 0; side < 6; ++side) {
        a.textures[side] = 10 + side;
        b.textures[side] = 20 + side;
    }
    b.special = 3; // the reactor's segment
    l.segments = {a, b};
    l.objects = {{4, 0, 0, {10, 10, 10}}, {2, 3, 0, {5, 5, 5}}, {9, 0, 1, {10, 10, 30}}};
    l.walls = {{1, 4, 4, 0}};
    l.triggers = {{3, 8, {}}};
    return l;
}

TestLevel rowLevel(int cubes)
{
    TestLevel l;
    for (int z = 0; z <= cubes; ++z)
        for (const auto& xy : {std::array<int, 2>{20, 20}, {20, 0}, {0, 0}, {0, 20}})
            l.vertices.push_back({xy[0], xy[1], 20 * z});
    for (int i = 0; i < cubes; ++i) {
        TestSegment s;
        for (int k = 0; k < 8; ++k)
            s.vertices[k] = 4 * i + k;
        s.children[5] = i > 0 ? i - 1 : -1;
        s.children[4] = i + 1 < cubes ? i + 1 : -2;
        for (int side = 0; side < 6; ++side)
            s.textures[side] = 1 + side;
        l.segments.push_back(s);
    }
    l.segments.back().walls[4] = 0;
    l.segments.back().special = 3;
    l.objects = {{4, 0, 0, {10, 10, 5}}, {2, 0, cubes / 2, {5, 5, 20 * (cubes / 2) + 5}},
                 {9, 0, cubes - 1, {10, 10, 20 * cubes - 10}}};
    l.walls = {{cubes - 1, 4, 4, 0}};
    l.triggers = {{3, 8, {}}};
    return l;
}

TestLevel secretExitLevel(bool descent1)
{
    TestLevel l = twoSegmentLevel(descent1);
    l.segments[0].walls[5] = 1;
    l.walls.push_back({0, 5, 6, 1});
    l.triggers.push_back({4, 256, {}});
    return l;
}

std::string writeLevel(const TestLevel& level)
{
    const int version = versionOf(level);
    const int gameVersion = gameVersionOf(level);
    const bool d1 = version <= 1;
    Bytes b;
    b.data = "LVLP";
    b.u32(version);
    const size_t offsets = b.data.size();
    b.u32(0); // mine data
    b.u32(0); // game data
    if (version < 5)
        b.u32(0); // the old hostage texts
    if (version >= 8)
        b.zeros(7);
    if (version > 1)
        b.data += level.palette + "\n";
    if (version >= 3)
        b.u32(30); // reactor countdown
    if (version >= 4)
        b.u32(-1); // reactor strength
    if (version >= 7)
        b.u32(0); // flickering lights
    if (version >= 6) {
        b.u32(0); // secret return segment
        b.zeros(36);
    }
    b.put32At(offsets, static_cast<int64_t>(b.data.size()));
    writeMine(b, level);
    const size_t game = b.data.size();
    b.put32At(offsets + 4, static_cast<int64_t>(game));

    b.u16(0x6705);
    b.u16(gameVersion);
    b.zeros(4 + 15 + 4 + 8);
    const size_t objectOffset = b.data.size();
    b.u32(0);
    b.u32(static_cast<int64_t>(level.objects.size()));
    b.u32(0);
    b.u32(0);
    b.u32(static_cast<int64_t>(level.walls.size()));
    b.zeros(20);
    b.u32(static_cast<int64_t>(level.triggers.size()));
    b.zeros(24);
    b.u32(42);
    b.u32(0);
    b.u32(level.matcens);
    b.u32(0);
    if (!d1 && gameVersion >= 29)
        b.zeros(24); // no destructible lights
    if (gameVersion >= 14)
        b.data += "Test level\n";
    if (gameVersion >= 19)
        b.u16(0); // no model names
    b.put32At(objectOffset, static_cast<int64_t>(b.data.size()));
    for (const TestObject& o : level.objects)
        writeObject(b, o, gameVersion);
    for (const TestWall& w : level.walls) {
        b.u32(w.segment);
        b.u8(w.side);
        b.zeros(3);
        b.u32(100 * Fix);
        b.u16(0xFFFF); // no linked wall
        b.zeros(2);
        b.u8(w.type);
        b.u8(0);
        b.u8(0);
        b.u8(w.trigger);
        b.u8(0xFF);
        b.u8(0);
        b.u8(0xFF);
        b.u8(0);
    }
    for (const TestTrigger& t : level.triggers) {
        if (d1 ? gameVersion <= 25 : gameVersion < 30) {
            b.u8(0);
            b.u16(t.oldFlags);
            b.u32(0);
            b.zeros(5);
            b.u16(static_cast<int>(t.links.size()));
        } else if (d1) {
            b.u8(t.kind);
            b.u8(0);
            b.u16(static_cast<int>(t.links.size()));
            b.u32(0);
            b.u32(0);
        } else if (gameVersion == 30) {
            b.u16(t.oldFlags);
            b.u8(static_cast<int>(t.links.size()));
            b.u8(0);
            b.u32(0);
            b.u32(0);
        } else {
            b.u8(t.kind);
            b.u8(0);
            b.u8(static_cast<int>(t.links.size()));
            b.u8(0);
            b.u32(0);
            b.u32(0);
        }
        for (size_t i = 0; i < 10; ++i)
            b.u16(i < t.links.size() ? t.links[i].first : 0);
        for (size_t i = 0; i < 10; ++i)
            b.u16(i < t.links.size() ? t.links[i].second : 0);
    }
    b.u16(static_cast<int>(level.reactorLinks.size()));
    for (size_t i = 0; i < 10; ++i)
        b.u16(i < level.reactorLinks.size() ? level.reactorLinks[i].first : 0);
    for (size_t i = 0; i < 10; ++i)
        b.u16(i < level.reactorLinks.size() ? level.reactorLinks[i].second : 0);
    const bool oldMatcens = d1 ? gameVersion <= 25 : gameVersion < 27;
    for (int i = 0; i < level.matcens; ++i) {
        b.u32(1);
        if (!oldMatcens)
            b.u32(0);
        b.zeros(8);
        b.u16(0);
        b.u16(0);
    }
    return b.data;
}

} // namespace tarkun::test
