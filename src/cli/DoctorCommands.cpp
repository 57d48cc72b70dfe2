// tarkun-cli doctor: what the games will trip over in a mission, read as they read it.

#include "cli/CliSupport.h"
#include "cli/FindingText.h"
#include "cli/GameDataOption.h"
#include "common/File.h"
#include "common/ReplacementFile.h"
#include "doctor/MissionDoctor.h"
#include "hog/HogArchive.h"

#include <iostream>
#include <sstream>

namespace tarkun::cli {

namespace {

void printText(const std::vector<Finding>& findings, const std::string& archive)
{
    std::string text;
    for (const Finding& f : findings)
        text += findingText(f, archive);
    std::cout << text;
}

void printJson(const std::vector<Finding>& findings, Engine engine)
{
    std::ostringstream o;
    o << "[";
    for (size_t i = 0; i < findings.size(); ++i) {
        o << (i ? ",\n" : "\n") << "  {" << findingJsonFields(findings[i])
          << ", \"engine\": " << jsonUtf8String(engineName(engine)) << "}";
    }
    o << (findings.empty() ? "]\n" : "\n]\n");
    std::cout << o.str();
}

int doctor(const CliArgs& parsed)
{
    const std::optional<Engine> engine = engineNamed(parsed.value("--engine", "rebirth"));
    if (!engine)
        throw UsageError("--engine takes rebirth or dos");
    const std::string& archive = parsed.positional[0];

    CliFeedback feedback;
    HogArchive hog(feedback);
    // With --fix the write lock is taken before the directory is read and held to the end.
    if (!openForCommand(hog, archive, parsed.has("--fix")))
        return ExitFailed;
    // A damaged archive is read with a warning; its damage is one of the findings.
    const bool damaged = hog.isDamaged() || feedback.messageCount() > 0;
    bool fixed = true;
    if (parsed.has("--fix")) {
        if (damaged) {
            std::cerr << "tarkun-cli: " << archive << " is damaged; nothing is fixed.\n";
            fixed = false;
        } else {
            fixMission(hog, fixed, [](const std::string& sentence) { std::cerr << "tarkun-cli: " << plainText(cp1252ToUtf8(sentence), true) << "\n"; });
        }
    }
    const GameData gameData = gameDataFor(parsed);
    const std::optional<std::vector<Finding>> findings = checkMission(hog, *engine, &gameData);
    if (!findings)
        return ExitFailed;
    if (parsed.has("--json"))
        printJson(*findings, *engine);
    else
        printText(*findings, archive);
    // What a killed run left beside the archive (a write, such as --fix, has removed it).
    for (const std::string& name : staleTemporaries(fileSystemFolder(resolvedPath(archive))))
        std::cerr << "tarkun-cli doctor: note: " << plainText(name) << " beside " << plainText(archive)
                  << " is a temporary file a broken-off write left; the next write in that folder removes it.\n";
    bool error = damaged || !fixed;
    for (const Finding& f : *findings)
        error = error || f.severity == Severity::Error;
    return error ? ExitFailed : ExitOk;
}

} // namespace

void registerDoctorCommands(CommandTable& table)
{
    table.push_back(
        {.name = "doctor",
         .summary = "Check the mission (archive, mission file, briefing, custom data) for what the "
                    "games will trip over.",
         .help = "Reads the archive, its mission file (beside it, or the copy inside), its\n"
                 "briefing and its custom data as the games do and lists each problem: where it\n"
                 "is, what is wrong and what to do. Nothing is printed for a sound mission. Exit\n"
                 "status 1 when there is an error (the game stops, fails to load the mission,\n"
                 "loses a level or skips a level's briefing), else 0; warnings (the game plays,\n"
                 "not as meant) and notes (a choice the game accepts) do not change it.\n"
                 "It names HMP songs the games' reader refuses and briefing pages whose text the\n"
                 "game writes over the top of the page, at 320x200 and at 640x480. With the\n"
                 "player's game data (--game-data DIR, TARKUN_GAME_DATA, the settings, or where\n"
                 "the engines look) it lists the files that replace the game's and the songs of a\n"
                 "song list that neither the mission nor the game has.\n"
                 "Example: tarkun-cli doctor mymission.hog --fix",
         .operands = "ARCHIVE",
         .options = {
             {0, "json", "",
              "the findings as an array of objects with the fields severity (\"error\", \"warning\" "
              "or \"note\"), code (a stable identifier such as \"level.missing\"), entry (the "
              "archive entry at fault, or \"\"), file (the mission file, briefing or entry the line "
              "refers to, or \"\"), line (1-based, 0 when none), message, advice and engine "
              "(\"rebirth\" or \"dos\")"},
             {0, "fix", "",
              "first apply the safe fixes, each told on stderr as it is done: store the briefing "
              "under the name the games load, copy the mission file out beside the archive, "
              "re-write away deleted entries; where two files could be meant it fixes neither and "
              "says so; then report what is left"},
             {0, "engine", "rebirth|dos",
              "judge by the current engines (rebirth, the default) or the original DOS games (dos)"},
             {0, "game-data", "DIR", "a folder of the player's installed game data (may be repeated)"},
         },
         .run = doctor});
}

} // namespace tarkun::cli
