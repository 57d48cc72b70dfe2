#include "settings/Settings.h"
#include "common/UserText.h"

#include "common/File.h"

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

bool isBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlankOrControl(s[b]))
        ++b;
    while (e > b && isBlankOrControl(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool sameText(const std::string& a, const std::string& b)
{
    std::string x = trim(a), y = trim(b);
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

int hexDigit(char c)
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
std::optional<int32_t> readInteger(const std::string& text, bool allowHex0x)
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
        int d = hex ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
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

void configure(CSimpleIniA& ini)
{
    ini.SetUnicode(false);   // 8-bit text, stored as it is
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    ini.SetSpaces(false);    // key=value
}

// The file's current text; empty when it does not exist. Throws when it exists but
// cannot be read.
std::string currentText(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return {};
    return readWholeFile(path);
}

// The text as the INI parser is given it: a section line that is never closed ("[name"
// without "]") is left out. The parser skips such a line but then files the keys after it
// under a section named by the rest of the text, so every save would add a new section.
std::string parseableText(const std::string& text)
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

// The text the library writes, tidied: no blank lines before the first line, and one (not
// two) before every section after the first.
std::string savedText(const CSimpleIniA& ini, const std::string& failure)
{
    std::string out;
    if (ini.Save(out, false) < 0)
        throw FileError(failure);
    for (size_t at = out.find("\n\n\n"); at != std::string::npos; at = out.find("\n\n\n", at))
        out.erase(at, 1);
    out.erase(0, out.find_first_not_of('\n') == std::string::npos ? 0 : out.find_first_not_of('\n'));
    return out;
}

std::string readText(const CSimpleIniA& ini, const char* key, const char* def)
{
    const char* v = ini.GetValue(Section, key, nullptr);
    std::string s = v ? v : def;
    if (s.size() > TextLimit)
        s.resize(TextLimit);
    return s;
}

int32_t readInt(const CSimpleIniA& ini, const char* key, int32_t def)
{
    const char* v = ini.GetValue(Section, key, nullptr);
    if (!v)
        return def;
    std::string s = v;
    if (s.size() > TextLimit)
        s.resize(TextLimit);
    return readInteger(s, true).value_or(def);
}

} // namespace

std::string& Settings::last(int n)
{
    switch (n) {
    case 1: return last1;
    case 2: return last2;
    case 3: return last3;
    default: return last4;
    }
}

const std::string& Settings::last(int n) const
{
    return const_cast<Settings*>(this)->last(n);
}

std::string defaultSettingsPath()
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

void Settings::loadSettings()
{
    if (filePath.empty())
        filePath = defaultSettingsPath();
    CSimpleIniA ini;
    configure(ini);
    std::string text;
    try {
        text = currentText(filePath);
    } catch (const FileError&) {
        text.clear(); // unreadable: defaults, as for a missing file
    }
    ini.LoadData(parseableText(text));

    for (int n = 1; n <= 4; ++n) {
        std::string key = "Last" + std::to_string(n);
        std::string v = readText(ini, key.c_str(), "");
        if (v.size() > RecentLimit)
            v.resize(RecentLimit);
        last(n) = v;
    }
    lastDir = readText(ini, "LastDir", "");
    displayFormat = readInt(ini, "DisplayFormat", 4);
    if (displayFormat <= 0 || displayFormat > 4)
        displayFormat = 4;
    eyeCandy = static_cast<uint8_t>(readInt(ini, "EyeCandy", 1) & 0xFF);
    txbNav = static_cast<uint8_t>(readInt(ini, "TXBNav", 1) & 0xFF);
    txbObjects = static_cast<uint8_t>(readInt(ini, "TXBObjects", 1) & 0xFF);
    txbTools = static_cast<uint8_t>(readInt(ini, "TXBTools", 1) & 0xFF);
    mainFormPos = readText(ini, "MainFormPos", "DIM 138 114 600 440");
    txbEdFormPos = readText(ini, "TXBEdFormPos", "DIM -1 -1 559 310");
    listColumns = readText(ini, "ListColumns", "");
    listSort = readText(ini, "ListSort", "");
    descent1Data = readText(ini, "Descent1Data", "");
    descent2Data = readText(ini, "Descent2Data", "");
    engine1 = readText(ini, "Engine1", "");
    engine2 = readText(ini, "Engine2", "");
    loaded = true;
}

void Settings::saveSettings()
{
    if (filePath.empty())
        filePath = defaultSettingsPath();
    const std::string failure = userText("settings.write.failed", "Unable to write to %1").arg(filePath);

    // The file is read again just before writing, so whatever else it holds (other
    // sections, keys, comments, edits made meanwhile) is kept. A file that exists but
    // cannot be read is not replaced.
    std::string target = filePath;
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec)) {
        auto resolved = std::filesystem::canonical(target, ec);
        if (!ec)
            target = resolved.string();
    }
    CSimpleIniA ini;
    configure(ini);
    try {
        ini.LoadData(parseableText(currentText(target)));
    } catch (const FileError&) {
        throw FileError(failure);
    }

    auto put = [&](const char* key, const std::string& value) {
        if (ini.SetValue(Section, key, value.c_str()) < 0)
            throw FileError(failure);
    };
    put("EyeCandy", std::to_string(eyeCandy));
    put("DisplayFormat", std::to_string(displayFormat));
    put("LastDir", lastDir);
    put("Last1", last1);
    put("Last2", last2);
    put("Last3", last3);
    put("Last4", last4);
    put("TXBNav", std::to_string(txbNav));
    put("TXBObjects", std::to_string(txbObjects));
    put("TXBTools", std::to_string(txbTools));
    put("MainFormPos", mainFormPos);
    put("TXBEdFormPos", txbEdFormPos);
    if (!listColumns.empty())
        put("ListColumns", listColumns);
    if (!listSort.empty())
        put("ListSort", listSort);
    // Written once set, so that a file without them stays as it was.
    if (!descent1Data.empty() || ini.GetValue(Section, "Descent1Data", nullptr))
        put("Descent1Data", descent1Data);
    if (!descent2Data.empty() || ini.GetValue(Section, "Descent2Data", nullptr))
        put("Descent2Data", descent2Data);
    for (const auto& [key, value] : {std::pair{"Engine1", &engine1}, std::pair{"Engine2", &engine2}})
        if (!value->empty() || ini.GetValue(Section, key) != nullptr)
            put(key, *value);

    std::string out = savedText(ini, failure);
    // Comments and blank lines around an odd layout (lone CRs, an empty section) move on
    // each pass through the library: saved and read again until the text settles, so that
    // the next save writes the same bytes.
    for (int pass = 0; pass < 8; ++pass) {
        CSimpleIniA again;
        configure(again);
        if (again.LoadData(out) < 0)
            break;
        const std::string next = savedText(again, failure);
        if (next == out)
            break;
        out = next;
    }
    try {
        auto folder = std::filesystem::path(target).parent_path();
        if (!folder.empty())
            std::filesystem::create_directories(folder);
        writeFileAtomically(target, out);
    } catch (const std::exception&) {
        throw FileError(failure);
    }
}

