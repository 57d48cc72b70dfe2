#include "doctor/MissionDoctor.h"

#include "briefing/BriefingCheck.h"
#include "briefing/TXBCodec.h"
#include "briefing/TXBEntry.h"
#include "common/NameCodec.h"
#include "common/File.h"
#include "doctor/LevelChecks.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "mission/MissionFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string_view>

namespace tarkun {

namespace {

// The games keep names of level files and pictures in 13-byte fields: 12 characters and a NUL.
constexpr size_t GameNameMax = 12;
constexpr size_t MissionNameMax = 25;
constexpr unsigned long MaxLevels = 127;
// Larger text entries are read only this far: mission files and briefings are a few KB.
constexpr int32_t TextReadLimit = 1 << 20;

constexpr std::array<std::string_view, 18> StockBackgrounds = {
    "BRIEF01.PCX", "BRIEF02.PCX", "BRIEF03.PCX", "MOON01.PCX",   "VENUS01.PCX",  "MERC01.PCX",
    "MARS01.PCX",  "JUP01.PCX",   "SATURN01.PCX", "URANUS01.PCX", "NEPTUN01.PCX", "PLUTO01.PCX",
    "ASTER01.PCX", "END01.PCX",   "END02.PCX",   "END03.PCX",    "DESCENT.PCX",  "STARS.PCX"};

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

bool startsWithNoCase(const std::string& text, std::string_view token)
{
    if (text.size() < token.size())
        return false;
    for (size_t i = 0; i < token.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(token[i])))
            return false;
    return true;
}

bool equalNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && asciiUpper(a) == asciiUpper(b);
}

// The text after the first "=" and the blanks that follow it; nothing when there is no "="
// or nothing after it.
std::optional<std::string> valueOf(const std::string& line)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    size_t i = eq + 1;
    while (i < line.size() && isBlank(line[i]))
        ++i;
    if (i == line.size())
        return std::nullopt;
    return line.substr(i);
}

// The first word of a line: everything before the first blank.
std::string firstWord(const std::string& line, size_t from = 0, size_t to = std::string::npos)
{
    const size_t end = std::min(to, line.size());
    size_t i = from;
    while (i < end && !isBlank(line[i]))
        ++i;
    return line.substr(from, i - from);
}

// The decimal digits from i on (i moves past them), held at 100000.
unsigned long digitsAt(const std::string& text, size_t& i)
{
    unsigned long n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        n = std::min<unsigned long>(n * 10 + static_cast<unsigned long>(text[i] - '0'), 100000);
        ++i;
    }
    return n;
}

// A count as the games read it: an optional "+", decimal digits, then nothing but blanks or a
// ";" remark.
std::optional<unsigned long> countOf(const std::string& value)
{
    size_t i = value.starts_with('+') ? 1 : 0;
    const unsigned long n = digitsAt(value, i);
    while (i < value.size() && isBlank(value[i]))
        ++i;
    if (i < value.size() && value[i] != ';')
        return std::nullopt;
    return n;
}

// The number a text starts with, read as far as its digits go after blanks and a "+"; 0 for a
// negative number or none.
unsigned long leadingNumber(const std::string& text, size_t from)
{
    size_t i = from;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && text[i] == '-')
        return 0;
    if (i < text.size() && text[i] == '+')
        ++i;
    return digitsAt(text, i);
}

