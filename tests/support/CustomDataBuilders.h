#pragma once
// Small custom-data files made for tests: texture packs, robot replacements, HAM files.

#include <cstdint>
#include <string>
#include <vector>

namespace tarkun::test {

inline void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(v >> (8 * i) & 0xff);
}

inline void put16(std::string& out, uint16_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

struct TextureSpec {
    uint16_t index;
    std::string name;
    int width, height;
};

// A POG file: "DPOG", version 1, the textures uncompressed one after another.
inline std::string pogBytes(const std::vector<TextureSpec>& textures)
{
    std::string out = "DPOG";
    put32(out, 1);
    put32(out, static_cast<uint32_t>(textures.size()));
    for (const TextureSpec& t : textures)
        put16(out, t.index);
    uint32_t offset = 0;
    for (const TextureSpec& t : textures) {
        std::string name = t.name;
        name.resize(8, '\0');
        out += name;
        out += '\0';                                     // dflags
        out += static_cast<char>(t.width & 0xff);
        out += static_cast<char>(t.height & 0xff);
        out += static_cast<char>((t.width >> 8 & 0x0f) | (t.height >> 8 & 0x0f) << 4);
        out += '\0';                                     // flags
        out += '\0';                                     // average colour
        put32(out, offset);
        offset += static_cast<uint32_t>(t.width * t.height);
    }
    out += std::string(offset, '\x01');
    return out;
}

struct ModelSpec {
    uint32_t index;
    uint32_t dataSize;
};

inline std::string polymodel(uint32_t dataSize)
{
    std::string out;
    put32(out, 1);
    put32(out, dataSize);
    out += std::string(734 - 8, '\0');
    return out;
}

// An HXM file replacing the given robots, joints and models; no object bitmaps.
inline std::string hxmBytes(const std::vector<uint32_t>& robots, const std::vector<uint32_t>& joints,
                            const std::vector<ModelSpec>& models)
{
    std::string out = "HMX!";
    put32(out, 1);
    put32(out, static_cast<uint32_t>(robots.size()));
    for (uint32_t r : robots) {
        put32(out, r);
        out += std::string(480, '\0');
    }
    put32(out, static_cast<uint32_t>(joints.size()));
    for (uint32_t j : joints) {
        put32(out, j);
        out += std::string(8, '\0');
    }
    put32(out, static_cast<uint32_t>(models.size()));
    for (const ModelSpec& m : models) {
        put32(out, m.index);
        out += polymodel(m.dataSize);
        out += std::string(m.dataSize, '\0');
        out += std::string(8, '\0');
    }
    put32(out, 0);
    put32(out, 0);
    return out;
}

// A mission's HAM file adding robots, joints and models (with their data sizes).
inline std::string missionHamBytes(bool signature, uint32_t robots, uint32_t joints, const std::vector<uint32_t>& models)
{
    std::string out;
    if (signature) {
        out = "XHAM";
        put32(out, 3);
    }
    put32(out, 0); // weapons
    put32(out, robots);
    out += std::string(480 * robots, '\0');
    put32(out, joints);
    out += std::string(8 * joints, '\0');
    put32(out, static_cast<uint32_t>(models.size()));
    for (uint32_t size : models)
        out += polymodel(size);
    for (uint32_t size : models)
        out += std::string(size, '\0');
    out += std::string(8 * models.size(), '\0');
    put32(out, 0);
    put32(out, 0);
    return out;
}

struct PigItem {
    std::string name;
    int width = 0, height = 0; // a sound: width is its length in bytes
    bool sound = false;
};

// A Descent I PIG file of textures, then sounds, their data uncompressed one after another.
// directoryAt: where a newer PIG file keeps its counts (past the game's 1800), 0 for the older
// form with its counts first.
inline std::string pigBytes(const std::vector<PigItem>& items, uint32_t directoryAt = 0)
{
    std::string out;
    if (directoryAt) {
        put32(out, directoryAt);
        out.resize(directoryAt, '\0');
    }
    uint32_t bitmaps = 0, sounds = 0;
    for (const PigItem& item : items)
        ++(item.sound ? sounds : bitmaps);
    put32(out, bitmaps);
    put32(out, sounds);
    uint32_t offset = 0;
    for (bool sound : {false, true})
        for (const PigItem& item : items) {
            if (item.sound != sound)
                continue;
            std::string name = item.name;
            name.resize(8, '\0');
            out += name;
            if (sound) {
                put32(out, static_cast<uint32_t>(item.width));
                put32(out, static_cast<uint32_t>(item.width));
                put32(out, offset);
                offset += static_cast<uint32_t>(item.width);
                continue;
            }
            out += static_cast<char>(item.width > 255 ? 0x80 : 0); // dflags: 256 wider
            out += static_cast<char>(item.width & 0xff);
            out += static_cast<char>(item.height);
            out += '\0'; // flags
            out += '\0'; // average colour
            put32(out, offset);
            offset += static_cast<uint32_t>(item.width * item.height);
        }
    out += std::string(offset, '\x01');
    return out;
}

} // namespace tarkun::test
