#include "release/MissionRelease.h"
#include "release/MissionStage.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

namespace tarkun {
namespace {

TEST(ReleaseReadme, SaysWhatTheMissionNeeds)
{
    struct Case {
        DescentVersion version;
        std::vector<std::string> entries;
        std::vector<std::string> present, absent;
    } cases[] = {
        {DescentVersion::Descent1, {"L1.RDL"}, {"Game: Descent I\r\n", "full Descent I game data", "~/.d1x-rebirth/missions/"},
         {"Vertigo", "custom robots", "Descent I levels"}},
        {DescentVersion::Vertigo, {"L1.RL2", "TRIP.HXM", "TRIP.POG", "GAME01.HMP"},
         {"Vertigo add-on (d2x.hog", "custom robots", "custom textures", "own music"}, {"Descent I levels"}},
        {DescentVersion::Descent2, {"L1.RL2", "OLD.RDL"}, {"Game: Descent II\r\n", "for its Descent I levels"},
         {"Vertigo", "music"}},
    };
    for (const Case& c : cases) {
        ReadmeFacts facts;
        resetMissionInfo(facts.info);
        facts.info.version = c.version;
        facts.info.longName = "Trip Out";
        facts.info.levels = {{"L1.RL2", 0}, {"L2.RL2", -1}};
        facts.info.secretLevels = {"S1.RL2"};
        facts.archiveName = "trip.hog";
        facts.missionFileName = "trip.mn2";
        facts.entries = c.entries;
        facts.authorText = "Thanks\nto all";
        const std::string text = releaseReadme(facts);
        for (const std::string& p : c.present)
            EXPECT_NE(text.find(p), std::string::npos) << p << "\n" << text;
        for (const std::string& a : c.absent)
            EXPECT_EQ(text.find(a), std::string::npos) << a << "\n" << text;
        EXPECT_NE(text.find("Trip Out\r\n========\r\n"), std::string::npos);
        EXPECT_NE(text.find("  S1.RL2 (reached from level 1)\r\n"), std::string::npos) << text;
        // The author's text last, its lines ended as every other line.
        EXPECT_EQ(text.substr(text.size() - 16), "Thanks\r\nto all\r\n");
        EXPECT_EQ(text.find('\n', 0) - 1, text.find('\r'));
    }
}

TEST(TempFolder, RemovesWhatItMadeAndKeepsAStrangersFile)
{
    test::TempDir dir;
    std::string kept;
    {
        TempFolder temp(dir.path().string(), "t.");
        temp.addFolder("missions");
        test::writeFile(temp.addFile("missions/a.hog"), "x");
        EXPECT_TRUE(temp.remove());
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    }
    {
        TempFolder temp(dir.path().string(), "t.");
        kept = temp.path();
        test::writeFile(temp.path() + "/left-by-the-game", "y");
        EXPECT_FALSE(temp.remove());
    }
    EXPECT_EQ(test::readFile(kept + "/left-by-the-game"), "y");
}

// A disk that fills up half-way (a file size limit stands in for it): the write fails with the
// system's reason, leaves nothing, and frees what it took (the sanitizer build sees a leak).
TEST(ReleaseZip, AFullDiskFailsCleanly)
{
    test::TempDir dir;
    const std::string big = dir.file("big.hog");
    std::mt19937 random(7); // bytes that do not compress
    std::string bytes(1 << 20, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    test::writeFile(big, bytes);
    struct rlimit before {};
    ::getrlimit(RLIMIT_FSIZE, &before);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    try {
        writeReleaseZip(dir.file("out.zip"), {ZipMember{"big.hog", big, {}}, ZipMember{"big.txt", {}, "readme\r\n"}});
    } catch (const FileError& e) {
        error = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(error.find("File too large"), std::string::npos) << error;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1); // big.hog alone
}

TEST(TempFolder, ClearsOnlyTheFoldersOfProcessesThatAreGone)
{
    test::TempDir dir;
    const std::string base = dir.path().string() + "/";
    const struct {
        std::string name;
        bool cleared;
    } cases[] = {
        {"t.999999999.AbCdEf", true},                              // no such process
        {"t." + std::to_string(::getpid()) + ".AbCdEf", false},   // a live one
        {"t.AbCdEf", false},                                       // no process named
        {"u.999999999.AbCdEf", false},                             // another prefix
    };
    for (const auto& c : cases) {
        std::filesystem::create_directories(base + c.name + "/sub");
        test::writeFile(base + c.name + "/sub/a.hog", "half");
    }
    TempFolder kept(base, "t.");
    for (const auto& c : cases)
        EXPECT_TRUE(std::filesystem::exists(base + c.name)) << c.name;
    {
        TempFolder temp(base, "t.", true);
        EXPECT_EQ(std::filesystem::path(temp.path()).filename().string().substr(0, 3 + std::to_string(::getpid()).size()),
                  "t." + std::to_string(::getpid()) + ".");
        for (const auto& c : cases)
            EXPECT_EQ(std::filesystem::exists(base + c.name), !c.cleared) << c.name;
        EXPECT_TRUE(std::filesystem::exists(kept.path())); // this process's own
    }
}

} // namespace
} // namespace tarkun
