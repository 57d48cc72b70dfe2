#pragma once
// A mission as the games take it: the archive and its mission file side by side. Staging
// copies both into a folder of our own: the archive as it is on disk (a consistent copy,
// taken under its read lock) or re-written compactly, and the mission file beside it under
// the archive's base name.

#include "hog/HogArchive.h"
#include "mission/MissionInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

// The mission file that belongs to an open archive, read.
struct MissionSource {
    std::string missionBytes;     // the file's bytes
    std::string missionOrigin;    // where they came from: a path, or the entry name inside
    bool inside = false;          // the copy stored in the archive (none beside it)
    MissionInfo info;             // as read
    std::string missionFileName;  // the name it gets beside the archive: base name + ".msn"/".mn2"
};

// Reads the open archive's mission file (beside it, else the copy inside). Nothing, after
// a message through the archive's feedback, when there is none or it cannot be read.
std::optional<MissionSource> readMissionSource(HogArchive& hog);

// Which engine plays a mission: 1 for a ".msn" mission, 2 for ".mn2" (Descent II, Vertigo).
int gameOfMission(const MissionInfo& info);

// Copies the file at archive to target (a new file, never replacing one) under the archive's
// shared lock, so that no writer is half-way through an entry while it is read; the lock is
// let go when the copy is whole. Throws FileError.
void copyArchiveLocked(const std::string& archive, const std::string& target);

// A private folder made with owner-only rights under base, removed when the object goes:
// the files it made and then its (then empty) folders; a file someone else left there keeps
// it, with the folder.
class TempFolder {
public:
    // Throws FileError when no folder can be made.
    TempFolder(const std::string& base, const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    // A sub-folder (made now) and a file path, both removed with the folder.
    std::string addFolder(const std::string& name);
    std::string addFile(const std::string& relativePath);
    // Removes now what this object made; false when something stayed (a stranger's file).
    bool remove();

private:
    std::string path_;
    std::vector<std::string> files_;
    std::vector<std::string> folders_;
    bool removed_ = false;
};

// Puts the mission into folder: the archive under its own file name (byte for byte, or
// re-written compactly in its own order without deleted entries) and the mission file
// beside it. Returns the two paths written; nothing after a message through feedback.
struct StagedMission {
    std::string archivePath;
    std::string missionPath;
};
std::optional<StagedMission> stageMission(HogArchive& hog, const MissionSource& source, const std::string& folder,
                                          bool reWrite, Feedback& feedback);

// The private missions folder of one run of the game: the engine is given missionsFolder
// with -add-missions-dir; the mission lies one folder down (missionFolder), so that a mission
// of the same file names in the player's own missions folder, which the engine looks in first
// and which would hide a copy at the top, cannot hide it. The game lists a folder with one
// mission as that mission. Removed with the object.
struct PlayFolder {
    std::unique_ptr<TempFolder> temp;
    std::string missionsFolder; // ends in "/"
    std::string missionFolder;  // ends in "/"
    StagedMission staged;
};
// Makes the folder under tempBase and copies the mission there, byte for byte; nothing after
// a message through feedback.
std::optional<PlayFolder> stagePlay(HogArchive& hog, const MissionSource& source, const std::string& tempBase,
                                    Feedback& feedback);

} // namespace tarkun
