#include "doctor/MissionDoctor.h"

#include "briefing/BriefingCheck.h"
#include "briefing/ObjectCodes.h"
#include "briefing/TXBCodec.h"
#include "briefing/TXBEntry.h"
#include "common/NameCodec.h"
#include "common/TFile.h"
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

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

bool StartsWithNoCase(const std::string& text, std::string_view token)
{
    if (text.size() < token.size())
        return false;
    for (size_t i = 0; i < token.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(token[i])))
            return false;
    return true;
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && AsciiUpper(a) == AsciiUpper(b);
}

// The text after the first "=" and the blanks that follow it; nothing when there is no "="
// or nothing after it.
std::optional<std::string> ValueOf(const std::string& line)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    size_t i = eq + 1;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i == line.size())
        return std::nullopt;
    return line.substr(i);
}

// The first word of a line: everything before the first blank.
std::string FirstWord(const std::string& line, size_t from = 0, size_t to = std::string::npos)
{
    const size_t end = std::min(to, line.size());
    size_t i = from;
    while (i < end && !IsBlank(line[i]))
        ++i;
    return line.substr(from, i - from);
}

// A count as the games read it: decimal digits, then nothing but blanks or a ";" remark.
std::optional<unsigned long> CountOf(const std::string& value)
{
    size_t i = 0;
    unsigned long n = 0;
    while (i < value.size() && value[i] >= '0' && value[i] <= '9') {
        n = std::min<unsigned long>(n * 10 + static_cast<unsigned long>(value[i] - '0'), 100000);
        ++i;
    }
    while (i < value.size() && IsBlank(value[i]))
        ++i;
    if (i < value.size() && value[i] != ';')
        return std::nullopt;
    return n;
}

unsigned long LeadingNumber(const std::string& text, size_t from)
{
    size_t i = from;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    unsigned long n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        n = std::min<unsigned long>(n * 10 + static_cast<unsigned long>(text[i] - '0'), 100000);
        ++i;
    }
    return n;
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

class TDiagnosis {
public:
    explicit TDiagnosis(const TDoctorInput& in) : in_(in) {}

    std::vector<TFinding> Run()
    {
        CheckArchive();
        CheckMissionFile();
        CheckBriefing();
        std::stable_sort(out_.begin(), out_.end(), [](const TFinding& a, const TFinding& b) {
            return a.Severity == TSeverity::Error && b.Severity == TSeverity::Warning;
        });
        return out_;
    }

private:
    void Add(TSeverity severity, const char* code, std::string entry, std::string file, int line, std::string message,
             std::string advice)
    {
        out_.push_back({severity, code, std::move(entry), std::move(file), line, std::move(message), std::move(advice)});
    }

    // The live entry the games would find under name, as their archive reader looks it up.
    const TDoctorEntry* Find(const std::string& name) const
    {
        if (name.empty() || name.size() > GameNameMax)
            return nullptr;
        for (const TDoctorEntry& e : in_.Entries)
            if (!e.Deleted && EqualNoCase(e.Name, name))
                return &e;
        return nullptr;
    }

    // ---- the archive ----------------------------------------------------------------

