#pragma once
// The briefing editor's rules that need no window: colouring of typed characters, the
// navigator's section and page count, the default text of a new briefing, the keys that the
// palettes type, the editor's text as it is stored, and the name of a new briefing entry.

#include "hog/HogArchive.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarkun {

// Colours of typed text: codes red from "$" to the first space, their arguments gray, text
// after a tilde blue, everything else black.
enum class CodeColour { Black, Red, Blue, Gray };

// One typed character: the typing colour it leaves, and whether it is inserted.
struct TypedChar {
    CodeColour colour = CodeColour::Black;
    bool insert = true;
};

// The colour rule for a character about to be typed ('\r' for a line break). A tilde sets
// tildeTyped and is swallowed; once it is set, spaces after codes no longer turn gray.
TypedChar typeRule(char c, CodeColour current, bool& tildeTyped);

// The number after "$S": up to three characters read as a signed whole number (leading
// blanks and a sign allowed, nothing after the digits). Nothing when they are not one.
std::optional<int> readSectionNumber(std::string_view threeChars);

struct NavigatorCount {
    int section = 0;
    int page = 1;
};

// Section and page at the caret: lines[0..] are the text's lines from the first, caretLine
// the caret's 0-based line. Counts the lines above the caret's line, or the first line when
// the caret is on it. lines needs to hold only those lines.
NavigatorCount countSections(const std::vector<std::string>& lines, int caretLine);

// How a line of the default text reaches the edit control.
enum class DefaultLineKind {
    Typed, // through addLine, coloured
    Added, // through addLine, holds no code
    Plain, // appended as it is: its tilde stays and it is black
};

struct DefaultLine {
    std::string_view text;
    DefaultLineKind kind;
};

// The text shown for a new briefing, line by line.
const std::vector<DefaultLine>& defaultBriefingLines();

// Whether addLine types a line (it holds "$" or "~") or appends it as it is.
bool lineNeedsTyping(std::string_view line);

// The characters that inserting an object code types: "#" becomes value, a line break in
// the code '\r'. A leading '\r' when the caret is past the start of its line (charPos > 1),
// and a final '\r'.
std::string objectCodeKeys(std::string_view code, std::string_view value, int charPos);

// What "Insert a section" inserts after the navigator's section.
std::string sectionBlock(int navigatorSection);
// What "Insert a page" inserts.
constexpr std::string_view PageBlock = "$P";
// The keys insertBlock types for text: a line break, the text, a line break.
std::string blockKeys(std::string_view text);

// The editor's lines as stored: each line followed by CR LF. An empty last line is the
// place after the final line break and adds nothing. stripMarks removes every 0xB6 byte.
std::string editorTextToStore(const std::vector<std::string>& lines, bool stripMarks);

// Lines of a decoded briefing as the coloured load hands them to addLine: split at each
// carriage return, line feeds skipped. The text after the last carriage return is a line
// only when it is not empty, so an unchanged text is stored back as it was.
std::vector<std::string> decodedLines(std::string_view decoded);

// A decoded text of this many bytes or more is loaded in one piece, uncoloured.
constexpr size_t ColouredLoadLimit = 5000;

// Name of a new briefing in hog: the archive's base name + ".txb", or "Unnamed<n>.txb" with
// the smallest n not in use when that name is taken or does not fit an entry name.
std::string newBriefingName(const HogArchive& hog);

} // namespace tarkun
