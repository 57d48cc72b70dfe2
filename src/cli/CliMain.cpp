#include "cli/CliSupport.h"
#include "common/File.h"
#include "common/UserText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <iostream>

#ifndef TARKUN_VERSION
#define TARKUN_VERSION "0"
#endif

namespace tarkun::cli {

CommandTable commandTable()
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

const CliOptions& programOptions()
{
    static const CliOptions options = {
        {0, "wait", "SECONDS",
         "wait up to SECONDS for another program that is changing the archive (default 600); --no-wait "
         "gives up at once"},
        {0, "no-wait", "", ""},
    };
    return options;
}

std::string usageOf(const CliCommand& c)
{
    return c.name + (c.operands.empty() ? "" : " " + c.operands) + (c.options.empty() ? "" : " [OPTION...]");
}

namespace {

bool isGroup(const CommandTable& table, const std::string& word)
{
    return std::any_of(table.begin(), table.end(), [&](const CliCommand& c) { return c.name.rfind(word + " ", 0) == 0; });
}

void printHelp(const CommandTable& table, std::ostream& out)
{
    out << "Usage: tarkun-cli COMMAND [ARGS...]\n"
           "Works on HOG archives of the Descent games.\n\nCommands:\n";
    for (const auto& c : table)
        out << wrapText(usageOf(c), 80, 6, "  ") << "\n" << wrapText(c.summary, 80, 6, "      ") << "\n";
    out << "\n  help COMMAND  show a command's help (also: tarkun-cli COMMAND --help)\n"
           "  --help        show this help\n  --version     show the version\n";
    for (const CliOption& o : programOptions())
        if (!o.help.empty()) {
            const std::string spelling = "  " + optionName(o) + (o.valueName.empty() ? "" : " " + o.valueName) + "  ";
            out << wrapText(o.help, 80, spelling.size(), spelling) << "\n";
        }
    out << "\nMessages go to stderr; stdout holds only what a command outputs.\n"
           "Exit status: 0 success, 1 an operation failed, 2 usage error (test: 3 busy).\n";
}

void printCommandHelp(const CliCommand& c, std::ostream& out)
{
    out << wrapText(usageOf(c), 80, 4, "Usage: tarkun-cli ") << "\n" << (c.help.empty() ? c.summary : c.help) << "\n";
    CliOptions options = c.options;
    options.push_back({'h', "help", "", "show this help"});
    out << "\nOptions:\n" << formatOptions(options);
}

// Every command of a group ("txb"): each one's help, one after the other.
void printGroupHelp(const CommandTable& table, const std::string& word, std::ostream& out)
{
    bool first = true;
    for (const auto& c : table)
        if (c.name.rfind(word + " ", 0) == 0) {
            out << (first ? "" : "\n");
            printCommandHelp(c, out);
            first = false;
        }
}

const CliCommand* findCommand(const CommandTable& table, const std::vector<std::string>& words)
{
    for (const auto& c : table) {
        if (c.name == words[0])
            return &c;
        if (words.size() > 1 && c.name == words[0] + " " + words[1])
            return &c;
    }
    return nullptr;
}

int runParsed(const CliCommand& c, const std::vector<std::string>& args)
{
    const CliArgs parsed = parseOptions(args, c.options);
    const OperandCount count = countOperands(c.operands);
    if (parsed.positional.size() < count.least)
        throw UsageError(parsed.positional.empty() && c.operands.rfind("ARCHIVE", 0) == 0 ? "an archive is needed"
                                                                                           : "too few arguments");
    if (parsed.positional.size() > count.most)
        throw UsageError("too many arguments");
    // JSON is read by scripts: its texts (the doctor's findings, the properties report) stay
    // in English, as the rest of what scripts read does.
    if (std::find(parsed.declared.begin(), parsed.declared.end(), "--json") != parsed.declared.end() &&
        parsed.has("--json"))
        setTextTranslator(nullptr);
    return c.run(parsed);
}

int runCommand(const std::vector<std::string>& argv)
{
    CommandTable table = commandTable();
    if (argv.size() < 2) {
        printHelp(table, std::cerr);
        return ExitUsage;
    }
    const std::string& command = argv[1];
    if (command == "--help" || command == "-h" || (command == "help" && argv.size() == 2)) {
        printHelp(table, std::cout);
        return ExitOk;
    }
    if (command == "--bash-completion-data") {
        std::cout << bashCompletionData(table);
        return ExitOk;
    }
    if (command == "help") {
        const std::vector<std::string> words(argv.begin() + 2, argv.end());
        if (const CliCommand* c = findCommand(table, words); c && (words.size() == 1 || c->name.find(' ') != std::string::npos)) {
            printCommandHelp(*c, std::cout);
            return ExitOk;
        }
        if (isGroup(table, words[0])) {
            printGroupHelp(table, words[0], std::cout);
            return ExitOk;
        }
        std::cerr << "tarkun-cli: help: unknown command '" << argv[2] << "'. Try tarkun-cli --help.\n";
        return ExitUsage;
    }
    if (command == "--version") {
        std::cout << "tarkun-cli " << TARKUN_VERSION << "\n";
        return ExitOk;
    }
    const std::vector<std::string> words(argv.begin() + 1, argv.end());
    const CliCommand* c = findCommand(table, words);
    if (!c && isGroup(table, command)) {
        if (argv.size() == 2 || argv[2] == "--help" || argv[2] == "-h") {
            printGroupHelp(table, command, argv.size() == 2 ? std::cerr : std::cout);
            return argv.size() == 2 ? ExitUsage : ExitOk;
        }
        std::cerr << "tarkun-cli: " << command << ": unknown " << command << " command '" << argv[2]
                  << "'. Try tarkun-cli " << command << " --help.\n";
        return ExitUsage;
    }
    if (!c) {
        std::cerr << "tarkun-cli: unknown command '" << command << "'. Try tarkun-cli --help.\n";
        return ExitUsage;
    }
    const size_t nameWords = static_cast<size_t>(std::count(c->name.begin(), c->name.end(), ' ')) + 1;
    std::vector<std::string> args(argv.begin() + 1 + static_cast<long>(nameWords), argv.end());
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        printCommandHelp(*c, std::cout);
        return ExitOk;
    }
    try {
        // --help anywhere among the options, as getopt programs take it.
        const auto end = std::find(args.begin(), args.end(), "--");
        if (std::find(args.begin(), end, "--help") != end) {
            printCommandHelp(*c, std::cout);
            return ExitOk;
        }
        return runParsed(*c, args);
    } catch (const UsageError& e) {
        std::cerr << "tarkun-cli: " << c->name << ": " << e.what() << "\nUsage: tarkun-cli " << usageOf(*c)
                  << "\nTry tarkun-cli " << c->name << " --help.\n";
        return ExitUsage;
    } catch (const std::exception& e) {
        std::cerr << "tarkun-cli: " << plainText(e.what(), true) << "\n";
        return ExitFailed;
    }
}

} // namespace

