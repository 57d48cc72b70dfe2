#include "level/Level.h"
#include "level/LevelHeader.h"

#include "common/LittleEndian.h"
#include "common/UserText.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace tarkun {

namespace {

struct Damage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads little-endian values from the file's bytes; every read is checked against the end.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    size_t position() const { return pos_; }
    size_t size() const { return bytes_.size(); }

    // Moves to an offset that the file gives for what; it must lie inside the file.
    void seek(int64_t offset, const std::string& what)
    {
        if (offset < 0 || static_cast<uint64_t>(offset) > bytes_.size())
            throw Damage("the offset of the " + what + " (" + std::to_string(offset) + ") lies outside the file of " +
                         std::to_string(bytes_.size()) + " bytes");
        pos_ = static_cast<size_t>(offset);
    }

    // Makes sure n more bytes are there for what.
    void need(uint64_t n, const std::string& what) const
    {
        if (n > bytes_.size() - pos_)
            throw Damage("the file is cut off in " + what + " (it needs " + std::to_string(n) + " bytes at byte " +
                         std::to_string(pos_) + ", the file has " + std::to_string(bytes_.size()) + ")");
    }

    void skip(size_t n, const std::string& what)
    {
        need(n, what);
        pos_ += n;
    }

    uint8_t u8(const std::string& what)
    {
        need(1, what);
        return static_cast<uint8_t>(bytes_[pos_++]);
    }
    uint16_t u16(const std::string& what)
    {
        need(2, what);
        const uint16_t v = le16At(bytes_, pos_);
        pos_ += 2;
        return v;
    }
    int16_t s16(const std::string& what) { return static_cast<int16_t>(u16(what)); }
    uint32_t u32(const std::string& what)
    {
        need(4, what);
        const uint32_t v = le32At(bytes_, pos_);
        pos_ += 4;
        return v;
    }
    int32_t s32(const std::string& what) { return static_cast<int32_t>(u32(what)); }

