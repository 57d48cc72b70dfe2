#include "mission/MissionFile.h"
#include "common/UserText.h"

#include "common/File.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "hog/HogArchive.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tarkun {

namespace {

constexpr const char* Eol = "\r\n";

// readMissionFile compares against these same two words, so a change here must be made there too.
std::string yesNo(bool value)
{
    return value ? "yes" : "no";
}

// Path of a regular file in folder whose name equals name without regard to ASCII case.
// The exact spelling wins; otherwise the first match in name order.
std::optional<std::string> findFileIgnoringCase(const std::string& folder, const std::string& name)
{
    namespace fs = std::filesystem;
    // The error_code overloads keep a missing or unreadable folder from throwing: the loop ends
    // and the result is the best match found so far, or none.
    std::error_code ec;
    const std::string exact = folder + name;
    if (fs::is_regular_file(exact, ec))
        return exact;
    const std::string wanted = asciiLower(name);
    std::optional<std::string> best;
    // The iterator needs "." for the current directory, but the returned path is built from folder
    // itself, so folder must be empty or end with a separator.
    fs::directory_iterator it(folder.empty() ? "." : folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string found = it->path().filename().string();
        if (asciiLower(found) != wanted)
            continue;
        // A separate code, so that a failed type query skips this one entry and does not end the
        // loop through ec.
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc))
            continue;
        // Directory order is unspecified, so the smallest name in byte order is kept: of "a.msn"
        // and "A.msn" it is "A.msn" every time.
        if (!best || found < *best)
            best = found;
    }
    if (best)
        return folder + *best;
    return std::nullopt;
}

// CR LF, a lone CR and a lone LF each end one line. The LF after a CR is skipped, or every CR LF
// would add an empty line: "a\r\n\r\nb" gives "a", "" and "b".
std::vector<std::string> splitLines(const std::string& text)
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
    // Text after the last break still counts as a line, but a break at the very end adds no empty
    // one.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Removes every line of the form "key = value" for this key (case ignored) and returns the
// trimmed value of the topmost one; nothing when no line matches.
std::optional<std::string> takeKey(std::vector<std::string>& lines, const std::string& key)
{
    std::optional<std::string> value;
    const std::string wanted = asciiLower(key);
    // Going from the bottom up keeps the indexes still to be visited valid after an erase, and
    // since each match overwrites value, the topmost one is left in it. Only the first "=" splits:
    // "name = a=b" gives "a=b".
    for (size_t i = lines.size(); i-- > 0;) {
        const std::string& line = lines[i];
        size_t eq = line.find('=');
        if (eq == std::string::npos || asciiLower(trimBlanks(line.substr(0, eq))) != wanted)
            continue;
        value = trimBlanks(line.substr(eq + 1));
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return value;
}

// The value with a ";" remark cut off.
std::string trimmed(const std::string& value)
{
    return trimBlanks(beforeSemicolon(value));
}

std::string takeValue(std::vector<std::string>& lines, const std::string& key)
{
    return trimmed(takeKey(lines, key).value_or(std::string()));
}

// Only value is lowered, so word must be given in lower case.
bool isWord(const std::string& value, const char* word)
{
    return asciiLower(value) == word;
}

bool hasExtension(const HogArchive& hog, std::initializer_list<const char*> extensions)
{
    for (int i = 1; i <= hog.entryCount(); ++i) {
        std::string ext = extensionOf(hog.entry(i).name);
        for (const char* e : extensions)
            if (ext == e)
                return true;
    }
    return false;
}

// The number after "key =" on line i, when line i has that key.
std::optional<int> countOn(const std::string& line, const char* key)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos || asciiLower(trimBlanks(line.substr(0, eq))) != key)
        return std::nullopt;
    const std::string value = trimmed(line.substr(eq + 1));
    if (value.empty() || value.size() > 4 || value.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(value);
}

