#include "briefing/edit/BriefingEdit.h"

#include "briefing/codec/TxbCodec.h"
#include "hog/NameHelpers.h"

namespace tarkun {

TypedChar typeRule(char c, CodeColour current, bool& tildeTyped)
{
    switch (c) {
    case '\r':
        return {CodeColour::Black, true};
    case '$':
        return {CodeColour::Red, true};
    case '~':
        tildeTyped = true;
        return {CodeColour::Blue, false};
    case ' ':
        if (current == CodeColour::Red && !tildeTyped)
            return {CodeColour::Gray, true};
        return {current, true};
    default:
        return {current, true};
    }
}

std::optional<int> readSectionNumber(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size())
        return std::nullopt;
    int value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        value = value * 10 + (s[i] - '0');
    }
    return negative ? -value : value;
}

NavigatorCount countSections(const std::vector<std::string>& lines, int caretLine)
{
    NavigatorCount count;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string s = asciiUpper(withoutMarks(lines[i]));
        const size_t at = s.find("$S");
        if (at != std::string::npos) {
            const std::optional<int> n = readSectionNumber(std::string_view(s).substr(at + 2, 3));
            if (n && *n != -1) {
                count.section = *n;
                count.page = 1;
            }
        }
        if (s.find("$P") != std::string::npos)
            ++count.page;
        if (static_cast<int>(i) + 1 >= caretLine)
            break;
    }
    return count;
}

const std::vector<DefaultLine>& defaultBriefingLines()
{
    using K = DefaultLineKind;
    static const std::vector<DefaultLine> lines = {
        {"$S1", K::Typed},
        {"$D1 end01.pcx 0 3 20 22 257 177", K::Typed},
        {"$Zend01.pcx", K::Typed},
        {"$T 70", K::Typed},
        {"", K::Added},
        {"~<Put yer text here.. don't forget to delete this>", K::Plain},
        {"", K::Added},
        {"$S50", K::Typed},
        {"", K::Added},
        {"It's OK to put comments here, since you don't have", K::Added},
        {"50 levels in this HOG file, right?  If you do, change the", K::Added},
        {"above code from 50 to some higher number.", K::Added},
        {"", K::Added},
        {"Descent isn't smart enough to know that the end", K::Added},
        {"of a file is the end of the briefing, so don't ever leave", K::Added},
        {"out the final section.", K::Added},
    };
    return lines;
}

bool lineNeedsTyping(std::string_view line)
{
    return line.find_first_of("$~") != std::string_view::npos;
}

std::string objectCodeKeys(std::string_view code, std::string_view value, int charPos)
{
    // A line break first only when the caret is not at the start of its line: codes inserted
    // one after another follow each other without blank lines.
    std::string keys;
    if (charPos > 1)
        keys += '\r';
    for (char c : code) {
        if (c == '#')
            keys += value;
        else if (c == '\n')
            keys += '\r';
        else
            keys += c;
    }
    keys += '\r';
    return keys;
}

std::string sectionBlock(int navigatorSection)
{
    return "$S" + std::to_string(navigatorSection + 1) + "\r$D1 end01.pcx 0 3 20 22 257 177\r$Zend01.pcx";
}

std::string blockKeys(std::string_view text)
{
    return "\r" + std::string(text) + "\r";
}

std::string editorTextToStore(const std::vector<std::string>& lines, bool stripMarks)
{
    size_t n = lines.size();
    if (n > 0 && lines[n - 1].empty())
        --n;
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += stripMarks ? withoutMarks(lines[i]) : lines[i];
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> decodedLines(std::string_view decoded)
{
    std::vector<std::string> lines;
    std::string current;
    for (char c : decoded) {
        if (c == '\n')
            continue;
        if (c == '\r') {
            lines.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

std::string newBriefingName(const HogArchive& hog)
{
    // Names of at most 12 characters: the games' reader cuts a 13th.
    const std::string name = gameBriefingName(hog.fileName());
    if (hog.indexOf(name) == -1)
        return name;
    for (int n = 1;; ++n) {
        const std::string number = std::to_string(n);
        const std::string unnamed = std::string("Unnamed").substr(0, 8 - std::min<size_t>(number.size(), 8)) + number + ".txb";
        if (hog.indexOf(unnamed) == -1)
            return unnamed;
    }
}

} // namespace tarkun
