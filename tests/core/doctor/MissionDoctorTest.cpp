// The mission doctor on small archives built here: a sound mission, then one fault each.
#include "briefing/codec/TxbCodec.h"
#include "common/UserText.h"
#include "support/LevelWriter.h"
#include "doctor/MissionDoctor.h"
#include "gamedata/GameData.h"
#include "mission/BriefingGenerator.h"
#include "mission/MissionFile.h"
#include "picture/PcxPicture.h"
#include "support/CustomDataBuilders.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

// Levels as the games read them, whole: the doctor reads a level to its end.
std::string levelWithPalette(const std::string& palette)
{
    TestLevel level = secretExitLevel();
    level.palette = palette;
    return writeLevel(level);
}
const std::string Level = writeLevel(twoSegmentLevel()); // a sound level
const std::string DescentILevel = writeLevel(twoSegmentLevel(true));

// A 256-colour PCX of 4 x 2 pixels, as the games take a background.
std::string smallPicture()
{
    IndexedImage image;
    image.width = 4;
    image.height = 2;
    image.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    return encodePcx(image);
}
const std::string Picture = smallPicture();

// An HMP song of one note: the header, an empty first track and one with a note and the end.
std::string hmpSong()
{
    std::string s(0x308, '\0');
    s.replace(0, 8, "HMIMIDIP");
    s[0x30] = 2;
    s[0x38] = 120;
    for (const std::string& t : {std::string(), std::string("\x80\x90\x3C\x64\x80\xFF\x2F\x00", 8)}) {
        std::string header(12, '\0');
        header[4] = static_cast<char>(t.size() + 12);
        s += header + t;
    }
    return s;
}

struct MissionCase {
    std::vector<EntrySpec> Entries;
    // With no value no file is written beside the archive, which is different from an empty file.
    std::optional<std::string> beside; // the mission file beside the archive
    std::string besideName = "TRIP.MN2";
    std::string archiveName = "TRIP.HOG";
    // For the cut entry these are 20 bytes: 13 of name, four of size holding 100, and three of
    // data.
    std::string tail; // bytes after the last entry (a damaged archive)

    EntrySpec* entry(const std::string& name)
    {
        for (EntrySpec& e : Entries)
            if (e.name == name)
                return &e;
        return nullptr;
    }
    void remove(const std::string& name)
    {
        std::erase_if(Entries, [&](const EntrySpec& e) { return e.name == name; });
    }
    // Sets the mission text beside the archive and inside it alike.
    void setMission(const std::string& text)
    {
        beside = text;
        entry("TRIP.MN2")->data = text;
        // A mission that links no secret level to the first level has no secret exit there.
        if (text.find(",1\r\n") == std::string::npos && entry("LEVEL01.RL2"))
            entry("LEVEL01.RL2")->data = Level;
    }
    void setBriefing(const std::string& plain) { entry("TRIP.TXB")->data = encodeTxb(plain); }
};

const std::string SoundMissionText = "name = The Trip ; a remark\r\ntype = normal\r\nnum_levels = 2\r\nLEVEL01.RL2\r\n"
                                     "LEVEL02.RL2\r\nnum_secrets = 1\r\nSECRET.RL2,1\r\n\r\nMNX = yes\r\n";
const std::string SoundBriefing = "; comment\n$S1\n$D1 sky.pcx 0 3 20 22 257 177\n$Zsky.pcx\n$T 70\nWelcome.\n$P\n"
                                  "More.\n$S2\n$Zsky.pcx\nOn.\n$S50\n";

MissionCase soundMission()
{
    MissionCase m;
    m.Entries = {{"LEVEL01.RL2", writeLevel(secretExitLevel())}, {"LEVEL02.RL2", Level}, {"SECRET.RL2", Level},
                 {"TRIP.MN2", SoundMissionText}, {"TRIP.TXB", encodeTxb(SoundBriefing)},
                 {"SKY.PCX", Picture},   {"SKYB.PCX", Picture}};
    m.beside = SoundMissionText;
    return m;
}

std::vector<Finding> Check(const MissionCase& m, TempDir& dir, const GameData* gameData = nullptr)
{
    writeFile(dir.file(m.archiveName), hogBytes(m.Entries) + m.tail);
    if (m.beside)
        writeFile(dir.file(m.besideName), *m.beside);
    RecordingFeedback feedback;
    HogArchive hog(feedback);
    EXPECT_TRUE(hog.openHog(dir.file(m.archiveName)));
    std::optional<std::vector<Finding>> findings = checkMission(hog, Engine::Rebirth, gameData);
    EXPECT_TRUE(findings.has_value());
    EXPECT_EQ(feedback.messages.empty(), m.tail.empty()); // damage is also told on reading
    return findings.value_or(std::vector<Finding>{});
}

// Gives one line for each finding, used as the failure text so that unexpected findings can be
// read without a debugger.
std::string describe(const std::vector<Finding>& findings)
{
    std::string out;
    for (const Finding& f : findings)
        out += std::string(severityName(f.severity)) + " " + f.code + " [" + f.entry + "|" + f.file + ":" +
               std::to_string(f.line) + "] " + f.message + " / " + f.advice + "\n";
    return out;
}

// Guards the base case: if this fails, the one-finding checks further down fail with it.
TEST(MissionDoctor, SoundMissionHasNoFindings)
{
    TempDir dir;
    std::vector<Finding> findings = Check(soundMission(), dir);
    EXPECT_TRUE(findings.empty()) << describe(findings);
}

// One way to spoil a sound mission, with the single finding it must lead to.
struct FaultCase {
    const char* name;
    // Changes the mission in memory, before it is written to disk.
    std::function<void(MissionCase&)> Break;
    Severity severity;
    const char* code;
    const char* entry; // the entry named, "" for none
    const char* file;
    // 0 stands for a finding about no particular line.
    int line;
    const char* mentions; // a text the message or advice holds
};

