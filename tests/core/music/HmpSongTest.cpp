// HMP songs made here byte by byte, converted to MIDI and read back event by event; the
// faults the games' reader refuses; song lists.

#include "music/HmpSong.h"
#include "music/SongList.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

void putLe32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An HMP file: the 0x308-byte header, then each track with its 12-byte chunk header.
std::string hmpBytes(uint32_t tempo, const std::vector<std::string>& tracks)
{
    std::string s(0x308, '\0');
    s.replace(0, 8, "HMIMIDIP");
    putLe32(s, 0x30, static_cast<uint32_t>(tracks.size()));
    putLe32(s, 0x38, tempo);
    for (size_t t = 0; t < tracks.size(); ++t) {
        std::string header(12, '\0');
        putLe32(header, 0, static_cast<uint32_t>(t));
        putLe32(header, 4, static_cast<uint32_t>(tracks[t].size() + 12));
        s += header + tracks[t];
    }
    return s;
}

std::string b(std::initializer_list<int> bytes)
{
    std::string s;
    for (int v : bytes)
        s.push_back(static_cast<char>(v));
    return s;
}

// Delta times are HMI numbers: seven bits a byte, least significant first, the last byte
// marked by bit 7. 200 = 0x48 + (1 << 7): bytes 0x48 0x81.
const std::string Melody = b({0x80, 0xC0, 0x05,              // program 5 on channel 0
                              0x80, 0x90, 0x3C, 0x64,        // note on C
                              0xE4, 0x90, 0x3C, 0x00,        // 100 ticks on: note off (same status)
                              0x80, 0xFF, 0x01, 0x02, 'h', 'i', // a text meta event
                              0x48, 0x81, 0x91, 0x40, 0x50,  // 200 ticks on: channel 1
                              0x80, 0xFF, 0x2F, 0x00});

TEST(HmpSong, ConvertsToTheMidiEventsTheGamesPlay)
{
    const std::string hmp = hmpBytes(120, {b({0x80, 0xFF, 0x2F, 0x00}), Melody});
    const MidiResult midi = hmpToMidi(hmp);
    ASSERT_TRUE(midi) << midi.error;
    std::string error;
    const std::optional<MidiFile> file = readMidi(midi.midi, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->format, 1);
    EXPECT_EQ(file->trackCount, 2); // the tempo track stands in for HMP track 0
    EXPECT_EQ(file->division, 192); // 1.6 x 120
    const std::vector<MidiEvent> expected = {
        {0, 0, 0xFF, b({0x51, 0x18, 0x80, 0x00})},
        {0, 0, 0xFF, b({0x2F})},
        {1, 0, 0xC0, b({0x05})},
        {1, 0, 0x90, b({0x3C, 0x64})},
        {1, 100, 0x90, b({0x3C, 0x00})},
        {1, 100, 0xFF, b({0x01, 'h', 'i'})},
        {1, 300, 0x91, b({0x40, 0x50})},
        {1, 300, 0xFF, b({0x2F})},
    };
    EXPECT_EQ(file->events, expected);
    // Running status inside a run of one status; a meta event ends the run.
    EXPECT_NE(midi.midi.find(b({0x00, 0x90, 0x3C, 0x64, 0x64, 0x3C, 0x00})), std::string::npos);

    // A track that runs out without its end marker still ends in one.
    const MidiResult open = hmpToMidi(hmpBytes(60, {"", b({0x80, 0x90, 0x3C, 0x64})}));
    ASSERT_TRUE(open) << open.error;
    const std::optional<MidiFile> read = readMidi(open.midi, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->events.back(), (MidiEvent{1, 0, 0xFF, b({0x2F})}));
}

TEST(HmpSong, FaultsTheGamesRefuseAreNamed)
{
    std::string fewTracks = hmpBytes(120, {Melody});
    putLe32(fewTracks, 0x30, 0);
    std::string manyTracks = fewTracks;
    putLe32(manyTracks, 0x30, 33);
    std::string shortChunk = hmpBytes(120, {Melody});
    putLe32(shortChunk, 0x308 + 4, 8);
    const std::string whole = hmpBytes(120, {"", Melody});
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"MThd\0\0\0\6", "does not start with \"HMIMIDIP\""},
        {"HMIMIDIP" + std::string(20, '\0'), "header is cut short"},
        {fewTracks, "it has 0 tracks; the games take 1 to 32"},
        {manyTracks, "it has 33 tracks"},
        {shortChunk, "less than its own 12-byte header"},
        {whole.substr(0, whole.size() - 3), "track 1 is cut short"},
        {hmpBytes(120, {"", b({0x01, 0x02, 0x03, 0x04, 0x85, 0x90, 0x3C, 0x64})}), "delta time longer than four bytes"},
        {hmpBytes(120, {"", b({0x80, 0x3C, 0x64})}), "without a status byte"},
        {hmpBytes(120, {"", b({0x80, 0xF0, 0x01, 0xF7})}), "system event (0xF0)"},
        {hmpBytes(120, {"", b({0x80, 0x90, 0x3C})}), "track 1 ends inside an event"},
        {hmpBytes(120, {"", b({0x80, 0xFF, 0x01, 0x09, 'x'})}), "ends inside a meta event"},
        {hmpBytes(30000, {"", Melody}), "gives no MIDI time division"},
    };
    for (const auto& c : cases) {
        const MidiResult r = hmpToMidi(c.bytes);
        EXPECT_FALSE(r) << c.message;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
        EXPECT_TRUE(r.midi.empty());
    }
    // Track 0 is read but never converted: what it holds does not matter.
    EXPECT_TRUE(hmpToMidi(hmpBytes(120, {b({0x80, 0xF0}), Melody})));
}

