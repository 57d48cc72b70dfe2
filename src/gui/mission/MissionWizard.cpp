#include "gui/mission/MissionWizard.h"
#include "gui/common/Placement.h"
#include "gui/common/WizardFrame.h"

#include "common/File.h"
#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
#include "gui/common/TextCodec.h"
#include "gui/mission/MissionBanner.h"
#include "gui/mission/RadioGroup.h"
#include "gui/mission/UpDownButtons.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "mission/MissionFile.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace tarkun::gui {

namespace {

constexpr int NameRole = Qt::UserRole; // the entry name's bytes

const char* const ModeBoxNames[MissionModeCount] = {"NormalBox", "AnarchyBox", "TeamAnarchyBox", "RoboAnarchyBox",
                                                    "CoOpBox",   "FlagBox",    "HoardBox",       "TeamHoardBox"};
const char* const ModeCaptions[MissionModeCount] = {"Single Player", "Anarchy", "Team Anarchy", "Robo Anarchy",
                                                    "Co-Op",         "Flag",    "Hoard",        "Team Hoard"};

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The row of a list's selected item, -1 when none is selected.
int selectedRow(const QListWidget* list)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

void ClearSelection(QListWidget* list)
{
    list->clearSelection();
    list->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
}

std::string itemName(const QListWidgetItem* item)
{
    return item->data(NameRole).toByteArray().toStdString();
}

QListWidgetItem* nameItem(const std::string& name)
{
    auto* item = new QListWidgetItem(fromCp1252(name));
    item->setData(NameRole, QByteArray::fromStdString(name));
    return item;
}

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString displayPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Memo lines as a list of lines: no text gives none, a final line break adds none.
std::vector<std::string> memoLines(const QPlainTextEdit* memo)
{
    std::vector<std::string> lines;
    const QString text = memo->toPlainText();
    if (text.isEmpty())
        return lines;
    QStringList parts = text.split(QLatin1Char('\n'));
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    for (const QString& p : parts)
        lines.push_back(toCp1252(p));
    return lines;
}

} // namespace

MissionWizard::MissionWizard(MainServices& services, QWidget* parent)
    : QDialog(parent), services_(services), info_(services.missionSession().info)
{
    setObjectName(QStringLiteral("MissionMan"));
    setWindowTitle(tr("Mission Wizard!"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint);

    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("Pages"));
    pages->addWidget(buildTypePage());
    pages->addWidget(buildLevelsPage());
    pages->addWidget(buildLinkPage());
    pages->addWidget(buildDetails1());
    pages->addWidget(buildDetails2());
    pages->addWidget(buildFinishPage());

    // The window keeps one size; the content's minimum wins where the fonts ask for more.
    const WizardButtons b = buildWizardFrame(*this, missionBannerPixmap(),
                                              QSize(MissionBannerWidth, MissionBannerHeight), pages, "HelpBtn",
                                              QSize(385, 254));
    helpBtn = b.help;
    backBtn = b.back;
    nextBtn = b.next;
    cancelBtn = b.cancel;
    typing_ = b.typing;
    finishBtn = b.finish;
    connect(helpBtn, &QPushButton::clicked, this, &MissionWizard::showHelp);
    connect(backBtn, &QPushButton::clicked, this, &MissionWizard::goToPreviousPage);
    connect(nextBtn, &QPushButton::clicked, this, &MissionWizard::goToNextPage);
    connect(cancelBtn, &QPushButton::clicked, this, &MissionWizard::cancelWizard);
    connect(finishBtn, &QPushButton::clicked, this, &MissionWizard::finishWizard);

}

QWidget* MissionWizard::buildTypePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TypePage"));
    descentVersion = new RadioGroup(tr("Pick a Descent version:"),
                                     {tr("Descent I"), tr("Descent II"), tr("Vertigo")},
                                     page);
    descentVersion->setObjectName(QStringLiteral("DescentVersion"));
    descentVersion->nameButtons();
    msnType = new RadioGroup(tr("Mission type:"),
                              {tr("Multi && Single player"), tr("Multiple player only")}, page);
    msnType->setObjectName(QStringLiteral("MsnType"));
    msnType->nameButtons();
    msnLongName = new QLineEdit(page);
    msnLongName->setObjectName(QStringLiteral("MsnLongName"));
    auto* label = new QLabel(tr("Descriptive mission name:"), page);
    label->setBuddy(msnLongName);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(descentVersion);
    layout->addWidget(msnType);
    layout->addStretch(1);
    layout->addWidget(label);
    layout->addWidget(msnLongName);
    return page;
}

