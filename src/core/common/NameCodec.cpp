/*
 * Converts between Windows-1252 bytes and UTF-8 both ways and builds entry names and file names on
 * top of that. Decoding goes byte by byte through the table below; encoding walks the text one
 * validated UTF-8 sequence at a time and searches the same table backwards. The naming functions
 * cut or change letters before or after a conversion, and nothing here keeps state between calls.
 */
#include "common/NameCodec.h"

#include <array>

namespace tarkun {

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Three bytes are enough: the code points passed in come from cp1252CodePoint, whose largest value
// is 0x2122. For example 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t u)
{
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// The byte for a code point, or -1 when the code page has none.
int cp1252Byte(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<int>(u);
    // Here u lies in 0x80..0x9F. 0x81 is unassigned and returns itself, while 0x80 returns -1,
    // because byte 0x80 already stands for 0x20AC.
    if (u <= 0x9F)
        return High[u - 0x80] == 0 ? static_cast<int>(u) : -1;
    // The zero slots cannot match, since u is above 0xFF by now. 0x2019 is found at index 18 and
    // gives byte 0x92.
    for (size_t i = 0; i < High.size(); ++i)
        if (High[i] == u)
            return static_cast<int>(0x80 + i);
    return -1;
}

} // namespace

char32_t cp1252CodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && High[byte - 0x80] != 0)
        return High[byte - 0x80];
    return byte;
}

std::string cp1252ToUtf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes)
        appendUtf8(out, cp1252CodePoint(c));
    return out;
}

size_t utf8SequenceLength(const std::string& text, size_t i, char32_t* codePoint)
{
    if (i >= text.size())
        return 0;
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // A stray continuation byte has length 0, and a sequence cut off by the end of the text is
    // refused before its missing bytes are read.
    if (length == 0 || i + length > text.size())
        return 0;
    char32_t u = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        u = (u << 6) | (next & 0x3F);
    }
    static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Least is indexed by the length, so C0 80 decodes to 0, lies below 0x80 and is refused as
    // overlong. codePoint stays untouched on failure.
    if (u < Least[length] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        return 0;
    if (codePoint)
        *codePoint = u;
    return length;
}

std::string utf8ToCp1252(const std::string& text, char unmapped)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t u = 0;
        const size_t length = utf8SequenceLength(text, i, &u);
        if (length == 0) {
            // Moving on by a single byte lets a valid character right after the bad one survive:
            // E2 41 becomes unmapped and then "A".
            out += unmapped;
            ++i;
            continue;
        }
        const int byte = cp1252Byte(u);
        out += byte < 0 ? unmapped : static_cast<char>(byte);
        i += length;
    }
    return out;
}

std::string entryNameForFile(const std::string& path)
{
    // A colon ends the folder part too, so "C:name" gives "name".
    const size_t cut = path.find_last_of("/\\:");
    std::string name = utf8ToCp1252(cut == std::string::npos ? path : path.substr(cut + 1), '_');
    if (!name.empty() && name.front() == '?')
        name.front() = '_';
    return name;
}

std::string addedEntryName(const std::string& path)
{
    std::string name = entryNameForFile(path);
    for (char& c : name)
        if (c == ' ')
            c = '_';
    // The cut comes after the conversion, when one character is one byte, so it cannot split a
    // UTF-8 sequence.
    return name.substr(0, 12);
}

std::string entryNameForLookup(const std::string& text)
{
    return utf8ToCp1252(text, '_');
}

std::string fileNameForEntry(const std::string& entryName)
{
    std::string lower = entryName;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return cp1252ToUtf8(lower);
}

} // namespace tarkun
