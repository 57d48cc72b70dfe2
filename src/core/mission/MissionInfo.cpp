/*
 * Holds the helpers behind a mission description: clearing modes whose support flag is off, going
 * back to the declared defaults, and naming the game version.
 */
#include "mission/MissionInfo.h"

namespace tarkun {


void MissionInfo::restoreInvariants()
{
    if (!coOpSupported)
        modes[ModeCoOp] = false;
    if (!flagSupported) {
        modes[ModeFlag] = false;
        modes[ModeHoard] = false;
        modes[ModeTeamHoard] = false;
    }
}

void resetMissionInfo(MissionInfo& info)
{
    info = MissionInfo{};
}

std::string versionName(DescentVersion version)
{
    switch (version) {
    case DescentVersion::Descent1:
        return "Descent I";
    case DescentVersion::Descent2:
        return "Descent II";
    case DescentVersion::Vertigo:
        return "Vertigo";
    }
    // Reached only by a value outside the enum.
    return "Descent II";
}

} // namespace tarkun
