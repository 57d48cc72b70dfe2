#pragma once
// Test helpers: a feedback recorder with scripted answers, temporary folders, small
// archive builders.

#include "common/Feedback.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarkun::test {

// Records everything an operation shows and answers questions from a script.
class RecordingFeedback : public Feedback {
public:
    std::vector<std::string> statuses;  // every status text set, in order
    std::vector<std::string> messages;  // plain messages
    std::vector<std::string> questions; // Yes/No and OK/Cancel texts
    std::vector<int> gaugePositions;    // every gauge position set
    std::vector<int> gaugeMaxima;
    std::vector<bool> gaugeShown;       // every show/hide call
    int eventRuns = 0;
    std::deque<bool> answers;           // next answers; empty -> defaultAnswer
    bool defaultAnswer = false;
    std::deque<std::string> inputs;     // next input-box answers; empty -> the proposal
    std::vector<std::string> inputPrompts;

    void setStatus(const std::string& text) override { statuses.push_back(text); }
    void showGauge(bool visible) override { gaugeShown.push_back(visible); }
    void setGaugeMax(int max) override { gaugeMaxima.push_back(max); }
    void setGauge(int position) override { gaugePositions.push_back(position); }
    void processEvents() override { ++eventRuns; }
    std::vector<std::string> messageKinds; // parallel to Messages: "information", "warning", "error"
    void message(const std::string& text) override { record(text, "information"); }
    void error(const std::string& text) override { record(text, "error"); }
    void warning(const std::string& text) override { record(text, "warning"); }
    // The kind of the first message with that text ("" when none was shown).
    std::string kindOf(const std::string& text) const
    {
        for (size_t i = 0; i < messages.size(); ++i)
            if (messages[i] == text)
                return messageKinds[i];
        return {};
    }
    bool askYesNo(const std::string& text) override { return answer(text); }
    bool askOkCancel(const std::string& text) override { return answer(text); }
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& proposal) override
    {
        inputPrompts.push_back(caption + "|" + prompt);
        if (inputs.empty())
            return proposal;
        std::string a = inputs.front();
        inputs.pop_front();
        return a;
    }

private:
    void record(const std::string& text, const char* kind)
    {
        messages.push_back(text);
        messageKinds.push_back(kind);
    }
    bool answer(const std::string& text)
    {
        questions.push_back(text);
        if (answers.empty())
            return defaultAnswer;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

struct EntrySpec {
    std::string name; // stored name field content (up to 13 bytes)
    std::string data;
};
// Bytes of a HOG file: "DHF" and the entries as given.
std::string hogBytes(const std::vector<EntrySpec>& entries);
void writeFile(const std::string& path, const std::string& bytes);
// Runs body in a child process and returns its result (-1 when the child did not exit).
// When the tests run as root, the child first becomes the unprivileged user "nobody", so
// that file permissions apply; folders it must reach need to be open to others.
int runUnprivileged(const std::function<int()>& body);

struct RunResult {
    int code = -1; // exit status; 128 + signal when killed
    std::string out, err;
};
// Runs a program (argv[0] is its path) with stdin from /dev/null, in folder cwd when given,
// and collects what it writes.
RunResult runProgram(const std::vector<std::string>& argv, const std::string& cwd = "");
// Runs the built tarkun-cli with args, as runProgram does.
RunResult runTool(const std::vector<std::string>& args, const std::string& cwd = "");
std::string readFile(const std::string& path);

} // namespace tarkun::test