void Settings::addToRecentFiles(const std::string& path, bool save)
{
    bool present = false;
    for (int n = 1; n <= 4; ++n)
        // Exactly: two paths that differ in letter case are two files here.
        if (path == last(n))
            present = true;
    if (!present) {
        last4 = last3;
        last3 = last2;
        last2 = last1;
        last1 = path.size() > RecentLimit ? path.substr(0, RecentLimit) : path;
    }
    if (save)
        saveSettings();
}

std::string formatPosition(int left, int top, int width, int height)
{
    return "DIM " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width) + " " +
           std::to_string(height);
}

std::optional<std::array<int, 4>> parsePosition(const std::string& text)
{
    if (!sameText(text.substr(0, 4), "DIM"))
        return std::nullopt;
    std::string rest = text.size() > 4 ? text.substr(4) : std::string();
    std::array<int, 4> out{};
    for (int i = 0; i < 3; ++i) {
        size_t blank = rest.find(' ');
        std::string piece = blank == std::string::npos ? std::string() : rest.substr(0, blank);
        out[static_cast<size_t>(i)] = readInteger(piece, false).value_or(100);
        if (blank != std::string::npos)
            rest.erase(0, blank + 1);
    }
    out[3] = readInteger(rest, false).value_or(100);
    return out;
}

} // namespace tarkun
