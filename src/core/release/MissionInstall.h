#pragma once
// Installing a mission into the engine's user missions folder, as a player would unzip it
// there, and taking it out again.

#include "hog/HogArchive.h"

#include <optional>
#include <string>
#include <vector>

namespace tarkun {

struct InstallResult {
    std::string archivePath;
    std::string missionPath;
    bool replaced = false; // an older copy of the same mission was there
};

// Files in folder whose names equal name without regard to letter case (the engine looks
// them up so).
std::vector<std::string> filesNamedIgnoringCase(const std::string& folder, const std::string& name);

// Why installing a mission of that archive file name and mission name into missionsFolder
// needs force: a different mission of the same file name is there. Empty when nothing is in
// the way (or an older copy of the same mission, which is replaced).
std::string installConflict(const std::string& missionsFolder, const std::string& archiveName,
                            const std::string& missionName);

// Copies the archive (re-written compactly, deleted entries dropped; the user's archive is
// only read) and its mission file into missionsFolder, made when missing. A mission of the
// same name already there is replaced when its mission file gives the same mission name, or
// with force; otherwise nothing is written. Nothing, after a message, on failure.
std::optional<InstallResult> installMission(HogArchive& hog, const std::string& missionsFolder, bool force);

// Removes the mission named by the archive's base name from missionsFolder: its archive and
// mission files (any letter case). The paths removed; nothing, after a message through
// feedback, when no such mission is installed or a file could not be removed.
std::optional<std::vector<std::string>> uninstallMission(const std::string& archiveName,
                                                         const std::string& missionsFolder, Feedback& feedback);

} // namespace tarkun
