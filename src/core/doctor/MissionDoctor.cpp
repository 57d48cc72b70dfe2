#include "doctor/MissionDoctor.h"

#include "common/UserText.h"
#include "doctor/BriefingFit.h"
#include "doctor/GameDataFindings.h"
#include "doctor/SongFindings.h"

#include "briefing/check/BriefingCheck.h"
#include "briefing/codec/Descent1Screens.h"
#include "briefing/codec/TxbCodec.h"
#include "briefing/codec/TxbEntry.h"
#include "common/NameCodec.h"
#include "custom/CustomData.h"
#include "gamedata/GameData.h"
#include "common/File.h"
#include "doctor/LevelChecks.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "level/Level.h"
#include "mission/MissionFile.h"
#include "music/SongList.h"
#include "picture/GamePcx.h"
#include "picture/IffPicture.h"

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
// The current engines' mission list keeps this much of a name.
constexpr size_t ListedNameMax = 75;
constexpr unsigned long MaxLevels = 127;
// Larger text entries are read only this far: mission files and briefings are a few KB.
constexpr int32_t TextReadLimit = 1 << 20;
// The largest picture the current engines show is 3840 x 2400 pixels.
constexpr int32_t PictureReadLimit = 16 << 20;
// Custom data files (textures, robots) are at most a few MB.
constexpr int32_t CustomReadLimit = 32 << 20;

// A picture named here that the archive lacks is reported as a warning, because the player's game
// may bring it; a name not listed becomes an error. The array's size is fixed: lowering the number
// of names without lowering 18 would leave empty names at the end.
constexpr std::array<std::string_view, 18> StockBackgrounds = {
    "BRIEF01.PCX", "BRIEF02.PCX", "BRIEF03.PCX", "MOON01.PCX",   "VENUS01.PCX",  "MERC01.PCX",
    "MARS01.PCX",  "JUP01.PCX",   "SATURN01.PCX", "URANUS01.PCX", "NEPTUN01.PCX", "PLUTO01.PCX",
    "ASTER01.PCX", "END01.PCX",   "END02.PCX",   "END03.PCX",    "DESCENT.PCX",  "STARS.PCX"};

// Control characters count as blanks along with the space, so tabs and carriage returns are
// trimmed too. Without the cast, bytes from 0x80 up could be negative and pass for blanks.
bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// A plain prefix test: "names = x" also matches the token "name". A text shorter than the token
// does not match. The casts are needed because tolower is undefined for negative values, which
// bytes from 0x80 up may be as char.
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
    // The lengths are compared first, which spares the two upper-case copies for most unequal
    // names.
    return a.size() == b.size() && asciiUpper(a) == asciiUpper(b);
}

// The text after the first "=" and the blanks that follow it; nothing when there is no "="
// or nothing after it.
std::optional<std::string> valueOf(const std::string& line)
{
    // Trailing blanks and remarks stay in the result for the caller to handle: "name = Foo ; x"
    // gives "Foo ; x". A value made of blanks counts as none, so a caller that gets a value can
    // rely on its first character not being blank.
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
    // The limit lets callers stop at a comma: "SECRET1.RL2,3" with the comma's index as to gives
    // "SECRET1.RL2". A line that is empty or begins with a blank gives an empty word, which
    // checkLevel later reports.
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
        // The limit is applied at every digit, so a long run cannot overflow: "1234567" goes
        // 12345, 100000, 100000. The index still moves past all the digits, so callers can look at
        // what follows them.
        n = std::min<unsigned long>(n * 10 + static_cast<unsigned long>(text[i] - '0'), 100000);
        ++i;
    }
    return n;
}

// A count as the games read it: an optional "+", decimal digits, then nothing but blanks or a
// ";" remark.
std::optional<unsigned long> countOf(const std::string& value)
{
    // "+5 ; five" gives 5, while "5 levels" and "-1" give nothing because of what stands where a
    // blank or remark is expected. Digits are not required: a value that is a remark from its
    // first character counts as 0.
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
    // Looser than countOf: whatever follows the digits is ignored, so "3abc" gives 3. Returning 0
    // for a missing or negative number lets callers treat 0 as "no usable number", since levels
    // and sections count from 1.
    size_t i = from;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && text[i] == '-')
        return 0;
    if (i < text.size() && text[i] == '+')
        ++i;
    return digitsAt(text, i);
}

// Used on the line after the counted secret levels, where a false match would raise a warning. It
// therefore asks for more than a comma: a level file's extension before it and a number above 0
// after it. "SECRET1.RL2,3" passes, "Hello, world" does not.
bool isSecretLine(const std::string& line)
{
    const size_t comma = line.find(',');
    if (comma == std::string::npos)
        return false;
    const std::string ext = extensionOf(firstWord(line, 0, comma));
    return (ext == "RL2" || ext == "RDL") && leadingNumber(line, comma + 1) > 0;
}

std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string hexByte(unsigned char c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", c);
    return buf;
}

class Diagnosis {
public:
    explicit Diagnosis(const DoctorInput& in) : in_(in) {}

    std::vector<Finding> run()
    {
        checkArchive();
        checkMissionFile();
        checkBriefing();
        checkCustomData();
        checkSongs();
        if (in_.briefing)
            diagnoseBriefingFit(*in_.briefing, {in_.descent1, in_.lowFont, in_.highFont}, out_);
        diagnoseGameData(in_, out_);
        std::stable_sort(out_.begin(), out_.end(),
                         [](const Finding& a, const Finding& b) { return a.severity < b.severity; });
        return out_;
    }

private:
    void add(Severity severity, const char* code, std::string entry, std::string file, int line, std::string message,
             std::string advice)
    {
        out_.push_back({severity, code, std::move(entry), std::move(file), line, std::move(message), std::move(advice)});
    }

    // The live entry the games would find under name, as their archive reader looks it up.
    const DoctorEntry* find(const std::string& name) const
    {
        if (name.empty() || name.size() > GameNameMax)
            return nullptr;
        for (const DoctorEntry& e : in_.entries)
            if (!e.deleted && equalNoCase(e.name, name))
                return &e;
        return nullptr;
    }

    void checkSongs()
    {
        std::vector<DoctorSong> songs;
        for (const auto& [name, fault] : in_.songFaults)
            songs.push_back({name, fault});
        diagnoseSongs(songs, out_);
    }

    // ---- the archive ----------------------------------------------------------------

    void checkArchive()
    {
        if (!in_.damage.empty())
            add(Severity::Error, "archive.damaged", in_.damagedEntry, in_.damagedEntry, 0,
                (in_.damageInHeader ? userText("doctor.archive.damaged.header",
                                               "The archive is damaged: %1. The games' archive reader refuses an "
                                               "archive whose last entry header is cut off: nothing in it reaches "
                                               "the game.")
                                    : userText("doctor.archive.damaged",
                                               "The archive is damaged: %1. The games cannot read it whole."))
                    .inCodePage()
                    .arg(in_.damage),
                userText("doctor.archive.damaged.advice",
                         "Repair it (tarkun-cli repair, or the window offers it when it refuses a write); what it "
                         "cuts is lost, so add that entry again afterwards.")
                    .inCodePage());
        const std::string own = fileNamePart(in_.archivePath);
        if (std::any_of(own.begin(), own.end(), [](char c) { return static_cast<unsigned char>(c) > 126; }))
            add(Severity::Warning, "archive.name-non-ascii", {}, own, 0,
                userText("doctor.archive.name-non-ascii",
                         "The archive's name %1 has letters outside ASCII: the games look for the briefing, the "
                         "ending and the HAM file by the archive's name as their system spells it (UTF-8 on Linux, "
                         "the Windows code page on Windows), so no entry name serves every player.")
                    .inCodePage()
                    .arg(own),
                userText("doctor.archive.name-non-ascii.advice",
                         "Rename the archive and its mission file to ASCII letters, digits and _ or -.")
                    .inCodePage());
        const size_t firstDot = own.find('.');
        if (firstDot != std::string::npos && firstDot != own.rfind('.'))
            add(Severity::Error, "archive.name-dots", {}, own, 0,
                userText("doctor.archive.name-dots",
                         "The archive's name %1 holds more than one dot: the games list the mission, but take its "
                         "name up to the first dot and look for %2.msn or %2.mn2 and %2.hog; the mission fails to "
                         "load (\"Failed to open mission file\").")
                    .inCodePage()
                    .arg(own, own.substr(0, firstDot)),
                userText("doctor.archive.name-dots.advice",
                         "Rename the archive and its mission file so that the only dot is the one before the "
                         "extension.")
                    .inCodePage());

        int deleted = 0;
        int64_t deletedBytes = 0;
        for (size_t i = 0; i < in_.entries.size(); ++i) {
            const DoctorEntry& e = in_.entries[i];
            if (e.deleted) {
                ++deleted;
                deletedBytes += HeaderSize + static_cast<int64_t>(e.size);
                continue;
            }
            if (e.name.size() >= static_cast<size_t>(NameFieldSize))
                add(Severity::Warning, "archive.name-13", e.name, e.name, 0,
                    userText("doctor.archive.name-13",
                             "The entry %1 fills all 13 bytes of its name field: the games cannot find it under "
                             "that name.")
                        .inCodePage()
                        .arg(e.name),
                    userText("doctor.archive.name-13.advice", "Rename it to at most 12 characters (eight, a dot and three).")
                        .inCodePage());
            else if (const size_t dot = e.name.find('.'); dot != std::string::npos && e.name.size() - dot > 4)
                add(Severity::Warning, "archive.name-extension", e.name, e.name, 0,
                    userText("doctor.archive.name-extension",
                             "The entry %1 has more than three characters after its first dot: the games cannot "
                             "find it under that name.")
                        .inCodePage()
                        .arg(e.name),
                    userText("doctor.archive.name-extension.advice", "Rename it to a name of eight characters, a dot and three.")
                        .inCodePage());
            for (size_t j = 0; j < i; ++j) {
                const DoctorEntry& earlier = in_.entries[j];
                if (!earlier.deleted && sameName(earlier.name, e.name)) {
                    add(Severity::Warning, "archive.duplicate", e.name, e.name, 0,
                        userText("doctor.archive.duplicate",
                                 "The entries %1 and %2 have the same name apart from letter case: the games may "
                                 "load either one.")
                            .inCodePage()
                            .arg(earlier.name, e.name),
                        userText("doctor.archive.duplicate.advice", "Delete or rename one of them.").inCodePage());
                    break;
                }
            }
        }
        if (deleted > 0)
            add(Severity::Warning, "archive.deleted", {}, {}, 0,
                (deleted == 1 ? userText("doctor.archive.deleted.one", "%1 deleted entry still takes %2 bytes of the archive.")
                              : userText("doctor.archive.deleted", "%1 deleted entries still take %2 bytes of the archive."))
                    .inCodePage()
                    .arg(deleted, deletedBytes),
                userText("doctor.archive.deleted.advice",
                         "Re-write the archive (File > Re-Write Hogfile, or tarkun-cli doctor --fix).")
                    .inCodePage());
        if (in_.overflow > 0)
            add(Severity::Warning, "archive.over-500", {}, {}, 0,
                (in_.overflow == 1
                     ? userText("doctor.archive.over-500.one",
                                "%1 entry lies past the 500th: older archive tools do not see it.")
                     : userText("doctor.archive.over-500",
                                "%1 entries lie past the 500th: older archive tools do not see them."))
                    .inCodePage()
                    .arg(in_.overflow),
                userText("doctor.archive.over-500.advice",
                         "Keep the archive to 500 entries, for instance by moving pictures or music into a second "
                         "mission.")
                    .inCodePage());
    }

