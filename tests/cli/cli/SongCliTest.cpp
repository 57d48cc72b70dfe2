// Songs from the command line: render writes an HMP song as MIDI, props names it and lists a
// song list with each song's presence.

#include "music/HmpSong.h"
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

struct SongCli : ::testing::Test {
    test::TempDir dir;
    std::string hog = dir.file("m.hog");
    void SetUp() override
    {
        test::writeFile(hog, test::hogBytes({{"GAME01.HMP", hmpOfOneNote()},
                                             {"BAD.HMP", "HMIMIDIP"},
                                             {"DESCENT.SNG", "descent.hmp\r\ngame01.hmp\r\n"}}));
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

} // namespace
} // namespace tarkun
