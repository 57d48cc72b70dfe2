#pragma once
// How long operations talk to the user. Core never shows anything itself: the main
// window implements this with its status line, gauge and message boxes, the CLI with
// stderr and flags, tests with a recorder that plays scripted answers.

#include <string>

namespace tarkun {

class TFeedback {
public:
    virtual ~TFeedback() = default;

    // Status line text; empty clears it.
    virtual void SetStatus(const std::string& text) = 0;
    // Progress gauge: shown or hidden, its maximum (100 unless counting items), position.
    virtual void ShowGauge(bool visible) = 0;
    virtual void SetGaugeMax(int max) = 0;
    virtual void SetGauge(int position) = 0;
    // Let pending user-interface events run once.
    virtual void ProcessEvents() = 0;

    // Plain message with an OK button: information.
    virtual void Message(const std::string& text) = 0;
    // The same for a failure and for a caution; shown with the matching icon where the
    // implementation has icons, as a plain message otherwise.
    virtual void Error(const std::string& text) { Message(text); }
    virtual void Warning(const std::string& text) { Message(text); }
    // Warning with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // Warning with OK and Cancel; true for OK.
    virtual bool AskOkCancel(const std::string& text) = 0;
    // Input box; cancelling returns the proposed answer.
    virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& proposal) = 0;
};

// Shows nothing and answers every question with its safe default (No / Cancel / proposal).
class TSilentFeedback : public TFeedback {
public:
    void SetStatus(const std::string&) override {}
    void ShowGauge(bool) override {}
    void SetGaugeMax(int) override {}
    void SetGauge(int) override {}
    void ProcessEvents() override {}
    void Message(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
    bool AskOkCancel(const std::string&) override { return false; }
    std::string InputBox(const std::string&, const std::string&, const std::string& proposal) override
    {
        return proposal;
    }
};

} // namespace tarkun