bool isSecretLine(const std::string& line)
{
    const size_t comma = line.find(',');
    if (comma == std::string::npos)
        return false;
    const std::string ext = extensionOf(firstWord(line, 0, comma));
    return (ext == "RL2" || ext == "RDL") && leadingNumber(line, comma + 1) > 0;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string Hex(unsigned char c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", c);
    return buf;
}

class Diagnosis {
public:
    explicit Diagnosis(const DoctorInput& in) : in_(in) {}

    std::vector<Finding> Run()
    {
        checkArchive();
        checkMissionFile();
        checkBriefing();
        std::stable_sort(out_.begin(), out_.end(), [](const Finding& a, const Finding& b) {
            return a.severity == Severity::Error && b.severity == Severity::Warning;
        });
        return out_;
    }

private:
    void Add(Severity severity, const char* code, std::string entry, std::string file, int line, std::string message,
             std::string advice)
    {
        out_.push_back({severity, code, std::move(entry), std::move(file), line, std::move(message), std::move(advice)});
    }

    // The live entry the games would find under name, as their archive reader looks it up.
    const DoctorEntry* Find(const std::string& name) const
    {
        if (name.empty() || name.size() > GameNameMax)
            return nullptr;
        for (const DoctorEntry& e : in_.Entries)
            if (!e.deleted && equalNoCase(e.name, name))
                return &e;
        return nullptr;
    }

    // ---- the archive ----------------------------------------------------------------

    void checkArchive()
    {
        if (!in_.damage.empty())
            Add(Severity::Error, "archive.damaged", in_.damagedEntry, in_.damagedEntry, 0,
                "The archive is damaged: " + in_.damage +
                    (in_.damageInHeader ? ". The games' archive reader refuses an archive whose last entry header is "
                                          "cut off: nothing in it reaches the game."
                                        : ". The games cannot read it whole."),
                "Repair it (tarkun-cli repair, or the window offers it when it refuses a write); what it cuts is "
                "lost, so add that entry again afterwards.");
        const std::string own = fileNamePart(in_.archivePath);
        const size_t firstDot = own.find('.');
        if (firstDot != std::string::npos && firstDot != own.rfind('.'))
            Add(Severity::Warning, "archive.name-dots", {}, own, 0,
                "The archive's name " + own + " holds more than one dot: the games take the mission's name up to "
                "the first dot and look for " + own.substr(0, firstDot) + ".hog.",
                "Rename the archive and its mission file so that the only dot is the one before the extension.");

        int deleted = 0;
        int64_t deletedBytes = 0;
        for (size_t i = 0; i < in_.Entries.size(); ++i) {
            const DoctorEntry& e = in_.Entries[i];
            if (e.deleted) {
                ++deleted;
                deletedBytes += HeaderSize + static_cast<int64_t>(e.size);
                continue;
            }
            if (e.name.size() >= static_cast<size_t>(NameFieldSize))
                Add(Severity::Warning, "archive.name-13", e.name, e.name, 0,
                    "The entry " + e.name + " fills all 13 bytes of its name field: the games cannot find it "
                    "under that name.",
                    "Rename it to at most 12 characters (eight, a dot and three).");
            else if (const size_t dot = e.name.find('.'); dot != std::string::npos && e.name.size() - dot > 4)
                Add(Severity::Warning, "archive.name-extension", e.name, e.name, 0,
                    "The entry " + e.name + " has more than three characters after its first dot: the games "
                    "cannot find it under that name.",
                    "Rename it to a name of eight characters, a dot and three.");
            for (size_t j = 0; j < i; ++j) {
                const DoctorEntry& earlier = in_.Entries[j];
                if (!earlier.deleted && sameName(earlier.name, e.name)) {
                    Add(Severity::Warning, "archive.duplicate", e.name, e.name, 0,
                        "The entries " + earlier.name + " and " + e.name +
                            " have the same name apart from letter case: the games may load either one.",
                        "Delete or rename one of them.");
                    break;
                }
            }
        }
        if (deleted > 0)
            Add(Severity::Warning, "archive.deleted", {}, {}, 0,
                std::to_string(deleted) + (deleted == 1 ? " deleted entry still takes " : " deleted entries still take ") +
                    std::to_string(deletedBytes) + " bytes of the archive.",
                "Re-write the archive (File > Re-Write Hogfile, or tarkun-cli doctor --fix).");
        if (in_.overflow > 0)
            Add(Severity::Warning, "archive.over-500", {}, {}, 0,
                std::to_string(in_.overflow) + (in_.overflow == 1 ? " entry lies" : " entries lie") +
                    " past the 500th: older archive tools do not see " + (in_.overflow == 1 ? "it." : "them."),
                "Keep the archive to 500 entries, for instance by moving pictures or music into a second mission.");
    }

    // ---- the mission file -----------------------------------------------------------

    void checkMissionFile()
    {
        const std::string base = hogBaseName(in_.archivePath);
        if (!in_.beside && !in_.inside) {
            Add(Severity::Error, "mission.missing", {}, {}, 0,
                "There is no mission file beside the archive (" + base + ".mn2 or " + base +
                    ".msn) nor inside it: the games do not list the mission.",
                "Write one with the Mission Wizard (Tools > Mission Wizard).");
            return;
        }
        if (!in_.beside)
            Add(Severity::Warning, "mission.inside-only", in_.inside->name, in_.inside->name, 0,
                "The mission file " + in_.inside->name +
                    " is only inside the archive: the games read the mission file beside it.",
                "Copy it out beside the archive (extract it, or tarkun-cli doctor --fix).");
        else if (in_.inside && in_.inside->Bytes != in_.beside->Bytes)
            Add(Severity::Warning, "mission.differs", in_.inside->name, in_.beside->name, 0,
                "The mission file " + in_.beside->name + " beside the archive differs from the copy " +
                    in_.inside->name + " inside it; the games read the one beside it.",
                "Store the current mission file in the archive again (the Mission Wizard does), or delete the old "
                "copy.");

        const DoctorFile& file = in_.beside ? *in_.beside : *in_.inside;
        const std::string entry = in_.beside ? std::string() : file.name;
        descent1_ = extensionOf(file.name) == "MSN";
        checkMissionText(file.name, entry, splitTextLines(file.Bytes));
    }

    void checkMissionText(const std::string& name, const std::string& entry, const std::vector<std::string>& lines)
    {
        const std::string first = lines.empty() ? std::string() : lines.front();
        const bool plainName = startsWithNoCase(first, "name");
        bool extended = false;
        for (std::string_view token : {"xname", "zname", "!name"})
            extended = extended || startsWithNoCase(first, token);
        if (!plainName && !(extended && !descent1_)) {
            std::string why = "The first line of " + name + " does not start with name";
            if (extended)
                why += ": a Descent I mission file (.msn) takes only name, not xname, zname or !name";
            Add(Severity::Error, "mission.first-line", entry, name, 1,
                why + "; the games do not list the mission.",
                "Make the first line \"name = \" followed by the mission's name.");
        } else if (const std::optional<std::string> value = valueOf(first); !value) {
            Add(Severity::Error, "mission.name-empty", entry, name, 1,
                "The first line of " + name + " gives no name after \"=\": the games do not list the mission.",
                "Write the mission's name after \"=\".");
        } else {
            std::string shown = beforeSemicolon(*value);
            while (!shown.empty() && isBlank(shown.back()))
                shown.pop_back();
            if (shown.size() > MissionNameMax)
                Add(Severity::Error, "mission.name-long", entry, name, 1,
                    "The mission's name " + Quoted(shown) + " is " + std::to_string(shown.size()) +
                        " characters long: the games show a name longer than 25 characters blank.",
                    "Shorten the name to 25 characters or fewer.");
        }

        // An xname or zname mission brings robots of its own: the games read them from the
        // HAM file named like the mission, and stop when there is none.
        if (!descent1_ && (startsWithNoCase(first, "xname") || startsWithNoCase(first, "zname"))) {
            const std::string ham = asciiUpper(hogBaseName(name)) + ".HAM";
            const std::string key = first.substr(0, 5);
            if (const DoctorEntry* e = Find(ham); !e)
                Add(Severity::Error, "mission.ham-missing", entry, name, 1,
                    "The first line starts with " + key + ", which marks a mission with robots of its own: the games "
                        "load them from " + ham + " and stop with an error, since the archive holds none.",
                    "Add " + ham + " to the archive, or start the first line with name when the mission has no "
                        "robots of its own.");
            else if (startsWithNoCase(first, "zname") && e->head != "XHAM")
                Add(Severity::Warning, "mission.ham-signature", e->name, name, 1,
                    "The first line starts with zname, but " + e->name +
                        " does not start with the signature XHAM: the games load none of its robots.",
                    "Store the mission's HAM file as the robot editor writes it, or start the first line with xname.");
        }

        // The mission list takes the type from the second line only.
        const bool typeOnSecondLine = lines.size() > 1 && startsWithNoCase(lines[1], "type");
        for (size_t i = 2; !typeOnSecondLine && i < lines.size() && (plainName || (extended && !descent1_)); ++i)
            if (startsWithNoCase(lines[i], "type")) {
                Add(Severity::Warning, "mission.type-line", entry, name, static_cast<int>(i) + 1,
                    "The type line is line " + std::to_string(i + 1) +
                        ": the games read the mission's type only from the second line, so they take it for a "
                        "normal mission.",
                    "Move the type line right after the name line.");
                break;
            }

        std::vector<std::pair<std::string, int>> levels; // name, line
        std::vector<std::pair<std::string, int>> secrets;
        bool levelCountFault = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const int lineNo = static_cast<int>(i) + 1;
            const bool isLevels = startsWithNoCase(line, "num_levels");
            const bool isSecrets = !isLevels && startsWithNoCase(line, "num_secrets");
            if (!isLevels && !isSecrets)
                continue;
            const std::optional<std::string> value = valueOf(line);
            if (!value)
                continue;
            const std::optional<unsigned long> count = countOf(*value);
            const char* key = isLevels ? "num_levels" : "num_secrets";
            if (!count || *count > MaxLevels) {
                Add(Severity::Error, isLevels ? "mission.num-levels" : "mission.num-secrets", entry, name, lineNo,
                    std::string(key) + " = " + trimBlanks(*value) +
                        " is not a number from 0 to 127: the games ignore the line" +
                        (isLevels ? " and the levels after it." : " and the secret levels after it."),
                    std::string("Write the number of ") + (isLevels ? "levels" : "secret levels") + " after " + key +
                        " = .");
                levelCountFault = levelCountFault || isLevels;
                continue;
            }
            if (isLevels)
                readLevels(name, entry, lines, i, *count, levels);
            else
                readSecrets(name, entry, lines, i, *count, static_cast<unsigned long>(levels.size()), secrets);
        }
        if (levels.empty() && !levelCountFault)
            Add(Severity::Error, "mission.no-levels", entry, name, 0,
                "The mission file " + name + " lists no level: the games fail to load the mission.",
                "List the levels after \"num_levels = \" and their count (the Mission Wizard writes them).");

        levelCount_ = levels.size();
        for (const auto& [level, line] : levels)
            checkLevel(name, line, level, false);
        for (const auto& [level, line] : secrets)
            checkLevel(name, line, level, true);
    }

    void readLevels(const std::string& name, const std::string& entry, const std::vector<std::string>& lines, size_t& i,
                    unsigned long count, std::vector<std::pair<std::string, int>>& levels)
    {
        levels.clear();
        const size_t keyLine = i;
        for (unsigned long k = 0; k < count; ++k) {
            if (i + 1 >= lines.size()) {
                Add(Severity::Warning, "mission.levels-short", entry, name, static_cast<int>(keyLine) + 1,
                    "num_levels = " + std::to_string(count) + " but the file ends after " +
                        std::to_string(levels.size()) + " level lines: the mission has only those.",
                    "Correct the count or add the missing level lines.");
                return;
            }
            ++i;
            const int lineNo = static_cast<int>(i) + 1;
            const std::string level = firstWord(lines[i]);
            if (level.size() > GameNameMax) {
                Add(Severity::Error, "mission.level-name-long", entry, name, lineNo,
                    "The level name " + level + " is longer than 12 characters: " +
                        "the games end the level list there and drop " + std::to_string(count - k) +
                        (count - k == 1 ? " level." : " levels."),
                    "Rename the level file to at most 12 characters and correct the line.");
                return;
            }
            levels.emplace_back(level, lineNo);
        }
    }

    void readSecrets(const std::string& name, const std::string& entry, const std::vector<std::string>& lines, size_t& i,
                     unsigned long count, unsigned long lastLevel, std::vector<std::pair<std::string, int>>& secrets)
    {
        secrets.clear();
        for (unsigned long k = 0; k < count; ++k) {
            if (i + 1 >= lines.size())
                return;
            ++i;
            const int lineNo = static_cast<int>(i) + 1;
            const std::string& line = lines[i];
            const size_t comma = line.find(',');
            if (comma == std::string::npos) {
                Add(Severity::Error, "mission.secret-format", entry, name, lineNo,
                    "A secret level line is NAME,LEVEL; without the comma the games drop this secret level "
                    "and the ones after it.",
                    "Write the secret level's file name, a comma and the number of the level that leads to it.");
                return;
            }
            const std::string secret = firstWord(line, 0, comma);
            if (secret.size() > GameNameMax) {
                Add(Severity::Error, "mission.level-name-long", entry, name, lineNo,
                    "The secret level name " + secret +
                        " is longer than 12 characters: the games drop it and the secret levels after it.",
                    "Rename the level file to at most 12 characters and correct the line.");
                return;
            }
            const unsigned long link = leadingNumber(line, comma + 1);
            if (link < 1 || link > lastLevel) {
                Add(Severity::Error, "mission.secret-link", entry, name, lineNo,
                    "The secret level " + secret + " is reached from level " + std::to_string(link) +
                        ", which is not one of levels 1 to " + std::to_string(lastLevel) +
                        ": a broken secret exit; the games drop it and the secret levels after it.",
                    lastLevel == 0 ? std::string("Put num_secrets and its lines after the level list.")
                                   : "Give the number of the level whose secret exit leads there (1 to " +
                                         std::to_string(lastLevel) + ").");
                return;
            }
            secrets.emplace_back(secret, lineNo);
        }
        // The games read as many lines as the count says; a secret level line after them is
        // taken for nothing.
        if (i + 1 < lines.size() && isSecretLine(lines[i + 1]))
            Add(Severity::Warning, "mission.secrets-uncounted", entry, name, static_cast<int>(i) + 2,
                "num_secrets = " + std::to_string(count) + " but the secret level line " + trimBlanks(lines[i + 1]) +
                    " follows the ones counted: the games read only " + std::to_string(count) +
                    " and ignore it, so that secret exit leads nowhere.",
                "Make num_secrets the number of secret level lines after it.");
    }

    void checkLevel(const std::string& name, int line, const std::string& level, bool secret)
    {
        const std::string what = secret ? "secret level " : "level ";
        if (level.empty()) {
            Add(Severity::Error, "level.empty", {}, name, line,
                "The " + what + "line is empty: the games cannot load that level.",
                "Write the level's file name on the line, or correct the count.");
            return;
        }
        const DoctorEntry* e = Find(level);
        if (!e) {
            Add(Severity::Error, "level.missing", {}, name, line,
                "The " + what + level + " is not in the archive.",
                "Add " + level + " to the archive, or correct the line.");
            return;
        }
        if (e->head != "LVLP")
            Add(Severity::Error, "level.signature", e->name, name, line,
                "The " + what + e->name + " does not start with the signature LVLP: it is not a level the games can load.",
                "Save the level again from the level editor and add it anew.");
        const std::string ext = extensionOf(e->name);
        const char* wanted = descent1_ ? "RDL" : "RL2";
        if (ext != wanted)
            Add(Severity::Error, "level.kind", e->name, name, line,
                "The " + what + e->name + " is not a ." + asciiLower(wanted) + " file: a Descent " +
                    (descent1_ ? "I mission (.msn) loads .rdl" : "II mission (.mn2) loads .rl2") + " levels.",
                std::string("Use ") + (descent1_ ? ".rdl levels in a .msn mission" : ".rl2 levels in a .mn2 mission") +
                    ", or give the mission file the other extension.");
    }

    // ---- the briefing ---------------------------------------------------------------

    void checkBriefing()
    {
        const std::string txb = briefingNameFor(in_.archivePath, ".txb");
        if (in_.briefingKey && (in_.briefingKey->current.empty() || in_.briefingKey->original.empty())) {
            const DoctorInput::BriefingKey& key = *in_.briefingKey;
            const std::string stem = key.value.substr(0, 8);
            const std::string lead = "The mission file's line briefing = " + key.value;
            const std::string current = "current engines look for " + stem + ".tex and " + stem + ".txb";
            const std::string original = "the original games look for " + key.value;
            std::string message;
            if (key.current.empty() && key.original.empty())
                message = lead + " names no briefing in the archive: " + current + ", " + original +
                          "; the game shows no briefing.";
            else if (key.original.empty())
                message = lead + " makes current engines load " + key.current + ", but " + original +
                          ", which the archive lacks, and show no briefing.";
            else
                message = lead + " makes the original games load " + key.original + ", but " + current +
                          ", which the archive lacks, and show no briefing.";
            Add(Severity::Warning, key.current.empty() && key.original.empty() ? "briefing.key-missing" : "briefing.key-split",
                {}, in_.beside ? in_.beside->name : in_.inside->name, key.line, message,
                "Store the briefing as " + txb + " and delete the line: every game finds it under that name.");
            if (!in_.briefing)
                return;
        }
        if (!in_.briefing) {
            std::string message = "The archive holds no briefing under the name the games load, " + txb + " (or " +
                                  briefingNameFor(in_.archivePath, ".tex") + "): the game shows no briefing.";
            const std::string candidate = briefingCandidate();
            if (!candidate.empty())
                message += " " + candidate + " may be meant.";
            Add(Severity::Warning, "briefing.missing", candidate, {}, 0, message,
                candidate.empty() ? std::string("Write one with the Briefing Wizard (Tools > Briefing Wizard).")
                                  : "Rename " + candidate + " to " + txb + " (tarkun-cli doctor --fix does).");
            return;
        }
        const DoctorFile& b = *in_.briefing;
        const std::string& text = b.Bytes;
        std::vector<std::string> lines;
        {
            size_t start = 0;
            for (size_t i = 0; i < text.size(); ++i)
                if (text[i] == '\n') {
                    lines.push_back(text.substr(start, i - start));
                    start = i + 1;
                }
            if (start < text.size())
                lines.push_back(text.substr(start));
        }
        if (!text.empty() && text.back() != '\n')
            Add(Severity::Error, "briefing.final-break", b.name, b.name, static_cast<int>(lines.size()),
                "The briefing " + b.name + " does not end with a line break: the games lose its last line.",
                "End the last line with a line break and store the briefing again.");

        int crs = 0, crLine = 0, odd = 0, oddLine = 0;
        unsigned char oddByte = 0;
        for (size_t n = 0; n < lines.size(); ++n)
            for (unsigned char c : lines[n]) {
                if (c == '\r') {
                    if (crs++ == 0)
                        crLine = static_cast<int>(n) + 1;
                } else if ((c < 32 && c != '\t') || c > 126) {
                    if (odd++ == 0) {
                        oddLine = static_cast<int>(n) + 1;
                        oddByte = c;
                    }
                }
            }
        if (crs > 0)
            Add(Severity::Warning, "briefing.cr", b.name, b.name, crLine,
                "The briefing " + b.name + " holds " + std::to_string(crs) + " carriage-return byte" +
                    (crs == 1 ? "" : "s") + " (the first on line " + std::to_string(crLine) +
                    (extensionOf(b.name) == "TXB" ? "): the games show them as garbage."
                                                  : "): Descent I shows them as garbage."),
                "Store the briefing again from the TXB editor, which ends lines as the games expect.");
        if (odd > 0)
            Add(Severity::Warning, "briefing.font", b.name, b.name, oddLine,
                "The briefing " + b.name + " holds " + std::to_string(odd) + " character" + (odd == 1 ? "" : "s") +
                    " outside the games' font (the first, " + Hex(oddByte) + ", on line " + std::to_string(oddLine) +
                    "): they show as garbage.",
                "Use only plain ASCII letters, digits and punctuation.");

        bool anySection = false;
        bool inSection = false, background = false, warned = false;
        unsigned long section = 0;
        int sectionLine = 0;
        for (size_t n = 0; n < lines.size(); ++n) {
            // The games drop carriage returns on reading; every other byte counts, blanks too.
            std::string raw = lines[n];
            std::erase(raw, '\r');
            std::string s = raw;
            while (!s.empty() && isBlank(s.back()))
                s.pop_back();
            const int lineNo = static_cast<int>(n) + 1;
            if (const size_t at = s.find("$S"); at != std::string::npos) {
                anySection = true;
                section = leadingNumber(s, at + 2);
                if (section == 0)
                    Add(Severity::Error, "briefing.section-number", b.name, b.name, lineNo,
                        "A section ($S) without a number above 0: the games cannot show it.",
                        "Write the section's number after $S (the level it comes before).");
                inSection = true;
                background = warned = false;
                sectionLine = lineNo;
            }
            for (const char* code : {"$Z", "$D"}) {
                const size_t at = s.find(code);
                if (at == std::string::npos)
                    continue;
                background = true;
                std::string picture;
                if (code[1] == 'Z') {
                    // The name is the rest of the line as it stands.
                    const std::string written = raw.substr(raw.find(code) + 2);
                    picture = trimBlanks(written);
                    if (written != picture && !picture.empty()) {
                        checkBlankBackground(b.name, lineNo, written, picture);
                        continue;
                    }
                } else {
                    size_t i = at + 2;
                    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
                        ++i;
                    picture = firstWord(s, std::min(i + 1, s.size()));
                }
                checkBackground(b.name, lineNo, picture);
            }
            // A ";" remarks only at the start of a line; blanks print like letters, tabs and "\\" do not.
            const bool textLine = !raw.empty() && raw[0] != '$' && raw[0] != ';' &&
                                  raw.find_first_not_of("\t\\") != std::string::npos;
            // Descent I briefings take their pictures from the games' own table of screens.
            if (textLine && inSection && !background && !warned && !descent1_) {
                warned = true;
                Add(Severity::Warning, "briefing.background-first", b.name, b.name, lineNo,
                    "Section " + std::to_string(section) + " (line " + std::to_string(sectionLine) +
                        ") shows text before its background ($Z or $D): the game uses its default picture.",
                    "Put the $Z line naming the section's picture right after $S" + std::to_string(section) + ".");
            }
        }
        // A level's section ends at the next $S; the games do not stop at the end of the text.
        if (anySection && !descent1_ && section >= 1 && section <= levelCount_)
            Add(Severity::Warning, "briefing.last-section", b.name, b.name, sectionLine,
                "Section " + std::to_string(section) + " (line " + std::to_string(sectionLine) +
                    ") is the briefing's last, and the game shows it before level " + std::to_string(section) +
                    ": it reads on past the end of the text, and shows garbage or stops.",
                "End the briefing with one more section that no level shows, such as $S50.");
        if (!anySection)
            Add(Severity::Warning, "briefing.no-section", b.name, b.name, 0,
                "The briefing " + b.name + " has no section ($S1, $S2, ...): the game shows nothing of it.",
                "Start each level's part with $S and the level's number.");
    }

    // A briefing stored under another name: the one named like the archive, else the only one.
    std::string briefingCandidate() const
    {
        const std::string base = asciiUpper(hogBaseName(in_.archivePath));
        std::vector<std::string> all;
        for (const DoctorEntry& e : in_.Entries) {
            if (e.deleted || extensionOf(e.name) != "TXB")
                continue;
            all.push_back(e.name);
            const std::string stem = asciiUpper(e.name.substr(0, e.name.find('.')));
            const std::string head = base.substr(0, 8);
            if (!stem.empty() && (stem.rfind(head, 0) == 0 || base.rfind(stem, 0) == 0))
                return e.name;
        }
        return all.size() == 1 ? all.front() : std::string();
    }

    // A $Z name with blanks around it: the games look for it as written, and for the
    // high-resolution name made of what comes before its first dot.
    void checkBlankBackground(const std::string& briefing, int line, const std::string& written,
                              const std::string& picture)
    {
        if (!pictures_.insert(asciiUpper(written)).second)
            return;
        const size_t dot = written.find('.');
        const std::string high = written.substr(0, dot) + "b.pcx";
        const DoctorEntry* hi = isBlank(written.front()) || dot == std::string::npos ? nullptr : Find(high);
        const std::string advice = "Write the picture's name right after $Z, with nothing after it on the line.";
        if (hi)
            Add(Severity::Warning, "briefing.background-blanks", hi->name, briefing, line,
                "The background name " + Quoted(written) + " ends in blanks: the games do not find " + picture +
                    " under that name and show its high-resolution " + hi->name + " in every resolution.",
                advice);
        else
            Add(Severity::Error, "briefing.background-blanks", {}, briefing, line,
                "The background name " + Quoted(written) + (isBlank(written.front()) ? " starts" : " ends") +
                    " with blanks: the games look for the picture under that name, do not find it and stop with "
                    "an error when they show this section.",
                advice);
    }

    void checkBackground(const std::string& briefing, int line, const std::string& picture)
    {
        const size_t dot = picture.find('.');
        if (picture.empty() || dot == std::string::npos) {
            Add(Severity::Error, "briefing.background-name", briefing, briefing, line,
                "The background name " + Quoted(picture) + " has no extension: the games cannot load it.",
                "Name the picture with its extension, for instance brief01.pcx.");
            return;
        }
        // Each picture is reported once, at the first line that names it.
        if (!pictures_.insert(asciiUpper(picture)).second)
            return;
        const std::string high = picture.substr(0, dot) + "b.pcx";
        const DoctorEntry* low = Find(picture);
        const DoctorEntry* hi = Find(high);
        if (low && hi)
            return;
        if (!low && !hi) {
            if (isStockBackground(picture)) {
                Add(Severity::Warning, "briefing.stock-background", {}, briefing, line,
                    "The background " + picture + " is one of the games' own pictures, not in this archive: " +
                        "players see it only if their game's own archive holds it.",
                    "Nothing to do if that is meant; add the picture and its high-resolution " + asciiUpper(high) +
                        " to the archive to be sure.");
                return;
            }
            Add(Severity::Error, "briefing.background-missing", {}, briefing, line,
                "The background " + picture + " is not in the archive, nor its high-resolution " +
                    asciiUpper(high) + ": the game stops with an error when it shows this section.",
                "Add " + picture + " and " + asciiUpper(high) + " to the archive (a gallery background has both), " +
                    "or name another picture.");
            return;
        }
        if (!hi)
            Add(Severity::Warning, "briefing.background-hires", low->name, briefing, line,
                "The high-resolution " + asciiUpper(high) + " of the background " + low->name +
                    " is not in the archive: high-resolution players see the low-resolution picture.",
                "Add " + asciiUpper(high) + " to the archive.");
        else
            Add(Severity::Warning, "briefing.background-lowres", hi->name, briefing, line,
                "The background " + picture + " is not in the archive, only its high-resolution " + hi->name +
                    ": low-resolution players get the large picture.",
                "Add " + picture + " to the archive.");
    }

    const DoctorInput& in_;
    std::vector<Finding> out_;
    std::set<std::string> pictures_;
    bool descent1_ = false;
    size_t levelCount_ = 0;
};