// The level names after "num_levels" and the secret levels with the levels they are
// reached from after "num_secrets" ("name,level" lines), as the games read them. The lines
// of the table are taken out of lines: they are written again from the table, not carried.
void readLevelTable(std::vector<std::string>& lines, MissionInfo& info)
{
    std::vector<std::string> levels;
    std::vector<std::pair<std::string, int>> secrets;
    std::vector<bool> taken(lines.size(), false);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (std::optional<int> n = countOn(lines[i], "num_levels"); n && levels.empty()) {
            for (int k = 0; k < *n && i + 1 < lines.size() && lines[i + 1].find('=') == std::string::npos; ++k) {
                taken[++i] = true;
                if (std::string name = trimmed(lines[i]); !name.empty())
                    levels.push_back(trimBlanks(name.substr(0, MaxLevelNameSize)));
            }
        } else if (std::optional<int> m = countOn(lines[i], "num_secrets"); m && secrets.empty()) {
            for (int k = 0; k < *m && i + 1 < lines.size() && lines[i + 1].find('=') == std::string::npos; ++k) {
                taken[++i] = true;
                const std::string entry = trimmed(lines[i]);
                const size_t comma = entry.find(',');
                const std::string name = trimBlanks(trimBlanks(entry.substr(0, comma)).substr(0, MaxLevelNameSize));
                int from = 0;
                if (comma != std::string::npos) {
                    const std::string number = trimBlanks(entry.substr(comma + 1));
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

    info.levels.clear();
    for (const std::string& name : levels)
        info.levels.push_back({name, -1});
    info.secretLevels.clear();
    for (const auto& secret : secrets)
        if (std::none_of(info.secretLevels.begin(), info.secretLevels.end(),
                         [&](const std::string& s) { return sameName(s, secret.first); }))
            info.secretLevels.push_back(secret.first);
    std::stable_sort(info.secretLevels.begin(), info.secretLevels.end(),
                     [](const std::string& a, const std::string& b) { return asciiLower(a) < asciiLower(b); });
    for (const auto& [name, from] : secrets) {
        if (from < 1 || from > static_cast<int>(info.levels.size()))
            continue;
        for (size_t s = 0; s < info.secretLevels.size(); ++s)
            if (sameName(info.secretLevels[s], name))
                info.levels[static_cast<size_t>(from - 1)].secretLink = static_cast<int>(s);
    }
}

} // namespace

std::optional<MissionFileLocation> findMissionFile(HogArchive& hog)
{
    const std::string& path = hog.fileName();
    const std::string folder = folderPart(path);
    std::string name = fileNamePart(path);
    if (size_t dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);

    if (auto found = findFileIgnoringCase(folder, name + ".MSN"))
        return MissionFileLocation{*found, DescentVersion::Descent1, false, {}};
    if (auto found = findFileIgnoringCase(folder, name + ".MN2"))
        return MissionFileLocation{*found, DescentVersion::Descent2, false, {}};

    // The copy the Mission Wizard stores in the archive is named after the archive's base name.
    const std::string base = hogBaseName(path);
    const std::pair<const char*, DescentVersion> inside[] = {{".MSN", DescentVersion::Descent1},
                                                              {".MN2", DescentVersion::Descent2}};
    for (const auto& [ext, version] : inside) {
        int index = hog.indexOf(base + ext);
        if (index <= 0)
            continue;
        std::string temp;
        try {
            temp = makeTempFile();
        } catch (const FileError& e) {
            hog.feedback().error(e.what());
            return std::nullopt;
        }
        if (!hog.extractIndex(index, temp, false)) {
            removeFile(temp);
            return std::nullopt;
        }
        return MissionFileLocation{temp, version, true, hog.entry(index).name};
    }
    return std::nullopt;
}

void readMissionFile(const std::string& path, DescentVersion version, MissionInfo& info, Feedback& feedback)
{
    info.version = version;
    std::string text;
    try {
        text = readWholeFile(path);
    } catch (const FileError& e) {
        feedback.error(e.what());
        return;
    }
    std::vector<std::string> lines = splitLines(text);
    // The games take a Descent II mission's kind from its first line: "zname" there makes it
    // a Vertigo mission (written back as zname, so that it keeps needing Vertigo).
    if (version == DescentVersion::Descent2 && !lines.empty()) {
        const std::string& first = lines.front();
        const size_t eq = first.find('=');
        if (eq != std::string::npos && asciiLower(trimBlanks(first.substr(0, eq))) == "zname")
            info.version = DescentVersion::Vertigo;
    }
    readLevelTable(lines, info);

    // The first of name, zname, xname with a value names the mission; the others stay.
    for (const char* key : {"name", "zname", "xname"}) {
        std::string raw = takeKey(lines, key).value_or(std::string());
        if (!raw.empty()) {
            info.longName = trimmed(raw);
            break;
        }
    }

    std::string type = takeValue(lines, "type");
    if (isWord(type, "normal"))
        info.missionType = MissionType::Normal;
    else if (isWord(type, "anarchy"))
        info.missionType = MissionType::Anarchy;
    else
        feedback.warning(userText("mission.type.unknown", "%1 not recognized as a valid level type.").arg(type));

    const std::pair<const char*, std::string*> texts[] = {
        {"author", &info.author}, {"email", &info.eMail}, {"web_site", &info.webSite}, {"revision", &info.revision}};
    for (const auto& [key, field] : texts)
        if (std::string v = takeValue(lines, key); !v.empty())
            *field = v;

    // Our own name goes first, with this version in place of the one that wrote the file.
    if (std::string v = takeValue(lines, "editor"); !v.empty()) {
        if (const size_t ours = v.find("Tarkun "); ours != std::string::npos) {
            const size_t end = v.find(',', ours);
            info.editors = v.replace(ours, end == std::string::npos ? std::string::npos : end - ours, EditorName);
        } else {
            info.editors = std::string(EditorName) + ", " + v;
        }
    }

    if (isWord(takeValue(lines, "normal"), "yes"))
        info.modes[ModeSinglePlayer] = true;

    std::string coop = takeValue(lines, "coop");
    if (isWord(coop, "yes") || isWord(coop, "no")) {
        info.modes[ModeCoOp] = isWord(coop, "yes");
        info.coOpSupported = true;
    }

    if (isWord(takeValue(lines, "anarchy"), "yes"))
        info.modes[ModeAnarchy] = true;
    if (isWord(takeValue(lines, "team_anarchy"), "yes"))
        info.modes[ModeTeamAnarchy] = true;
    bool robo = isWord(takeValue(lines, "roboanarchy"), "yes");
    robo = isWord(takeValue(lines, "robo_anarchy"), "yes") || robo;
    if (robo)
        info.modes[ModeRoboAnarchy] = true;

    const std::pair<const char*, MissionMode> flagGames[] = {
        {"capture_flag", ModeFlag}, {"hoard", ModeHoard}, {"team_hoard", ModeTeamHoard}};
    for (const auto& [key, mode] : flagGames) {
        std::string v = takeValue(lines, key);
        if (isWord(v, "yes") || isWord(v, "no")) {
            info.modes[mode] = isWord(v, "yes");
            info.flagSupported = true;
        }
    }

    if (isWord(takeValue(lines, "want_feedback"), "no"))
        info.wantFeedback = false;
    if (isWord(takeValue(lines, "multi_author"), "yes"))
        info.multiAuthor = true;

    for (const char* key : {"num_levels", "num_secrets", "date", "custom_textures", "custom_robots", "custom_music",
                            "other_data", "MNX"})
        takeKey(lines, key);

    // Level lines were read above (the wizard lists them against the archive's); ";" lines
    // are comments; the rest is kept.
    std::vector<std::string> carried;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            std::string upper = asciiUpper(line);
            if (upper.find(".RL2") != std::string::npos || upper.find(".RDL") != std::string::npos)
                continue;
        }
        size_t first = 0;
        while (first < line.size() && static_cast<unsigned char>(line[first]) <= 32)
            ++first;
        if (first < line.size() && line[first] == ';')
            info.comments.push_back(line.substr(first + 1));
        else
            carried.push_back(line);
    }
    info.carriedOver = std::move(carried);
    info.restoreInvariants();
}

