#pragma once
// The games' mission file (".msn" for Descent I, ".mn2" for Descent II and Vertigo):
// finding the one that belongs to an archive, reading it, writing it.

#include "common/Feedback.h"
#include "mission/MissionInfo.h"

#include <optional>
#include <string>

namespace tarkun {

class HogArchive;

struct MissionFileLocation {
    std::string path;          // the file to read
    DescentVersion version;   // Descent1 for ".MSN", Descent2 for ".MN2"
    bool temporary = false;    // an extracted copy of an archive entry: delete after reading
    std::string entryName;     // the archive entry it was extracted from (Temporary only)
};

// The mission file of the open archive: beside it on disk (".MSN", then ".MN2", letter case
// of the name ignored), otherwise the archive's own entry (".MSN", then ".MN2") extracted to
// a temporary file. Nothing when there is none; a failed extraction is reported by the
// archive operation and also gives nothing.
std::optional<MissionFileLocation> findMissionFile(HogArchive& hog);

// Fills info (reset by the caller) from the file at path, its level table (levels, secret
// levels and their links) included. Shows at most one message for an
// unrecognised "type"; a file that cannot be read is reported and leaves info as it is.
void readMissionFile(const std::string& path, DescentVersion version, MissionInfo& info,
                     Feedback& feedback);

// The text writeMissionFile writes, every line ended by CR LF.
std::string missionFileText(const MissionInfo& info, const HogArchive& hog, const std::string& date);

// Writes the mission file at path (a new file renamed over any old one). False when it could
// not be written; error then holds the path and the reason. Shows nothing. The carried-over
// lines are written once: a successful write drops them.
bool writeMissionFile(MissionInfo& info, const HogArchive& hog, const std::string& path,
                      const std::string& date, std::string* error = nullptr);

// The path a mission file of the archive is written to: beside it, the archive's base name
// followed by ext (".MSN" or ".MN2"); an existing file of that name in another letter case is
// the one written, so the folder never holds two mission files that differ only in case.
std::string missionFilePathFor(const std::string& archivePath, const std::string& ext);

} // namespace tarkun
