#include "cli/CliSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using test::HogBytes;
using test::TTempDir;
using test::WriteFile;

struct TRun {
    int Code;
    std::string Out;
    std::string Err;
};

TRun RunMission(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"tarkun-cli", "mission"};
    argv.insert(argv.end(), args.begin(), args.end());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int code = cli::RunCli(argv);
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    return {code, out, err};
}

const std::string MissionText = "name = Big Trip\r\ntype = anarchy\r\nnum_levels = 1\r\nL1.RL2\r\n\r\nMNX = yes\r\n"
                                "author = Jos\xe9\r\ncoop = no\r\nhoard = yes\r\nnormal = yes\r\n;first\r\n"
                                "custom = 1\r\n";

TEST(MissionCli, PrintsTheFileBesideTheArchive)
{
    TTempDir dir;
    WriteFile(dir.File("trip.hog"), HogBytes({{"L1.RL2", "x"}, {"TRIP.MN2", "name = inside\r\n"}}));
    WriteFile(dir.File("TRIP.MSN"), MissionText);
    TRun r = RunMission({dir.File("trip.hog")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Out.find("Mission file: " + dir.File("TRIP.MSN") + " (beside the archive)\n"), std::string::npos);
    for (const char* line : {"Version: Descent I\n", "Name: Big Trip\n", "Type: anarchy\n", "Author: Jos\xc3\xa9\n",
                             "Co-op supported: yes\n", "Flag games supported: yes\n",
                             "Intended for: Single player, Hoard\n", "Comments:\n  first\n",
                             "Other lines:\n  custom = 1\n"})
        EXPECT_NE(r.Out.find(line), std::string::npos) << line << "\n" << r.Out;
}

TEST(MissionCli, JsonForTheCopyInside)
{
    TTempDir dir;
    WriteFile(dir.File("TRIP.HOG"), HogBytes({{"L1.RL2", "x"}, {"trip.mn2", MissionText}}));
    TRun r = RunMission({dir.File("TRIP.HOG"), "--json"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    for (const char* part : {"\"found\": true", "\"location\": \"inside\", \"entry\": \"trip.mn2\"",
                             "\"version\": \"Descent II\"", "\"name\": \"Big Trip\"", "\"author\": \"Jos\xc3\xa9\"",
                             "\"coopSupported\": true", "\"hoard\": true", "\"teamHoard\": false",
                             "\"comments\": [\"first\"]", "\"otherLines\": [\"custom = 1\"]"})
        EXPECT_NE(r.Out.find(part), std::string::npos) << part << "\n" << r.Out;
    EXPECT_EQ(r.Out.back(), '\n');
}

TEST(MissionCli, NoMissionFileAndBadArchives)
{
    TTempDir dir;
    WriteFile(dir.File("plain.hog"), HogBytes({{"L1.RL2", "x"}}));
    TRun none = RunMission({dir.File("plain.hog"), "--json"});
    EXPECT_EQ(none.Code, 0);
    EXPECT_NE(none.Out.find("\"found\": false"), std::string::npos);

    TRun missing = RunMission({dir.File("gone.hog")});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_TRUE(missing.Out.empty());
    EXPECT_NE(missing.Err.find("gone.hog"), std::string::npos);

    EXPECT_EQ(RunMission({}).Code, 2);
    EXPECT_EQ(RunMission({dir.File("plain.hog"), "--bogus"}).Code, 2);
}

TEST(MissionCli, UnrecognisedTypeIsReportedOnStderr)
{
    TTempDir dir;
    WriteFile(dir.File("t.hog"), HogBytes({}));
    WriteFile(dir.File("t.mn2"), "name = T\r\ntype = weird\r\n");
    TRun r = RunMission({dir.File("t.hog")});
    EXPECT_EQ(r.Code, 0);
    EXPECT_NE(r.Err.find("weird not recognized as a valid level type."), std::string::npos);
    EXPECT_NE(r.Out.find("Type: normal\n"), std::string::npos);
}

} // namespace
} // namespace tarkun