    // ---- the mission file -----------------------------------------------------------

    void checkMissionFile()
    {
        const std::string base = hogBaseName(in_.archivePath);
        if (!in_.beside && !in_.inside) {
            add(Severity::Error, "mission.missing", {}, {}, 0,
                userText("doctor.mission.missing",
                         "There is no mission file beside the archive (%1.mn2 or %1.msn) nor inside it: the games "
                         "do not list the mission.")
                    .inCodePage()
                    .arg(base),
                userText("doctor.mission.missing.advice", "Write one with the Mission Wizard (Tools > Mission Wizard).")
                    .inCodePage());
            return;
        }
        if (!in_.beside)
            add(Severity::Warning, "mission.inside-only", in_.inside->name, in_.inside->name, 0,
                userText("doctor.mission.inside-only",
                         "The mission file %1 is only inside the archive: the games read the mission file beside it.")
                    .inCodePage()
                    .arg(in_.inside->name),
                userText("doctor.mission.inside-only.advice",
                         "Copy it out beside the archive (extract it, or tarkun-cli doctor --fix).")
                    .inCodePage());
        else if (in_.inside && in_.inside->bytes != in_.beside->bytes)
            add(Severity::Warning, "mission.differs", in_.inside->name, in_.beside->name, 0,
                userText("doctor.mission.differs",
                         "The mission file %1 beside the archive differs from the copy %2 inside it; the games read "
                         "the one beside it.")
                    .inCodePage()
                    .arg(in_.beside->name, in_.inside->name),
                userText("doctor.mission.differs.advice",
                         "Store the current mission file in the archive again (the Mission Wizard does), or delete "
                         "the old copy.")
                    .inCodePage());

        const DoctorFile& file = in_.beside ? *in_.beside : *in_.inside;
        const std::string entry = in_.beside ? std::string() : file.name;
        descent1_ = extensionOf(file.name) == "MSN";
        checkMissionText(file.name, entry, splitTextLines(file.bytes));
    }

    void checkMissionText(const std::string& name, const std::string& entry, const std::vector<std::string>& lines)
    {
        const std::string first = lines.empty() ? std::string() : lines.front();
        const bool rebirth = in_.engine == Engine::Rebirth;
        const bool plainName = startsWithNoCase(first, "name");
        const bool xname = startsWithNoCase(first, "xname");
        const bool zname = startsWithNoCase(first, "zname");
        const bool bangName = startsWithNoCase(first, "!name");
        // A Descent I mission file takes only name; a Descent II one also xname, and with the
        // current engines zname and !name.
        const bool known = plainName || (!descent1_ && (xname || (rebirth && (zname || bangName))));
        if (!known) {
            const UserText why =
                descent1_ && (xname || zname || bangName)
                    ? userText("doctor.mission.first-line.descent1",
                               "The first line of %1 does not start with name: a Descent I mission file (.msn) takes "
                               "only name, not xname, zname or !name; the games do not list the mission.")
                : zname || bangName
                    ? userText("doctor.mission.first-line.original",
                               "The first line of %1 does not start with name: the original games take only name "
                               "and xname, not %2; the games do not list the mission.")
                    : userText("doctor.mission.first-line",
                               "The first line of %1 does not start with name; the games do not list the mission.");
            add(Severity::Error, "mission.first-line", entry, name, 1, why.inCodePage().arg(name, first.substr(0, 5)),
                userText("doctor.mission.first-line.advice",
                         "Make the first line \"name = \" followed by the mission's name.")
                    .inCodePage());
        } else if (const std::optional<std::string> value = valueOf(first); !value) {
            add(Severity::Error, "mission.name-empty", entry, name, 1,
                userText("doctor.mission.name-empty",
                         "The first line of %1 gives no name after \"=\": the games do not list the mission.")
                    .inCodePage()
                    .arg(name),
                userText("doctor.mission.name-empty.advice", "Write the mission's name after \"=\".").inCodePage());
        } else {
            std::string shown = beforeSemicolon(*value);
            while (!shown.empty() && isBlank(shown.back()))
                shown.pop_back();
            if (!rebirth && shown.size() > MissionNameMax)
                add(Severity::Error, "mission.name-long", entry, name, 1,
                    userText("doctor.mission.name-long",
                             "The mission's name %1 is %2 characters long: the original games show a name longer "
                             "than 25 characters blank.")
                        .inCodePage()
                        .arg(inQuotes(shown), shown.size()),
                    userText("doctor.mission.name-long.advice", "Shorten the name to 25 characters or fewer.").inCodePage());
            else if (rebirth && shown.size() > ListedNameMax)
                add(Severity::Note, "mission.name-long", entry, name, 1,
                    userText("doctor.mission.name-long.list",
                             "The mission's name %1 is %2 characters long: the mission list shows its first 75.")
                        .inCodePage()
                        .arg(inQuotes(shown), shown.size()),
                    userText("doctor.mission.name-long.list.advice",
                             "Shorten the name to 75 characters or fewer (25 for the original games).")
                        .inCodePage());
        }
        // Current engines read the mission file again from its first line, where !name is a
        // "!" directive they do not know.
        if (known && bangName)
            add(Severity::Error, "mission.bang-name", entry, name, 1,
                userText("doctor.mission.bang-name",
                         "The first line starts with !name: current engines list the mission, but on loading it "
                         "take that line for a \"!\" directive they do not know (only !ham is one) and stop with "
                         "\"Failed to parse mission file\": the mission cannot be played.")
                    .inCodePage(),
                userText("doctor.mission.bang-name.advice",
                         "Start the first line with name, or with xname or zname for a mission with robots of its "
                         "own.")
                    .inCodePage());

        // An xname or zname mission brings robots of its own: the games read them from the
        // HAM file named like the mission, and stop when there is none.
        if (known && (xname || zname)) {
            const std::string ham = asciiUpper(hogBaseName(name)) + ".HAM";
            const std::string key = first.substr(0, 5);
            if (const DoctorEntry* e = find(ham); !e)
                add(Severity::Error, "mission.ham-missing", entry, name, 1,
                    userText("doctor.mission.ham-missing",
                             "The first line starts with %1, which marks a mission with robots of its own: the games "
                             "load them from %2 and stop with an error (\"Failed to open HAM file\"), since the "
                             "archive holds none.")
                        .inCodePage()
                        .arg(key, ham),
                    userText("doctor.mission.ham-missing.advice",
                             "Add %1 to the archive, or start the first line with name when the mission has no "
                             "robots of its own.")
                        .inCodePage()
                        .arg(ham));
            else if (zname && e->head != "XHAM")
                add(Severity::Warning, "mission.ham-signature", e->name, name, 1,
                    userText("doctor.mission.ham-signature.zname",
                             "The first line starts with zname, but %1 does not start with the signature XHAM: the "
                             "games load none of its robots.")
                        .inCodePage()
                        .arg(e->name),
                    userText("doctor.mission.ham-signature.zname.advice",
                             "Store the mission's HAM file as the robot editor writes it, or start the first line "
                             "with xname.")
                        .inCodePage());
            else if (xname && e->head == "XHAM")
                add(Severity::Warning, "mission.ham-signature", e->name, name, 1,
                    userText("doctor.mission.ham-signature.xname",
                             "The first line starts with xname, but %1 starts with the signature XHAM, which only a "
                             "zname mission expects: the games read the signature and version as counts of weapons "
                             "and robots and load its robots wrong, or stop.")
                        .inCodePage()
                        .arg(e->name),
                    userText("doctor.mission.ham-signature.xname.advice", "Start the first line with zname.").inCodePage());
        }

        // The mission list reads the first line 79 bytes at most; the rest of a longer one is
        // read as the second line, where the type is looked for.
        const bool typeOnSecondLine = lines.size() > 1 && startsWithNoCase(lines[1], "type");
        if (known && typeOnSecondLine && first.size() > 79)
            add(Severity::Warning, "mission.first-line-long", entry, name, 1,
                userText("doctor.mission.first-line-long",
                         "The first line is %1 characters long: the mission list reads its first 79 and takes the "
                         "rest for the second line, so it does not see the type line and takes the mission for a "
                         "normal one.")
                    .inCodePage()
                    .arg(first.size()),
                userText("doctor.mission.first-line-long.advice",
                         "Shorten the first line to 79 characters (the list shows 75 of the name anyway).")
                    .inCodePage());
        for (size_t i = 2; !typeOnSecondLine && i < lines.size() && known; ++i)
            if (startsWithNoCase(lines[i], "type")) {
                add(Severity::Warning, "mission.type-line", entry, name, static_cast<int>(i) + 1,
                    userText("doctor.mission.type-line",
                             "The type line is line %1: the games read the mission's type only from the second "
                             "line, so they take it for a normal mission.")
                        .inCodePage()
                        .arg(i + 1),
                    userText("doctor.mission.type-line.advice", "Move the type line right after the name line.")
                        .inCodePage());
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
                add(Severity::Error, isLevels ? "mission.num-levels" : "mission.num-secrets", entry, name, lineNo,
                    (isLevels ? userText("doctor.mission.num-levels",
                                         "%1 = %2 is not a number from 0 to 127: the games ignore the line and the "
                                         "levels after it.")
                              : userText("doctor.mission.num-secrets",
                                         "%1 = %2 is not a number from 0 to 127: the games ignore the line and the "
                                         "secret levels after it."))
                        .inCodePage()
                        .arg(key, trimBlanks(*value)),
                    (isLevels ? userText("doctor.mission.num-levels.advice", "Write the number of levels after %1 = .")
                              : userText("doctor.mission.num-secrets.advice",
                                         "Write the number of secret levels after %1 = ."))
                        .inCodePage()
                        .arg(key));
                levelCountFault = levelCountFault || isLevels;
                continue;
            }
            if (isLevels)
                readLevels(name, entry, lines, i, *count, levels);
            else
                readSecrets(name, entry, lines, i, *count, static_cast<unsigned long>(levels.size()), secrets);
        }
        if (levels.empty() && !levelCountFault)
            add(Severity::Error, "mission.no-levels", entry, name, 0,
                userText("doctor.mission.no-levels", "The mission file %1 lists no level: the games fail to load the mission.")
                    .inCodePage()
                    .arg(name),
                userText("doctor.mission.no-levels.advice",
                         "List the levels after \"num_levels = \" and their count (the Mission Wizard writes them).")
                    .inCodePage());

