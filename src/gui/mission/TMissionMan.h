#pragma once
// Mission Wizard, modal (placeholder until the wizard is built).

#include <QDialog>

namespace tarkun::gui {

class TMainServices;

class TMissionMan : public QDialog {
    Q_OBJECT
public:
    TMissionMan(TMainServices& services, QWidget* parent = nullptr);
    // The main window's Mission Wizard command: shows the wizard modally through the dialogs seam.
    void RunWizard();

private:
    TMainServices& services_;
};

} // namespace tarkun::gui
