#include "gui/play/PlayWindow.h"

#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
#include "gui/common/Placement.h"
#include "gui/common/TextCodec.h"
#include "hog/NameHelpers.h"
#include "release/MissionInstall.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdlib>

namespace tarkun::gui {

PlayWindow::PlayWindow(MainServices& services, Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services), settings_(settings)
{
    setObjectName(QStringLiteral("PlayWindow"));
    setWindowTitle(tr("Play in game"));
    resize(620, 380);

    pickLabel_ = new QLabel(this);
    pickLabel_->setObjectName(QStringLiteral("PickLabel"));
    pickLabel_->setWordWrap(true);
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("StatusLabel"));
    statusLabel_->setWordWrap(true);

    findingList_ = new QTreeWidget(this);
    findingList_->setObjectName(QStringLiteral("FindingList"));
    findingList_->setHeaderLabels({tr("Severity"), tr("Problem"), tr("What to do")});
    findingList_->setRootIsDecorated(false);
    findingList_->header()->setStretchLastSection(true);
    findingList_->setColumnWidth(0, 80);
    findingList_->setColumnWidth(1, 330);

    windowBox_ = new QCheckBox(tr("In a &window (-window)"), this);
    windowBox_->setChecked(true);
    noTitlesBox_ = new QCheckBox(tr("&No title screens (-notitles)"), this);
    noTitlesBox_->setChecked(true);
    pilotEdit_ = new QLineEdit(this);
    pilotEdit_->setObjectName(QStringLiteral("PilotEdit"));
    pilotEdit_->setPlaceholderText(tr("the game asks"));
    engineLabel_ = new QLabel(this);
    engineLabel_->setObjectName(QStringLiteral("EngineLabel"));
    engineBtn_ = new QPushButton(tr("&Engine..."), this);
    auto* form = new QFormLayout;
    form->addRow(windowBox_);
    form->addRow(noTitlesBox_);
    form->addRow(tr("&Pilot (-pilot):"), pilotEdit_);
    auto* engineRow = new QHBoxLayout;
    engineRow->addWidget(engineLabel_, 1);
    engineRow->addWidget(engineBtn_);
    form->addRow(tr("Engine:"), engineRow);

    playBtn_ = new QPushButton(tr("&Play again"), this);
    stopBtn_ = new QPushButton(tr("&Stop the game"), this);
    closeBtn_ = new QPushButton(tr("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(playBtn_);
    buttons->addWidget(stopBtn_);
    buttons->addWidget(closeBtn_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pickLabel_);
    layout->addWidget(statusLabel_);
    layout->addWidget(findingList_, 1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    process_ = new QProcess(this);
    process_->setProcessChannelMode(QProcess::MergedChannels);
    connect(process_, &QProcess::readyReadStandardOutput, this, &PlayWindow::readOutput);
    connect(process_, &QProcess::finished, this, &PlayWindow::ended);
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            statusLabel_->setText(tr("The game could not be started: %1").arg(process_->errorString()));
            folder_.reset();
            missions_.clear();
            updateButtons();
        }
    });
    connect(playBtn_, &QPushButton::clicked, this, &PlayWindow::play);
    connect(stopBtn_, &QPushButton::clicked, this, [this] { process_->terminate(); });
    connect(closeBtn_, &QPushButton::clicked, this, &QWidget::close);
    connect(engineBtn_, &QPushButton::clicked, this, &PlayWindow::chooseEngine);
    updateButtons();
}

PlayWindow::~PlayWindow()
{
    // The game goes with the program; its folder with it.
    if (process_->state() != QProcess::NotRunning) {
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished(3000);
    }
}

void PlayWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    // Beside the main window where there is room, so both stay in sight.
    if (parentWidget() == nullptr || !placeBeside(*this, *parentWidget()))
        centreOver(*this, parentWidget());
}

bool PlayWindow::isRunning() const
{
    return process_->state() != QProcess::NotRunning;
}

const std::vector<Finding>& PlayWindow::findings() const
{
    static const std::vector<Finding> none;
    return parser_ ? parser_->findings() : none;
}

std::string PlayWindow::missionsFolder() const
{
    return missions_;
}

std::optional<std::string> PlayWindow::engineFor(int game, bool ask)
{
    const char* path = std::getenv("PATH");
    if (const char* fromEnv = std::getenv("TARKUN_ENGINE"); fromEnv != nullptr && *fromEnv != '\0') {
        std::optional<std::string> found = findProgram(fromEnv, path ? path : "");
        if (!found && ask)
            services_.dialogs().error(this, tr("The game engine %1 (from TARKUN_ENGINE) is no program that can be run.")
                                                .arg(QString::fromLocal8Bit(fromEnv)));
        return found;
    }
    const std::string& kept = game == 1 ? settings_.engine1 : settings_.engine2;
    if (!kept.empty())
        if (auto found = findProgram(kept, path ? path : ""))
            return found;
    if (auto found = findProgram(engineProgramName(game), path ? path : ""))
        return found;
    if (!ask)
        return std::nullopt;
    services_.dialogs().message(
        this, tr("The game engine %1 was not found on PATH. Choose the program to run; it is remembered.")
                  .arg(QString::fromStdString(engineProgramName(game))));
    chooseEngine();
    const std::string& chosen = game == 1 ? settings_.engine1 : settings_.engine2;
    if (chosen.empty())
        return std::nullopt;
    return findProgram(chosen, "");
}

