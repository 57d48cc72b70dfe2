#pragma once
// The player's installed game data as the window uses it: found when the settings are read
// (their folders, TARKUN_GAME_DATA, then where the engines look), kept for the program's life.

#include "gamedata/GameData.h"
#include "picture/BriefingRender.h"

namespace tarkun {
struct Settings;
}

namespace tarkun::gui {

// Looks for the game data again with these settings.
void findInstalledGameData(const Settings& settings);
// Nothing before findInstalledGameData, or when neither game's data was found.
const GameData* installedGameData();
// A reader of the game data's files; empty when there is none.
EntryReader installedGameReader();

} // namespace tarkun::gui
