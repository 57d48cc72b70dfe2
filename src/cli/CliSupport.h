#pragma once
// The command-line companion: a table of sub-commands, each a thin front over core.
// Exit codes: 0 success, 1 an operation failed, 2 usage error.

#include "common/NameCodec.h"
#include "common/TFeedback.h"
#include "picture/Picture.h"
#include "hog/THogFile.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarkun::cli {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TCliCommand {
    std::string Name;    // "list"
    std::string Usage;   // "list ARCHIVE [--all] [--json]"
    std::string Summary; // one line for --help
    std::function<int(const std::vector<std::string>& args)> Run;
    std::string Help = {}; // the command's own --help text after its usage line (Summary when empty)
};
using TCommandTable = std::vector<TCliCommand>;

void RegisterHogCommands(TCommandTable& table);
void RegisterArchiveCheckCommands(TCommandTable& table);
void RegisterBriefingCommands(TCommandTable& table);
void RegisterMissionCommands(TCommandTable& table);
void RegisterCatCommand(TCommandTable& table);
void RegisterDoctorCommands(TCommandTable& table);
void RegisterRenderCommands(TCommandTable& table);

// Parsed options of one sub-command: positional words and flags.
struct TArgs {
    std::vector<std::string> Positional;
    std::vector<std::pair<std::string, std::string>> Options; // name -> value ("" for a flag)
    bool Has(const std::string& name) const;
    std::string Value(const std::string& name, const std::string& fallback = "") const;
};
// valueOptions take the next word as their value (e.g. "-C", "--sort"); flags do not.
// Unknown options are a usage error.
TArgs ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& flags,
                const std::vector<std::string>& valueOptions);

// Feedback on stderr: messages always, progress only when stderr is a terminal.
// Questions are answered Yes only with force, or by the user when stdin is a terminal.
class TCliFeedback : public TFeedback {
public:
    explicit TCliFeedback(bool force = false);
    ~TCliFeedback() override;
    void SetStatus(const std::string& text) override;
    void ShowGauge(bool visible) override;
    void SetGaugeMax(int max) override;
    void SetGauge(int position) override;
    void ProcessEvents() override {}
    void Message(const std::string& text) override;
    // A failure counts as a message; a warning (from reading a damaged archive) is shown
    // but does not make the command fail.
    void Error(const std::string& text) override { Message(text); }
    void Warning(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;
    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& proposal) override;
    // Messages shown so far (an operation that reported one counts as failed).
    int MessageCount() const { return messages_; }
    // Questions answered No because no one could be asked (no terminal, no --force).
    int Unasked() const { return unasked_; }

private:
    bool Ask(const std::string& text);
    void Redraw();
    void ClearLine();
    bool force_;
    bool progress_;
    bool gaugeVisible_ = false;
    int gaugeMax_ = 100;
    int gauge_ = 0;
    std::string status_;
    int messages_ = 0;
    int unasked_ = 0;
};

// Text for the terminal: control characters (C0, DEL and the C1 range) and backslashes
// shown as C escapes (\n, \033, \\), as ls and tar do, so that a name can neither move
// the cursor nor retitle the terminal. A message keeps its line breaks and backslashes.
std::string PlainText(const std::string& utf8, bool message = false);
// A JSON string literal of 8-bit bytes: quotes, backslashes and control characters are
// escaped, bytes from 0x80 become their Windows-1252 character in UTF-8.
std::string JsonString(const std::string& bytes);
// A JSON string literal of text that should be UTF-8 (paths, our own words); a byte that is
// not part of valid UTF-8 is given as the character of its value (U+0080 to U+00FF).
std::string JsonUtf8String(const std::string& text);

// Writes a command's output named by -o: "-" is stdout, a terminal, device or FIFO at the path
// (/dev/stdout, /dev/null) is written to as it is, anything else is replaced as a whole file.
// Throws TFileError.
void WriteOutput(const std::string& path, const std::string& bytes);
// The same in pieces, for output made as it goes: whether path is written to as it is, and
// writing to such a path (produce gets the sink that takes each piece). Throws TFileError.
using TByteSink = std::function<void(const uint8_t*, size_t)>;
bool IsStreamTarget(const std::string& path);
void WriteToStream(const std::string& path, const std::function<void(const TByteSink&)>& produce);

// PNG bytes of an RGBA picture.
std::string EncodePng(const TRgbaImage& image);
// Opens an archive for a command: with forWriting, the archive's write lock is taken first
// and held while hog lives, so that no other writer comes between reading and writing.
bool OpenForCommand(THogFile& hog, const std::string& path, bool forWriting);

// Runs the program as main() does; for tests.
int RunCli(const std::vector<std::string>& argv);

} // namespace tarkun::cli
