#include "picture/BriefingLayout.h"

#include <algorithm>
#include <map>

namespace tarkun {

// The briefing screen as the game draws it (Descent II and Vertigo):
// - A section begins after the line of its "$S" code; its text runs to the next "$S" or to
//   the end of the text (or a NUL byte, which the game takes as the end).
// - The first page of a section uses the standard box (8, 8, 257 x 177, unless a "$D0"
//   redefined it), and its pen starts one line above the box's top.
// - "$D" n name level message x y w h defines box n and moves into it, the pen at its top
//   left; "$U" n moves into a box defined before. Boxes keep their definitions from one
//   section to the next.
// - "$Z" name loads the background (the rest of the line, blanks included); the line break that ends its line moves the pen to the
//   start of the line but not down. Text or a page break before any "$Z" loads END01.PCX.
// - "$C" n sets colour n - 1 (clamped to the seven colours), "$T" n the tab stop, "$F"
//   toggles the cursor; each reads the rest of its line. "$R" reads one more character,
//   "$N", "$O" and "$B" read a name (a line break right after the name still counts).
//   "$$" and "$;" draw the character; any other letter after "$" is dropped.
// - A ";" right after a line break (or a code) starts a comment to the end of the line;
//   a "\" before a line break joins the lines; a tab moves the pen to the tab stop.
// - A line break moves the pen down 8 pixels and back to the box's left edge. When that
//   puts the pen below the box, the game redraws the background and writes on from the
//   box's top over what is already there.
// - After each character: when the pen is past the box's right edge, it goes back to the
//   left edge and down by the box's top coordinate (not by a line); when that puts it below
//   the box, the page ends and the text goes on on a new page.
// - "$P" ends the page (with the rest of its line); a new page starts at the box's top.
// - A page keeps at most 2048 characters; the game neither draws nor counts further ones.
//
// At 640 x 480 the game scales a "$D" box from 320 x 200 (x and width times 2, y and height
// times 2.4), keeps the standard box unscaled, starts a section's first page 16 pixels
// above the box, steps (font height / 5) x 8 pixels a line and puts tab stops at
// (font width / 7) pixels a unit. Descent II consumes "$:" directives with the rest of their
// line.
//
// The Descent II engine playing a Descent I mission takes Descent I's screens and colours (the
// pen at the box's top left) but reads the codes as Descent II does; there "$Z" and a line
// break past the bottom load the section's screen again, scaled anew, and put the pen at its
// top left.
//
// Descent I differs: it shows a section over a screen of its own table (picture and box by
// the section's number; the pen starts at the box's top left), knows no "$D", "$U", "$Z"
// or "$A" (the letter is dropped and the rest of the line is text), and "$R" reads a number
// with the rest of its line. Its first three colours are green, pale grey and red.

const std::array<std::array<uint8_t, 3>, 7> BriefingTextColours = {{
    {0, 40, 0},   // green
    {40, 33, 35}, // pale grey
    {8, 31, 54},  // light blue
    {0, 0, 54},   // blue
    {14, 14, 14}, // dark grey
    {54, 54, 0},  // yellow
    {0, 54, 54},  // cyan
}};

namespace {

const std::array<std::array<uint8_t, 3>, 7> Descent1Colours = {{
    {0, 54, 0},   // green
    {42, 38, 32}, // pale grey
    {63, 0, 0},   // red
    {0, 0, 54},
    {14, 14, 14},
    {54, 54, 0},
    {0, 54, 54},
}};

// Descent I's screens in the order it looks them up: the section shown, its picture, its box.
constexpr Descent1Screen Descent1Screens[] = {
    {1, "brief01.pcx", {13, 140, 290, 59}},   {2, "brief02.pcx", {27, 34, 257, 177}},
    {3, "brief03.pcx", {20, 22, 257, 177}},   {4, "brief02.pcx", {27, 34, 257, 177}},
    {5, "moon01.pcx", {10, 10, 300, 170}},    {6, "moon01.pcx", {10, 10, 300, 170}},
    {7, "moon01.pcx", {10, 10, 300, 170}},    {8, "venus01.pcx", {15, 15, 300, 200}},
    {9, "venus01.pcx", {15, 15, 300, 200}},   {10, "brief03.pcx", {20, 22, 257, 177}},
    {11, "merc01.pcx", {10, 15, 300, 200}},   {12, "merc01.pcx", {10, 15, 300, 200}},
    {13, "brief03.pcx", {20, 22, 257, 177}},  {14, "mars01.pcx", {10, 100, 300, 200}},
    {15, "mars01.pcx", {10, 100, 300, 200}},  {16, "brief03.pcx", {20, 22, 257, 177}},
    {17, "mars01.pcx", {10, 100, 300, 200}},  {18, "jup01.pcx", {10, 40, 300, 200}},
    {19, "jup01.pcx", {10, 40, 300, 200}},    {20, "brief03.pcx", {20, 22, 257, 177}},
    {21, "jup01.pcx", {10, 40, 300, 200}},    {22, "jup01.pcx", {10, 40, 300, 200}},
    {23, "saturn01.pcx", {10, 40, 300, 200}}, {24, "brief03.pcx", {20, 22, 257, 177}},
    {25, "saturn01.pcx", {10, 40, 300, 200}}, {26, "brief03.pcx", {20, 22, 257, 177}},
    {27, "saturn01.pcx", {10, 40, 300, 200}}, {28, "uranus01.pcx", {100, 100, 300, 200}},
    {29, "uranus01.pcx", {100, 100, 300, 200}}, {30, "uranus01.pcx", {100, 100, 300, 200}},
    {31, "uranus01.pcx", {100, 100, 300, 200}}, {32, "neptun01.pcx", {10, 20, 300, 200}},
    {33, "neptun01.pcx", {10, 20, 300, 200}}, {34, "neptun01.pcx", {10, 20, 300, 200}},
    {35, "pluto01.pcx", {10, 20, 300, 200}},  {36, "pluto01.pcx", {10, 20, 300, 200}},
    {37, "pluto01.pcx", {10, 20, 300, 200}},  {38, "aster01.pcx", {10, 90, 300, 200}},
    {39, "aster01.pcx", {10, 90, 300, 200}},  {40, "aster01.pcx", {10, 90, 300, 200}},
    // The endings: section 1 of the ending text, and sections 1 to 3 of the registered one.
    {1, "end01.pcx", {23, 40, 320, 200}},     {1, "end02.pcx", {5, 5, 300, 200}},
    {2, "end01.pcx", {23, 40, 320, 200}},     {3, "end03.pcx", {5, 5, 300, 200}},
};

class Layouter {
public:
    Layouter(const std::string& text, const GameFont& font, BriefingGame game, BriefingResolution resolution)
        : text_(text), font_(font), game_(game), resolution_(resolution)
    {
        if (high()) {
            lineStep_ = std::max(1, font.height / 5) * 8;
            tabUnit_ = std::max(1, font.width / 7);
        }
        const size_t nul = text_.find('\0');
        if (nul != std::string::npos)
            text_.resize(nul);
        text_.erase(std::remove(text_.begin(), text_.end(), '\r'), text_.end());
        lineStarts_.push_back(0);
        for (size_t i = 0; i < text_.size(); ++i)
            if (text_[i] == '\n')
                lineStarts_.push_back(i + 1);
        screens_[0] = StandardBriefingBox;
    }

