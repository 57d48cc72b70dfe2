#pragma once
// A level file's header, what the engines read before anything else: the signature "LVLP", the
// version and the offsets of the compiled mine and the game data. Inline, so that the archive
// types its level entries by it without linking the level reader.

#include "common/LittleEndian.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarkun {

struct LevelHeader {
    int32_t version = 0;    // 1: Descent I; 2 to 8: Descent II
    int32_t mineOffset = 0; // where the compiled mine starts
    int32_t gameOffset = 0; // where the game data starts
    size_t size = 0;        // its bytes: 16, 4 more before version 5 (once the hostages' texts), 7 more from 8
};

struct LevelHeaderResult {
    std::optional<LevelHeader> header;
    bool signature = false; // the bytes start with "LVLP"
    std::string error;      // set when header is not, as readLevel words it
    // What the doctor judges, read whatever the signature and the version say: the stored
    // version (-1 when the bytes end inside the header) and Descent II's palette name after the
    // header (empty for Descent I, or when the bytes end before it).
    int32_t version = -1;
    std::string palette;
};

// The oldest and newest level versions the engines load.
constexpr int32_t OldestLevelVersion = 1;
constexpr int32_t NewestLevelVersion = 8;

// The palette's name at at: a line of up to 13 characters, NULs skipped, as the engine reads it.
inline std::string levelPaletteNameAt(std::string_view bytes, size_t at)
{
    std::string text;
    for (; at < bytes.size() && bytes[at] != '\n'; ++at)
        if (bytes[at] != '\0' && text.size() < 13)
            text.push_back(bytes[at]);
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}

inline LevelHeaderResult readLevelHeader(std::string_view bytes)
{
    LevelHeaderResult result;
    if (bytes.size() >= 8) {
        const auto stored = static_cast<int32_t>(le32At(bytes, 4));
        const size_t size = 16 + (stored < 5 ? 4 : 0) + (stored >= 8 ? 7 : 0);
        if (bytes.size() >= size) {
            result.version = stored;
            if (stored > 1)
                result.palette = levelPaletteNameAt(bytes, size);
        }
    }
    result.signature = bytes.substr(0, 4) == "LVLP";
    if (!result.signature) {
        result.error = bytes.size() < 4 ? "the file is too short to be a level (" + std::to_string(bytes.size()) + " bytes)"
                                        : "the file does not start with the signature LVLP";
        return result;
    }
    // n bytes at at, or the message that they are missing.
    auto has = [&](size_t at, size_t n) {
        if (n <= bytes.size() - at)
            return true;
        result.error = "the file is cut off in the header (it needs " + std::to_string(n) + " bytes at byte " +
                       std::to_string(at) + ", the file has " + std::to_string(bytes.size()) + ")";
        return false;
    };
    LevelHeader h;
    if (!has(4, 4))
        return result;
    h.version = static_cast<int32_t>(le32At(bytes, 4));
    if (h.version < OldestLevelVersion || h.version > NewestLevelVersion) {
        result.error = "the level's version " + std::to_string(h.version) + " is not one the games load (" +
                       std::to_string(OldestLevelVersion) + " to " + std::to_string(NewestLevelVersion) + ")";
        return result;
    }
    if (!has(8, 4))
        return result;
    h.mineOffset = static_cast<int32_t>(le32At(bytes, 8));
    if (!has(12, 4))
        return result;
    h.gameOffset = static_cast<int32_t>(le32At(bytes, 12));
    h.size = 16;
    if (h.version < 5) {
        if (!has(h.size, 4))
            return result;
        h.size += 4;
    }
    if (h.version >= 8) {
        if (!has(h.size, 7))
            return result;
        h.size += 7;
    }
    result.header = h;
    return result;
}

} // namespace tarkun
