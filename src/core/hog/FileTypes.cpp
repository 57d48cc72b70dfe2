#include "hog/FileTypes.h"

#include "hog/NameHelpers.h"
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

} // namespace tarkun