// The last "briefing = NAME" line of a mission file whose name the games take (shorter than
// 13 characters); level lines are not looked at.
std::optional<DoctorInput::BriefingKey> briefingKeyOf(const std::string& bytes)
{
    std::optional<DoctorInput::BriefingKey> key;
    const std::vector<std::string> lines = splitTextLines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!startsWithNoCase(lines[i], "briefing"))
            continue;
        const std::optional<std::string> value = valueOf(lines[i]);
        if (!value)
            continue;
        size_t end = 0;
        while (end < value->size() && !std::isspace(static_cast<unsigned char>((*value)[end])))
            ++end;
        if (end < static_cast<size_t>(NameFieldSize))
            key = DoctorInput::BriefingKey{value->substr(0, end), static_cast<int>(i) + 1, {}, {}};
    }
    return key;
}

// Up to limit bytes of entry index's data.
std::string entryBytes(File& archive, const HogEntry& e, int32_t limit)
{
    const int32_t n = std::max<int32_t>(0, std::min(e.size, limit));
    std::string bytes(static_cast<size_t>(n), '\0');
    bytes.resize(archive.readAt(e.offset, bytes.data(), bytes.size()));
    return bytes;
}

// The briefing's text as the games decode it: byte for byte, no carriage returns added, and
// every byte but a line feed turned back by the rule (so an encoded 0x00 is 0xA7, and the 0xAA
// no encoder of ours writes is a carriage return).
std::string gameDecoded(const std::string& encoded)
{
    std::string plain(encoded.size(), '\0');
    for (size_t i = 0; i < encoded.size(); ++i) {
        const auto b = static_cast<uint8_t>(encoded[i]);
        plain[i] = b == '\n' ? '\n' : static_cast<char>(txbdetail::ruleDecode(b));
    }
    return plain;
}

} // namespace

