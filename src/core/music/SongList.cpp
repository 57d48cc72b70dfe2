#include "music/SongList.h"

#include "common/UserText.h"
#include "hog/NameHelpers.h"

#include <algorithm>
#include <cctype>

namespace tarkun {

namespace {

// The games keep a song's name in 16 bytes with its terminating zero.
constexpr size_t LongestSongName = 15;
constexpr size_t LineMax = 80;

bool isSongExtension(const std::string& upperExtension, bool hmpOnly)
{
    if (hmpOnly)
        return upperExtension == "HMP";
    for (const char* e : {"HMP", "MID", "OGG", "FLAC", "MP3"})
        if (upperExtension == e)
            return true;
    return false;
}

std::string problemText(SongProblem why, bool hmpOnly)
{
    switch (why) {
    case SongProblem::None:
        return "";
    case SongProblem::TooLong:
        return userText("music.songlist.long", "the name is longer than the games' 15 characters").inCodePage();
    case SongProblem::NoName:
    case SongProblem::NoExtension:
        return userText("music.songlist.noExtension", "the name has no extension").inCodePage();
    case SongProblem::NotPlayable:
        return hmpOnly ? userText("doctor.song.hmpOnly", "the original games play only .hmp songs").inCodePage()
                       : userText("music.songlist.kind", "the games play only .hmp, .mid, .ogg, .flac and .mp3 songs")
                             .inCodePage();
    }
    return "";
}

} // namespace

std::string songRole(int n)
{
    static const char* const Roles[] = {"title", "briefing", "end of level", "end of game", "credits"};
    if (n >= 0 && n < 5)
        return Roles[n];
    return "level " + std::to_string(n - 4);
}

std::vector<SongListLine> readSongList(const std::string& bytes, bool hmpOnly)
{
    std::vector<SongListLine> songs;
    int lineNumber = 0;
    int taken = 0;
    size_t at = 0;
    while (at < bytes.size()) {
        // 80 bytes at a time: a line ends at a line feed, a carriage return (and the line feed
        // right after it) or a NUL within them, else after the 80.
        const size_t chunk = std::min(LineMax, bytes.size() - at);
        size_t end = at;
        while (end < at + chunk && bytes[end] != '\n' && bytes[end] != '\r' && bytes[end] != '\0')
            ++end;
        const std::string line = bytes.substr(at, end - at);
        if (end == at + chunk)
            at = end;
        else if (bytes[end] == '\r' && end + 1 < at + chunk && bytes[end + 1] == '\n')
            at = end + 2;
        else
            at = end + 1;
        ++lineNumber;
        // DOS releases end the list with a lone end-of-file byte.
        if (line.empty() || (line.size() == 1 && line[0] == '\x1a'))
            continue;
        size_t blank = 0;
        while (blank < line.size() && !std::isspace(static_cast<unsigned char>(line[blank])))
            ++blank;
        SongListLine song;
        song.line = lineNumber;
        song.name = line.substr(0, blank);
        const size_t dot = song.name.rfind('.');
        if (song.name.empty())
            song.why = SongProblem::NoName;
        else if (song.name.size() > LongestSongName)
            song.why = SongProblem::TooLong;
        else if (dot == std::string::npos)
            song.why = SongProblem::NoExtension;
        else if (!isSongExtension(asciiUpper(song.name.substr(dot + 1)), hmpOnly))
            song.why = SongProblem::NotPlayable;
        song.problem = problemText(song.why, hmpOnly);
        if (song.why == SongProblem::None)
            song.role = songRole(taken++);
        songs.push_back(std::move(song));
    }
    return songs;
}

bool isStockSong(const std::string& name)
{
    const std::string n = asciiLower(name);
    for (const char* own : {"descent.hmp", "briefing.hmp", "credits.hmp", "endlevel.hmp", "endgame.hmp"})
        if (n == own)
            return true;
    return n.size() >= 9 && n.rfind("game", 0) == 0 && n.ends_with(".hmp") &&
           std::all_of(n.begin() + 4, n.end() - 4, [](char c) { return c >= '0' && c <= '9'; });
}

bool songIsMissing(const std::string& name, bool inArchive, std::optional<bool> inPlayersData)
{
    if (inArchive)
        return false;
    return inPlayersData ? !*inPlayersData : !isStockSong(name);
}

} // namespace tarkun
