#pragma once
// Briefing checker window, modeless (placeholder until the checker is built).

#include <QWidget>
#include <string>

namespace tarkun::gui {

class TMainServices;

class TTXBCheck : public QWidget {
    Q_OBJECT
public:
    TTXBCheck(TMainServices& services, QWidget* parent = nullptr);
    // Shows the window and checks the entry whose row caption is given.
    void CheckBriefing(const std::string& caption);

private:
    TMainServices& services_;
};

} // namespace tarkun::gui