        levelCount_ = levels.size();
        missionKey_ = !known ? "" : xname ? "xname" : zname ? "zname" : "";
        for (const auto& list : {levels, secrets})
            for (const auto& [level, line] : list)
                levelStems_.insert(asciiUpper(level.substr(0, level.find('.'))));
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
                add(Severity::Warning, "mission.levels-short", entry, name, static_cast<int>(keyLine) + 1,
                    userText("doctor.mission.levels-short",
                             "num_levels = %1 but the file ends after %2 level lines: the mission has only those.")
                        .inCodePage()
                        .arg(count, levels.size()),
                    userText("doctor.mission.levels-short.advice", "Correct the count or add the missing level lines.")
                        .inCodePage());
                return;
            }
            ++i;
            const int lineNo = static_cast<int>(i) + 1;
            const std::string level = firstWord(lines[i]);
            if (level.size() > GameNameMax) {
                add(Severity::Error, "mission.level-name-long", entry, name, lineNo,
                    (count - k == 1 ? userText("doctor.mission.level-name-long.one",
                                               "The level name %1 is longer than 12 characters: the games end the "
                                               "level list there and drop %2 level.")
                                    : userText("doctor.mission.level-name-long",
                                               "The level name %1 is longer than 12 characters: the games end the "
                                               "level list there and drop %2 levels."))
                        .inCodePage()
                        .arg(level, count - k),
                    userText("doctor.mission.level-name-long.advice",
                             "Rename the level file to at most 12 characters and correct the line.")
                        .inCodePage());
                return;
            }
            levels.emplace_back(level, lineNo);
        }
    }

    void readSecrets(const std::string& name, const std::string& entry, const std::vector<std::string>& lines, size_t& i,
                     unsigned long count, unsigned long lastLevel, std::vector<std::pair<std::string, int>>& secrets)
    {
        secrets.clear();
        std::vector<unsigned long> links;
        for (unsigned long k = 0; k < count; ++k) {
            if (i + 1 >= lines.size())
                return;
            ++i;
            const int lineNo = static_cast<int>(i) + 1;
            const std::string& line = lines[i];
            const size_t comma = line.find(',');
            if (comma == std::string::npos) {
                add(Severity::Error, "mission.secret-format", entry, name, lineNo,
                    userText("doctor.mission.secret-format",
                             "A secret level line is NAME,LEVEL; without the comma the games drop this secret level "
                             "and the ones after it.")
                        .inCodePage(),
                    userText("doctor.mission.secret-format.advice",
                             "Write the secret level's file name, a comma and the number of the level that leads to "
                             "it.")
                        .inCodePage());
                return;
            }
            const std::string secret = firstWord(line, 0, comma);
            if (secret.size() > GameNameMax) {
                add(Severity::Error, "mission.level-name-long", entry, name, lineNo,
                    userText("doctor.mission.secret-name-long",
                             "The secret level name %1 is longer than 12 characters: the games drop it and the "
                             "secret levels after it.")
                        .inCodePage()
                        .arg(secret),
                    userText("doctor.mission.level-name-long.advice",
                             "Rename the level file to at most 12 characters and correct the line.")
                        .inCodePage());
                return;
            }
            const unsigned long link = leadingNumber(line, comma + 1);
            if (link < 1 || link > lastLevel) {
                add(Severity::Error, "mission.secret-link", entry, name, lineNo,
                    userText("doctor.mission.secret-link",
                             "The secret level %1 is reached from level %2, which is not one of levels 1 to %3: a "
                             "broken secret exit; the games drop it and the secret levels after it.")
                        .inCodePage()
                        .arg(secret, link, lastLevel),
                    (lastLevel == 0 ? userText("doctor.mission.secret-link.advice.nolevels",
                                               "Put num_secrets and its lines after the level list.")
                                    : userText("doctor.mission.secret-link.advice",
                                               "Give the number of the level whose secret exit leads there (1 to "
                                               "%1)."))
                        .inCodePage()
                        .arg(lastLevel));
                return;
            }
            secrets.emplace_back(secret, lineNo);
            links.push_back(link);
        }
        checkSecretOrder(name, entry, secrets, links);
        // The games read as many lines as the count says; a secret level line after them is
        // taken for nothing.
        if (i + 1 < lines.size() && isSecretLine(lines[i + 1]))
            add(Severity::Warning, "mission.secrets-uncounted", entry, name, static_cast<int>(i) + 2,
                userText("doctor.mission.secrets-uncounted",
                         "num_secrets = %1 but the secret level line %2 follows the ones counted: the games read "
                         "only %1 and ignore it, so that secret exit leads nowhere.")
                    .inCodePage()
                    .arg(count, trimBlanks(lines[i + 1])),
                userText("doctor.mission.secrets-uncounted.advice",
                         "Make num_secrets the number of secret level lines after it.")
                    .inCodePage());
    }

    // A secret exit on level L leads, in the Descent II engine, to the secret level of the first
    // line whose level is L or later: if that level is later than L, to the secret level listed
    // before it, or to level 0 when there is none. Descent I takes only an exact match.
    void checkSecretOrder(const std::string& name, const std::string& entry,
                          const std::vector<std::pair<std::string, int>>& secrets, const std::vector<unsigned long>& links)
    {
        for (size_t i = 0; i < links.size(); ++i) {
            size_t j = 0;
            while (j < i && links[j] < links[i])
                ++j;
            if (j == i)
                continue;
            const std::string from = std::to_string(links[i]);
            if (links[j] == links[i])
                add(Severity::Warning, "mission.secret-order", entry, name, secrets[i].second,
                    userText("doctor.mission.secret-order.same",
                             "The secret level %1 is reached from level %2, as is %3 listed before it: the secret "
                             "exit of level %2 always leads to %3, and %1 is never reached.")
                        .inCodePage()
                        .arg(secrets[i].first, from, secrets[j].first),
                    userText("doctor.mission.secret-order.same.advice",
                             "Give each secret level its own level, or delete the line.")
                        .inCodePage());
            else if (j == 0)
                add(descent1_ ? Severity::Warning : Severity::Error, "mission.secret-order", entry, name,
                    secrets[i].second,
                    userText("doctor.mission.secret-order.nowhere",
                             "The secret level %1 (reached from level %2) is listed after %3, reached from the later "
                             "level %4: the Descent II engine reads the list in order and sends the secret exit of "
                             "level %2 to level 0, which does not exist.")
                        .inCodePage()
                        .arg(secrets[i].first, from, secrets[j].first, links[j]),
                    userText("doctor.mission.secret-order.advice",
                             "List the secret levels in the order of the levels they are reached from.")
                        .inCodePage());
            else
                add(Severity::Warning, "mission.secret-order", entry, name, secrets[i].second,
                    userText("doctor.mission.secret-order",
                             "The secret level %1 (reached from level %2) is listed after %3, reached from the later "
                             "level %4: the Descent II engine reads the list in order and sends the secret exit of "
                             "level %2 to %5 instead.")
                        .inCodePage()
                        .arg(secrets[i].first, from, secrets[j].first, links[j], secrets[j - 1].first),
                    userText("doctor.mission.secret-order.advice",
                             "List the secret levels in the order of the levels they are reached from.")
                        .inCodePage());
            return;
        }
    }

    void checkLevel(const std::string& name, int line, const std::string& level, bool secret)
    {
        // The start of each level's finding, "The secret level " or "The level ".
        const std::string what = secret ? userText("doctor.level.what.secret", "The secret level ").inCodePage()
                                        : userText("doctor.level.what", "The level ").inCodePage();
        if (level.empty()) {
            add(Severity::Error, "level.empty", {}, name, line,
                (secret ? userText("doctor.level.empty.secret", "The secret level line is empty: the games cannot load that level.")
                        : userText("doctor.level.empty", "The level line is empty: the games cannot load that level."))
                    .inCodePage(),
                userText("doctor.level.empty.advice", "Write the level's file name on the line, or correct the count.")
                    .inCodePage());
            return;
        }
        const DoctorEntry* e = find(level);
        if (!e) {
            add(Severity::Error, "level.missing", {}, name, line,
                userText("doctor.level.missing", "%1%2 is not in the archive.").inCodePage().arg(what, level),
                userText("doctor.level.missing.advice", "Add %1 to the archive, or correct the line.").inCodePage().arg(level));
            return;
        }
        if (e->head != "LVLP")
            add(Severity::Error, "level.signature", e->name, name, line,
                userText("doctor.level.signature",
                         "%1%2 does not start with the signature LVLP: it is not a level the games can load.")
                    .inCodePage()
                    .arg(what, e->name),
                userText("doctor.level.signature.advice", "Save the level again from the level editor and add it anew.")
                    .inCodePage());
        if (e->head == "LVLP")
            checkLevelHeader(name, line, *e, what);
        const std::string ext = extensionOf(e->name);
        const char* wanted = descent1_ ? "RDL" : "RL2";
        if (ext != wanted)
            add(Severity::Error, "level.kind", e->name, name, line,
                (descent1_ ? userText("doctor.level.kind.descent1",
                                      "%1%2 is not a .rdl file: a Descent I mission (.msn) loads .rdl levels.")
                           : userText("doctor.level.kind", "%1%2 is not a .rl2 file: a Descent II mission (.mn2) loads .rl2 levels."))
                    .inCodePage()
                    .arg(what, e->name),
                (descent1_ ? userText("doctor.level.kind.descent1.advice",
                                      "Use .rdl levels in a .msn mission, or give the mission file the other extension.")
                           : userText("doctor.level.kind.advice",
                                      "Use .rl2 levels in a .mn2 mission, or give the mission file the other extension."))
                    .inCodePage());
    }

    // The level's version against the mission's kind, and the palette a Descent II level
    // names: the engine loads NAME.256 and its textures from NAME.pig, and stops without them.
    void checkLevelHeader(const std::string& name, int line, const DoctorEntry& e, const std::string& what)
    {
        // Versions 1 to 8 are the ones the level editors write; another header is left to the
        // level checks.
        if (e.levelVersion < 1 || e.levelVersion > 8)
            return;
        if (descent1_ && e.levelVersion > 1) {
            add(Severity::Error, "level.version", e.name, name, line,
                userText("doctor.level.version.descent2",
                         "%1%2 is a Descent II level (version %3) in a Descent I mission: Descent I reads only "
                         "version 1 levels and fails on it.")
                    .inCodePage()
                    .arg(what, e.name, e.levelVersion),
                userText("doctor.level.version.descent2.advice",
                         "Use Descent I levels in a .msn mission, or make the mission a Descent II one (.mn2).")
                    .inCodePage());
            return;
        }
        if (!descent1_ && e.levelVersion <= 1) {
            add(Severity::Warning, "level.version", e.name, name, line,
                userText("doctor.level.version.descent1",
                         "%1%2 is a Descent I level (version %3) in a Descent II mission: the Descent II engine "
                         "draws it with the Descent II textures of the same numbers, which are other ones.")
                    .inCodePage()
                    .arg(what, e.name, e.levelVersion),
                userText("doctor.level.version.descent1.advice",
                         "Convert the level to a Descent II level in the level editor, or make the mission a Descent "
                         "I one (.msn).")
                    .inCodePage());
            return;
        }
        if (descent1_ || e.levelPalette.empty())
            return;
        std::string stem = asciiLower(e.levelPalette.substr(0, e.levelPalette.find('.')));
        for (const char* own : {"groupa", "alien1", "alien2", "fire", "ice", "water"})
            if (stem == own)
                return;
        const bool palette = find(stem + ".256") != nullptr;
        const bool pig = find(stem + ".pig") != nullptr;
        if (palette && pig)
            return;
        add(Severity::Error, "level.palette", e.name, name, line,
            (palette || pig ? userText("doctor.level.palette",
                                       "%1%2 names the palette %3, which is not one of the game's (groupa, alien1, "
                                       "alien2, fire, ice, water): the game loads %4.256 and its textures from "
                                       "%4.pig, and stops with \"Failed to open required files\" since the archive "
                                       "lacks %5.")
                            : userText("doctor.level.palette.both",
                                       "%1%2 names the palette %3, which is not one of the game's (groupa, alien1, "
                                       "alien2, fire, ice, water): the game loads %4.256 and its textures from "
                                       "%4.pig, and stops with \"Failed to open required files\" since the archive "
                                       "lacks both."))
                .inCodePage()
                .arg(what, e.name, inQuotes(e.levelPalette), stem, palette ? stem + ".pig" : stem + ".256"),
            userText("doctor.level.palette.advice", "Give the level one of the game's palettes in the level editor.")
                .inCodePage());
    }

    // ---- the briefing ---------------------------------------------------------------

    void checkBriefing()
    {
        const std::string txb = briefingNameFor(in_.archivePath, ".txb");
        const bool rebirth = in_.engine == Engine::Rebirth;
        auto unfound = [&](const DoctorInput::BriefingKey& key) {
            return rebirth ? key.current.empty() : key.original.empty();
        };
        if (in_.endingKey && unfound(*in_.endingKey))
            add(Severity::Warning, "briefing.ending-missing", {}, in_.beside ? in_.beside->name : in_.inside->name,
                in_.endingKey->line,
                (rebirth ? userText("doctor.briefing.ending-missing",
                                    "The mission file's line ending = %1 names no text in the archive (current "
                                    "engines look for %2.tex and %2.txb): the game shows no ending.")
                         : userText("doctor.briefing.ending-missing.dos",
                                    "The mission file's line ending = %1 names no text in the archive (the original "
                                    "games look for %1): the game shows no ending."))
                    .inCodePage()
                    .arg(in_.endingKey->value, in_.endingKey->value.substr(0, 8)),
                userText("doctor.briefing.ending-missing.advice",
                         "Add the ending's text to the archive, or delete the line to show the briefing's section "
                         "after the last level as the ending.")
                    .inCodePage());
        if (in_.briefingKey && unfound(*in_.briefingKey)) {
            const DoctorInput::BriefingKey& key = *in_.briefingKey;
            const std::string stem = key.value.substr(0, 8);
            std::string message;
            if (rebirth && key.current.empty() && !key.original.empty())
                message = userText("doctor.briefing.key-split.current",
                                   "The mission file's line briefing = %1 names %2, but current engines look for "
                                   "%3.tex and %3.txb, which the archive lacks, and show no briefing.")
                              .inCodePage()
                              .arg(key.value, key.original, stem);
            else if (!rebirth && key.original.empty() && !key.current.empty())
                message = userText("doctor.briefing.key-split.original",
                                   "The mission file's line briefing = %1 names %1, which the archive lacks: the "
                                   "original games look for %1 as written and show no briefing.")
                              .inCodePage()
                              .arg(key.value);
            else if (key.current.empty() && key.original.empty())
                message = userText("doctor.briefing.key-missing",
                                   "The mission file's line briefing = %1 names no briefing in the archive: current "
                                   "engines look for %2.tex and %2.txb, the original games look for %1; the game "
                                   "shows no briefing.")
                              .inCodePage()
                              .arg(key.value, stem);
            add(Severity::Warning, key.current.empty() && key.original.empty() ? "briefing.key-missing" : "briefing.key-split",
                {}, in_.beside ? in_.beside->name : in_.inside->name, key.line, message,
                userText("doctor.briefing.key.advice",
                         "Store the briefing as %1 and delete the line: every game finds it under that name.")
                    .inCodePage()
                    .arg(txb));
            if (!in_.briefing)
                return;
        }
        if (!in_.briefing) {
            std::string message = userText("doctor.briefing.missing",
                                           "The archive holds no briefing under the name the games load, %1 (or "
                                           "%2): the game shows no briefing.")
                                      .inCodePage()
                                      .arg(txb, briefingNameFor(in_.archivePath, ".tex"));
            const std::vector<std::string> candidates = briefingCandidates();
            const std::string candidate = candidates.size() == 1 ? candidates.front() : std::string();
            std::string named;
            for (size_t i = 0; i < candidates.size(); ++i)
                named += (i == 0                         ? std::string()
                          : i + 1 == candidates.size() ? userText("doctor.briefing.missing.or", " or ").inCodePage()
                                                       : std::string(", ")) +
                         candidates[i];
            if (!candidates.empty())
                message += userText("doctor.briefing.missing.meant", " %1 may be meant.").inCodePage().arg(named);
            add(Severity::Warning, "briefing.missing", candidate, {}, 0, message,
                (candidates.empty()  ? userText("doctor.briefing.missing.advice",
                                                "Write one with the Briefing Wizard (Tools > Briefing Wizard).")
                 : candidate.empty() ? userText("doctor.briefing.missing.advice.many",
                                                "Rename the one you mean to %2 (tarkun-cli doctor --fix renames "
                                                "neither: it cannot know which).")
                                     : userText("doctor.briefing.missing.advice.one",
                                                "Rename %1 to %2 (tarkun-cli doctor --fix does)."))
                    .inCodePage()
                    .arg(candidate, txb));
            return;
        }
        const DoctorFile& b = *in_.briefing;
        const std::vector<std::string> lines = textLines(b.bytes);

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
            add(Severity::Warning, "briefing.cr", b.name, b.name, crLine,
                (extensionOf(b.name) == "TXB"
                     ? crs == 1 ? userText("doctor.briefing.cr.one",
                                           "The briefing %1 holds %2 carriage-return byte (the first on line %3): "
                                           "the games show them as blank glyphs.")
                                : userText("doctor.briefing.cr",
                                           "The briefing %1 holds %2 carriage-return bytes (the first on line %3): "
                                           "the games show them as blank glyphs.")
                 : crs == 1 ? userText("doctor.briefing.cr.one.descent1",
                                       "The briefing %1 holds %2 carriage-return byte (the first on line %3): "
                                       "Descent I shows them as blank glyphs.")
                            : userText("doctor.briefing.cr.descent1",
                                       "The briefing %1 holds %2 carriage-return bytes (the first on line %3): "
                                       "Descent I shows them as blank glyphs."))
                    .inCodePage()
                    .arg(b.name, crs, crLine),
                userText("doctor.briefing.cr.advice",
                         "Store the briefing again from the TXB editor, which ends lines as the games expect.")
                    .inCodePage());
        if (odd > 0)
            add(Severity::Warning, "briefing.font", b.name, b.name, oddLine,
                (odd == 1 ? userText("doctor.briefing.font.one",
                                     "The briefing %1 holds %2 character outside the games' font (the first, %3, on "
                                     "line %4): the games draw a blank glyph or nothing for them.")
                          : userText("doctor.briefing.font",
                                     "The briefing %1 holds %2 characters outside the games' font (the first, %3, on "
                                     "line %4): the games draw a blank glyph or nothing for them."))
                    .inCodePage()
                    .arg(b.name, odd, hexByte(oddByte), oddLine),
                userText("doctor.briefing.font.advice", "Use only plain ASCII letters, digits and punctuation.")
                    .inCodePage());

        bool inSection = false, background = false, warned = false, d1Code = false;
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
                // $S0, or $S without a number, only closes the section before it.
                section = leadingNumber(s, at + 2);
                inSection = true;
                background = warned = false;
                sectionLine = lineNo;
            }
            for (const char* code : {"$Z", "$D"}) {
                const size_t at = s.find(code);
                if (at == std::string::npos)
                    continue;
                background = true;
                if (descent1_ && !d1Code) {
                    d1Code = true;
                    add(Severity::Warning, "briefing.d1-background", b.name, b.name, lineNo,
                        userText("doctor.briefing.d1-background",
                                 "%1 is a Descent II code: the Descent I engine prints the rest of the line as text "
                                 "over its own screen; only the Descent II engine shows the picture.")
                            .inCodePage()
                            .arg(code),
                        userText("doctor.briefing.d1-background.advice",
                                 "Leave out $Z and $D in a Descent I briefing: its sections show the games' own "
                                 "screens.")
                            .inCodePage());
                }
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
                checkBackground(b.name, lineNo, picture, code[1] == 'Z');
            }
            if (const size_t at = s.find("$B"); at != std::string::npos)
                checkGuyPicture(b.name, lineNo, s.substr(at + 2));
            // A ";" remarks only at the start of a line; blanks print like letters, tabs and "\\" do not.
            const bool textLine = !raw.empty() && raw[0] != '$' && raw[0] != ';' &&
                                  raw.find_first_not_of("\t\\") != std::string::npos;
            // Descent I briefings take their pictures from the games' own table of screens.
            if (textLine && inSection && section > 0 && section <= levelCount_ + 1 && !background && !warned &&
                !descent1_) {
                warned = true;
                add(Severity::Warning, "briefing.background-first", b.name, b.name, lineNo,
                    userText("doctor.briefing.background-first",
                             "Section %1 (line %2) shows text before its background ($Z or $D): the game uses its "
                             "default picture.")
                        .inCodePage()
                        .arg(section, sectionLine),
                    userText("doctor.briefing.background-first.advice",
                             "Put the $Z line naming the section's picture right after $S%1.")
                        .inCodePage()
                        .arg(section));
            }
        }
        const std::vector<Section> sections = sectionsOf(lines);
        if (sections.empty()) {
            add(Severity::Warning, "briefing.no-section", b.name, b.name, 0,
                userText("doctor.briefing.no-section",
                         "The briefing %1 has no section ($S1, $S2, ...): the game shows nothing of it.")
                    .inCodePage()
                    .arg(b.name),
                userText("doctor.briefing.no-section.advice", "Start each level's part with $S and the level's number.")
                    .inCodePage());
            return;
        }
        const bool endingHere = !in_.endingKey || (!unfound(*in_.endingKey) && !in_.ending);
        if (descent1_)
            checkDescent1Sections(b.name, sections);
        checkLastSection(b.name, sections, endingHere);
        if (in_.ending)
            checkEnding(*in_.ending);
    }

    // $B NAME shows NAME.bbm (the name after the blanks, up to the next blank, with ".bbm"
    // added); one the game cannot read shows nothing.
    void checkGuyPicture(const std::string& briefing, int line, const std::string& rest)
    {
        const size_t from = rest.find_first_not_of(' ');
        if (from == std::string::npos)
            return;
        const std::string picture = firstWord(rest, from) + ".bbm";
        if (!pictures_.insert(asciiUpper(picture)).second)
            return;
        const DoctorEntry* e = find(picture);
        if (!e)
            add(Severity::Warning, "briefing.bbm-missing", {}, briefing, line,
                userText("doctor.briefing.bbm-missing", "$B shows the picture %1, which is not in the archive: the game shows no picture there (unless its own data holds one of that name).")
                    .inCodePage()
                    .arg(picture),
                userText("doctor.briefing.bbm-missing.advice", "Add %1 to the archive, or correct the line ($B takes the name without .bbm).")
                    .inCodePage()
                    .arg(picture));
        else if (!e->pictureRefusal.empty())
            add(Severity::Warning, "briefing.bbm-unreadable", e->name, briefing, line,
                userText("doctor.briefing.bbm-unreadable", "$B shows the picture %1, which cannot be read (%2): the game shows no picture there.")
                    .inCodePage()
                    .arg(e->name, e->pictureRefusal),
                userText("doctor.briefing.bbm-unreadable.advice", "Save the picture again as an IFF (.bbm) picture and add it anew.")
                    .inCodePage());
    }

    struct Section {
        unsigned long number = 0;
        int line = 0;
        bool closed = false; // another $S follows
    };

    static std::vector<std::string> textLines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') {
                lines.push_back(text.substr(start, i - start));
                start = i + 1;
            }
        if (start < text.size())
            lines.push_back(text.substr(start));
        return lines;
    }

    // Every $S in the text, in order. The games find a section by the first $S of its number
    // and show it up to the next $S; after the last one they read on past the end of the text.
    static std::vector<Section> sectionsOf(const std::vector<std::string>& lines)
    {
        std::vector<Section> out;
        for (size_t n = 0; n < lines.size(); ++n)
            if (const size_t at = lines[n].find("$S"); at != std::string::npos) {
                if (!out.empty())
                    out.back().closed = true;
                out.push_back({leadingNumber(lines[n], at + 2), static_cast<int>(n) + 1, false});
            }
        return out;
    }

    static const Section* sectionNumbered(const std::vector<Section>& sections, unsigned long number)
    {
        for (const Section& s : sections)
            if (s.number == number)
                return &s;
        return nullptr;
    }

    // The sections a level's briefing shows: for Descent I from the games' own table of screens,
    // for Descent II the level's number.
    std::vector<unsigned long> sectionsShownFor(size_t level) const
    {
        if (!descent1_)
            return {static_cast<unsigned long>(level)};
        std::vector<unsigned long> out;
        for (int section : descent1SectionsFor(static_cast<int>(std::min<size_t>(level, 1000))))
            out.push_back(static_cast<unsigned long>(section));
        return out;
    }

    // Descent I shows each level's screens in the table's order and ends the level's briefing at
    // the first section the text lacks.
    void checkDescent1Sections(const std::string& name, const std::vector<Section>& sections)
    {
        // Sections 1, 2, 3 ... one a level (and perhaps the ending's), as Descent II numbers them;
        // 1 to 4 alone are Descent I's screens before the game.
        std::set<unsigned long> numbers;
        for (const Section& s : sections)
            if (s.number > 0 && s.number <= levelCount_ + 1)
                numbers.insert(s.number);
        const unsigned long highest = numbers.empty() ? 0 : *numbers.rbegin();
        const bool d2Numbering = highest >= 2 && highest != 4 && numbers.size() == highest && levelCount_ >= 2;
        for (size_t level = 1; level <= std::min<size_t>(levelCount_, Descent1LastBriefedLevel); ++level) {
            const std::vector<unsigned long> wanted = sectionsShownFor(level);
            size_t missing = 0;
            while (missing < wanted.size() && sectionNumbered(sections, wanted[missing]))
                ++missing;
            if (missing == wanted.size())
                continue;
            const Section* lost = nullptr;
            for (size_t k = missing + 1; k < wanted.size() && !lost; ++k)
                lost = sectionNumbered(sections, wanted[k]);
            const Section* d2Way = d2Numbering && level > 1 && missing == 0 ? sectionNumbered(sections, level) : nullptr;
            if (!lost && !d2Way)
                continue;
            std::string list;
            for (size_t k = 0; k < wanted.size(); ++k)
                list += (k == 0                       ? std::string("$S")
                         : k + 1 == wanted.size() ? userText("doctor.briefing.d1-section.and", " and $S").inCodePage().arg()
                                                  : std::string(", $S")) +
                        std::to_string(wanted[k]);
            const Section& at = lost ? *lost : *d2Way;
            add(Severity::Error, "briefing.d1-section", name, name, at.line,
                (missing == 0 ? d2Way ? userText("doctor.briefing.d1-section.none.later",
                                                 "Descent I shows level %1 the sections %2 of its table of screens, "
                                                 "not by the level's number: the text lacks $S%3, so level %1 shows "
                                                 "no briefing and the section $S%4 on line %5 is never shown (nor, "
                                                 "most likely, the sections of the levels after it).")
                                      : userText("doctor.briefing.d1-section.none",
                                                 "Descent I shows level %1 the sections %2 of its table of screens, "
                                                 "not by the level's number: the text lacks $S%3, so level %1 shows "
                                                 "no briefing and the section $S%4 on line %5 is never shown.")
                 : d2Way ? userText("doctor.briefing.d1-section.early.later",
                                    "Descent I shows level %1 the sections %2 of its table of screens, not by the "
                                    "level's number: the text lacks $S%3, so level %1's briefing ends early and the "
                                    "section $S%4 on line %5 is never shown (nor, most likely, the sections of the "
                                    "levels after it).")
                         : userText("doctor.briefing.d1-section.early",
                                    "Descent I shows level %1 the sections %2 of its table of screens, not by the "
                                    "level's number: the text lacks $S%3, so level %1's briefing ends early and the "
                                    "section $S%4 on line %5 is never shown."))
                    .inCodePage()
                    .arg(level, list, wanted[missing], at.number, at.line),
                userText("doctor.briefing.d1-section.advice",
                         "Number a Descent I briefing's sections as the games' table does: $S1 to $S4 before level 1, "
                         "then $S5 for level 1, $S6 for level 2 ... (the help page lists the table).")
                    .inCodePage());
            return;
        }
    }

    // A section the game shows that is the text's last reads on past its end.
    void checkLastSection(const std::string& name, const std::vector<Section>& sections, bool endingHere)
    {
        const Section& last = sections.back();
        if (last.number == 0 || sectionNumbered(sections, last.number) != &last)
            return;
        std::string shownBy;
        for (size_t level = 1; level <= levelCount_ && shownBy.empty(); ++level)
            for (unsigned long n : sectionsShownFor(level))
                if (n == last.number)
                    shownBy = userText("doctor.briefing.last-section.level", "before level %1").inCodePage().arg(level);
        const unsigned long endingSection = descent1_ ? 0 : static_cast<unsigned long>(levelCount_) + 1;
        if (shownBy.empty() && endingHere && !descent1_ && last.number == endingSection)
            shownBy = userText("doctor.briefing.last-section.ending2", "as the ending, after the last level").inCodePage();
        if (shownBy.empty() && endingHere && descent1_ && last.number >= 1 && last.number <= 3)
            shownBy = userText("doctor.briefing.last-section.ending1", "as the ending").inCodePage();
        if (shownBy.empty())
            return;
        add(Severity::Warning, "briefing.last-section", name, name, last.line,
            userText("doctor.briefing.last-section",
                     "Section %1 (line %2) is the briefing's last, and the game shows it %3: with no $S after it the "
                     "game reads on past the end of the text into whatever memory follows, printing it as letters, "
                     "until it meets a $S by chance or crashes.")
                .inCodePage()
                .arg(last.number, last.line, shownBy),
            userText("doctor.briefing.last-section.advice",
                     "End the briefing with one more section that no level shows, such as $S99.")
                .inCodePage());
    }

    // An ending of its own (an "ending = NAME" line): Descent II shows its section after the last
    // level's number, Descent I its sections 1 to 3.
    void checkEnding(const DoctorFile& ending)
    {
        const std::vector<Section> sections = sectionsOf(textLines(ending.bytes));
        const unsigned long wanted = descent1_ ? 1 : static_cast<unsigned long>(levelCount_) + 1;
        const Section* s = sectionNumbered(sections, wanted);
        if (!s) {
            add(Severity::Warning, "briefing.ending-section", ending.name, ending.name, 0,
                (descent1_ ? userText("doctor.briefing.ending-section.descent1",
                                      "The ending %1 has no section $S%2: the game shows the ending from $S1 to $S3 "
                                      "and shows nothing of it.")
                           : userText("doctor.briefing.ending-section",
                                      "The ending %1 has no section $S%2: the game shows the ending from the section "
                                      "after the last level's number and shows nothing of it."))
                    .inCodePage()
                    .arg(ending.name, wanted),
                userText("doctor.briefing.ending-section.advice", "Start the ending's text with $S%1.")
                    .inCodePage()
                    .arg(wanted));
            return;
        }
        if (!s->closed)
            add(Severity::Warning, "briefing.last-section", ending.name, ending.name, s->line,
                userText("doctor.briefing.last-section.ending",
                         "Section %1 (line %2) is the last of the ending %3: with no $S after it the game reads on "
                         "past the end of the text into whatever memory follows, printing it as letters, until it "
                         "meets a $S by chance or crashes.")
                    .inCodePage()
                    .arg(wanted, s->line, ending.name),
                userText("doctor.briefing.last-section.ending.advice", "End the ending with one more section, such as $S99.")
                    .inCodePage());
    }

    // The briefings stored under other names; the ending a mission file names is not one.
    std::vector<std::string> briefingCandidates() const
    {
        std::vector<std::string> all;
        for (const DoctorEntry& e : in_.entries)
            if (!e.deleted && extensionOf(e.name) == "TXB" &&
                !(in_.endingKey && equalNoCase(e.name, in_.endingKey->current)))
                all.push_back(e.name);
        return all;
    }

    // What a player sees where a picture cannot be loaded: current engines draw a blank frame
    // and go on with the briefing; the original games stop.
    Severity missingPictureSeverity() const { return in_.engine == Engine::Dos ? Severity::Error : Severity::Warning; }
    std::string missingPictureResult() const
    {
        return in_.engine == Engine::Dos
                   ? userText("doctor.briefing.picture.stop",
                              "the original games stop with an error when they show this section")
                         .inCodePage()
                   : userText("doctor.briefing.picture.blank",
                              "the game shows a blank frame (black, with a thin white border) behind the section's text")
                         .inCodePage();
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
        const DoctorEntry* hi = isBlank(written.front()) || dot == std::string::npos ? nullptr : find(high);
        const std::string advice = userText("doctor.briefing.background-blanks.advice",
                                            "Write the picture's name right after $Z, with nothing after it on the line.")
                                       .inCodePage();
        if (hi)
            add(Severity::Warning, "briefing.background-blanks", hi->name, briefing, line,
                userText("doctor.briefing.background-blanks.hires",
                         "The background name %1 ends in blanks: the games do not find %2 under that name and show "
                         "its high-resolution %3 in every resolution.")
                    .inCodePage()
                    .arg(inQuotes(written), picture, hi->name),
                advice);
        else
            add(missingPictureSeverity(), "briefing.background-blanks", {}, briefing, line,
                (isBlank(written.front())
                     ? userText("doctor.briefing.background-blanks.starts",
                                "The background name %1 starts with blanks: the games look for the picture under "
                                "that name and do not find it; %2.")
                     : userText("doctor.briefing.background-blanks",
                                "The background name %1 ends with blanks: the games look for the picture under that "
                                "name and do not find it; %2."))
                    .inCodePage()
                    .arg(inQuotes(written), missingPictureResult()),
                advice);
    }

    void checkBackground(const std::string& briefing, int line, const std::string& picture, bool z)
    {
        const size_t dot = picture.find('.');
        if (picture.empty() || dot == std::string::npos) {
            add(missingPictureSeverity(), "briefing.background-name", briefing, briefing, line,
                (in_.engine == Engine::Dos
                     ? userText("doctor.briefing.background-name.dos",
                                "The background name %1 has no extension: the games cannot load it.")
                     : userText("doctor.briefing.background-name",
                                "The background name %1 has no extension: the games cannot load it: current engines "
                                "skip the line and show no picture."))
                    .inCodePage()
                    .arg(inQuotes(picture)),
                userText("doctor.briefing.background-name.advice",
                         "Name the picture with its extension, for instance brief01.pcx.")
                    .inCodePage());
            return;
        }
        // Current engines skip a $Z name of 14 characters or more, or of 9 or more before its dot.
        if (z && in_.engine == Engine::Rebirth && (picture.size() >= 14 || dot >= 9)) {
            add(Severity::Warning, "briefing.background-name", briefing, briefing, line,
                userText("doctor.briefing.background-name.long", "The background name %1 is too long for $Z (at most 13 characters, 8 before the dot): the game skips the line and shows no picture.")
                    .inCodePage()
                    .arg(inQuotes(picture)),
                userText("doctor.briefing.background-name.long.advice", "Rename the picture to eight characters, a dot and three.")
                    .inCodePage());
            return;
        }
        // Each picture is reported once, at the first line that names it.
        if (!pictures_.insert(asciiUpper(picture)).second)
            return;
        const std::string high = picture.substr(0, dot) + "b.pcx";
        const DoctorEntry* low = find(picture);
        const DoctorEntry* hi = find(high);
        for (const DoctorEntry* e : {low, hi})
            if (e && !e->pictureRefusal.empty())
                add(missingPictureSeverity(), "briefing.background-unreadable", e->name, briefing, line,
                    (e != hi ? userText("doctor.briefing.background-unreadable",
                                        "The background %1 cannot be shown: %2; %3.")
                     : low   ? userText("doctor.briefing.background-unreadable.hires",
                                        "The background %1 (the high-resolution picture) cannot be shown: %2; for "
                                        "high-resolution players %3.")
                             : userText("doctor.briefing.background-unreadable.hionly",
                                        "The background %1 (the high-resolution picture) cannot be shown: %2; %3."))
                        .inCodePage()
                        .arg(e->name, e->pictureRefusal, missingPictureResult()),
                    userText("doctor.briefing.background-unreadable.advice",
                             "Save the picture again as a 256-colour PCX (version 5, compressed), for instance "
                             "through the gallery, and add it anew.")
                        .inCodePage());
        if (low && hi)
            return;
        if (!low && !hi) {
            if (isStockBackground(picture)) {
                // With the player's data the picture is a fact: the mission's own game's archive,
                // and for a Descent II mission Descent I's as well.
                const GameData* data = in_.gameData;
                const GameNumber game = descent1_ ? GameNumber::Descent1 : GameNumber::Descent2;
                if (data && data->has(game)) {
                    auto holds = [&](GameNumber g) {
                        return data->contains(g, picture) || data->contains(g, asciiUpper(high));
                    };
                    if (holds(game) || (!descent1_ && holds(GameNumber::Descent1)))
                        return; // present in the game's own data
                    add(Severity::Warning, "briefing.stock-background", {}, briefing, line,
                        userText("doctor.briefing.stock-background.absent", "The background %1 is one of the games' own pictures, not in this archive and not in your game's data: players see a blank frame.")
                            .inCodePage()
                            .arg(picture),
                        userText("doctor.briefing.stock-background.absent.advice", "Add %1 and its high-resolution %2 to the archive, or name a picture the game has.")
                            .inCodePage()
                            .arg(picture, asciiUpper(high)));
                    return;
                }
                add(Severity::Note, "briefing.stock-background", {}, briefing, line,
                    (descent1_ ? userText("doctor.briefing.stock-background.descent1",
                                          "The background %1 is one of the games' own pictures, not in this archive: "
                                          "players see it when their game's own archive holds it (Descent I's), else "
                                          "a blank frame.")
                               : userText("doctor.briefing.stock-background",
                                          "The background %1 is one of the games' own pictures, not in this archive: "
                                          "players see it when their game's own archive holds it (Descent II's or, "
                                          "for its Descent I pictures, Descent I's), else a blank frame."))
                        .inCodePage()
                        .arg(picture),
                    userText("doctor.briefing.stock-background.advice",
                             "Nothing to do if that is meant; add the picture and its high-resolution %1 to the "
                             "archive to be sure.")
                        .inCodePage()
                        .arg(asciiUpper(high)));
                return;
            }
            add(missingPictureSeverity(), "briefing.background-missing", {}, briefing, line,
                userText("doctor.briefing.background-missing", "The background %1 is not in the archive, nor its high-resolution %2: %3.")
                    .inCodePage()
                    .arg(picture, asciiUpper(high), missingPictureResult()),
                userText("doctor.briefing.background-missing.advice", "Add %1 and %2 to the archive (a gallery background has both), or name another picture.")
                    .inCodePage()
                    .arg(picture, asciiUpper(high)));
            return;
        }
        if (!hi)
            add(Severity::Warning, "briefing.background-hires", low->name, briefing, line,
                userText("doctor.briefing.background-hires", "The high-resolution %1 of the background %2 is not in the archive: high-resolution players see the low-resolution picture.")
                    .inCodePage()
                    .arg(asciiUpper(high), low->name),
                userText("doctor.briefing.background.advice", "Add %1 to the archive.")
                    .inCodePage()
                    .arg(asciiUpper(high)));
        else
            add(Severity::Warning, "briefing.background-lowres", hi->name, briefing, line,
                userText("doctor.briefing.background-lowres", "The background %1 is not in the archive, only its high-resolution %2: low-resolution players get the large picture.")
                    .inCodePage()
                    .arg(picture, hi->name),
                userText("doctor.briefing.background.advice", "Add %1 to the archive.")
                    .inCodePage()
                    .arg(picture));
    }

    // ---- custom data ----------------------------------------------------------------

    const DoctorFile* customFile(const std::string& name) const
    {
        for (const DoctorFile& f : in_.custom)
            if (equalNoCase(f.name, name))
                return &f;
        return nullptr;
    }

    void checkCustomData()
    {
        // The mission's own robots first: robot replacements may index into them.
        GameTables tables;
        const std::string ham = asciiUpper(hogBaseName(in_.archivePath)) + ".HAM";
        if (const DoctorFile* f = missionKey_.empty() ? nullptr : customFile(ham)) {
            const RobotData robots = readMissionHam(f->bytes, missionKey_ == "zname");
            for (const std::string& fatal : robots.fatal)
                add(Severity::Error, "custom.ham", f->name, f->name, 0,
                    userText("doctor.custom.ham", "The HAM file %1 of this %2 mission: %3.")
                        .inCodePage()
                        .arg(f->name, missionKey_, fatal),
                    userText("doctor.custom.ham.advice", "Save the HAM file again with the robot editor, with fewer new robots, models or bitmaps.")
                        .inCodePage());
            if (!robots.damage.empty())
                add(Severity::Error, "custom.ham-damaged", f->name, f->name, 0,
                    userText("doctor.custom.ham-damaged", "The HAM file %1 is damaged: %2; the game stops with an error reading it on loading the mission.")
                        .inCodePage()
                        .arg(f->name, robots.damage),
                    userText("doctor.custom.ham-damaged.advice", "Save the HAM file again with the robot editor and add it anew.")
                        .inCodePage());
            if (robots.accepted)
                tables = extendedTables(robots);
        }
        const bool d2 = !descent1_;
        for (const DoctorFile& f : in_.custom) {
            const std::string ext = extensionOf(f.name);
            const std::string stem = asciiUpper(f.name.substr(0, f.name.find('.')));
            const bool perLevel = ext == "POG" || ext == "HXM" || ext == "PG1" || ext == "DTX" || ext == "HX1";
            if (!perLevel)
                continue;
            const bool ownKind = (ext == "POG" || ext == "HXM") == d2;
            if (!ownKind) {
                add(Severity::Warning, "custom.kind", f.name, f.name, 0,
                    (d2 ? userText("doctor.custom.kind.descent1",
                                   "%1 is Descent I custom data: a Descent II mission loads .pog and .hxm files, and "
                                   "never this one.")
                        : userText("doctor.custom.kind.descent2",
                                   "%1 is Descent II custom data: a Descent I mission loads .pg1, .dtx and .hx1 files, "
                                   "and never this one."))
                        .inCodePage()
                        .arg(f.name),
                    (d2 ? userText("doctor.custom.kind.descent1.advice", "Convert it to a .pog or .hxm file.")
                        : userText("doctor.custom.kind.descent2.advice", "Convert it to a .pg1 or .hx1 file."))
                        .inCodePage());
                continue;
            }
            if (!levelStems_.contains(stem)) {
                add(Severity::Warning, "custom.unused", f.name, f.name, 0,
                    userText("doctor.custom.unused", "%1 is named after no level of the mission: the engine loads the .%2 file named like each level as it loads that level, and never this one.")
                        .inCodePage()
                        .arg(f.name, asciiLower(ext)),
                    userText("doctor.custom.unused.advice", "Name it like the level it belongs to (LEVEL01.%1 for LEVEL01), or delete it.")
                        .inCodePage()
                        .arg(ext));
                continue;
            }
            if (ext == "POG")
                checkPog(f);
            else if (ext == "HXM")
                checkHxm(f, tables);
            else if (ext == "HX1")
                checkHx1(f);
            else
                checkD1Textures(f);
        }
        checkSongLists();
    }

    void checkPog(const DoctorFile& f)
    {
        const PogFile pog = readPog(f.bytes);
        if (!pog.accepted && pog.damage.empty()) {
            add(Severity::Warning, "custom.pog-signature", f.name, f.name, 0,
                userText("doctor.custom.pog-signature", "%1 starts with \"%2\" version %3, not DPOG version 1: the engine ignores it without a word, and the level shows the game's own textures.")
                    .inCodePage()
                    .arg(f.name, pog.signature, pog.version),
                userText("doctor.custom.pog-signature.advice", "Save the textures again as a POG file (DPOG, version 1).")
                    .inCodePage());
            return;
        }
        if (!pog.damage.empty())
            add(Severity::Error, "custom.pog-damaged", f.name, f.name, 0,
                userText("doctor.custom.pog-damaged", "%1 is damaged: %2; the game stops with an error reading it on loading the level.")
                    .inCodePage()
                    .arg(f.name, pog.damage),
                userText("doctor.custom.pog-damaged.advice", "Save the textures again and add the POG file anew.")
                    .inCodePage());
        for (const std::string& fault : pog.faults) {
            const bool index = fault.find("texture slots") != std::string::npos;
            add(index ? Severity::Error : Severity::Warning, index ? "custom.pog-index" : "custom.pog-data", f.name,
                f.name, 0,
                (index ? userText("doctor.custom.pog-index", "%1, %2: the game may crash on loading the level.")
                       : userText("doctor.custom.pog-data", "%1, %2."))
                    .inCodePage()
                    .arg(f.name, fault),
                userText("doctor.custom.pog-data.advice",
                         "Save the textures again from the texture tool and add the POG file anew.")
                    .inCodePage());
        }
    }

    void checkHxm(const DoctorFile& f, const GameTables& tables)
    {
        const RobotData hxm = readHxm(f.bytes, tables);
        for (const std::string& fatal : hxm.fatal)
            add(Severity::Error, "custom.hxm", f.name, f.name, 0,
                userText("doctor.custom.hxm", "The robot replacements %1: %2 on loading the level.")
                    .inCodePage()
                    .arg(f.name, fatal),
                userText("doctor.custom.hxm.advice", "Save the robot replacements again with the robot editor, for the robots this mission has.")
                    .inCodePage());
        if (!hxm.damage.empty())
            add(Severity::Error, "custom.hxm-damaged", f.name, f.name, 0,
                userText("doctor.custom.hxm-damaged", "The robot replacements %1 are damaged: %2; the game stops with an error reading them on loading the level.")
                    .inCodePage()
                    .arg(f.name, hxm.damage),
                userText("doctor.custom.robots.advice", "Save the robot replacements again with the robot editor and add them anew.")
                    .inCodePage());
    }

    // Descent I loads a level's .pg1, then its .dtx, both as a POG or a PIG file. A read past
    // the end stops the game; anything else it cannot use it drops without a word.
    void checkD1Textures(const DoctorFile& f)
    {
        const D1TextureFile t = readD1Textures(f.bytes);
        if (!t.fatal.empty())
            add(Severity::Error, "custom.pg1-damaged", f.name, f.name, 0,
                userText("doctor.custom.pg1-damaged", "%1 is damaged: %2 on loading the level.")
                    .inCodePage()
                    .arg(f.name, t.fatal),
                userText("doctor.custom.pg1.advice", "Save the textures again and add the file anew.")
                    .inCodePage());
        if (!t.ignored.empty())
            add(Severity::Warning, "custom.pg1-signature", f.name, f.name, 0,
                userText("doctor.custom.pg1-signature", "The game ignores %1: %2, and the level shows the game's own textures.")
                    .inCodePage()
                    .arg(f.name, t.ignored),
                userText("doctor.custom.pg1-signature.advice", "Save the textures again as a POG file (DPOG, version 1) or a Descent I PIG file.")
                    .inCodePage());
        for (const std::string& fault : t.indexFaults)
            add(Severity::Error, "custom.pg1-index", f.name, f.name, 0,
                userText("doctor.custom.pog-index", "%1, %2: the game may crash on loading the level.")
                    .inCodePage()
                    .arg(f.name, fault),
                userText("doctor.custom.pg1-index.advice", "Save the textures again for Descent I's bitmaps and add the file anew.")
                    .inCodePage());
        for (const std::string& fault : t.dataFaults)
            add(Severity::Warning, "custom.pg1-data", f.name, f.name, 0,
                userText("doctor.custom.pg1-data", "%1, %2: the game shows garbage in its place and loads none of the file's textures and sounds after it.")
                    .inCodePage()
                    .arg(f.name, fault),
                userText("doctor.custom.pg1.advice", "Save the textures again and add the file anew.")
                    .inCodePage());
    }

    void checkHx1(const DoctorFile& f)
    {
        const D1RobotFile d = readHx1(f.bytes);
        if (!d.fatal.empty())
            add(Severity::Error, "custom.hx1-damaged", f.name, f.name, 0,
                userText("doctor.custom.hx1-damaged", "The robot replacements %1 are damaged: %2 on loading the level.")
                    .inCodePage()
                    .arg(f.name, d.fatal),
                userText("doctor.custom.robots.advice", "Save the robot replacements again with the robot editor and add them anew.")
                    .inCodePage());
        if (!d.ignored.empty())
            add(Severity::Warning, "custom.hx1-signature", f.name, f.name, 0,
                userText("doctor.custom.hx1-signature", "The game ignores the robot replacements %1: %2, and the level's robots stay the game's own.")
                    .inCodePage()
                    .arg(f.name, d.ignored),
                userText("doctor.custom.hx1-signature.advice", "Save the robot replacements again with the robot editor (HMX!, version 1).")
                    .inCodePage());
        if (!d.cut.empty())
            add(Severity::Warning, "custom.hx1-cut", f.name, f.name, 0,
                userText("doctor.custom.hx1-cut", "The robot replacements %1: %2; the engine stops reading there, and what comes after it stays the game's own.")
                    .inCodePage()
                    .arg(f.name, d.cut),
                userText("doctor.custom.robots.advice", "Save the robot replacements again with the robot editor and add them anew.")
                    .inCodePage());
        for (const std::string& skipped : d.skipped)
            add(Severity::Warning, "custom.hx1-index", f.name, f.name, 0,
                userText("doctor.custom.hx1-index", "The robot replacements %1: %2, and that replacement never shows.")
                    .inCodePage()
                    .arg(f.name, skipped),
                userText("doctor.custom.hx1-index.advice", "Save the robot replacements again for Descent I's tables (30 robots, 600 joints, 85 models, 210 object bitmaps).")
                    .inCodePage());
    }

    // Current engines read dxx-r.sng when the mission has one, else descent.sng; the original
    // games read descent.sng and play only .hmp songs.
    void checkSongLists()
    {
        const DoctorFile* rebirthList = customFile("dxx-r.sng");
        const DoctorFile* plainList = customFile("descent.sng");
        const bool dos = in_.engine == Engine::Dos;
        const DoctorFile* read = dos ? plainList : rebirthList ? rebirthList : plainList;
        if (!dos && rebirthList && plainList)
            add(Severity::Note, "custom.songs-both", plainList->name, plainList->name, 0,
                userText("doctor.custom.songs-both", "The archive holds both %1 and %2: current engines play the songs of %1 only, the original games those of %2.")
                    .inCodePage()
                    .arg(rebirthList->name, plainList->name),
                userText("doctor.custom.songs-both.advice", "Nothing to do if that is meant: list in %1 only .hmp songs.")
                    .inCodePage()
                    .arg(plainList->name));
        if (!read)
            return;
        for (const SongListLine& song : readSongList(read->bytes, dos)) {
            if (song.why != SongProblem::None) {
                add(Severity::Warning, "custom.song-line", read->name, read->name, song.line,
                    userText("doctor.custom.song-line", "The song %1: %2; the engine drops the line, and every song after it moves up one place.")
                        .inCodePage()
                        .arg(inQuotes(song.name), droppedText(song.why, dos)),
                    userText("doctor.custom.song-line.advice", "Write one song file name (at most 15 characters, with its extension) on each line.")
                        .inCodePage());
                continue;
            }
            // With the player's game data known, its findings say whether the game has the song.
            if ((in_.gameData && in_.gameData->any()) || !songIsMissing(song.name, find(song.name) != nullptr, std::nullopt))
                continue;
            add(Severity::Warning, "custom.song-missing", read->name, read->name, song.line,
                userText("doctor.custom.song-missing", "The song %1 is not in the archive: where the list has it, the game plays no music (unless the player's own game data holds it).")
                    .inCodePage()
                    .arg(song.name),
                userText("doctor.level.missing.advice", "Add %1 to the archive, or correct the line.")
                    .inCodePage()
                    .arg(song.name));
        }
    }

    static std::string droppedText(SongProblem why, bool hmpOnly)
    {
        switch (why) {
        case SongProblem::None:
            break;
        case SongProblem::NoName:
            return userText("doctor.song.blank", "the line starts with a blank, so it names no song").inCodePage();
        case SongProblem::TooLong:
            return userText("doctor.song.long", "the name is longer than 15 characters").inCodePage();
        case SongProblem::NoExtension:
            return userText("doctor.song.noDot", "the name has no dot").inCodePage();
        case SongProblem::NotPlayable:
            return hmpOnly ? userText("doctor.song.hmpOnly", "the original games play only .hmp songs").inCodePage()
                           : userText("doctor.song.kind", "the engine plays only .hmp, .mid, .ogg, .flac and .mp3 songs")
                                 .inCodePage();
        }
        return "";
    }

    const DoctorInput& in_;
    std::vector<Finding> out_;
    std::set<std::string> levelStems_;
    std::string missionKey_;
    // Upper-case names of the pictures already looked at, which keeps a background used in many
    // sections from being reported many times.
    std::set<std::string> pictures_;
    // True for a .msn mission. It decides which first lines and level files are right, and turns
    // off the briefing checks that concern $Z and $D backgrounds placed after text and the last
    // section.
    bool descent1_ = false;
    // The number of levels in the final list, 0 when there is no mission file or no usable list.
    size_t levelCount_ = 0;
};

