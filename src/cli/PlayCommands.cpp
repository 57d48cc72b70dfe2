// tarkun-cli play, install, uninstall and release: from an archive to the players.

#include "cli/CliSupport.h"
#include "doctor/MissionDoctor.h"
#include "hog/NameHelpers.h"
#include "release/EngineOutput.h"
#include "release/GameEngine.h"
#include "release/MissionInstall.h"
#include "release/MissionRelease.h"
#include "release/MissionStage.h"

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

// Splits the words after a lone "--" off: they go to the engine as they are.
std::vector<std::string> splitEngineArgs(std::vector<std::string>& args)
{
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i)
        if (args[i] == "--") {
            rest.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            args.resize(i);
            break;
        }
    return rest;
}

int gameOption(const CliArgs& parsed, int fallback)
{
    if (!parsed.has("--game"))
        return fallback;
    const std::string g = parsed.value("--game");
    if (g != "1" && g != "2")
        throw UsageError("--game takes 1 (Descent I) or 2 (Descent II)");
    return g == "1" ? 1 : 2;
}

std::string locationOf(const Finding& f, const std::string& archive)
{
    if (!f.file.empty())
        return cp1252ToUtf8(f.file) + (f.line > 0 ? ":" + std::to_string(f.line) : std::string());
    if (!f.entry.empty())
        return cp1252ToUtf8(f.entry);
    return archive;
}

std::string findingLine(const Finding& f, const std::string& archive)
{
    return plainText(locationOf(f, archive) + ": " + severityName(f.severity) + ": " + cp1252ToUtf8(f.message) +
                         " [" + f.code + "]\n    " + cp1252ToUtf8(f.advice) + "\n",
                     true);
}

std::string findingJson(const Finding& f)
{
    std::ostringstream o;
    o << "{\"severity\": " << jsonUtf8String(severityName(f.severity)) << ", \"code\": " << jsonUtf8String(f.code)
      << ", \"entry\": " << jsonString(f.entry) << ", \"file\": " << jsonString(f.file) << ", \"line\": " << f.line
      << ", \"message\": " << jsonString(f.message) << ", \"advice\": " << jsonString(f.advice) << "}";
    return o.str();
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
        std::cerr << findingLine(f, archive);
}

