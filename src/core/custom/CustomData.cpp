#include "custom/CustomData.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tarkun {

namespace {

// On-disk sizes of the records the engine reads (Descent II).
constexpr size_t RobotInfoSize = 480;
constexpr size_t JointSize = 8;
constexpr size_t PolymodelSize = 734;
constexpr size_t WeaponInfoSize = 126;
constexpr size_t BitmapHeaderSize = 18;
constexpr uint8_t RunLengthFlag = 0x08;

// The engine's own table sizes a mission's HAM file may not fill.
constexpr unsigned MaxWeapons = 70, BaseWeapons = 62;
constexpr unsigned MaxRobots = 85, MaxJoints = 1600, MaxModels = 200;
constexpr unsigned BaseObjBitmaps = 422, BaseObjBitmapPtrs = 502, MaxObjBitmaps = 610;

std::string Num(uint64_t n)
{
    return std::to_string(n);
}

std::string printable(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// Little-endian reads that never pass the end: each says false when the bytes run out.
class Reader {
public:
    explicit Reader(const std::string& bytes) : b_(bytes) {}
    size_t at() const { return at_; }
    size_t left() const { return b_.size() - at_; }
    bool u32(uint32_t& v)
    {
        if (left() < 4)
            return false;
        v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<uint8_t>(b_[at_ + static_cast<size_t>(i)]);
        at_ += 4;
        return true;
    }
    bool i32(int32_t& v)
    {
        uint32_t u = 0;
        if (!u32(u))
            return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool u16(uint16_t& v)
    {
        if (left() < 2)
            return false;
        v = static_cast<uint16_t>(static_cast<uint8_t>(b_[at_]) | static_cast<uint8_t>(b_[at_ + 1]) << 8);
        at_ += 2;
        return true;
    }
    bool u8(uint8_t& v)
    {
        if (left() < 1)
            return false;
        v = static_cast<uint8_t>(b_[at_++]);
        return true;
    }
    bool skip(uint64_t n)
    {
        if (left() < n)
            return false;
        at_ += static_cast<size_t>(n);
        return true;
    }
    std::string take(size_t n)
    {
        const std::string s = b_.substr(at_, std::min(n, left()));
        at_ += s.size();
        return s;
    }

private:
    const std::string& b_;
    size_t at_ = 0;
};

std::string cutAt(const Reader& r, const std::string& what)
{
    return "the file ends at byte " + Num(r.at() + r.left()) + ", inside " + what;
}

// A count the rest of the file cannot hold records of the given size for.
bool countFits(const Reader& r, uint32_t count, size_t recordSize, const std::string& what, std::string& damage)
{
    if (static_cast<uint64_t>(count) * recordSize <= r.left())
        return true;
    damage = "at byte " + Num(r.at() - 4) + " it counts " + Num(count) + " " + what + ", more than the " +
             Num(r.left()) + " bytes after it can hold";
    return false;
}

} // namespace

PogFile readPog(const std::string& bytes, const GameTables& tables)
{
    PogFile pog;
    Reader r(bytes);
    pog.signature = printable(r.take(4));
    if (!r.i32(pog.version)) {
        pog.damage = cutAt(r, "the header");
        return pog;
    }
    pog.accepted = bytes.compare(0, 4, "DPOG") == 0 && pog.version == 1;
    if (!pog.accepted)
        return pog;
    uint32_t count = 0;
    if (!r.u32(count)) {
        pog.damage = cutAt(r, "the header");
        return pog;
    }
    if (!countFits(r, count, 2 + BitmapHeaderSize, "textures", pog.damage))
        return pog;
    std::vector<uint16_t> indices(count);
    for (uint16_t& index : indices)
        r.u16(index);
    const uint64_t dataStart = r.at() + static_cast<uint64_t>(count) * BitmapHeaderSize;
    pog.dataStart = static_cast<size_t>(dataStart);
    const uint64_t dataSize = bytes.size() - dataStart;
    for (uint32_t k = 0; k < count; ++k) {
        PogTexture t;
        t.index = indices[k];
        std::string name = r.take(8);
        name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
        t.name = printable(name);
        uint8_t dflags = 0, w = 0, h = 0, extra = 0, avg = 0;
        r.u8(dflags);
        r.u8(w);
        r.u8(h);
        r.u8(extra);
        r.u8(t.flags);
        r.u8(avg);
        r.u32(t.offset);
        t.width = w + ((extra & 0x0f) << 8);
        t.height = h + ((extra & 0xf0) << 4);
        const std::string which = "texture " + Num(k + 1) + " (" + (t.name.empty() ? "no name" : t.name) + ", game texture " +
                                  Num(t.index) + ")";
        if (t.index >= tables.bitmaps)
            pog.faults.push_back(which + ": the game has texture slots 0 to " + Num(tables.bitmaps - 1) +
                                 ", and the engine writes past the end of its table");
        uint64_t size = static_cast<uint64_t>(t.width) * static_cast<uint64_t>(t.height);
        if (t.flags & RunLengthFlag) {
            // A compressed picture starts with its own size.
            size = 0;
            if (t.offset + 4ull <= dataSize)
                for (int i = 3; i >= 0; --i)
                    size = size << 8 | static_cast<uint8_t>(bytes[dataStart + t.offset + static_cast<size_t>(i)]);
        }
        t.size = static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
        if (t.offset + size > dataSize || ((t.flags & RunLengthFlag) && t.offset + 4ull > dataSize))
            pog.faults.push_back(which + ": its picture (" + Num(t.width) + " x " + Num(t.height) + ", " + Num(size) +
                                 " bytes at offset " + Num(t.offset) + ") runs past the end of the file's " +
                                 Num(dataSize) + " bytes of pictures, and the engine draws whatever lies there");
        pog.textures.push_back(std::move(t));
    }
    return pog;
}

bool pogTexturePixels(const std::string& bytes, const PogFile& pog, const PogTexture& t, std::vector<uint8_t>& pixels,
                      std::string& error)
{
    const size_t w = static_cast<size_t>(t.width), h = static_cast<size_t>(t.height);
    const uint64_t start = static_cast<uint64_t>(pog.dataStart) + t.offset;
    pixels.assign(w * h, 0);
    if (!(t.flags & RunLengthFlag)) {
        if (start + w * h > bytes.size()) {
            error = "its picture runs past the end of the file";
            return false;
        }
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), w * h, pixels.begin());
        return true;
    }
    // A compressed picture: its size, each line's length (two bytes each in a wide one), then
    // the lines, where a byte 0xE1 to 0xFF repeats the next one (its low five bits) times and
    // 0xE0 ends the line.
    constexpr uint8_t BigFlag = 0x80;
    const size_t lengthBytes = (t.flags & BigFlag) ? 2 : 1;
    uint64_t at = start + 4;
    if (at + h * lengthBytes > bytes.size()) {
        error = "its line table runs past the end of the file";
        return false;
    }
    std::vector<size_t> lengths(h);
    for (size_t y = 0; y < h; ++y) {
        lengths[y] = static_cast<uint8_t>(bytes[at + y * lengthBytes]);
        if (lengthBytes == 2)
            lengths[y] |= static_cast<size_t>(static_cast<uint8_t>(bytes[at + y * 2 + 1])) << 8;
    }
    at += h * lengthBytes;
    for (size_t y = 0; y < h; ++y) {
        const uint64_t end = std::min<uint64_t>(at + lengths[y], bytes.size());
        size_t x = 0;
        for (uint64_t p = at; p < end && x < w;) {
            const uint8_t c = static_cast<uint8_t>(bytes[p++]);
            if ((c & 0xE0) != 0xE0) {
                pixels[y * w + x++] = c;
                continue;
            }
            const size_t n = c & 0x1F;
            if (n == 0 || p >= end)
                break;
            const uint8_t colour = static_cast<uint8_t>(bytes[p++]);
            for (size_t k = 0; k < n && x < w; ++k)
                pixels[y * w + x++] = colour;
        }
        if (at + lengths[y] > bytes.size()) {
            error = "its line " + Num(y + 1) + " runs past the end of the file";
            return false;
        }
        at += lengths[y];
    }
    return true;
}

