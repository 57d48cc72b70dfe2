#include "cli/CliSupport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#ifndef TARKUN_VERSION
#define TARKUN_VERSION "0"
#endif

namespace tarkun::cli {

namespace {

CommandTable buildTable()
{
    CommandTable table;
    registerHogCommands(table);
    registerCatCommand(table);
    registerArchiveCheckCommands(table);
    registerBriefingCommands(table);
    registerMissionCommands(table);
    registerDoctorCommands(table);
    registerRenderCommands(table);
    registerPlayCommands(table);
    return table;
}

void printHelp(const CommandTable& table, std::ostream& out)
{
    out << "Usage: tarkun-cli COMMAND [ARGS...]\n"
           "Works on HOG archives of the Descent games.\n\nCommands:\n";
    for (const auto& c : table) {
        out << "  " << c.usage << "\n      " << c.summary << "\n";
    }
    out << "\n  help COMMAND  show a command's help (also: tarkun-cli COMMAND --help)\n"
           "  --help        show this help\n  --version     show the version\n"
           "\nMessages go to stderr; stdout holds only what a command outputs.\n"
           "Exit status: 0 success, 1 an operation failed, 2 usage error.\n";
}

void printCommandHelp(const CliCommand& c, std::ostream& out)
{
    out << "Usage: tarkun-cli " << c.usage << "\n" << (c.help.empty() ? c.summary : c.help) << "\n";
}

int runCommand(const std::vector<std::string>& argv)
{
    CommandTable table = buildTable();
    if (argv.size() < 2) {
        printHelp(table, std::cerr);
        return ExitUsage;
    }
    const std::string& command = argv[1];
    if (command == "--help" || command == "-h" || (command == "help" && argv.size() == 2)) {
        printHelp(table, std::cout);
        return ExitOk;
    }
    if (command == "help") {
        for (const auto& c : table)
            if (c.name == argv[2]) {
                printCommandHelp(c, std::cout);
                return ExitOk;
            }
        std::cerr << "tarkun-cli help: unknown command '" << argv[2] << "'. Try tarkun-cli --help.\n";
        return ExitUsage;
    }
    if (command == "--version") {
        std::cout << "tarkun-cli " << TARKUN_VERSION << "\n";
        return ExitOk;
    }
    for (const auto& c : table) {
        if (c.name != command)
            continue;
        std::vector<std::string> args(argv.begin() + 2, argv.end());
        if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
            printCommandHelp(c, std::cout);
            return ExitOk;
        }
        try {
            return c.Run(args);
        } catch (const UsageError& e) {
            std::cerr << "tarkun-cli " << c.name << ": " << e.what() << "\nUsage: tarkun-cli " << c.usage
                      << "\n";
            return ExitUsage;
        } catch (const std::exception& e) {
            std::cerr << "tarkun-cli: " << plainText(e.what(), true) << "\n";
            return ExitFailed;
        }
    }
    std::cerr << "tarkun-cli: unknown command '" << command << "'. Try tarkun-cli --help.\n";
    return ExitUsage;
}

} // namespace

int runCli(const std::vector<std::string>& argv)
{
    const int code = runCommand(argv);
    // What is still buffered goes out now: output that a full disk or a closed stream
    // refused fails the command (commands that write stdout themselves have said so).
    errno = 0;
    const bool refused = !std::cout.flush() || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (!refused)
        return code;
    const int err = errno;
    std::cout.clear();
    std::clearerr(stdout);
    std::cerr << "tarkun-cli: Cannot write to the standard output"
              << (err != 0 ? std::string(": ") + std::strerror(err) : std::string()) << ".\n";
    return code == ExitOk ? ExitFailed : code;
}

} // namespace tarkun::cli
