#pragma once
// What the properties view tells about custom data: the textures a .pog replaces, the robots,
// joints, models and object bitmaps a .hxm replaces or a mission's .ham adds, as a table.

#include "custom/CustomData.h"
#include "hog/HogArchive.h"

#include <string>
#include <vector>

namespace tarkun {

// One row of the table: what is replaced, how many, and their numbers.
struct ReplacementRow {
    std::string what;               // "Robots", "Joints", "Models", "Object bitmaps", "Object bitmap pointers", "Textures"
    std::vector<uint32_t> numbers;  // the game's numbers of the things replaced (or added)
};

struct CustomDescription {
    std::string kind;   // "Texture replacements", "Robot replacements", "Mission robots"
    std::string format; // "DPOG version 1", "HXM! version 1", "XHAM version 3", "no signature"
    bool adds = false;  // a HAM file adds after the game's own; replacements replace
    std::vector<ReplacementRow> rows;
    std::vector<PogTexture> textures; // a .pog's, with names and sizes
    std::string problem;              // what the engine makes of a damaged or foreign file; empty when none
};

// For entries whose type (FileTypes.h) is texture replacements, robot replacements or mission
// robots (.pog, .hxm, .ham); false for any other.
bool describeCustomData(const std::string& name, const std::string& bytes, CustomDescription& out);

// The same for entry index (1..count) of the archive, its data read (up to 32 MB); false for
// another kind of entry, or when it cannot be read (the archive's feedback has said why).
bool describeCustomEntry(HogArchive& hog, int index, CustomDescription& out);

// The properties view's lines for it: a heading, then the table.
std::vector<std::string> customDescriptionLines(const CustomDescription& d);

} // namespace tarkun
