#include "hog/FileTypes.h"

#include "hog/NameHelpers.h"
#include "level/LevelHeader.h"
#include "common/UserText.h"

#include <algorithm>
#include <vector>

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

} // namespace

std::span<const FileType> fileTypeRows()
{
    return FileTypeTable;
}

// Only the last extension counts: "a.b.rdl" gives "RDL". In "C:\a.b\FILE" the walk meets the
// backslash first, so the dot of the folder is ignored.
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

namespace {

// An extension of up to 8 characters as one number: its bytes, and its length on top (a
// name's bytes may be anything but NUL).
struct ExtensionKey {
    uint64_t bytes = 0;
    size_t length = 0;
    bool operator==(const ExtensionKey&) const = default;
};

ExtensionKey keyOf(std::string_view upper)
{
    ExtensionKey key;
    key.length = upper.size();
    for (size_t i = 0; i < upper.size(); ++i)
        key.bytes |= static_cast<uint64_t>(static_cast<unsigned char>(upper[i])) << (8 * i);
    return key;
}

// Every extension of the table with the first row that lists it, made once.
struct IndexedExtension {
    ExtensionKey key;
    const FileType* row;
};

const std::vector<IndexedExtension>& extensionIndex()
{
    static const std::vector<IndexedExtension> index = [] {
        std::vector<IndexedExtension> all;
        for (const FileType& row : FileTypeTable) {
            std::string_view list = row.extensions;
            while (!list.empty()) {
                const size_t blank = list.find(' ');
                const std::string_view extension = list.substr(0, blank);
                if (!extension.empty() && extension.size() <= 8) {
                    const ExtensionKey key = keyOf(extension);
                    if (std::none_of(all.begin(), all.end(), [&](const IndexedExtension& e) { return e.key == key; }))
                        all.push_back({key, &row});
                }
                if (blank == std::string_view::npos)
                    break;
                list.remove_prefix(blank + 1);
            }
        }
        return all;
    }();
    return index;
}

} // namespace

const FileType* fileTypeOf(std::string_view name)
{
    // Asked of every entry while the directory is read: no copy of the name.
    size_t dot = name.size();
    while (dot > 0 && name[dot - 1] != '.' && name[dot - 1] != '/' && name[dot - 1] != '\\' && name[dot - 1] != ':')
        --dot;
    if (dot == 0 || name[dot - 1] != '.')
        return nullptr;
    const std::string_view extension = name.substr(dot);
    char upper[8];
    if (extension.empty() || extension.size() > sizeof upper)
        return nullptr; // no row has such an extension
    for (size_t i = 0; i < extension.size(); ++i) {
        const char c = extension[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const ExtensionKey key = keyOf(std::string_view(upper, extension.size()));
    for (const IndexedExtension& e : extensionIndex())
        if (e.key == key)
            return e.row;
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
