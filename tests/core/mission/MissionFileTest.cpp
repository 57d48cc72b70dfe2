#include "hog/NameHelpers.h"
#include "hog/HogArchive.h"
#include "mission/MissionFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace tarkun {
namespace {

using test::hogBytes;
using test::readFile;
using test::EntrySpec;
using test::RecordingFeedback;
using test::TempDir;
using test::writeFile;

// Every line gets its CR LF, the last one included, so "" stands for a blank line.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string out;
    for (const char* l : lines)
        out += std::string(l) + "\r\n";
    return out;
}

class MissionFileTest : public ::testing::Test {
protected:
    TempDir dir;
    // Declared before the archive, which is constructed with it; members are destroyed in reverse
    // order, so the recorder also outlives the archive.
    RecordingFeedback feedback;
    HogArchive hog{feedback};

    void openArchiveFile(const std::string& name, const std::vector<EntrySpec>& entries)
    {
        writeFile(dir.file(name), hogBytes(entries));
        // A failing ASSERT leaves this helper and not the calling test, which would go on with no
        // archive open.
        ASSERT_TRUE(hog.openHog(dir.file(name)));
    }
    // The description is taken by value: a test passes the starting values and gets the result
    // back, its own copy unchanged.
    MissionInfo readText(const std::string& text, MissionInfo info = {})
    {
        writeFile(dir.file("read.msn"), text);
        readMissionFile(dir.file("read.msn"), DescentVersion::Descent2, info, feedback);
        return info;
    }
};

TEST_F(MissionFileTest, WritesTheExampleMissionLineForLine)
{
    // SONG.HMP is what turns custom_music to yes. There is no texture or robot entry, so those two
    // lines say no.
    openArchiveFile("MYMSN.HOG", {{"LEVEL01.RL2", "a"}, {"LEVEL02.RL2", "b"}, {"SECRET.RL2", "c"}, {"SONG.HMP", "d"}});
    MissionInfo info;
    info.longName = "MYMSN mission";
    // secretLink counts from 0 into secretLevels, and -1 means no link. The file names the level
    // instead, counted from 1: the second row linking to secret 0 becomes "SECRET.RL2,2".
    info.levels = {{"LEVEL01.RL2", -1}, {"LEVEL02.RL2", 0}};
    info.secretLevels = {"SECRET.RL2"};
    info.revision = "1.0";
    // With this set, an unselected flag mode is written as "no" instead of "unsupported". Co-op
    // support is left off, hence "coop = unsupported" in the same file.
    info.flagSupported = true;
    info.modes[ModeAnarchy] = true;
    info.modes[ModeHoard] = true;
    info.comments = {"Two levels and a secret one."};

    const std::string path = dir.file("MYMSN.MN2");
    // The date is passed in as text, so the expected file does not depend on the day of the run.
    ASSERT_TRUE(writeMissionFile(info, hog, path, "7/4/98"));
    EXPECT_EQ(readFile(path), Lines({"name = MYMSN mission", "type = normal", "num_levels = 2", "LEVEL01.RL2",
                                     "LEVEL02.RL2", "num_secrets = 1", "SECRET.RL2,2", "", "MNX = yes", "author = ",
                                     "email = ", "web_site = ", "date = 7/4/98", "revision = 1.0",
                                     "editor = Tarkun 2.0.0", "normal = yes", "custom_textures = no",
                                     "custom_robots = no", "custom_music = yes", "coop = unsupported",
                                     "anarchy = yes", "robo_anarchy = no", "team_anarchy = no", "capture_flag = no",
                                     "hoard = yes", "team_hoard = no", "want_feedback = yes", "multi_author = no",
                                     ";Two levels and a secret one."}));
    EXPECT_TRUE(feedback.messages.empty());
}