bool isStockBackground(const std::string& name)
{
    for (std::string_view own : StockBackgrounds)
        if (sameName(name, std::string(own)))
            return true;
    return false;
}

std::string briefingNameFor(const std::string& archivePath, const std::string& ext)
{
    std::string base = hogBaseName(archivePath);
    if (const size_t dot = base.find('.'); dot != std::string::npos)
        base.erase(dot);
    return base.substr(0, 8) + ext;
}

const char* severityName(Severity severity)
{
    return severity == Severity::Error ? "error" : "warning";
}

bool gatherMission(HogArchive& hog, DoctorInput& input)
{
    input = DoctorInput{};
    input.archivePath = utf8ToCp1252(hog.fileName, '?');
    input.overflow = hog.overflow;
    if (hog.isDamaged()) {
        input.damage = hog.damageText();
        input.damagedEntry = hog.cutEntry != 0 ? hog.cutEntryName : std::string();
        input.damageInHeader = hog.cutEntry == 0 && hog.negativeSizeAt == 0;
    }
    std::string besideExt;
    for (const char* ext : {".MSN", ".MN2"}) {
        const std::string path = missionFilePathFor(hog.fileName, ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        besideExt = ext;
        try {
            input.beside = DoctorFile{utf8ToCp1252(fileNamePart(path), '?'), readWholeFile(path)};
        } catch (const FileError& e) {
            hog.feedback().error(e.what());
        }
        break;
    }
    try {
        // Read under the shared lock (or the write lock the archive object holds: a lock of
        // its own would wait for that one), from the very file whose directory was read: at
        // the directory's offsets another file (a re-write's) holds other bytes.
        std::optional<File> archive = hog.holdsWriteLock() ? File(hog.fileName, File::Mode::Read)
                                                           : openLocked(hog.fileName, File::Mode::Read, false);
        if (hog.Seen.known() && identityOf(*archive) != hog.Seen) {
            hog.feedback().message("The file " + hog.fileName +
                                   " was changed by another program since it was read.\nNothing was checked: "
                                   "check it again.");
            return false;
        }
        for (int i = 1; i <= hog.count; ++i) {
            const HogEntry& e = hog.entry(i);
            DoctorEntry d{e.name, e.size, !e.name.empty() && e.name[0] == StaleMarker, {}};
            if (!d.deleted)
                d.head = entryBytes(*archive, e, 4);
            input.Entries.push_back(std::move(d));
        }
        const std::string base = hogBaseName(hog.fileName);
        // The copy inside: the one of the same kind as the file beside, else .MSN, then .MN2.
        for (const std::string& ext : {besideExt, std::string(".MSN"), std::string(".MN2")}) {
            const int index = ext.empty() ? -1 : hog.indexOf(base + ext);
            if (index > 0 && !input.inside)
                input.inside = DoctorFile{hog.entry(index).name, entryBytes(*archive, hog.entry(index), TextReadLimit)};
        }
        auto findable = [&](const std::string& name) {
            const int index = hog.indexOf(name);
            return index > 0 && hog.entry(index).name.size() <= GameNameMax ? index : 0;
        };
        int briefing = 0;
        if (input.beside || input.inside)
            input.briefingKey = briefingKeyOf(input.beside ? input.beside->Bytes : input.inside->Bytes);
        if (DoctorInput::BriefingKey* key = input.briefingKey ? &*input.briefingKey : nullptr) {
            for (const char* ext : {".tex", ".txb"})
                if (const int index = findable(key->value.substr(0, 8) + ext); index > 0 && key->current.empty()) {
                    key->current = hog.entry(index).name;
                    briefing = index;
                }
            if (const int index = findable(key->value); index > 0) {
                key->original = hog.entry(index).name;
                briefing = briefing > 0 ? briefing : index;
            }
        } else {
            for (const char* ext : {".TEX", ".TXB"})
                if (const int index = findable(briefingNameFor(hog.fileName, ext)); index > 0 && briefing == 0)
                    briefing = index;
        }
        if (briefing > 0) {
            const HogEntry& e = hog.entry(briefing);
            std::string bytes = entryBytes(*archive, e, TextReadLimit);
            input.briefing = DoctorFile{e.name, extensionOf(e.name) == "TXB" ? gameDecoded(bytes) : bytes};
        }
    } catch (const FileError& e) {
        hog.feedback().error(e.what());
        return false;
    }
    return true;
}

std::vector<Finding> diagnoseMission(const DoctorInput& input)
{
    return Diagnosis(input).Run();
}

std::optional<std::vector<Finding>> checkMission(HogArchive& hog)
{
    DoctorInput input;
    if (!gatherMission(hog, input))
        return std::nullopt;
    std::vector<Finding> findings = diagnoseMission(input);
    addLevelFindings(hog, input, findings);
    return findings;
}

std::vector<std::string> fixMission(HogArchive& hog, bool& ok, const std::function<void(const std::string&)>& said)
{
    std::vector<std::string> done;
    ok = true;
    auto tell = [&](const std::string& sentence) {
        done.push_back(sentence);
        if (said)
            said(sentence);
    };
    DoctorInput input;
    if (!gatherMission(hog, input)) {
        ok = false;
        return done;
    }
    const std::vector<Finding> findings = diagnoseMission(input);
    auto has = [&](const char* code) -> const Finding* {
        for (const Finding& f : findings)
            if (f.code == code)
                return &f;
        return nullptr;
    };

    if (const Finding* f = has("briefing.missing"); f && !f->entry.empty()) {
        const std::string target = briefingNameFor(hog.fileName, ".txb");
        if (hog.renameEntry(f->entry, target))
            tell("Renamed " + f->entry + " to " + target + ", the name the games load the briefing by.");
        else
            ok = false;
    }
    if (const Finding* f = has("mission.inside-only")) {
        const std::string path = missionFilePathFor(hog.fileName, "." + extensionOf(f->entry));
        if (!fileExists(path) && hog.extractFile(f->entry, path, false))
            tell("Copied the mission file " + f->entry + " out beside the archive as " + path + ".");
        else
            ok = false;
    }
    if (has("archive.deleted")) {
        int deleted = 0;
        for (const DoctorEntry& e : input.Entries)
            deleted += e.deleted;
        if (hog.reWriteHog(SortKey::None, SortOrder::Ascending))
            tell("Re-wrote the archive without its " + std::to_string(deleted) + " deleted " +
                 (deleted == 1 ? "entry." : "entries."));
        else
            ok = false;
    }
    return done;
}

} // namespace tarkun