    void CheckArchive()
    {
        if (!in_.Damage.empty())
            Add(TSeverity::Error, "archive.damaged", in_.DamagedEntry, in_.DamagedEntry, 0,
                "The archive is damaged: " + in_.Damage + ". The games cannot read it whole.",
                "Repair it (tarkun-cli repair, or the window offers it when it refuses a write); what it cuts is "
                "lost, so add that entry again afterwards.");
        const std::string own = FileNamePart(in_.ArchivePath);
        const size_t firstDot = own.find('.');
        if (firstDot != std::string::npos && firstDot != own.rfind('.'))
            Add(TSeverity::Warning, "archive.name-dots", {}, own, 0,
                "The archive's name " + own + " holds more than one dot: the games take the mission's name up to "
                "the first dot and look for " + own.substr(0, firstDot) + ".hog.",
                "Rename the archive and its mission file so that the only dot is the one before the extension.");

        int deleted = 0;
        int64_t deletedBytes = 0;
        for (size_t i = 0; i < in_.Entries.size(); ++i) {
            const TDoctorEntry& e = in_.Entries[i];
            if (e.Deleted) {
                ++deleted;
                deletedBytes += HeaderSize + static_cast<int64_t>(e.Size);
                continue;
            }
            if (e.Name.size() >= static_cast<size_t>(NameFieldSize))
                Add(TSeverity::Warning, "archive.name-13", e.Name, e.Name, 0,
                    "The entry " + e.Name + " fills all 13 bytes of its name field: the games cannot find it "
                    "under that name.",
                    "Rename it to at most 12 characters (eight, a dot and three).");
            else if (const size_t dot = e.Name.find('.'); dot != std::string::npos && e.Name.size() - dot > 4)
                Add(TSeverity::Warning, "archive.name-extension", e.Name, e.Name, 0,
                    "The entry " + e.Name + " has more than three characters after its first dot: the games "
                    "cannot find it under that name.",
                    "Rename it to a name of eight characters, a dot and three.");
            for (size_t j = 0; j < i; ++j) {
                const TDoctorEntry& earlier = in_.Entries[j];
                if (!earlier.Deleted && SameName(earlier.Name, e.Name)) {
                    Add(TSeverity::Warning, "archive.duplicate", e.Name, e.Name, 0,
                        "The entries " + earlier.Name + " and " + e.Name +
                            " have the same name apart from letter case: the games may load either one.",
                        "Delete or rename one of them.");
                    break;
                }
            }
        }
        if (deleted > 0)
            Add(TSeverity::Warning, "archive.deleted", {}, {}, 0,
                std::to_string(deleted) + (deleted == 1 ? " deleted entry still takes " : " deleted entries still take ") +
                    std::to_string(deletedBytes) + " bytes of the archive.",
                "Re-write the archive (File > Re-Write Hogfile, or tarkun-cli doctor --fix).");
        if (in_.Overflow > 0)
            Add(TSeverity::Warning, "archive.over-500", {}, {}, 0,
                std::to_string(in_.Overflow) + (in_.Overflow == 1 ? " entry lies" : " entries lie") +
                    " past the 500th: older archive tools do not see " + (in_.Overflow == 1 ? "it." : "them."),
                "Keep the archive to 500 entries, for instance by moving pictures or music into a second mission.");
    }

    // ---- the mission file -----------------------------------------------------------

    void CheckMissionFile()
    {
        const std::string base = HogBaseName(in_.ArchivePath);
        if (!in_.Beside && !in_.Inside) {
            Add(TSeverity::Error, "mission.missing", {}, {}, 0,
                "There is no mission file beside the archive (" + base + ".mn2 or " + base +
                    ".msn) nor inside it: the games do not list the mission.",
                "Write one with the Mission Wizard (Tools > Mission Wizard).");
            return;
        }
        if (!in_.Beside)
            Add(TSeverity::Warning, "mission.inside-only", in_.Inside->Name, in_.Inside->Name, 0,
                "The mission file " + in_.Inside->Name +
                    " is only inside the archive: the games read the mission file beside it.",
                "Copy it out beside the archive (extract it, or tarkun-cli doctor --fix).");
        else if (in_.Inside && in_.Inside->Bytes != in_.Beside->Bytes)
            Add(TSeverity::Warning, "mission.differs", in_.Inside->Name, in_.Beside->Name, 0,
                "The mission file " + in_.Beside->Name + " beside the archive differs from the copy " +
                    in_.Inside->Name + " inside it; the games read the one beside it.",
                "Store the current mission file in the archive again (the Mission Wizard does), or delete the old "
                "copy.");

        const TDoctorFile& file = in_.Beside ? *in_.Beside : *in_.Inside;
        const std::string entry = in_.Beside ? std::string() : file.Name;
        descent1_ = ExtensionOf(file.Name) == "MSN";
        CheckMissionText(file.Name, entry, SplitTextLines(file.Bytes));
    }

