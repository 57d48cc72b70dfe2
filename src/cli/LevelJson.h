#pragma once
// props --json: an entry's properties as one JSON object, with a level's figures.

#include "hog/HogArchive.h"

#include <string>

namespace tarkun::cli {

std::string propertiesJson(HogArchive& hog, int index);
// ", \"level\": {...}" with a level's figures (or its error), "" for an entry that is no level.
std::string levelJsonField(HogArchive& hog, int index);

} // namespace tarkun::cli