std::vector<FaultCase> faults()
{
    using S = Severity;
    auto mission = [](std::string text) { return [text](MissionCase& m) { m.setMission(text); }; };
    // Each briefing ends with a section no level shows, as the games need.
    auto briefing = [](std::string text) { return [text](MissionCase& m) { m.setBriefing(text + "$S50\n"); }; };
    const std::string head = "name = The Trip\r\ntype = normal\r\n";
    return {
        {"no mission file", [](MissionCase& m) { m.beside.reset(); m.remove("TRIP.MN2"); }, S::Error, "mission.missing",
         "", "", 0, "Mission Wizard"},
        {"only inside", [](MissionCase& m) { m.beside.reset(); }, S::Warning, "mission.inside-only", "TRIP.MN2",
         "TRIP.MN2", 0, "beside"},
        {"beside differs", [](MissionCase& m) { m.entry("TRIP.MN2")->data += ";old\r\n"; }, S::Warning,
         "mission.differs", "TRIP.MN2", "TRIP.MN2", 0, "differs"},
        {"first line", mission("title = x\r\n" + SoundMissionText), S::Error, "mission.first-line", "", "TRIP.MN2",
         1, "do not list"},
        {"empty name", mission("name =   \r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n"), S::Error,
         "mission.name-empty", "", "TRIP.MN2", 1, "no name"},
        {"long name", mission("name = " + std::string(76, 'x') + "\r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n"),
         S::Note, "mission.name-long", "", "TRIP.MN2", 1, "first 75"},
        {"!name first line", mission("!name = The Trip\r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n"),
         S::Error, "mission.bang-name", "", "TRIP.MN2", 1, "Failed to parse mission file"},
        {"secret levels out of order, first one later",
         [head](MissionCase& m) {
             m.Entries.push_back({"SECRET2.RL2", Level});
             m.entry("LEVEL02.RL2")->data = writeLevel(secretExitLevel());
             m.setMission(head + "num_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\nnum_secrets = 2\r\nSECRET.RL2,2\r\n"
                                 "SECRET2.RL2,1\r\n");
         },
         S::Error, "mission.secret-order", "", "TRIP.MN2", 8, "level 0"},
        {"two secret levels from one level",
         [head](MissionCase& m) {
             m.Entries.push_back({"SECRET2.RL2", Level});
             m.setMission(head + "num_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\nnum_secrets = 2\r\nSECRET.RL2,1\r\n"
                                 "SECRET2.RL2,1\r\n");
         },
         S::Warning, "mission.secret-order", "", "TRIP.MN2", 8, "never reached"},
        {"ending line naming nothing", [](MissionCase& m) { m.setMission(SoundMissionText + "ending = gone\r\n"); },
         S::Warning, "briefing.ending-missing", "", "TRIP.MN2", 10, "no ending"},
        {"ending without its section",
         [](MissionCase& m) {
             m.setMission(SoundMissionText + "ending = trip_end\r\n");
             m.Entries.push_back({"TRIP_END.TXB", encodeTxb("$S1\n$Zsky.pcx\nThe end.\n$S99\n")});
         },
         S::Warning, "briefing.ending-section", "TRIP_END.TXB", "TRIP_END.TXB", 0, "$S3"},
        {"ending section left open",
         [](MissionCase& m) {
             m.setMission(SoundMissionText + "ending = trip_end\r\n");
             m.Entries.push_back({"TRIP_END.TXB", encodeTxb("$S3\n$Zsky.pcx\nThe end.\n")});
         },
         S::Warning, "briefing.last-section", "TRIP_END.TXB", "TRIP_END.TXB", 1, "past the end"},
        {"ending in the briefing left open", [](MissionCase& m) { m.setBriefing("$S1\n$Zsky.pcx\nA\n$S2\n$Zsky.pcx\nB\n$S3\n$Zsky.pcx\nEnd\n"); },
         S::Warning, "briefing.last-section", "TRIP.TXB", "TRIP.TXB", 7, "as the ending"},
        {"count out of range", mission(head + "num_levels = 200\r\nLEVEL01.RL2\r\n"), S::Error, "mission.num-levels",
         "", "TRIP.MN2", 3, "0 to 127"},
        {"no levels", mission(head + "num_levels = 0\r\n"), S::Error, "mission.no-levels", "", "TRIP.MN2", 0,
         "fail to load"},
        {"long level name",
         mission(head + "num_levels = 3\r\nLEVEL01.RL2\r\nLEVELNUMBER2.RL2\r\nLEVEL02.RL2\r\n"), S::Error,
         "mission.level-name-long", "", "TRIP.MN2", 5, "drop 2 levels"},
        {"file ends early", mission(head + "num_levels = 3\r\nLEVEL01.RL2\r\nLEVEL02.RL2"), S::Warning,
         "mission.levels-short", "", "TRIP.MN2", 3, "only those"},
        {"broken secret exit",
         mission(head + "num_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\nnum_secrets = 1\r\nSECRET.RL2,3\r\n"),
         S::Error, "mission.secret-link", "", "TRIP.MN2", 7, "broken secret exit"},
        {"secret line without comma",
         mission(head + "num_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\nnum_secrets = 1\r\nSECRET.RL2\r\n"),
         S::Error, "mission.secret-format", "", "TRIP.MN2", 7, "comma"},
        {"missing level", [](MissionCase& m) { m.remove("LEVEL02.RL2"); }, S::Error, "level.missing", "", "TRIP.MN2",
         5, "LEVEL02.RL2"},
        {"missing secret level", [](MissionCase& m) { m.remove("SECRET.RL2"); }, S::Error, "level.missing", "",
         "TRIP.MN2", 7, "secret level SECRET.RL2"},
        {"not a level", [](MissionCase& m) { m.entry("LEVEL02.RL2")->data = "junk"; }, S::Error, "level.signature",
         "LEVEL02.RL2", "TRIP.MN2", 5, "LVLP"},
        {"Descent II level in a Descent I mission",
         [](MissionCase& m) {
             m.remove("TRIP.MN2");
             m.beside.reset();
             m.Entries.push_back({"TRIP.MSN", "name = Old\r\nnum_levels = 1\r\nlevel01.rdl\r\n"});
             m.Entries.push_back({"LEVEL01.RDL", Level});
             m.setBriefing("$S1\nWelcome.\n$S99\n");
             m.beside = "name = Old\r\nnum_levels = 1\r\nlevel01.rdl\r\n";
             m.besideName = "TRIP.MSN";
         },
         S::Error, "level.version", "LEVEL01.RDL", "TRIP.MSN", 3, "version 8"},
        {"Descent I level as a .rl2", [](MissionCase& m) { m.entry("LEVEL02.RL2")->data = DescentILevel; }, S::Warning,
         "level.version", "LEVEL02.RL2", "TRIP.MN2", 5, "other ones"},
        {"level naming a palette the game lacks",
         [](MissionCase& m) { m.entry("LEVEL01.RL2")->data = levelWithPalette("mine.256"); }, S::Error, "level.palette",
         "LEVEL01.RL2", "TRIP.MN2", 4, "mine.pig"},
        {"Descent I level in a Descent II mission",
         [](MissionCase& m) {
             m.entry("LEVEL02.RL2")->name = "level02.rdl";
             m.setMission("name = The Trip\r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RDL\r\n");
         },
         S::Error, "level.kind", "level02.rdl", "TRIP.MN2", 4, ".rl2"},
        {"briefing under another name", [](MissionCase& m) { m.entry("TRIP.TXB")->name = "TRIPBRF.TXB"; }, S::Warning,
         "briefing.missing", "TRIPBRF.TXB", "", 0, "Rename TRIPBRF.TXB to TRIP.txb"},
        {"two other briefings, one named like the archive",
         [](MissionCase& m) {
             m.entry("TRIP.TXB")->name = "ENDING.TXB";
             m.Entries.push_back({"trip2.txb", encodeTxb(SoundBriefing)});
         },
         S::Warning, "briefing.missing", "", "", 0, "ENDING.TXB or trip2.txb may be meant"},
        {"two other briefings", [](MissionCase& m) {
             m.entry("TRIP.TXB")->name = "ENDING.TXB";
             m.Entries.push_back({"OTHER.TXB", "x"});
         },
         S::Warning, "briefing.missing", "", "", 0, "ENDING.TXB or OTHER.TXB may be meant"},
        {"last section shown by a level", [](MissionCase& m) { m.setBriefing("$S1\n$Zsky.pcx\nText\n$S2\n$Zsky.pcx\nEnd\n"); },
         S::Warning, "briefing.last-section", "TRIP.TXB", "TRIP.TXB", 4, "$S99"},
        {"background missing", briefing("$S1\n$Zcave.pcx\nText\n"), S::Warning, "briefing.background-missing", "",
         "TRIP.TXB", 2, "blank frame"},
        {"background without extension", briefing("$S1\n$Zcave\nText\n"), S::Warning, "briefing.background-name",
         "TRIP.TXB", "TRIP.TXB", 2, "extension"},
        {"background name too long for $Z", briefing("$S1\n$Zlongpicture.pcx\nText\n"), S::Warning,
         "briefing.background-name", "TRIP.TXB", "TRIP.TXB", 2, "8 before the dot"},
        {"true-colour background",
         [](MissionCase& m) {
             std::string& bytes = m.entry("SKY.PCX")->data;
             bytes[65] = 3;
             bytes.resize(128 + 24);
         },
         S::Warning, "briefing.background-unreadable", "SKY.PCX", "TRIP.TXB", 3, "true colour"},
        {"high-resolution twin cut short", [](MissionCase& m) { m.entry("SKYB.PCX")->data.resize(130); }, S::Warning,
         "briefing.background-unreadable", "SKYB.PCX", "TRIP.TXB", 3, "for high-resolution players"},
        {"high-res twin missing", [](MissionCase& m) { m.remove("SKYB.PCX"); }, S::Warning,
         "briefing.background-hires", "SKY.PCX", "TRIP.TXB", 3, "SKYB.PCX"},
        {"$B picture missing", briefing("$S1\n$Zsky.pcx\n$B guy\nText\n"), S::Warning, "briefing.bbm-missing", "",
         "TRIP.TXB", 3, "guy.bbm"},
        {"$B picture unreadable",
         [](MissionCase& m) {
             m.Entries.push_back({"GUY.BBM", "FORMjunk"});
             m.setBriefing("$S1\n$Zsky.pcx\n$Bguy\nText\n$S50\n");
         },
         S::Warning, "briefing.bbm-unreadable", "GUY.BBM", "TRIP.TXB", 3, "cannot be read"},
        {"games' own picture", briefing("$S1\n$Zmoon01.pcx\nText\n"), S::Note, "briefing.stock-background", "",
         "TRIP.TXB", 2, "moon01.pcx"},
        {"text before background", briefing("$S1\nHello\n$Zsky.pcx\n"), S::Warning, "briefing.background-first",
         "TRIP.TXB", "TRIP.TXB", 2, "$S1"},
        {"character outside the font", briefing("$S1\n$Zsky.pcx\nCaf\xe9\n"), S::Warning, "briefing.font",
         "TRIP.TXB", "TRIP.TXB", 3, "0xE9"},
        {"plain-text briefing with carriage returns",
         [](MissionCase& m) { m.Entries.push_back({"trip.tex", "$S1\r\n$Zsky.pcx\r\nText\r\n$S50\r\n"}); }, S::Warning,
         "briefing.cr", "trip.tex", "trip.tex", 1, "carriage-return"},
        {"robot replacements with a wrong signature",
         [](MissionCase& m) { m.Entries.push_back({"LEVEL01.HXM", "HAM!" + hxmBytes({}, {}, {}).substr(4)}); },
         S::Error, "custom.hxm", "LEVEL01.HXM", "LEVEL01.HXM", 0, "ID of HXM! file incorrect"},
        {"robot replacement past the game's robots",
         [](MissionCase& m) { m.Entries.push_back({"level02.hxm", hxmBytes({70}, {}, {})}); }, S::Error, "custom.hxm",
         "level02.hxm", "level02.hxm", 0, "Robot number 70"},
        {"texture pack of another version",
         [](MissionCase& m) { m.Entries.push_back({"LEVEL01.POG", std::string("DPOG\x02\0\0\0\0\0\0\0", 12)}); }, S::Warning,
         "custom.pog-signature", "LEVEL01.POG", "LEVEL01.POG", 0, "ignores it without a word"},
        {"texture past the game's slots",
         [](MissionCase& m) { m.Entries.push_back({"LEVEL01.POG", pogBytes({{3000, "x", 4, 4}})}); }, S::Error,
         "custom.pog-index", "LEVEL01.POG", "LEVEL01.POG", 0, "2619"},
        // A read past the end stops the game.
        {"texture pack cut short",
         [](MissionCase& m) { m.Entries.push_back({"LEVEL01.POG", pogBytes({}).replace(8, 1, "\x09")}); }, S::Error,
         "custom.pog-damaged", "LEVEL01.POG", "LEVEL01.POG", 0, "stops with an error"},
        {"robot replacements cut short", [](MissionCase& m) { m.Entries.push_back({"LEVEL01.HXM", "HMX!"}); },
         S::Error, "custom.hxm-damaged", "LEVEL01.HXM", "LEVEL01.HXM", 0, "stops with an error"},
        {"robot replacements named after no level",
         [](MissionCase& m) { m.Entries.push_back({"CAVE.HXM", hxmBytes({1}, {}, {})}); }, S::Warning, "custom.unused",
         "CAVE.HXM", "CAVE.HXM", 0, "never this one"},
        {"song not in the archive",
         [](MissionCase& m) { m.Entries.push_back({"descent.sng", "game01.hmp\r\nmytheme.hmp\r\n"}); }, S::Warning,
         "custom.song-missing", "descent.sng", "descent.sng", 2, "mytheme.hmp"},
        {"song list line without a dot",
         [](MissionCase& m) { m.Entries.push_back({"DXX-R.SNG", "game01.hmp\r\ntheme\r\n"}); }, S::Warning,
         "custom.song-line", "DXX-R.SNG", "DXX-R.SNG", 2, "moves up"},
        {"mission HAM with too many robots",
         [](MissionCase& m) {
             m.setMission("zname = The Trip\r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n");
             m.Entries.push_back({"TRIP.HAM", missionHamBytes(true, 20, 0, {})});
         },
         S::Error, "custom.ham", "TRIP.HAM", "TRIP.HAM", 0, "adds 20 robots"},
        {"13-character name", [](MissionCase& m) { m.Entries.push_back({"README123.TXT", "x"}); }, S::Warning,
         "archive.name-13", "README123.TXT", "README123.TXT", 0, "12 characters"},
        {"names differing in case", [](MissionCase& m) { m.Entries.push_back({"sky.pcx", "q"}); }, S::Warning,
         "archive.duplicate", "sky.pcx", "sky.pcx", 0, "SKY.PCX"},
        {"deleted entry", [](MissionCase& m) { m.Entries.push_back({"?LD.TXT", "12345"}); }, S::Warning,
         "archive.deleted", "", "", 0, "22 bytes"},
        {"entries past the 500th",
         [](MissionCase& m) {
             for (int i = 0; m.Entries.size() < 502; ++i)
                 m.Entries.push_back({"F" + std::to_string(i) + ".TXT", "x"});
         },
         S::Warning, "archive.over-500", "", "", 0, "2 entries"},
        {"last entry cut off", [](MissionCase& m) { m.tail = std::string("CUT.TXT\0\0\0\0\0\0\x64\0\0\0abc", 20); },
         S::Error, "archive.damaged", "CUT.TXT", "CUT.TXT", 0, "the file ends after 3 of its 100 bytes"},
        {"last entry header cut off", [](MissionCase& m) { m.tail = "CUT.TXT"; }, S::Error, "archive.damaged", "", "",
         0, "nothing in it reaches the game"},
        {"name outside ASCII",
         [](MissionCase& m) {
             m.archiveName = "CAF\xc3\x89.HOG";
             m.besideName = "CAF\xc3\x89.MN2";
             m.entry("TRIP.MN2")->name = "CAF\xc3\x89.MN2";
             m.entry("TRIP.TXB")->name = "CAF\xc3\x89.TXB"; // the bytes the engine looks for on Linux
         },
         S::Warning, "archive.name-non-ascii", "", "CAF\xc9.HOG", 0, "UTF-8 on Linux"},
        {"first line pushing the type line away",
         [](MissionCase& m) { m.setMission("name = " + std::string(75, 'x') + " ; remark\r\n" + SoundMissionText.substr(SoundMissionText.find("type"))); },
         S::Warning, "mission.first-line-long", "", "TRIP.MN2", 1, "normal one"},
        {"name with two dots", [](MissionCase& m) { m.archiveName = "TRIP.V2.HOG"; m.besideName = "TRIP.V2.MN2"; },
         S::Error, "archive.name-dots", "", "TRIP.V2.HOG", 0, "TRIP.hog"},
    };
}