TEST_F(MissionFileTest, WrittenLinesFollowTheDescriptionAndTheArchive)
{
    // A deleted texture file still counts as custom content.
    openArchiveFile("A.HOG", {{"?EXTURE.POG", "t"}, {"BOTS.hxm", "r"}, {"TUNE.hmq", "m"}});
    struct Case {
        const char* name;
        std::function<void(MissionInfo&)> setup;
        std::vector<std::string> expected; // each a line that must be present, in this order
    } cases[] = {
        {"no levels", [](MissionInfo&) {}, {"num_levels = 0", "", "MNX = yes"}},
        {"vertigo", [](MissionInfo& i) { i.version = DescentVersion::Vertigo; i.longName = "V"; },
         {"zname = V", "type = normal", "num_levels = 0", "", "MNX = yes"}},
        {"unlinked secrets",
         [](MissionInfo& i) {
             // No row links to either secret, so neither is listed and the num_secrets line is
             // left out altogether.
             i.levels = {{"L1.RL2", -1}};
             i.secretLevels = {"S1.RL2", "S2.RL2"};
         },
         {"num_levels = 1", "L1.RL2", "", "MNX = yes"}},
        {"one of two secrets linked: the count is that of the lines the games read",
         [](MissionInfo& i) {
             // Link 1 is the second secret, S2. S1 has no link and gets no line, so the count is 1
             // although two secrets are known.
             i.levels = {{"L1.RL2", 1}};
             i.secretLevels = {"S1.RL2", "S2.RL2"};
         },
         {"L1.RL2", "num_secrets = 1", "S2.RL2,1", ""}},
        {"two rows link one secret",
         [](MissionInfo& i) {
             // Rows 1 and 3 both link to S2, which is therefore written twice and counted twice.
             i.levels = {{"L1.RL2", 1}, {"L2.RL2", -1}, {"L3.RL2", 1}};
             i.secretLevels = {"S1.RL2", "S2.RL2"};
         },
         {"num_secrets = 2", "S2.RL2,1", "S2.RL2,3", ""}},
        {"custom content and modes",
         [](MissionInfo& i) {
             // The mission type and the anarchy mode are separate values: this case writes
             // "anarchy = no" although the type is anarchy.
             i.missionType = MissionType::Anarchy;
             i.coOpSupported = true;
             i.modes[ModeCoOp] = true;
             i.modes[ModeRoboAnarchy] = true;
             i.modes[ModeTeamAnarchy] = true;
             i.wantFeedback = false;
             i.multiAuthor = true;
             // An empty comment still gets its semicolon, so it remains a comment and does not
             // turn into a blank line.
             i.comments = {"", "x"};
         },
         {"normal = yes", "custom_textures = yes", "custom_robots = yes", "custom_music = yes",
          "coop = yes", "anarchy = no", "robo_anarchy = yes", "team_anarchy = yes", "capture_flag = unsupported",
          "hoard = unsupported", "team_hoard = unsupported", "want_feedback = no", "multi_author = yes", ";", ";x"}},
        {"mission type", [](MissionInfo& i) { i.missionType = MissionType::Anarchy; },
         {"name = ", "type = anarchy", "num_levels = 0"}},
        {"co-op supported, not intended", [](MissionInfo& i) { i.coOpSupported = true; }, {"coop = no"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        MissionInfo info;
        c.setup(info);
        std::string text = missionFileText(info, hog, "1/2/03");
        ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
        // Joined into one string, the expected lines have to follow each other directly in the
        // text; a line in between makes the case fail.
        std::string expected;
        for (const auto& l : c.expected)
            expected += l + "\r\n";
        EXPECT_NE(text.find(expected), std::string::npos) << text;
    }
}

TEST_F(MissionFileTest, ReadingBackRestoresTheDescription)
{
    openArchiveFile("B.HOG", {{"L1.RL2", "a"}});
    MissionInfo info;
    info.missionType = MissionType::Anarchy;
    info.longName = "Grand Tour";
    info.levels = {{"L1.RL2", 0}};
    info.secretLevels = {"S.RL2"};
    info.author = "Ann Author";
    info.eMail = "ann@example.org";
    info.webSite = "http://example.org/";
    info.revision = "2b";
    // A list that already starts with this editor's name must come back unchanged, without the
    // name being added a second time.
    info.editors = std::string(EditorName) + ", notepad";
    info.wantFeedback = false;
    info.multiAuthor = true;
    // Blanks after the semicolon, an empty comment and an equals sign must survive; the last must
    // not make the line look like a key with a value.
    info.comments = {"first", "", "  third with = sign"};
    // Both kinds of support are needed for the modes below to come back: reading switches off
    // co-op and the flag games where they are unsupported.
    info.coOpSupported = true;
    info.flagSupported = true;
    info.modes = {false, true, true, true, true, false, true, true};
    const std::string path = dir.file("B.MN2");
    ASSERT_TRUE(writeMissionFile(info, hog, path, "1/1/99"));

    MissionInfo back;
    readMissionFile(path, DescentVersion::Descent2, back, feedback);
    EXPECT_TRUE(feedback.messages.empty());
    EXPECT_EQ(back.missionType, info.missionType);
    EXPECT_EQ(back.longName, info.longName);
    EXPECT_EQ(back.author, info.author);
    EXPECT_EQ(back.eMail, info.eMail);
    EXPECT_EQ(back.webSite, info.webSite);
    EXPECT_EQ(back.revision, info.revision);
    EXPECT_EQ(back.editors, info.editors);
    EXPECT_EQ(back.wantFeedback, info.wantFeedback);
    EXPECT_EQ(back.multiAuthor, info.multiAuthor);
    EXPECT_EQ(back.comments, info.comments);
    EXPECT_EQ(back.coOpSupported, info.coOpSupported);
    EXPECT_EQ(back.flagSupported, info.flagSupported);
    auto modes = info.modes;
    modes[ModeSinglePlayer] = true; // "normal = yes" is always written
    EXPECT_EQ(back.modes, modes);
    // The level table comes back too, links included.
    ASSERT_EQ(back.levels.size(), 1u);
    EXPECT_EQ(back.levels[0].name, "L1.RL2");
    EXPECT_EQ(back.levels[0].secretLink, 0);
    EXPECT_EQ(back.secretLevels, std::vector<std::string>{"S.RL2"});
    ASSERT_TRUE(back.carriedOver.has_value());
    // The one line left over is the blank one that the writer puts between the level table and
    // "MNX = yes".
    EXPECT_EQ(*back.carriedOver, std::vector<std::string>{""});

    // The next write carries the (empty) extra lines once, then never again.
    ASSERT_TRUE(writeMissionFile(back, hog, path, "1/1/99"));
    std::string text = readFile(path);
    // These 22 characters are the end of the line before, the blank carried line, and the 16
    // characters of "other_data = yes" with their own line end.
    EXPECT_EQ(text.substr(text.size() - 22), "\r\n\r\nother_data = yes\r\n");
    // A successful write changes its argument: the carried lines are spent.
    EXPECT_FALSE(back.carriedOver.has_value());
    ASSERT_TRUE(writeMissionFile(back, hog, path, "1/1/99"));
    EXPECT_EQ(readFile(path).find("other_data"), std::string::npos);
}

TEST_F(MissionFileTest, ReadingRules)
{
    const std::string typeLine = "type = normal\r\n";
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const MissionInfo&)> Check;
    } cases[] = {
        {"upper duplicate wins, both consumed", typeLine + "author = Top\r\nauthor = Bottom\r\n",
         [](const MissionInfo& i) {
             EXPECT_EQ(i.author, "Top");
             EXPECT_EQ(*i.carriedOver, std::vector<std::string>{});
         }},
        {"remark after a value", typeLine + "author = Jane Doe ; she did it\r\nrevision=;none\r\n",
         [](const MissionInfo& i) {
             EXPECT_EQ(i.author, "Jane Doe");
             EXPECT_EQ(i.revision, "");
         }},
        {"keys without regard to case and blanks", typeLine + "  AUTHOR\t=  X  \r\nWant_Feedback = NO\r\n",
         [](const MissionInfo& i) {
             EXPECT_EQ(i.author, "X");
             EXPECT_FALSE(i.wantFeedback);
         }},
        {"unknown keys and empty lines carried over", "foo = bar\r\n" + typeLine + "\r\nbaz\r\n",
         [](const MissionInfo& i) {
             EXPECT_EQ(*i.carriedOver, (std::vector<std::string>{"foo = bar", "", "baz"}));
         }},
        {"level lines and level-like comments dropped",
         typeLine + "num_levels = 1\r\nlevel01.rl2\r\n; see SECRET.rdl\r\n  ;kept ; as is \r\nsecret.RL2,1\r\n",
         [](const MissionInfo& i) {
             EXPECT_EQ(i.comments, std::vector<std::string>{"kept ; as is "});
             EXPECT_EQ(*i.carriedOver, std::vector<std::string>{});
         }},
        {"level table with secrets, links and remarks",
         typeLine + "num_levels = 3\r\nA.RL2 ; first\r\nB.RL2\r\nC.RL2\r\nnum_secrets = 2\r\n"
                    "zz.rl2,3\r\nS1.RL2 , 1\r\n",
         [](const MissionInfo& i) {
             ASSERT_EQ(i.levels.size(), 3u);
             EXPECT_EQ(i.levels[0].name, "A.RL2");
             EXPECT_EQ(i.secretLevels, (std::vector<std::string>{"S1.RL2", "zz.rl2"}));
             EXPECT_EQ(i.levels[0].secretLink, 0);
             EXPECT_EQ(i.levels[1].secretLink, -1);
             EXPECT_EQ(i.levels[2].secretLink, 1);
         }},
        {"fewer level lines than counted, a link out of range",
         typeLine + "num_levels = 5\r\nA.RL2\r\nauthor = X\r\nnum_secrets = 1\r\nS.RL2,9\r\n",
         [](const MissionInfo& i) {
             ASSERT_EQ(i.levels.size(), 1u);
             EXPECT_EQ(i.levels[0].secretLink, -1);
             EXPECT_EQ(i.secretLevels, std::vector<std::string>{"S.RL2"});
             EXPECT_EQ(i.author, "X");
         }},
        {"coop unsupported", typeLine + "coop = unsupported\r\n",
         [](const MissionInfo& i) {
             EXPECT_FALSE(i.coOpSupported);
             EXPECT_FALSE(i.modes[ModeCoOp]);
         }},
        {"coop no means supported", typeLine + "coop = no\r\n",
         [](const MissionInfo& i) {
             EXPECT_TRUE(i.coOpSupported);
             EXPECT_FALSE(i.modes[ModeCoOp]);
         }},
        {"flag games", typeLine + "capture_flag = no\r\nhoard = YES\r\nteam_hoard = unsupported\r\n",
         [](const MissionInfo& i) {
             EXPECT_TRUE(i.flagSupported);
             EXPECT_FALSE(i.modes[ModeFlag]);
             EXPECT_TRUE(i.modes[ModeHoard]);
             EXPECT_FALSE(i.modes[ModeTeamHoard]);
         }},
        {"either robo anarchy spelling", typeLine + "roboanarchy = yes\r\nrobo_anarchy = no\r\n",
         [](const MissionInfo& i) { EXPECT_TRUE(i.modes[ModeRoboAnarchy]); }},
        {"zname first read as Vertigo, as the games do", "zname = Vertigo Run\r\n" + typeLine,
         [](const MissionInfo& i) {
             EXPECT_EQ(i.longName, "Vertigo Run");
             EXPECT_EQ(i.version, DescentVersion::Vertigo);
         }},
        {"empty name falls through to xname", "name = \r\nzname =\r\nxname = X ; r\r\n" + typeLine,
         [](const MissionInfo& i) { EXPECT_EQ(i.longName, "X"); }},
        {"a named mission keeps its zname line", "name = N\r\nzname = Z\r\n" + typeLine,
         [](const MissionInfo& i) {
             EXPECT_EQ(i.longName, "N");
             EXPECT_EQ(*i.carriedOver, std::vector<std::string>{"zname = Z"});
         }},
        {"no name keeps the long name", typeLine, [](const MissionInfo& i) { EXPECT_EQ(i.longName, "preset"); }},
        {"foreign editor follows ours", typeLine + "editor = notepad\r\n",
         [](const MissionInfo& i) { EXPECT_EQ(i.editors, "Tarkun 2.0.0, notepad"); }},
        {"our editor kept, at this version", typeLine + "editor = Tarkun 2.0, notepad\r\n",
         [](const MissionInfo& i) { EXPECT_EQ(i.editors, "Tarkun 2.0.0, notepad"); }},
        {"lone CR and lone LF split lines", "name = A\rtype = anarchy\nauthor = B",
         [](const MissionInfo& i) {
             EXPECT_EQ(i.longName, "A");
             EXPECT_EQ(i.missionType, MissionType::Anarchy);
             EXPECT_EQ(i.author, "B");
         }},
        {"invariants restored", typeLine + "coop = unsupported\r\n",
         [](const MissionInfo& i) {
             EXPECT_FALSE(i.modes[ModeCoOp]);
             EXPECT_FALSE(i.modes[ModeHoard]);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.messages.clear();
        MissionInfo start;
        start.longName = "preset";
        start.modes[ModeCoOp] = true; // only an invariant keeps these off
        start.modes[ModeHoard] = true;
        MissionInfo info = readText(c.text, start);
        EXPECT_TRUE(feedback.messages.empty());
        ASSERT_TRUE(info.carriedOver.has_value());
        c.Check(info);
    }
}

TEST_F(MissionFileTest, UnrecognisedOrMissingTypeShowsOneMessage)
{
    MissionInfo start;
    start.missionType = MissionType::Anarchy;
    MissionInfo info = readText("name = X\r\ntype = coop ; remark\r\nauthor = A\r\n", start);
    // The message quotes the value without its remark, and the type set beforehand stays.
    EXPECT_EQ(feedback.messages, std::vector<std::string>{"coop not recognized as a valid level type."});
    EXPECT_EQ(info.missionType, MissionType::Anarchy);
    EXPECT_EQ(info.author, "A"); // reading goes on

    feedback.messages.clear();
    readText("name = X\r\n");
    // A missing type line is treated as an empty value, which is why the message starts with a
    // blank.
    EXPECT_EQ(feedback.messages, std::vector<std::string>{" not recognized as a valid level type."});
}

TEST_F(MissionFileTest, UnreadableFileIsReportedAndKeepsTheValues)
{
    MissionInfo info;
    info.longName = "kept";
    const std::string missing = dir.file("gone.msn");
    readMissionFile(missing, DescentVersion::Descent1, info, feedback);
    ASSERT_EQ(feedback.messages.size(), 1u);
    EXPECT_NE(feedback.messages[0].find(missing), std::string::npos);
    EXPECT_EQ(info.longName, "kept");
    // The version is set even when the file cannot be read. carriedOver stays absent, which tells
    // a failed reading from one that left no extra lines.
    EXPECT_EQ(info.version, DescentVersion::Descent1);
    EXPECT_FALSE(info.carriedOver.has_value());
}

TEST_F(MissionFileTest, FailedWriteReportsAndKeepsCarriedLines)
{
    openArchiveFile("C.HOG", {});
    MissionInfo info;
    info.carriedOver = std::vector<std::string>{"x = 1"};
    std::string error;
    const std::string path = dir.file("no/such/folder/C.MN2");
    EXPECT_FALSE(writeMissionFile(info, hog, path, "1/1/01", &error));
    EXPECT_NE(error.find(path), std::string::npos);
    // The lines are given up on success alone, so a second attempt can still write them.
    EXPECT_TRUE(info.carriedOver.has_value());
}

TEST_F(MissionFileTest, FindsTheMissionFileBesideBeforeInside)
{
    struct Case {
        const char* name;
        std::string archive;
        std::vector<std::string> beside;
        std::vector<EntrySpec> inside;
        std::string expectedBeside; // empty: expect the extracted copy or nothing
        DescentVersion version;
        std::string expectedData;   // content of the copy from inside
    } cases[] = {
        {"upper .MSN beside", "MYMSN.HOG", {"MYMSN.MSN"}, {}, "MYMSN.MSN", DescentVersion::Descent1, ""},
        {"lower name beside", "MYMSN.HOG", {"mymsn.mn2"}, {}, "mymsn.mn2", DescentVersion::Descent2, ""},
        {"archive in lower case", "mymsn.hog", {"MyMsn.Mn2"}, {}, "MyMsn.Mn2", DescentVersion::Descent2, ""},
        {".MSN before .MN2", "M.HOG", {"M.MN2", "m.msn"}, {}, "m.msn", DescentVersion::Descent1, ""},
        {"beside before inside", "M.HOG", {"M.MN2"}, {{"M.MSN", "inside"}}, "M.MN2", DescentVersion::Descent2, ""},
        {"inside .MN2", "M.HOG", {}, {{"L.RL2", "x"}, {"m.mn2", "copy"}}, "", DescentVersion::Descent2, "copy"},
        {"inside .MSN first", "M.HOG", {}, {{"M.MN2", "two"}, {"M.MSN", "one"}}, "", DescentVersion::Descent1,
         "one"},
        {"a folder is no mission file", "M.HOG", {"M.MSN/"}, {}, "", DescentVersion::Descent2, ""},
        {"deleted copy is not found", "M.HOG", {}, {{"?.MN2", "x"}}, "", DescentVersion::Descent2, ""},
        {"other base names do not count", "M.HOG", {"MM.MSN", "M.MSN.BAK"}, {{"X.MSN", "x"}}, "",
         DescentVersion::Descent2, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, as a file left by an earlier one could be found instead of
        // the expected one.
        TempDir folder;
        for (const auto& name : c.beside) {
            // A trailing slash in the table asks for a folder of that name instead of a file.
            if (name.back() == '/')
                std::filesystem::create_directory(folder.file(name));
            else
                writeFile(folder.file(name), "beside");
        }
        writeFile(folder.file(c.archive), hogBytes(c.inside));
        ASSERT_TRUE(hog.openHog(folder.file(c.archive)));
        auto found = findMissionFile(hog);
        // Three outcomes: a file beside the archive, used where it is; a temporary copy taken from
        // inside; or nothing.
        if (!c.expectedBeside.empty()) {
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(found->path, folder.file(c.expectedBeside));
            EXPECT_FALSE(found->temporary);
            EXPECT_EQ(found->version, c.version);
        } else if (!c.expectedData.empty()) {
            ASSERT_TRUE(found.has_value());
            EXPECT_TRUE(found->temporary);
            EXPECT_EQ(found->version, c.version);
            EXPECT_EQ(readFile(found->path), c.expectedData);
            // rfind from position 0 can match at the start alone, so this checks that the path
            // begins with the temporary folder.
            EXPECT_EQ(found->path.rfind(tempFolder(), 0), 0u);
            // The extracted copy belongs to the caller, who has to remove it.
            removeFile(found->path);
        } else {
            EXPECT_FALSE(found.has_value());
        }
    }
    // Finding no mission file is a normal result and shows no message.
    EXPECT_TRUE(feedback.messages.empty());
}

TEST(MissionFilePath, ReusesTheLetterCaseOfAnExistingFile)
{
    TempDir dir;
    const std::string archive = dir.file("Demo.hog");
    // With no such file yet, the name is the archive's own base name plus the extension exactly as
    // given.
    EXPECT_EQ(missionFilePathFor(archive, ".MN2"), dir.file("Demo.MN2"));
    writeFile(dir.file("demo.mn2"), "x");
    std::filesystem::create_directory(dir.file("DEMO.MSN"));
    EXPECT_EQ(missionFilePathFor(archive, ".MN2"), dir.file("demo.mn2"));
    // DEMO.MSN is a folder, so its spelling is not taken over and the archive's own is used.
    EXPECT_EQ(missionFilePathFor(archive, ".MSN"), dir.file("Demo.MSN"));
}

} // namespace
} // namespace tarkun

namespace tarkun {
namespace {

TEST_F(MissionFileTest, AznameFirstLineSelectsVertigoAndIsWrittenBackAsZname)
{
    struct Case {
        const char* text;
        DescentVersion version;
    };
    const Case cases[] = {
        {"zname = Dizzy\r\ntype = normal\r\n", DescentVersion::Vertigo},
        {"  ZNAME=Dizzy\r\ntype = normal\r\n", DescentVersion::Vertigo},
        {"name = Plain\r\ntype = normal\r\n", DescentVersion::Descent2},
        {"xname = Plus\r\ntype = normal\r\n", DescentVersion::Descent2},
        {"type = normal\r\nzname = Late\r\n", DescentVersion::Descent2}, // the games read the first line only
    };
    for (const Case& c : cases)
        EXPECT_EQ(readText(c.text).version, c.version) << c.text;

    // Read and written again, a Vertigo mission stays one.
    openArchiveFile("V.HOG", {{"L1.RL2", "a"}});
    MissionInfo info = readText("zname = Dizzy\r\ntype = normal\r\nnum_levels = 1\r\nL1.RL2\r\n");
    const std::string path = dir.file("V.MN2");
    ASSERT_TRUE(writeMissionFile(info, hog, path, "1/1/99"));
    EXPECT_EQ(readFile(path).rfind("zname = Dizzy\r\n", 0), 0u) << readFile(path);
}

} // namespace
} // namespace tarkun
