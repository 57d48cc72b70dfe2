#pragma once
// How long operations talk to the user. Core never shows anything itself: the main
// window implements this with its status line, gauge and message boxes, the CLI with
// stderr and flags, tests with a recorder that plays scripted answers.

#include <cstdint>
#include <string>

namespace tarkun {

class Feedback {
public:
    virtual ~Feedback() = default;

    // Status line text; empty clears it.
    virtual void setStatus(const std::string& text) = 0;
    // Progress gauge: shown or hidden, its maximum (100 unless counting items), position.
    virtual void showGauge(bool visible) = 0;
    virtual void setGaugeMax(int max) = 0;
    virtual void setGauge(int position) = 0;
    // The bytes of the work done so far and in all, for a display that shows amounts, a rate
    // and the time left; a total of 0 ends it. Shown nowhere unless implemented.
    virtual void setBytes(int64_t done, int64_t total) { (void)done, (void)total; }
    // Let pending user-interface events run once.
    virtual void processEvents() = 0;

    // Plain message with an OK button: information.
    virtual void message(const std::string& text) = 0;
    // The same for a failure and for a caution; shown with the matching icon where the
    // implementation has icons, as a plain message otherwise.
    virtual void error(const std::string& text) { message(text); }
    virtual void warning(const std::string& text) { message(text); }
    // Warning with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& text) = 0;
    // Warning with OK and Cancel; true for OK.
    virtual bool askOkCancel(const std::string& text) = 0;
    // Input box; cancelling returns the proposed answer.
    virtual std::string inputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& proposal) = 0;
};

// Shows nothing and answers every question with its safe default (No / Cancel / proposal).
class SilentFeedback : public Feedback {
public:
    void setStatus(const std::string&) override {}
    void showGauge(bool) override {}
    void setGaugeMax(int) override {}
    void setGauge(int) override {}
    void processEvents() override {}
    void message(const std::string&) override {}
    bool askYesNo(const std::string&) override { return false; }
    bool askOkCancel(const std::string&) override { return false; }
    std::string inputBox(const std::string&, const std::string&, const std::string& proposal) override
    {
        return proposal;
    }
};

} // namespace tarkun
