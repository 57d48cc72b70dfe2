#include "hog/FileTypes.h"

#include "hog/NameHelpers.h"
#include "level/LevelHeader.h"
#include "common/UserText.h"

namespace tarkun {

namespace {

using P = PropertiesKind;
using V = PreviewKind;

// A new type is one row here (and, for a new kind of properties text or preview, the code
// that reads it).
constexpr FileType FileTypeTable[] = {
    {"MID", 4, userTextMark("file.type", "Midi file"), P::Midi, V::None},
    {"TXT", 6, userTextMark("file.type", "Text file"), P::Text, V::Text},
    {"TXB", 2, userTextMark("file.type", "Briefing file"), P::Briefing, V::Briefing},
    {"GDX", 2, userTextMark("file.type", "Gallery data file"), P::Text, V::Text},
    {"AUT INI LOG", UnknownFileTypeCode, nullptr, P::Text, V::Text},
    {"FNT", 5, userTextMark("file.type", "Font file"), P::Font, V::Font},
    {"PCX", 3, userTextMark("file.type", "Picture file"), P::Picture, V::Picture},
    {"BBM LBM IFF", UnknownFileTypeCode, nullptr, P::Picture, V::Picture},
    {"BMP", 3, userTextMark("file.type", "BMP picture file"), P::TypeOnly, V::Bitmap},
    {"MSN", 0, userTextMark("file.type", "Descent I mission file"), P::Text, V::Text},
    {"MN2", 0, userTextMark("file.type", "Descent II mission file"), P::Text, V::Text},
    {"POF", 1, userTextMark("file.type", "Item file"), P::TypeOnly, V::None},
    // A texture pack is drawn as a grid of its textures (TexturePack.h).
    {"POG", UnknownFileTypeCode, userTextMark("file.type", "Texture file"), P::TextureReplacements, V::Picture},
    {"HXM", UnknownFileTypeCode, nullptr, P::RobotReplacements, V::None},
    {"HAM", UnknownFileTypeCode, nullptr, P::MissionRobots, V::None},
    {"PG1 DTX", UnknownFileTypeCode, userTextMark("file.type", "Descent I texture replacements"), P::TypeOnly, V::None},
    {"HX1", UnknownFileTypeCode, userTextMark("file.type", "Descent I robot replacements"), P::TypeOnly, V::None},
    {"RDL", 0, userTextMark("file.type", "Descent I level"), P::Level, V::Level},
    {"RL2", 0, userTextMark("file.type", "Descent II level"), P::Level, V::Level},
    {"256", 9, userTextMark("file.type", "Colour palette"), P::Picture, V::Palette},
    {"HMP", 4, userTextMark("file.type", "HMP song"), P::Song, V::Song},
    {"SNG", 6, userTextMark("file.type", "Song list"), P::SongList, V::SongList},
};

// Whether the blank-separated list holds the upper-case extension.
bool listHolds(std::string_view list, std::string_view extension)
{
    while (!list.empty()) {
        const size_t blank = list.find(' ');
        if (list.substr(0, blank) == extension)
            return true;
        if (blank == std::string_view::npos)
            break;
        list.remove_prefix(blank + 1);
    }
    return false;
}

} // namespace

std::span<const FileType> fileTypeRows()
{
    return FileTypeTable;
}

std::string extensionOf(const std::string& name)
{
    // Walk back to the last "." before any separator.
    for (size_t i = name.size(); i-- > 0;) {
        char c = name[i];
        if (c == '.')
            return asciiUpper(name.substr(i + 1));
        if (c == '/' || c == '\\' || c == ':')
            break;
    }
    return {};
}

const FileType* fileTypeOf(std::string_view name)
{
    // Asked of every entry while the directory is read: no copy of the name.
    const size_t dot = name.find_last_of("./\\:");
    if (dot == std::string_view::npos || name[dot] != '.')
        return nullptr;
    const std::string_view extension = name.substr(dot + 1);
    char upper[8];
    if (extension.empty() || extension.size() > sizeof upper)
        return nullptr; // no row has such an extension
    for (size_t i = 0; i < extension.size(); ++i) {
        const char c = extension[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const std::string_view key(upper, extension.size());
    for (const FileType& row : FileTypeTable)
        if (listHolds(row.extensions, key))
            return &row;
    return nullptr;
}

int fileTypeCode(const std::string& name)
{
    const FileType* row = fileTypeOf(name);
    return row ? row->code : UnknownFileTypeCode;
}

std::string fileTypeName(const std::string& name)
{
    const FileType* row = fileTypeOf(name);
    return row && row->description ? std::string(row->description) : extensionOf(name) + " file";
}

PropertiesKind propertiesKindOf(const std::string& name)
{
    const FileType* row = fileTypeOf(name);
    return row ? row->properties : PropertiesKind::Unknown;
}

PreviewKind previewKindOf(const std::string& name)
{
    const FileType* row = fileTypeOf(name);
    return row ? row->preview : PreviewKind::None;
}

bool isLevelName(const std::string& name)
{
    const FileType* row = fileTypeOf(name);
    return row && row->properties == PropertiesKind::Level;
}

LevelHead levelHeadOf(std::string_view head, int64_t size)
{
    const LevelHeaderResult read = readLevelHeader(head);
    if (!read.signature)
        return LevelHead::NotLevel;
    if (!read.header)
        return LevelHead::Damaged;
    for (const int32_t offset : {read.header->mineOffset, read.header->gameOffset})
        if (offset < 0 || offset > size)
            return LevelHead::Damaged;
    return LevelHead::Sound;
}

std::string entryTypeName(const std::string& name, LevelHead head)
{
    if (head == LevelHead::NotLevel && isLevelName(name))
        return userTextMark("file.type", "Not a level");
    if (head == LevelHead::Damaged && isLevelName(name)) {
        // Whole texts, so that the window's catalogue finds them.
        const std::string type = fileTypeName(name);
        if (type == "Descent I level")
            return userTextMark("file.type", "Descent I level (damaged)");
        if (type == "Descent II level")
            return userTextMark("file.type", "Descent II level (damaged)");
        return type + " (damaged)";
    }
    return fileTypeName(name);
}

} // namespace tarkun
