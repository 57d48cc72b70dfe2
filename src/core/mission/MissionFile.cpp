#include "mission/MissionFile.h"

#include "common/TFile.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "hog/THogFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tarkun {

namespace {

constexpr const char* Eol = "\r\n";

std::string YesNo(bool value)
{
    return value ? "yes" : "no";
}

// Path of a regular file in folder whose name equals name without regard to ASCII case.
// The exact spelling wins; otherwise the first match in name order.
std::optional<std::string> FindFileIgnoringCase(const std::string& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string exact = folder + name;
    if (fs::is_regular_file(exact, ec))
        return exact;
    const std::string wanted = AsciiLower(name);
    std::optional<std::string> best;
    fs::directory_iterator it(folder.empty() ? "." : folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string found = it->path().filename().string();
        if (AsciiLower(found) != wanted)
            continue;
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc))
            continue;
        if (!best || found < *best)
            best = found;
    }
    if (best)
        return folder + *best;
    return std::nullopt;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Removes every line of the form "key = value" for this key (case ignored) and returns the
// trimmed value of the topmost one; nothing when no line matches.
std::optional<std::string> TakeKey(std::vector<std::string>& lines, const std::string& key)
{
    std::optional<std::string> value;
    const std::string wanted = AsciiLower(key);
    for (size_t i = lines.size(); i-- > 0;) {
        const std::string& line = lines[i];
        size_t eq = line.find('=');
        if (eq == std::string::npos || AsciiLower(TrimBlanks(line.substr(0, eq))) != wanted)
            continue;
        value = TrimBlanks(line.substr(eq + 1));
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return value;
}

// The value with a ";" remark cut off.
std::string Cut(const std::string& value)
{
    return TrimBlanks(BeforeSemicolon(value));
}

std::string TakeValue(std::vector<std::string>& lines, const std::string& key)
{
    return Cut(TakeKey(lines, key).value_or(std::string()));
}

bool IsWord(const std::string& value, const char* word)
{
    return AsciiLower(value) == word;
}

bool HasExtension(const THogFile& hog, std::initializer_list<const char*> extensions)
{
    for (int i = 1; i <= hog.Count; ++i) {
        std::string ext = ExtensionOf(hog.Entry(i).Name);
        for (const char* e : extensions)
            if (ext == e)
                return true;
    }
    return false;
}

// The number after "key =" on line i, when line i has that key.
std::optional<int> CountOn(const std::string& line, const char* key)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos || AsciiLower(TrimBlanks(line.substr(0, eq))) != key)
        return std::nullopt;
    const std::string value = Cut(line.substr(eq + 1));
    if (value.empty() || value.size() > 4 || value.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(value);
}

// The level names after "num_levels" and the secret levels with the levels they are
// reached from after "num_secrets" ("name,level" lines), as the games read them. The lines
// of the table are taken out of lines: they are written again from the table, not carried.
void ReadLevelTable(std::vector<std::string>& lines, TMissionInfo& info)
{
    std::vector<std::string> levels;
    std::vector<std::pair<std::string, int>> secrets;
    std::vector<bool> taken(lines.size(), false);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (std::optional<int> n = CountOn(lines[i], "num_levels"); n && levels.empty()) {
            for (int k = 0; k < *n && i + 1 < lines.size() && lines[i + 1].find('=') == std::string::npos; ++k) {
                taken[++i] = true;
                if (std::string name = Cut(lines[i]); !name.empty())
                    levels.push_back(TrimBlanks(name.substr(0, MaxLevelNameSize)));
            }
        } else if (std::optional<int> m = CountOn(lines[i], "num_secrets"); m && secrets.empty()) {
            for (int k = 0; k < *m && i + 1 < lines.size() && lines[i + 1].find('=') == std::string::npos; ++k) {
                taken[++i] = true;
                const std::string entry = Cut(lines[i]);
                const size_t comma = entry.find(',');
                const std::string name = TrimBlanks(TrimBlanks(entry.substr(0, comma)).substr(0, MaxLevelNameSize));
                int from = 0;
                if (comma != std::string::npos) {
                    const std::string number = TrimBlanks(entry.substr(comma + 1));
                    if (!number.empty() && number.size() <= 4 &&
                        number.find_first_not_of("0123456789") == std::string::npos)
                        from = std::stoi(number);
                }
                if (!name.empty())
                    secrets.emplace_back(name, from);
            }
        }
    }
    std::vector<std::string> rest;
    for (size_t i = 0; i < lines.size(); ++i)
        if (!taken[i])
            rest.push_back(std::move(lines[i]));
    lines = std::move(rest);

    info.Levels.clear();
    for (const std::string& name : levels)
        info.Levels.push_back({name, -1});
    info.SecretLevels.clear();
    for (const auto& secret : secrets)
        if (std::none_of(info.SecretLevels.begin(), info.SecretLevels.end(),
                         [&](const std::string& s) { return SameName(s, secret.first); }))
            info.SecretLevels.push_back(secret.first);
    std::stable_sort(info.SecretLevels.begin(), info.SecretLevels.end(),
                     [](const std::string& a, const std::string& b) { return AsciiLower(a) < AsciiLower(b); });
    for (const auto& [name, from] : secrets) {
        if (from < 1 || from > static_cast<int>(info.Levels.size()))
            continue;
        for (size_t s = 0; s < info.SecretLevels.size(); ++s)
            if (SameName(info.SecretLevels[s], name))
                info.Levels[static_cast<size_t>(from - 1)].SecretLink = static_cast<int>(s);
    }
}

} // namespace