QWidget* MissionWizard::buildLevelsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("LevelsPage"));
    regularList = new QListWidget(page);
    regularList->setObjectName(QStringLiteral("RegularList"));
    secretList = new QListWidget(page);
    secretList->setObjectName(QStringLiteral("SecretList"));
    makeSecret = new QPushButton(QStringLiteral(">"), page);
    makeSecret->setObjectName(QStringLiteral("MakeSecret"));
    makeSecret->setToolTip(tr("Make selected level a secret level"));
    notASecret = new QPushButton(QStringLiteral("<"), page);
    notASecret->setObjectName(QStringLiteral("NotASecret"));
    notASecret->setToolTip(tr("Oops! Not a secret"));
    spinButton1 = new UpDownButtons(page);
    spinButton1->setObjectName(QStringLiteral("SpinButton1"));
    for (QPushButton* b : {makeSecret, notASecret}) {
        b->setFixedSize(26, 24);
        b->setAutoDefault(false);
    }
    for (QListWidget* l : {regularList, secretList}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setMinimumWidth(80);
    }
    connect(regularList, &QListWidget::itemSelectionChanged, this, &MissionWizard::updateMakeSecretButton);
    connect(secretList, &QListWidget::itemSelectionChanged, this, &MissionWizard::updateNotASecretButton);
    connect(makeSecret, &QPushButton::clicked, this, &MissionWizard::moveToSecretLevels);
    connect(notASecret, &QPushButton::clicked, this, &MissionWizard::moveToRegularLevels);
    connect(spinButton1, &UpDownButtons::upClicked, this, &MissionWizard::moveLevelUp);
    connect(spinButton1, &UpDownButtons::downClicked, this, &MissionWizard::moveLevelDown);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(tr("Normal levels:"), page), 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Secret levels"), page), 0, 3);
    grid->addWidget(regularList, 1, 0);
    grid->addWidget(spinButton1, 1, 1, Qt::AlignVCenter);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(makeSecret);
    moves->addWidget(notASecret);
    moves->addStretch(1);
    grid->addLayout(moves, 1, 2);
    grid->addWidget(secretList, 1, 3);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(wrappedLabel(QStringLiteral("Move the levels that are secret to the secret list.  Use the up "
                                                  "and down arrows to change the order of the levels"),
                                   page));
    layout->addLayout(grid, 1);
    return page;
}

QWidget* MissionWizard::buildLinkPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("LevelstoSecrets"));
    regularList2 = new QListWidget(page);
    regularList2->setObjectName(QStringLiteral("RegularList2"));
    secretCombo = new QListWidget(page);
    secretCombo->setObjectName(QStringLiteral("SecretCombo"));
    for (QListWidget* l : {regularList2, secretCombo}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setMinimumWidth(80);
    }
    setBtn = new QPushButton(QStringLiteral("<"), page);
    setBtn->setObjectName(QStringLiteral("SetBtn"));
    setBtn->setFixedSize(26, 24);
    setBtn->setAutoDefault(false);
    connect(setBtn, &QPushButton::clicked, this, &MissionWizard::linkSecretLevel);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(tr("Normal levels:"), page), 0, 0);
    grid->addWidget(new QLabel(tr("Secret levels:"), page), 0, 2);
    grid->addWidget(regularList2, 1, 0);
    grid->addWidget(setBtn, 1, 1, Qt::AlignVCenter);
    grid->addWidget(secretCombo, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 2);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(wrappedLabel(QStringLiteral("Click on the level you want to 'link' to a secret level in the "
                                                  "'Normal levels' box, and choose the secret level you want in the "
                                                  "'Secret levels' list, then click '<'"),
                                   page));
    layout->addLayout(grid, 1);
    return page;
}

