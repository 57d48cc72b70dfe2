#pragma once
// One mission description: what the Mission Wizard edits, the mission file holds and the
// Briefing Wizard reads.

#include "common/Version.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

// The order of the wizard's version choice.
enum class DescentVersion { Descent1 = 0, Descent2 = 1, Vertigo = 2 };
enum class MissionType { Normal = 0, Anarchy = 1 };

// Indexes into MissionInfo::modes, in the order the mission file and the wizard list them.
enum MissionMode {
    ModeSinglePlayer = 0,
    ModeAnarchy,
    ModeTeamAnarchy,
    ModeRoboAnarchy,
    ModeCoOp,
    ModeFlag,
    ModeHoard,
    ModeTeamHoard,
    MissionModeCount
};

constexpr int MaxMissionLevels = 500; // one archive directory's worth
constexpr int MaxLevelNameSize = 13;

// This system's name and version, as the "editor" key names it.
inline constexpr const char* EditorName = ProgramNameAndVersion;

struct LevelRow {
    std::string name;    // at most 13 characters
    int secretLink = -1; // 0-based index into secretLevels; -1 for none
};

// Default member values are the initial values (resetMissionInfo restores them).
struct MissionInfo {
    DescentVersion version = DescentVersion::Descent2;
    MissionType missionType = MissionType::Normal;
    std::string longName;
    std::vector<LevelRow> levels;
    std::vector<std::string> secretLevels; // alphabetical, case ignored
    std::string author;
    std::string eMail;
    std::string webSite;
    std::string revision;
    std::string editors = EditorName;
    bool wantFeedback = true;
    bool multiAuthor = false;
    std::vector<std::string> comments;
    bool coOpSupported = false;
    bool flagSupported = false;
    std::array<bool, MissionModeCount> modes{};
    // Lines of a read mission file that no key consumed; written once after "other_data".
    std::optional<std::vector<std::string>> carriedOver;

    // Co-op mode needs co-op support; Flag, Hoard and Team hoard need flag-game support.
    void restoreInvariants();
};

void resetMissionInfo(MissionInfo& info);

// The Mission Wizard's hand-off to the Briefing Wizard (MainServices::runBriefingWizard):
// while active, the Briefing Wizard is reset with name in its name box, shown when showWizard
// (and reset again after Cancel), and the briefing is then generated in every case.
struct BriefingRequest {
    bool active = false; // set only for the duration of the hand-off call
    std::string name;
    bool showWizard = false;
};

// The wizards' session: the Mission Wizard's answers, kept for the whole run by the main
// window and passed to both wizards: the description, the linking page's
// level texts ("NAME" or "NAME -> n") in mission order, and the latest briefing hand-off.
// Read by the Briefing Wizard.
struct MissionSession {
    MissionInfo info;
    std::vector<std::string> levelTexts;
    BriefingRequest briefing;
    // Set when the Mission Wizard has written a mission file in this run.
    bool missionWritten = false;
};

std::string versionName(DescentVersion version); // "Descent I", "Descent II", "Vertigo"

} // namespace tarkun