TEST(MissionDoctor, EachFaultIsNamedWithWhatToDo)
{
    for (const FaultCase& fault : faults()) {
        // Puts the case's name into each failure message of this round.
        SCOPED_TRACE(fault.name);
        // A new folder for each case keeps files of the one before, such as a mission file beside
        // the archive, from being found.
        TempDir dir;
        MissionCase m = soundMission();
        // The fault goes into a fresh sound mission, so faults do not add up from round to round.
        fault.Break(m);
        const std::vector<Finding> findings = Check(m, dir);
        ASSERT_FALSE(findings.empty());
        auto it = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.code == fault.code; });
        // This has to stop the test, as the iterator is used right after it.
        ASSERT_NE(it, findings.end()) << describe(findings);
        EXPECT_EQ(it->severity, fault.severity) << describe(findings);
        EXPECT_EQ(it->entry, fault.entry);
        EXPECT_EQ(it->file, fault.file);
        EXPECT_EQ(it->line, fault.line);
        // Message and advice are joined, so the expected words may stand in either of them.
        EXPECT_NE((it->message + " " + it->advice).find(fault.mentions), std::string::npos) << describe(findings);
        EXPECT_FALSE(it->advice.empty());
        // One fault, one finding: nothing else is blamed for it.
        EXPECT_EQ(findings.size(), 1u) << describe(findings);
    }
}

