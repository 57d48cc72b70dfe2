#include "settings/TSettings.h"

#include "common/TFile.h"

#include <SimpleIni.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace tarkun {

namespace {

constexpr const char* Section = "General";
constexpr size_t RecentLimit = 255; // recent entries are cut to this length
constexpr size_t TextLimit = 1023;  // any text value is read up to this length

bool IsBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlankOrControl(s[b]))
        ++b;
    while (e > b && IsBlankOrControl(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool SameText(const std::string& a, const std::string& b)
{
    std::string x = Trim(a), y = Trim(b);
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i) {
        char p = x[i], q = y[i];
        if (p >= 'a' && p <= 'z')
            p = static_cast<char>(p - 'a' + 'A');
        if (q >= 'a' && q <= 'z')
            q = static_cast<char>(q - 'a' + 'A');
        if (p != q)
            return false;
    }
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A 32-bit integer: leading blanks, an optional sign, then decimal digits, or hexadecimal
// digits after "$" (and after "0x"/"0X" when allowHex0x). Anything else is no number.
// Hexadecimal takes up to 32 bits (so $FFFFFFFF is -1); decimal must fit the signed range.
std::optional<int32_t> ReadInteger(const std::string& text, bool allowHex0x)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (allowHex0x && i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= text.size())
        return std::nullopt;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        int d = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<uint64_t>(d);
        if (value > (hex ? 0xFFFFFFFFull : 0x80000000ull))
            return std::nullopt;
    }
    if (hex) {
        auto bits = static_cast<uint32_t>(value);
        if (negative)
            bits = 0u - bits;
        return static_cast<int32_t>(bits);
    }
    if (!negative && value > 0x7FFFFFFFull)
        return std::nullopt;
    int64_t v = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    return static_cast<int32_t>(v);
}

void Configure(CSimpleIniA& ini)
{
    ini.SetUnicode(false);   // 8-bit text, stored as it is
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    ini.SetSpaces(false);    // key=value
}

// The file's current text; empty when it does not exist. Throws when it exists but
// cannot be read.
std::string CurrentText(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return {};
    return ReadWholeFile(path);
}

// The text as the INI parser is given it: a section line that is never closed ("[name"
// without "]") is left out. The parser skips such a line but then files the keys after it
// under a section named by the rest of the text, so every save would add a new section.
std::string ParseableText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        end = end == std::string::npos ? text.size() : text.find_first_not_of("\r\n", end);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + pos, end - pos);
        const size_t first = line.find_first_not_of(" \t");
        const bool unclosed = first != std::string_view::npos && line[first] == '[' &&
                              line.find(']', first) == std::string_view::npos;
        if (!unclosed)
            out.append(line);
        pos = end;
    }
    return out;
}

std::string ReadText(const CSimpleIniA& ini, const char* key, const char* def)
{
    const char* v = ini.GetValue(Section, key, nullptr);
    std::string s = v ? v : def;
    if (s.size() > TextLimit)
        s.resize(TextLimit);
    return s;
}

int32_t ReadInt(const CSimpleIniA& ini, const char* key, int32_t def)
{
    const char* v = ini.GetValue(Section, key, nullptr);
    if (!v)
        return def;
    std::string s = v;
    if (s.size() > TextLimit)
        s.resize(TextLimit);
    return ReadInteger(s, true).value_or(def);
}

} // namespace

std::string& TSettings::Last(int n)
{
    switch (n) {
    case 1: return Last1;
    case 2: return Last2;
    case 3: return Last3;
    default: return Last4;
    }
}

const std::string& TSettings::Last(int n) const
{
    return const_cast<TSettings*>(this)->Last(n);
}

std::string DefaultSettingsPath()
{
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::filesystem::path(home && *home ? home : ".") / ".config";
    }
    return (base / "tarkun" / "TARKUN.INI").string();
}

