// The release zip as a player meets it: PhysicsFS (which also reads zip files) lists and
// unpacks it, the doctor finds nothing wrong with what came out, and PhysicsFS mounts the
// archive as the game would.

#include "support/TestSupport.h"

#include <physfs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace tarkun {
namespace {

using test::hogBytes;
using test::readFile;
using test::RunResult;
using test::runTool;
using test::TempDir;
using test::writeFile;

const std::string DemoHog = TARKUN_BIN_DIR "/../share/demo.hog";
const std::string DemoMission = TARKUN_BIN_DIR "/../share/demo.mn2";

class ReleasePeer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(PHYSFS_init(nullptr), 0); }
    static void TearDownTestSuite() { PHYSFS_deinit(); }

    // The files under a mounted path, sorted, with their bytes.
    static std::vector<std::pair<std::string, std::string>> mounted(const std::string& path)
    {
        std::vector<std::pair<std::string, std::string>> out;
        EXPECT_NE(PHYSFS_mount(path.c_str(), nullptr, 0), 0) << PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
        char** names = PHYSFS_enumerateFiles("/");
        for (char** n = names; n && *n; ++n) {
            PHYSFS_File* f = PHYSFS_openRead(*n);
            if (f == nullptr)
                continue;
            std::string bytes(static_cast<size_t>(PHYSFS_fileLength(f)), '\0');
            EXPECT_EQ(PHYSFS_readBytes(f, bytes.data(), bytes.size()), static_cast<PHYSFS_sint64>(bytes.size()));
            PHYSFS_close(f);
            out.emplace_back(*n, bytes);
        }
        PHYSFS_freeList(names);
        PHYSFS_unmount(path.c_str());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ReleasePeer, TheDemoUnzipsIntoAMissionTheDoctorAndPhysfsAccept)
{
    TempDir dir;
    std::filesystem::copy_file(DemoHog, dir.file("demo.hog"));
    std::filesystem::copy_file(DemoMission, dir.file("demo.mn2"));
    RunResult first = runTool({"release", dir.file("demo.hog"), "-o", dir.file("one.zip")});
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, "Wrote " + dir.file("one.zip") + ": demo.hog, demo.mn2, demo.txt\n");
    // Two runs, the same bytes, in another time zone too.
    const char* zone = std::getenv("TZ");
    const std::string oldZone = zone ? zone : "";
    ::setenv("TZ", "Asia/Tokyo", 1);
    const int second = runTool({"release", dir.file("demo.hog"), "-o", dir.file("two.zip")}).code;
    zone ? ::setenv("TZ", oldZone.c_str(), 1) : ::unsetenv("TZ");
    ASSERT_EQ(second, 0);
    EXPECT_EQ(readFile(dir.file("one.zip")), readFile(dir.file("two.zip")));

    // Exactly the archive, the mission file and the readme, at the top (players unzip into missions/).
    const auto members = mounted(dir.file("one.zip"));
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].first, "demo.hog");
    EXPECT_EQ(members[1].first, "demo.mn2");
    EXPECT_EQ(members[2].first, "demo.txt");
    EXPECT_EQ(members[1].second, readFile(DemoMission));
    EXPECT_NE(members[2].second.find("Tarkun Demo\r\n"), std::string::npos);
    EXPECT_NE(members[2].second.find("Levels: 2\r\n  1. LEVEL01.RL2\r\n"), std::string::npos) << members[2].second;
    EXPECT_NE(members[2].second.find("From the author:"), std::string::npos);

    const std::string missions = dir.file("missions");
    std::filesystem::create_directory(missions);
    for (const auto& [name, bytes] : members)
        writeFile(missions + "/" + name, bytes);
    RunResult doctor = runTool({"doctor", missions + "/demo.hog"});
    EXPECT_EQ(doctor.code, 0) << doctor.out;
    EXPECT_EQ(doctor.out.find(": error: "), std::string::npos) << doctor.out;
    // The archive inside holds the demo's entries, byte for byte.
    const auto released = mounted(missions + "/demo.hog");
    const auto original = mounted(DemoHog);
    EXPECT_EQ(released, original);
    EXPECT_GE(released.size(), 5u);
}

TEST_F(ReleasePeer, ADoctorErrorWritesNoZip)
{
    TempDir dir;
    writeFile(dir.file("trip.hog"), hogBytes({{"L1.RL2", "LVLP" + std::string(60, 'x')}}));
    writeFile(dir.file("trip.mn2"), "name = Trip\r\nnum_levels = 2\r\nL1.RL2\r\nL2.RL2\r\n");
    RunResult r = runTool({"release", dir.file("trip.hog")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("L2.RL2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no zip was written"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("trip.zip")));
    // Nothing of the staging is left behind beside the archive.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

} // namespace
} // namespace tarkun