// The damage names the cut entry in the code page the finding is written in, also when the
// texts around it are translated and hold letters beyond ASCII.
TEST(MissionDoctor, ADamagedArchiveIsToldInOneEncoding)
{
    setTextTranslator([](const char* id, const char*) -> std::string {
        if (std::strcmp(id, "hog.damage.lastEntryCut") == 0)
            return "sein letzter Eintrag %1 ist gek\xc3\xbcrzt: nach %2 von %3 Bytes";
        if (std::strcmp(id, "doctor.archive.damaged") == 0)
            return "Das Archiv ist besch\xc3\xa4" "digt: %1.";
        return "";
    });
    struct Reset {
        ~Reset() { setTextTranslator(nullptr); }
    } reset;
    TempDir dir;
    MissionCase m = soundMission();
    m.tail = std::string("\xc4NDERN.TXT\0\0\0\x64\0\0\0abc", 20); // Windows-1252 capital A umlaut
    const std::vector<Finding> findings = Check(m, dir);
    auto it = std::find_if(findings.begin(), findings.end(), [](const Finding& f) { return f.code == "archive.damaged"; });
    ASSERT_NE(it, findings.end()) << describe(findings);
    EXPECT_EQ(it->entry, "\xc4NDERN.TXT");
    EXPECT_EQ(it->message, "Das Archiv ist besch\xe4" "digt: sein letzter Eintrag \xc4NDERN.TXT ist gek\xfcrzt: nach 3 von 100 Bytes.");

    // The archive's own text is UTF-8 throughout.
    RecordingFeedback feedback;
    HogArchive hog(feedback);
    ASSERT_TRUE(hog.openHog(dir.file(m.archiveName)));
    EXPECT_EQ(hog.damageText(), "sein letzter Eintrag \xc3\x84NDERN.TXT ist gek\xc3\xbcrzt: nach 3 von 100 Bytes");
}

