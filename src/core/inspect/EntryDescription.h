#pragma once
// What the properties view tells about one archive entry: the figures of its first page and
// the comments text that depends on the kind of file.

#include "hog/HogArchive.h"

namespace tarkun {
class GameData;
}

#include <string>
#include <vector>

namespace tarkun {

// "2048 bytes": the size, always in bytes.
std::string entrySizeText(const HogEntry& entry);
// The header's position: data offset minus 16 (the first entry of an archive reads "4 bytes").
std::string entryPositionText(const HogEntry& entry);

// Fills lines with the comments text of entry index (1..count). Status and messages go to the
// archive's feedback; a null lines is reported and nothing else is done.
// With the player's game data, a song list tells which songs the game has, and a file the
// game also has is said to replace the game's.
void describeEntry(HogArchive& hog, int index, std::vector<std::string>* lines, const GameData* gameData = nullptr);

// The lines "Label value" of the first page followed by the comments: what `props` prints.
std::vector<std::string> propertiesReport(HogArchive& hog, int index, const GameData* gameData = nullptr);

} // namespace tarkun
