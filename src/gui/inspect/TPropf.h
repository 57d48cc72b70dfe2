#pragma once
// File properties dialog (placeholder until the properties view is built).

#include <QDialog>
#include <string>

namespace tarkun::gui {

class TMainServices;

class TPropf : public QDialog {
    Q_OBJECT
public:
    TPropf(TMainServices& services, QWidget* parent = nullptr);
    // Shows the properties of the entry whose row caption is given.
    void ShowProperties(const std::string& caption);

private:
    TMainServices& services_;
};

} // namespace tarkun::gui