// What the games accept is not blamed, and what they trip over is: cases where the doctor
// once read the files otherwise than the games do.
TEST(MissionDoctor, ReadsTheFilesAsTheGamesDo)
{
    auto mission = [](std::string text) { return [text](MissionCase& m) { m.setMission(text); }; };
    // Each briefing ends with a section no level shows, as the games need.
    auto briefing = [](std::string text) { return [text](MissionCase& m) { m.setBriefing(text + "$S50\n"); }; };
    const std::string head = "name = The Trip\r\ntype = normal\r\n";
    struct Case {
        const char* name;
        std::function<void(MissionCase&)> Break;
        const char* code; // "" when the games take it as it is
        Severity severity;
        int line;
        const char* mentions;
    };
    using S = Severity;
    const std::vector<Case> cases = {
        // The games read a count or a section number as far as its digits go.
        {"count with a plus sign", mission(head + "num_levels = +2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n"), "",
         S::Warning, 0, ""},
        {"section number with a remark", briefing("$S1 ; the first level\n$Zsky.pcx\nText\n"), "", S::Warning, 0,
         ""},
        // The games stop at a section code: one without a final line break loses nothing, and
        // $S0 (or $S without a number) only closes the section before it.
        {"closing section without a final line break", [](MissionCase& m) { m.setBriefing("$S1\n$Zsky.pcx\nA\n$S2\n$Zsky.pcx\nB\n$S50"); },
         "", S::Warning, 0, ""},
        {"closing $S0", [](MissionCase& m) { m.setBriefing("$S1\n$Zsky.pcx\nA\n$S2\n$Zsky.pcx\nB\n$S0\n"); }, "",
         S::Warning, 0, ""},
        {"text after the closing section without a final line break",
         [](MissionCase& m) { m.setBriefing("$S1\n$Zsky.pcx\nA\n$S2\n$Zsky.pcx\nB\n$S50\nnotes"); }, "", S::Warning, 0, ""},
        {"ending of its own", [](MissionCase& m) {
             m.setMission(SoundMissionText + "ending = trip_end\r\n");
             m.Entries.push_back({"TRIP_END.TXB", encodeTxb("$S3\n$Zsky.pcx\nThe end.\n$S99\n")});
         }, "", S::Warning, 0, ""},
        // The picture's name is the rest of the $Z line, blanks and all.
        {"blank before the background's name", briefing("$S1\n$Z sky.pcx\nText\n"), "briefing.background-blanks",
         S::Warning, 2, "blank frame"},
        {"blanks after the background's name, high-resolution twin present", briefing("$S1\n$Zsky.pcx  \nText\n"),
         "briefing.background-blanks", S::Warning, 2, "SKYB.PCX"},
        {"blanks after the background's name, no twin",
         [](MissionCase& m) {
             m.remove("SKYB.PCX");
             m.setBriefing("$S1\n$Zsky.pcx \nText\n$S50\n");
         },
         "briefing.background-blanks", S::Warning, 2, "blank frame"},
        // Blanks are printed like letters: a line of them before $Z is text.
        {"blank line of spaces before the background", briefing("$S1\n   \n$Zsky.pcx\nText\n"),
         "briefing.background-first", S::Warning, 2, "$S1"},
        {"indented remark before the background", briefing("$S1\n  ; not a remark\n$Zsky.pcx\nText\n"),
         "briefing.background-first", S::Warning, 2, "$S1"},
        // An encoded 0x00 is the character 0xA7 to the games, not a carriage return.
        {"section sign", [](MissionCase& m) {
             m.entry("TRIP.TXB")->data = encodeTxb("$S1\n$Zsky.pcx\nText\n") + std::string(1, '\0') + "\n" + encodeTxb("$S50\n");
         },
         "briefing.font", S::Warning, 4, "0xA7"},
        // The games read as many secret level lines as the count says, and no more.
        {"more secret level lines than counted",
         mission(head + "num_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\nnum_secrets = 1\r\nSECRET.RL2,1\r\n"
                        "SECRET.RL2,2\r\n"),
         "mission.secrets-uncounted", S::Warning, 8, "SECRET.RL2,2"},
        // xname and zname missions load robots from the HAM file named like the mission.
        {"zname without its HAM file",
         mission("zname = The Trip\r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n"), "mission.ham-missing",
         S::Error, 1, "TRIP.HAM"},
        {"zname with its HAM file",
         [](MissionCase& m) {
             m.setMission("zname = The Trip\r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n");
             m.Entries.push_back({"trip.ham", missionHamBytes(true, 0, 0, {})});
         },
         "", S::Warning, 0, ""},
        // A mission with robots of its own: its HAM file adds robot 66, which its levels'
        // replacements may then use; textures for a level and its songs.
        {"zname with robots, robot and texture replacements and songs",
         [](MissionCase& m) {
             m.setMission("zname = The Trip\r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n");
             m.Entries.push_back({"TRIP.HAM", missionHamBytes(true, 1, 2, {30})});
             m.Entries.push_back({"LEVEL01.HXM", hxmBytes({66, 3}, {1146}, {{166, 20}})});
             m.Entries.push_back({"LEVEL02.POG", pogBytes({{100, "rock", 64, 64}, {2619, "lava", 32, 16}})});
             m.Entries.push_back({"DESCENT.SNG", "descent.hmp\r\nbriefing.hmp\r\ncredits.hmp\r\nendlevel.hmp\r\n"
                                                 "endgame.hmp\r\ntrip1.hmp\r\n"});
             m.Entries.push_back({"TRIP1.HMP", hmpSong()});
         },
         "", S::Warning, 0, ""},
        {"zname with a HAM file of another kind",
         [](MissionCase& m) {
             m.setMission("zname = The Trip\r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n");
             m.Entries.push_back({"TRIP.HAM", "HAM!\x03\0\0\0"});
         },
         "mission.ham-signature", S::Warning, 1, "XHAM"},
        {"type not on the second line",
         mission("name = The Trip\r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\ntype = anarchy\r\n"),
         "mission.type-line", S::Warning, 5, "second line"},
        // A "briefing" line names the briefing: current engines add the extension, the original
        // games take the name as written, so no such line serves both.
        {"briefing named without extension",
         [](MissionCase& m) {
             m.entry("TRIP.TXB")->name = "STORY.TXB";
             m.setMission(SoundMissionText + "briefing = story\r\n");
         },
         "", S::Warning, 0, ""},
        {"briefing named with its extension",
         [](MissionCase& m) {
             m.entry("TRIP.TXB")->name = "STORY.TXB";
             m.setMission(SoundMissionText + "briefing = story.txb\r\n");
         },
         "briefing.key-split", S::Warning, 10, "current engines look for story.tx.tex"},
        {"briefing line naming nothing", [](MissionCase& m) { m.setMission(SoundMissionText + "briefing = gone\r\n"); },
         "briefing.key-missing", S::Warning, 10, "Store the briefing as TRIP.txb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        MissionCase m = soundMission();
        c.Break(m);
        const std::vector<Finding> findings = Check(m, dir);
        if (std::string(c.code).empty()) {
            EXPECT_TRUE(findings.empty()) << describe(findings);
            continue;
        }
        ASSERT_EQ(findings.size(), 1u) << describe(findings);
        EXPECT_EQ(findings[0].code, c.code) << describe(findings);
        EXPECT_EQ(findings[0].severity, c.severity) << describe(findings);
        EXPECT_EQ(findings[0].line, c.line) << describe(findings);
        EXPECT_NE((findings[0].message + " " + findings[0].advice).find(c.mentions), std::string::npos)
            << describe(findings);
    }
}

TEST(MissionDoctor, DescentIMissionFileTakesOnlyName)
{
    TempDir dir;
    MissionCase m = soundMission();
    m.remove("TRIP.MN2");
    m.besideName = "TRIP.MSN";
    m.beside = "xname = Old\r\nnum_levels = 1\r\nlevel01.rdl\r\n";
    m.Entries = {{"LEVEL01.RDL", DescentILevel}, {"TRIP.TXB", encodeTxb("$S1\nWelcome.\n$S99\n")}};
    std::vector<Finding> findings = Check(m, dir);
    ASSERT_EQ(findings.size(), 1u) << describe(findings);
    EXPECT_EQ(findings[0].code, "mission.first-line");
    EXPECT_NE(findings[0].message.find("Descent I"), std::string::npos);

    // A Descent I briefing needs no $Z: its sections show the games' own screens.
    m.beside = "name = Old\r\nnum_levels = 1\r\nlevel01.rdl\r\n";
    findings = Check(m, dir);
    EXPECT_TRUE(findings.empty()) << describe(findings);
}

// Descent I shows a level's briefing by its table of screens: $S1 to $S4 and $S5 before level 1,
// $S6 before level 2, $S7 before level 3 ...
TEST(MissionDoctor, DescentIBriefingFollowsTheTableOfScreens)
{
    struct Case {
        const char* name;
        std::string briefing;
        const char* code; // "" for none
        int line;
    };
    const std::vector<Case> cases = {
        {"numbered by the table", "$S1\nA\n$S2\nB\n$S3\nC\n$S4\nD\n$S5\nOne.\n$S6\nTwo.\n$S7\nThree.\n$S99\n", "", 0},
        {"only the first screen", "$S1\nWelcome.\n$S99\n", "", 0},
        {"numbered the Descent II way", "$S1\nOne.\n$S2\nTwo.\n$S3\nThree.\n$S99\n", "briefing.d1-section", 3},
        // Level 1's briefing ends at the first of $S1 to $S5 the text lacks.
        {"a screen missing before a later one", "$S1\nA\n$S2\nB\n$S3\nC\n$S5\nOne.\n$S99\n", "briefing.d1-section", 7},
        {"last shown section left open", "$S1\nA\n$S2\nB\n$S3\nC\n$S4\nD\n$S5\nOne.\n", "briefing.last-section", 9},
        {"a Descent II background code", "$S1\n$Zsky.pcx\nWelcome.\n$S99\n", "briefing.d1-background", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        MissionCase m;
        m.besideName = "TRIP.MSN";
        m.beside = "name = Old\r\nnum_levels = 3\r\nlevel01.rdl\r\nlevel02.rdl\r\nlevel03.rdl\r\n";
        m.Entries = {{"LEVEL01.RDL", DescentILevel}, {"LEVEL02.RDL", DescentILevel}, {"LEVEL03.RDL", DescentILevel},
                     {"TRIP.TXB", encodeTxb(c.briefing)}, {"SKY.PCX", Picture}, {"SKYB.PCX", Picture}};
        const std::vector<Finding> findings = Check(m, dir);
        if (std::string(c.code).empty()) {
            EXPECT_TRUE(findings.empty()) << describe(findings);
            continue;
        }
        ASSERT_EQ(findings.size(), 1u) << describe(findings);
        EXPECT_EQ(findings[0].code, c.code);
        EXPECT_EQ(findings[0].line, c.line) << describe(findings);
    }
}

// Descent I loads a level's .pg1 and .dtx (POG or PIG files) and .hx1 as it loads the level:
// a read past the end stops the game, a bitmap number past its table writes past it, and
// what it cannot use it drops without a word.
TEST(MissionDoctor, DescentICustomDataIsReadAsTheEngineReadsIt)
{
    struct Case {
        const char* name;
        std::string entry;
        std::string bytes;
        const char* code; // "" for none
        Severity severity;
        const char* mentions;
    };
    using S = Severity;
    std::string cutPig = pigBytes({{"rock", 8, 8}});
    cutPig.resize(cutPig.size() - 1);
    std::string cutSound = pigBytes({{"rock", 2, 2}, {"boom", 50, 0, true}}, 2000);
    cutSound.resize(cutSound.size() - 10);
    std::string cutModel = hxmBytes({}, {}, {{1, 40}});
    cutModel.resize(cutModel.size() - 20);
    std::string cutRobot = hxmBytes({3}, {}, {});
    cutRobot.resize(20);
    std::string negativeBitmap = pogBytes({{0, "x", 2, 2}});
    negativeBitmap[12] = '\xfe';
    negativeBitmap[13] = '\xff';
    std::string noBitmap = negativeBitmap;
    noBitmap[12] = '\xff';
    const std::vector<Case> cases = {
        {"textures as a POG file", "LEVEL01.DTX", pogBytes({{1799, "rock", 64, 64}}), "", S::Note, ""},
        {"a POG texture replacing nothing", "LEVEL01.DTX", noBitmap, "", S::Note, ""},
        {"textures and sounds as a newer PIG file", "LEVEL01.PG1",
         pigBytes({{"rock", 300, 2}, {"boom", 50, 0, true}}, 2000), "", S::Note, ""},
        {"shorter than its header", "LEVEL01.PG1", "DPOG", "custom.pg1-damaged", S::Error, "stops with an error"},
        {"neither a POG nor a PIG file", "LEVEL01.PG1", "RIFF" + std::string(20, '\0'), "custom.pg1-signature",
         S::Warning, "without a word"},
        {"POG of another version", "LEVEL01.DTX", std::string("DPOG\x02\0\0\0\0\0\0\0", 12), "custom.pg1-signature",
         S::Warning, "neither DPOG version 1"},
        {"PPIG file", "LEVEL01.DTX", std::string("PPIG\x02\0\0\0\0\0\0\0", 12), "custom.pg1-signature", S::Warning,
         "first bitmap"},
        {"PIG counting more than the game holds", "LEVEL01.PG1", pigBytes({}).replace(0, 4, "\x08\x07\0\0", 4),
         "custom.pg1-signature", S::Warning, "1799"},
        {"POG bitmap past the table", "LEVEL01.DTX", pogBytes({{1800, "rock", 4, 4}}), "custom.pg1-index", S::Error,
         "0 to 1799"},
        {"POG bitmap number below -1", "LEVEL01.DTX", negativeBitmap, "custom.pg1-index", S::Error, "sound"},
        {"PIG texture data cut short", "LEVEL01.PG1", cutPig, "custom.pg1-data", S::Warning, "texture 1 (rock)"},
        {"PIG sound data cut short", "LEVEL01.PG1", cutSound, "custom.pg1-data", S::Warning, "sound 1 (boom)"},
        {"robots with the Descent II editor's signature", "LEVEL01.HX1", "HXM!" + hxmBytes({}, {}, {}).substr(4),
         "custom.hx1-signature", S::Warning, "not HMX!"},
        {"robots of version 2", "LEVEL01.HX1", hxmBytes({}, {}, {}).replace(4, 1, "\x02"), "custom.hx1-signature",
         S::Warning, "version is 2"},
        {"robot past the game's robots", "LEVEL01.HX1", hxmBytes({30}, {}, {}), "custom.hx1-index", S::Warning,
         "robot 30"},
        {"model past the game's models", "LEVEL01.HX1", hxmBytes({}, {}, {{85, 4}}), "custom.hx1-index", S::Warning,
         "85 models"},
        {"robot record cut short", "LEVEL01.HX1", cutRobot, "custom.hx1-damaged", S::Error, "robot 1 of 1"},
        {"model data cut short", "LEVEL01.HX1", cutModel, "custom.hx1-cut", S::Warning, "stops reading there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        MissionCase m;
        m.besideName = "TRIP.MSN";
        m.beside = "name = Old\r\nnum_levels = 1\r\nlevel01.rdl\r\n";
        m.Entries = {{"LEVEL01.RDL", DescentILevel},
                     {"TRIP.TXB", encodeTxb("$S1\nWelcome.\n$S99\n")},
                     {"LEVEL01.HX1", hxmBytes({3}, {10}, {{1, 4}})}};
        if (EntrySpec* same = m.entry(c.entry))
            same->data = c.bytes;
        else
            m.Entries.push_back({c.entry, c.bytes});
        const std::vector<Finding> findings = Check(m, dir);
        if (!*c.code) {
            EXPECT_TRUE(findings.empty()) << describe(findings);
            continue;
        }
        ASSERT_EQ(findings.size(), 1u) << describe(findings);
        EXPECT_EQ(findings[0].code, c.code);
        EXPECT_EQ(findings[0].severity, c.severity);
        EXPECT_EQ(findings[0].entry, c.entry);
        EXPECT_NE(findings[0].message.find(c.mentions), std::string::npos) << describe(findings);
    }
}

// Where the original games differ from the current engines, --engine dos judges by them.
TEST(MissionDoctor, TheOriginalGamesAreJudgedByTheirOwnRules)
{
    struct Case {
        const char* name;
        std::function<void(MissionCase&)> Break;
        const char* rebirthCode; // "" for no finding
        Severity rebirth;
        const char* dosCode;
        Severity dos;
    };
    using S = Severity;
    auto mission = [](std::string text) { return [text](MissionCase& m) { m.setMission(text); }; };
    const std::string levels = "num_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n";
    const std::vector<Case> cases = {
        {"!name", mission("!name = The Trip\r\n" + levels), "mission.bang-name", S::Error, "mission.first-line", S::Error},
        {"zname", [&](MissionCase& m) {
             m.setMission("zname = The Trip\r\n" + levels);
             m.Entries.push_back({"TRIP.HAM", missionHamBytes(true, 0, 0, {})});
         }, "", S::Error, "mission.first-line", S::Error},
        {"26-character name", mission("name = Twenty-six characters long!!\r\n" + levels), "", S::Error,
         "mission.name-long", S::Error},
        {"missing background", [](MissionCase& m) { m.setBriefing("$S1\n$Zcave.pcx\nText\n$S50\n"); },
         "briefing.background-missing", S::Warning, "briefing.background-missing", S::Error},
        {"briefing line with its extension", [](MissionCase& m) {
             m.entry("TRIP.TXB")->name = "STORY.TXB";
             m.setMission(SoundMissionText + "briefing = story.txb\r\n");
         }, "briefing.key-split", S::Warning, "", S::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Engine engine : {Engine::Rebirth, Engine::Dos}) {
            SCOPED_TRACE(engineName(engine));
            TempDir dir;
            MissionCase m = soundMission();
            c.Break(m);
            writeFile(dir.file(m.archiveName), hogBytes(m.Entries));
            writeFile(dir.file(m.besideName), *m.beside);
            RecordingFeedback feedback;
            HogArchive hog(feedback);
            ASSERT_TRUE(hog.openHog(dir.file(m.archiveName)));
            const std::vector<Finding> findings = checkMission(hog, engine).value_or(std::vector<Finding>{});
            const std::string code = engine == Engine::Dos ? c.dosCode : c.rebirthCode;
            if (code.empty()) {
                EXPECT_TRUE(findings.empty()) << describe(findings);
                continue;
            }
            ASSERT_EQ(findings.size(), 1u) << describe(findings);
            EXPECT_EQ(findings[0].code, code);
            EXPECT_EQ(findings[0].severity, engine == Engine::Dos ? c.dos : c.rebirth);
        }
    }
    EXPECT_EQ(engineNamed("dos"), Engine::Dos);
    EXPECT_FALSE(engineNamed("DOS").has_value());
}

// What the Mission Wizard and the Briefing Wizard write with their defaults plays as it is:
// nothing but a note on the stock background the Briefing Wizard starts with.
TEST(MissionDoctor, TheWizardsDefaultOutputPasses)
{
    for (DescentVersion version : {DescentVersion::Descent1, DescentVersion::Descent2})
        for (BriefingTiming timing : {BriefingTiming::BeforeFirstLevel, BriefingTiming::AfterLastLevel}) {
            const bool d1 = version == DescentVersion::Descent1;
            SCOPED_TRACE(std::string(d1 ? "Descent I" : "Descent II") +
                         (timing == BriefingTiming::AfterLastLevel ? ", after the last level" : ""));
            if (d1 && timing == BriefingTiming::AfterLastLevel)
                continue; // Descent I shows no section after the last level: its ending is $S1 to $S3
            TempDir dir;
            const std::string ext = d1 ? ".rdl" : ".rl2";
            MissionInfo info;
            info.version = version;
            info.longName = "Wizard Trip";
            info.levels = {{"level01" + ext, 0}, {"level02" + ext, -1}, {"level03" + ext, -1}};
            info.secretLevels = {"secret01" + ext};
            std::vector<EntrySpec> entries;
            for (const char* level : {"LEVEL01", "LEVEL02", "LEVEL03", "SECRET01"})
                entries.push_back({std::string(level) + (d1 ? ".RDL" : ".RL2"),
                                   // the secret level is reached from level 1
                                   std::string(level) == "LEVEL01" ? writeLevel(secretExitLevel(d1))
                                   : d1                            ? DescentILevel
                                                                   : Level});
            BriefingInput in;
            in.info = info;
            in.options.timing = timing;
            in.missionLevels = in.commentLevels = 3;
            in.today = "1/1/27";
            in.comments = [](int level, std::vector<std::string>& lines) {
                if (level != 2)
                    return false;
                lines = {"The second level's story."};
                return true;
            };
            entries.push_back({"TRIP.TXB", encodeTxb(joinCrLf(briefingLines(in)))});
            writeFile(dir.file("TRIP.HOG"), hogBytes(entries));
            RecordingFeedback feedback;
            HogArchive hog(feedback);
            ASSERT_TRUE(hog.openHog(dir.file("TRIP.HOG")));
            writeFile(dir.file(d1 ? "TRIP.MSN" : "TRIP.MN2"), missionFileText(info, hog, "1/1/27"));
            const std::vector<Finding> findings = checkMission(hog).value_or(std::vector<Finding>{});
            for (const Finding& f : findings)
                EXPECT_TRUE(f.severity == Severity::Note && f.code == "briefing.stock-background") << describe(findings);
        }
}

TEST(MissionDoctor, AStockBackgroundIsLookedUpInThePlayersGameData)
{
    // Game data of each game made here: Descent I's archive holds MOON01.PCX, Descent II's the
    // high-resolution twin of END01.PCX only.
    TempDir dir;
    std::filesystem::create_directories(dir.file("d1"));
    std::filesystem::create_directories(dir.file("d2"));
    writeFile(dir.file("d1/descent.hog"), hogBytes({{"MOON01.PCX", Picture}}));
    writeFile(dir.file("d2/descent2.hog"), hogBytes({{"END01B.PCX", Picture}}));
    auto found = [&](std::vector<std::string> folders) {
        GameDataSearch search;
        search.named = std::move(folders);
        search.enginePlaces = false;
        return GameData::find(search);
    };
    const GameData both = found({dir.file("d1"), dir.file("d2")});
    const GameData d2Only = found({dir.file("d2")});
    const GameData d1Only = found({dir.file("d1")});
    const GameData none = found({dir.file("nowhere")});
    const std::string note = "one of the games' own pictures, not in this archive: players see it when";
    const std::string blank = "not in this archive and not in your game's data: players see a blank frame.";
    struct Case {
        const char* picture;
        const GameData* data;
        std::optional<Severity> severity; // nothing: no finding
        std::string says;
    } cases[] = {
        {"moon01.pcx", nullptr, Severity::Note, note},
        {"moon01.pcx", &none, Severity::Note, note},
        {"moon01.pcx", &both, std::nullopt, ""},  // a Descent I picture, from Descent I's data
        {"end01.pcx", &d2Only, std::nullopt, ""}, // its high-resolution twin counts
        {"moon01.pcx", &d2Only, Severity::Warning, blank},
        {"stars.pcx", &both, Severity::Warning, blank},
        {"stars.pcx", &d1Only, Severity::Note, note}, // a Descent II mission without Descent II's data
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + (c.data == &both     ? " both"
                                               : c.data == &d2Only ? " d2"
                                               : c.data == &d1Only ? " d1"
                                                                   : " none"));
        MissionCase m = soundMission();
        m.setBriefing("$S1\n$Z" + std::string(c.picture) + "\nText\n$S50\n");
        m.remove("SKY.PCX");
        m.remove("SKYB.PCX");
        const std::vector<Finding> findings = Check(m, dir, c.data);
        auto it = std::find_if(findings.begin(), findings.end(),
                               [](const Finding& f) { return f.code == "briefing.stock-background"; });
        if (!c.severity) {
            EXPECT_EQ(it, findings.end()) << describe(findings);
            continue;
        }
        ASSERT_NE(it, findings.end()) << describe(findings);
        EXPECT_EQ(it->severity, *c.severity);
        EXPECT_NE(it->message.find(c.says), std::string::npos) << it->message;
        EXPECT_EQ(it->line, 2);
    }
}

TEST(MissionDoctor, ErrorsComeFirst)
{
    TempDir dir;
    MissionCase m = soundMission();
    // A warning and an error together: the order of the findings must follow the severity.
    m.Entries.push_back({"?LD.TXT", "x"});
    m.remove("LEVEL02.RL2");
    const std::vector<Finding> findings = Check(m, dir);
    ASSERT_EQ(findings.size(), 2u) << describe(findings);
    EXPECT_EQ(findings[0].code, "level.missing");
    EXPECT_EQ(findings[1].code, "archive.deleted");
}

TEST(MissionDoctor, FileNamesBesideTheArchiveAreTextOfTheCodePageAsEntryNamesAre)
{
    // Findings are Windows-1252 text: the UTF-8 "é" of a file name is converted, not taken
    // byte for byte (which would show "cafÃ©").
    TempDir dir;
    MissionCase m = soundMission();
    // The name is UTF-8 here, as file names are; 0xC3 0xA9 are the two bytes of one letter.
    m.archiveName = "caf\xc3\xa9.hog";
    m.besideName = "caf\xc3\xa9.mn2";
    // LEVEL09.RL2 is not in the archive, which forces a finding that names the mission file.
    m.setMission("name = The Trip\r\nnum_levels = 1\r\nLEVEL09.RL2\r\n");
    const std::vector<Finding> findings = Check(m, dir);
    // The finding is searched by its code, as the renamed archive may give others besides.
    auto it = std::find_if(findings.begin(), findings.end(), [](const Finding& f) { return f.code == "level.missing"; });
    ASSERT_NE(it, findings.end()) << describe(findings);
    EXPECT_EQ(it->file, "caf\xe9.mn2");
    // 0xC3 is the first byte of the UTF-8 letter; finding it in a message would mean the name was
    // not converted.
    for (const Finding& f : findings)
        EXPECT_EQ(f.message.find("\xc3"), std::string::npos) << describe(findings);
}

TEST(MissionDoctor, AnArchiveReplacedSinceItWasReadIsNotCheckedFromItsOldDirectory)
{
    TempDir dir;
    MissionCase m = soundMission();
    // Check cannot be used here, because the replacement has to come between opening and checking.
    writeFile(dir.file(m.archiveName), hogBytes(m.Entries));
    writeFile(dir.file(m.besideName), *m.beside);
    RecordingFeedback feedback;
    HogArchive hog(feedback);
    ASSERT_TRUE(hog.openHog(dir.file(m.archiveName)));
    // Another program re-writes it in another order: the old offsets now hold other bytes.
    std::reverse(m.Entries.begin(), m.Entries.end());
    // The entries are the same in reverse order, so the new archive is as long as the old one and
    // its size alone does not give the change away.
    writeFile(dir.file("new.hog"), hogBytes(m.Entries));
    std::filesystem::rename(dir.file("new.hog"), dir.file(m.archiveName));
    // No value means that the check was not made; an empty list would wrongly say that the mission
    // is sound.
    EXPECT_FALSE(checkMission(hog).has_value());
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_NE(feedback.messages[0].find("was changed by another program"), std::string::npos);
}

TEST(MissionDoctor, FixesTheSafeFaultsAndSaysSo)
{
    TempDir dir;
    MissionCase m = soundMission();
    m.beside.reset();
    m.entry("TRIP.TXB")->name = "TRIPBRF.TXB";
    m.Entries.push_back({"?LD.TXT", "12345"});
    writeFile(dir.file("TRIP.HOG"), hogBytes(m.Entries));
    RecordingFeedback feedback;
    HogArchive hog(feedback);
    ASSERT_TRUE(hog.openHog(dir.file("TRIP.HOG")));
    std::vector<std::string> said;
    bool ok = false;
    const std::vector<std::string> done = fixMission(hog, ok, [&](const std::string& s) { said.push_back(s); });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(feedback.messages.empty());
    ASSERT_EQ(done.size(), 3u);
    EXPECT_EQ(done, said);
    EXPECT_EQ(done[0], "Renamed TRIPBRF.TXB to TRIP.txb, the name the games load the briefing by.");
    EXPECT_NE(done[1].find("TRIP.MN2"), std::string::npos);
    EXPECT_EQ(done[2], "Re-wrote the archive without its 1 deleted entry.");

    EXPECT_EQ(readFile(dir.file("TRIP.MN2")), SoundMissionText);
    std::optional<std::vector<Finding>> after = checkMission(hog);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->empty()) << describe(*after);
    EXPECT_EQ(hog.entryCount(), 7);

    // Nothing left to fix: nothing is done.
    EXPECT_TRUE(fixMission(hog, ok).empty());
    EXPECT_TRUE(ok);
}

TEST(MissionDoctor, FixGuessesNothingBetweenTwoCandidates)
{
    TempDir dir;
    MissionCase m = soundMission();
    m.beside.reset();
    m.entry("TRIP.TXB")->name = "TRIPA.TXB";
    m.Entries.push_back({"TRIPB.TXB", encodeTxb(SoundBriefing)});
    m.Entries.push_back({"TRIP.MSN", "name = Old\r\nnum_levels = 1\r\nlevel01.rdl\r\n"});
    writeFile(dir.file("TRIP.HOG"), hogBytes(m.Entries));
    RecordingFeedback feedback;
    HogArchive hog(feedback);
    ASSERT_TRUE(hog.openHog(dir.file("TRIP.HOG")));
    bool ok = false;
    const std::vector<std::string> done = fixMission(hog, ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_NE(done[0].find("Renamed no briefing: TRIPA.TXB and TRIPB.TXB"), std::string::npos) << done[0];
    EXPECT_NE(done[1].find("both TRIP.MSN and TRIP.MN2"), std::string::npos) << done[1];
    EXPECT_FALSE(fileExists(dir.file("TRIP.MN2")));
    EXPECT_FALSE(fileExists(dir.file("TRIP.MSN")));
    EXPECT_GT(hog.indexOf("TRIPA.TXB"), 0);
}

TEST(MissionDoctor, BriefingNameIsTheFirstEightCharacters)
{
    // The folder and the old extension are dropped, LONGMISSION is cut to LONGMISS, and the
    // letters keep their case.
    EXPECT_EQ(briefingNameFor("/m/LONGMISSION.HOG", ".txb"), "LONGMISS.txb");
    EXPECT_EQ(briefingNameFor("/m/trip.hog", ".tex"), "trip.tex");
    // The games' own pictures are recognised in any mix of upper and lower case.
    EXPECT_TRUE(isStockBackground("end01.PCX"));
    EXPECT_TRUE(isStockBackground("Moon01.pcx"));
    EXPECT_FALSE(isStockBackground("sky.pcx"));
}

} // namespace
} // namespace tarkun::test
