#pragma once
// What the properties view tells about one archive entry: the figures of its first page and
// the comments text that depends on the kind of file.

#include "hog/HogArchive.h"

#include <string>
#include <vector>

namespace tarkun {

// "2048 bytes": the size, always in bytes.
std::string entrySizeText(const HogEntry& entry);
// The header's position: data offset minus 16 (the first entry of an archive reads "4 bytes").
std::string entryPositionText(const HogEntry& entry);

// Fills memo with the comments text of entry index (1..count). Status and messages go to the
// archive's feedback; a null memo is reported and nothing else is done.
void describeEntry(HogArchive& hog, int index, std::vector<std::string>* memo);

// The lines "Label value" of the first page followed by the comments: what `props` prints.
std::vector<std::string> propertiesReport(HogArchive& hog, int index);

} // namespace tarkun
