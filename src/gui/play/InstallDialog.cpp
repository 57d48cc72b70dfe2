#include "gui/play/InstallDialog.h"

#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
#include "gui/common/TextCodec.h"
#include "hog/NameHelpers.h"
#include "release/GameEngine.h"
#include "release/MissionInstall.h"
#include "release/MissionStage.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace tarkun::gui {

QString InstallDialog::defaultFolder(int game)
{
    const char* home = std::getenv(engineHomeVariable(game).c_str());
    std::optional<std::string> value;
    if (home != nullptr && *home != '\0')
        value = home;
    return QString::fromStdString(engineMissionsFolder(game, value, QDir::homePath().toStdString()));
}

InstallDialog::InstallDialog(MainServices& services, const QString& folder, QWidget* parent)
    : QDialog(parent), services_(services)
{
    setObjectName(QStringLiteral("InstallDialog"));
    setWindowTitle(tr("Install into the game"));
    const std::string& archive = services_.hog().fileName();
    textLabel_ = new QLabel(tr("%1 is re-written compactly (the archive itself is only read) and put with its "
                              "mission file into this missions folder:")
                               .arg(QString::fromStdString(fileNamePart(archive))),
                           this);
    textLabel_->setWordWrap(true);
    folderEdit_ = new QLineEdit(folder, this);
    folderEdit_->setObjectName(QStringLiteral("FolderEdit"));
    browseBtn_ = new QPushButton(tr("&Browse..."), this);
    installBtn_ = new QPushButton(tr("&Install"), this);
    installBtn_->setDefault(true);
    uninstallBtn_ = new QPushButton(tr("&Uninstall"), this);
    cancelBtn_ = new QPushButton(tr("Cancel"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(folderEdit_, 1);
    row->addWidget(browseBtn_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(installBtn_);
    buttons->addWidget(uninstallBtn_);
    buttons->addWidget(cancelBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textLabel_);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(520, sizeHint().height());

    connect(browseBtn_, &QPushButton::clicked, this, [this] {
        if (auto f = services_.dialogs().pickFolder(this, tr("Missions folder"), folderEdit_->text()))
            folderEdit_->setText(*f);
    });
    connect(installBtn_, &QPushButton::clicked, this, &InstallDialog::install);
    connect(uninstallBtn_, &QPushButton::clicked, this, &InstallDialog::uninstall);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void InstallDialog::install()
{
    HogArchive& hog = services_.hog();
    const std::string folder = folderEdit_->text().toStdString();
    const std::optional<MissionSource> source = readMissionSource(hog);
    if (!source)
        return;
    bool force = false;
    if (const std::string conflict = installConflict(folder, fileNamePart(hog.fileName()), source->info.longName);
        !conflict.empty()) {
        if (!services_.dialogs().yesNo(this, fromCp1252(conflict) + tr(". Replace it?")))
            return;
        force = true;
    }
    const std::optional<InstallResult> done = installMission(hog, folder, force);
    if (!done)
        return;
    services_.dialogs().message(this, tr("%1 %2 and %3 in %4.")
                                          .arg(done->replaced ? tr("Replaced") : tr("Installed"))
                                          .arg(QString::fromStdString(fileNamePart(done->archivePath)))
                                          .arg(QString::fromStdString(fileNamePart(done->missionPath)))
                                          .arg(QString::fromStdString(fileSystemFolder(done->archivePath))));
    accept();
}

void InstallDialog::uninstall()
{
    const std::string folder = folderEdit_->text().toStdString();
    const auto removed = uninstallMission(fileNamePart(services_.hog().fileName()), folder, services_.feedback());
    if (!removed)
        return;
    QStringList names;
    for (const std::string& f : *removed)
        names << QString::fromStdString(fileNamePart(f));
    services_.dialogs().message(this, tr("Removed %1 from %2.").arg(names.join(QStringLiteral(", ")), folderEdit_->text()));
    accept();
}

} // namespace tarkun::gui