QWidget* MissionWizard::buildDetails1()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Details1"));
    auto edit = [page](QLineEdit*& e, const char* name) {
        e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
    };
    edit(realNameBox, "RealNameBox");
    edit(eMailBox, "EMailBox");
    edit(homePageBox, "HomePageBox");
    edit(editorsBox, "EditorsBox");
    edit(revisionBox, "RevisionBox");
    revisionBox->setMaximumWidth(60);
    multiAuthorBox = new QCheckBox(tr("Multi Author"), page);
    multiAuthorBox->setObjectName(QStringLiteral("MultiAuthorBox"));
    rfcBox = new QCheckBox(tr("RFC"), page);
    rfcBox->setObjectName(QStringLiteral("RFCBox"));
    rfcBox->setToolTip(tr("Request For Comments"));
    commentsBox = new QPlainTextEdit(page);
    commentsBox->setObjectName(QStringLiteral("CommentsBox"));
    commentsBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    commentsBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Real name:", realNameBox}, {"E-Mail address:", eMailBox}, {"Homepage:", homePageBox},
        {"Editors used:", editorsBox}};
    int r = 0;
    for (const auto& [caption, box] : rows) {
        auto* label = new QLabel(QLatin1String(caption), page);
        label->setBuddy(box);
        grid->addWidget(label, r, 0);
        grid->addWidget(box, r, 1);
        ++r;
    }
    auto* revision = new QHBoxLayout;
    revision->setSpacing(6);
    revision->addWidget(revisionBox);
    revision->addWidget(multiAuthorBox);
    revision->addWidget(rfcBox);
    revision->addStretch(1);
    auto* revisionLabel = new QLabel(tr("Revision:"), page);
    revisionLabel->setBuddy(revisionBox);
    grid->addWidget(revisionLabel, r, 0);
    grid->addLayout(revision, r, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(tr("General Mission Comments:"), page));
    layout->addWidget(commentsBox, 1);
    return page;
}

QWidget* MissionWizard::buildDetails2()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Details2"));
    auto* works = new QGroupBox(tr("Will work with:"), page);
    canCoOpBox = new QCheckBox(tr("Co-Op"), works);
    canCoOpBox->setObjectName(QStringLiteral("CanCoOpBox"));
    canFlagBox = new QCheckBox(tr("Flag/Hoard/Team Hoard"), works);
    canFlagBox->setObjectName(QStringLiteral("CanFlagBox"));
    auto* worksLayout = new QVBoxLayout(works);
    worksLayout->setContentsMargins(6, 2, 6, 2);
    worksLayout->setSpacing(0);
    worksLayout->addWidget(canCoOpBox);
    worksLayout->addWidget(canFlagBox);
    connect(canCoOpBox, &QCheckBox::clicked, this, &MissionWizard::updateCoOpModes);
    connect(canFlagBox, &QCheckBox::clicked, this, &MissionWizard::updateFlagModes);

    auto* intended = new QGroupBox(tr("Intended for:"), page);
    auto* grid = new QGridLayout(intended);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < MissionModeCount; ++i) {
        modeBoxes[i] = new QCheckBox(QLatin1String(ModeCaptions[i]), intended);
        modeBoxes[i]->setObjectName(QLatin1String(ModeBoxNames[i]));
        grid->addWidget(modeBoxes[i], i % 4, i / 4);
    }

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(works);
    layout->addWidget(intended);
    layout->addStretch(1);
    return page;
}

QWidget* MissionWizard::buildFinishPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Finish"));
    makeBriefingBox = new QCheckBox(tr("Auto-generate a briefing"), page);
    makeBriefingBox->setObjectName(QStringLiteral("MakeBriefingBox"));
    useBriefWizBox = new QCheckBox(tr("Employ the Briefing Wizard"), page);
    useBriefWizBox->setObjectName(QStringLiteral("UseBriefWizBox"));
    autosaveBox = new QCheckBox(tr("Auto-save mission file"), page);
    autosaveBox->setObjectName(QStringLiteral("AutosaveBox"));
    connect(makeBriefingBox, &QCheckBox::clicked, this, &MissionWizard::updateBriefingChoices);

    auto* note = wrappedLabel(QStringLiteral("NOTE:  If you do not choose auto-save, then you *must* save the mission "
                                             "file with the same name as the HOG, or it won't work."),
                              page);
    note->setObjectName(QStringLiteral("NoteLabel"));
    QPalette red = note->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    note->setPalette(red);

    auto* indent = new QHBoxLayout;
    indent->setContentsMargins(18, 0, 0, 0);
    indent->addWidget(useBriefWizBox);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(wrappedLabel(QStringLiteral("The mission file is complete.  Click 'Finish' and save the mission "
                                                  "file with the same name as the HOG in the same directory.  A copy  "
                                                  "of the Mission file will be placed in the HOG file for backup."),
                                   page));
    layout->addSpacing(4);
    layout->addWidget(makeBriefingBox);
    layout->addLayout(indent);
    layout->addWidget(autosaveBox);
    layout->addSpacing(4);
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

