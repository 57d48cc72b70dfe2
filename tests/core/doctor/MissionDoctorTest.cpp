// The mission doctor on small archives built here: a sound mission, then one fault each.
#include "briefing/TXBCodec.h"
#include "support/LevelWriter.h"
#include "doctor/MissionDoctor.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

const std::string Level = test::writeLevel(test::twoSegmentLevel()); // a sound level

struct MissionCase {
    std::vector<EntrySpec> Entries;
    std::optional<std::string> beside; // the mission file beside the archive
    std::string besideName = "TRIP.MN2";
    std::string archiveName = "TRIP.HOG";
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
    void setBriefing(const std::string& plain) { entry("TRIP.TXB")->data = encodeTXB(plain); }
};

const std::string SoundMissionText = "name = The Trip ; a remark\r\ntype = normal\r\nnum_levels = 2\r\nLEVEL01.RL2\r\n"
                                     "LEVEL02.RL2\r\nnum_secrets = 1\r\nSECRET.RL2,1\r\n\r\nMNX = yes\r\n";
const std::string SoundBriefing = "; comment\n$S1\n$D1 sky.pcx 0 3 20 22 257 177\n$Zsky.pcx\n$T 70\nWelcome.\n$P\n"
                                  "More.\n$S2\n$Zsky.pcx\nOn.\n$S50\n";

MissionCase soundMission()
{
    MissionCase m;
    m.Entries = {{"LEVEL01.RL2", writeLevel(secretExitLevel())}, {"LEVEL02.RL2", Level}, {"SECRET.RL2", Level},
                 {"TRIP.MN2", SoundMissionText}, {"TRIP.TXB", encodeTXB(SoundBriefing)},
                 {"SKY.PCX", "p"},       {"SKYB.PCX", "P"}};
    m.beside = SoundMissionText;
    return m;
}

std::vector<Finding> Check(const MissionCase& m, TempDir& dir)
{
    writeFile(dir.file(m.archiveName), hogBytes(m.Entries) + m.tail);
    if (m.beside)
        writeFile(dir.file(m.besideName), *m.beside);
    RecordingFeedback feedback;
    HogArchive hog(feedback);
    EXPECT_TRUE(hog.openHog(dir.file(m.archiveName)));
    std::optional<std::vector<Finding>> findings = checkMission(hog);
    EXPECT_TRUE(findings.has_value());
    EXPECT_EQ(feedback.messages.empty(), m.tail.empty()); // damage is also told on reading
    return findings.value_or(std::vector<Finding>{});
}

std::string describe(const std::vector<Finding>& findings)
{
    std::string out;
    for (const Finding& f : findings)
        out += std::string(severityName(f.severity)) + " " + f.code + " [" + f.entry + "|" + f.file + ":" +
               std::to_string(f.line) + "] " + f.message + " / " + f.advice + "\n";
    return out;
}

TEST(MissionDoctor, SoundMissionHasNoFindings)
{
    TempDir dir;
    std::vector<Finding> findings = Check(soundMission(), dir);
    EXPECT_TRUE(findings.empty()) << describe(findings);
}