    BriefingLayout run()
    {
        BriefingLayout layout;
        // Sections are found as the game finds the one of a level: every "$S" in the text.
        for (size_t i = 0; i < text_.size();) {
            const char c = text_[i++];
            if (c != '$' || i >= text_.size())
                continue;
            const char code = text_[i++];
            if (code != 'S')
                continue;
            BriefingSection section;
            section.line = lineOf(i - 2);
            section.number = messageNumber(i);
            layout.sections.push_back(std::move(section));
            starts_.push_back(i);
        }
        for (size_t s = 0; s < layout.sections.size(); ++s)
            layOutSection(starts_[s], layout.sections[s]);
        return layout;
    }

private:
    int lineOf(size_t pos) const
    {
        return static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), pos) - lineStarts_.begin()) - 1;
    }

    bool atEnd(size_t pos) const { return pos >= text_.size(); }

    // Blanks, digits, then everything up to and including the line break.
    int messageNumber(size_t& pos) const
    {
        const int n = digits(pos);
        while (!atEnd(pos) && text_[pos++] != '\n') {
        }
        return n;
    }
    // Blanks, digits, then one more character.
    int newMessageNumber(size_t& pos) const
    {
        const int n = digits(pos);
        if (!atEnd(pos))
            ++pos;
        return n;
    }
    int digits(size_t& pos) const
    {
        while (!atEnd(pos) && text_[pos] == ' ')
            ++pos;
        int n = 0;
        while (!atEnd(pos) && text_[pos] >= '0' && text_[pos] <= '9') {
            if (n < 100000)
                n = n * 10 + (text_[pos] - '0');
            ++pos;
        }
        return n;
    }
    // Blanks, a name up to a blank or line break; after a blank, the rest of the line.
    std::string messageName(size_t& pos) const
    {
        while (!atEnd(pos) && text_[pos] == ' ')
            ++pos;
        std::string name;
        while (!atEnd(pos) && text_[pos] != ' ' && text_[pos] != '\n')
            name += text_[pos++];
        if (!atEnd(pos) && text_[pos] != '\n')
            skipLine(pos);
        return name;
    }
    void skipLine(size_t& pos) const
    {
        while (!atEnd(pos) && text_[pos++] != '\n') {
        }
    }

    // The Descent I engine.
    bool descent1() const { return game_ == BriefingGame::Descent1; }
    // Descent I's screens: its own engine, or the Descent II engine playing its mission.
    bool descent1Screens() const { return game_ != BriefingGame::Descent2; }
    bool descent1InDescent2() const { return game_ == BriefingGame::Descent1InDescent2; }
    // The Descent II engine emulating Descent I loads the screen again: the box as it is kept,
    // scaled to the screen, the pen at its top left.
    void reloadScreen()
    {
        box_ = rescaled(storedBox_);
        x_ = box_.x;
        y_ = box_.y;
    }
    bool high() const { return resolution_ == BriefingResolution::High; }
    // A box given in 320 x 200 as the game scales it to the screen.
    BriefingBox rescaled(BriefingBox b) const
    {
        if (!high())
            return b;
        return {b.x * 640 / 320, b.y * 480 / 200, b.width * 640 / 320, b.height * 480 / 200};
    }

    void newPage(BriefingSection& section, size_t pos, bool first)
    {
        BriefingPage page;
        page.game = game_;
        page.resolution = resolution_;
        page.number = static_cast<int>(section.pages.size()) + 1;
        page.background = background_;
        page.defaultBackground = defaultBackground_;
        page.box = box_;
        page.firstLine = lineOf(pos);
        section.pages.push_back(std::move(page));
        x_ = box_.x;
        y_ = first && !descent1Screens() ? box_.y - (high() ? 16 : 8) : box_.y;
        overflowing_ = false;
        characters_ = 0;
    }

    BriefingPage& page(BriefingSection& section) { return section.pages.back(); }

    void loadDefaultBackground(BriefingSection& section)
    {
        if (gotBackground_)
            return;
        gotBackground_ = true;
        defaultBackground_ = true;
        background_ = "end01.pcx";
        page(section).background = background_;
        page(section).defaultBackground = true;
    }

    void put(BriefingSection& section, uint8_t c)
    {
        BriefingPage& page = this->page(section);
        if (characters_ >= BriefingPageCharacters)
            return;
        ++characters_;
        if (!page.runs.empty() && runEnd_ == x_ && page.runs.back().y == y_ && page.runs.back().colour == colour_ &&
            page.runs.back().overflow == overflowing_) {
            page.runs.back().text += static_cast<char>(c);
        } else {
            GlyphRun run;
            run.x = x_;
            run.y = y_;
            run.colour = colour_;
            run.overflow = overflowing_;
            run.text = std::string(1, static_cast<char>(c));
            page.runs.push_back(std::move(run));
        }
        x_ += font_.advance(c);
        runEnd_ = x_;
    }

    void layOutSection(size_t pos, BriefingSection& section)
    {
        box_ = screens_[0];
        colour_ = 0;
        tab_ = 0;
        prev_ = -1;
        gotBackground_ = false;
        defaultBackground_ = false;
        background_.clear();
        skipNextLineStep_ = 0;
        if (descent1Screens()) {
            // The screen of its table, or, for a number it has none for, the standard box
            // over no picture: the game never shows such a section.
            const Descent1Screen* screen = descent1Screen(section.number);
            section.shown = screen != nullptr;
            storedBox_ = screen ? screen->box : StandardBriefingBox;
            box_ = rescaled(storedBox_);
            background_ = screen ? screen->background : "";
            gotBackground_ = true;
        }
        newPage(section, pos, true);
        while (!atEnd(pos)) {
            const auto c = static_cast<uint8_t>(text_[pos++]);
            if (c == '$') {
                if (atEnd(pos))
                    break;
                const char code = text_[pos++];
                if (code == 'S')
                    break;
                if (code == 'P') {
                    loadDefaultBackground(section);
                    skipLine(pos);
                    prev_ = '\n';
                    newPage(section, pos, false);
                    continue;
                }
                this->code(section, code, pos);
            } else if (c == '\t') {
                if (x_ - box_.x < tab_ * tabUnit_)
                    x_ = box_.x + tab_ * tabUnit_;
            } else if (c == ';' && prev_ == '\n') {
                skipLine(pos);
                prev_ = '\n';
            } else if (c == '\\') {
                prev_ = c;
            } else if (c == '\n') {
                if (prev_ != '\\') {
                    prev_ = '\n';
                    if (skipNextLineStep_)
                        --skipNextLineStep_;
                    else
                        y_ += lineStep_;
                    x_ = box_.x;
                    if (y_ > box_.y + box_.height) {
                        // The game redraws the background and writes over the page from the top.
                        x_ = box_.x;
                        y_ = box_.y;
                        if (descent1InDescent2())
                            reloadScreen();
                        overflowing_ = true;
                        page(section).overflow = true;
                    }
                } else {
                    prev_ = '\n';
                }
            } else {
                loadDefaultBackground(section);
                put(section, c);
                prev_ = c;
            }
            // The pen after each character.
            if (x_ > box_.x + box_.width) {
                x_ = box_.x;
                y_ += box_.y;
            }
            if (y_ > box_.y + box_.height) {
                page(section).overflow = true;
                newPage(section, pos, false);
            }
            page(section).box = box_;
        }
    }

    void code(BriefingSection& section, char code, size_t& pos)
    {
        if (descent1() && (code == 'D' || code == 'U' || code == 'A' || code == 'Z' || code == ':'))
            return; // unknown to Descent I: the letter is dropped
        if (descent1Screens() && code == 'R') {
            messageNumber(pos);
            prev_ = '\n';
            return;
        }
        switch (code) {
        case 'D': {
            const int n = newMessageNumber(pos);
            std::string name;
            while (!atEnd(pos) && text_[pos] != ' ' && text_[pos] != '\n')
                name += text_[pos++];
            newMessageNumber(pos); // level
            newMessageNumber(pos); // message
            BriefingBox b;
            b.x = newMessageNumber(pos);
            b.y = newMessageNumber(pos);
            b.width = newMessageNumber(pos);
            b.height = messageNumber(pos);
            b = rescaled(b);
            screens_[n] = b;
            storedBox_ = b;
            box_ = b;
            x_ = b.x;
            y_ = b.y;
            prev_ = '\n';
            break;
        }
        case 'U':
            box_ = screens_[messageNumber(pos)];
            storedBox_ = box_;
            x_ = box_.x;
            y_ = box_.y;
            prev_ = '\n';
            break;
        case 'C':
            colour_ = std::clamp(messageNumber(pos) - 1, 0, static_cast<int>(BriefingTextColours.size()) - 1);
            prev_ = '\n';
            break;
        case 'F':
            skipLine(pos);
            prev_ = '\n';
            break;
        case 'T':
            tab_ = messageNumber(pos);
            prev_ = '\n';
            break;
        case 'R':
            if (!atEnd(pos))
                ++pos;
            prev_ = '\n';
            break;
        case 'N':
        case 'O':
        case 'B':
            messageName(pos);
            prev_ = '\n';
            break;
        case 'Z': {
            std::string name;
            while (!atEnd(pos) && text_[pos] != '\n')
                name += text_[pos++];
            // Taken as it stands, blanks and all: the game looks the picture up under it.
            gotBackground_ = true;
            defaultBackground_ = false;
            background_ = name;
            skipNextLineStep_ = 1;
            page(section).background = name;
            page(section).defaultBackground = false;
            if (descent1InDescent2())
                reloadScreen();
            break;
        }
        case ':':
            // A directive of the current engines: consumed with its line, never drawn.
            skipLine(pos);
            prev_ = '\n';
            break;
        case '$':
        case ';':
            loadDefaultBackground(section);
            put(section, static_cast<uint8_t>(code));
            prev_ = static_cast<uint8_t>(code);
            break;
        default:
            break;
        }
    }

    std::string text_;
    const GameFont& font_;
    BriefingGame game_;
    BriefingResolution resolution_;
    int lineStep_ = BriefingLineStep;
    int tabUnit_ = 1;
    std::vector<size_t> lineStarts_;
    std::vector<size_t> starts_;
    std::map<int, BriefingBox> screens_;
    BriefingBox box_;
    BriefingBox storedBox_; // the screen's box as the Descent II engine keeps it
    int x_ = 0, y_ = 0, runEnd_ = -1;
    int colour_ = 0, tab_ = 0, prev_ = -1;
    int skipNextLineStep_ = 0;
    bool gotBackground_ = false, defaultBackground_ = false, overflowing_ = false;
    std::string background_;
    size_t characters_ = 0;
};

} // namespace