void MissionWizard::runWizard()
{
    if (!services_.hog().isOpen())
        return;
    prepareToShow();
    services_.dialogs().exec(*this);
}

void MissionWizard::prepareToShow()
{
    HogArchive& hog = services_.hog();

    resetMissionInfo(info_);
    pages->setCurrentIndex(TypePageNo);
    regularList->clear();
    secretList->clear();
    regularList2->clear();
    secretCombo->clear();
    commentsBox->clear();
    backBtn->setEnabled(false);
    nextBtn->setEnabled(true);
    finishBtn->setVisible(true);
    finishBtn->setEnabled(false);
    cancelBtn->setVisible(true);
    makeSecret->setEnabled(false);
    notASecret->setEnabled(false);
    setBtn->setEnabled(true);
    spinButton1->setEnabled(true);
    autosaveBox->setChecked(true);
    makeBriefingBox->setChecked(true);
    useBriefWizBox->setEnabled(true);
    useBriefWizBox->setChecked(true);

    info_.longName = hogBaseName(hog.fileName()) + " mission";

    for (int i = 1; i <= hog.entryCount(); ++i) {
        const std::string& name = hog.entry(i).name;
        if (name.empty() || name[0] == StaleMarker)
            continue;
        const std::string ext = extensionOf(name);
        if (ext == "RL2" || ext == "RDL")
            regularList->addItem(nameItem(name));
    }
    info_.levels.clear();
    syncLevelTexts();

    // Carried-over lines were dropped by the reset above.
    links_.clear();
    if (std::optional<MissionFileLocation> found = findMissionFile(hog)) {
        readMissionFile(found->path, found->version, info_, services_.feedback());
        if (found->temporary)
            removeFile(found->path);
        arrangeFromMissionFile();
    }
    infoToControls();
    applyModeRules();
    typing_->start();
}

void MissionWizard::arrangeFromMissionFile()
{
    std::vector<QListWidgetItem*> archive;
    while (regularList->count() > 0)
        archive.push_back(regularList->takeItem(0));
    const auto take = [&archive](const std::string& name) -> QListWidgetItem* {
        for (auto it = archive.begin(); it != archive.end(); ++it) {
            if (sameName(itemName(*it), name)) {
                QListWidgetItem* item = *it;
                archive.erase(it);
                return item;
            }
        }
        return nullptr;
    };
    for (const LevelRow& level : info_.levels)
        if (QListWidgetItem* item = take(level.name))
            regularList->addItem(item);
    for (const std::string& secret : info_.secretLevels) {
        if (QListWidgetItem* item = take(secret)) {
            insertSecret(item->text(), item->data(NameRole).toByteArray());
            delete item;
        }
    }
    for (QListWidgetItem* item : archive)
        regularList->addItem(item);
    for (const LevelRow& level : info_.levels)
        if (level.secretLink >= 0 && level.secretLink < static_cast<int>(info_.secretLevels.size()))
            links_[asciiLower(level.name)] = info_.secretLevels[static_cast<size_t>(level.secretLink)];
    // The level table is rebuilt from the lists when the linking page is entered.
    info_.levels.clear();
    info_.secretLevels.clear();
}

void MissionWizard::infoToControls()
{
    descentVersion->setItemIndex(static_cast<int>(info_.version));
    msnType->setItemIndex(static_cast<int>(info_.missionType));
    msnLongName->setText(fromCp1252(info_.longName));
    realNameBox->setText(fromCp1252(info_.author));
    eMailBox->setText(fromCp1252(info_.eMail));
    homePageBox->setText(fromCp1252(info_.webSite));
    editorsBox->setText(fromCp1252(info_.editors));
    revisionBox->setText(fromCp1252(info_.revision));
    multiAuthorBox->setChecked(info_.multiAuthor);
    rfcBox->setChecked(info_.wantFeedback);
    QStringList comments;
    for (const std::string& line : info_.comments)
        comments << fromCp1252(line);
    // A final empty comment line needs a line break of its own: memoLines drops the last one.
    QString memo = comments.join(QLatin1Char('\n'));
    if (!info_.comments.empty() && info_.comments.back().empty())
        memo += QLatin1Char('\n');
    commentsBox->setPlainText(memo);
    canCoOpBox->setChecked(info_.coOpSupported);
    canFlagBox->setChecked(info_.flagSupported);
    for (int i = 0; i < MissionModeCount; ++i)
        modeBoxes[i]->setChecked(info_.modes[static_cast<size_t>(i)]);
}