struct FaultCase {
    const char* name;
    std::function<void(MissionCase&)> Break;
    Severity severity;
    const char* code;
    const char* entry; // the entry named, "" for none
    const char* file;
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
        {"long name", mission("name = Twenty-six characters long!!\r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n"),
         S::Error, "mission.name-long", "", "TRIP.MN2", 1, "blank"},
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
             m.Entries.push_back({"trip2.txb", encodeTXB(SoundBriefing)});
         },
         S::Warning, "briefing.missing", "trip2.txb", "", 0, "Rename trip2.txb to TRIP.txb"},
        {"two other briefings", [](MissionCase& m) {
             m.entry("TRIP.TXB")->name = "ENDING.TXB";
             m.Entries.push_back({"OTHER.TXB", "x"});
         },
         S::Warning, "briefing.missing", "", "", 0, "Briefing Wizard"},
        {"no final line break", [](MissionCase& m) { m.setBriefing("$S1\n$Zsky.pcx\nText\n$S50\n;Last words"); },
         S::Error, "briefing.final-break", "TRIP.TXB", "TRIP.TXB", 5, "last line"},
        {"last section shown by a level", [](MissionCase& m) { m.setBriefing("$S1\n$Zsky.pcx\nText\n$S2\n$Zsky.pcx\nEnd\n"); },
         S::Warning, "briefing.last-section", "TRIP.TXB", "TRIP.TXB", 4, "$S50"},
        {"background missing", briefing("$S1\n$Zcave.pcx\nText\n"), S::Error, "briefing.background-missing", "",
         "TRIP.TXB", 2, "CAVEB.PCX"},
        {"background without extension", briefing("$S1\n$Zcave\nText\n"), S::Error, "briefing.background-name",
         "TRIP.TXB", "TRIP.TXB", 2, "extension"},
        {"high-res twin missing", [](MissionCase& m) { m.remove("SKYB.PCX"); }, S::Warning,
         "briefing.background-hires", "SKY.PCX", "TRIP.TXB", 3, "SKYB.PCX"},
        {"games' own picture", briefing("$S1\n$Zmoon01.pcx\nText\n"), S::Warning, "briefing.stock-background", "",
         "TRIP.TXB", 2, "moon01.pcx"},
        {"text before background", briefing("$S1\nHello\n$Zsky.pcx\n"), S::Warning, "briefing.background-first",
         "TRIP.TXB", "TRIP.TXB", 2, "$S1"},
        {"section without number", briefing("$S0\n$Zsky.pcx\nText\n"), S::Error, "briefing.section-number",
         "TRIP.TXB", "TRIP.TXB", 1, "number"},
        {"character outside the font", briefing("$S1\n$Zsky.pcx\nCaf\xe9\n"), S::Warning, "briefing.font",
         "TRIP.TXB", "TRIP.TXB", 3, "0xE9"},
        {"plain-text briefing with carriage returns",
         [](MissionCase& m) { m.Entries.push_back({"trip.tex", "$S1\r\n$Zsky.pcx\r\nText\r\n$S50\r\n"}); }, S::Warning,
         "briefing.cr", "trip.tex", "trip.tex", 1, "carriage-return"},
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
        {"name with two dots", [](MissionCase& m) { m.archiveName = "TRIP.V2.HOG"; m.besideName = "TRIP.V2.MN2"; },
         S::Warning, "archive.name-dots", "", "TRIP.V2.HOG", 0, "TRIP.hog"},
    };
}

TEST(MissionDoctor, EachFaultIsNamedWithWhatToDo)
{
    for (const FaultCase& fault : faults()) {
        SCOPED_TRACE(fault.name);
        TempDir dir;
        MissionCase m = soundMission();
        fault.Break(m);
        const std::vector<Finding> findings = Check(m, dir);
        ASSERT_FALSE(findings.empty());
        auto it = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.code == fault.code; });
        ASSERT_NE(it, findings.end()) << describe(findings);
        EXPECT_EQ(it->severity, fault.severity) << describe(findings);
        EXPECT_EQ(it->entry, fault.entry);
        EXPECT_EQ(it->file, fault.file);
        EXPECT_EQ(it->line, fault.line);
        EXPECT_NE((it->message + " " + it->advice).find(fault.mentions), std::string::npos) << describe(findings);
        EXPECT_FALSE(it->advice.empty());
        // One fault, one finding: nothing else is blamed for it.
        EXPECT_EQ(findings.size(), 1u) << describe(findings);
    }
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
        // The picture's name is the rest of the $Z line, blanks and all.
        {"blank before the background's name", briefing("$S1\n$Z sky.pcx\nText\n"), "briefing.background-blanks",
         S::Error, 2, "stop with an error"},
        {"blanks after the background's name, high-resolution twin present", briefing("$S1\n$Zsky.pcx  \nText\n"),
         "briefing.background-blanks", S::Warning, 2, "SKYB.PCX"},
        {"blanks after the background's name, no twin",
         [](MissionCase& m) {
             m.remove("SKYB.PCX");
             m.setBriefing("$S1\n$Zsky.pcx \nText\n$S50\n");
         },
         "briefing.background-blanks", S::Error, 2, "stop with an error"},
        // Blanks are printed like letters: a line of them before $Z is text.
        {"blank line of spaces before the background", briefing("$S1\n   \n$Zsky.pcx\nText\n"),
         "briefing.background-first", S::Warning, 2, "$S1"},
        {"indented remark before the background", briefing("$S1\n  ; not a remark\n$Zsky.pcx\nText\n"),
         "briefing.background-first", S::Warning, 2, "$S1"},
        // An encoded 0x00 is the character 0xA7 to the games, not a carriage return.
        {"section sign", [](MissionCase& m) {
             m.entry("TRIP.TXB")->data = encodeTXB("$S1\n$Zsky.pcx\nText\n") + std::string(1, '\0') + "\n" + encodeTXB("$S50\n");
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
             m.Entries.push_back({"trip.ham", "XHAM\x03\0\0\0"});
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
         "briefing.key-split", S::Warning, 10, "original games look for story,"},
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
    m.Entries = {{"LEVEL01.RDL", Level}, {"TRIP.TXB", encodeTXB(SoundBriefing)}, {"SKY.PCX", "p"}, {"SKYB.PCX", "P"}};
    std::vector<Finding> findings = Check(m, dir);
    ASSERT_EQ(findings.size(), 1u) << describe(findings);
    EXPECT_EQ(findings[0].code, "mission.first-line");
    EXPECT_NE(findings[0].message.find("Descent I"), std::string::npos);

    // A Descent I briefing needs no $Z: its sections show the games' own screens.
    m.beside = "name = Old\r\nnum_levels = 1\r\nlevel01.rdl\r\n";
    m.Entries[1].data = encodeTXB("$S1\nWelcome.\n");
    findings = Check(m, dir);
    EXPECT_TRUE(findings.empty()) << describe(findings);
}

