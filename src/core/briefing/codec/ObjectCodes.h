#pragma once
// The briefing codes that the objects palette inserts, in the palette's order. In a code "#"
// stands for the number typed in the palette's value box and "\n" for a typed line break;
// rows with an empty code are a spacer and a heading.

#include <array>
#include <string_view>

namespace tarkun {

struct ObjectCode {
    std::string_view description;
    std::string_view code;
};

constexpr int ObjectCodeCount = 40;
extern const std::array<ObjectCode, ObjectCodeCount> ObjectCodes;

// The games' own backgrounds, which need not be in the archive.
constexpr std::array<std::string_view, 3> InternalBackgrounds = {"END01.PCX", "DESCENT.PCX", "STARS.PCX"};

} // namespace tarkun
