#pragma once
// What the properties view tells about one archive entry: the figures of its first page and
// the comments text that depends on the kind of file.

#include "hog/THogFile.h"

#include <string>
#include <vector>

namespace tarkun {

// "2048 bytes": the size, always in bytes.
std::string EntrySizeText(const THogSubFile& entry);
// The header's position: data offset minus 16 (the first entry of an archive reads "4 bytes").
std::string EntryPositionText(const THogSubFile& entry);

// Fills memo with the comments text of entry index (1..Count). Status and messages go to the
// archive's feedback; a null memo is reported and nothing else is done.
void DescribeEntry(THogFile& hog, int index, std::vector<std::string>* memo);

// The lines "Label value" of the first page followed by the comments: what `props` prints.
std::vector<std::string> PropertiesReport(THogFile& hog, int index);

} // namespace tarkun