std::optional<TMissionFileLocation> FindMissionFile(THogFile& hog)
{
    const std::string& path = hog.FileName;
    const std::string folder = FolderPart(path);
    std::string name = FileNamePart(path);
    if (size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);

    if (auto found = FindFileIgnoringCase(folder, name + ".MSN"))
        return TMissionFileLocation{*found, TDescentVersion::Descent1, false, {}};
    if (auto found = FindFileIgnoringCase(folder, name + ".MN2"))
        return TMissionFileLocation{*found, TDescentVersion::Descent2, false, {}};

    // The copy the Mission Wizard stores in the archive is named after the archive's base name.
    const std::string base = HogBaseName(path);
    const std::pair<const char*, TDescentVersion> inside[] = {{".MSN", TDescentVersion::Descent1},
                                                              {".MN2", TDescentVersion::Descent2}};
    for (const auto& [ext, version] : inside) {
        int index = hog.IndexOf(base + ext);
        if (index <= 0)
            continue;
        std::string temp;
        try {
            temp = MakeTempFile();
        } catch (const TFileError& e) {
            hog.Feedback().Error(e.what());
            return std::nullopt;
        }
        if (!hog.ExtractIndex(index, temp, false)) {
            RemoveFile(temp);
            return std::nullopt;
        }
        return TMissionFileLocation{temp, version, true, hog.Entry(index).Name};
    }
    return std::nullopt;
}

void ReadMissionFile(const std::string& path, TDescentVersion version, TMissionInfo& info, TFeedback& feedback)
{
    info.Version = version;
    std::string text;
    try {
        text = ReadWholeFile(path);
    } catch (const TFileError& e) {
        feedback.Error(e.what());
        return;
    }
    std::vector<std::string> lines = SplitLines(text);
    ReadLevelTable(lines, info);

    // The first of name, zname, xname with a value names the mission; the others stay.
    for (const char* key : {"name", "zname", "xname"}) {
        std::string raw = TakeKey(lines, key).value_or(std::string());
        if (!raw.empty()) {
            info.LongName = Cut(raw);
            break;
        }
    }

    std::string type = TakeValue(lines, "type");
    if (IsWord(type, "normal"))
        info.MissionType = TMissionType::Normal;
    else if (IsWord(type, "anarchy"))
        info.MissionType = TMissionType::Anarchy;
    else
        feedback.Warning(type + " not recognized as a valid level type.");

    const std::pair<const char*, std::string*> texts[] = {
        {"author", &info.Author}, {"email", &info.EMail}, {"web_site", &info.WebSite}, {"revision", &info.Revision}};
    for (const auto& [key, field] : texts)
        if (std::string v = TakeValue(lines, key); !v.empty())
            *field = v;

    // Our own name goes first, with this version in place of the one that wrote the file.
    if (std::string v = TakeValue(lines, "editor"); !v.empty()) {
        if (const size_t ours = v.find("Tarkun "); ours != std::string::npos) {
            const size_t end = v.find(',', ours);
            info.Editors = v.replace(ours, end == std::string::npos ? std::string::npos : end - ours, EditorName);
        } else {
            info.Editors = std::string(EditorName) + ", " + v;
        }
    }

    if (IsWord(TakeValue(lines, "normal"), "yes"))
        info.Modes[ModeSinglePlayer] = true;

    std::string coop = TakeValue(lines, "coop");
    if (IsWord(coop, "yes") || IsWord(coop, "no")) {
        info.Modes[ModeCoOp] = IsWord(coop, "yes");
        info.CoOpSupported = true;
    }

    if (IsWord(TakeValue(lines, "anarchy"), "yes"))
        info.Modes[ModeAnarchy] = true;
    if (IsWord(TakeValue(lines, "team_anarchy"), "yes"))
        info.Modes[ModeTeamAnarchy] = true;
    bool robo = IsWord(TakeValue(lines, "roboanarchy"), "yes");
    robo = IsWord(TakeValue(lines, "robo_anarchy"), "yes") || robo;
    if (robo)
        info.Modes[ModeRoboAnarchy] = true;

    const std::pair<const char*, TMissionMode> flagGames[] = {
        {"capture_flag", ModeFlag}, {"hoard", ModeHoard}, {"team_hoard", ModeTeamHoard}};
    for (const auto& [key, mode] : flagGames) {
        std::string v = TakeValue(lines, key);
        if (IsWord(v, "yes") || IsWord(v, "no")) {
            info.Modes[mode] = IsWord(v, "yes");
            info.FlagSupported = true;
        }
    }

    if (IsWord(TakeValue(lines, "want_feedback"), "no"))
        info.WantFeedback = false;
    if (IsWord(TakeValue(lines, "multi_author"), "yes"))
        info.MultiAuthor = true;

    for (const char* key : {"num_levels", "num_secrets", "date", "custom_textures", "custom_robots", "custom_music",
                            "other_data", "MNX"})
        TakeKey(lines, key);

    // Level lines were read above (the wizard lists them against the archive's); ";" lines
    // are comments; the rest is kept.
    std::vector<std::string> carried;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            std::string upper = AsciiUpper(line);
            if (upper.find(".RL2") != std::string::npos || upper.find(".RDL") != std::string::npos)
                continue;
        }
        size_t first = 0;
        while (first < line.size() && static_cast<unsigned char>(line[first]) <= 32)
            ++first;
        if (first < line.size() && line[first] == ';')
            info.Comments.push_back(line.substr(first + 1));
        else
            carried.push_back(line);
    }
    info.CarriedOver = std::move(carried);
    info.RestoreInvariants();
}

