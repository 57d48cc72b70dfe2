#pragma once
// A texture pack (.pog) as a picture: a grid of the textures it replaces, each with the game's
// texture number and its size, in the palette the level it belongs to names.

#include "picture/BriefingRender.h"
#include "picture/Picture.h"

#include <array>
#include <optional>
#include <string>

namespace tarkun {

struct TexturePalette {
    std::optional<std::array<uint8_t, 768>> colours; // 8-bit RGB; nothing: drawn in greys
    std::string note;                                // where the colours come from, or why there are none
};

// The palette a texture pack is drawn in: the .256 the level of the same name (LEVEL01.RL2 for
// LEVEL01.POG) names, else groupa.256; each from the archive, else from the player's game data
// (gameRead, when given). Without one the note says so.
TexturePalette texturePaletteFor(const std::string& pogName, const EntryReader& read,
                                 const EntryReader& gameRead = {});

// The grid: up to 8 textures a row, each scaled to fit 64 x 64, its number and size under it.
PictureResult texturePackPicture(const std::string& bytes, const TexturePalette& palette);

// decodePicture, and a texture pack drawn in its palette from the archive or the game's data.
PictureResult decodeEntryPicture(const std::string& name, const std::string& bytes, const EntryReader& read,
                                 const EntryReader& gameRead = {});

} // namespace tarkun
