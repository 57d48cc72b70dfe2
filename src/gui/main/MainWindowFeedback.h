#pragma once
// The main window's side of the feedback seam: status line, gauge and message boxes.

#include "common/Feedback.h"

#include <QElapsedTimer>
#include <functional>

class QLabel;
class QProgressBar;
class QWidget;

namespace tarkun::gui {

class Dialogs;

class MainWindowFeedback : public Feedback {
public:
    MainWindowFeedback(Dialogs& dialogs, QWidget* window, QLabel* infoBar, QWidget* gaugePanel, QProgressBar* gauge);

    void setStatus(const std::string& text) override;
    void showGauge(bool visible) override;
    void setGaugeMax(int max) override;
    void setGauge(int position) override;
    // Lets paints and timers run, not the user's input: a command started in the middle of
    // a long operation could act on an archive that is being replaced. At most once a frame:
    // a loop that reports every step (a re-write's entries) sets each text and position at
    // once, and the status line is laid out and painted with the latest of them.
    void processEvents() override;
    bool inEvents() const { return depth_ > 0; }
    void message(const std::string& text) override;
    void error(const std::string& text) override;
    void warning(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    bool askOkCancel(const std::string& text) override;
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& proposal) override;
    // Run before each box is shown (the window gives the program's icon to the first).
    void setBeforeBox(std::function<void()> run) { beforeBox_ = std::move(run); }

private:
    Dialogs& boxes()
    {
        if (beforeBox_)
            beforeBox_();
        return dialogs_;
    }
    Dialogs& dialogs_;
    std::function<void()> beforeBox_;
    QWidget* window_;
    QLabel* infoBar_;
    QWidget* gaugePanel_;
    QProgressBar* gauge_;
    int depth_ = 0;
    QElapsedTimer sinceEvents_;
};

} // namespace tarkun::gui