void MissionWizard::controlsToInfo()
{
    info_.version = static_cast<DescentVersion>(std::max(0, descentVersion->itemIndex()));
    info_.missionType = static_cast<MissionType>(std::max(0, msnType->itemIndex()));
    info_.longName = toCp1252(msnLongName->text());
    info_.author = toCp1252(realNameBox->text());
    info_.eMail = toCp1252(eMailBox->text());
    info_.webSite = toCp1252(homePageBox->text());
    info_.editors = toCp1252(editorsBox->text());
    info_.revision = toCp1252(revisionBox->text());
    info_.multiAuthor = multiAuthorBox->isChecked();
    info_.wantFeedback = rfcBox->isChecked();
    info_.comments = memoLines(commentsBox);
    info_.coOpSupported = canCoOpBox->isChecked();
    info_.flagSupported = canFlagBox->isChecked();
    for (int i = 0; i < MissionModeCount; ++i)
        info_.modes[static_cast<size_t>(i)] = modeBoxes[i]->isChecked();
    info_.restoreInvariants();
}

void MissionWizard::syncLevelTexts()
{
    services_.missionSession().levelTexts.clear();
    for (int i = 0; i < regularList2->count(); ++i)
        services_.missionSession().levelTexts.push_back(toCp1252(regularList2->item(i)->text()));
}

void MissionWizard::goToNextPage()
{
    const int page = pages->currentIndex();
    if (page >= FinishNo)
        return;
    backBtn->setEnabled(true);
    enterPage(page + 1);
    if (pages->currentIndex() == FinishNo)
        nextBtn->setEnabled(false);
}

void MissionWizard::goToPreviousPage()
{
    finishBtn->setEnabled(false);
    int page = pages->currentIndex() - 1;
    if (page < TypePageNo)
        return;
    if (page > TypePageNo)
        nextBtn->setEnabled(true);
    if (page == TypePageNo)
        backBtn->setEnabled(false);
    if (page == LinkPageNo && secretCombo->count() == 0)
        page = LevelsPageNo;
    pages->setCurrentIndex(page);
}

void MissionWizard::enterPage(int page)
{
    finishBtn->setEnabled(false);
    if (page == LinkPageNo) {
        regularList2->clear();
        secretCombo->clear();
        info_.levels.clear();
        info_.secretLevels.clear();
        for (int i = 0; i < regularList->count(); ++i) {
            std::string name = itemName(regularList->item(i));
            regularList2->addItem(nameItem(name));
            info_.levels.push_back({name.substr(0, MaxLevelNameSize), -1});
        }
        for (int i = 0; i < secretList->count(); ++i) {
            std::string name = itemName(secretList->item(i));
            secretCombo->addItem(nameItem(name));
            info_.secretLevels.push_back(name);
        }
        // Links made before (read from the mission file or set here) stay while both of
        // their levels are still in their lists; the others are forgotten.
        std::map<std::string, std::string> kept;
        for (size_t i = 0; i < info_.levels.size(); ++i) {
            const std::string key = asciiLower(itemName(regularList2->item(static_cast<int>(i))));
            const auto link = links_.find(key);
            if (link == links_.end())
                continue;
            for (size_t k = 0; k < info_.secretLevels.size(); ++k) {
                if (sameName(info_.secretLevels[k], link->second)) {
                    info_.levels[i].secretLink = static_cast<int>(k);
                    QListWidgetItem* item = regularList2->item(static_cast<int>(i));
                    item->setText(fromCp1252(itemName(item)) + QStringLiteral(" -> ") + QString::number(k + 1));
                    kept.insert(*link);
                    break;
                }
            }
        }
        links_ = std::move(kept);
        syncLevelTexts();
        if (secretCombo->count() == 0) {
            enterPage(Details1No);
            return;
        }
    }
    if (page == FinishNo)
        finishBtn->setEnabled(true);
    pages->setCurrentIndex(page);
}

void MissionWizard::updateMakeSecretButton()
{
    makeSecret->setEnabled(selectedRow(regularList) >= 0);
}

void MissionWizard::updateNotASecretButton()
{
    notASecret->setEnabled(selectedRow(secretList) >= 0);
}

