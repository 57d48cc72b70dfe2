#pragma once
// What the player's game data tells the doctor: the mission's files that replace the game's,
// and songs of a song list that neither the mission nor the game has.

#include "doctor/MissionDoctor.h"

namespace tarkun {

class GameData;

// The song list's songs that are not in the archive (read from its .SNG entries).
std::vector<std::pair<std::string, std::string>> gatherSongListSongs(HogArchive& hog, File& archive);

void diagnoseGameData(const DoctorInput& input, std::vector<Finding>& out);

} // namespace tarkun