void TSettings::LoadSettings()
{
    if (FilePath.empty())
        FilePath = DefaultSettingsPath();
    CSimpleIniA ini;
    Configure(ini);
    std::string text;
    try {
        text = CurrentText(FilePath);
    } catch (const TFileError&) {
        text.clear(); // unreadable: defaults, as for a missing file
    }
    ini.LoadData(ParseableText(text));

    for (int n = 1; n <= 4; ++n) {
        std::string key = "Last" + std::to_string(n);
        std::string v = ReadText(ini, key.c_str(), "");
        if (v.size() > RecentLimit)
            v.resize(RecentLimit);
        Last(n) = v;
    }
    LastDir = ReadText(ini, "LastDir", "");
    DisplayFormat = ReadInt(ini, "DisplayFormat", 4);
    if (DisplayFormat <= 0 || DisplayFormat > 4)
        DisplayFormat = 4;
    EyeCandy = static_cast<uint8_t>(ReadInt(ini, "EyeCandy", 1) & 0xFF);
    TXBNav = static_cast<uint8_t>(ReadInt(ini, "TXBNav", 1) & 0xFF);
    TXBObjects = static_cast<uint8_t>(ReadInt(ini, "TXBObjects", 1) & 0xFF);
    TXBTools = static_cast<uint8_t>(ReadInt(ini, "TXBTools", 1) & 0xFF);
    MainFormPos = ReadText(ini, "MainFormPos", "DIM 138 114 314 327");
    TXBEdFormPos = ReadText(ini, "TXBEdFormPos", "DIM -1 -1 559 310");
    Loaded = true;
}

void TSettings::SaveSettings()
{
    if (FilePath.empty())
        FilePath = DefaultSettingsPath();
    const std::string failure = "Unable to write to " + FilePath;

    // The file is read again just before writing, so whatever else it holds (other
    // sections, keys, comments, edits made meanwhile) is kept. A file that exists but
    // cannot be read is not replaced.
    std::string target = FilePath;
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec)) {
        auto resolved = std::filesystem::canonical(target, ec);
        if (!ec)
            target = resolved.string();
    }
    CSimpleIniA ini;
    Configure(ini);
    try {
        ini.LoadData(ParseableText(CurrentText(target)));
    } catch (const TFileError&) {
        throw TFileError(failure);
    }

    auto put = [&](const char* key, const std::string& value) {
        if (ini.SetValue(Section, key, value.c_str()) < 0)
            throw TFileError(failure);
    };
    put("EyeCandy", std::to_string(EyeCandy));
    put("DisplayFormat", std::to_string(DisplayFormat));
    put("LastDir", LastDir);
    put("Last1", Last1);
    put("Last2", Last2);
    put("Last3", Last3);
    put("Last4", Last4);
    put("TXBNav", std::to_string(TXBNav));
    put("TXBObjects", std::to_string(TXBObjects));
    put("TXBTools", std::to_string(TXBTools));
    put("MainFormPos", MainFormPos);
    put("TXBEdFormPos", TXBEdFormPos);

    std::string out;
    if (ini.Save(out, false) < 0)
        throw TFileError(failure);
    // The library puts two blank lines before every section after the first: one is enough.
    for (size_t at = out.find("\n\n\n"); at != std::string::npos; at = out.find("\n\n\n", at))
        out.erase(at, 1);
    try {
        auto folder = std::filesystem::path(target).parent_path();
        if (!folder.empty())
            std::filesystem::create_directories(folder);
        WriteFileAtomically(target, out);
    } catch (const std::exception&) {
        throw TFileError(failure);
    }
}

void TSettings::AddToRecentFiles(const std::string& path)
{
    bool present = false;
    for (int n = 1; n <= 4; ++n)
        if (SameText(path, Last(n)))
            present = true;
    if (!present) {
        Last4 = Last3;
        Last3 = Last2;
        Last2 = Last1;
        Last1 = path.size() > RecentLimit ? path.substr(0, RecentLimit) : path;
    }
    SaveSettings();
}

std::string FormatPosition(int left, int top, int width, int height)
{
    return "DIM " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " " +
           std::to_string(height);
}

std::optional<std::array<int, 4>> ParsePosition(const std::string& text)
{
    if (!SameText(text.substr(0, 4), "DIM"))
        return std::nullopt;
    std::string rest = text.size() > 4 ? text.substr(4) : std::string();
    std::array<int, 4> out{};
    for (int i = 0; i < 3; ++i) {
        size_t blank = rest.find(' ');
        std::string piece = blank == std::string::npos ? std::string() : rest.substr(0, blank);
        out[static_cast<size_t>(i)] = ReadInteger(piece, false).value_or(100);
        if (blank != std::string::npos)
            rest.erase(0, blank + 1);
    }
    out[3] = ReadInteger(rest, false).value_or(100);
    return out;
}

} // namespace tarkun
