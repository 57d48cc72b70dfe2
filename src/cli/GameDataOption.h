#pragma once
// --game-data DIR (repeatable), TARKUN_GAME_DATA and the settings' folders: the player's
// installed game data for the commands that show or check what the game has.

#include "cli/CliSupport.h"
#include "gamedata/GameData.h"

namespace tarkun::cli {

GameData gameDataFor(const CliArgs& args);

} // namespace tarkun::cli
