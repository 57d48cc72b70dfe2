#pragma once
// The doctor's look at the mission's music: HMP songs the games' reader refuses, and the
// songs a song list names that are nowhere to be found.

#include "doctor/MissionDoctor.h"

namespace tarkun {

// One song entry as the games would load it: why they cannot play it (empty when they can).
struct DoctorSong {
    std::string name;
    std::string fault;
};

// Reads every live .HMP entry of the archive (up to MostSongBytes each) through archive.
std::vector<DoctorSong> gatherSongs(HogArchive& hog, File& archive);

// Findings for the songs gathered.
void diagnoseSongs(const std::vector<DoctorSong>& songs, std::vector<Finding>& out);

} // namespace tarkun
