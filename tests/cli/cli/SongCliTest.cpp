// Songs from the command line: render writes an HMP song as MIDI, props names it and lists a
// song list with each song's presence.

#include "music/HmpSong.h"
#include "support/CliFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

std::string hmpOfOneNote()
{
    std::string s(0x308, '\0');
    s.replace(0, 8, "HMIMIDIP");
    s[0x30] = 2;  // tracks
    s[0x38] = 60; // tempo
    const std::string tracks[] = {std::string("\x80\xFF\x2F\x00", 4), std::string("\x80\x90\x3C\x64\xBC\x80\x3C\x00\x80\xFF\x2F\x00", 12)};
    for (const std::string& t : tracks) {
        std::string header(12, '\0');
        header[4] = static_cast<char>(t.size() + 12);
        s += header + t;
    }
    return s;
}

struct SongCli : test::ArchiveTest {
    void SetUp() override
    {
        writeArchive({{"GAME01.HMP", hmpOfOneNote()},
                      {"BAD.HMP", "HMIMIDIP"},
                      {"DESCENT.SNG", "descent.hmp\r\ngame01.hmp\r\n"}});
    }
};

TEST_F(SongCli, RenderWritesMidiAndRefusesWhatTheGamesCannotPlay)
{
    test::RunResult r = test::runTool({"render", hog, "game01.hmp", "-o", dir.file("g.mid")});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string error;
    const std::optional<MidiFile> midi = readMidi(test::readFile(dir.file("g.mid")), error);
    ASSERT_TRUE(midi) << error;
    EXPECT_EQ(midi->division, 96);
    ASSERT_EQ(midi->events.size(), 5u); // tempo, end; note on, note off, end
    EXPECT_EQ(midi->events[3].tick, 60u);

    r = test::runTool({"render", hog, "bad.hmp", "-o", dir.file("b.mid")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("BAD.HMP cannot be converted, and the games cannot play it"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("b.mid")));
}

TEST_F(SongCli, PropsNamesSongsAndListsTheSongList)
{
    test::RunResult r = test::runTool({"props", hog, "game01.hmp"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Type: HMP song"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Length: 0 min 1 s"), std::string::npos) << r.out;
    r = test::runTool({"props", hog, "descent.sng"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Type: Song list"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Line 1: descent.hmp (title) - not in this archive"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Line 2: game01.hmp (briefing) - in this archive"), std::string::npos) << r.out;
}

// The player's game data, made here as a folder with a small main archive, named by
// --game-data or TARKUN_GAME_DATA; HOME points at an empty folder so that nothing of the
// machine's own is found.
TEST_F(SongCli, GameDataTellsWhatTheGameHas)
{
    const std::string data = dir.file("d2");
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(dir.file("home"));
    test::writeFile(data + "/descent2.hog",
                    test::hogBytes({{"DESCENT.HMP", hmpOfOneNote()}, {"GAME01.HMP", hmpOfOneNote()}}));
    const auto run = [&](std::vector<std::string> args, const std::string& env) {
        std::vector<std::string> argv = {"/usr/bin/env", "HOME=" + dir.file("home"),
                                         "XDG_CONFIG_HOME=" + dir.file("home"), env,
                                         std::string(TARKUN_BIN_DIR) + "/tarkun-cli"};
        argv.insert(argv.end(), args.begin(), args.end());
        return test::runProgram(argv);
    };
    test::RunResult r = run({"props", hog, "descent.sng", "game01.hmp", "--game-data", data}, "A=1");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Line 1: descent.hmp (title) - not in this archive, present in the game's own data"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("This file replaces the game's GAME01.HMP."), std::string::npos) << r.out;

    r = run({"props", hog, "descent.sng"}, "A=1");
    EXPECT_NE(r.out.find("not in this archive, the game's data was not found, so whether the game has it is not known"),
              std::string::npos)
        << r.out;

    r = run({"doctor", hog}, "TARKUN_GAME_DATA=" + data);
    EXPECT_NE(r.out.find("GAME01.HMP replaces the game's GAME01.HMP"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("The song BAD.HMP is faulty"), std::string::npos) << r.out;
}

} // namespace
} // namespace tarkun