    void CheckMissionText(const std::string& name, const std::string& entry, const std::vector<std::string>& lines)
    {
        const std::string first = lines.empty() ? std::string() : lines.front();
        const bool plainName = StartsWithNoCase(first, "name");
        bool extended = false;
        for (std::string_view token : {"xname", "zname", "!name"})
            extended = extended || StartsWithNoCase(first, token);
        if (!plainName && !(extended && !descent1_)) {
            std::string why = "The first line of " + name + " does not start with name";
            if (extended)
                why += ": a Descent I mission file (.msn) takes only name, not xname, zname or !name";
            Add(TSeverity::Error, "mission.first-line", entry, name, 1,
                why + "; the games do not list the mission.",
                "Make the first line \"name = \" followed by the mission's name.");
        } else if (const std::optional<std::string> value = ValueOf(first); !value) {
            Add(TSeverity::Error, "mission.name-empty", entry, name, 1,
                "The first line of " + name + " gives no name after \"=\": the games do not list the mission.",
                "Write the mission's name after \"=\".");
        } else {
            std::string shown = BeforeSemicolon(*value);
            while (!shown.empty() && IsBlank(shown.back()))
                shown.pop_back();
            if (shown.size() > MissionNameMax)
                Add(TSeverity::Error, "mission.name-long", entry, name, 1,
                    "The mission's name " + Quoted(shown) + " is " + std::to_string(shown.size()) +
                        " characters long: the games show a name longer than 25 characters blank.",
                    "Shorten the name to 25 characters or fewer.");
        }

        std::vector<std::pair<std::string, int>> levels; // name, line
        std::vector<std::pair<std::string, int>> secrets;
        bool levelCountFault = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const int lineNo = static_cast<int>(i) + 1;
            const bool isLevels = StartsWithNoCase(line, "num_levels");
            const bool isSecrets = !isLevels && StartsWithNoCase(line, "num_secrets");
            if (!isLevels && !isSecrets)
                continue;
            const std::optional<std::string> value = ValueOf(line);
            if (!value)
                continue;
            const std::optional<unsigned long> count = CountOf(*value);
            const char* key = isLevels ? "num_levels" : "num_secrets";
            if (!count || *count > MaxLevels) {
                Add(TSeverity::Error, isLevels ? "mission.num-levels" : "mission.num-secrets", entry, name, lineNo,
                    std::string(key) + " = " + TrimBlanks(*value) +
                        " is not a number from 0 to 127: the games ignore the line" +
                        (isLevels ? " and the levels after it." : " and the secret levels after it."),
                    std::string("Write the number of ") + (isLevels ? "levels" : "secret levels") + " after " + key +
                        " = .");
                levelCountFault = levelCountFault || isLevels;
                continue;
            }
            if (isLevels)
                ReadLevels(name, entry, lines, i, *count, levels);
            else
                ReadSecrets(name, entry, lines, i, *count, static_cast<unsigned long>(levels.size()), secrets);
        }
        if (levels.empty() && !levelCountFault)
            Add(TSeverity::Error, "mission.no-levels", entry, name, 0,
                "The mission file " + name + " lists no level: the games fail to load the mission.",
                "List the levels after \"num_levels = \" and their count (the Mission Wizard writes them).");