int Play(const std::vector<std::string>& input)
{
    std::vector<std::string> args = input;
    std::vector<std::string> engineArgs = splitEngineArgs(args);
    CliArgs parsed = parseArgs(args, {"--anyway", "--json", "--window", "--notitles"},
                               {"--engine", "--game", "--pilot", "--hogdir"});
    need(parsed, 1, 1);
    const std::string& archive = parsed.positional[0];

    CliFeedback feedback;
    HogArchive hog(feedback);
    if (!openForCommand(hog, archive, false))
        return ExitFailed;
    const std::optional<MissionSource> source = readMissionSource(hog);
    if (!source)
        return ExitFailed;
    const int game = gameOption(parsed, gameOfMission(source->info));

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
    std::string base = environmentValue("TMPDIR").value_or("/tmp");
    std::optional<TempFolder> temp;
    std::string missions;
    try {
        temp.emplace(base, "tarkun-play.");
        missions = temp->addFolder("missions");
        temp->addFile("missions/" + fileNamePart(hog.fileName));
        temp->addFile("missions/" + source->missionFileName);
    } catch (const FileError& e) {
        std::cerr << "tarkun-cli: " << plainText(e.what(), true) << "\n";
        return ExitFailed;
    }
    if (!stageMission(hog, *source, missions, false, feedback))
        return ExitFailed;

    PlayOptions options;
    options.window = parsed.has("--window");
    options.noTitles = parsed.has("--notitles");
    options.pilot = parsed.value("--pilot");
    options.hogDir = parsed.value("--hogdir");
    options.extra = engineArgs;
    const std::string name = source->info.longName.empty() ? hogBaseName(hog.fileName) : source->info.longName;
    std::cerr << "tarkun-cli play: Starting " << *engine << ". Pick \"" << plainText(cp1252ToUtf8(name))
              << "\" in the game's mission list (New Game).\n";

    EngineProcess process;
    try {
        process.start(*engine, engineArguments(missions + "/", options));
    } catch (const FileError& e) {
        std::cerr << "tarkun-cli: " << plainText(e.what(), true) << "\n";
        return ExitFailed;
    }
    const bool json = parsed.has("--json");
    const std::string archiveName = fileNamePart(hog.fileName);
    EngineOutputParser parser(archiveName);
    for (std::string piece; !(piece = process.read()).empty();)
        for (const Finding& f : parser.feed(piece))
            if (!json)
                std::cout << findingLine(f, archive) << std::flush;
    for (const Finding& f : parser.finish())
        if (!json)
            std::cout << findingLine(f, archive);
    const int status = process.wait();
    const bool removed = temp->remove();

    if (json) {
        std::ostringstream o;
        o << "{\"engine\": " << jsonUtf8String(*engine) << ", \"game\": " << game
          << ", \"missionsFolder\": " << jsonUtf8String(missions + "/") << ", \"mission\": " << jsonString(name)
          << ", \"exitStatus\": " << status << ", \"doctor\": [";
        for (size_t i = 0; i < doctor->size(); ++i)
            o << (i ? ", " : "") << findingJson((*doctor)[i]);
        o << "], \"findings\": [";
        for (size_t i = 0; i < parser.findings().size(); ++i)
            o << (i ? ",\n  " : "\n  ") << findingJson(parser.findings()[i]);
        o << (parser.findings().empty() ? "]}\n" : "\n]}\n");
        std::cout << o.str();
    }
    if (!removed)
        std::cerr << "tarkun-cli play: The temporary folder " << temp->path()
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

int Install(const std::vector<std::string>& args)
{
    CliArgs parsed = parseArgs(args, {"--force"}, {"--to", "--game"});
    need(parsed, 1, 1);
    const std::string& archive = parsed.positional[0];
    CliFeedback feedback;
    HogArchive hog(feedback);
    if (!openForCommand(hog, archive, false))
        return ExitFailed;
    // The game of the mission file decides the folder; readMissionSource reads it once more
    // inside installMission, which is cheap beside the copy.
    const std::optional<MissionSource> source = readMissionSource(hog);
    if (!source)
        return ExitFailed;
    const int game = gameOption(parsed, gameOfMission(source->info));
    const std::string folder = missionsFolderFor(parsed, "--to", game);
    const std::optional<InstallResult> done = installMission(hog, folder, parsed.has("--force"));
    if (!done)
        return ExitFailed;
    std::cout << (done->replaced ? "Replaced " : "Installed ") << plainText(fileNamePart(done->archivePath)) << " and "
              << plainText(fileNamePart(done->missionPath)) << " in " << plainText(fileSystemFolder(done->archivePath))
              << "\n";
    return ExitOk;
}

int Uninstall(const std::vector<std::string>& args)
{
    CliArgs parsed = parseArgs(args, {}, {"--from", "--game"});
    need(parsed, 1, 1);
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

int Release(const std::vector<std::string>& args)
{
    CliArgs parsed = parseArgs(args, {"--force"}, {"-o", "--readme"});
    need(parsed, 1, 1);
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
    std::cout << "Wrote " << plainText(output) << ": " << plainText(cp1252ToUtf8(members[0].name)) << ", "
              << plainText(cp1252ToUtf8(members[1].name)) << ", " << plainText(cp1252ToUtf8(members[2].name)) << "\n";
    return ExitOk;
}

} // namespace

void registerPlayCommands(CommandTable& table)
{
    table.push_back(
        {"play", "play ARCHIVE [--engine PATH] [--game 1|2] [--anyway] [--json] [--window] [--notitles] [--pilot NAME] [--hogdir DIR] [-- ENGINE-ARGS...]",
         "Play the mission in the game: a copy in a private missions folder, the engine's complaints as findings.",
         Play,
         "Checks the mission with the doctor (errors stop it unless --anyway), copies the archive and its\n"
         "mission file into a private temporary missions folder and starts the game engine with\n"
         "-add-missions-dir that folder. Pick the mission in the game's list (New Game); the command says\n"
         "which. While the game runs the archive stays free to edit. The engine's level and mission errors\n"
         "are printed as they come (ARCHIVE: error: ...); the folder is removed when the game ends.\n"
         "Exit status 1 when the engine reported an error or ended with a non-zero status.\n"
         "  --engine PATH  the engine to run (else TARKUN_ENGINE, else d1x-rebirth or d2x-rebirth on PATH)\n"
         "  --game 1|2     the game (else the mission file's: .msn Descent I, .mn2 Descent II)\n"
         "  --anyway       start the game although the doctor found errors\n"
         "  --json         one JSON object at the end: engine, game, missionsFolder, mission, exitStatus,\n"
         "                 doctor and findings (the doctor's fields)\n"
         "  --window, --notitles, --pilot NAME, --hogdir DIR  the engine's -window, -notitles, -pilot, -hogdir\n"
         "  -- ENGINE-ARGS  the words after -- go to the engine as they are\n"
         "Example: tarkun-cli play mymission.hog --window -- -nomovies"});
    table.push_back(
        {"install", "install ARCHIVE [--to DIR] [--game 1|2] [--force]",
         "Install the mission into the game's user missions folder (re-written, with its mission file).", Install,
         "Copies the archive, re-written compactly without deleted entries (the archive itself is only\n"
         "read), and its mission file into the engine's user missions folder for the mission's game:\n"
         "~/.d1x-rebirth/missions/ or ~/.d2x-rebirth/missions/ ($D1X_REBIRTH_HOME or $D2X_REBIRTH_HOME\n"
         "instead of the ~/.dNx-rebirth/ part when set), or DIR. An older copy of the same mission (its\n"
         "mission file gives the same name) is replaced; another mission of the same file name is kept\n"
         "unless --force. Prints where the files went.\n"
         "Example: tarkun-cli install mymission.hog"});
    table.push_back(
        {"uninstall", "uninstall ARCHIVE [--from DIR] [--game 1|2]",
         "Take an installed mission out of the game's missions folder again.", Uninstall,
         "Removes the archive and mission file installed under ARCHIVE's base name (any letter case) from\n"
         "the missions folder install uses (or DIR); without --game the Descent II folder is looked in\n"
         "first, then the Descent I one. ARCHIVE need not exist: its name is enough.\n"
         "Example: tarkun-cli uninstall mymission.hog"});
    table.push_back(
        {"release", "release ARCHIVE [-o NAME.zip] [--readme FILE] [--force]",
         "Pack the mission for players: one zip with the re-written archive, the mission file and a readme.",
         Release,
         "Re-writes a copy of the archive compactly (the archive itself is only read), checks it with its\n"
         "mission file with the doctor (an error stops it: exit 1, no zip) and writes a zip that a player\n"
         "unzips into the game's missions folder: the archive, the mission file and BASE.txt, a readme made\n"
         "from the mission (name, game, version, levels, what it needs, how to install, and the author's\n"
         "own readme.txt or BASE.txt beside or inside the archive). The zip is the same, byte for byte,\n"
         "each time for the same mission: fixed times and order.\n"
         "  -o NAME.zip    where to write it (default: BASE.zip beside the archive)\n"
         "  --readme FILE  use this text as the readme instead\n"
         "  --force        replace an existing NAME.zip\n"
         "Example: tarkun-cli release mymission.hog -o mymission-1.0.zip"});
}


} // namespace tarkun::cli
