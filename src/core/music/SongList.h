#pragma once
// Song lists (descent.sng, dxx-r.sng): which song the games play where, read as the engines
// read them: 80 bytes a line at most (the rest of a longer line is the next line), a line
// ending at a line feed, a carriage return or a NUL, empty lines skipped, and each line's text
// up to its first blank taken as a song's file name.

#include <optional>
#include <string>
#include <vector>

namespace tarkun {

// Why the games skip a line.
enum class SongProblem {
    None,
    NoName,       // the line starts with a blank
    TooLong,      // longer than the 15 characters the games keep
    NoExtension,  // no dot in the name
    NotPlayable,  // an extension the games do not play
};

struct SongListLine {
    int line = 0;        // 1-based
    std::string name;    // the song's file name as written
    std::string role;    // "title", "briefing", "end of level", "end of game", "credits", "level 3"
    SongProblem why = SongProblem::None;
    std::string problem; // why the games skip the line; empty when they take it
};

// The songs of a list in the games' order, skipped lines included (with their problem).
// hmpOnly: as the original games read it, which play only .hmp songs.
std::vector<SongListLine> readSongList(const std::string& bytes, bool hmpOnly = false);

// The role of the n-th (0-based) song the games take from a list.
std::string songRole(int n);

// A song the games bring themselves (descent.hmp, briefing.hmp, credits.hmp, endlevel.hmp,
// endgame.hmp, gameNN.hmp).
bool isStockSong(const std::string& name);

// Whether the game finds no song of that name where a list names it: not in the archive,
// and, with the player's game data known (inPlayersData), not in it; else not one of the
// games' own.
bool songIsMissing(const std::string& name, bool inArchive, std::optional<bool> inPlayersData);

} // namespace tarkun
