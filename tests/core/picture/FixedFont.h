#pragma once
// A font of fixed width 4 and height 5 (FONT3-1.FNT's height; twice as large it stands for
// FONT3-1H.FNT): every character, and a blank, moves the pen 4 pixels.

#include "picture/GameFont.h"

namespace tarkun::test {

inline GameFont fixedFont()
{
    GameFont f;
    f.width = 4;
    f.height = 5;
    f.minChar = '!';
    f.maxChar = '~';
    for (int c = f.minChar; c <= f.maxChar; ++c) {
        f.widths.push_back(4);
        f.glyphs.emplace_back(20, 1);
    }
    return f;
}

} // namespace tarkun::test