RobotData readHxm(const std::string& bytes, const GameTables& tables)
{
    RobotData d;
    Reader r(bytes);
    d.signature = printable(r.take(4));
    if (bytes.compare(0, 4, "HXM!") != 0) {
        d.fatal.push_back("it starts with \"" + d.signature + "\", not HXM!, and the game stops with \"ID of HXM! file "
                          "incorrect\"");
        return d;
    }
    if (!r.i32(d.version)) {
        d.damage = cutAt(r, "the header");
        return d;
    }
    if (d.version < 1) {
        d.fatal.push_back("its version is " + std::to_string(d.version) + ", and the game stops with \"HXM! version "
                          "too old\"");
        return d;
    }
    d.accepted = true;
    auto section = [&](const char* what, size_t recordSize, unsigned limit, const char* table,
                       std::vector<uint32_t>& out) {
        uint32_t count = 0;
        if (!r.u32(count)) {
            d.damage = cutAt(r, std::string("the count of ") + what);
            return false;
        }
        if (!countFits(r, count, 4 + recordSize, what, d.damage))
            return false;
        for (uint32_t k = 0; k < count; ++k) {
            uint32_t index = 0;
            r.u32(index);
            if (index >= limit) {
                d.fatal.push_back(std::string(table) + " " + Num(index) + " (at byte " + Num(r.at() - 4) +
                                  ") is past the game's " + Num(limit) + ", and the game stops with an error");
                return false;
            }
            out.push_back(index);
            r.skip(recordSize);
        }
        return true;
    };
    if (!section("robots", RobotInfoSize, tables.robots, "Robot number", d.robots) ||
        !section("joints", JointSize, tables.joints, "Joint number", d.joints))
        return d;
    uint32_t count = 0;
    if (!r.u32(count)) {
        d.damage = cutAt(r, "the count of models");
        return d;
    }
    if (!countFits(r, count, 4 + PolymodelSize + 8, "models", d.damage))
        return d;
    for (uint32_t k = 0; k < count; ++k) {
        RobotModel m;
        r.u32(m.index);
        if (m.index >= tables.models) {
            d.fatal.push_back("Model number " + Num(m.index) + " (at byte " + Num(r.at() - 4) + ") is past the game's " +
                              Num(tables.models) + ", and the game stops with an error");
            return d;
        }
        const size_t header = r.at();
        if (!r.skip(4) || !r.u32(m.dataSize) || !r.skip(PolymodelSize - 8)) {
            d.damage = cutAt(r, "model " + Num(m.index));
            return d;
        }
        if (!r.skip(static_cast<uint64_t>(m.dataSize) + 8)) {
            d.damage = "model " + Num(m.index) + " (its header at byte " + Num(header) + ") claims " + Num(m.dataSize) +
                       " bytes of data, more than the file holds";
            return d;
        }
        d.models.push_back(m);
    }
    if (!r.u32(count)) {
        d.damage = cutAt(r, "the count of object bitmaps");
        return d;
    }
    if (!countFits(r, count, 6, "object bitmaps", d.damage))
        return d;
    for (uint32_t k = 0; k < count; ++k) {
        int32_t index = 0;
        r.i32(index);
        if (index < 0 || static_cast<unsigned>(index) >= tables.objBitmaps) {
            d.fatal.push_back("Object bitmap number " + std::to_string(index) + " (at byte " + Num(r.at() - 4) +
                              ") is out of the game's 0 to " + Num(tables.objBitmaps - 1) +
                              ", and the game stops with an error");
            return d;
        }
        d.objBitmaps.push_back(index);
        r.skip(2);
    }
    if (!section("object bitmap pointers", 2, tables.objBitmapPtrs, "Object bitmap pointer", d.objBitmapPtrs))
        return d;
    return d;
}

