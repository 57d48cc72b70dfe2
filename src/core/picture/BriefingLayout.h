#pragma once
// Where the game puts the text of a briefing: sections, pages, the text box of each page
// and the position and colour of every character. A pure function of the decoded text and
// the font, so that the window and the command line show the same pages.

#include "picture/GameFont.h"

#include <optional>
#include <string>
#include <vector>

namespace tarkun {

// Descent II (and Vertigo) place text by the codes of the briefing; Descent I by a table of
// its own screens, one per section number it knows. Descent1InDescent2 is a Descent I mission
// played by the Descent II engine: Descent I's screens and colours, Descent II's codes.
enum class BriefingGame { Descent2, Descent1, Descent1InDescent2 };

// The screen the game draws the briefing on: 320 x 200, or 640 x 480 with the
// high-resolution font and pictures.
enum class BriefingResolution { Low, High };
int briefingScreenWidth(BriefingResolution resolution);
int briefingScreenHeight(BriefingResolution resolution);
// "320x200" / "640x480"; parseBriefingResolution takes the same texts.
const char* briefingResolutionName(BriefingResolution resolution);
std::optional<BriefingResolution> parseBriefingResolution(const std::string& text);

// A text box in the screen's pixels (320 x 200 or 640 x 480).
struct BriefingBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const BriefingBox&) const = default;
};

// Characters drawn one after the other on one line in one colour. The first is drawn at X,
// each next one further by the font's Advance of the one before.
struct GlyphRun {
    int x = 0;
    int y = 0;       // top of the characters
    int colour = 0;  // 0..6, index into BriefingTextColours
    std::string text;
    bool overflow = false; // drawn where the game puts text that ran past the box
};

struct BriefingPage {
    BriefingGame game = BriefingGame::Descent2;
    BriefingResolution resolution = BriefingResolution::Low;
    int number = 1;          // 1-based within its section
    std::string background;  // as the text names it; empty when none was named
    bool defaultBackground = false; // no $Z before text or a page break: the game loads END01.PCX
    BriefingBox box;        // the box in force when the page ends
    std::vector<GlyphRun> runs;
    bool overflow = false;   // text ran past the bottom of the box on this page
    int firstLine = 0;       // 0-based line of the text where the page starts
};

struct BriefingSection {
    int number = 0;   // as written after $S
    int line = 0;     // 0-based line of the $S code
    bool shown = true; // false: Descent I has no screen for this number and never shows it
    std::vector<BriefingPage> pages;
};

struct BriefingLayout {
    std::vector<BriefingSection> sections;
    // 1-based section index holding that text line (0-based), and the page there; {0, 0}
    // before the first section.
    std::pair<int, int> pageAt(int line) const;
};

// The seven text colours of $C1 .. $C7 as 6-bit VGA values; the game draws each in the
// background palette's nearest colour. Descent I has other first three.
extern const std::array<std::array<uint8_t, 3>, 7> BriefingTextColours;
const std::array<std::array<uint8_t, 3>, 7>& briefingTextColoursOf(BriefingGame game);

// One of Descent I's own briefing screens: the section number it shows, its picture and box.
struct Descent1Screen {
    int section;
    const char* background;
    BriefingBox box;
};
// The screen Descent I shows a section number with (the first of its table); nothing for a
// number it has none for.
const Descent1Screen* descent1Screen(int section);
// Whether Descent I's own screens use that picture.
bool isDescent1Background(const std::string& name);

// Vertical distance between two lines of briefing text.
constexpr int BriefingLineStep = 8;
// The box a section starts in until a $D gives another.
constexpr BriefingBox StandardBriefingBox{8, 8, 257, 177};
// The most characters the game keeps on one page; further ones are not drawn.
constexpr size_t BriefingPageCharacters = 2048;

// At 640 x 480 the font is the one the game draws there: its high-resolution font, or the
// low-resolution one drawn twice as large (scaledFont) when it has none. The game scales
// the boxes of "$D" and of Descent I's screens from 320 x 200, keeps the standard box of a
// section without "$D" as it is, and steps (font height / 5) x 8 pixels a line.
BriefingLayout layOutBriefing(const std::string& text, const GameFont& font,
                               BriefingGame game = BriefingGame::Descent2,
                               BriefingResolution resolution = BriefingResolution::Low);

// The font with every glyph drawn factor times as wide and high.
GameFont scaledFont(const GameFont& font, int factor);

} // namespace tarkun
