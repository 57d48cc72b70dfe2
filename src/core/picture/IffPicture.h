#pragma once
// IFF pictures as the games keep them in .BBM and .LBM files: a FORM of type ILBM
// (bit planes) or PBM (one byte per pixel), with a BMHD header, a CMAP palette and a BODY,
// raw or byteRun1-compressed; a mask plane or a transparent colour becomes alpha. A FORM
// with a CMAP and no BODY is a palette: its colours as swatches, 16 to a row.

#include "picture/Picture.h"

#include <string>

namespace tarkun {

// A damaged or unsupported file gives a message; a header that claims more picture than the
// BODY can hold is rejected before memory is taken for it.
PictureResult readIff(const std::string& bytes);

} // namespace tarkun
