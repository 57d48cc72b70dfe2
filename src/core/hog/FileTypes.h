#pragma once
// File-type catalogue: the type code (icon index) and description of a name, by extension.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarkun {

// Upper-case extension: after the last "." that follows the last "/", "\" or ":"; empty if none.
std::string extensionOf(const std::string& name);
int fileTypeCode(const std::string& name);
std::string fileTypeName(const std::string& name);

// What the first bytes of a level entry (".RDL", ".RL2") say of it: the file header the games
// read before anything else (signature "LVLP", version, the offsets of the mine and the game
// data). Unread: not looked at (not a level name, or an entry the archive's end cuts).
enum class LevelHead : uint8_t { Unread, Sound, NotLevel, Damaged };
// The longest such header (version 8).
constexpr size_t LevelHeadBytes = 23;
bool isLevelName(const std::string& name);
// head: the entry's first bytes, at most LevelHeadBytes; size: the whole entry's.
LevelHead levelHeadOf(std::string_view head, int64_t size);
// fileTypeName, or for a level whose header was read and is not sound "Not a level" /
// "Descent II level (damaged)".
std::string entryTypeName(const std::string& name, LevelHead head);

// Number of distinct type codes (0..9); the icon library holds one icon per code.
constexpr int FileTypeCodeCount = 10;

} // namespace tarkun
