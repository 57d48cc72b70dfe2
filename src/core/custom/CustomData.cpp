#include "custom/CustomData.h"

#include "common/LittleEndian.h"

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

std::string num(uint64_t n)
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
        v = le32At(b_, at_);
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
        v = le16At(b_, at_);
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
    return "the file ends at byte " + num(r.at() + r.left()) + ", inside " + what;
}

// A count the rest of the file cannot hold records of the given size for.
bool countFits(const Reader& r, uint32_t count, size_t recordSize, const std::string& what, std::string& damage)
{
    if (static_cast<uint64_t>(count) * recordSize <= r.left())
        return true;
    damage = "at byte " + num(r.at() - 4) + " it counts " + num(count) + " " + what + ", more than the " +
             num(r.left()) + " bytes after it can hold";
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
        const std::string which = "texture " + num(k + 1) + " (" + (t.name.empty() ? "no name" : t.name) + ", game texture " +
                                  num(t.index) + ")";
        if (t.index >= tables.bitmaps)
            pog.faults.push_back(which + ": the game has texture slots 0 to " + num(tables.bitmaps - 1) +
                                 ", and the engine writes past the end of its table");
        uint64_t size = static_cast<uint64_t>(t.width) * static_cast<uint64_t>(t.height);
        if (t.flags & RunLengthFlag) {
            // A compressed picture starts with its own size.
            size = t.offset + 4ull <= dataSize ? le32At(bytes, static_cast<size_t>(dataStart + t.offset)) : 0;
        }
        t.size = static_cast<uint32_t>(std::min<uint64_t>(size, UINT32_MAX));
        if (t.offset + size > dataSize || ((t.flags & RunLengthFlag) && t.offset + 4ull > dataSize))
            pog.faults.push_back(which + ": its picture (" + num(t.width) + " x " + num(t.height) + ", " + num(size) +
                                 " bytes at offset " + num(t.offset) + ") runs past the end of the file's " +
                                 num(dataSize) + " bytes of pictures, and the engine draws whatever lies there");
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
        lengths[y] = lengthBytes == 2 ? le16At(bytes, static_cast<size_t>(at + y * 2))
                                      : static_cast<uint8_t>(bytes[static_cast<size_t>(at + y)]);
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
            error = "its line " + num(y + 1) + " runs past the end of the file";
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
    if (bytes.compare(0, 4, "HMX!") != 0) {
        d.fatal.push_back("it starts with \"" + d.signature + "\", not HMX!, and the game stops with \"ID of HXM! file "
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
                d.fatal.push_back(std::string(table) + " " + num(index) + " (at byte " + num(r.at() - 4) +
                                  ") is past the game's " + num(limit) + ", and the game stops with an error");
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
            d.fatal.push_back("Model number " + num(m.index) + " (at byte " + num(r.at() - 4) + ") is past the game's " +
                              num(tables.models) + ", and the game stops with an error");
            return d;
        }
        const size_t header = r.at();
        if (!r.skip(4) || !r.u32(m.dataSize) || !r.skip(PolymodelSize - 8)) {
            d.damage = cutAt(r, "model " + num(m.index));
            return d;
        }
        if (!r.skip(static_cast<uint64_t>(m.dataSize) + 8)) {
            d.damage = "model " + num(m.index) + " (its header at byte " + num(header) + ") claims " + num(m.dataSize) +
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
            d.fatal.push_back("Object bitmap number " + std::to_string(index) + " (at byte " + num(r.at() - 4) +
                              ") is out of the game's 0 to " + num(tables.objBitmaps - 1) +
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
            d.fatal.push_back("at byte " + num(r.at() - 4) + " it adds " + num(count) + " " + what + " to the game's " +
                              num(base) + ", more than the engine's table of " + num(max) +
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
            d.damage = "model " + num(m.index) + " claims " + num(m.dataSize) + " bytes of data, more than the file holds";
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

// ---- Descent I -----------------------------------------------------------------------

namespace {

constexpr size_t D1PigBitmapHeaderSize = 17, D1PigSoundHeaderSize = 20;
constexpr uint8_t D1LargeFlag = 0x80;

std::string readStop(size_t at, const std::string& what)
{
    return "the file ends at byte " + num(at) + ", inside " + what + ", and the game stops with an error reading it";
}

constexpr const char* IgnoredSilently = "the engine loads none of it, without a word";

// A picture (width x height, or run-length compressed with its size first) or a sound of
// `size` bytes at `offset`: empty when the file holds it, else what the file lacks.
std::string dataFault(const std::string& bytes, int64_t offset, uint64_t size, bool runLength)
{
    if (offset < 0 || static_cast<uint64_t>(offset) > bytes.size())
        return "its data would start at byte " + std::to_string(offset) + ", outside the file's " + num(bytes.size()) +
               " bytes";
    const uint64_t start = static_cast<uint64_t>(offset);
    if (runLength) {
        if (start + 4 > bytes.size())
            return "its size would be at byte " + num(start) + ", past the end of the file";
        const int32_t stored = static_cast<int32_t>(le32At(bytes, static_cast<size_t>(start)));
        if (stored < 4)
            return "it says its compressed data is " + std::to_string(stored) + " bytes long";
        size = static_cast<uint64_t>(stored);
    }
    if (start + size > bytes.size())
        return "its " + num(size) + " bytes at byte " + num(start) + " run past the end of the file's " +
               num(bytes.size());
    return {};
}

std::string nameField(const std::string& bytes, size_t at)
{
    std::string name = bytes.substr(at, 8);
    name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
    return name.empty() ? std::string("no name") : printable(name);
}

void readD1Pog(const std::string& bytes, const D1Tables& tables, D1TextureFile& out)
{
    if (bytes.size() < 12) {
        out.fatal = readStop(bytes.size(), "the count of textures");
        return;
    }
    const int32_t count = static_cast<int32_t>(le32At(bytes, 8));
    if (count < 0) {
        out.fatal = "it counts " + std::to_string(count) + " textures, and the game quits making room for them";
        return;
    }
    const uint64_t n = static_cast<uint64_t>(count);
    if (12 + n * 2 > bytes.size()) {
        out.fatal = readStop(bytes.size(), "the bitmap numbers of its " + num(n) + " textures");
        return;
    }
    if (12 + n * (2 + BitmapHeaderSize) > bytes.size()) {
        out.ignored = "its " + num(n) + " texture headers run past the end of the file: " + IgnoredSilently;
        return;
    }
    out.bitmaps = static_cast<unsigned>(n);
    const uint64_t dataStart = 12 + n * (2 + BitmapHeaderSize);
    for (uint64_t k = 0; k < n; ++k) {
        const int16_t index = static_cast<int16_t>(le16At(bytes, static_cast<size_t>(12 + k * 2)));
        const size_t header = static_cast<size_t>(12 + n * 2 + k * BitmapHeaderSize);
        const std::string which =
            "texture " + num(k + 1) + " (" + nameField(bytes, header) + ", game bitmap " + std::to_string(index) + ")";
        if (index == -1)
            continue; // replaces nothing
        if (index < -1) {
            out.indexFaults.push_back(which + ": the engine takes a negative number for a sound and writes far past "
                                              "the end of its table of sounds");
            continue;
        }
        if (static_cast<unsigned>(index) >= tables.bitmaps) {
            out.indexFaults.push_back(which + ": the game has bitmap slots 0 to " + num(tables.bitmaps - 1) +
                                      ", and the engine writes past the end of its table");
            continue;
        }
        if (!out.dataFaults.empty())
            continue;
        const uint8_t w = static_cast<uint8_t>(bytes[header + 9]), h = static_cast<uint8_t>(bytes[header + 10]);
        const uint8_t extra = static_cast<uint8_t>(bytes[header + 11]), flags = static_cast<uint8_t>(bytes[header + 12]);
        const uint64_t width = w + static_cast<uint64_t>(extra & 0x0f) * 256, height = h + static_cast<uint64_t>(extra >> 4) * 256;
        const int64_t offset = static_cast<int64_t>(dataStart) + static_cast<int32_t>(le32At(bytes, header + 14));
        if (std::string fault = dataFault(bytes, offset, width * height, flags & RunLengthFlag); !fault.empty())
            out.dataFaults.push_back(which + ": " + fault);
    }
}

void readD1Pig(const std::string& bytes, const D1Tables& tables, D1TextureFile& out)
{
    uint64_t bitmaps = le32At(bytes, 0), sounds = le32At(bytes, 4);
    uint64_t at = 8;
    if (bitmaps > tables.bitmaps) {
        // A newer PIG file: the first number is where its counts are.
        if (bitmaps >= bytes.size()) {
            out.kind = D1TextureFile::Kind::Ignored;
            out.ignored = "it starts with \"" + out.signature +
                          "\", which is neither DPOG version 1 nor the start of a PIG file: " + IgnoredSilently;
            return;
        }
        at = bitmaps;
        if (at + 8 > bytes.size()) {
            out.fatal = readStop(bytes.size(), "the counts of textures and sounds at byte " + num(at));
            return;
        }
        bitmaps = le32At(bytes, static_cast<size_t>(at));
        sounds = le32At(bytes, static_cast<size_t>(at + 4));
        at += 8;
    }
    if (bitmaps >= tables.bitmaps || sounds >= tables.sounds) {
        out.ignored = "it counts " + num(bitmaps) + " textures and " + num(sounds) + " sounds, more than the game's " +
                      num(tables.bitmaps - 1) + " and " + num(tables.sounds - 1) + ": " + IgnoredSilently;
        return;
    }
    const uint64_t dataStart = at + bitmaps * D1PigBitmapHeaderSize + sounds * D1PigSoundHeaderSize;
    if (dataStart > bytes.size()) {
        out.ignored = "the headers of its " + num(bitmaps) + " textures and " + num(sounds) +
                      " sounds run past the end of the file: " + IgnoredSilently;
        return;
    }
    out.bitmaps = static_cast<unsigned>(bitmaps);
    out.sounds = static_cast<unsigned>(sounds);
    // The engine loads them in order and stops at the first whose data the file lacks.
    for (uint64_t k = 0; k < bitmaps + sounds && out.dataFaults.empty(); ++k) {
        const bool sound = k >= bitmaps;
        const size_t header = static_cast<size_t>(sound ? at + bitmaps * D1PigBitmapHeaderSize + (k - bitmaps) * D1PigSoundHeaderSize
                                                        : at + k * D1PigBitmapHeaderSize);
        const std::string name = nameField(bytes, header);
        std::string fault;
        if (sound) {
            const int64_t offset = static_cast<int64_t>(dataStart) + static_cast<int32_t>(le32At(bytes, header + 16));
            fault = dataFault(bytes, offset, le32At(bytes, header + 8), false);
            if (!fault.empty())
                out.dataFaults.push_back("sound " + num(k - bitmaps + 1) + " (" + name + "): " + fault);
            continue;
        }
        const uint8_t dflags = static_cast<uint8_t>(bytes[header + 8]);
        const uint64_t width = static_cast<uint8_t>(bytes[header + 9]) + ((dflags & D1LargeFlag) ? 256u : 0u);
        const uint64_t height = static_cast<uint8_t>(bytes[header + 10]);
        const uint8_t flags = static_cast<uint8_t>(bytes[header + 11]);
        const int64_t offset = static_cast<int64_t>(dataStart) + static_cast<int32_t>(le32At(bytes, header + 13));
        fault = dataFault(bytes, offset, width * height, flags & RunLengthFlag);
        if (!fault.empty())
            out.dataFaults.push_back("texture " + num(k + 1) + " (" + name + "): " + fault);
    }
}

} // namespace

D1TextureFile readD1Textures(const std::string& bytes, const D1Tables& tables)
{
    D1TextureFile out;
    out.signature = printable(bytes.substr(0, 4));
    if (bytes.size() < 8) {
        out.fatal = readStop(bytes.size(), "the header");
        return out;
    }
    const uint32_t version = le32At(bytes, 4);
    if (bytes.compare(0, 4, "DPOG") == 0 && version == 1) {
        out.kind = D1TextureFile::Kind::Pog;
        readD1Pog(bytes, tables, out);
    } else if (bytes.compare(0, 4, "PPIG") == 0 && version == 2) {
        out.kind = D1TextureFile::Kind::Ppig;
        out.ignored = "it is a PPIG file, whose textures name no game bitmap: the engine puts them all in the game's "
                      "first bitmap";
    } else {
        out.kind = D1TextureFile::Kind::Pig;
        readD1Pig(bytes, tables, out);
    }
    return out;
}

D1RobotFile readHx1(const std::string& bytes, const D1Tables& tables)
{
    D1RobotFile d;
    Reader r(bytes);
    d.signature = printable(r.take(4));
    if (bytes.size() < 4) {
        d.fatal = readStop(bytes.size(), "the signature");
        return d;
    }
    if (bytes.compare(0, 4, "HMX!") != 0) {
        d.ignored = "it starts with \"" + d.signature + "\", not HMX!: " + IgnoredSilently;
        return d;
    }
    if (!r.i32(d.version)) {
        d.fatal = readStop(bytes.size(), "the version");
        return d;
    }
    if (d.version != 1) {
        d.ignored = "its version is " + std::to_string(d.version) + ", not 1: " + IgnoredSilently;
        return d;
    }
    // Each section: a count, then per item its number in the game's table and its record.
    auto section = [&](const char* what, const char* item, size_t recordSize, unsigned limit,
                       std::vector<uint32_t>& out) {
        int32_t count = 0;
        if (!r.i32(count)) {
            d.fatal = readStop(bytes.size(), std::string("the count of ") + what);
            return false;
        }
        for (int32_t k = 0; k < count; ++k) {
            uint32_t index = 0;
            if (!r.u32(index) || !r.skip(recordSize)) {
                d.fatal = readStop(bytes.size(), std::string(item) + " " + num(static_cast<uint64_t>(k) + 1) + " of " +
                                                     num(static_cast<uint64_t>(count)) + " " + what);
                return false;
            }
            if (index >= limit)
                d.skipped.push_back(std::string(item) + " " + num(index) + " (at byte " + num(r.at() - recordSize - 4) +
                                    ") is past the game's " + num(limit) + " " + what + ": the engine skips it");
            else
                out.push_back(index);
        }
        return true;
    };
    if (!section("robots", "robot", RobotInfoSize, tables.robots, d.robots) ||
        !section("joints", "joint", JointSize, tables.joints, d.joints))
        return d;
    int32_t count = 0;
    if (!r.i32(count)) {
        d.fatal = readStop(bytes.size(), "the count of models");
        return d;
    }
    for (int32_t k = 0; k < count; ++k) {
        uint32_t index = 0, dataSize = 0;
        const size_t at = r.at();
        if (!r.u32(index) || !r.skip(4) || !r.u32(dataSize) || !r.skip(PolymodelSize - 8)) {
            d.fatal = readStop(bytes.size(), "model " + num(static_cast<uint64_t>(k) + 1) + " of " +
                                                 num(static_cast<uint64_t>(count)));
            return d;
        }
        if (!r.skip(dataSize)) {
            d.cut = "model " + num(index) + " (at byte " + num(at) + ") claims " + num(dataSize) +
                    " bytes of data, more than the file holds";
            return d;
        }
        if (!r.skip(8)) {
            d.fatal = readStop(bytes.size(), "the dying and dead models of model " + num(index));
            return d;
        }
        if (index >= tables.models)
            d.skipped.push_back("model " + num(index) + " (at byte " + num(at) + ") is past the game's " +
                                num(tables.models) + " models: the engine skips it");
        else
            d.models.push_back(index);
    }
    if (!r.i32(count)) {
        d.fatal = readStop(bytes.size(), "the count of object bitmaps");
        return d;
    }
    for (int32_t k = 0; k < count; ++k) {
        int32_t index = 0;
        if (!r.i32(index) || !r.skip(2)) {
            d.fatal = readStop(bytes.size(), "object bitmap " + num(static_cast<uint64_t>(k) + 1) + " of " +
                                                 num(static_cast<uint64_t>(count)));
            return d;
        }
        if (index < 0 || static_cast<unsigned>(index) >= tables.objBitmaps)
            d.skipped.push_back("object bitmap " + std::to_string(index) + " (at byte " + num(r.at() - 6) +
                                ") is out of the game's 0 to " + num(tables.objBitmaps - 1) + ": the engine skips it");
        else
            d.objBitmaps.push_back(static_cast<uint32_t>(index));
    }
    return d;
}

} // namespace tarkun
