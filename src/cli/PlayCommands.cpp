// tarkun-cli play, install, uninstall and release: from an archive to the players.

#include "cli/CliSupport.h"
#include "cli/FindingText.h"
#include "doctor/MissionDoctor.h"
#include "hog/NameHelpers.h"
#include "release/EngineOutput.h"
#include "release/GameEngine.h"
#include "release/MissionInstall.h"
#include "release/MissionRelease.h"
#include "release/MissionStage.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace tarkun::cli {

namespace {

std::optional<std::string> environmentValue(const char* name)
{
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0')
        return std::nullopt;
    return std::string(v);
}

std::string homeFolder()
{
    return environmentValue("HOME").value_or("/");
}

int gameOption(const CliArgs& parsed, int fallback)
{
    if (!parsed.has("--game"))
        return fallback;
    const std::string g = parsed.value("--game");
    return g == "1" ? 1 : 2;
}

// An archive opened for reading with its mission file (beside it or inside), and the game it
// is for: --game, else the mission file's.
struct OpenedMission {
    MissionSource source;
    int game = 2;
};

// Opens the archive the first operand names; nullopt after the message that says why not.
std::optional<OpenedMission> openMission(HogArchive& hog, const CliArgs& parsed)
{
    if (!openForCommand(hog, parsed.positional[0], false))
        return std::nullopt;
    std::optional<MissionSource> source = readMissionSource(hog);
    if (!source)
        return std::nullopt;
    const int game = gameOption(parsed, gameOfMission(source->info));
    return OpenedMission{std::move(*source), game};
}

bool hasError(const std::vector<Finding>& findings)
{
    for (const Finding& f : findings)
        if (f.severity == Severity::Error)
            return true;
    return false;
}

// The doctor's findings on stderr (stdout stays for the command's own output).
void reportDoctor(const std::vector<Finding>& findings, const std::string& archive)
{
    for (const Finding& f : findings)
        std::cerr << findingText(f, archive);
}

int play(const CliArgs& parsed)
{
    const std::string& archive = parsed.positional[0];
    // The operands after the archive are the engine's (given after "--").
    const std::vector<std::string> engineArgs(parsed.positional.begin() + 1, parsed.positional.end());

    CliFeedback feedback;
    HogArchive hog(feedback);
    const std::optional<OpenedMission> opened = openMission(hog, parsed);
    if (!opened)
        return ExitFailed;
    const MissionSource& source = opened->source;
    const int game = opened->game;

    // The engine: named on the line, by TARKUN_ENGINE, or found on PATH.
    std::string wanted = parsed.value("--engine");
    std::string how = "--engine";
    if (wanted.empty()) {
        wanted = environmentValue("TARKUN_ENGINE").value_or("");
        how = "TARKUN_ENGINE";
    }
    if (wanted.empty()) {
        wanted = engineProgramName(game);
        how = "PATH";
    }
    const std::optional<std::string> engine = findProgram(wanted, environmentValue("PATH").value_or(""));
    if (!engine) {
        if (how == "PATH")
            std::cerr << "tarkun-cli play: The game engine " << wanted
                      << " was not found on PATH. Install it, or name the engine with --engine PATH or the "
                         "environment variable TARKUN_ENGINE.\n";
        else
            std::cerr << "tarkun-cli play: The game engine " << plainText(wanted) << " (from " << how
                      << ") is no program that can be run.\n";
        return ExitFailed;
    }

    // The doctor first, on the archive as it is.
    const std::optional<std::vector<Finding>> doctor = checkMission(hog);
    if (!doctor)
        return ExitFailed;
    reportDoctor(*doctor, archive);
    if (hasError(*doctor) && !parsed.has("--anyway")) {
        std::cerr << "tarkun-cli play: The doctor found errors in " << archive
                  << "; the game was not started. Use --anyway to play it all the same.\n";
        return ExitFailed;
    }

    // A private missions folder with a consistent copy of the mission.
    std::optional<PlayFolder> staged = stagePlay(hog, source, environmentValue("TMPDIR").value_or("/tmp"), feedback);
    if (!staged)
        return ExitFailed;
    const std::string& missions = staged->missionsFolder;

    PlayOptions options;
    options.window = parsed.has("--window");
    options.noTitles = parsed.has("--notitles");
    options.pilot = parsed.value("--pilot");
    options.hogDir = parsed.value("--hogdir");
    options.extra = engineArgs;
    const std::string name = source.info.longName.empty() ? hogBaseName(hog.fileName()) : source.info.longName;
    std::cerr << "tarkun-cli play: Starting " << *engine << ". Pick \"" << plainText(cp1252ToUtf8(name))
              << "\" in the game's mission list (New Game).\n";
    const std::string own = engineMissionsFolder(game, environmentValue(engineHomeVariable(game).c_str()), homeFolder());
    if (!filesNamedIgnoringCase(own, hogBaseName(hog.fileName()) + ".hog").empty())
        std::cerr << "tarkun-cli play: " << own << " holds an installed " << fileNamePart(hog.fileName())
                  << " too: the game lists both under the same name. Take the installed one out "
                     "(tarkun-cli uninstall) to be sure of playing the copy made now.\n";

    // Ctrl+C in the terminal reaches the engine too: it ends the game, and this command then
    // removes the folder instead of dying beside it.
    struct IgnoreInterrupts {
        struct sigaction oldInt_ {}, oldQuit_ {};
        IgnoreInterrupts()
        {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(SIGINT, &ignore, &oldInt_);
            ::sigaction(SIGQUIT, &ignore, &oldQuit_);
        }
        ~IgnoreInterrupts()
        {
            ::sigaction(SIGINT, &oldInt_, nullptr);
            ::sigaction(SIGQUIT, &oldQuit_, nullptr);
        }
    } ignoreInterrupts;
    EngineProcess process;
    try {
        process.start(*engine, engineArguments(missions, options));
    } catch (const FileError& e) {
        std::cerr << "tarkun-cli: " << plainText(e.what(), true) << "\n";
        return ExitFailed;
    }
    const bool json = parsed.has("--json");
    const std::string archiveName = fileNamePart(hog.fileName());
    EngineOutputParser parser(archiveName);
    for (std::string piece; !(piece = process.read()).empty();)
        for (const Finding& f : parser.feed(piece))
            if (!json)
                std::cout << findingText(f, archive) << std::flush;
    for (const Finding& f : parser.finish())
        if (!json)
            std::cout << findingText(f, archive);
    const int status = process.wait();
    const bool removed = staged->temp->remove();

    if (json) {
        std::ostringstream o;
        o << "{\"engine\": " << jsonUtf8String(*engine) << ", \"game\": " << game
          << ", \"missionsFolder\": " << jsonUtf8String(missions) << ", \"mission\": " << jsonString(name)
          << ", \"exitStatus\": " << status << ", \"doctor\": [";
        for (size_t i = 0; i < doctor->size(); ++i)
            o << (i ? ", " : "") << "{" << findingJsonFields((*doctor)[i]) << "}";
        o << "], \"findings\": [";
        for (size_t i = 0; i < parser.findings().size(); ++i)
            o << (i ? ",\n  " : "\n  ") << "{" << findingJsonFields(parser.findings()[i]) << "}";
        o << (parser.findings().empty() ? "]}\n" : "\n]}\n");
        std::cout << o.str();
    }
    if (!removed)
        std::cerr << "tarkun-cli play: The temporary folder " << staged->temp->path()
                  << " holds files the game left there; it was kept.\n";
    if (status != 0)
        std::cerr << "tarkun-cli play: The game ended with status " << status << ".\n";
    return status != 0 || hasError(parser.findings()) ? ExitFailed : ExitOk;
}

std::string missionsFolderFor(const CliArgs& parsed, const char* option, int game)
{
    if (parsed.has(option))
        return parsed.value(option);
    return engineMissionsFolder(game, environmentValue(engineHomeVariable(game).c_str()), homeFolder());
}

int install(const CliArgs& parsed)
{
    CliFeedback feedback;
    HogArchive hog(feedback);
    // The game of the mission file decides the folder; installMission reads the mission file
    // once more, which is cheap beside the copy.
    const std::optional<OpenedMission> opened = openMission(hog, parsed);
    if (!opened)
        return ExitFailed;
    const std::string folder = missionsFolderFor(parsed, "--to", opened->game);
    const std::optional<InstallResult> done = installMission(hog, folder, parsed.has("--force"));
    if (!done)
        return ExitFailed;
    std::cout << (done->replaced ? "Replaced " : "Installed ") << plainText(fileNamePart(done->archivePath)) << " and "
              << plainText(fileNamePart(done->missionPath)) << " in " << plainText(fileSystemFolder(done->archivePath))
              << "\n";
    return ExitOk;
}

int uninstall(const CliArgs& parsed)
{
    const std::string& archive = parsed.positional[0];
    CliFeedback feedback;
    std::vector<int> games;
    if (parsed.has("--game") || parsed.has("--from"))
        games.push_back(gameOption(parsed, 2));
    else
        games = {2, 1};
    for (size_t i = 0; i < games.size(); ++i) {
        const std::string folder = missionsFolderFor(parsed, "--from", games[i]);
        if (i + 1 < games.size() && filesNamedIgnoringCase(folder, hogBaseName(archive) + ".hog").empty())
            continue;
        const auto removed = uninstallMission(fileNamePart(archive), folder, feedback);
        if (!removed)
            return ExitFailed;
        for (const std::string& f : *removed)
            std::cout << "Removed " << plainText(f) << "\n";
        return ExitOk;
    }
    return ExitFailed;
}

int release(const CliArgs& parsed)
{
    const std::string& archive = parsed.positional[0];
    CliFeedback feedback;
    HogArchive hog(feedback);
    if (!openForCommand(hog, archive, false))
        return ExitFailed;
    const std::string output =
        parsed.has("-o") ? parsed.value("-o") : folderPart(archive) + hogBaseName(archive) + ".zip";
    refuseArchiveAsOutput(hog, output);
    if (fileExists(output) && !parsed.has("--force")) {
        std::cerr << "tarkun-cli release: " << plainText(output) << " exists; use --force to replace it.\n";
        return ExitFailed;
    }
    const std::unique_ptr<ReleasePlan> plan = prepareRelease(hog, environmentValue("TMPDIR").value_or("/tmp"));
    if (!plan)
        return ExitFailed;
    // The doctor looked at what the players get: the re-written copy with its mission file.
    reportDoctor(plan->findings, archive);
    if (plan->hasError()) {
        std::cerr << "tarkun-cli release: The doctor found errors in " << archive << "; no zip was written.\n";
        return ExitFailed;
    }
    const std::vector<ZipMember> members =
        plan->members(parsed.has("--readme") ? readWholeFile(parsed.value("--readme")) : plan->readme);
    writeReleaseZip(output, members);
    // The members are named as the files on disk (this system's UTF-8), like the zip itself.
    std::cout << "Wrote " << plainText(output) << ": " << plainText(members[0].name) << ", "
              << plainText(members[1].name) << ", " << plainText(members[2].name) << "\n";
    return ExitOk;
}

} // namespace

