#pragma once
// The mission doctor: reads an archive, its mission file and its briefing the way the games
// do and lists what they will trip over. Diagnose is a pure function of what was read;
// Gather does the reading; the safe fixes go through the archive's own operations.

#include "hog/THogFile.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

enum class TSeverity { Error, Warning };

struct TFinding {
    TSeverity Severity = TSeverity::Error;
    std::string Code;    // stable identifier, e.g. "level.missing"
    std::string Entry;   // the archive entry at fault (as stored), or empty
    std::string File;    // the file at fault: an entry name or a path beside the archive; may be empty
    int Line = 0;        // 1-based line in File; 0 when none
    std::string Message; // what is wrong, naming the thing at fault
    std::string Advice;  // what to do
};

// One live (or deleted) entry as the doctor sees it.
struct TDoctorEntry {
    std::string Name;
    int32_t Size = 0;
    bool Deleted = false;
    std::string Head; // the first bytes of the data (up to 4)
};

// A text file: where it is and its bytes.
struct TDoctorFile {
    std::string Name;  // file name beside the archive, or the entry name inside it
    std::string Bytes;
};

// Everything the checks look at, read once.
struct TDoctorInput {
    // Texts here are Windows-1252, as entry names and the findings are: file names of the
    // platform (UTF-8) are converted, a letter the code page lacks shown as "?".
    std::string ArchivePath;
    std::vector<TDoctorEntry> Entries;  // directory order
    int Overflow = 0;                   // entries past the 500th
    std::string Damage;                 // what is wrong with the archive file itself; empty when whole
    std::string DamagedEntry;           // the entry the end of the file cuts, if any
    std::optional<TDoctorFile> Beside;  // mission file beside the archive
    std::optional<TDoctorFile> Inside;  // mission file stored in the archive
    std::optional<TDoctorFile> Briefing; // the entry the games load, its text as they decode it
};

// The games' own briefing pictures (looked for in their own archives when a mission's
// archive lacks them).
bool IsStockBackground(const std::string& name);

// The name the games load a mission's briefing by: the first 8 characters of the archive's
// base name followed by ext (".TXB" or ".TEX").
std::string BriefingNameFor(const std::string& archivePath, const std::string& ext);

// Reads what the checks need from the open archive. A file that cannot be read is reported
// through the archive's feedback and left out. False when the archive could not be read.
bool GatherMission(THogFile& hog, TDoctorInput& input);

// The findings, errors first, each group in the order the games meet the faults.
std::vector<TFinding> DiagnoseMission(const TDoctorInput& input);

// GatherMission and DiagnoseMission together; nothing when the archive could not be read.
std::optional<std::vector<TFinding>> CheckMission(THogFile& hog);

// Applies the safe fixes (the briefing stored under the name the games load, the mission file
// copied out beside the archive, a re-write that drops deleted entries) and returns one
// sentence per fix done; each sentence also goes to said as the fix is done. ok becomes false
// when a fix failed (the reason has been shown through the archive's feedback).
std::vector<std::string> FixMission(THogFile& hog, bool& ok, const std::function<void(const std::string&)>& said = {});

const char* SeverityName(TSeverity severity);

} // namespace tarkun