// The last "briefing = NAME" (or "ending = NAME") line of a mission file whose name the games
// take (shorter than 13 characters); level lines are not looked at.
std::optional<DoctorInput::BriefingKey> briefingKeyOf(const std::string& bytes, std::string_view token)
{
    std::optional<DoctorInput::BriefingKey> key;
    const std::vector<std::string> lines = splitTextLines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!startsWithNoCase(lines[i], token))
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

void takeLevelHeader(const std::string& b, DoctorEntry& d)
{
    const LevelHeaderResult header = readLevelHeader(b);
    d.levelVersion = header.version;
    d.levelPalette = header.palette;
}

// Up to limit bytes of entry index's data.
std::string entryBytes(File& archive, const HogEntry& e, int32_t limit)
{
    // A negative size from a damaged header becomes 0 instead of turning into a huge unsigned
    // length.
    const int32_t n = std::max<int32_t>(0, std::min(e.size, limit));
    std::string bytes(static_cast<size_t>(n), '\0');
    // Shortened to what was really read, so an entry cut off by the end of the file does not
    // appear to end in NUL bytes.
    bytes.resize(archive.readAt(e.offset, bytes.data(), bytes.size()));
    return bytes;
}

// The briefing's text as the games decode it: byte for byte, no carriage returns added, and
// every byte but a line feed turned back by the rule (so an encoded 0x00 is 0xA7, and the 0xAA
// no encoder of ours writes is a carriage return).
std::string gameDecoded(const std::string& encoded)
{
    // One byte in gives one byte out, so the result has the length of the encoded text, and its
    // line feeds stay at the same places.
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
    // Everything from the first dot on goes, then the rest is cut to eight characters: a base name
    // MYMISSION with ".txb" gives MYMISSIO.txb. The extension is added in the letter case in which
    // it was passed.
    std::string base = hogBaseName(archivePath);
    if (const size_t dot = base.find('.'); dot != std::string::npos)
        base.erase(dot);
    return base.substr(0, 8) + ext;
}

