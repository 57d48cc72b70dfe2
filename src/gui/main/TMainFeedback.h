#pragma once
// The main window's side of the feedback seam: status line, gauge and message boxes.

#include "common/TFeedback.h"

#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QWidget;

namespace tarkun::gui {

class TDialogs;

class TMainFeedback : public TFeedback {
public:
    TMainFeedback(TDialogs& dialogs, QWidget* window, QLabel* infoBar, QWidget* gaugePanel, QProgressBar* gauge);

    void SetStatus(const std::string& text) override;
    void ShowGauge(bool visible) override;
    void SetGaugeMax(int max) override;
    void SetGauge(int position) override;
    // Lets paints and timers run, not the user's input: a command started in the middle of
    // a long operation could act on an archive that is being replaced. At most once a frame:
    // a loop that reports every step (a re-write's entries) sets each text and position at
    // once, and the status line is laid out and painted with the latest of them.
    void ProcessEvents() override;
    bool InEvents() const { return depth_ > 0; }
    void Message(const std::string& text) override;
    void Error(const std::string& text) override;
    void Warning(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    bool AskOkCancel(const std::string& text) override;
    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& proposal) override;

private:
    TDialogs& dialogs_;
    QWidget* window_;
    QLabel* infoBar_;
    QWidget* gaugePanel_;
    QProgressBar* gauge_;
    int depth_ = 0;
    QElapsedTimer sinceEvents_;
};

} // namespace tarkun::gui
