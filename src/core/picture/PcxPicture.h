#pragma once
// PCX pictures. The games' backgrounds are 8-bit, one plane, run-length encoded, with the
// 256-colour palette at the end of the file; the other kinds that occur are read too:
// 1-bit monochrome, 16-colour (1 bit in up to 4 planes, or 4 bits in one), and true colour
// (8 bits in 3 planes, or 4 planes with alpha).

#include "picture/Picture.h"

#include <optional>
#include <string>

namespace tarkun {

// Any PCX kind above; a damaged or unknown file gives a message, and a header that claims
// more picture than its data can hold is rejected before memory is taken for it.
PictureResult readPcx(const std::string& bytes);

// The 8-bit paletted kind only (what the gallery writes and reads); nothing for any other.
std::optional<IndexedImage> decodePcx(const std::string& bytes);
// Writes the 8-bit paletted kind: run-length lines of even length, the palette at the end.
std::string encodePcx(const IndexedImage& image);

} // namespace tarkun