const char* severityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Note:
        break;
    }
    return "note";
}

const char* engineName(Engine engine)
{
    return engine == Engine::Dos ? "dos" : "rebirth";
}

std::optional<Engine> engineNamed(const std::string& name)
{
    if (name == "rebirth")
        return Engine::Rebirth;
    if (name == "dos")
        return Engine::Dos;
    return std::nullopt;
}

bool gatherMission(HogArchive& hog, DoctorInput& input, Engine engine)
{
    input = DoctorInput{};
    input.engine = engine;
    input.archivePath = utf8ToCp1252(hog.fileName(), '?');
    input.overflow = hog.overflowCount();
    if (hog.isDamaged()) {
        input.damage = utf8ToCp1252(hog.damageText(), '?');
        input.damagedEntry = hog.cutEntryIndex() != 0 ? hog.cutEntryName() : std::string();
        input.damageInHeader = hog.cutEntryIndex() == 0 && hog.negativeSizeOffset() == 0;
    }
    std::string besideExt;
    for (const char* ext : {".MSN", ".MN2"}) {
        const std::string path = missionFilePathFor(hog.fileName(), ext);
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
        std::optional<File> archive = hog.holdsWriteLock() ? File(hog.fileName(), File::Mode::Read)
                                                           : openLocked(hog.fileName(), File::Mode::Read, false);
        if (hog.seenIdentity().known() && identityOf(*archive) != hog.seenIdentity()) {
            hog.feedback().message(userText("doctor.changed", "The file %1 was changed by another program since it was read.\nNothing was checked: "
                                            "check it again.").arg(hog.fileName()));
            return false;
        }
        for (int i = 1; i <= hog.entryCount(); ++i) {
            const HogEntry& e = hog.entry(i);
            DoctorEntry d{e.name, e.size, !e.name.empty() && e.name[0] == StaleMarker, {}, {}, -1, {}};
            if (!d.deleted)
                d.head = entryBytes(*archive, e, 4);
            if (!d.deleted && (extensionOf(e.name) == "RL2" || extensionOf(e.name) == "RDL"))
                takeLevelHeader(entryBytes(*archive, e, 64), d);
            if (!d.deleted && extensionOf(e.name) == "BBM")
                if (const PictureResult iff = readIff(entryBytes(*archive, e, PictureReadLimit)); !iff)
                    d.pictureRefusal =
                        iff.error.empty() ? userText("doctor.picture.unread", "it does not read").inCodePage().arg() : iff.error;
            if (!d.deleted && extensionOf(e.name) == "PCX")
                d.pictureRefusal =
                    gamePcxRefusal(entryBytes(*archive, e, PictureReadLimit), engine == Engine::Dos).value_or("");
            input.entries.push_back(std::move(d));
        }
        for (DoctorSong& song : gatherSongs(hog, *archive))
            input.songFaults.emplace_back(std::move(song.name), std::move(song.fault));
        BriefingFitInput fit = gatherBriefingFit(hog, *archive);
        input.descent1 = fit.descent1;
        input.lowFont = std::move(fit.lowFont);
        input.highFont = std::move(fit.highFont);
        input.songsNotInArchive = gatherSongListSongs(hog, *archive);
        const std::string base = hogBaseName(hog.fileName());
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
        // The entry a "briefing" or "ending" line makes the chosen engine load, noting what each
        // engine would load.
        auto resolve = [&](DoctorInput::BriefingKey& key) {
            for (const char* ext : {".tex", ".txb"})
                if (const int index = findable(key.value.substr(0, 8) + ext); index > 0 && key.current.empty())
                    key.current = hog.entry(index).name;
            if (const int index = findable(key.value); index > 0)
                key.original = hog.entry(index).name;
            const std::string& chosen = engine == Engine::Dos ? key.original : key.current;
            return chosen.empty() ? 0 : hog.indexOf(chosen);
        };
        int briefing = 0;
        if (input.beside || input.inside) {
            const std::string& text = input.beside ? input.beside->bytes : input.inside->bytes;
            input.briefingKey = briefingKeyOf(text, "briefing");
            input.endingKey = briefingKeyOf(text, "ending");
        }
        if (input.briefingKey) {
            briefing = resolve(*input.briefingKey);
        } else {
            for (const char* ext : {".TEX", ".TXB"})
                if (const int index = findable(briefingNameFor(hog.fileName(), ext)); index > 0 && briefing == 0)
                    briefing = index;
        }
        auto decoded = [&](const HogEntry& e) {
            std::string bytes = entryBytes(*archive, e, TextReadLimit);
            return DoctorFile{e.name, extensionOf(e.name) == "TXB" ? gameDecoded(bytes) : bytes};
        };
        // Custom data, read whole (as the engine reads it).
        for (int i = 1; i <= hog.entryCount(); ++i) {
            const HogEntry& e = hog.entry(i);
            const std::string ext = extensionOf(e.name);
            const bool custom = ext == "POG" || ext == "HXM" || ext == "PG1" || ext == "DTX" || ext == "HX1" ||
                                ext == "HAM" || equalNoCase(e.name, "descent.sng") || equalNoCase(e.name, "dxx-r.sng");
            if (custom && !(e.name.empty() || e.name[0] == StaleMarker) && e.name.size() <= GameNameMax)
                input.custom.push_back(DoctorFile{e.name, entryBytes(*archive, e, CustomReadLimit)});
        }
        if (input.endingKey)
            if (const int ending = resolve(*input.endingKey); ending > 0 && ending != briefing)
                input.ending = decoded(hog.entry(ending));
        if (briefing > 0) {
            input.briefing = decoded(hog.entry(briefing));
        }
    } catch (const FileError& e) {
        hog.feedback().error(e.what());
        return false;
    }
    return true;
}