// Takes the program's options out of the words (anywhere before "--"), sets the lock wait,
// and has a wait on a terminal said. False after a usage message.
bool takeProgramOptions(std::vector<std::string>& argv)
{
    int waitMs = DefaultLockWaitMs;
    const CliOptions& table = programOptions();
    for (size_t i = 1; i < argv.size();) {
        if (argv[i] == "--")
            break;
        const std::string& word = argv[i];
        const auto o = std::find_if(table.begin(), table.end(), [&](const CliOption& c) {
            const std::string name = optionName(c);
            return word == name || (!c.valueName.empty() && word.rfind(name + "=", 0) == 0);
        });
        if (o == table.end()) {
            ++i;
            continue;
        }
        const std::string name = optionName(*o);
        std::string value;
        size_t words = 1;
        if (!o->valueName.empty()) {
            if (word == name) {
                if (i + 1 >= argv.size()) {
                    std::cerr << "tarkun-cli: " << name << " needs a number of seconds.\n";
                    return false;
                }
                value = argv[i + 1];
                words = 2;
            } else
                value = word.substr(name.size() + 1);
        }
        if (name == "--no-wait") {
            waitMs = 0;
        } else if (name == "--wait") {
            char* end = nullptr;
            errno = 0;
            const double seconds = std::strtod(value.c_str(), &end);
            if (value.empty() || *end != '\0' || errno != 0 || !(seconds >= 0) || seconds > 86400 * 7) {
                std::cerr << "tarkun-cli: --wait takes seconds from 0 to 604800, not '" << plainText(value) << "'.\n";
                return false;
            }
            waitMs = static_cast<int>(seconds * 1000);
        }
        argv.erase(argv.begin() + static_cast<std::ptrdiff_t>(i), argv.begin() + static_cast<std::ptrdiff_t>(i + words));
    }
    setLockWait(waitMs);
    // Said once per wait, on a terminal only: a script's log stays as it was.
    setLockWaitHook([said = std::string()](const std::string& path, bool, int waitedMs) mutable {
        if (waitedMs >= 500 && said != path && ::isatty(STDERR_FILENO)) {
            said = path;
            std::cerr << "tarkun-cli: waiting for another program to finish with " << plainText(path)
                      << " (--no-wait gives up at once)..." << std::endl;
        }
        return true;
    });
    return true;
}

int runCli(const std::vector<std::string>& given)
{
    std::vector<std::string> argv = given;
    if (!takeProgramOptions(argv))
        return ExitUsage;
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