        for (const auto& [level, line] : levels)
            CheckLevel(name, line, level, false);
        for (const auto& [level, line] : secrets)
            CheckLevel(name, line, level, true);
    }

    void ReadLevels(const std::string& name, const std::string& entry, const std::vector<std::string>& lines, size_t& i,
                    unsigned long count, std::vector<std::pair<std::string, int>>& levels)
    {
        levels.clear();
        const size_t keyLine = i;
        for (unsigned long k = 0; k < count; ++k) {
            if (i + 1 >= lines.size()) {
                Add(TSeverity::Warning, "mission.levels-short", entry, name, static_cast<int>(keyLine) + 1,
                    "num_levels = " + std::to_string(count) + " but the file ends after " +
                        std::to_string(levels.size()) + " level lines: the mission has only those.",
                    "Correct the count or add the missing level lines.");
                return;
            }
            ++i;
            const int lineNo = static_cast<int>(i) + 1;
            const std::string level = FirstWord(lines[i]);
            if (level.size() > GameNameMax) {
                Add(TSeverity::Error, "mission.level-name-long", entry, name, lineNo,
                    "The level name " + level + " is longer than 12 characters: " +
                        "the games end the level list there and drop " + std::to_string(count - k) +
                        (count - k == 1 ? " level." : " levels."),
                    "Rename the level file to at most 12 characters and correct the line.");
                return;
            }
            levels.emplace_back(level, lineNo);
        }
    }

    void ReadSecrets(const std::string& name, const std::string& entry, const std::vector<std::string>& lines, size_t& i,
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
                Add(TSeverity::Error, "mission.secret-format", entry, name, lineNo,
                    "A secret level line is NAME,LEVEL; without the comma the games drop this secret level "
                    "and the ones after it.",
                    "Write the secret level's file name, a comma and the number of the level that leads to it.");
                return;
            }
            const std::string secret = FirstWord(line, 0, comma);
            if (secret.size() > GameNameMax) {
                Add(TSeverity::Error, "mission.level-name-long", entry, name, lineNo,
                    "The secret level name " + secret +
                        " is longer than 12 characters: the games drop it and the secret levels after it.",
                    "Rename the level file to at most 12 characters and correct the line.");
                return;
            }
            const unsigned long link = LeadingNumber(line, comma + 1);
            if (link < 1 || link > lastLevel) {
                Add(TSeverity::Error, "mission.secret-link", entry, name, lineNo,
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
    }

    void CheckLevel(const std::string& name, int line, const std::string& level, bool secret)
    {
        const std::string what = secret ? "secret level " : "level ";
        if (level.empty()) {
            Add(TSeverity::Error, "level.empty", {}, name, line,
                "The " + what + "line is empty: the games cannot load that level.",
                "Write the level's file name on the line, or correct the count.");
            return;
        }
        const TDoctorEntry* e = Find(level);
        if (!e) {
            Add(TSeverity::Error, "level.missing", {}, name, line,
                "The " + what + level + " is not in the archive.",
                "Add " + level + " to the archive, or correct the line.");
            return;
        }
        if (e->Head != "LVLP")
            Add(TSeverity::Error, "level.signature", e->Name, name, line,
                "The " + what + e->Name + " does not start with the signature LVLP: it is not a level the games can load.",
                "Save the level again from the level editor and add it anew.");
        const std::string ext = ExtensionOf(e->Name);
        const char* wanted = descent1_ ? "RDL" : "RL2";
        if (ext != wanted)
            Add(TSeverity::Error, "level.kind", e->Name, name, line,
                "The " + what + e->Name + " is not a ." + AsciiLower(wanted) + " file: a Descent " +
                    (descent1_ ? "I mission (.msn) loads .rdl" : "II mission (.mn2) loads .rl2") + " levels.",
                std::string("Use ") + (descent1_ ? ".rdl levels in a .msn mission" : ".rl2 levels in a .mn2 mission") +
                    ", or give the mission file the other extension.");
    }

    // ---- the briefing ---------------------------------------------------------------

    void CheckBriefing()
    {
        const std::string txb = BriefingNameFor(in_.ArchivePath, ".txb");
        if (!in_.Briefing) {
            std::string message = "The archive holds no briefing under the name the games load, " + txb + " (or " +
                                  BriefingNameFor(in_.ArchivePath, ".tex") + "): the game shows no briefing.";
            const std::string candidate = BriefingCandidate();
            if (!candidate.empty())
                message += " " + candidate + " may be meant.";
            Add(TSeverity::Warning, "briefing.missing", candidate, {}, 0, message,
                candidate.empty() ? std::string("Write one with the Briefing Wizard (Tools > Briefing Wizard).")
                                  : "Rename " + candidate + " to " + txb + " (tarkun-cli doctor --fix does).");
            return;
        }
        const TDoctorFile& b = *in_.Briefing;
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
            Add(TSeverity::Error, "briefing.final-break", b.Name, b.Name, static_cast<int>(lines.size()),
                "The briefing " + b.Name + " does not end with a line break: the games lose its last line.",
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
            Add(TSeverity::Warning, "briefing.cr", b.Name, b.Name, crLine,
                "The briefing " + b.Name + " holds " + std::to_string(crs) + " carriage-return byte" +
                    (crs == 1 ? "" : "s") + " (the first on line " + std::to_string(crLine) +
                    "): Descent I shows them as garbage.",
                "Store the briefing again from the TXB editor, which ends lines as the games expect.");
        if (odd > 0)
            Add(TSeverity::Warning, "briefing.font", b.Name, b.Name, oddLine,
                "The briefing " + b.Name + " holds " + std::to_string(odd) + " character" + (odd == 1 ? "" : "s") +
                    " outside the games' font (the first, " + Hex(oddByte) + ", on line " + std::to_string(oddLine) +
                    "): they show as garbage.",
                "Use only plain ASCII letters, digits and punctuation.");

        bool anySection = false;
        bool inSection = false, background = false, warned = false;
        unsigned long section = 0;
        int sectionLine = 0;
        for (size_t n = 0; n < lines.size(); ++n) {
            std::string s = lines[n];
            while (!s.empty() && IsBlank(s.back()))
                s.pop_back();
            const int lineNo = static_cast<int>(n) + 1;
            if (const size_t at = s.find("$S"); at != std::string::npos) {
                anySection = true;
                const std::optional<long> number = ParseWholeNumber(s.substr(at + 2));
                section = number && *number > 0 ? static_cast<unsigned long>(*number) : 0;
                if (section == 0)
                    Add(TSeverity::Error, "briefing.section-number", b.Name, b.Name, lineNo,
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
                    picture = TrimBlanks(s.substr(at + 2));
                } else {
                    size_t i = at + 2;
                    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
                        ++i;
                    picture = FirstWord(s, std::min(i + 1, s.size()));
                }
                CheckBackground(b.Name, lineNo, picture);
            }
            const std::string t = TrimBlanks(s);
            const bool textLine = !t.empty() && t[0] != '$' && t[0] != ';';
            // Descent I briefings take their pictures from the games' own table of screens.
            if (textLine && inSection && !background && !warned && !descent1_) {
                warned = true;
                Add(TSeverity::Warning, "briefing.background-first", b.Name, b.Name, lineNo,
                    "Section " + std::to_string(section) + " (line " + std::to_string(sectionLine) +
                        ") shows text before its background ($Z or $D): the game uses its default picture.",
                    "Put the $Z line naming the section's picture right after $S" + std::to_string(section) + ".");
            }
        }
        if (!anySection)
            Add(TSeverity::Warning, "briefing.no-section", b.Name, b.Name, 0,
                "The briefing " + b.Name + " has no section ($S1, $S2, ...): the game shows nothing of it.",
                "Start each level's part with $S and the level's number.");
    }

    // A briefing stored under another name: the one named like the archive, else the only one.
    std::string BriefingCandidate() const
    {
        const std::string base = AsciiUpper(HogBaseName(in_.ArchivePath));
        std::vector<std::string> all;
        for (const TDoctorEntry& e : in_.Entries) {
            if (e.Deleted || ExtensionOf(e.Name) != "TXB")
                continue;
            all.push_back(e.Name);
            const std::string stem = AsciiUpper(e.Name.substr(0, e.Name.find('.')));
            const std::string head = base.substr(0, 8);
            if (!stem.empty() && (stem.rfind(head, 0) == 0 || base.rfind(stem, 0) == 0))
                return e.Name;
        }
        return all.size() == 1 ? all.front() : std::string();
    }

    void CheckBackground(const std::string& briefing, int line, const std::string& picture)
    {
        const size_t dot = picture.find('.');
        if (picture.empty() || dot == std::string::npos) {
            Add(TSeverity::Error, "briefing.background-name", briefing, briefing, line,
                "The background name " + Quoted(picture) + " has no extension: the games cannot load it.",
                "Name the picture with its extension, for instance brief01.pcx.");
            return;
        }
        // Each picture is reported once, at the first line that names it.
        if (!pictures_.insert(AsciiUpper(picture)).second)
            return;
        const std::string high = picture.substr(0, dot) + "b.pcx";
        const TDoctorEntry* low = Find(picture);
        const TDoctorEntry* hi = Find(high);
        if (low && hi)
            return;
        if (!low && !hi) {
            if (IsStockBackground(picture)) {
                Add(TSeverity::Warning, "briefing.stock-background", {}, briefing, line,
                    "The background " + picture + " is one of the games' own pictures, not in this archive: " +
                        "players see it only if their game's own archive holds it.",
                    "Nothing to do if that is meant; add the picture and its high-resolution " + AsciiUpper(high) +
                        " to the archive to be sure.");
                return;
            }
            Add(TSeverity::Error, "briefing.background-missing", {}, briefing, line,
                "The background " + picture + " is not in the archive, nor its high-resolution " +
                    AsciiUpper(high) + ": the game stops with an error when it shows this section.",
                "Add " + picture + " and " + AsciiUpper(high) + " to the archive (a gallery background has both), " +
                    "or name another picture.");
            return;
        }
        if (!hi)
            Add(TSeverity::Warning, "briefing.background-hires", low->Name, briefing, line,
                "The high-resolution " + AsciiUpper(high) + " of the background " + low->Name +
                    " is not in the archive: high-resolution players see the low-resolution picture.",
                "Add " + AsciiUpper(high) + " to the archive.");
        else
            Add(TSeverity::Warning, "briefing.background-lowres", hi->Name, briefing, line,
                "The background " + picture + " is not in the archive, only its high-resolution " + hi->Name +
                    ": low-resolution players get the large picture.",
                "Add " + picture + " to the archive.");
    }

    const TDoctorInput& in_;
    std::vector<TFinding> out_;
    std::set<std::string> pictures_;
    bool descent1_ = false;
};

// Up to limit bytes of entry index's data.
std::string EntryBytes(TFile& archive, const THogSubFile& e, int32_t limit)
{
    const int32_t n = std::max<int32_t>(0, std::min(e.Size, limit));
    std::string bytes(static_cast<size_t>(n), '\0');
    bytes.resize(archive.ReadAt(e.Offset, bytes.data(), bytes.size()));
    return bytes;
}

// The briefing's text as the games decode it: byte for byte, no carriage returns added.
std::string GameDecoded(const std::string& encoded)
{
    std::string plain(encoded.size(), '\0');
    for (size_t i = 0; i < encoded.size(); ++i)
        plain[i] = static_cast<char>(TXBDecodeChar(static_cast<uint8_t>(encoded[i])));
    return plain;
}

} // namespace

