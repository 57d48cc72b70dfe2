#include "hog/NameHelpers.h"

#include "common/File.h"

#include <cerrno>
#include <cstdlib>

namespace tarkun {

std::string trimBlanks(const std::string& text)
{
    // The half-open range first..last shrinks from both ends; text of blanks alone makes the two
    // meet and gives an empty string. The unsigned casts keep bytes above 127 from counting as
    // negative, and so as blanks, where char is signed.
    size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32)
        --last;
    return text.substr(first, last - first);
}

std::string asciiUpper(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string asciiLower(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool sameName(const std::string& a, const std::string& b)
{
    // trimBlanks and asciiUpper of both, compared in place (add compares every name it adds
    // with every entry).
    const auto trimmed = [](const std::string& t, size_t& first, size_t& last) {
        first = 0;
        last = t.size();
        while (first < last && static_cast<unsigned char>(t[first]) <= 32)
            ++first;
        while (last > first && static_cast<unsigned char>(t[last - 1]) <= 32)
            --last;
    };
    size_t af, al, bf, bl;
    trimmed(a, af, al);
    trimmed(b, bf, bl);
    if (al - af != bl - bf)
        return false;
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    for (size_t i = 0; i < al - af; ++i)
        if (upper(a[af + i]) != upper(b[bf + i]))
            return false;
    return true;
}

std::string spacesToUnderscores(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c == ' ')
            c = '_';
    return out;
}

std::string fileNamePart(const std::string& path)
{
    size_t sep = path.find_last_of("/\\:");
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string folderPart(const std::string& path)
{
    size_t sep = path.find_last_of("/\\:");
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

std::string hogBaseName(const std::string& path)
{
    std::string name = fileNamePart(path);
    // The last dot counts: "A.B.HOG" gives "A.B".
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string gameBriefingName(const std::string& path)
{
    return hogBaseName(path).substr(0, 8) + ".txb";
}

std::string tempFolder()
{
    const char* env = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as unset, so back() below has a character to look at.
    std::string folder = env && *env ? env : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::string makeTempFile()
{
    // "TKM", five random letters and digits, ".TMP": 12 characters, so the name fits an
    // entry's name field, and one that no other process can guess or take in advance.
    std::string path;
    // The file is closed at once but stays on disk, which keeps the name taken.
    createUniqueFile(tempFolder(), "TKM", ".TMP", path, 5).close();
    return path;
}

std::string beforeSemicolon(const std::string& text)
{
    size_t semi = text.find(';');
    return semi == std::string::npos ? text : text.substr(0, semi);
}

std::string counted(int64_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool isSafeEntryFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("/\\") == std::string::npos;
}

std::string unsafeEntryNameMessage(const std::string& name)
{
    return "The entry name \"" + name +
           "\" cannot be used as a file name here (it is empty, \".\", \"..\" or holds \"/\" or \"\\\").\n"
           "It was not extracted.";
}

} // namespace tarkun
