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
    textLabel = new QLabel(tr("%1 is re-written compactly (the archive itself is only read) and put with its "
                              "mission file into this missions folder:")
                               .arg(QString::fromStdString(fileNamePart(archive))),
                           this);
    textLabel->setWordWrap(true);
    folderEdit = new QLineEdit(folder, this);
    folderEdit->setObjectName(QStringLiteral("FolderEdit"));
    browseBtn = new QPushButton(tr("&Browse..."), this);
    installBtn = new QPushButton(tr("&Install"), this);
    installBtn->setDefault(true);
    uninstallBtn = new QPushButton(tr("&Uninstall"), this);
    cancelBtn = new QPushButton(tr("Cancel"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(folderEdit, 1);
    row->addWidget(browseBtn);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(installBtn);
    buttons->addWidget(uninstallBtn);
    buttons->addWidget(cancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textLabel);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(520, sizeHint().height());

    connect(browseBtn, &QPushButton::clicked, this, [this] {
        if (auto f = services_.dialogs().pickFolder(this, tr("Missions folder"), folderEdit->text()))
            folderEdit->setText(*f);
    });
    connect(installBtn, &QPushButton::clicked, this, &InstallDialog::install);
    connect(uninstallBtn, &QPushButton::clicked, this, &InstallDialog::uninstall);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void InstallDialog::install()
{
    HogArchive& hog = services_.hog();
    const std::string folder = folderEdit->text().toStdString();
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
    const std::string folder = folderEdit->text().toStdString();
    const auto removed = uninstallMission(fileNamePart(services_.hog().fileName()), folder, services_.feedback());
    if (!removed)
        return;
    QStringList names;
    for (const std::string& f : *removed)
        names << QString::fromStdString(fileNamePart(f));
    services_.dialogs().message(this, tr("Removed %1 from %2.").arg(names.join(QStringLiteral(", ")), folderEdit->text()));
    accept();
}

} // namespace tarkun::gui