std::string MissionFileText(const TMissionInfo& info, const THogFile& hog, const std::string& date)
{
    std::string out;
    auto line = [&out](const std::string& text) { out += text + Eol; };

    line((info.Version == TDescentVersion::Vertigo ? "zname = " : "name = ") + info.LongName);
    line(std::string("type = ") + (info.MissionType == TMissionType::Anarchy ? "anarchy" : "normal"));
    line("num_levels = " + std::to_string(info.Levels.size()));
    for (const TLevelRow& row : info.Levels)
        line(row.Name);
    // The games read as many "name,level" lines as the count says: it counts the lines, one
    // per linked row (a secret level no row links to cannot be reached and gets none).
    std::vector<std::string> secretLines;
    for (size_t k = 0; k < info.Levels.size(); ++k) {
        const int link = info.Levels[k].SecretLink;
        if (link >= 0 && static_cast<size_t>(link) < info.SecretLevels.size())
            secretLines.push_back(info.SecretLevels[static_cast<size_t>(link)] + "," + std::to_string(k + 1));
    }
    if (!secretLines.empty()) {
        line("num_secrets = " + std::to_string(secretLines.size()));
        for (const std::string& text : secretLines)
            line(text);
    }
    line("");
    line("MNX = yes");
    line("author = " + info.Author);
    line("email = " + info.EMail);
    line("web_site = " + info.WebSite);
    line("date = " + date);
    line("revision = " + info.Revision);
    line("editor = " + info.Editors);
    line("normal = yes");
    line("custom_textures = " + YesNo(HasExtension(hog, {"POG"})));
    line("custom_robots = " + YesNo(HasExtension(hog, {"HXM"})));
    line("custom_music = " + YesNo(HasExtension(hog, {"HMP", "MID", "HMQ"})));
    line("coop = " + (info.CoOpSupported ? YesNo(info.Modes[ModeCoOp]) : std::string("unsupported")));
    line("anarchy = " + YesNo(info.Modes[ModeAnarchy]));
    line("robo_anarchy = " + YesNo(info.Modes[ModeRoboAnarchy]));
    line("team_anarchy = " + YesNo(info.Modes[ModeTeamAnarchy]));
    if (info.FlagSupported) {
        line("capture_flag = " + YesNo(info.Modes[ModeFlag]));
        line("hoard = " + YesNo(info.Modes[ModeHoard]));
        line("team_hoard = " + YesNo(info.Modes[ModeTeamHoard]));
    } else {
        line("capture_flag = unsupported");
        line("hoard = unsupported");
        line("team_hoard = unsupported");
    }
    line("want_feedback = " + YesNo(info.WantFeedback));
    line("multi_author = " + YesNo(info.MultiAuthor));
    for (const std::string& comment : info.Comments)
        line(";" + comment);
    if (info.CarriedOver) {
        line("");
        line("other_data = yes");
        for (const std::string& carried : *info.CarriedOver)
            if (!carried.empty())
                line(carried);
    }
    return out;
}

bool WriteMissionFile(TMissionInfo& info, const THogFile& hog, const std::string& path, const std::string& date,
                      std::string* error)
{
    try {
        WriteFileAtomically(path, MissionFileText(info, hog, date));
    } catch (const TFileError& e) {
        if (error)
            *error = e.what();
        return false;
    }
    info.CarriedOver.reset();
    return true;
}

std::string MissionFilePathFor(const std::string& archivePath, const std::string& ext)
{
    const std::string folder = FolderPart(archivePath);
    const std::string name = HogBaseName(archivePath) + ext;
    return FindFileIgnoringCase(folder, name).value_or(folder + name);
}

} // namespace tarkun
