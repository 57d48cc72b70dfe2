#pragma once
// A release of a mission: one zip that a player unzips into the game's missions folder,
// holding the archive (re-written compactly), its mission file and a readme.

#include "doctor/MissionDoctor.h"
#include "mission/MissionInfo.h"
#include "release/MissionStage.h"

#include <memory>
#include <string>
#include <vector>

namespace tarkun {

class HogArchive;

// What the readme says about a mission.
struct ReadmeFacts {
    MissionInfo info;
    std::string archiveName;        // "trip.hog"
    std::string missionFileName;    // "trip.mn2"
    std::vector<std::string> entries; // live entry names of the released archive
    std::string authorText;         // the author's own readme, or empty
};

// The readme text, every line ended by CR LF: name, game and version, levels and secret
// levels, what the mission needs, how to install it, and the author's own text.
std::string releaseReadme(const ReadmeFacts& facts);

// The author's own readme: a file "readme.txt" or BASE.txt beside the archive, else such an
// entry inside it (at most 64 KB). Empty when there is none.
std::string authorReadme(HogArchive& hog);

// The readme's name in the zip: the archive's base name with ".txt" (in the archive's letter
// case), unless that is the name of the author's file it quotes.
std::string readmeNameFor(const std::string& archiveName);

// One file of the zip: its name inside and where its bytes are (or the bytes themselves).
struct ZipMember {
    std::string name;
    std::string path;   // read from here when bytes is empty
    std::string bytes;
};

// Writes the zip at path (a new file renamed into place), members in the order given, each
// with the same fixed time (1980-01-01, whatever the time zone) and mode, so that the same
// members give the same bytes. Throws FileError.
void writeReleaseZip(const std::string& path, const std::vector<ZipMember>& members);

// Unpacks every member of a zip into folder (names without folders only). Throws FileError.
void unpackZip(const std::string& path, const std::string& folder);

// A release made ready: the re-written copy and its mission file staged in a temporary
// folder (removed with the object), the doctor's findings on them, and the readme.
struct ReleasePlan {
    std::unique_ptr<TempFolder> stage;
    StagedMission staged;
    MissionSource source;
    std::vector<Finding> findings; // on the staged copy: what the players get
    ReadmeFacts facts;
    std::string readme;
    bool hasError() const;
    // The zip's members: archive, mission file, readme (the text given).
    std::vector<ZipMember> members(const std::string& readmeText) const;
};
// Stages the open archive's mission under tempBase and checks it; nothing after a message
// through the archive's feedback.
std::unique_ptr<ReleasePlan> prepareRelease(HogArchive& hog, const std::string& tempBase);

} // namespace tarkun
