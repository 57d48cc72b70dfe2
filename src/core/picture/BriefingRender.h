#pragma once
// Drawing a laid-out briefing page as the player sees it: the background picture of the
// archive (or a placeholder naming a picture that is not there) with the text on it.

#include "picture/BriefingLayout.h"
#include "picture/Picture.h"

#include <functional>
#include <optional>
#include <string>

namespace tarkun {

// The bytes of the archive entry of that name (compared as the archive compares names),
// nothing when there is none.
using EntryReader = std::function<std::optional<std::string>(const std::string& name)>;

struct BriefingBackground {
    std::string name;                  // as the briefing names it
    std::optional<RgbaImage> image;   // the screen's size; nothing for the placeholder
    std::optional<std::array<uint8_t, 768>> palette;
    std::string note;                  // what was used, or why nothing was
};

// The games' own backgrounds, which an archive need not hold.
bool isGameBackground(const std::string& name);
// The high-resolution twin: the name up to its first "." followed by "b.pcx".
std::string highResTwin(const std::string& name);

// The picture as the game takes it: the named one, or its high-resolution twin when only
// that one is there; at 640 x 480 the twin whenever there is one. Scaled to the screen.
// gameRead: the player's game data, looked in when the archive lacks the picture.
BriefingBackground resolveBriefingBackground(const std::string& name, const EntryReader& read,
                                             BriefingResolution resolution = BriefingResolution::Low,
                                             const EntryReader& gameRead = {});

struct BriefingRenderOptions {
    bool showBox = false; // outline the text box (red when the page overflows)
};

// The page's screen size (320 x 200 or 640 x 480). Characters that ran past the box are drawn
// in red. font is the one the page was laid out with.
RgbaImage renderBriefingPage(const BriefingPage& page, const BriefingBackground& background, const GameFont& font,
                              const BriefingRenderOptions& options = {});

// Draws text with the font's glyphs at x, y (top of the characters) in one colour.
void drawFontText(RgbaImage& image, const GameFont& font, int x, int y, const std::string& text, uint32_t rgba);

// The glyphs of a font on a sheet, 16 to a row, with the character codes' order.
RgbaImage fontSheet(const GameFont& font);

} // namespace tarkun
