#pragma once
// The doctor's look at where the briefing's text lands: pages whose text runs past the bottom
// of its box, at 320 x 200 and at 640 x 480.

#include "doctor/MissionDoctor.h"

namespace tarkun {

// The fonts the game draws the briefing with, as read from the archive.
struct BriefingFitInput {
    bool descent1 = false;
    std::optional<std::string> lowFont;  // FONT3-1.FNT
    std::optional<std::string> highFont; // FONT3-1H.FNT
};

BriefingFitInput gatherBriefingFit(HogArchive& hog, File& archive);

// A warning for each page that overflows, at each screen.
void diagnoseBriefingFit(const DoctorFile& briefing, const BriefingFitInput& fit, std::vector<Finding>& out);

} // namespace tarkun
