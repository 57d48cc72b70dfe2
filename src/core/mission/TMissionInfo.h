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
enum class TDescentVersion { Descent1 = 0, Descent2 = 1, Vertigo = 2 };
enum class TMissionType { Normal = 0, Anarchy = 1 };

// Indexes into TMissionInfo::Modes, in the order the mission file and the wizard list them.
enum TMissionMode {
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

struct TLevelRow {
    std::string Name;    // at most 13 characters
    int SecretLink = -1; // 0-based index into SecretLevels; -1 for none
};

// Default member values are the initial values (ResetMissionInfo restores them).
struct TMissionInfo {
    TDescentVersion Version = TDescentVersion::Descent2;
    TMissionType MissionType = TMissionType::Normal;
    std::string LongName;
    std::vector<TLevelRow> Levels;
    std::vector<std::string> SecretLevels; // alphabetical, case ignored
    std::string Author;
    std::string EMail;
    std::string WebSite;
    std::string Revision;
    std::string Editors = EditorName;
    bool WantFeedback = true;
    bool MultiAuthor = false;
    std::vector<std::string> Comments;
    bool CoOpSupported = false;
    bool FlagSupported = false;
    std::array<bool, MissionModeCount> Modes{};
    // Lines of a read mission file that no key consumed; written once after "other_data".
    std::optional<std::vector<std::string>> CarriedOver;

    // Co-op mode needs co-op support; Flag, Hoard and Team hoard need flag-game support.
    void RestoreInvariants();
};

void ResetMissionInfo(TMissionInfo& info);

// The Mission Wizard's hand-off to the Briefing Wizard (TMainServices::RunBriefingWizard):
// while Active, the Briefing Wizard is reset with Name in its name box, shown when ShowWizard
// (and reset again after Cancel), and the briefing is then generated in every case.
struct TBriefingRequest {
    bool Active = false; // set only for the duration of the hand-off call
    std::string Name;
    bool ShowWizard = false;
};

// The Mission Wizard's answers, kept for the whole run: the description, the linking page's
// level texts ("NAME" or "NAME -> n") in mission order, and the latest briefing hand-off.
// Read by the Briefing Wizard.
struct TMissionAnswers {
    TMissionInfo Info;
    std::vector<std::string> LevelTexts;
    TBriefingRequest Briefing;
};
extern TMissionAnswers MissionAnswers;

// Set when the Mission Wizard has written a mission file in this run.
extern bool MissionWritten;

std::string VersionName(TDescentVersion version); // "Descent I", "Descent II", "Vertigo"

} // namespace tarkun
