/*
 * Checks how the mission command finds and reports a mission file, either beside the archive or as
 * an entry in it. Each test writes an archive into a temporary folder, runs the command inside the
 * test process through runMission, and looks for pieces of the text or JSON report. Warnings and
 * errors are expected on stderr, apart from the report.
 */
#include "support/InProcessCli.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using test::hogBytes;
using test::runCliInProcess;
using test::RunResult;
using test::TempDir;
using test::writeFile;

// Puts the command word in front, so the tests pass only what follows "mission". The vector is
// taken by value and may be changed freely.
RunResult runMission(std::vector<std::string> args)
{
    args.insert(args.begin(), "mission");
    return runCliInProcess(args);
}

// One text serves both the plain and the JSON test. It has Windows line ends, an é as the single
// byte e9, a comment line and a key the program does not know, to show where each of them ends up.
const std::string MissionText = "name = Big Trip\r\ntype = anarchy\r\nnum_levels = 1\r\nL1.RL2\r\n\r\nMNX = yes\r\n"
                                "author = Jos\xe9\r\ncoop = no\r\nhoard = yes\r\nnormal = yes\r\n;first\r\n"
                                "custom = 1\r\n";

TEST(MissionCli, PrintsTheFileBesideTheArchive)
{
    TempDir dir;
    // Two candidates compete: the file beside the archive must win over the entry inside, whose
    // name would otherwise show as "inside". TRIP.MSN also has to be found for trip.hog despite
    // the different case.
    writeFile(dir.file("trip.hog"), hogBytes({{"L1.RL2", "x"}, {"TRIP.MN2", "name = inside\r\n"}}));
    writeFile(dir.file("TRIP.MSN"), MissionText);
    RunResult r = runMission({dir.file("trip.hog")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Mission file: " + dir.file("TRIP.MSN") + " (beside the archive)\n"), std::string::npos);
    // The .MSN extension is what makes this Descent I; the same text under .mn2 is reported as
    // Descent II in the next test. The é is printed as UTF-8.
    for (const char* line : {"Version: Descent I\n", "Name: Big Trip\n", "Type: anarchy\n", "Author: Jos\xc3\xa9\n",
                             "Co-op supported: yes\n", "Flag games supported: yes\n",
                             "Intended for: Single player, Hoard\n", "Comments:\n  first\n",
                             "Other lines:\n  custom = 1\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(MissionCli, JsonForTheCopyInside)
{
    TempDir dir;
    // Nothing lies beside this archive, so the search falls back to the entry, again without
    // regard to case.
    writeFile(dir.file("TRIP.HOG"), hogBytes({{"L1.RL2", "x"}, {"trip.mn2", MissionText}}));
    RunResult r = runMission({dir.file("TRIP.HOG"), "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    for (const char* part : {"\"found\": true", "\"location\": \"inside\", \"entry\": \"trip.mn2\"",
                             "\"version\": \"Descent II\"", "\"name\": \"Big Trip\"", "\"author\": \"Jos\xc3\xa9\"",
                             "\"coopSupported\": true", "\"hoard\": true", "\"teamHoard\": false",
                             "\"comments\": [\"first\"]", "\"otherLines\": [\"custom = 1\"]"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    EXPECT_EQ(r.out.back(), '\n');
}

TEST(MissionCli, NoMissionFileAndBadArchives)
{
    TempDir dir;
    writeFile(dir.file("plain.hog"), hogBytes({{"L1.RL2", "x"}}));
    // Having no mission file is an answer, not a failure, so the code stays 0.
    RunResult none = runMission({dir.file("plain.hog"), "--json"});
    EXPECT_EQ(none.code, 0);
    EXPECT_NE(none.out.find("\"found\": false"), std::string::npos);

    // A missing archive, by contrast, fails with its name on stderr and leaves stdout empty.
    RunResult missing = runMission({dir.file("gone.hog")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.out.empty());
    EXPECT_NE(missing.err.find("gone.hog"), std::string::npos);

    EXPECT_EQ(runMission({}).code, 2);
    EXPECT_EQ(runMission({dir.file("plain.hog"), "--bogus"}).code, 2);
}

TEST(MissionCli, UnrecognisedTypeIsReportedOnStderr)
{
    TempDir dir;
    writeFile(dir.file("t.hog"), hogBytes({}));
    // An unknown type is not fatal: the command warns, goes on with "normal" and still succeeds.
    writeFile(dir.file("t.mn2"), "name = T\r\ntype = weird\r\n");
    RunResult r = runMission({dir.file("t.hog")});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("weird not recognized as a valid level type."), std::string::npos);
    EXPECT_NE(r.out.find("Type: normal\n"), std::string::npos);
}

} // namespace
} // namespace tarkun