std::pair<int, int> BriefingLayout::pageAt(int line) const
{
    std::pair<int, int> at{0, 0};
    for (size_t s = 0; s < sections.size(); ++s) {
        if (sections[s].line > line)
            break;
        at = {static_cast<int>(s) + 1, 1};
        for (const BriefingPage& p : sections[s].pages)
            if (p.firstLine <= line)
                at.second = p.number;
    }
    return at;
}

const std::array<std::array<uint8_t, 3>, 7>& briefingTextColoursOf(BriefingGame game)
{
    return game == BriefingGame::Descent2 ? BriefingTextColours : Descent1Colours;
}

const Descent1Screen* descent1Screen(int section)
{
    for (const Descent1Screen& s : Descent1Screens)
        if (s.section == section)
            return &s;
    return nullptr;
}

bool isDescent1Background(const std::string& name)
{
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (const Descent1Screen& s : Descent1Screens)
        if (lower == s.background)
            return true;
    return false;
}

BriefingLayout layOutBriefing(const std::string& text, const GameFont& font, BriefingGame game,
                               BriefingResolution resolution)
{
    return Layouter(text, font, game, resolution).run();
}

int briefingScreenWidth(BriefingResolution resolution)
{
    return resolution == BriefingResolution::High ? 640 : 320;
}