RobotData readMissionHam(const std::string& bytes, bool withSignature)
{
    RobotData d;
    Reader r(bytes);
    if (withSignature) {
        d.signature = printable(r.take(4));
        if (bytes.compare(0, 4, "XHAM") != 0)
            return d; // the engine loads none of it, without a word
        if (!r.i32(d.version)) {
            d.damage = cutAt(r, "the header");
            return d;
        }
    }
    d.accepted = true;
    auto counted = [&](const char* what, unsigned base, unsigned max, size_t recordSize, uint32_t& count) {
        if (!r.u32(count)) {
            d.damage = cutAt(r, std::string("the count of ") + what);
            return false;
        }
        if (base + static_cast<uint64_t>(count) >= max + (max == MaxWeapons ? 1u : 0u)) {
            d.fatal.push_back("at byte " + Num(r.at() - 4) + " it adds " + Num(count) + " " + what + " to the game's " +
                              Num(base) + ", more than the engine's table of " + Num(max) +
                              " holds: the game stops with an error");
            return false;
        }
        return countFits(r, count, recordSize, what, d.damage);
    };
    uint32_t count = 0;
    if (!counted("weapons", BaseWeapons, MaxWeapons, WeaponInfoSize, d.weapons))
        return d;
    r.skip(static_cast<uint64_t>(d.weapons) * WeaponInfoSize);
    if (!counted("robots", 66, MaxRobots, RobotInfoSize, count))
        return d;
    for (uint32_t k = 0; k < count; ++k)
        d.robots.push_back(66 + k);
    r.skip(static_cast<uint64_t>(count) * RobotInfoSize);
    if (!counted("joints", 1145, MaxJoints, JointSize, count))
        return d;
    for (uint32_t k = 0; k < count; ++k)
        d.joints.push_back(1145 + k);
    r.skip(static_cast<uint64_t>(count) * JointSize);
    if (!counted("models", 166, MaxModels, PolymodelSize, count))
        return d;
    for (uint32_t k = 0; k < count; ++k) {
        RobotModel m;
        m.index = 166 + k;
        r.skip(4);
        r.u32(m.dataSize);
        r.skip(PolymodelSize - 8);
        d.models.push_back(m);
    }
    for (const RobotModel& m : d.models)
        if (!r.skip(m.dataSize)) {
            d.damage = "model " + Num(m.index) + " claims " + Num(m.dataSize) + " bytes of data, more than the file holds";
            return d;
        }
    if (!r.skip(static_cast<uint64_t>(count) * 8)) {
        d.damage = cutAt(r, "the models' dying and dead models");
        return d;
    }
    if (!counted("object bitmaps", BaseObjBitmaps, MaxObjBitmaps, 2, count))
        return d;
    r.skip(static_cast<uint64_t>(count) * 2);
    if (!counted("object bitmap pointers", BaseObjBitmapPtrs, MaxObjBitmaps, 2, count))
        return d;
    r.skip(static_cast<uint64_t>(count) * 2);
    return d;
}