bool IsStockBackground(const std::string& name)
{
    for (std::string_view own : StockBackgrounds)
        if (SameName(name, std::string(own)))
            return true;
    for (std::string_view own : InternalBackgrounds)
        if (SameName(name, std::string(own)))
            return true;
    return false;
}

std::string BriefingNameFor(const std::string& archivePath, const std::string& ext)
{
    std::string base = HogBaseName(archivePath);
    if (const size_t dot = base.find('.'); dot != std::string::npos)
        base.erase(dot);
    return base.substr(0, 8) + ext;
}

const char* SeverityName(TSeverity severity)
{
    return severity == TSeverity::Error ? "error" : "warning";
}

bool GatherMission(THogFile& hog, TDoctorInput& input)
{
    input = TDoctorInput{};
    input.ArchivePath = Utf8ToCp1252(hog.FileName, '?');
    input.Overflow = hog.Overflow;
    if (hog.IsDamaged()) {
        input.Damage = hog.DamageText();
        input.DamagedEntry = hog.CutEntry != 0 ? hog.CutEntryName : std::string();
    }
    std::string besideExt;
    for (const char* ext : {".MSN", ".MN2"}) {
        const std::string path = MissionFilePathFor(hog.FileName, ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        besideExt = ext;
        try {
            input.Beside = TDoctorFile{Utf8ToCp1252(FileNamePart(path), '?'), ReadWholeFile(path)};
        } catch (const TFileError& e) {
            hog.Feedback().Error(e.what());
        }
        break;
    }
    try {
        // Read under the shared lock, from the very file whose directory was read: at the
        // directory's offsets another file (a re-write's) holds other bytes.
        std::optional<TFile> archive = OpenLocked(hog.FileName, TFile::Mode::Read, false);
        if (hog.Seen.Known() && IdentityOf(*archive) != hog.Seen) {
            hog.Feedback().Message("The file " + hog.FileName +
                                   " was changed by another program since it was read.\nNothing was checked: "
                                   "check it again.");
            return false;
        }
        for (int i = 1; i <= hog.Count; ++i) {
            const THogSubFile& e = hog.Entry(i);
            TDoctorEntry d{e.Name, e.Size, !e.Name.empty() && e.Name[0] == StaleMarker, {}};
            if (!d.Deleted)
                d.Head = EntryBytes(*archive, e, 4);
            input.Entries.push_back(std::move(d));
        }
        const std::string base = HogBaseName(hog.FileName);
        // The copy inside: the one of the same kind as the file beside, else .MSN, then .MN2.
        for (const std::string& ext : {besideExt, std::string(".MSN"), std::string(".MN2")}) {
            const int index = ext.empty() ? -1 : hog.IndexOf(base + ext);
            if (index > 0 && !input.Inside)
                input.Inside = TDoctorFile{hog.Entry(index).Name, EntryBytes(*archive, hog.Entry(index), TextReadLimit)};
        }
        for (const char* ext : {".TEX", ".TXB"}) {
            const std::string name = BriefingNameFor(hog.FileName, ext);
            const int index = hog.IndexOf(name);
            if (index <= 0 || hog.Entry(index).Name.size() > GameNameMax)
                continue;
            std::string bytes = EntryBytes(*archive, hog.Entry(index), TextReadLimit);
            const bool plain = std::string_view(ext) == ".TEX";
            input.Briefing = TDoctorFile{hog.Entry(index).Name, plain ? bytes : GameDecoded(bytes)};
            break;
        }
    } catch (const TFileError& e) {
        hog.Feedback().Error(e.what());
        return false;
    }
    return true;
}

std::vector<TFinding> DiagnoseMission(const TDoctorInput& input)
{
    return TDiagnosis(input).Run();
}

std::optional<std::vector<TFinding>> CheckMission(THogFile& hog)
{
    TDoctorInput input;
    if (!GatherMission(hog, input))
        return std::nullopt;
    return DiagnoseMission(input);
}

std::vector<std::string> FixMission(THogFile& hog, bool& ok, const std::function<void(const std::string&)>& said)
{
    std::vector<std::string> done;
    ok = true;
    auto tell = [&](const std::string& sentence) {
        done.push_back(sentence);
        if (said)
            said(sentence);
    };
    TDoctorInput input;
    if (!GatherMission(hog, input)) {
        ok = false;
        return done;
    }
    const std::vector<TFinding> findings = DiagnoseMission(input);
    auto has = [&](const char* code) -> const TFinding* {
        for (const TFinding& f : findings)
            if (f.Code == code)
                return &f;
        return nullptr;
    };

    if (const TFinding* f = has("briefing.missing"); f && !f->Entry.empty()) {
        const std::string target = BriefingNameFor(hog.FileName, ".txb");
        if (hog.RenameEntry(f->Entry, target))
            tell("Renamed " + f->Entry + " to " + target + ", the name the games load the briefing by.");
        else
            ok = false;
    }
    if (const TFinding* f = has("mission.inside-only")) {
        const std::string path = MissionFilePathFor(hog.FileName, "." + ExtensionOf(f->Entry));
        if (!FileExists(path) && hog.ExtractFile(f->Entry, path, false))
            tell("Copied the mission file " + f->Entry + " out beside the archive as " + path + ".");
        else
            ok = false;
    }
    if (const TFinding* f = has("archive.deleted")) {
        (void)f;
        int deleted = 0;
        for (const TDoctorEntry& e : input.Entries)
            deleted += e.Deleted;
        if (hog.ReWriteHog(TSortKey::None, TSortOrder::Ascending))
            tell("Re-wrote the archive without its " + std::to_string(deleted) + " deleted " +
                 (deleted == 1 ? "entry." : "entries."));
        else
            ok = false;
    }
    return done;
}

} // namespace tarkun