int briefingScreenHeight(BriefingResolution resolution)
{
    return resolution == BriefingResolution::High ? 480 : 200;
}

const char* briefingResolutionName(BriefingResolution resolution)
{
    return resolution == BriefingResolution::High ? "640x480" : "320x200";
}

std::optional<BriefingResolution> parseBriefingResolution(const std::string& text)
{
    if (text == "320x200")
        return BriefingResolution::Low;
    if (text == "640x480")
        return BriefingResolution::High;
    return std::nullopt;
}

GameFont scaledFont(const GameFont& font, int factor)
{
    if (factor <= 1)
        return font;
    GameFont big = font;
    big.width *= factor;
    big.height *= factor;
    big.baseline *= factor;
    for (int& w : big.widths)
        w *= factor;
    for (std::array<uint8_t, 3>& k : big.kerning)
        k[2] = static_cast<uint8_t>(std::min(255, k[2] * factor));
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const int w = font.widths.size() > i ? font.widths[i] : 0;
        const std::vector<uint8_t>& small = font.glyphs[i];
        std::vector<uint8_t> glyph(static_cast<size_t>(w * factor) * static_cast<size_t>(font.height * factor));
        for (int y = 0; y < font.height * factor; ++y)
            for (int x = 0; x < w * factor; ++x) {
                const size_t from = static_cast<size_t>(y / factor) * static_cast<size_t>(w) + static_cast<size_t>(x / factor);
                glyph[static_cast<size_t>(y) * static_cast<size_t>(w * factor) + static_cast<size_t>(x)] =
                    from < small.size() ? small[from] : 0;
            }
        big.glyphs[i] = std::move(glyph);
    }
    return big;
}

} // namespace tarkun