std::vector<Finding> diagnoseMission(const DoctorInput& input)
{
    return Diagnosis(input).run();
}

std::optional<std::vector<Finding>> checkMission(HogArchive& hog, Engine engine, const GameData* gameData)
{
    DoctorInput input;
    if (!gatherMission(hog, input, engine))
        return std::nullopt;
    input.gameData = gameData;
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

    std::string briefings;
    int briefingCount = 0;
    for (const DoctorEntry& e : input.entries)
        if (!e.deleted && extensionOf(e.name) == "TXB" && !(input.endingKey && equalNoCase(e.name, input.endingKey->current))) {
            briefings += (briefingCount++ == 0 ? std::string() : userText("doctor.fix.and", " and ").inCodePage().arg()) + e.name;
        }
    const Finding* f = has("briefing.missing");
    const std::string base = hogBaseName(hog.fileName());
    const bool asciiName = std::none_of(base.begin(), base.end(), [](char c) { return static_cast<unsigned char>(c) > 126; });
    if (f && !f->entry.empty() && !asciiName) {
        tell(userText("doctor.fix.briefing.nonAscii",
                      "Renamed no briefing: the archive's name has letters outside ASCII, and the name the games load "
                      "the briefing by depends on the player's system; rename the archive first.")
                 .inCodePage());
        f = nullptr;
    }
    if (f && f->entry.empty() && briefingCount > 1)
        tell(userText("doctor.fix.briefing.many",
                      "Renamed no briefing: %1 could each be the one meant as %2; rename the one you mean.")
                 .inCodePage()
                 .arg(briefings, briefingNameFor(hog.fileName(), ".txb")));
    else if (f && !f->entry.empty()) {
        const std::string target = briefingNameFor(hog.fileName(), ".txb");
        if (hog.renameEntry(f->entry, target))
            tell(userText("doctor.fix.briefing.renamed", "Renamed %1 to %2, the name the games load the briefing by.")
                     .inCodePage()
                     .arg(f->entry, target));
        else
            ok = false;
    }
    const Finding* insideOnly = has("mission.inside-only");
    if (insideOnly && hog.indexOf(base + ".MSN") > 0 && hog.indexOf(base + ".MN2") > 0) {
        tell(userText("doctor.fix.mission.both",
                      "Copied no mission file out: the archive holds both %1 and %2, and either could be the one "
                      "meant; extract the one you mean beside the archive.")
                 .inCodePage()
                 .arg(hog.entry(hog.indexOf(base + ".MSN")).name, hog.entry(hog.indexOf(base + ".MN2")).name));
        insideOnly = nullptr;
    }
    if (const Finding* f = insideOnly) {
        const std::string path = missionFilePathFor(hog.fileName(), "." + extensionOf(f->entry));
        if (!fileExists(path) && hog.extractFile(f->entry, path, false))
            tell(userText("doctor.fix.mission.copied", "Copied the mission file %1 out beside the archive as %2.")
                     .inCodePage()
                     .arg(f->entry, path));
        else
            ok = false;
    }
    if (has("archive.deleted")) {
        int deleted = 0;
        for (const DoctorEntry& e : input.entries)
            deleted += e.deleted;
        if (hog.reWriteHog(SortKey::None, SortOrder::Ascending))
            tell((deleted == 1 ? userText("doctor.fix.rewritten.one", "Re-wrote the archive without its %1 deleted entry.")
                               : userText("doctor.fix.rewritten", "Re-wrote the archive without its %1 deleted entries."))
                     .inCodePage()
                     .arg(deleted));
        else
            ok = false;
    }
    return done;
}

} // namespace tarkun
