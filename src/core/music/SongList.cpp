#include "music/SongList.h"

#include "hog/NameHelpers.h"

#include <cctype>

namespace tarkun {

namespace {

// The games keep a song's name in 16 bytes with its terminating zero.
constexpr size_t LongestSongName = 15;

bool isSongExtension(const std::string& upperExtension)
{
    for (const char* e : {"HMP", "MID", "OGG", "FLAC", "MP3"})
        if (upperExtension == e)
            return true;
    return false;
}

} // namespace

std::string songRole(int n)
{
    static const char* const Roles[] = {"title", "briefing", "end of level", "end of game", "credits"};
    if (n >= 0 && n < 5)
        return Roles[n];
    return "level " + std::to_string(n - 4);
}

std::vector<SongListLine> readSongList(const std::string& bytes)
{
    std::vector<SongListLine> songs;
    int lineNumber = 0;
    int taken = 0;
    size_t p = 0;
    while (p < bytes.size()) {
        size_t end = bytes.find('\n', p);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(p, end - p);
        p = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // DOS releases end the list with a lone end-of-file byte.
        if (line.size() == 1 && line[0] == '\x1a')
            continue;
        size_t blank = 0;
        while (blank < line.size() && !std::isspace(static_cast<unsigned char>(line[blank])))
            ++blank;
        SongListLine song;
        song.line = lineNumber;
        song.name = line.substr(0, blank);
        const size_t dot = song.name.rfind('.');
        if (song.name.size() > LongestSongName)
            song.problem = "the name is longer than the games' 15 characters";
        else if (dot == std::string::npos)
            song.problem = "the name has no extension";
        else if (!isSongExtension(asciiUpper(song.name.substr(dot + 1))))
            song.problem = "the games play only .hmp, .mid, .ogg, .flac and .mp3 songs";
        if (song.problem.empty())
            song.role = songRole(taken++);
        songs.push_back(std::move(song));
    }
    return songs;
}

} // namespace tarkun
