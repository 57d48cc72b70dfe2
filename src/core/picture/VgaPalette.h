#pragma once
// The games' palette files (.256): 256 RGB triples of 6-bit VGA values (0-63), 768 bytes,
// in the games' own files followed by 34 fade tables of 256 bytes each.

#include "picture/Picture.h"

#include <array>
#include <string>

namespace tarkun {

// The palette as 16 x 16 swatches of cell x cell pixels, colour 0 at the top left and the
// colours running along the rows. Indexed holds the palette (8-bit values) and a 16 x 16
// picture of the indexes.
PictureResult readVgaPalette(const std::string& bytes, int cell = 16);

// The swatches of the first colours of a palette of 8-bit values, 16 to a row; cells past the
// last colour are transparent.
RgbaImage paletteSwatches(const std::array<uint8_t, 768>& palette, int cell, int colours = 256);

} // namespace tarkun
