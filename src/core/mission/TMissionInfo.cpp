/*
 * Defines the mission answers and the written flag shared by the whole program, with functions
 * that clear unsupported modes, restore the declared defaults and name a game version.
 */
#include "mission/TMissionInfo.h"

namespace tarkun {

TMissionAnswers MissionAnswers;
bool MissionWritten = false;

void TMissionInfo::RestoreInvariants()
{
    if (!CoOpSupported)
        Modes[ModeCoOp] = false;
    // Modes are only cleared here, never switched on.
    if (!FlagSupported) {
        Modes[ModeFlag] = false;
        Modes[ModeHoard] = false;
        Modes[ModeTeamHoard] = false;
    }
}

void ResetMissionInfo(TMissionInfo& info)
{
    info = TMissionInfo{};
}

std::string VersionName(TDescentVersion version)
{
    switch (version) {
    case TDescentVersion::Descent1:
        return "Descent I";
    case TDescentVersion::Descent2:
        return "Descent II";
    case TDescentVersion::Vertigo:
        return "Vertigo";
    }
    return "Descent II";
}

} // namespace tarkun
