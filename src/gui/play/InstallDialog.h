#pragma once
// Install into the game: the open archive's mission, re-written, with its mission file, put
// into the engine's user missions folder (or another folder), or taken out of it again.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarkun::gui {

class MainServices;

class InstallDialog : public QDialog {
    Q_OBJECT
public:
    // folder: the engine's user missions folder for the mission's game.
    InstallDialog(MainServices& services, const QString& folder, QWidget* parent = nullptr);

    QLabel* textLabel_ = nullptr;
    QLineEdit* folderEdit_ = nullptr;
    QPushButton* browseBtn_ = nullptr;
    QPushButton* installBtn_ = nullptr;
    QPushButton* uninstallBtn_ = nullptr;
    QPushButton* cancelBtn_ = nullptr;

    // The missions folder of the mission's game: D1X_REBIRTH_HOME / D2X_REBIRTH_HOME or
    // ~/.d1x-rebirth/ / ~/.d2x-rebirth/, then missions/.
    static QString defaultFolder(int game);

    void install();
    void uninstall();

private:
    MainServices& services_;
};

} // namespace tarkun::gui
