// play, install and uninstall run as the user runs them: the built program, a stub engine
// first on PATH, a temporary HOME.

#include "support/CliFixtures.h"
#include "support/TestSupport.h"
#include "support/LevelWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tarkun {
namespace {

using test::hogBytes;
using test::readFile;
using test::RunResult;
using test::runProgram;
using test::TempDir;
using test::writeFile;

// The stub engine: records its arguments, the files it finds in the missions folder and
// copies of them, adds an entry to the archive while it "plays" (so the archive must not be
// locked meanwhile), prints two level errors the way the engine does among other lines.
const std::string StubEngine = R"(#!/bin/sh
rec="$STUB_RECORD"
printf '%s\n' "$@" > "$rec/args"
dir=""; prev=""
for a in "$@"; do [ "$prev" = "-add-missions-dir" ] && dir="$a"; prev="$a"; done
(cd "$dir" && find . -type f | sort) > "$rec/files"
mkdir -p "$rec/copies" && cp "$dir"/*/* "$rec/copies/"
"$STUB_CLI" add --replace "$STUB_ARCHIVE" "$STUB_EXTRA" > "$rec/add.out" 2>&1; echo $? > "$rec/add.rc"
echo "PHYSFS: append write directory"
echo "similar/main/gamesave.cpp:894: segment 12 side 3 wall 5 has no child segment; removing orphan wall.  Please report this to the level author, not to the Rebirth maintainers."
echo "Loading level..."
printf '%s' "similar/main/gamesave.cpp:1260: trigger 2 link 0 type 1 references segment 40, side 2 which is an invalid wall; ignoring.  Please report this to the level author, not to the Rebirth maintainers."
exit 0
)";

// A sound level: the doctor reads levels whole.
const std::string Level = test::writeLevel(test::twoSegmentLevel());
const std::string GoodMission = "name = Trip Out\r\ntype = normal\r\nnum_levels = 1\r\nL1.RL2\r\n";

struct Fixture {
    TempDir dir;
    std::string stubs = dir.file("bin");
    std::string record = dir.file("record");
    std::string home = dir.file("home");
    std::string tmp = dir.file("tmp");
    std::string archive = dir.file("trip.hog");
    Fixture()
    {
        for (const std::string& d : {stubs, record, home, tmp})
            std::filesystem::create_directory(d);
        writeFile(stubs + "/d2x-rebirth", StubEngine);
        ::chmod((stubs + "/d2x-rebirth").c_str(), 0755);
        writeFile(archive, hogBytes({{"L1.RL2", Level}, {"?OLD.TXT", "gone"}}));
        writeFile(dir.file("trip.mn2"), GoodMission);
        writeFile(dir.file("extra.txt"), "added during the game");
    }
    RunResult run(std::vector<std::string> args, const std::string& path = "") const
    {
        std::vector<std::string> argv{"/usr/bin/env", "-u", "TARKUN_ENGINE", "-u", "D2X_REBIRTH_HOME",
                                      "PATH=" + (path.empty() ? stubs + ":/usr/bin:/bin" : path),
                                      "HOME=" + home,
                                      "TMPDIR=" + tmp,
                                      "STUB_RECORD=" + record,
                                      "STUB_CLI=" + test::CliPath,
                                      "STUB_ARCHIVE=" + archive,
                                      "STUB_EXTRA=" + dir.file("extra.txt"),
                                      test::CliPath};
        argv.insert(argv.end(), args.begin(), args.end());
        return runProgram(argv);
    }
};

TEST(PlayCli, StartsTheEngineOnACopyAndReportsItsLevelErrors)
{
    Fixture fx;
    for (bool json : {false, true}) {
        // Each run copies the archive as it is then: the first run's game edited it.
        const std::string before = readFile(fx.archive);
        std::filesystem::remove_all(fx.record + "/copies");
        std::vector<std::string> args{"play", fx.archive, "--window", "--pilot", "ace", "--", "-nomovies"};
        if (json) {
            args.insert(args.begin() + 2, "--json");
            // An installed copy of the same mission: the game lists both, and the command says so.
            std::filesystem::create_directories(fx.home + "/.d2x-rebirth/missions");
            writeFile(fx.home + "/.d2x-rebirth/missions/TRIP.HOG", "DHF");
        }
        RunResult r = fx.run(args);
        // Two level errors: the command fails, as the doctor does on an error.
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find("Pick \"Trip Out\" in the game's mission list"), std::string::npos) << r.err;

        const std::string args0 = readFile(fx.record + "/args");
        const std::string folder = args0.substr(0, args0.find("\n", args0.find("\n") + 1));
        ASSERT_EQ(args0.rfind("-add-missions-dir\n" + fx.tmp + "/tarkun-play.", 0), 0u) << args0;
        const std::string missions = folder.substr(folder.find('\n') + 1);
        EXPECT_EQ(args0, "-add-missions-dir\n" + missions + "\n-window\n-pilot\nace\n-nomovies\n");
        EXPECT_EQ(missions.back(), '/');
        // One folder down, so that an installed copy of the same names cannot hide the copy.
        const std::string sub = "./tarkun-" + missions.substr(missions.find("tarkun-play.") + 12, 6);
        EXPECT_EQ(readFile(fx.record + "/files"), sub + "/trip.hog\n" + sub + "/trip.mn2\n");
        // The copies are the archive and mission file as they were, byte for byte.
        EXPECT_EQ(readFile(fx.record + "/copies/trip.hog"), before);
        EXPECT_EQ(readFile(fx.record + "/copies/trip.mn2"), GoodMission);
        // The temporary folder is gone, and the archive could be written while the game ran.
        EXPECT_FALSE(std::filesystem::exists(missions));
        EXPECT_TRUE(std::filesystem::is_empty(fx.tmp));
        EXPECT_EQ(readFile(fx.record + "/add.rc"), "0\n") << readFile(fx.record + "/add.out");
        if (!json) {
            EXPECT_NE(readFile(fx.archive).find("added during the game"), std::string::npos);
            EXPECT_EQ(r.out,
                      "trip.hog: error: The game reports: segment 12 side 3 wall 5 has no child segment; removing orphan wall. [engine.level]\n"
                      "    The game mended the level only for this run: correct it in the level editor.\n"
                      "trip.hog: error: The game reports: trigger 2 link 0 type 1 references segment 40, side 2 which is an invalid wall; ignoring. [engine.level]\n"
                      "    The game mended the level only for this run: correct it in the level editor.\n");
        } else {
            EXPECT_NE(r.out.find("\"exitStatus\": 0"), std::string::npos) << r.out;
            EXPECT_NE(r.err.find("holds an installed trip.hog too"), std::string::npos) << r.err;
            EXPECT_NE(r.out.find("\"code\": \"engine.level\", \"entry\": \"\", \"file\": \"trip.hog\""), std::string::npos)
                << r.out;
            size_t n = 0;
            for (size_t p = 0; (p = r.out.find("engine.level", p)) != std::string::npos; ++p)
                ++n;
            EXPECT_EQ(n, 2u) << r.out;
        }
    }
}

TEST(PlayCli, RefusesWithoutEngineAndOnDoctorErrors)
{
    Fixture fx;
    // No engine on PATH: which program, and how to name one.
    RunResult none = fx.run({"play", fx.archive}, "/usr/bin:/bin");
    EXPECT_EQ(none.code, 1);
    EXPECT_NE(none.err.find("The game engine d2x-rebirth was not found on PATH"), std::string::npos) << none.err;
    EXPECT_NE(none.err.find("--engine PATH or the environment variable TARKUN_ENGINE"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(fx.record + "/args"));

    // A level the mission file names is missing: the doctor's error stops it, --anyway plays.
    writeFile(fx.dir.file("trip.mn2"), "name = Trip Out\r\nnum_levels = 2\r\nL1.RL2\r\nL2.RL2\r\n");
    RunResult refused = fx.run({"play", fx.archive});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find(": error: "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("the game was not started. Use --anyway"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(fx.record + "/args"));
    RunResult anyway = fx.run({"play", fx.archive, "--anyway", "--engine", fx.stubs + "/d2x-rebirth"}, "/usr/bin:/bin");
    EXPECT_EQ(anyway.code, 1);
    EXPECT_TRUE(std::filesystem::exists(fx.record + "/args")) << anyway.err;
}

TEST(InstallCli, InstallsReplacesRefusesAndUninstalls)
{
    Fixture fx;
    const std::string missions = fx.home + "/.d2x-rebirth/missions/";
    RunResult r = fx.run({"install", fx.archive});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Installed trip.hog and trip.mn2 in " + missions + "\n");
    // Re-written: the deleted entry is gone; the user's archive is as it was.
    EXPECT_EQ(readFile(missions + "trip.hog"), hogBytes({{"L1.RL2", Level}}));
    EXPECT_EQ(readFile(missions + "trip.mn2"), GoodMission);
    EXPECT_NE(readFile(fx.archive).find("?OLD.TXT"), std::string::npos);

    // The same mission again replaces it; another mission of the same file name needs --force.
    EXPECT_EQ(fx.run({"install", fx.archive}).out, "Replaced trip.hog and trip.mn2 in " + missions + "\n");
    writeFile(missions + "TRIP.MN2", "name = Someone Else\r\nnum_levels = 1\r\nX.RL2\r\n");
    std::filesystem::remove(missions + "trip.mn2");
    RunResult refused = fx.run({"install", fx.archive});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("already holds a different mission named trip (\"Someone Else\")"), std::string::npos)
        << refused.err;
    EXPECT_EQ(readFile(missions + "TRIP.MN2").substr(0, 19), "name = Someone Else");
    RunResult forced = fx.run({"install", fx.archive, "--force"});
    EXPECT_EQ(forced.code, 0) << forced.err;
    EXPECT_FALSE(std::filesystem::exists(missions + "TRIP.MN2"));
    EXPECT_EQ(readFile(missions + "trip.mn2"), GoodMission);

    // --to a folder of one's own; D2X_REBIRTH_HOME is not looked at then.
    RunResult to = fx.run({"install", fx.archive, "--to", fx.dir.file("own")});
    EXPECT_EQ(to.code, 0) << to.err;
    EXPECT_TRUE(std::filesystem::exists(fx.dir.file("own/trip.hog")));

    // A staging folder that a killed install left (its process is gone) is cleared away;
    // one of a live process, and anything else of that look, is left alone.
    const std::string dead = missions + ".tarkun-install.999999999.AbCdEf";
    const std::string live = missions + ".tarkun-install." + std::to_string(::getpid()) + ".AbCdEf";
    const std::string other = missions + ".tarkun-install.AbCdEf";
    for (const std::string& d : {dead, live, other}) {
        std::filesystem::create_directory(d);
        writeFile(d + "/trip.hog", "half");
    }
    ASSERT_EQ(fx.run({"install", fx.archive}).code, 0);
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live + "/trip.hog"));
    EXPECT_TRUE(std::filesystem::exists(other + "/trip.hog"));
    std::filesystem::remove_all(live);
    std::filesystem::remove_all(other);

    RunResult gone = fx.run({"uninstall", "trip.hog"});
    EXPECT_EQ(gone.code, 0) << gone.err;
    EXPECT_NE(gone.out.find("Removed " + missions + "trip.hog\n"), std::string::npos) << gone.out;
    EXPECT_TRUE(std::filesystem::is_empty(missions));
    RunResult again = fx.run({"uninstall", "trip.hog"});
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("No mission named trip is installed"), std::string::npos) << again.err;
}

TEST(ReleaseCli, NamesTheZipsMembersAsTheFilesAreNamed)
{
    Fixture fx;
    const std::string archive = fx.dir.file("Caf\u00e9 \u00e0.hog");
    std::filesystem::copy_file(fx.archive, archive);
    std::filesystem::copy_file(fx.dir.file("trip.mn2"), fx.dir.file("Caf\u00e9 \u00e0.mn2"));
    const std::string zip = fx.dir.file("out.zip");
    RunResult r = fx.run({"release", archive, "-o", zip});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Wrote " + zip + ": Caf\u00e9 \u00e0.hog, Caf\u00e9 \u00e0.mn2, Caf\u00e9 \u00e0.txt\n");
}

} // namespace
} // namespace tarkun
