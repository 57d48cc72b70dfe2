#pragma once
// The table of file types: per extension the icon, the description, what the properties view
// tells and what the preview shows. The one place a new type is added.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarkun {

// What the properties view tells about an entry (describeEntry).
enum class PropertiesKind : uint8_t {
    Unknown,    // "File ... is not recognized."
    Text,       // the whole text, line by line
    Level,      // the level's header figures and the level as the games read it
    Midi,       // a fixed note on music files
    Font,       // the font's figures
    Briefing,   // the decoded briefing
    // Custom data (CustomDescription):
    TextureReplacements, // a level's texture pack (.pog)
    RobotReplacements,   // a level's robot replacements (.hxm)
    MissionRobots,       // a mission's HAM file, added after the game's own
    Song,       // an HMP song
    SongList,   // a song list
    Picture,    // a picture or palette as its decoder reads it
    TypeOnly,   // the type's description: its contents are not read
};

// What the preview shows of an entry.
enum class PreviewKind : uint8_t { None, Picture, Palette, Font, Text, Briefing, Level, Bitmap, Song, SongList };

// One row of the table.
struct FileType {
    std::string_view extensions; // upper case, separated by blanks: "BBM LBM IFF"
    int code;                    // the icon's index (0..FileTypeCodeCount-1)
    const char* description;     // nullptr: "<EXT> file"
    PropertiesKind properties;
    PreviewKind preview;
};

// Number of distinct type codes (0..9); the icon library holds one icon per code.
constexpr int FileTypeCodeCount = 10;
// The code of a name whose extension is in no row.
constexpr int UnknownFileTypeCode = 8;

// Every row, in the table's order.
std::span<const FileType> fileTypeRows();

// Upper-case extension: after the last "." that follows the last "/", "\" or ":"; empty if none.
std::string extensionOf(const std::string& name);
// The row of name's extension; nullptr when no row has it.
const FileType* fileTypeOf(std::string_view name);
int fileTypeCode(const std::string& name);
std::string fileTypeName(const std::string& name);
PropertiesKind propertiesKindOf(const std::string& name);
PreviewKind previewKindOf(const std::string& name);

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

} // namespace tarkun
