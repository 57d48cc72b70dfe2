#pragma once
// Briefing checker window, modeless: the report of one briefing entry, line by line.

#include <QWidget>
#include <string>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace tarkun::gui {

class TMainServices;

class TTXBCheck : public QWidget {
    Q_OBJECT
public:
    TTXBCheck(TMainServices& services, QWidget* parent = nullptr);
    // Shows the window and checks the entry whose row caption is given; nothing happens for
    // a name that is not in the archive or does not end in ".txb".
    void CheckBriefing(const std::string& caption);

    QPlainTextEdit* MainMemo = nullptr;
    QStatusBar* InfoBar = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* PreviewButton = nullptr; // the briefing preview on the entry checked last

    static constexpr int DesignWidth = 344;
    static constexpr int DesignHeight = 322;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TMainServices& services_;
    bool placed_ = false;
    std::string checked_;
};

} // namespace tarkun::gui
