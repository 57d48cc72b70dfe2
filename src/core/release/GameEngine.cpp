#include "release/GameEngine.h"

#include "common/UserText.h"
#include "common/File.h"

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarkun {

std::string engineProgramName(int game)
{
    return game == 1 ? "d1x-rebirth" : "d2x-rebirth";
}

std::string engineHomeVariable(int game)
{
    return game == 1 ? "D1X_REBIRTH_HOME" : "D2X_REBIRTH_HOME";
}

namespace {

bool isExecutableFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::optional<std::string> findProgram(const std::string& name, const std::string& pathValue)
{
    if (name.empty())
        return std::nullopt;
    if (name.find('/') != std::string::npos)
        return isExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
    size_t start = 0;
    while (start <= pathValue.size()) {
        size_t end = pathValue.find(':', start);
        if (end == std::string::npos)
            end = pathValue.size();
        std::string folder = pathValue.substr(start, end - start);
        if (folder.empty())
            folder = ".";
        const std::string candidate = folder + "/" + name;
        if (isExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

std::string engineUserFolder(int game, const std::optional<std::string>& homeVariable, const std::string& home)
{
    std::string path = homeVariable ? *homeVariable : "~/." + std::string(game == 1 ? "d1x" : "d2x") + "-rebirth/";
    if (!path.empty() && path[0] == '~') {
        path.erase(0, 1);
        if (!path.empty() && path[0] == '/')
            path.erase(0, 1);
        std::string base = home;
        if (base.empty() || base.back() != '/')
            base += '/';
        path = base + path;
    }
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string engineMissionsFolder(int game, const std::optional<std::string>& homeVariable, const std::string& home)
{
    return engineUserFolder(game, homeVariable, home) + "missions/";
}

std::vector<std::string> engineArguments(const std::string& missionsFolder, const PlayOptions& options)
{
    std::vector<std::string> args{"-add-missions-dir", missionsFolder};
    if (options.window)
        args.push_back("-window");
    if (options.noTitles)
        args.push_back("-notitles");
    if (!options.pilot.empty()) {
        args.push_back("-pilot");
        args.push_back(options.pilot);
    }
    if (!options.hogDir.empty()) {
        args.push_back("-hogdir");
        args.push_back(options.hogDir);
    }
    args.insert(args.end(), options.extra.begin(), options.extra.end());
    return args;
}

EngineProcess::~EngineProcess()
{
    if (output_ >= 0)
        ::close(output_);
    if (pid_ > 0)
        wait();
}

void EngineProcess::start(const std::string& program, const std::vector<std::string>& args)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        const int err = errno;
        throw FileError(userText("play.start.failed", "Cannot start %1.\n%2").arg(program, std::strerror(err)), err);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The engine gets the default handling of the signals a caller may ignore while it waits.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        throw FileError(userText("play.start.failed", "Cannot start %1.\n%2").arg(program, std::strerror(rc)), rc);
    }
    pid_ = pid;
    output_ = fds[0];
}

std::string EngineProcess::read()
{
    if (output_ < 0)
        return {};
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n > 0)
            return std::string(buffer, static_cast<size_t>(n));
        if (n < 0 && errno == EINTR)
            continue;
        ::close(output_);
        output_ = -1;
        return {};
    }
}

int EngineProcess::wait()
{
    if (pid_ <= 0)
        return -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
        if (errno != EINTR) {
            pid_ = -1;
            return -1;
        }
    }
    pid_ = -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace tarkun