    // A text line as the engines read one: up to a line feed (dropped, with a carriage return
    // before it), at most max characters kept.
    std::string line(size_t max, const std::string& what)
    {
        std::string text;
        while (true) {
            if (pos_ >= bytes_.size()) {
                if (text.empty())
                    throw Damage("the file is cut off in " + what + " (at byte " + std::to_string(pos_) + ")");
                break;
            }
            const char c = bytes_[pos_++];
            if (c == '\n')
                break;
            if (c == '\0' && text.size() < max)
                continue;
            if (text.size() < max)
                text.push_back(c);
        }
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (const size_t nul = text.find('\0'); nul != std::string::npos)
            text.erase(nul);
        return text;
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

std::string of(const std::string& what, size_t i, size_t n)
{
    return what + " " + std::to_string(i) + " of " + std::to_string(n);
}

// Bits 0..5 of a segment's child and wall masks stand for its six sides; bit 6 of the child
// mask says the segment's special data follows (Descent I and the Descent II demo).
void readSpecial(Cursor& in, LevelSegment& s, uint8_t mask, const std::string& where)
{
    if (mask & 0x40) {
        s.special = in.u8(where);
        s.matcen = in.u8(where);
        in.skip(2, where); // the fuel or repair station's number, worked out again by the engines
    }
}

void readChildren(Cursor& in, LevelSegment& s, uint8_t mask, const std::string& where)
{
    for (int side = 0; side < 6; ++side) {
        if (!(mask & (1 << side))) {
            s.children[side] = SegmentNone;
            continue;
        }
        const uint16_t child = in.u16(where);
        s.children[side] = child == 0xFFFE ? SegmentExit : child == 0xFFFF ? SegmentNone : int32_t{child};
    }
}

void readVertices(Cursor& in, LevelSegment& s, size_t vertexCount, const std::string& where)
{
    for (int k = 0; k < 8; ++k) {
        s.vertices[k] = in.u16(where);
        if (s.vertices[k] >= vertexCount)
            throw Damage(where + " uses vertex " + std::to_string(s.vertices[k]) + ", but the level has only " +
                         std::to_string(vertexCount) + " vertices");
    }
}

void readMine(Cursor& in, Level& level)
{
    in.seek(level.mineOffset, "mine data");
    in.skip(1, "the mine data's version");
    const int16_t vertexCount = in.s16("the vertex count");
    const int16_t segmentCount = in.s16("the segment count");
    if (vertexCount < 0)
        throw Damage("the vertex count " + std::to_string(vertexCount) + " is negative");
    if (segmentCount < 0)
        throw Damage("the segment count " + std::to_string(segmentCount) + " is negative");
    in.need(uint64_t{12} * static_cast<uint64_t>(vertexCount), "the vertices (" + std::to_string(vertexCount) + " of 12 bytes)");
    level.vertices.resize(static_cast<size_t>(vertexCount));
    for (LevelVertex& v : level.vertices) {
        v.x = in.s32("a vertex");
        v.y = in.s32("a vertex");
        v.z = in.s32("a vertex");
    }
    const size_t n = static_cast<size_t>(segmentCount);
    // Each segment takes at least its two masks and eight vertex numbers.
    in.need(uint64_t{18} * n, "the segments (" + std::to_string(n) + ")");
    level.segments.resize(n);
    for (size_t i = 0; i < n; ++i) {
        LevelSegment& s = level.segments[i];
        const std::string where = of("segment", i, n);
        const uint8_t childMask = in.u8(where);
        if (level.version == 5) { // the Descent II demo's order
            readSpecial(in, s, childMask, where);
            readVertices(in, s, level.vertices.size(), where);
            readChildren(in, s, childMask, where);
        } else {
            readChildren(in, s, childMask, where);
            readVertices(in, s, level.vertices.size(), where);
            if (level.version <= 1)
                readSpecial(in, s, childMask, where);
        }
        if (level.version <= 5)
            in.skip(2, where); // the segment's light
        const uint8_t wallMask = in.u8(where);
        for (int side = 0; side < 6; ++side)
            s.sides[side].wall = (wallMask & (1 << side)) ? in.u8(where) : NoWall;
        for (int side = 0; side < 6; ++side) {
            LevelSide& face = s.sides[side];
            if (s.children[side] != SegmentNone && face.wall == NoWall)
                continue; // an open side stores no textures
            face.textured = true;
            const uint16_t t = in.u16(where);
            face.texture = t & 0x7FFF;
            if (t & 0x8000)
                face.overlay = in.u16(where);
            in.skip(4 * 6, where); // the four corners' texture co-ordinates and light
        }
    }
    if (level.version > 5) {
        in.need(uint64_t{8} * n, "the segments' second part (" + std::to_string(n) + " of 8 bytes)");
        for (LevelSegment& s : level.segments) {
            s.special = in.u8("a segment's second part");
            s.matcen = in.u8("a segment's second part");
            in.skip(6, "a segment's second part"); // station, flags and light
        }
    }
}

// The header of the game data: signature, version and the counts of each table.
struct GameHeader {
    int32_t objectOffset = -1, objects = 0, walls = 0, triggers = 0, reactorSize = 0, matcens = 0;
    int32_t staticLights = 0, deltaLights = 0;
};

// A table's count. More than the engines hold is read (the doctor names it); a count no file
// could hold is damage.
int32_t countOf(int32_t value, const std::string& what)
{
    if (value < 0 || value > 1000000)
        throw Damage("the game data gives " + std::to_string(value) + " " + what);
    return value;
}

LevelTrigger triggerFromFlags(uint16_t flags, int links)
{
    LevelTrigger t;
    t.flags = flags;
    t.links = links;
    t.exit = flags & 8;
    t.secretExit = flags & 256;
    // The kind the newer engines give such a trigger, the first flag that names one.
    if (flags & 1)
        t.kind = TriggerKind::OpenDoor;
    else if (flags & (2 | 4))
        t.kind = TriggerKind::Other;
    else if (flags & 8)
        t.kind = TriggerKind::Exit;
    else if (flags & 64)
        t.kind = TriggerKind::Matcen;
    else if (flags & 128)
        t.kind = TriggerKind::IllusionOff;
    else if (flags & 256)
        t.kind = TriggerKind::SecretExit;
    else if (flags & 512)
        t.kind = TriggerKind::IllusionOn;
    else if (flags & 1024)
        t.kind = TriggerKind::UnlockDoor;
    else if (flags & 2048)
        t.kind = TriggerKind::OpenWall;
    else if (flags & 4096)
        t.kind = TriggerKind::CloseWall;
    else if (flags & 8192)
        t.kind = TriggerKind::IllusoryWall;
    return t;
}

void readLinks(Cursor& in, LevelTrigger& t, const std::string& where)
{
    for (auto& s : t.segments)
        s = in.u16(where);
    for (auto& s : t.sides)
        s = in.u16(where);
}

LevelTrigger readTrigger(Cursor& in, const Level& level, const std::string& where)
{
    const int v = level.gameVersion;
    if (level.descent1 ? v <= 25 : v < 30) {
        // type (unused), flags, value, 5 bytes, links
        in.need(54, where);
        in.skip(1, where);
        const uint16_t flags = in.u16(where);
        in.skip(4 + 5, where);
        const int16_t links = in.s16(where);
        LevelTrigger t = triggerFromFlags(flags, links);
        readLinks(in, t, where);
        return t;
    }
    in.need(52, where);
    if (level.descent1) { // kind, one-shot flag, links, value
        const uint8_t kind = in.u8(where);
        in.skip(1, where);
        LevelTrigger t;
        t.links = in.s16(where);
        in.skip(8, where);
        t.kind = kind <= 6 && kind != 1 ? static_cast<TriggerKind>(kind) : TriggerKind::Other;
        t.exit = t.kind == TriggerKind::Exit;
        t.secretExit = t.kind == TriggerKind::SecretExit;
        readLinks(in, t, where);
        return t;
    }
    if (v == 30) { // flags, links, value
        const uint16_t flags = in.u16(where);
        const uint8_t links = in.u8(where);
        in.skip(1 + 8, where);
        LevelTrigger t = triggerFromFlags(flags, links);
        readLinks(in, t, where);
        return t;
    }
    LevelTrigger t; // kind, flags, links, value
    const uint8_t kind = in.u8(where);
    in.skip(1, where);
    t.links = in.u8(where);
    in.skip(1 + 8, where);
    t.kind = kind <= 13 ? static_cast<TriggerKind>(kind) : TriggerKind::Other;
    t.exit = t.kind == TriggerKind::Exit;
    t.secretExit = t.kind == TriggerKind::SecretExit;
    readLinks(in, t, where);
    return t;
}

void readObject(Cursor& in, const Level& level, LevelObject& o, const std::string& where)
{
    const int version = level.gameVersion;
    o.offset = in.position();
    o.type = in.u8(where);
    o.id = in.u8(where);
    uint8_t control = in.u8(where);
    if (control > 16 || control == 3 || control == 7 || control == 8)
        control = 0; // the engines take an unknown kind as none
    uint8_t movement = in.u8(where);
    if (movement != 1 && movement != 3)
        movement = 0;
    o.renderType = in.u8(where);
    if (o.renderType > 7)
        o.renderType = 0;
    in.skip(1, where); // flags
    o.segment = in.u16(where);
    o.position.x = in.s32(where);
    o.position.y = in.s32(where);
    o.position.z = in.s32(where);
    // orientation, size, shields, last position, what it contains
    in.skip(36 + 4 + 4 + 12 + 3, where);
    if (movement == 1)
        in.skip(12 + 12 + 4 + 4 + 4 + 12 + 12 + 2 + 2, where); // physics
    else if (movement == 3)
        in.skip(12, where); // spin
    switch (control) {
    case 1: // robot's mind
        in.skip(1 + 11 + 8 + (version <= 25 ? 4 : 0), where);
        break;
    case 2: // explosion
        in.skip(4 + 4 + 2, where);
        break;
    case 9: // weapon
        in.skip(2 + 2 + 4, where);
        break;
    case 14: // light
        in.skip(4, where);
        break;
    case 13: // powerup
        if (version >= 25)
            in.skip(4, where);
        break;
    default:
        break;
    }
    switch (o.renderType) {
    case 1: // polygon model
    case 6: // morphing
        in.skip(4 + 10 * 6 + 4 + 4, where);
        break;
    case 2:
    case 4:
    case 5:
    case 7: // animations
        in.skip(4 + 4 + 1, where);
        break;
    default:
        break;
    }
}

void readGameData(Cursor& in, Level& level)
{
    in.seek(level.gameOffset, "game data");
    const std::string head = "the game data's header";
    if (in.u16(head) != 0x6705)
        throw Damage("the game data at byte " + std::to_string(level.gameOffset) + " does not start with its signature");
    level.gameVersion = in.s16(head);
    if (level.gameVersion < levellimits::OldestGameData)
        throw Damage("the game data's version " + std::to_string(level.gameVersion) +
                     " is older than the engines load (" + std::to_string(levellimits::OldestGameData) + ")");
    GameHeader h;
    in.skip(4 + 15 + 4 + 8, head); // its size, the mine's name, the level number, the player
    h.objectOffset = in.s32(head);
    h.objects = countOf(in.s32(head), "objects");
    in.skip(8, head);
    h.walls = countOf(in.s32(head), "walls");
    in.skip(20, head);
    h.triggers = countOf(in.s32(head), "triggers");
    in.skip(24, head);
    h.reactorSize = in.s32(head);
    in.skip(4, head);
    h.matcens = countOf(in.s32(head), "robot generators");
    in.skip(4, head);
    if (!level.descent1 && level.gameVersion >= 29) {
        in.skip(4, head);
        h.staticLights = countOf(in.s32(head), "destructible lights");
        in.skip(8, head);
        h.deltaLights = countOf(in.s32(head), "light changes");
        in.skip(4, head);
    }
    level.reactorTriggerSize = h.reactorSize;
    if (h.reactorSize != 42)
        throw Damage("the game data says a reactor trigger record takes " + std::to_string(h.reactorSize) +
                     " bytes; the engines refuse any size but 42");
    if (level.gameVersion >= 14)
        level.levelName = in.line(35, "the level's name");
    if (level.gameVersion >= 19) {
        const uint16_t models = in.u16("the model names");
        if (models < 200) // more than the engines hold is ignored by them
            in.skip(size_t{13} * models, "the model names (" + std::to_string(models) + " of 13 bytes)");
    }

    level.objectsStated = h.objects;
    if (h.objectOffset > -1) {
        in.seek(h.objectOffset, "objects");
        in.need(uint64_t{79} * static_cast<uint64_t>(h.objects), "the objects (" + std::to_string(h.objects) + ")");
        level.objects.resize(static_cast<size_t>(h.objects));
        for (size_t i = 0; i < level.objects.size(); ++i)
            readObject(in, level, level.objects[i], of("object", i, level.objects.size()));
    }

    // Walls as every game data the engines load (22 and up) holds them: 24 bytes each.
    constexpr size_t wallSize = 24;
    in.need(wallSize * static_cast<uint64_t>(h.walls), "the walls (" + std::to_string(h.walls) + ")");
    level.walls.resize(static_cast<size_t>(h.walls));
    for (size_t i = 0; i < level.walls.size(); ++i) {
        const std::string where = of("wall", i, level.walls.size());
        LevelWall& w = level.walls[i];
        w.segment = in.s32(where);
        w.side = in.u8(where);
        in.skip(3 + 4, where);
        w.linkedWall = in.s16(where);
        in.skip(2, where);
        w.type = in.u8(where);
        w.flags = in.u8(where);
        in.skip(1, where);
        w.trigger = in.u8(where);
        in.skip(1, where);
        w.keys = in.u8(where);
        in.skip(2, where);
    }

    in.need(uint64_t{52} * static_cast<uint64_t>(h.triggers), "the triggers (" + std::to_string(h.triggers) + ")");
    level.triggers.reserve(static_cast<size_t>(h.triggers));
    for (int i = 0; i < h.triggers; ++i)
        level.triggers.push_back(readTrigger(in, level, of("trigger", static_cast<size_t>(i), static_cast<size_t>(h.triggers))));

    const std::string reactor = "the reactor's triggers";
    in.need(42, reactor);
    level.reactorTriggers.links = in.s16(reactor);
    for (auto& s : level.reactorTriggers.segments)
        s = in.u16(reactor);
    for (auto& s : level.reactorTriggers.sides)
        s = in.u16(reactor);

    const bool oldMatcens = level.descent1 ? level.gameVersion <= 25 : level.gameVersion < 27;
    const size_t matcenSize = oldMatcens ? 16 : 20;
    in.need(matcenSize * static_cast<uint64_t>(h.matcens), "the robot generators (" + std::to_string(h.matcens) + ")");
    level.matcens.resize(static_cast<size_t>(h.matcens));
    for (size_t i = 0; i < level.matcens.size(); ++i) {
        const std::string where = of("robot generator", i, level.matcens.size());
        in.need(matcenSize, where);
        LevelMatcen& m = level.matcens[i];
        m.robots = in.u32(where);
        if (!oldMatcens) {
            const uint32_t more = in.u32(where);
            if (!level.descent1)
                m.moreRobots = more;
        }
        in.skip(8, where);
        m.segment = in.s16(where);
        in.skip(2, where);
    }
    if (!level.descent1 && level.gameVersion >= 29) {
        in.skip(size_t{6} * static_cast<size_t>(h.staticLights), "the destructible lights (" + std::to_string(h.staticLights) + " of 6 bytes)");
        in.skip(size_t{8} * static_cast<size_t>(h.deltaLights), "the light changes (" + std::to_string(h.deltaLights) + " of 8 bytes)");
        level.staticLights = h.staticLights;
        level.deltaLights = h.deltaLights;
    }
}

} // namespace

bool hasLevelSignature(std::string_view bytes)
{
    return readLevelHeader(bytes.substr(0, 4)).signature;
}

LevelResult readLevel(std::string_view bytes)
{
    LevelResult result;
    try {
        Cursor in(bytes);
        const LevelHeaderResult head = readLevelHeader(bytes);
        if (!head.header)
            throw Damage(head.error);
        Level level;
        level.version = head.header->version;
        level.descent1 = level.version <= 1;
        level.mineOffset = head.header->mineOffset;
        level.gameOffset = head.header->gameOffset;
        in.skip(head.header->size, "the header");
        if (level.version > 1)
            level.palette = in.line(13, "the palette's name");
        if (level.version >= 3)
            level.reactorTime = in.s32("the reactor's countdown");
        if (level.version >= 4)
            level.reactorStrength = in.s32("the reactor's strength");
        if (level.version >= 7) {
            const int32_t lights = in.s32("the flickering lights' count");
            if (lights < 0 || lights > levellimits::FlickeringLights)
                throw Damage("the level holds " + std::to_string(lights) + " flickering lights; the engines take 0 to " +
                             std::to_string(levellimits::FlickeringLights));
            level.flickeringLights = lights;
            in.skip(size_t{16} * static_cast<size_t>(lights), "the flickering lights (" + std::to_string(lights) + " of 16 bytes)");
        }
        if (level.version >= 6) {
            level.secretReturnSegment = in.s32("the secret return segment");
            in.skip(36, "the secret return orientation");
        }
        readMine(in, level);
        readGameData(in, level);
        result.level = std::move(level);
    } catch (const Damage& e) {
        result.error = e.what();
    }
    return result;
}

const char* triggerKindName(TriggerKind kind)
{
    switch (kind) {
    case TriggerKind::OpenDoor: return "open door";
    case TriggerKind::CloseDoor: return "close door";
    case TriggerKind::Matcen: return "robot generator";
    case TriggerKind::Exit: return "exit";
    case TriggerKind::SecretExit: return "secret exit";
    case TriggerKind::IllusionOff: return "illusion off";
    case TriggerKind::IllusionOn: return "illusion on";
    case TriggerKind::UnlockDoor: return "unlock door";
    case TriggerKind::LockDoor: return "lock door";
    case TriggerKind::OpenWall: return "open wall";
    case TriggerKind::CloseWall: return "close wall";
    case TriggerKind::IllusoryWall: return "illusory wall";
    case TriggerKind::LightOff: return "light off";
    case TriggerKind::LightOn: return "light on";
    case TriggerKind::Other: break;
    }
    return "other";
}

LevelFigures levelFigures(const Level& level)
{
    LevelFigures f;
    std::map<int, int> robots;
    for (const LevelObject& o : level.objects) {
        switch (static_cast<LevelObjectType>(o.type)) {
        case LevelObjectType::Player: ++f.players; break;
        case LevelObjectType::Coop: ++f.coopPlayers; break;
        case LevelObjectType::Robot: ++f.robots; ++robots[o.id]; break;
        case LevelObjectType::Hostage: ++f.hostages; break;
        case LevelObjectType::Reactor: ++f.reactors; break;
        case LevelObjectType::Powerup:
            if (o.id >= 4 && o.id <= 6)
                ++f.keys;
            else
                ++f.powerups;
            break;
        default: ++f.others; break;
        }
    }
    f.robotsByType.assign(robots.begin(), robots.end());
    f.robotGenerators = static_cast<int>(level.matcens.size());
    for (const LevelTrigger& t : level.triggers) {
        f.exits += t.exit;
        f.secretExits += t.secretExit;
    }
    if (!level.vertices.empty()) {
        LevelVertex lo = level.vertices.front(), hi = lo;
        for (const LevelVertex& v : level.vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        f.sizeX = (static_cast<double>(hi.x) - lo.x) / 65536.0;
        f.sizeY = (static_cast<double>(hi.y) - lo.y) / 65536.0;
        f.sizeZ = (static_cast<double>(hi.z) - lo.z) / 65536.0;
    }
    return f;
}

std::string levelGameText(const Level& level)
{
    if (level.descent1)
        return "Descent I";
    if (level.version >= 8)
        return "Descent II (version 8: Descent II 1.2 or later, as Vertigo)";
    return "Descent II";
}

} // namespace tarkun

namespace tarkun {

namespace {

std::string unitsText(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

} // namespace

std::vector<std::string> levelFigureLines(const Level& level)
{
    const LevelFigures f = levelFigures(level);
    std::vector<std::string> lines;
    // The game's name as it is; the note on version 8 in the user's language.
    const std::string game = level.descent1 || level.version < 8
                                 ? levelGameText(level)
                                 : userText("level.figure.game.vertigo",
                                            "Descent II (version 8: Descent II 1.2 or later, as Vertigo)")
                                       .inCodePage()
                                       .arg();
    lines.push_back(userText("level.figure.game", "Game: %1").inCodePage().arg(game));
    if (!level.descent1)
        lines.push_back(userText("level.figure.palette", "Palette: %1")
                            .inCodePage()
                            .arg(level.palette.empty()
                                     ? userText("level.figure.palette.none", "(none: the game's default)").inCodePage().arg()
                                     : level.palette));
    if (!level.levelName.empty())
        lines.push_back(userText("level.figure.name", "Level name: %1").inCodePage().arg(level.levelName));
    lines.push_back(userText("level.figure.segments", "Segments: %1").inCodePage().arg(level.segments.size()));
    lines.push_back(userText("level.figure.vertices", "Vertices: %1").inCodePage().arg(level.vertices.size()));
    lines.push_back(userText("level.figure.walls", "Walls: %1").inCodePage().arg(level.walls.size()));
    lines.push_back(userText("level.figure.triggers", "Triggers: %1").inCodePage().arg(level.triggers.size()));
    lines.push_back(userText("level.figure.objects", "Objects: %1").inCodePage().arg(level.objects.size()));
    lines.push_back(userText("level.figure.players", "Player starts: %1").inCodePage().arg(f.players));
    lines.push_back(userText("level.figure.coop", "Co-op starts: %1").inCodePage().arg(f.coopPlayers));
    std::string robots = std::to_string(f.robots);
    if (!f.robotsByType.empty()) {
        robots += " (";
        for (size_t i = 0; i < f.robotsByType.size(); ++i)
            robots += (i ? ", " : "") +
                      userText("level.figure.robotType", "type %1: %2")
                          .inCodePage()
                          .arg(f.robotsByType[i].first, f.robotsByType[i].second);
        robots += ")";
    }
    lines.push_back(userText("level.figure.robots", "Robots: %1").inCodePage().arg(robots));
    lines.push_back(userText("level.figure.hostages", "Hostages: %1").inCodePage().arg(f.hostages));
    lines.push_back(userText("level.figure.keys", "Keys: %1").inCodePage().arg(f.keys));
    lines.push_back(userText("level.figure.reactors", "Reactors: %1").inCodePage().arg(f.reactors));
    lines.push_back(userText("level.figure.powerups", "Powerups: %1").inCodePage().arg(f.powerups));
    lines.push_back(userText("level.figure.others", "Other objects: %1").inCodePage().arg(f.others));
    lines.push_back(userText("level.figure.generators", "Robot generators: %1").inCodePage().arg(f.robotGenerators));
    lines.push_back(userText("level.figure.exits", "Exits: %1").inCodePage().arg(f.exits));
    lines.push_back(userText("level.figure.secretExits", "Secret exits: %1").inCodePage().arg(f.secretExits));
    if (!level.descent1 && level.version >= 6)
        lines.push_back(userText("level.figure.secretReturn", "Secret return segment: %1")
                            .inCodePage()
                            .arg(level.secretReturnSegment));
    if (!level.descent1)
        lines.push_back(userText("level.figure.lights", "Flickering lights: %1").inCodePage().arg(level.flickeringLights));
    lines.push_back(userText("level.figure.size", "Size: %1 x %2 x %3 units (width x height x depth)")
                        .inCodePage()
                        .arg(unitsText(f.sizeX), unitsText(f.sizeY), unitsText(f.sizeZ)));
    return lines;
}

} // namespace tarkun
