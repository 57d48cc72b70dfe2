// The mission doctor on small archives built here: a sound mission, then one fault each.
#include "briefing/TXBCodec.h"
#include "doctor/MissionDoctor.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

const std::string Level = "LVLP\x01\x00\x00\x00 level";

struct TMission {
    std::vector<TEntrySpec> Entries;
    std::optional<std::string> Beside; // the mission file beside the archive
    std::string BesideName = "TRIP.MN2";
    std::string ArchiveName = "TRIP.HOG";
    std::string Tail; // bytes after the last entry (a damaged archive)

    TEntrySpec* Entry(const std::string& name)
    {
        for (TEntrySpec& e : Entries)
            if (e.Name == name)
                return &e;
        return nullptr;
    }
    void Remove(const std::string& name)
    {
        std::erase_if(Entries, [&](const TEntrySpec& e) { return e.Name == name; });
    }
    // Sets the mission text beside the archive and inside it alike.
    void SetMission(const std::string& text)
    {
        Beside = text;
        Entry("TRIP.MN2")->Data = text;
    }
    void SetBriefing(const std::string& plain) { Entry("TRIP.TXB")->Data = EncodeTXB(plain); }
};

const std::string SoundMissionText = "name = The Trip ; a remark\r\ntype = normal\r\nnum_levels = 2\r\nLEVEL01.RL2\r\n"
                                     "LEVEL02.RL2\r\nnum_secrets = 1\r\nSECRET.RL2,1\r\n\r\nMNX = yes\r\n";
const std::string SoundBriefing = "; comment\n$S1\n$D1 sky.pcx 0 3 20 22 257 177\n$Zsky.pcx\n$T 70\nWelcome.\n$P\n"
                                  "More.\n$S2\n$Zsky.pcx\nOn.\n";

TMission SoundMission()
{
    TMission m;
    m.Entries = {{"LEVEL01.RL2", Level}, {"LEVEL02.RL2", Level}, {"SECRET.RL2", Level},
                 {"TRIP.MN2", SoundMissionText}, {"TRIP.TXB", EncodeTXB(SoundBriefing)},
                 {"SKY.PCX", "p"},       {"SKYB.PCX", "P"}};
    m.Beside = SoundMissionText;
    return m;
}

std::vector<TFinding> Check(const TMission& m, TTempDir& dir)
{
    WriteFile(dir.File(m.ArchiveName), HogBytes(m.Entries) + m.Tail);
    if (m.Beside)
        WriteFile(dir.File(m.BesideName), *m.Beside);
    TRecordingFeedback feedback;
    THogFile hog(feedback);
    EXPECT_TRUE(hog.OpenHog(dir.File(m.ArchiveName)));
    std::optional<std::vector<TFinding>> findings = CheckMission(hog);
    EXPECT_TRUE(findings.has_value());
    EXPECT_EQ(feedback.Messages.empty(), m.Tail.empty()); // damage is also told on reading
    return findings.value_or(std::vector<TFinding>{});
}

std::string Describe(const std::vector<TFinding>& findings)
{
    std::string out;
    for (const TFinding& f : findings)
        out += std::string(SeverityName(f.Severity)) + " " + f.Code + " [" + f.Entry + "|" + f.File + ":" +
               std::to_string(f.Line) + "] " + f.Message + " / " + f.Advice + "\n";
    return out;
}