GameTables extendedTables(const RobotData& ham)
{
    GameTables t;
    t.robots += static_cast<unsigned>(ham.robots.size());
    t.joints += static_cast<unsigned>(ham.joints.size());
    t.models += static_cast<unsigned>(ham.models.size());
    return t;
}

std::vector<SongLine> readSongList(const std::string& bytes, bool hmpOnly)
{
    std::vector<SongLine> out;
    constexpr size_t LineMax = 80;
    size_t at = 0;
    int lineNo = 0;
    while (at < bytes.size()) {
        // The engine reads 80 bytes at a time: a line ends at a line feed, a carriage return (and
        // the line feed right after it) or a NUL within them, else after the 80.
        const size_t chunk = std::min(LineMax, bytes.size() - at);
        size_t end = at;
        while (end < at + chunk && bytes[end] != '\n' && bytes[end] != '\r' && bytes[end] != '\0')
            ++end;
        const std::string line = bytes.substr(at, end - at);
        if (end == at + chunk)
            at = end;
        else if (bytes[end] == '\r' && end + 1 < at + chunk && bytes[end + 1] == '\n')
            at = end + 2;
        else
            at = end + 1;
        ++lineNo;
        if (line.empty() || (line.size() == 1 && line[0] == '\x1a'))
            continue;
        SongLine song;
        song.line = lineNo;
        song.name = line.substr(0, static_cast<size_t>(std::find_if(line.begin(), line.end(), [](char c) {
                                                      return std::isspace(static_cast<unsigned char>(c));
                                                  }) - line.begin()));
        const size_t dot = song.name.rfind('.');
        std::string ext = dot == std::string::npos ? std::string() : song.name.substr(dot + 1);
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (song.name.empty())
            song.dropped = "the line starts with a blank, so it names no song";
        else if (song.name.size() > 15)
            song.dropped = "the name is longer than 15 characters";
        else if (dot == std::string::npos)
            song.dropped = "the name has no dot";
        else if (hmpOnly ? ext != "hmp" : ext != "hmp" && ext != "mid" && ext != "ogg" && ext != "flac" && ext != "mp3")
            song.dropped = hmpOnly ? "the original games play only .hmp songs"
                                   : "the engine plays only .hmp, .mid, .ogg, .flac and .mp3 songs";
        out.push_back(std::move(song));
    }
    return out;
}

} // namespace tarkun