void PlayWindow::chooseEngine()
{
    const std::optional<QString> file =
        services_.dialogs().openFile(this, tr("Game engine (%1)").arg(QString::fromStdString(engineProgramName(game_))),
                                     QStringLiteral("/usr/games"), {tr("All files (*)")});
    if (!file)
        return;
    const std::string path = QDir::cleanPath(*file).toStdString();
    if (!findProgram(path, "")) {
        services_.dialogs().error(this, tr("%1 is no program that can be run.").arg(*file));
        return;
    }
    (game_ == 1 ? settings_.engine1 : settings_.engine2) = path;
    try {
        settings_.saveSettings();
    } catch (const FileError& e) {
        services_.dialogs().error(this, QString::fromStdString(e.what()));
    }
    engineLabel_->setText(*file);
}

void PlayWindow::play()
{
    HogArchive& hog = services_.hog();
    if (!hog.isOpen() || isRunning())
        return;
    const std::optional<MissionSource> source = readMissionSource(hog);
    if (!source)
        return;
    game_ = gameOfMission(source->info);
    const std::optional<std::vector<Finding>> doctor = checkMission(hog);
    if (!doctor)
        return;
    size_t errors = 0;
    for (const Finding& f : *doctor)
        errors += f.severity == Severity::Error ? 1 : 0;
    if (errors > 0 &&
        !services_.dialogs().yesNo(this, tr("The mission doctor found %n error(s) in the mission (Tools > Check "
                                            "mission lists them). Play it all the same?",
                                            nullptr, static_cast<int>(errors))))
        return;
    const std::optional<std::string> engine = engineFor(game_, true);
    if (!engine)
        return;
    engineLabel_->setText(QString::fromStdString(*engine));

    folder_ = stagePlay(hog, *source, QDir::tempPath().toStdString(), services_.feedback());
    if (!folder_)
        return;
    missions_ = folder_->missionsFolder;
    PlayOptions options;
    options.window = windowBox_->isChecked();
    options.noTitles = noTitlesBox_->isChecked();
    options.pilot = pilotEdit_->text().trimmed().toStdString();
    QStringList args;
    for (const std::string& a : engineArguments(missions_, options))
        args << QString::fromStdString(a);

    parser_ = std::make_unique<EngineOutputParser>(fileNamePart(hog.fileName()));
    findingList_->clear();
    const std::string name = source->info.longName.empty() ? hogBaseName(hog.fileName()) : source->info.longName;
    pickLabel_->setText(tr("Pick \"%1\" in the game's mission list (New Game).").arg(fromCp1252(name)));
    QString status = tr("The game is running. The archive stays free to edit; the game plays the copy made now.");
    const char* home = std::getenv(engineHomeVariable(game_).c_str());
    const std::string own = engineMissionsFolder(game_, home && *home ? std::optional<std::string>(home) : std::nullopt,
                                                 QDir::homePath().toStdString());
    if (!filesNamedIgnoringCase(own, hogBaseName(hog.fileName()) + ".hog").empty())
        status += QLatin1Char(' ') + tr("%1 holds an installed copy too: the game lists both under the same name. "
                                        "Uninstall it to be sure of playing the copy made now.")
                                         .arg(QString::fromStdString(own));
    statusLabel_->setText(status);
    process_->start(QString::fromStdString(*engine), args);
    updateButtons();
    show();
    raise();
}

void PlayWindow::readOutput()
{
    if (parser_)
        addFindings(parser_->feed(process_->readAllStandardOutput().toStdString()));
}

void PlayWindow::ended(int exitCode, QProcess::ExitStatus status)
{
    readOutput();
    if (parser_)
        addFindings(parser_->finish());
    const bool removed = folder_ ? folder_->temp->remove() : true;
    folder_.reset();
    missions_.clear();
    const int shown = status == QProcess::NormalExit ? exitCode : -1;
    QString text = status == QProcess::NormalExit && exitCode == 0 ? tr("The game ended.")
                   : status == QProcess::NormalExit              ? tr("The game ended with status %1.").arg(exitCode)
                                                                 : tr("The game was stopped or crashed.");
    text += QLatin1Char(' ') + (findings().empty() ? tr("It reported no errors in the mission.")
                                                   : tr("It reported %n error(s) in the mission.", nullptr,
                                                        static_cast<int>(findings().size())));
    if (!removed)
        text += QLatin1Char(' ') + tr("Its temporary folder holds files the game left and was kept.");
    statusLabel_->setText(text);
    updateButtons();
    emit gameEnded(shown);
}

void PlayWindow::addFindings(const std::vector<Finding>& findings)
{
    for (const Finding& f : findings) {
        auto* item = new QTreeWidgetItem(findingList_, {QString::fromLatin1(severityName(f.severity)),
                                                       fromCp1252(f.message), fromCp1252(f.advice)});
        item->setToolTip(1, fromCp1252(f.message));
    }
}

void PlayWindow::updateButtons()
{
    const bool running = isRunning();
    playBtn_->setEnabled(!running);
    stopBtn_->setEnabled(running);
}

} // namespace tarkun::gui