TEST(MissionDoctor, SoundMissionHasNoFindings)
{
    TTempDir dir;
    std::vector<TFinding> findings = Check(SoundMission(), dir);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

struct TFault {
    const char* Name;
    std::function<void(TMission&)> Break;
    TSeverity Severity;
    const char* Code;
    const char* Entry; // the entry named, "" for none
    const char* File;
    int Line;
    const char* Mentions; // a text the message or advice holds
};

std::vector<TFault> Faults()
{
    using S = TSeverity;
    auto mission = [](std::string text) { return [text](TMission& m) { m.SetMission(text); }; };
    auto briefing = [](std::string text) { return [text](TMission& m) { m.SetBriefing(text); }; };
    const std::string head = "name = The Trip\r\ntype = normal\r\n";
    return {
        {"no mission file", [](TMission& m) { m.Beside.reset(); m.Remove("TRIP.MN2"); }, S::Error, "mission.missing",
         "", "", 0, "Mission Wizard"},
        {"only inside", [](TMission& m) { m.Beside.reset(); }, S::Warning, "mission.inside-only", "TRIP.MN2",
         "TRIP.MN2", 0, "beside"},
        {"beside differs", [](TMission& m) { m.Entry("TRIP.MN2")->Data += ";old\r\n"; }, S::Warning,
         "mission.differs", "TRIP.MN2", "TRIP.MN2", 0, "differs"},
        {"first line", mission("title = x\r\n" + SoundMissionText), S::Error, "mission.first-line", "", "TRIP.MN2",
         1, "do not list"},
        {"empty name", mission("name =   \r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n"), S::Error,
         "mission.name-empty", "", "TRIP.MN2", 1, "no name"},
        {"long name", mission("zname = Twenty-six characters long!!\r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RL2\r\n"),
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
        {"missing level", [](TMission& m) { m.Remove("LEVEL02.RL2"); }, S::Error, "level.missing", "", "TRIP.MN2",
         5, "LEVEL02.RL2"},
        {"missing secret level", [](TMission& m) { m.Remove("SECRET.RL2"); }, S::Error, "level.missing", "",
         "TRIP.MN2", 7, "secret level SECRET.RL2"},
        {"not a level", [](TMission& m) { m.Entry("LEVEL02.RL2")->Data = "junk"; }, S::Error, "level.signature",
         "LEVEL02.RL2", "TRIP.MN2", 5, "LVLP"},
        {"Descent I level in a Descent II mission",
         [](TMission& m) {
             m.Entry("LEVEL02.RL2")->Name = "level02.rdl";
             m.SetMission("name = The Trip\r\nnum_levels = 2\r\nLEVEL01.RL2\r\nLEVEL02.RDL\r\n");
         },
         S::Error, "level.kind", "level02.rdl", "TRIP.MN2", 4, ".rl2"},
        {"briefing under another name", [](TMission& m) { m.Entry("TRIP.TXB")->Name = "TRIPBRF.TXB"; }, S::Warning,
         "briefing.missing", "TRIPBRF.TXB", "", 0, "Rename TRIPBRF.TXB to TRIP.txb"},
        {"two other briefings, one named like the archive",
         [](TMission& m) {
             m.Entry("TRIP.TXB")->Name = "ENDING.TXB";
             m.Entries.push_back({"trip2.txb", EncodeTXB(SoundBriefing)});
         },
         S::Warning, "briefing.missing", "trip2.txb", "", 0, "Rename trip2.txb to TRIP.txb"},
        {"two other briefings", [](TMission& m) {
             m.Entry("TRIP.TXB")->Name = "ENDING.TXB";
             m.Entries.push_back({"OTHER.TXB", "x"});
         },
         S::Warning, "briefing.missing", "", "", 0, "Briefing Wizard"},
        {"no final line break", briefing("$S1\n$Zsky.pcx\nLast words"), S::Error, "briefing.final-break",
         "TRIP.TXB", "TRIP.TXB", 3, "last line"},
        {"background missing", briefing("$S1\n$Zcave.pcx\nText\n"), S::Error, "briefing.background-missing", "",
         "TRIP.TXB", 2, "CAVEB.PCX"},
        {"background without extension", briefing("$S1\n$Zcave\nText\n"), S::Error, "briefing.background-name",
         "TRIP.TXB", "TRIP.TXB", 2, "extension"},
        {"high-res twin missing", [](TMission& m) { m.Remove("SKYB.PCX"); }, S::Warning,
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
         [](TMission& m) { m.Entries.push_back({"trip.tex", "$S1\r\n$Zsky.pcx\r\nText\r\n"}); }, S::Warning,
         "briefing.cr", "trip.tex", "trip.tex", 1, "carriage-return"},
        {"13-character name", [](TMission& m) { m.Entries.push_back({"README123.TXT", "x"}); }, S::Warning,
         "archive.name-13", "README123.TXT", "README123.TXT", 0, "12 characters"},
        {"names differing in case", [](TMission& m) { m.Entries.push_back({"sky.pcx", "q"}); }, S::Warning,
         "archive.duplicate", "sky.pcx", "sky.pcx", 0, "SKY.PCX"},
        {"deleted entry", [](TMission& m) { m.Entries.push_back({"?LD.TXT", "12345"}); }, S::Warning,
         "archive.deleted", "", "", 0, "22 bytes"},
        {"entries past the 500th",
         [](TMission& m) {
             for (int i = 0; m.Entries.size() < 502; ++i)
                 m.Entries.push_back({"F" + std::to_string(i) + ".TXT", "x"});
         },
         S::Warning, "archive.over-500", "", "", 0, "2 entries"},
        {"last entry cut off", [](TMission& m) { m.Tail = std::string("CUT.TXT\0\0\0\0\0\0\x64\0\0\0abc", 20); },
         S::Error, "archive.damaged", "CUT.TXT", "CUT.TXT", 0, "the file ends after 3 of its 100 bytes"},
        {"name with two dots", [](TMission& m) { m.ArchiveName = "TRIP.V2.HOG"; m.BesideName = "TRIP.V2.MN2"; },
         S::Warning, "archive.name-dots", "", "TRIP.V2.HOG", 0, "TRIP.hog"},
    };
}

TEST(MissionDoctor, EachFaultIsNamedWithWhatToDo)
{
    for (const TFault& fault : Faults()) {
        SCOPED_TRACE(fault.Name);
        TTempDir dir;
        TMission m = SoundMission();
        fault.Break(m);
        const std::vector<TFinding> findings = Check(m, dir);
        ASSERT_FALSE(findings.empty());
        auto it = std::find_if(findings.begin(), findings.end(), [&](const TFinding& f) { return f.Code == fault.Code; });
        ASSERT_NE(it, findings.end()) << Describe(findings);
        EXPECT_EQ(it->Severity, fault.Severity) << Describe(findings);
        EXPECT_EQ(it->Entry, fault.Entry);
        EXPECT_EQ(it->File, fault.File);
        EXPECT_EQ(it->Line, fault.Line);
        EXPECT_NE((it->Message + " " + it->Advice).find(fault.Mentions), std::string::npos) << Describe(findings);
        EXPECT_FALSE(it->Advice.empty());
        // One fault, one finding: nothing else is blamed for it.
        EXPECT_EQ(findings.size(), 1u) << Describe(findings);
    }
}

TEST(MissionDoctor, DescentIMissionFileTakesOnlyName)
{
    TTempDir dir;
    TMission m = SoundMission();
    m.Remove("TRIP.MN2");
    m.BesideName = "TRIP.MSN";
    m.Beside = "xname = Old\r\nnum_levels = 1\r\nlevel01.rdl\r\n";
    m.Entries = {{"LEVEL01.RDL", Level}, {"TRIP.TXB", EncodeTXB(SoundBriefing)}, {"SKY.PCX", "p"}, {"SKYB.PCX", "P"}};
    std::vector<TFinding> findings = Check(m, dir);
    ASSERT_EQ(findings.size(), 1u) << Describe(findings);
    EXPECT_EQ(findings[0].Code, "mission.first-line");
    EXPECT_NE(findings[0].Message.find("Descent I"), std::string::npos);

    // A Descent I briefing needs no $Z: its sections show the games' own screens.
    m.Beside = "name = Old\r\nnum_levels = 1\r\nlevel01.rdl\r\n";
    m.Entries[1].Data = EncodeTXB("$S1\nWelcome.\n");
    findings = Check(m, dir);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

TEST(MissionDoctor, ErrorsComeFirst)
{
    TTempDir dir;
    TMission m = SoundMission();
    m.Entries.push_back({"?LD.TXT", "x"});
    m.Remove("LEVEL02.RL2");
    const std::vector<TFinding> findings = Check(m, dir);
    ASSERT_EQ(findings.size(), 2u) << Describe(findings);
    EXPECT_EQ(findings[0].Code, "level.missing");
    EXPECT_EQ(findings[1].Code, "archive.deleted");
}

TEST(MissionDoctor, FileNamesBesideTheArchiveAreTextOfTheCodePageAsEntryNamesAre)
{
    // Findings are Windows-1252 text: the UTF-8 "é" of a file name is converted, not taken
    // byte for byte (which would show "cafÃ©").
    TTempDir dir;
    TMission m = SoundMission();
    m.ArchiveName = "caf\xc3\xa9.hog";
    m.BesideName = "caf\xc3\xa9.mn2";
    m.SetMission("name = The Trip\r\nnum_levels = 1\r\nLEVEL09.RL2\r\n");
    const std::vector<TFinding> findings = Check(m, dir);
    auto it = std::find_if(findings.begin(), findings.end(), [](const TFinding& f) { return f.Code == "level.missing"; });
    ASSERT_NE(it, findings.end()) << Describe(findings);
    EXPECT_EQ(it->File, "caf\xe9.mn2");
    for (const TFinding& f : findings)
        EXPECT_EQ(f.Message.find("\xc3"), std::string::npos) << Describe(findings);
}

TEST(MissionDoctor, AnArchiveReplacedSinceItWasReadIsNotCheckedFromItsOldDirectory)
{
    TTempDir dir;
    TMission m = SoundMission();
    WriteFile(dir.File(m.ArchiveName), HogBytes(m.Entries));
    WriteFile(dir.File(m.BesideName), *m.Beside);
    TRecordingFeedback feedback;
    THogFile hog(feedback);
    ASSERT_TRUE(hog.OpenHog(dir.File(m.ArchiveName)));
    // Another program re-writes it in another order: the old offsets now hold other bytes.
    std::reverse(m.Entries.begin(), m.Entries.end());
    WriteFile(dir.File("new.hog"), HogBytes(m.Entries));
    std::filesystem::rename(dir.File("new.hog"), dir.File(m.ArchiveName));
    EXPECT_FALSE(CheckMission(hog).has_value());
    ASSERT_EQ(feedback.Messages.size(), 1u);
    EXPECT_NE(feedback.Messages[0].find("was changed by another program"), std::string::npos);
}

TEST(MissionDoctor, FixesTheSafeFaultsAndSaysSo)
{
    TTempDir dir;
    TMission m = SoundMission();
    m.Beside.reset();
    m.Entry("TRIP.TXB")->Name = "TRIPBRF.TXB";
    m.Entries.push_back({"?LD.TXT", "12345"});
    WriteFile(dir.File("TRIP.HOG"), HogBytes(m.Entries));
    TRecordingFeedback feedback;
    THogFile hog(feedback);
    ASSERT_TRUE(hog.OpenHog(dir.File("TRIP.HOG")));
    std::vector<std::string> said;
    bool ok = false;
    const std::vector<std::string> done = FixMission(hog, ok, [&](const std::string& s) { said.push_back(s); });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(feedback.Messages.empty());
    ASSERT_EQ(done.size(), 3u);
    EXPECT_EQ(done, said);
    EXPECT_EQ(done[0], "Renamed TRIPBRF.TXB to TRIP.txb, the name the games load the briefing by.");
    EXPECT_NE(done[1].find("TRIP.MN2"), std::string::npos);
    EXPECT_EQ(done[2], "Re-wrote the archive without its 1 deleted entry.");

    EXPECT_EQ(ReadFile(dir.File("TRIP.MN2")), SoundMissionText);
    std::optional<std::vector<TFinding>> after = CheckMission(hog);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->empty()) << Describe(*after);
    EXPECT_EQ(hog.Count, 7);

    // Nothing left to fix: nothing is done.
    EXPECT_TRUE(FixMission(hog, ok).empty());
    EXPECT_TRUE(ok);
}

TEST(MissionDoctor, BriefingNameIsTheFirstEightCharacters)
{
    EXPECT_EQ(BriefingNameFor("/m/LONGMISSION.HOG", ".txb"), "LONGMISS.txb");
    EXPECT_EQ(BriefingNameFor("/m/trip.hog", ".tex"), "trip.tex");
    EXPECT_TRUE(IsStockBackground("end01.PCX"));
    EXPECT_TRUE(IsStockBackground("Moon01.pcx"));
    EXPECT_FALSE(IsStockBackground("sky.pcx"));
}

} // namespace
} // namespace tarkun::test
