#pragma once
// Descent I's fixed table of briefing screens: a Descent I mission's briefing is shown by
// section numbers from this table, not by level numbers. Level 1 first shows sections 1 to 4
// (the screens before the game), then its own; a level's briefing ends at the first of its
// sections the text lacks.

#include <array>
#include <utility>
#include <vector>

namespace tarkun {

// The level each screen comes before, and the section it shows, in the order shown.
inline constexpr std::array<std::pair<int, int>, 33> Descent1Screens = {{
    {1, 5},   {2, 6},   {3, 7},   {4, 8},   {5, 9},   {6, 10},  {6, 11},  {7, 12},  {8, 13},  {8, 14},  {9, 15},
    {10, 16}, {10, 17}, {11, 18}, {12, 19}, {13, 20}, {13, 21}, {14, 22}, {15, 23}, {16, 24}, {16, 25}, {17, 26},
    {17, 27}, {18, 28}, {19, 29}, {20, 30}, {21, 31}, {22, 32}, {23, 33}, {24, 34}, {25, 35}, {26, 36}, {27, 37}}};

// The last level the table has screens for; later levels show no briefing.
inline constexpr int Descent1LastBriefedLevel = 27;

// The sections shown before level (1-based), in order; none past the table's last level.
inline std::vector<int> descent1SectionsFor(int level)
{
    std::vector<int> out;
    if (level == 1)
        out = {1, 2, 3, 4};
    for (const auto& [lvl, section] : Descent1Screens)
        if (lvl == level)
            out.push_back(section);
    return out;
}

} // namespace tarkun
