#pragma once
// Play in game: the open archive's mission copied into a private missions folder, the game
// engine started on it as a separate process, and the engine's complaints about the mission
// listed as they come. Modeless: the main window goes on working while the game runs.

#include "doctor/MissionDoctor.h"
#include "release/EngineOutput.h"
#include "release/GameEngine.h"
#include "release/MissionStage.h"

#include <QProcess>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tarkun {
struct Settings;
}

namespace tarkun::gui {

class MainServices;

class PlayWindow : public QWidget {
    Q_OBJECT
public:
    PlayWindow(MainServices& services, Settings& settings, QWidget* parent = nullptr);
    ~PlayWindow() override;

    // Checks the mission, copies it and starts the engine; shows the window.
    void play();
    bool isRunning() const;
    const std::vector<Finding>& findings() const;
    // The missions folder of the running game (empty when none runs).
    std::string missionsFolder() const;

    QLabel* pickLabel_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QTreeWidget* findingList_ = nullptr;
    QCheckBox* windowBox_ = nullptr;
    QCheckBox* noTitlesBox_ = nullptr;
    QLineEdit* pilotEdit_ = nullptr;
    QLabel* engineLabel_ = nullptr;
    QPushButton* engineBtn_ = nullptr;
    QPushButton* playBtn_ = nullptr;
    QPushButton* stopBtn_ = nullptr;
    QPushButton* closeBtn_ = nullptr;

signals:
    // The engine ended and its folder was removed.
    void gameEnded(int exitStatus);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The engine for the game: TARKUN_ENGINE, the settings, PATH, or asked for (and kept).
    std::optional<std::string> engineFor(int game, bool ask);
    void chooseEngine();
    void readOutput();
    void ended(int exitCode, QProcess::ExitStatus status);
    void addFindings(const std::vector<Finding>& findings);
    void updateButtons();

    MainServices& services_;
    Settings& settings_;
    QProcess* process_ = nullptr;
    std::optional<PlayFolder> folder_;
    std::unique_ptr<EngineOutputParser> parser_;
    std::string missions_;
    int game_ = 2;
    bool placed_ = false;
};

} // namespace tarkun::gui
