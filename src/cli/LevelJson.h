#pragma once
// props --json: a level's figures as a JSON field of its entry's object.

#include "hog/HogArchive.h"

#include <string>

namespace tarkun::cli {

// ", \"level\": {...}" with a level's figures (or its error), "" for an entry that is no level.
std::string levelJsonField(HogArchive& hog, int index);

} // namespace tarkun::cli
