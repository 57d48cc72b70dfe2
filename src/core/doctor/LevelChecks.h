#pragma once
// The doctor's look inside the levels: the faults the engines report while loading or playing
// a level that the files alone show (codes under "level."), and the mission's part in them
// (secret exits and the secret levels linked to them).

#include "doctor/MissionDoctor.h"
#include "level/Level.h"

#include <string>
#include <vector>

namespace tarkun {

// One level as the checks see it.
struct LevelCheckSubject {
    std::string name;   // the entry, as stored
    std::string bytes;  // its data
};

// What the mission file says about the levels: their order and which level each secret
// level is reached from.
struct MissionLevels {
    bool descent1 = false;
    std::vector<std::string> levels;                       // as listed, in order
    std::vector<std::pair<std::string, int>> secretLevels; // name, 1-based level it is reached from
};
MissionLevels missionLevelsOf(const DoctorInput& input);

// The findings for the levels, pure: each level's own faults, then the mission's.
std::vector<Finding> diagnoseLevels(const std::vector<LevelCheckSubject>& levels, const MissionLevels& mission);

// Reads every live level of the archive and adds diagnoseLevels' findings to findings, errors
// first as the rest of the diagnosis orders them.
void addLevelFindings(HogArchive& hog, const DoctorInput& input, std::vector<Finding>& findings);

} // namespace tarkun
