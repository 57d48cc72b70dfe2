#pragma once
// The game engines that play a mission: their program names, where they keep the player's
// files, their command line, and one run of an engine as a child process.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tarkun {

// "d1x-rebirth" for game 1, "d2x-rebirth" for game 2.
std::string engineProgramName(int game);
// The environment variable that moves an engine's user folder: "D1X_REBIRTH_HOME" or
// "D2X_REBIRTH_HOME".
std::string engineHomeVariable(int game);

// The executable program found in the folders of a PATH value (a name holding "/" is taken
// as it is); nothing when there is none.
std::optional<std::string> findProgram(const std::string& name, const std::string& pathValue);

// The engine's user folder: the value of its home variable when set (a leading "~" standing
// for home), else "~/.d1x-rebirth/" or "~/.d2x-rebirth/"; always ends in "/".
std::string engineUserFolder(int game, const std::optional<std::string>& homeVariable, const std::string& home);
// Where it looks for the player's missions: "missions/" in the user folder.
std::string engineMissionsFolder(int game, const std::optional<std::string>& homeVariable, const std::string& home);

// What the player chose for a run.
struct PlayOptions {
    bool window = false;   // -window
    bool noTitles = false; // -notitles
    std::string pilot;     // -pilot NAME
    std::string hogDir;    // -hogdir DIR
    std::vector<std::string> extra; // passed on as they are
};
// The engine's arguments (without the program): the extra missions folder, then the options.
std::vector<std::string> engineArguments(const std::string& missionsFolder, const PlayOptions& options);

// One run of an engine: standard output and error come through one pipe.
class EngineProcess {
public:
    EngineProcess() = default;
    ~EngineProcess();
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;
    // Starts program with args (no shell in between), with the default handling of SIGINT and
    // SIGQUIT whatever the caller's is. Throws FileError when it cannot start.
    void start(const std::string& program, const std::vector<std::string>& args);
    // Blocks until output comes; empty at the end of the output.
    std::string read();
    // Waits for the engine to end: its exit status, or 128 + the signal that ended it.
    int wait();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

} // namespace tarkun
