#pragma once
// The mission doctor: reads an archive, its mission file and its briefing the way the games
// do and lists what they will trip over. Diagnose is a pure function of what was read;
// Gather does the reading; the safe fixes go through the archive's own operations.

#include "hog/HogArchive.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

class GameData;

// Error: the game stops, fails to load or list the mission, loses a level or skips a level's
// briefing. Warning: the game plays, but not as the author meant (a blank frame, text never
// shown, a picture in the wrong size). Note: a choice the engine accepts that the author may
// want to know about (a stock picture, a name the mission list cuts).
enum class Severity { Error, Warning, Note };

// The engine the findings are judged by: the current engines (Rebirth, the default) or the
// original DOS games, where the two differ.
enum class Engine { Rebirth, Dos };

struct Finding {
    Severity severity = Severity::Error;
    std::string code;    // stable identifier, e.g. "level.missing"
    std::string entry;   // the archive entry at fault (as stored), or empty
    std::string file;    // the file at fault: an entry name or a path beside the archive; may be empty
    int line = 0;        // 1-based line in File; 0 when none
    std::string message; // what is wrong, naming the thing at fault
    std::string advice;  // what to do
};

// One live (or deleted) entry as the doctor sees it.
struct DoctorEntry {
    std::string name;
    int32_t size = 0;
    bool deleted = false;
    std::string head; // the first bytes of the data (up to 4)
    // For a PCX picture the chosen engine cannot show as a background: why not.
    std::string pictureRefusal;
    // For a level (.rl2, .rdl): the version in its header, and the palette it names (Descent II
    // levels from version 2 on); -1 when the header is too short.
    int32_t levelVersion = -1;
    std::string levelPalette;
};

// A text file: where it is and its bytes.
struct DoctorFile {
    std::string name;  // file name beside the archive, or the entry name inside it
    std::string bytes;
};

// Everything the checks look at, read once.
struct DoctorInput {
    // Texts here are Windows-1252, as entry names and the findings are: file names of the
    // platform (UTF-8) are converted, a letter the code page lacks shown as "?".
    std::string archivePath;
    std::vector<DoctorEntry> entries;  // directory order
    int overflow = 0;                   // entries past the 500th
    std::string damage;                 // what is wrong with the archive file itself (code page); empty when whole
    std::string damagedEntry;           // the entry the end of the file cuts, if any
    bool damageInHeader = false;        // the damage is an entry header the file's end cuts
    std::optional<DoctorFile> beside;  // mission file beside the archive
    std::optional<DoctorFile> inside;  // mission file stored in the archive
    std::optional<DoctorFile> briefing; // the entry the games load, its text as they decode it
    // The mission file's "briefing = NAME" line, when it has one the games take. Current
    // engines load NAME's first 8 characters followed by ".tex", else ".txb"; the original
    // games load NAME as written. Either replaces the name made of the archive's.
    struct BriefingKey {
        std::string value;    // the name as written
        int line = 0;
        std::string current;  // the entry current engines load by it, or empty
        std::string original; // the entry the original games load by it, or empty
    };
    std::optional<BriefingKey> briefingKey;
    // The mission file's "ending = NAME" line, read as the briefing line is.
    std::optional<BriefingKey> endingKey;
    std::optional<DoctorFile> ending; // the ending text the games load, when it is not the briefing
    // Custom data: texture and robot replacements (.pog, .hxm; Descent I's .pg1, .dtx, .hx1),
    // HAM files and song lists (descent.sng, dxx-r.sng), each with its bytes.
    std::vector<DoctorFile> custom;
    Engine engine = Engine::Rebirth;
    // Every live .HMP entry with what the games' reader finds wrong in it (doctor/SongFindings.h).
    std::vector<std::pair<std::string, std::string>> songFaults;
    // Whether the game is Descent I and the fonts it draws the briefing with (doctor/BriefingFit.h).
    bool descent1 = false;
    std::optional<std::string> lowFont, highFont;
    // The player's installed game data, when found (doctor/GameDataFindings.h), and the songs
    // of the archive's song lists that it does not hold (list, song).
    const GameData* gameData = nullptr;
    std::vector<std::pair<std::string, std::string>> songsNotInArchive;
};

// The games' own briefing pictures (looked for in their own archives when a mission's
// archive lacks them).
bool isStockBackground(const std::string& name);

// The name the games load a mission's briefing by: the first 8 characters of the archive's
// base name followed by ext (".TXB" or ".TEX").
std::string briefingNameFor(const std::string& archivePath, const std::string& ext);

// Reads what the checks need from the open archive. A file that cannot be read is reported
// through the archive's feedback and left out. False when the archive could not be read.
bool gatherMission(HogArchive& hog, DoctorInput& input, Engine engine = Engine::Rebirth);

// The findings, errors first, each group in the order the games meet the faults.
std::vector<Finding> diagnoseMission(const DoctorInput& input);

// gatherMission and diagnoseMission together; nothing when the archive could not be read.
// With the player's game data, what the game itself has is known.
std::optional<std::vector<Finding>> checkMission(HogArchive& hog, Engine engine = Engine::Rebirth,
                                                 const GameData* gameData = nullptr);

// Applies the safe fixes (the briefing stored under the name the games load, the mission file
// copied out beside the archive, a re-write that drops deleted entries) and returns one
// sentence per fix done; each sentence also goes to said as the fix is done. ok becomes false
// when a fix failed (the reason has been shown through the archive's feedback).
std::vector<std::string> fixMission(HogArchive& hog, bool& ok, const std::function<void(const std::string&)>& said = {});

const char* severityName(Severity severity);
const char* engineName(Engine engine);
// "rebirth" or "dos"; nothing for another text.
std::optional<Engine> engineNamed(const std::string& name);

} // namespace tarkun
