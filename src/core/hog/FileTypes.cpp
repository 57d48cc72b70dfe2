#include "hog/FileTypes.h"

#include "hog/NameHelpers.h"

#include <cstring>

namespace tarkun {

namespace {

struct TTypeRow {
    const char* Extension;
    int Code;
    const char* Description; // nullptr: "<EXT> file"
};

constexpr TTypeRow TypeTable[] = {
    {"MID", 4, "Midi file"},
    {"TXT", 6, "Text file"},
    {"TXB", 2, "Briefing file"},
    {"GDX", 2, "Gallery data file"},
    {"FNT", 5, "Font file"},
    {"PCX", 3, "Picture file"},
    {"BMP", 3, "BMP picture file"},
    {"MSN", 0, "Descent I mission file"},
    {"MN2", 0, "Descent II mission file"},
    {"POF", 1, "Item file"},
    {"POG", 8, "Texture file"},
    {"RDL", 0, "Descent I level"},
    {"RL2", 0, "Descent II level"},
    {"256", 9, "Colour palette"},
};

const TTypeRow* Lookup(const std::string& extension)
{
    for (const auto& row : TypeTable)
        if (extension == row.Extension)
            return &row;
    return nullptr;
}

} // namespace

std::string ExtensionOf(const std::string& name)
{
    size_t start = name.find_last_of("/\\:");
    start = start == std::string::npos ? 0 : start + 1;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot < start)
        return {};
    return AsciiUpper(name.substr(dot + 1));
}

int FileTypeCode(const std::string& name)
{
    const TTypeRow* row = Lookup(ExtensionOf(name));
    return row ? row->Code : 8;
}

std::string FileTypeName(const std::string& name)
{
    std::string extension = ExtensionOf(name);
    const TTypeRow* row = Lookup(extension);
    return row ? std::string(row->Description) : extension + " file";
}

} // namespace tarkun
