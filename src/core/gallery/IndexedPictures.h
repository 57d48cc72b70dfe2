#pragma once
// 256-colour pictures as the gallery keeps them: 8-bit PCX (picture/PcxPicture.h holds the
// one PCX codec) and 8-bit Windows bitmaps for gallery previews.

#include "picture/PcxPicture.h"
#include "picture/Picture.h"

#include <string>

namespace tarkun {

// An uncompressed 8-bit Windows bitmap (BITMAPINFOHEADER, 256-colour table).
std::string encodeBmp(const IndexedImage& image);

} // namespace tarkun