TEST(HmpSong, PropertiesTellLengthAndNotes)
{
    const std::vector<std::string> lines = describeHmp(hmpBytes(120, {"", Melody}));
    const auto has = [&](const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Tracks: 2"));
    EXPECT_TRUE(has("Notes: 2 on 2 channel(s)")); // a note on with velocity 0 is a note off
    EXPECT_TRUE(has("Length: 0 min 3 s"));         // 300 ticks at 120 a second
    EXPECT_TRUE(has("The games play it"));
    const std::vector<std::string> bad = describeHmp("nothing");
    EXPECT_NE(bad.back().find("The games cannot play it"), std::string::npos);
}

// The engines' reading: 80 bytes a line at most, blanks end the name, the original games
// take only .hmp songs.
TEST(SongList, LinesAsTheEngineReadsThem)
{
    const std::string list = "game01.hmp\r\nbriefing.hmp  ; a remark\r\n\r\nnodot\r\nwaytoolongname01.hmp\r\n"
                             "theme.ogg\r\n" + std::string(85, 'a') + ".hmp\r\n\x1a";
    const std::vector<SongListLine> songs = readSongList(list, false);
    ASSERT_EQ(songs.size(), 7u);
    EXPECT_EQ(songs[0].name, "game01.hmp");
    EXPECT_EQ(songs[1].name, "briefing.hmp");
    EXPECT_EQ(songs[1].why, SongProblem::None);
    EXPECT_EQ(songs[2].line, 4);
    EXPECT_EQ(songs[2].why, SongProblem::NoExtension);
    EXPECT_EQ(songs[3].why, SongProblem::TooLong);
    EXPECT_EQ(songs[4].why, SongProblem::None); // current engines play .ogg
    EXPECT_EQ(readSongList(list, true)[4].why, SongProblem::NotPlayable);
    EXPECT_NE(readSongList(list, true)[4].problem.find("only .hmp"), std::string::npos);
    // A line longer than 80 bytes goes on as the next line.
    EXPECT_EQ(songs[5].name.size(), 80u);
    EXPECT_EQ(songs[6].name, "aaaaa.hmp");
    // A blank first names no song.
    EXPECT_EQ(readSongList(" game01.hmp\n")[0].why, SongProblem::NoName);
}

// Where a list names a song the game does not find.
TEST(SongList, ASongIsMissingWhereTheGameFindsItNowhere)
{
    EXPECT_FALSE(songIsMissing("mine.hmp", true, std::nullopt));
    EXPECT_TRUE(songIsMissing("mine.hmp", false, std::nullopt));
    EXPECT_FALSE(songIsMissing("GAME07.HMP", false, std::nullopt)); // one of the games' own
    EXPECT_FALSE(songIsMissing("endlevel.hmp", false, std::nullopt));
    EXPECT_TRUE(songIsMissing("game7x.hmp", false, std::nullopt));
    // With the player's game data known, it decides.
    EXPECT_TRUE(songIsMissing("game07.hmp", false, false));
    EXPECT_FALSE(songIsMissing("mine.hmp", false, true));
}

TEST(SongList, ReadAsTheGamesReadIt)
{
    const std::string list = "descent.hmp\tTitle\r\nbriefing.hmp\r\n\r\nnodot\r\nendlevel.wav\r\n"
                             "averyverylongname.hmp\r\nendgame.hmp\r\ncredits.ogg extra text\r\ngame01.hmp\r\n\x1a";
    const std::vector<SongListLine> songs = readSongList(list);
    const struct {
        int line;
        const char* name;
        const char* role;
        const char* problem;
    } expected[] = {
        {1, "descent.hmp", "title", ""},
        {2, "briefing.hmp", "briefing", ""},
        {4, "nodot", "", "no extension"},
        {5, "endlevel.wav", "", "the games play only"},
        {6, "averyverylongname.hmp", "", "longer than the games' 15 characters"},
        {7, "endgame.hmp", "end of level", ""},
        {8, "credits.ogg", "end of game", ""},
        {9, "game01.hmp", "credits", ""},
    };
    ASSERT_EQ(songs.size(), std::size(expected));
    for (size_t i = 0; i < songs.size(); ++i) {
        EXPECT_EQ(songs[i].line, expected[i].line);
        EXPECT_EQ(songs[i].name, expected[i].name);
        EXPECT_EQ(songs[i].role, expected[i].role);
        EXPECT_NE(songs[i].problem.find(expected[i].problem), std::string::npos) << songs[i].problem;
        EXPECT_EQ(songs[i].problem.empty(), std::string(expected[i].problem).empty());
    }
    EXPECT_EQ(songRole(5), "level 1");
}

} // namespace
} // namespace tarkun
