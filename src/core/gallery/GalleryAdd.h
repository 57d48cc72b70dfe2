#pragma once
// Adding one background to an open gallery file: its descriptor and pictures, stored
// under the names the gallery browser recognises.

#include "hog/HogArchive.h"

#include <string>

namespace tarkun {

constexpr int MaxShortNameLength = 7;

struct NewBackground {
    std::string creator;
    std::string longName;
    std::string shortName; // S: the entries are S.GDX, S.BMP, S.PCX and SB.PCX
    std::string preview;   // path of the preview bitmap; empty for none
    std::string lowRes;    // path of the low-resolution picture
    std::string highRes;   // path of the high-resolution picture
};

// Whether the add dialog's Ok may be pressed: creator, long name and short name given,
// and both pictures name files that exist. The preview is optional.
bool backgroundComplete(const NewBackground& background);

// Adds the background to the archive: the descriptor (written to a temporary file, added,
// the temporary file removed), then the preview when given, the low- and the
// high-resolution picture, each entry renamed as it is added. Every picture file is
// opened before anything is written, so a missing one changes nothing. A failure is
// reported through the archive's feedback; what was added before it stays. True when all
// was added.
bool addBackground(HogArchive& hog, const NewBackground& background);

} // namespace tarkun
