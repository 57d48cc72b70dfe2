#pragma once
// The command-line companion: a table of sub-commands, each a thin front over core.
// Exit codes: 0 success, 1 an operation failed, 2 usage error.

#include "cli/CliOptions.h"
#include "common/NameCodec.h"
#include "common/Feedback.h"
#include "picture/Picture.h"
#include "hog/HogArchive.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarkun::cli {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;
// test only: another program held the archive past the wait; nothing was checked.
constexpr int ExitBusy = 3;

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command, declared with its operands and an option table: the runner parses its arguments,
// checks the count of operands and makes its --help and bash completion from the table, and a
// test holds the manual page to it: adding an option is one line in options.
//   table.push_back({.name = "list", .summary = "List the entries of an archive.",
//                    .help = "...", .operands = "ARCHIVE",
//                    .options = {{'a', "all", "", "also list deleted entries"}}, .run = list});
struct CliCommand {
    std::string name = {}; // "list"; "txb decode" for a command word with a sub-command word
    std::string summary = {}; // one line for --help
    std::string help = {}; // the command's own --help text after its usage line (summary when empty)
    std::string operands = {}; // "ARCHIVE [NAME...]"; ARCHIVE, NAME, OLD, DELETEDNAME, FILE... guide completion
    CliOptions options = {};
    std::function<int(const CliArgs& args)> run = {};
};
using CommandTable = std::vector<CliCommand>;

void registerHogCommands(CommandTable& table);
void registerArchiveCheckCommands(CommandTable& table);
void registerBriefingCommands(CommandTable& table);
void registerMissionCommands(CommandTable& table);
void registerCatCommand(CommandTable& table);
void registerDoctorCommands(CommandTable& table);
void registerRenderCommands(CommandTable& table);
void registerPlayCommands(CommandTable& table);

// Throws UsageError unless there are least to most positional words (the first the archive).
void need(const CliArgs& args, size_t least, size_t most = static_cast<size_t>(-1));

// Feedback on stderr: messages always, progress only when stderr is a terminal (one line,
// redrawn at most ten times a second: what is done, the share, bytes, rate and time left).
// Questions are answered Yes only with force, or by the user when stdin is a terminal.
class CliFeedback : public Feedback {
public:
    explicit CliFeedback(bool force = false);
    ~CliFeedback() override;
    void setStatus(const std::string& text) override;
    void showGauge(bool visible) override;
    void setGaugeMax(int max) override;
    void setGauge(int position) override;
    void setBytes(int64_t done, int64_t total) override;
    void processEvents() override {}
    void message(const std::string& text) override;
    // A failure counts as a message; a warning (from reading a damaged archive) is shown
    // but does not make the command fail.
    void error(const std::string& text) override { message(text); }
    void warning(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    bool askOkCancel(const std::string& text) override;
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& proposal) override;
    // The file a message is about when it does not name one itself ("Not a HOG file."):
    // messages then start "tarkun-cli: FILE: ".
    void setFile(const std::string& path) { file_ = path; }
    // Whether progress is drawn: stderr is a terminal and TERM names one other than "dumb".
    bool showsProgress() const { return progress_; }
    // Messages shown so far (an operation that reported one counts as failed).
    int messageCount() const { return messages_; }
    // Questions answered No because no one could be asked (no terminal, no --force).
    int unasked() const { return unasked_; }

private:
    bool ask(const std::string& text);
    void redraw(bool now = false);
    void clearLine();
    // "tarkun-cli: FILE: text", or without FILE when the text names it.
    std::string prefixed(const std::string& text) const;
    bool force_;
    bool progress_;
    bool drawn_ = false;
    bool gaugeVisible_ = false;
    int gaugeMax_ = 100;
    int gauge_ = 0;
    int64_t bytesDone_ = 0;
    int64_t bytesTotal_ = 0;
    int64_t started_ = 0;   // steady clock, ns: when the gauge or the byte count began
    int64_t lastDrawn_ = 0; // steady clock, ns
    std::string status_;
    std::string file_;
    int messages_ = 0;
    int unasked_ = 0;
};

// Text for the terminal: control characters (C0, DEL and the C1 range) and backslashes
// shown as C escapes (\n, \033, \\), as ls and tar do, so that a name can neither move
// the cursor nor retitle the terminal. A message keeps its line breaks and backslashes.
std::string plainText(const std::string& utf8, bool message = false);
// A JSON string literal of 8-bit bytes: quotes, backslashes and control characters are
// escaped, bytes from 0x80 become their Windows-1252 character in UTF-8.
std::string jsonString(const std::string& bytes);
// A JSON string literal of text that should be UTF-8 (paths, our own words); a byte that is
// not part of valid UTF-8 is given as the character of its value (U+0080 to U+00FF).
std::string jsonUtf8String(const std::string& text);

// Writes a command's output named by -o: "-" is stdout, a terminal, device or FIFO at the path
// (/dev/stdout, /dev/null) is written to as it is, anything else is replaced as a whole file.
// Throws FileError.
void writeOutput(const std::string& path, const std::string& bytes);
// The same in pieces, for output made as it goes: whether path is written to as it is, and
// writing to such a path (produce gets the sink that takes each piece). Throws FileError.
using ByteSink = std::function<void(const uint8_t*, size_t)>;
bool isStreamTarget(const std::string& path);
// Throws when path, or the file a link there leads to, is the archive itself: a command's
// output put in its place would lose every entry.
void refuseArchiveAsOutput(const HogArchive& hog, const std::string& path);
// Writes all n bytes to a descriptor, again after an interruption; false with errno set
// when it cannot.
bool writeAll(int fd, const void* data, size_t n);
void writeToStream(const std::string& path, const std::function<void(const ByteSink&)>& produce);

// PNG bytes of a 256-colour picture (a palette PNG of the colours it uses).
std::string encodePng(const IndexedImage& image);
// Whether the indexed picture shows exactly image (every pixel opaque).
bool samePixels(const IndexedImage& indexed, const RgbaImage& image);
// PNG bytes of an RGBA picture: a palette PNG when it has 256 colours or fewer (their alpha
// in the palette's transparency), RGB when all of it is opaque, RGBA otherwise.
std::string encodePng(const RgbaImage& image);
// Opens an archive for a command (a damaged one with a warning): with forWriting, the
// archive's write lock is taken first and held while hog lives, so that no other writer
// comes between reading and writing.
bool openForCommand(HogArchive& hog, const std::string& path, bool forWriting);
// For commands that report failures by throwing: finds the live entry named (UTF-8, as
// typed), or throws std::runtime_error.
int findEntryOrThrow(const HogArchive& hog, const std::string& name);

// The usage line of a command, without "tarkun-cli ".
std::string usageOf(const CliCommand& command);
// Data for the bash completion (resources/completion/tarkun-cli): each command's options,
// which of them take a value and of what kind, and its operands.
std::string bashCompletionData(const CommandTable& table);
// Every command, as the program registers them.
CommandTable commandTable();
// The program's own options, taken out of the words before the command runs (anywhere before
// "--"): --wait SECONDS and --no-wait. An option with no help of its own is told in the help
// of the one before it.
const CliOptions& programOptions();

// Runs the program as main() does; for tests.
int runCli(const std::vector<std::string>& argv);

} // namespace tarkun::cli
