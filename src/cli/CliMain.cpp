#include "cli/CliSupport.h"

#include <iostream>

#ifndef TARKUN_VERSION
#define TARKUN_VERSION "0"
#endif

namespace tarkun::cli {

namespace {

TCommandTable BuildTable()
{
    TCommandTable table;
    RegisterHogCommands(table);
    RegisterCatCommand(table);
    RegisterArchiveCheckCommands(table);
    RegisterBriefingCommands(table);
    RegisterMissionCommands(table);
    RegisterDoctorCommands(table);
    RegisterRenderCommands(table);
    return table;
}

void PrintHelp(const TCommandTable& table, std::ostream& out)
{
    out << "Usage: tarkun-cli COMMAND [ARGS...]\n"
           "Works on HOG archives of the Descent games.\n\nCommands:\n";
    for (const auto& c : table) {
        out << "  " << c.Usage << "\n      " << c.Summary << "\n";
    }
    out << "\n  help COMMAND  show a command's help (also: tarkun-cli COMMAND --help)\n"
           "  --help        show this help\n  --version     show the version\n"
           "\nMessages go to stderr; stdout holds only what a command outputs.\n"
           "Exit status: 0 success, 1 an operation failed, 2 usage error.\n";
}

void PrintCommandHelp(const TCliCommand& c, std::ostream& out)
{
    out << "Usage: tarkun-cli " << c.Usage << "\n" << (c.Help.empty() ? c.Summary : c.Help) << "\n";
}

} // namespace

int RunCli(const std::vector<std::string>& argv)
{
    TCommandTable table = BuildTable();
    if (argv.size() < 2) {
        PrintHelp(table, std::cerr);
        return ExitUsage;
    }
    const std::string& command = argv[1];
    if (command == "--help" || command == "-h" || (command == "help" && argv.size() == 2)) {
        PrintHelp(table, std::cout);
        return ExitOk;
    }
    if (command == "help") {
        for (const auto& c : table)
            if (c.Name == argv[2]) {
                PrintCommandHelp(c, std::cout);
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
        if (c.Name != command)
            continue;
        std::vector<std::string> args(argv.begin() + 2, argv.end());
        if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
            PrintCommandHelp(c, std::cout);
            return ExitOk;
        }
        try {
            return c.Run(args);
        } catch (const TUsageError& e) {
            std::cerr << "tarkun-cli " << c.Name << ": " << e.what() << "\nUsage: tarkun-cli " << c.Usage
                      << "\n";
            return ExitUsage;
        } catch (const std::exception& e) {
            std::cerr << "tarkun-cli: " << PlainText(e.what(), true) << "\n";
            return ExitFailed;
        }
    }
    std::cerr << "tarkun-cli: unknown command '" << command << "'. Try tarkun-cli --help.\n";
    return ExitUsage;
}

} // namespace tarkun::cli
