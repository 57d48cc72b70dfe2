#pragma once
// The main window's File commands Play in game, Install into the game and Release mission:
// each checks that an archive is open and runs its window or dialog.

#include <QObject>

class QWidget;

namespace tarkun {
struct Settings;
}

namespace tarkun::gui {

class MainServices;
class PlayWindow;

class PlayCommands : public QObject {
    Q_OBJECT
public:
    PlayCommands(MainServices& services, Settings& settings, QWidget* window);

    void playInGame();
    void installIntoGame();
    void releaseMission();
    // The play window, made on first use.
    PlayWindow& playWindow();

private:
    MainServices& services_;
    Settings& settings_;
    QWidget* window_;
    PlayWindow* playWindow_ = nullptr;
};

} // namespace tarkun::gui