TEST(MissionDoctor, ErrorsComeFirst)
{
    TempDir dir;
    MissionCase m = soundMission();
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
    m.archiveName = "caf\xc3\xa9.hog";
    m.besideName = "caf\xc3\xa9.mn2";
    m.setMission("name = The Trip\r\nnum_levels = 1\r\nLEVEL09.RL2\r\n");
    const std::vector<Finding> findings = Check(m, dir);
    auto it = std::find_if(findings.begin(), findings.end(), [](const Finding& f) { return f.code == "level.missing"; });
    ASSERT_NE(it, findings.end()) << describe(findings);
    EXPECT_EQ(it->file, "caf\xe9.mn2");
    for (const Finding& f : findings)
        EXPECT_EQ(f.message.find("\xc3"), std::string::npos) << describe(findings);
}

TEST(MissionDoctor, AnArchiveReplacedSinceItWasReadIsNotCheckedFromItsOldDirectory)
{
    TempDir dir;
    MissionCase m = soundMission();
    writeFile(dir.file(m.archiveName), hogBytes(m.Entries));
    writeFile(dir.file(m.besideName), *m.beside);
    RecordingFeedback feedback;
    HogArchive hog(feedback);
    ASSERT_TRUE(hog.openHog(dir.file(m.archiveName)));
    // Another program re-writes it in another order: the old offsets now hold other bytes.
    std::reverse(m.Entries.begin(), m.Entries.end());
    writeFile(dir.file("new.hog"), hogBytes(m.Entries));
    std::filesystem::rename(dir.file("new.hog"), dir.file(m.archiveName));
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
    EXPECT_EQ(hog.count, 7);

    // Nothing left to fix: nothing is done.
    EXPECT_TRUE(fixMission(hog, ok).empty());
    EXPECT_TRUE(ok);
}

TEST(MissionDoctor, BriefingNameIsTheFirstEightCharacters)
{
    EXPECT_EQ(briefingNameFor("/m/LONGMISSION.HOG", ".txb"), "LONGMISS.txb");
    EXPECT_EQ(briefingNameFor("/m/trip.hog", ".tex"), "trip.tex");
    EXPECT_TRUE(isStockBackground("end01.PCX"));
    EXPECT_TRUE(isStockBackground("Moon01.pcx"));
    EXPECT_FALSE(isStockBackground("sky.pcx"));
}

} // namespace
} // namespace tarkun::test
