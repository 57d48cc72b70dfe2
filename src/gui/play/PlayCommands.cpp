#include "gui/play/PlayCommands.h"

#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
#include "gui/common/TextCodec.h"
#include "gui/play/InstallDialog.h"
#include "gui/play/PlayWindow.h"
#include "gui/play/ReleaseDialog.h"
#include "hog/NameHelpers.h"
#include "release/MissionRelease.h"
#include "release/MissionStage.h"

#include <QDir>

namespace tarkun::gui {

PlayCommands::PlayCommands(MainServices& services, Settings& settings, QWidget* window)
    : QObject(window), services_(services), settings_(settings), window_(window)
{
}

PlayWindow& PlayCommands::playWindow()
{
    if (playWindow_ == nullptr)
        playWindow_ = new PlayWindow(services_, settings_, window_);
    return *playWindow_;
}

void PlayCommands::playInGame()
{
    if (!services_.hog().isOpen() || services_.busy())
        return;
    if (playWindow().isRunning()) {
        playWindow_->show();
        playWindow_->raise();
        return;
    }
    playWindow_->play();
}

void PlayCommands::installIntoGame()
{
    HogArchive& hog = services_.hog();
    if (!hog.isOpen() || services_.busy())
        return;
    const std::optional<MissionSource> source = readMissionSource(hog);
    if (!source)
        return;
    InstallDialog dialog(services_, InstallDialog::defaultFolder(gameOfMission(source->info)), window_);
    services_.dialogs().exec(dialog);
}

void PlayCommands::releaseMission()
{
    HogArchive& hog = services_.hog();
    if (!hog.isOpen() || services_.busy())
        return;
    std::unique_ptr<ReleasePlan> plan = prepareRelease(hog, QDir::tempPath().toStdString());
    services_.feedback().setStatus("");
    if (!plan)
        return;
    if (plan->hasError()) {
        QStringList lines;
        for (const Finding& f : plan->findings)
            if (f.severity == Severity::Error)
                lines << QStringLiteral("- ") + fromCp1252(f.message);
        services_.dialogs().error(window_, tr("The mission doctor found errors; no zip is written:\n%1")
                                               .arg(lines.join(QLatin1Char('\n'))));
        return;
    }
    const std::string zip = folderPart(hog.fileName()) + hogBaseName(hog.fileName()) + ".zip";
    ReleaseDialog dialog(services_, std::move(plan), QString::fromStdString(zip), window_);
    services_.dialogs().exec(dialog);
}

} // namespace tarkun::gui
