#pragma once
// Test helpers: a feedback recorder with scripted answers, temporary folders, small
// archive builders.

#include "common/TFeedback.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarkun::test {

// Records everything an operation shows and answers questions from a script.
class TRecordingFeedback : public TFeedback {
public:
    std::vector<std::string> Statuses;  // every status text set, in order
    std::vector<std::string> Messages;  // plain messages
    std::vector<std::string> Questions; // Yes/No and OK/Cancel texts
    std::vector<int> GaugePositions;    // every gauge position set
    std::vector<int> GaugeMaxima;
    std::vector<bool> GaugeShown;       // every show/hide call
    int EventRuns = 0;
    std::deque<bool> Answers;           // next answers; empty -> DefaultAnswer
    bool DefaultAnswer = false;
    std::deque<std::string> Inputs;     // next input-box answers; empty -> the proposal
    std::vector<std::string> InputPrompts;

    void SetStatus(const std::string& text) override { Statuses.push_back(text); }
    void ShowGauge(bool visible) override { GaugeShown.push_back(visible); }
    void SetGaugeMax(int max) override { GaugeMaxima.push_back(max); }
    void SetGauge(int position) override { GaugePositions.push_back(position); }
    void ProcessEvents() override { ++EventRuns; }
    std::vector<std::string> MessageKinds; // parallel to Messages: "information", "warning", "error"
    void Message(const std::string& text) override { Record(text, "information"); }
    void Error(const std::string& text) override { Record(text, "error"); }
    void Warning(const std::string& text) override { Record(text, "warning"); }
    // The kind of the first message with that text ("" when none was shown).
    std::string KindOf(const std::string& text) const
    {
        for (size_t i = 0; i < Messages.size(); ++i)
            if (Messages[i] == text)
                return MessageKinds[i];
        return {};
    }
    bool AskYesNo(const std::string& text) override { return Answer(text); }
    bool AskOkCancel(const std::string& text) override { return Answer(text); }
    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& proposal) override
    {
        InputPrompts.push_back(caption + "|" + prompt);
        if (Inputs.empty())
            return proposal;
        std::string a = Inputs.front();
        Inputs.pop_front();
        return a;
    }

private:
    void Record(const std::string& text, const char* kind)
    {
        Messages.push_back(text);
        MessageKinds.push_back(kind);
    }
    bool Answer(const std::string& text)
    {
        Questions.push_back(text);
        if (Answers.empty())
            return DefaultAnswer;
        bool a = Answers.front();
        Answers.pop_front();
        return a;
    }
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct TEntrySpec {
    std::string Name; // stored name field content (up to 13 bytes)
    std::string Data;
};
// Bytes of a HOG file: "DHF" and the entries as given.
std::string HogBytes(const std::vector<TEntrySpec>& entries);
void WriteFile(const std::string& path, const std::string& bytes);
// Runs body in a child process and returns its result (-1 when the child did not exit).
// When the tests run as root, the child first becomes the unprivileged user "nobody", so
// that file permissions apply; folders it must reach need to be open to others.
int RunUnprivileged(const std::function<int()>& body);

struct TRunResult {
    int Code = -1; // exit status; 128 + signal when killed
    std::string Out, Err;
};
// Runs a program (argv[0] is its path) with stdin from /dev/null, in folder cwd when given,
// and collects what it writes.
TRunResult RunProgram(const std::vector<std::string>& argv, const std::string& cwd = "");
// Runs the built tarkun-cli with args, as RunProgram does.
TRunResult RunTool(const std::vector<std::string>& args, const std::string& cwd = "");
std::string ReadFile(const std::string& path);

} // namespace tarkun::test
