#pragma once
// Song lists (descent.sng, dxx-r.sng): which song the games play where, read as the games
// read them: one song a line, its file name up to the first blank.

#include <string>
#include <vector>

namespace tarkun {

struct SongListLine {
    int line = 0;        // 1-based
    std::string name;    // the song's file name as written
    std::string role;    // "title", "briefing", "end of level", "end of game", "credits", "level 3"
    std::string problem; // why the games skip the line; empty when they take it
};

// The songs of a list in the games' order, skipped lines included (with their problem).
std::vector<SongListLine> readSongList(const std::string& bytes);

// The role of the n-th (0-based) song the games take from a list.
std::string songRole(int n);

} // namespace tarkun