void MissionWizard::insertSecret(const QString& text, const QByteArray& name)
{
    const std::string key = asciiLower(name.toStdString());
    int at = 0;
    while (at < secretList->count() && asciiLower(itemName(secretList->item(at))) <= key)
        ++at;
    auto* item = new QListWidgetItem(text);
    item->setData(NameRole, name);
    secretList->insertItem(at, item);
}

void MissionWizard::moveToSecretLevels()
{
    const int row = selectedRow(regularList);
    if (row < 0)
        return;
    {
        const QSignalBlocker block(regularList);
        QListWidgetItem* item = regularList->takeItem(row);
        insertSecret(item->text(), item->data(NameRole).toByteArray());
        delete item;
        ClearSelection(regularList);
    }
    makeSecret->setEnabled(selectedRow(regularList) >= 0 && regularList->count() > 0);
}

void MissionWizard::moveToRegularLevels()
{
    const int row = selectedRow(secretList);
    if (row < 0)
        return;
    {
        const QSignalBlocker block(secretList);
        QListWidgetItem* item = secretList->takeItem(row);
        regularList->addItem(item);
        ClearSelection(secretList);
    }
    notASecret->setEnabled(selectedRow(secretList) >= 0 && secretList->count() > 0);
}

void MissionWizard::moveLevelUp()
{
    const int row = selectedRow(regularList);
    if (row <= 0)
        return;
    QListWidgetItem* item = regularList->takeItem(row);
    regularList->insertItem(row - 1, item);
    regularList->setCurrentRow(row - 1);
}

void MissionWizard::moveLevelDown()
{
    const int row = selectedRow(regularList);
    if (row < 0 || row >= regularList->count() - 1)
        return;
    QListWidgetItem* item = regularList->takeItem(row);
    regularList->insertItem(row + 1, item);
    regularList->setCurrentRow(row + 1);
}

void MissionWizard::linkSecretLevel()
{
    const int row = selectedRow(regularList2);
    if (row < 0 || row >= static_cast<int>(info_.levels.size()))
        return;
    const int link = selectedRow(secretCombo);
    LevelRow& level = info_.levels[static_cast<size_t>(row)];
    level.secretLink = link;
    const std::string key = asciiLower(itemName(regularList2->item(row)));
    if (link >= 0)
        links_[key] = itemName(secretCombo->item(link));
    else
        links_.erase(key);
    regularList2->item(row)->setText(fromCp1252(itemName(regularList2->item(row))) + QStringLiteral(" -> ") +
                                     QString::number(link + 1));
    syncLevelTexts();
}

void MissionWizard::applyModeRules()
{
    const bool flag = canFlagBox->isChecked();
    for (int mode : {ModeFlag, ModeHoard, ModeTeamHoard}) {
        modeBoxes[mode]->setEnabled(flag);
        if (!flag)
            modeBoxes[mode]->setChecked(false);
    }
    const bool coop = canCoOpBox->isChecked();
    modeBoxes[ModeCoOp]->setEnabled(coop);
    if (!coop)
        modeBoxes[ModeCoOp]->setChecked(false);
    for (int mode : {ModeSinglePlayer, ModeAnarchy, ModeTeamAnarchy, ModeRoboAnarchy})
        modeBoxes[mode]->setEnabled(true);
}

void MissionWizard::updateCoOpModes()
{
    applyModeRules();
}

void MissionWizard::updateFlagModes()
{
    applyModeRules();
}

void MissionWizard::updateBriefingChoices()
{
    useBriefWizBox->setEnabled(makeBriefingBox->isChecked());
}

bool MissionWizard::chooseSavePath(std::string& path)
{
    const QStringList filters = {tr("Descent mission file (*.msn *.MSN)"),
                                 tr("Descent II mission file (*.mn2 *.MN2)")};
    const QString folder = displayPath(folderPart(path));
    const QString proposed = displayPath(fileNamePart(path));
    for (;;) {
        std::optional<SaveChoice> choice =
            services_.dialogs().saveFile(this, tr("Save As"), folder, proposed, filters);
        if (!choice || choice->path.isEmpty())
            return false;
        std::string chosen = localPath(choice->path);
        if (fileNamePart(chosen).find('.') == std::string::npos)
            chosen += ".mn2";
        if (fileExists(chosen) &&
            !services_.dialogs().yesNo(this, displayPath(chosen) +
                                                 tr(" already exists.\nDo you want to replace it?")))
            continue;
        path = chosen;
        return true;
    }
}

