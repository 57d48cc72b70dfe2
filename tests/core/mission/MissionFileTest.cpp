#include "hog/NameHelpers.h"
#include "hog/THogFile.h"
#include "mission/MissionFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace tarkun {
namespace {

using test::HogBytes;
using test::ReadFile;
using test::TEntrySpec;
using test::TRecordingFeedback;
using test::TTempDir;
using test::WriteFile;

std::string Lines(std::initializer_list<const char*> lines)
{
    std::string out;
    for (const char* l : lines)
        out += std::string(l) + "\r\n";
    return out;
}

class MissionFileTest : public ::testing::Test {
protected:
    TTempDir dir;
    TRecordingFeedback feedback;
    THogFile hog{feedback};

    void OpenArchive(const std::string& name, const std::vector<TEntrySpec>& entries)
    {
        WriteFile(dir.File(name), HogBytes(entries));
        ASSERT_TRUE(hog.OpenHog(dir.File(name)));
    }
    TMissionInfo ReadText(const std::string& text, TMissionInfo info = {})
    {
        WriteFile(dir.File("read.msn"), text);
        ReadMissionFile(dir.File("read.msn"), TDescentVersion::Descent2, info, feedback);
        return info;
    }
};

TEST_F(MissionFileTest, WritesTheExampleMissionLineForLine)
{
    OpenArchive("MYMSN.HOG", {{"LEVEL01.RL2", "a"}, {"LEVEL02.RL2", "b"}, {"SECRET.RL2", "c"}, {"SONG.HMP", "d"}});
    TMissionInfo info;
    info.LongName = "MYMSN mission";
    info.Levels = {{"LEVEL01.RL2", -1}, {"LEVEL02.RL2", 0}};
    info.SecretLevels = {"SECRET.RL2"};
    info.Revision = "1.0";
    info.FlagSupported = true;
    info.Modes[ModeAnarchy] = true;
    info.Modes[ModeHoard] = true;
    info.Comments = {"Two levels and a secret one."};

    const std::string path = dir.File("MYMSN.MN2");
    ASSERT_TRUE(WriteMissionFile(info, hog, path, "7/4/98"));
    EXPECT_EQ(ReadFile(path), Lines({"name = MYMSN mission", "type = normal", "num_levels = 2", "LEVEL01.RL2",
                                     "LEVEL02.RL2", "num_secrets = 1", "SECRET.RL2,2", "", "MNX = yes", "author = ",
                                     "email = ", "web_site = ", "date = 7/4/98", "revision = 1.0",
                                     "editor = Tarkun 2.0.0", "normal = yes", "custom_textures = no",
                                     "custom_robots = no", "custom_music = yes", "coop = unsupported",
                                     "anarchy = yes", "robo_anarchy = no", "team_anarchy = no", "capture_flag = no",
                                     "hoard = yes", "team_hoard = no", "want_feedback = yes", "multi_author = no",
                                     ";Two levels and a secret one."}));
    EXPECT_TRUE(feedback.Messages.empty());
}

TEST_F(MissionFileTest, WrittenLinesFollowTheDescriptionAndTheArchive)
{
    // A deleted texture file still counts as custom content.
    OpenArchive("A.HOG", {{"?EXTURE.POG", "t"}, {"BOTS.hxm", "r"}, {"TUNE.hmq", "m"}});
    struct Case {
        const char* Name;
        std::function<void(TMissionInfo&)> Setup;
        std::vector<std::string> Expected; // each a line that must be present, in this order
    } cases[] = {
        {"no levels", [](TMissionInfo&) {}, {"num_levels = 0", "", "MNX = yes"}},
        {"vertigo", [](TMissionInfo& i) { i.Version = TDescentVersion::Vertigo; i.LongName = "V"; },
         {"zname = V", "type = normal", "num_levels = 0", "", "MNX = yes"}},
        {"unlinked secrets",
         [](TMissionInfo& i) {
             i.Levels = {{"L1.RL2", -1}};
             i.SecretLevels = {"S1.RL2", "S2.RL2"};
         },
         {"num_levels = 1", "L1.RL2", "", "MNX = yes"}},
        {"one of two secrets linked: the count is that of the lines the games read",
         [](TMissionInfo& i) {
             i.Levels = {{"L1.RL2", 1}};
             i.SecretLevels = {"S1.RL2", "S2.RL2"};
         },
         {"L1.RL2", "num_secrets = 1", "S2.RL2,1", ""}},
        {"two rows link one secret",
         [](TMissionInfo& i) {
             i.Levels = {{"L1.RL2", 1}, {"L2.RL2", -1}, {"L3.RL2", 1}};
             i.SecretLevels = {"S1.RL2", "S2.RL2"};
         },
         {"num_secrets = 2", "S2.RL2,1", "S2.RL2,3", ""}},
        {"custom content and modes",
         [](TMissionInfo& i) {
             i.MissionType = TMissionType::Anarchy;
             i.CoOpSupported = true;
             i.Modes[ModeCoOp] = true;
             i.Modes[ModeRoboAnarchy] = true;
             i.Modes[ModeTeamAnarchy] = true;
             i.WantFeedback = false;
             i.MultiAuthor = true;
             i.Comments = {"", "x"};
         },
         {"normal = yes", "custom_textures = yes", "custom_robots = yes", "custom_music = yes",
          "coop = yes", "anarchy = no", "robo_anarchy = yes", "team_anarchy = yes", "capture_flag = unsupported",
          "hoard = unsupported", "team_hoard = unsupported", "want_feedback = no", "multi_author = yes", ";", ";x"}},
        {"mission type", [](TMissionInfo& i) { i.MissionType = TMissionType::Anarchy; },
         {"name = ", "type = anarchy", "num_levels = 0"}},
        {"co-op supported, not intended", [](TMissionInfo& i) { i.CoOpSupported = true; }, {"coop = no"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMissionInfo info;
        c.Setup(info);
        std::string text = MissionFileText(info, hog, "1/2/03");
        ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
        std::string expected;
        for (const auto& l : c.Expected)
            expected += l + "\r\n";
        EXPECT_NE(text.find(expected), std::string::npos) << text;
    }
}

TEST_F(MissionFileTest, ReadingBackRestoresTheDescription)
{
    OpenArchive("B.HOG", {{"L1.RL2", "a"}});
    TMissionInfo info;
    info.MissionType = TMissionType::Anarchy;
    info.LongName = "Grand Tour";
    info.Levels = {{"L1.RL2", 0}};
    info.SecretLevels = {"S.RL2"};
    info.Author = "Ann Author";
    info.EMail = "ann@example.org";
    info.WebSite = "http://example.org/";
    info.Revision = "2b";
    info.Editors = std::string(EditorName) + ", notepad";
    info.WantFeedback = false;
    info.MultiAuthor = true;
    info.Comments = {"first", "", "  third with = sign"};
    info.CoOpSupported = true;
    info.FlagSupported = true;
    info.Modes = {false, true, true, true, true, false, true, true};
    const std::string path = dir.File("B.MN2");
    ASSERT_TRUE(WriteMissionFile(info, hog, path, "1/1/99"));

    TMissionInfo back;
    ReadMissionFile(path, TDescentVersion::Descent2, back, feedback);
    EXPECT_TRUE(feedback.Messages.empty());
    EXPECT_EQ(back.MissionType, info.MissionType);
    EXPECT_EQ(back.LongName, info.LongName);
    EXPECT_EQ(back.Author, info.Author);
    EXPECT_EQ(back.EMail, info.EMail);
    EXPECT_EQ(back.WebSite, info.WebSite);
    EXPECT_EQ(back.Revision, info.Revision);
    EXPECT_EQ(back.Editors, info.Editors);
    EXPECT_EQ(back.WantFeedback, info.WantFeedback);
    EXPECT_EQ(back.MultiAuthor, info.MultiAuthor);
    EXPECT_EQ(back.Comments, info.Comments);
    EXPECT_EQ(back.CoOpSupported, info.CoOpSupported);
    EXPECT_EQ(back.FlagSupported, info.FlagSupported);
    auto modes = info.Modes;
    modes[ModeSinglePlayer] = true; // "normal = yes" is always written
    EXPECT_EQ(back.Modes, modes);
    // The level table comes back too, links included.
    ASSERT_EQ(back.Levels.size(), 1u);
    EXPECT_EQ(back.Levels[0].Name, "L1.RL2");
    EXPECT_EQ(back.Levels[0].SecretLink, 0);
    EXPECT_EQ(back.SecretLevels, std::vector<std::string>{"S.RL2"});
    ASSERT_TRUE(back.CarriedOver.has_value());
    EXPECT_EQ(*back.CarriedOver, std::vector<std::string>{""});

    // The next write carries the (empty) extra lines once, then never again.
    ASSERT_TRUE(WriteMissionFile(back, hog, path, "1/1/99"));
    std::string text = ReadFile(path);
    EXPECT_EQ(text.substr(text.size() - 22), "\r\n\r\nother_data = yes\r\n");
    EXPECT_FALSE(back.CarriedOver.has_value());
    ASSERT_TRUE(WriteMissionFile(back, hog, path, "1/1/99"));
    EXPECT_EQ(ReadFile(path).find("other_data"), std::string::npos);
}

TEST_F(MissionFileTest, ReadingRules)
{
    const std::string typeLine = "type = normal\r\n";
    struct Case {
        const char* Name;
        std::string Text;
        std::function<void(const TMissionInfo&)> Check;
    } cases[] = {
        {"upper duplicate wins, both consumed", typeLine + "author = Top\r\nauthor = Bottom\r\n",
         [](const TMissionInfo& i) {
             EXPECT_EQ(i.Author, "Top");
             EXPECT_EQ(*i.CarriedOver, std::vector<std::string>{});
         }},
        {"remark after a value", typeLine + "author = Jane Doe ; she did it\r\nrevision=;none\r\n",
         [](const TMissionInfo& i) {
             EXPECT_EQ(i.Author, "Jane Doe");
             EXPECT_EQ(i.Revision, "");
         }},
        {"keys without regard to case and blanks", typeLine + "  AUTHOR\t=  X  \r\nWant_Feedback = NO\r\n",
         [](const TMissionInfo& i) {
             EXPECT_EQ(i.Author, "X");
             EXPECT_FALSE(i.WantFeedback);
         }},
        {"unknown keys and empty lines carried over", "foo = bar\r\n" + typeLine + "\r\nbaz\r\n",
         [](const TMissionInfo& i) {
             EXPECT_EQ(*i.CarriedOver, (std::vector<std::string>{"foo = bar", "", "baz"}));
         }},
        {"level lines and level-like comments dropped",
         typeLine + "num_levels = 1\r\nlevel01.rl2\r\n; see SECRET.rdl\r\n  ;kept ; as is \r\nsecret.RL2,1\r\n",
         [](const TMissionInfo& i) {
             EXPECT_EQ(i.Comments, std::vector<std::string>{"kept ; as is "});
             EXPECT_EQ(*i.CarriedOver, std::vector<std::string>{});
         }},
        {"level table with secrets, links and remarks",
         typeLine + "num_levels = 3\r\nA.RL2 ; first\r\nB.RL2\r\nC.RL2\r\nnum_secrets = 2\r\n"
                    "zz.rl2,3\r\nS1.RL2 , 1\r\n",
         [](const TMissionInfo& i) {
             ASSERT_EQ(i.Levels.size(), 3u);
             EXPECT_EQ(i.Levels[0].Name, "A.RL2");
             EXPECT_EQ(i.SecretLevels, (std::vector<std::string>{"S1.RL2", "zz.rl2"}));
             EXPECT_EQ(i.Levels[0].SecretLink, 0);
             EXPECT_EQ(i.Levels[1].SecretLink, -1);
             EXPECT_EQ(i.Levels[2].SecretLink, 1);
         }},
        {"fewer level lines than counted, a link out of range",
         typeLine + "num_levels = 5\r\nA.RL2\r\nauthor = X\r\nnum_secrets = 1\r\nS.RL2,9\r\n",
         [](const TMissionInfo& i) {
             ASSERT_EQ(i.Levels.size(), 1u);
             EXPECT_EQ(i.Levels[0].SecretLink, -1);
             EXPECT_EQ(i.SecretLevels, std::vector<std::string>{"S.RL2"});
             EXPECT_EQ(i.Author, "X");
         }},
        {"coop unsupported", typeLine + "coop = unsupported\r\n",
         [](const TMissionInfo& i) {
             EXPECT_FALSE(i.CoOpSupported);
             EXPECT_FALSE(i.Modes[ModeCoOp]);
         }},
        {"coop no means supported", typeLine + "coop = no\r\n",
         [](const TMissionInfo& i) {
             EXPECT_TRUE(i.CoOpSupported);
             EXPECT_FALSE(i.Modes[ModeCoOp]);
         }},
        {"flag games", typeLine + "capture_flag = no\r\nhoard = YES\r\nteam_hoard = unsupported\r\n",
         [](const TMissionInfo& i) {
             EXPECT_TRUE(i.FlagSupported);
             EXPECT_FALSE(i.Modes[ModeFlag]);
             EXPECT_TRUE(i.Modes[ModeHoard]);
             EXPECT_FALSE(i.Modes[ModeTeamHoard]);
         }},
        {"either robo anarchy spelling", typeLine + "roboanarchy = yes\r\nrobo_anarchy = no\r\n",
         [](const TMissionInfo& i) { EXPECT_TRUE(i.Modes[ModeRoboAnarchy]); }},
        {"zname read as Descent II", "zname = Vertigo Run\r\n" + typeLine,
         [](const TMissionInfo& i) {
             EXPECT_EQ(i.LongName, "Vertigo Run");
             EXPECT_EQ(i.Version, TDescentVersion::Descent2);
         }},
        {"empty name falls through to xname", "name = \r\nzname =\r\nxname = X ; r\r\n" + typeLine,
         [](const TMissionInfo& i) { EXPECT_EQ(i.LongName, "X"); }},
        {"a named mission keeps its zname line", "name = N\r\nzname = Z\r\n" + typeLine,
         [](const TMissionInfo& i) {
             EXPECT_EQ(i.LongName, "N");
             EXPECT_EQ(*i.CarriedOver, std::vector<std::string>{"zname = Z"});
         }},
        {"no name keeps the long name", typeLine, [](const TMissionInfo& i) { EXPECT_EQ(i.LongName, "preset"); }},
        {"foreign editor follows ours", typeLine + "editor = notepad\r\n",
         [](const TMissionInfo& i) { EXPECT_EQ(i.Editors, "Tarkun 2.0.0, notepad"); }},
        {"our editor kept, at this version", typeLine + "editor = Tarkun 2.0, notepad\r\n",
         [](const TMissionInfo& i) { EXPECT_EQ(i.Editors, "Tarkun 2.0.0, notepad"); }},
        {"lone CR and lone LF split lines", "name = A\rtype = anarchy\nauthor = B",
         [](const TMissionInfo& i) {
             EXPECT_EQ(i.LongName, "A");
             EXPECT_EQ(i.MissionType, TMissionType::Anarchy);
             EXPECT_EQ(i.Author, "B");
         }},
        {"invariants restored", typeLine + "coop = unsupported\r\n",
         [](const TMissionInfo& i) {
             EXPECT_FALSE(i.Modes[ModeCoOp]);
             EXPECT_FALSE(i.Modes[ModeHoard]);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        feedback.Messages.clear();
        TMissionInfo start;
        start.LongName = "preset";
        start.Modes[ModeCoOp] = true; // only an invariant keeps these off
        start.Modes[ModeHoard] = true;
        TMissionInfo info = ReadText(c.Text, start);
        EXPECT_TRUE(feedback.Messages.empty());
        ASSERT_TRUE(info.CarriedOver.has_value());
        c.Check(info);
    }
}

TEST_F(MissionFileTest, UnrecognisedOrMissingTypeShowsOneMessage)
{
    TMissionInfo start;
    start.MissionType = TMissionType::Anarchy;
    TMissionInfo info = ReadText("name = X\r\ntype = coop ; remark\r\nauthor = A\r\n", start);
    EXPECT_EQ(feedback.Messages, std::vector<std::string>{"coop not recognized as a valid level type."});
    EXPECT_EQ(info.MissionType, TMissionType::Anarchy);
    EXPECT_EQ(info.Author, "A"); // reading goes on

    feedback.Messages.clear();
    ReadText("name = X\r\n");
    EXPECT_EQ(feedback.Messages, std::vector<std::string>{" not recognized as a valid level type."});
}

TEST_F(MissionFileTest, UnreadableFileIsReportedAndKeepsTheValues)
{
    TMissionInfo info;
    info.LongName = "kept";
    const std::string missing = dir.File("gone.msn");
    ReadMissionFile(missing, TDescentVersion::Descent1, info, feedback);
    ASSERT_EQ(feedback.Messages.size(), 1u);
    EXPECT_NE(feedback.Messages[0].find(missing), std::string::npos);
    EXPECT_EQ(info.LongName, "kept");
    EXPECT_EQ(info.Version, TDescentVersion::Descent1);
    EXPECT_FALSE(info.CarriedOver.has_value());
}

TEST_F(MissionFileTest, FailedWriteReportsAndKeepsCarriedLines)
{
    OpenArchive("C.HOG", {});
    TMissionInfo info;
    info.CarriedOver = std::vector<std::string>{"x = 1"};
    std::string error;
    const std::string path = dir.File("no/such/folder/C.MN2");
    EXPECT_FALSE(WriteMissionFile(info, hog, path, "1/1/01", &error));
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_TRUE(info.CarriedOver.has_value());
}

TEST_F(MissionFileTest, FindsTheMissionFileBesideBeforeInside)
{
    struct Case {
        const char* Name;
        std::string Archive;
        std::vector<std::string> Beside;
        std::vector<TEntrySpec> Inside;
        std::string ExpectedBeside; // empty: expect the extracted copy or nothing
        TDescentVersion Version;
        std::string ExpectedData;   // content of the copy from inside
    } cases[] = {
        {"upper .MSN beside", "MYMSN.HOG", {"MYMSN.MSN"}, {}, "MYMSN.MSN", TDescentVersion::Descent1, ""},
        {"lower name beside", "MYMSN.HOG", {"mymsn.mn2"}, {}, "mymsn.mn2", TDescentVersion::Descent2, ""},
        {"archive in lower case", "mymsn.hog", {"MyMsn.Mn2"}, {}, "MyMsn.Mn2", TDescentVersion::Descent2, ""},
        {".MSN before .MN2", "M.HOG", {"M.MN2", "m.msn"}, {}, "m.msn", TDescentVersion::Descent1, ""},
        {"beside before inside", "M.HOG", {"M.MN2"}, {{"M.MSN", "inside"}}, "M.MN2", TDescentVersion::Descent2, ""},
        {"inside .MN2", "M.HOG", {}, {{"L.RL2", "x"}, {"m.mn2", "copy"}}, "", TDescentVersion::Descent2, "copy"},
        {"inside .MSN first", "M.HOG", {}, {{"M.MN2", "two"}, {"M.MSN", "one"}}, "", TDescentVersion::Descent1,
         "one"},
        {"a folder is no mission file", "M.HOG", {"M.MSN/"}, {}, "", TDescentVersion::Descent2, ""},
        {"deleted copy is not found", "M.HOG", {}, {{"?.MN2", "x"}}, "", TDescentVersion::Descent2, ""},
        {"other base names do not count", "M.HOG", {"MM.MSN", "M.MSN.BAK"}, {{"X.MSN", "x"}}, "",
         TDescentVersion::Descent2, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempDir folder;
        for (const auto& name : c.Beside) {
            if (name.back() == '/')
                std::filesystem::create_directory(folder.File(name));
            else
                WriteFile(folder.File(name), "beside");
        }
        WriteFile(folder.File(c.Archive), HogBytes(c.Inside));
        ASSERT_TRUE(hog.OpenHog(folder.File(c.Archive)));
        auto found = FindMissionFile(hog);
        if (!c.ExpectedBeside.empty()) {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(found->Path, folder.File(c.ExpectedBeside));
            EXPECT_FALSE(found->Temporary);
            EXPECT_EQ(found->Version, c.Version);
        } else if (!c.ExpectedData.empty()) {
            ASSERT_TRUE(found.has_value());
            EXPECT_TRUE(found->Temporary);
            EXPECT_EQ(found->Version, c.Version);
            EXPECT_EQ(ReadFile(found->Path), c.ExpectedData);
            EXPECT_EQ(found->Path.rfind(TempFolder(), 0), 0u);
            RemoveFile(found->Path);
        } else {
            EXPECT_FALSE(found.has_value());
        }
    }
    EXPECT_TRUE(feedback.Messages.empty());
}

TEST(MissionFilePath, ReusesTheLetterCaseOfAnExistingFile)
{
    TTempDir dir;
    const std::string archive = dir.File("Demo.hog");
    EXPECT_EQ(MissionFilePathFor(archive, ".MN2"), dir.File("Demo.MN2"));
    WriteFile(dir.File("demo.mn2"), "x");
    std::filesystem::create_directory(dir.File("DEMO.MSN"));
    EXPECT_EQ(MissionFilePathFor(archive, ".MN2"), dir.File("demo.mn2"));
    EXPECT_EQ(MissionFilePathFor(archive, ".MSN"), dir.File("Demo.MSN"));
}

} // namespace
} // namespace tarkun
