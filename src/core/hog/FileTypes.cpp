#include "hog/FileTypes.h"

#include "hog/NameHelpers.h"
#include "common/LittleEndian.h"
#include "common/UserText.h"

#include <cstring>

namespace tarkun {

namespace {

struct TypeRow {
    const char* extension;
    int code;
    const char* description; // nullptr: "<EXT> file"
};

constexpr TypeRow TypeTable[] = {
    {"MID", 4, userTextMark("file.type", "Midi file")},
    {"TXT", 6, userTextMark("file.type", "Text file")},
    {"TXB", 2, userTextMark("file.type", "Briefing file")},
    {"GDX", 2, userTextMark("file.type", "Gallery data file")},
    {"FNT", 5, userTextMark("file.type", "Font file")},
    {"PCX", 3, userTextMark("file.type", "Picture file")},
    {"BMP", 3, userTextMark("file.type", "BMP picture file")},
    {"MSN", 0, userTextMark("file.type", "Descent I mission file")},
    {"MN2", 0, userTextMark("file.type", "Descent II mission file")},
    {"POF", 1, userTextMark("file.type", "Item file")},
    {"POG", 8, userTextMark("file.type", "Texture file")},
    {"RDL", 0, userTextMark("file.type", "Descent I level")},
    {"RL2", 0, userTextMark("file.type", "Descent II level")},
    {"256", 9, userTextMark("file.type", "Colour palette")},
    {"HMP", 4, userTextMark("file.type", "HMP song")},
    {"SNG", 6, userTextMark("file.type", "Song list")},
};

const TypeRow* lookup(const std::string& extension)
{
    if (extension.size() != 3)
        return nullptr; // every key has three characters
    for (const auto& row : TypeTable)
        if (std::memcmp(extension.data(), row.extension, 3) == 0)
            return &row;
    return nullptr;
}

} // namespace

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

int fileTypeCode(const std::string& name)
{
    const TypeRow* row = lookup(extensionOf(name));
    return row ? row->code : 8;
}

std::string fileTypeName(const std::string& name)
{
    std::string extension = extensionOf(name);
    const TypeRow* row = lookup(extension);
    return row ? std::string(row->description) : extension + " file";
}

bool isLevelName(const std::string& name)
{
    // extensionOf without its copy: asked of every entry while the directory is read.
    const size_t dot = name.find_last_of("./\\:");
    if (dot == std::string::npos || name[dot] != '.' || name.size() - dot != 4)
        return false;
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    const char e[3] = {upper(name[dot + 1]), upper(name[dot + 2]), upper(name[dot + 3])};
    return e[0] == 'R' && ((e[1] == 'L' && e[2] == '2') || (e[1] == 'D' && e[2] == 'L'));
}

LevelHead levelHeadOf(std::string_view head, int64_t size)
{
    if (head.substr(0, 4) != "LVLP")
        return LevelHead::NotLevel;
    auto int32At = [&](size_t at) { return static_cast<int32_t>(le32At(head, at)); };
    if (head.size() < 16)
        return LevelHead::Damaged;
    const int32_t version = int32At(4);
    if (version < 1 || version > 8)
        return LevelHead::Damaged;
    // Versions before 5 keep a field that once held the hostages' texts; 8 adds 7 bytes.
    const size_t end = 16 + (version < 5 ? 4 : 0) + (version >= 8 ? 7 : 0);
    if (head.size() < end)
        return LevelHead::Damaged;
    for (size_t at : {size_t{8}, size_t{12}}) {
        const int32_t offset = int32At(at);
        if (offset < 0 || offset > size)
            return LevelHead::Damaged;
    }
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