void MissionWizard::finishWizard()
{
    controlsToInfo();
    HogArchive& hog = services_.hog();
    const std::string ext = info_.version == DescentVersion::Descent1 ? ".MSN" : ".MN2";
    std::string path = missionFilePathFor(hog.fileName(), ext);

    bool outcome = false;
    do {
        if (!autosaveBox->isChecked() && !chooseSavePath(path))
            break;
        std::string error;
        if (!writeMissionFile(info_, hog, path, services_.todayText(), &error)) {
            services_.dialogs().error(this, QString::fromLocal8Bit(error.c_str()));
            break;
        }

        // The copy inside the archive, under the name the archive will store it by.
        const std::string entry = fileNamePart(spacesToUnderscores(fileNamePart(path))).substr(0, NameFieldSize - 1);
        // Asked before the lock is taken: no other program waits on the user's answer.
        const bool asked = hog.indexOf(entry) > 0;
        if (asked && !services_.dialogs().yesNo(this, QStringLiteral("You already have a mission file in your "
                                                                      "HOG.\nDo you want to overwrite it?")))
            break;
        bool added = false;
        {
            // One writer from the lookup of the old copy to its retirement.
            HogArchive::WriteLock lock(hog);
            if (!lock)
                break;
            // Add first, then name it and retire the old copy: a failure on the way leaves
            // the archive's copy the one read.
            const int before = hog.entryCount();
            added = hog.addFile(path) && hog.entryCount() == before + 1;
            const int old = added ? hog.indexOf(entry) : -1;
            if (added && old > 0 && old < hog.entryCount()) {
                if (!asked) {
                    // Another program put one there since: not overwritten unasked.
                    hog.deleteIndex(hog.entryCount());
                    services_.feedback().error("The mission file was not added: another program added " + entry +
                                               " to " + hog.fileName() + " meanwhile.");
                    added = false;
                } else
                    added = hog.replaceWithAdded(hog.entryCount(), old, entry);
            }
        }
        if (!added)
            break;
        outcome = true;

        if (makeBriefingBox->isChecked()) {
            services_.missionSession().missionWritten = true;
            runBriefingWizard(path);
        }
        // Where everything went, and what the Sort options box that follows does.
        const std::string& briefing = services_.missionSession().briefing.name;
        QString where = tr("The mission file is %1; a copy of it is in %2 as %3.")
                            .arg(QString::fromLocal8Bit(path.c_str()), fromCp1252(hog.fileName()), fromCp1252(entry));
        if (makeBriefingBox->isChecked() && !briefing.empty() && hog.indexOf(briefing) > 0)
            where += tr("\nThe briefing is in %1 as %2.").arg(fromCp1252(hog.fileName()), fromCp1252(briefing));
        where += tr("\nNext, Sort options: OK there re-writes %1 (deleted copies are dropped); Cancel leaves it as it "
                    "is.")
                     .arg(fromCp1252(hog.fileName()));
        services_.dialogs().message(this, where);
        services_.reWriteHog();
    } while (false);
    services_.missionSession().missionWritten = outcome;
    accept();
}

std::string MissionWizard::briefingNameFor(const std::string& missionPath)
{
    return asciiLower(gameBriefingName(missionPath));
}

void MissionWizard::runBriefingWizard(const std::string& missionPath)
{
    services_.missionSession().briefing.name = briefingNameFor(missionPath);
    services_.missionSession().briefing.showWizard = useBriefWizBox->isEnabled() && useBriefWizBox->isChecked();
    services_.missionSession().briefing.active = true;
    services_.runBriefingWizard();
    services_.missionSession().briefing.active = false;
}

void MissionWizard::cancelWizard()
{
    reject();
}

void MissionWizard::reject()
{
    if (mayLeaveWizard(*this, services_.dialogs(), *typing_))
        QDialog::reject();
}

void MissionWizard::showHelp()
{
    services_.showHelpTopic(HelpTopic);
}

void MissionWizard::done(int result)
{
    controlsToInfo();
    syncLevelTexts();
    QDialog::done(result);
}

void MissionWizard::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    centreOnScreen(*this);
}

bool MissionWizard::event(QEvent* e)
{
    if (e->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        showHelp();
        return true;
    }
    return QDialog::event(e);
}

} // namespace tarkun::gui
