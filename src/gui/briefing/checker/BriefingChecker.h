#pragma once
// Briefing checker window, modeless: the report of one briefing entry, line by line.

#include <QWidget>
#include <string>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace tarkun::gui {

class MainServices;

class BriefingChecker : public QWidget {
    Q_OBJECT
public:
    BriefingChecker(MainServices& services, QWidget* parent = nullptr);
    // Shows the window and checks the entry whose row caption is given; nothing happens for
    // a name that is not in the archive or does not end in ".txb".
    void checkBriefing(const std::string& caption);

    QPlainTextEdit* reportText_ = nullptr;
    QStatusBar* infoBar_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QPushButton* previewButton_ = nullptr; // the briefing preview on the entry checked last

    static constexpr int DesignWidth = 344;
    static constexpr int DesignHeight = 322;

protected:
    void showEvent(QShowEvent* e) override;
    // Escape closes the window, as it closes the dialogs.
    void keyPressEvent(QKeyEvent* e) override;

private:
    MainServices& services_;
    bool placed_ = false;
    std::string checked_;
};

} // namespace tarkun::gui
