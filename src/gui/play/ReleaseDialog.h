#pragma once
// Release mission: the summary of the zip about to be written (what it holds, the doctor's
// warnings), its name, and the readme to edit before it is packed.

#include "release/MissionRelease.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tarkun::gui {

class MainServices;

class ReleaseDialog : public QDialog {
    Q_OBJECT
public:
    ReleaseDialog(MainServices& services, std::unique_ptr<ReleasePlan> plan, const QString& zipPath,
                  QWidget* parent = nullptr);

    QLabel* summaryLabel_ = nullptr;
    QLineEdit* zipEdit_ = nullptr;
    QPushButton* browseBtn_ = nullptr;
    QPlainTextEdit* readmeEdit_ = nullptr;
    QPushButton* writeBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;

    // Writes the zip with the readme as edited; closes the dialog when it is written.
    void writeZip();

private:
    MainServices& services_;
    std::unique_ptr<ReleasePlan> plan_;
};

} // namespace tarkun::gui
