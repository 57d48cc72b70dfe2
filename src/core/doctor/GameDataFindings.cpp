#include "doctor/GameDataFindings.h"

#include "common/UserText.h"
#include "gamedata/GameData.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "music/SongList.h"

#include <algorithm>

namespace tarkun {

std::vector<std::pair<std::string, std::string>> gatherSongListSongs(HogArchive& hog, File& archive)
{
    std::vector<std::pair<std::string, std::string>> missing; // list, song
    for (int i = 1; i <= hog.entryCount(); ++i) {
        const HogEntry& e = hog.entry(i);
        if (e.name.empty() || e.name[0] == StaleMarker || extensionOf(e.name) != "SNG" || e.size > 64 * 1024)
            continue;
        std::string bytes(static_cast<size_t>(std::max<int32_t>(0, e.size)), '\0');
        bytes.resize(archive.readAt(e.offset, bytes.data(), bytes.size()));
        for (const SongListLine& song : readSongList(bytes))
            if (song.problem.empty() && hog.indexOf(song.name) < 1)
                missing.emplace_back(e.name, song.name);
    }
    return missing;
}

void diagnoseGameData(const DoctorInput& input, std::vector<Finding>& out)
{
    const GameData* data = input.gameData;
    for (const auto& [list, song] : input.songsNotInArchive) {
        if (!data || !data->any() || !songIsMissing(song, false, data->contains(song)))
            continue;
        out.push_back({Severity::Warning, "music.song-missing", list, list, 0,
                       userText("doctor.music.song-missing",
                                "The song list %1 names %2, which is neither in the archive nor in your game's data: "
                                "the game plays nothing there.")
                           .inCodePage()
                           .arg(list, song),
                       userText("doctor.music.song-missing.advice", "Add %1 to the archive or take it out of the list.")
                           .inCodePage()
                           .arg(song)});
    }
    if (!data || !data->any())
        return;
    for (const DoctorEntry& e : input.entries)
        if (!e.deleted && data->contains(e.name))
            out.push_back({Severity::Warning, "game.replaces", e.name, e.name, 0,
                           userText("doctor.game.replaces", "%1 replaces the game's %2 while the mission is played.")
                               .inCodePage()
                               .arg(e.name, asciiUpper(e.name)),
                           userText("doctor.game.replaces.advice",
                                    "Keep it only if the mission means to replace the game's own file.")
                               .inCodePage()});
}

} // namespace tarkun