void registerPlayCommands(CommandTable& table)
{
    const CliOption game{0, "game", "1|2", "the game: 1 Descent I, 2 Descent II (else the mission file's: .msn or .mn2)"};
    table.push_back(
        {.name = "play",
         .summary = "Play the mission in the game: a copy in a private missions folder, the engine's "
                    "complaints as findings.",
         .help = "Checks the mission with the doctor (errors stop it unless --anyway), copies the\n"
                 "archive and its mission file under the archive's read lock into a private\n"
                 "temporary missions folder and starts the game engine with -add-missions-dir that\n"
                 "folder; the words after -- go to the engine as they are. Pick the mission in the\n"
                 "game's list (New Game); the command says which. The archive stays free to edit\n"
                 "meanwhile. The engine's level and mission errors are printed as they come (FILE:\n"
                 "error: ...); the folder is removed when the game ends. Exit status 1 when no\n"
                 "engine is found, the engine reported an error or ended with a status other than\n"
                 "0.\n"
                 "Example: tarkun-cli play mymission.hog --window -- -nomovies",
         .operands = "ARCHIVE [ENGINE-ARG...]",
         .options = {
             {0, "engine", "FILE", "the engine to run (else TARKUN_ENGINE, else d1x-rebirth or d2x-rebirth on PATH)"},
             game,
             {0, "anyway", "", "start the game although the doctor found errors"},
             {0, "json", "",
              "one JSON object at the end: engine, game, missionsFolder, mission, exitStatus, doctor and "
              "findings (arrays of the doctor's objects)"},
             {0, "window", "", "the engine's -window: play in a window"},
             {0, "notitles", "", "the engine's -notitles: skip the title screens"},
             {0, "pilot", "NAME", "the engine's -pilot NAME: play as that pilot"},
             {0, "hogdir", "DIR", "the engine's -hogdir DIR: the game's data folder"},
         },
         .run = play});
    table.push_back(
        {.name = "install",
         .summary = "Install the mission into the game's user missions folder (re-written, with its "
                    "mission file).",
         .help = "Copies the archive, re-written compactly without deleted entries (the archive\n"
                 "itself is only read), and its mission file into the engine's user missions\n"
                 "folder for the mission's game: ~/.d1x-rebirth/missions/ or\n"
                 "~/.d2x-rebirth/missions/ (with $D1X_REBIRTH_HOME or $D2X_REBIRTH_HOME in place\n"
                 "of ~/.dNx-rebirth/ when set), or DIR. An older copy of the same mission (its\n"
                 "mission file gives the same name) is replaced; another mission of the same file\n"
                 "name only with --force. Prints where it went.\n"
                 "Example: tarkun-cli install mymission.hog",
         .operands = "ARCHIVE",
         .options = {
             {0, "to", "DIR", "install into DIR instead"},
             game,
             {0, "force", "", "replace another mission of the same file name"},
         },
         .run = install});
    table.push_back(
        {.name = "uninstall",
         .summary = "Take an installed mission out of the game's missions folder again.",
         .help = "Removes the archive and mission file installed under ARCHIVE's base name (any\n"
                 "letter case) from the missions folder install uses (or DIR); without --game or\n"
                 "--from the Descent II folder is looked in first, then the Descent I one. ARCHIVE\n"
                 "need not exist: its name is enough.\n"
                 "Example: tarkun-cli uninstall mymission.hog",
         .operands = "ARCHIVE",
         .options = {
             {0, "from", "DIR", "the missions folder to take it from"},
             game,
         },
         .run = uninstall});
    table.push_back(
        {.name = "release",
         .summary = "Pack the mission for players: one zip with the re-written archive, the mission file "
                    "and a readme.",
         .help = "Re-writes a copy of the archive compactly (the archive itself is only read),\n"
                 "checks it with its mission file with the doctor (an error: exit status 1, no\n"
                 "zip) and writes a zip a player unzips into the game's missions folder: the\n"
                 "archive, the mission file and BASE.txt, a readme made from the mission (name,\n"
                 "game, version, levels, what it needs, how to install, and the author's own\n"
                 "readme.txt or BASE.txt beside or inside the archive). The same mission gives the\n"
                 "same zip, byte for byte: fixed times and order.\n"
                 "Example: tarkun-cli release mymission.hog -o mymission-1.0.zip",
         .operands = "ARCHIVE",
         .options = {
             {'o', "", "FILE.zip", "where to write the zip (default: BASE.zip beside the archive)"},
             {0, "readme", "TEXTFILE", "pack this text as the readme instead"},
             {0, "force", "", "replace an existing zip"},
         },
         .run = release});
}

} // namespace tarkun::cli