std::string missionFileText(const MissionInfo& info, const HogArchive& hog, const std::string& date)
{
    std::string out;
    auto line = [&out](const std::string& text) { out += text + Eol; };

    line((info.version == DescentVersion::Vertigo ? "zname = " : "name = ") + info.longName);
    line(std::string("type = ") + (info.missionType == MissionType::Anarchy ? "anarchy" : "normal"));
    line("num_levels = " + std::to_string(info.levels.size()));
    for (const LevelRow& row : info.levels)
        line(row.name);
    // The games read as many "name,level" lines as the count says: it counts the lines, one
    // per linked row (a secret level no row links to cannot be reached and gets none).
    std::vector<std::string> secretLines;
    for (size_t k = 0; k < info.levels.size(); ++k) {
        // Rows count from 0 here and levels from 1 in the file: rows 0 and 4 both linked to "s"
        // give "s,1" and "s,5" and a count of 2. A link outside the list gets no line.
        const int link = info.levels[k].secretLink;
        if (link >= 0 && static_cast<size_t>(link) < info.secretLevels.size())
            secretLines.push_back(info.secretLevels[static_cast<size_t>(link)] + "," + std::to_string(k + 1));
    }
    if (!secretLines.empty()) {
        line("num_secrets = " + std::to_string(secretLines.size()));
        for (const std::string& text : secretLines)
            line(text);
    }
    line("");
    line("MNX = yes");
    line("author = " + info.author);
    line("email = " + info.eMail);
    line("web_site = " + info.webSite);
    line("date = " + date);
    line("revision = " + info.revision);
    line("editor = " + info.editors);
    line("normal = yes");
    // These three answers come from the archive's entries at each write, which is why the reader
    // discards the old ones.
    line("custom_textures = " + yesNo(hasExtension(hog, {"POG"})));
    line("custom_robots = " + yesNo(hasExtension(hog, {"HXM"})));
    line("custom_music = " + yesNo(hasExtension(hog, {"HMP", "MID", "HMQ"})));
    // "unsupported" is neither yes nor no, so reading the file back does not set coOpSupported.
    // The flag games below work the same way through flagSupported.
    line("coop = " + (info.coOpSupported ? yesNo(info.modes[ModeCoOp]) : std::string("unsupported")));
    line("anarchy = " + yesNo(info.modes[ModeAnarchy]));
    line("robo_anarchy = " + yesNo(info.modes[ModeRoboAnarchy]));
    line("team_anarchy = " + yesNo(info.modes[ModeTeamAnarchy]));
    if (info.flagSupported) {
        line("capture_flag = " + yesNo(info.modes[ModeFlag]));
        line("hoard = " + yesNo(info.modes[ModeHoard]));
        line("team_hoard = " + yesNo(info.modes[ModeTeamHoard]));
    } else {
        line("capture_flag = unsupported");
        line("hoard = unsupported");
        line("team_hoard = unsupported");
    }
    line("want_feedback = " + yesNo(info.wantFeedback));
    line("multi_author = " + yesNo(info.multiAuthor));
    for (const std::string& comment : info.comments)
        line(";" + comment);
    // Only lines of no length are left out below; one holding just blanks is written.
    if (info.carriedOver) {
        line("");
        line("other_data = yes");
        for (const std::string& carried : *info.carriedOver)
            if (!carried.empty())
                line(carried);
    }
    return out;
}

bool writeMissionFile(MissionInfo& info, const HogArchive& hog, const std::string& path, const std::string& date,
                      std::string* error)
{
    try {
        writeFileAtomically(path, missionFileText(info, hog, date));
    } catch (const FileError& e) {
        if (error)
            *error = e.what();
        return false;
    }
    // Done only after the write has succeeded, so that a failed one can be repeated with the
    // carried lines still there.
    info.carriedOver.reset();
    return true;
}

std::string missionFilePathFor(const std::string& archivePath, const std::string& ext)
{
    const std::string folder = folderPart(archivePath);
    const std::string name = hogBaseName(archivePath) + ext;
    // The letter case of ext matters only when no file matches and a new name is made.
    return findFileIgnoringCase(folder, name).value_or(folder + name);
}

} // namespace tarkun
