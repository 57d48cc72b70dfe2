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

// Item text is for display and can carry a link suffix such as " -> 2", so code that needs the
// real entry name reads this role instead of the text.
constexpr int NameRole = Qt::UserRole; // the entry name's bytes

// Indexed by mission mode, in step with ModeCaptions, modeBoxes and the modes in the mission info.
// A new mode has to take the same position in all of them.
const char* const ModeBoxNames[MissionModeCount] = {"NormalBox", "AnarchyBox", "TeamAnarchyBox", "RoboAnarchyBox",
                                                    "CoOpBox",   "FlagBox",    "HoardBox",       "TeamHoardBox"};
const char* const ModeCaptions[MissionModeCount] = {"Single Player", "Anarchy", "Team Anarchy", "Robo Anarchy",
                                                    "Co-Op",         "Flag",    "Hoard",        "Team Hoard"};

// Top alignment keeps the text at the upper edge when the layout gives the label more height than
// its wrapped lines need.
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

void clearSelectionIn(QListWidget* list)
{
    list->clearSelection();
    list->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
}

// Returns the bytes stored by nameItem or insertSecret, not the visible text, so no conversion
// back from Unicode can alter the name.
std::string itemName(const QListWidgetItem* item)
{
    return item->data(NameRole).toByteArray().toStdString();
}

// The item is created without a list. It belongs to the caller until addItem or insertItem hands
// it to a list, which then deletes it.
QListWidgetItem* nameItem(const std::string& name)
{
    auto* item = new QListWidgetItem(fromCp1252(name));
    item->setData(NameRole, QByteArray::fromStdString(name));
    return item;
}

// An edit box's text as a list of lines: no text gives none, a final line break adds none.
std::vector<std::string> linesOf(const QPlainTextEdit* edit)
{
    std::vector<std::string> lines;
    const QString text = edit->toPlainText();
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

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("Pages"));
    pages_->addWidget(buildTypePage());
    pages_->addWidget(buildLevelsPage());
    pages_->addWidget(buildLinkPage());
    pages_->addWidget(buildDetails1());
    pages_->addWidget(buildDetails2());
    pages_->addWidget(buildFinishPage());

    // The window keeps one size; the content's minimum wins where the fonts ask for more.
    const WizardButtons b = buildWizardFrame(*this, missionBannerPixmap(),
                                              QSize(MissionBannerWidth, MissionBannerHeight), pages_, "HelpBtn",
                                              QSize(385, 254));
    helpBtn_ = b.help;
    backBtn_ = b.back;
    nextBtn_ = b.next;
    cancelBtn_ = b.cancel;
    typing_ = b.typing;
    finishBtn_ = b.finish;
    connect(helpBtn_, &QPushButton::clicked, this, &MissionWizard::showHelp);
    connect(backBtn_, &QPushButton::clicked, this, &MissionWizard::goToPreviousPage);
    connect(nextBtn_, &QPushButton::clicked, this, &MissionWizard::goToNextPage);
    connect(cancelBtn_, &QPushButton::clicked, this, &MissionWizard::cancelWizard);
    connect(finishBtn_, &QPushButton::clicked, this, &MissionWizard::finishWizard);

}

QWidget* MissionWizard::buildTypePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TypePage"));
    descentVersion_ = new RadioGroup(tr("Pick a Descent version:"),
                                     {tr("Descent I"), tr("Descent II"), tr("Vertigo")},
                                     page);
    descentVersion_->setObjectName(QStringLiteral("DescentVersion"));
    descentVersion_->nameButtons();
    msnType_ = new RadioGroup(tr("Mission type:"),
                              {tr("Multi && Single player"), tr("Multiple player only")}, page);
    msnType_->setObjectName(QStringLiteral("MsnType"));
    msnType_->nameButtons();
    msnLongName_ = new QLineEdit(page);
    msnLongName_->setObjectName(QStringLiteral("MsnLongName"));
    auto* label = new QLabel(tr("Descriptive mission name:"), page);
    label->setBuddy(msnLongName_);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(descentVersion_);
    layout->addWidget(msnType_);
    layout->addStretch(1);
    layout->addWidget(label);
    layout->addWidget(msnLongName_);
    return page;
}

QWidget* MissionWizard::buildLevelsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("LevelsPage"));
    regularList_ = new QListWidget(page);
    regularList_->setObjectName(QStringLiteral("RegularList"));
    secretList_ = new QListWidget(page);
    secretList_->setObjectName(QStringLiteral("SecretList"));
    makeSecret_ = new QPushButton(QStringLiteral(">"), page);
    makeSecret_->setObjectName(QStringLiteral("MakeSecret"));
    makeSecret_->setToolTip(tr("Make selected level a secret level"));
    notASecret_ = new QPushButton(QStringLiteral("<"), page);
    notASecret_->setObjectName(QStringLiteral("NotASecret"));
    notASecret_->setToolTip(tr("Oops! Not a secret"));
    orderButtons_ = new UpDownButtons(page);
    orderButtons_->setObjectName(QStringLiteral("SpinButton1"));
    for (QPushButton* b : {makeSecret_, notASecret_}) {
        b->setFixedSize(26, 24);
        b->setAutoDefault(false);
    }
    for (QListWidget* l : {regularList_, secretList_}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setMinimumWidth(80);
    }
    connect(regularList_, &QListWidget::itemSelectionChanged, this, &MissionWizard::updateMakeSecretButton);
    connect(secretList_, &QListWidget::itemSelectionChanged, this, &MissionWizard::updateNotASecretButton);
    connect(makeSecret_, &QPushButton::clicked, this, &MissionWizard::moveToSecretLevels);
    connect(notASecret_, &QPushButton::clicked, this, &MissionWizard::moveToRegularLevels);
    connect(orderButtons_, &UpDownButtons::upClicked, this, &MissionWizard::moveLevelUp);
    connect(orderButtons_, &UpDownButtons::downClicked, this, &MissionWizard::moveLevelDown);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(tr("Normal levels:"), page), 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Secret levels"), page), 0, 3);
    grid->addWidget(regularList_, 1, 0);
    grid->addWidget(orderButtons_, 1, 1, Qt::AlignVCenter);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(makeSecret_);
    moves->addWidget(notASecret_);
    moves->addStretch(1);
    grid->addLayout(moves, 1, 2);
    grid->addWidget(secretList_, 1, 3);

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
    linkRegularList_ = new QListWidget(page);
    linkRegularList_->setObjectName(QStringLiteral("RegularList2"));
    linkSecretList_ = new QListWidget(page);
    linkSecretList_->setObjectName(QStringLiteral("SecretCombo"));
    for (QListWidget* l : {linkRegularList_, linkSecretList_}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setMinimumWidth(80);
    }
    setBtn_ = new QPushButton(QStringLiteral("<"), page);
    setBtn_->setObjectName(QStringLiteral("SetBtn"));
    setBtn_->setFixedSize(26, 24);
    setBtn_->setAutoDefault(false);
    connect(setBtn_, &QPushButton::clicked, this, &MissionWizard::linkSecretLevel);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(tr("Normal levels:"), page), 0, 0);
    grid->addWidget(new QLabel(tr("Secret levels:"), page), 0, 2);
    grid->addWidget(linkRegularList_, 1, 0);
    grid->addWidget(setBtn_, 1, 1, Qt::AlignVCenter);
    grid->addWidget(linkSecretList_, 1, 2);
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
    edit(realNameBox_, "RealNameBox");
    edit(eMailBox_, "EMailBox");
    edit(homePageBox_, "HomePageBox");
    edit(editorsBox_, "EditorsBox");
    edit(revisionBox_, "RevisionBox");
    revisionBox_->setMaximumWidth(60);
    multiAuthorBox_ = new QCheckBox(tr("Multi Author"), page);
    multiAuthorBox_->setObjectName(QStringLiteral("MultiAuthorBox"));
    rfcBox_ = new QCheckBox(tr("RFC"), page);
    rfcBox_->setObjectName(QStringLiteral("RFCBox"));
    rfcBox_->setToolTip(tr("Request For Comments"));
    commentsBox_ = new QPlainTextEdit(page);
    commentsBox_->setObjectName(QStringLiteral("CommentsBox"));
    commentsBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    commentsBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Real name:", realNameBox_}, {"E-Mail address:", eMailBox_}, {"Homepage:", homePageBox_},
        {"Editors used:", editorsBox_}};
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
    revision->addWidget(revisionBox_);
    revision->addWidget(multiAuthorBox_);
    revision->addWidget(rfcBox_);
    revision->addStretch(1);
    auto* revisionLabel = new QLabel(tr("Revision:"), page);
    revisionLabel->setBuddy(revisionBox_);
    grid->addWidget(revisionLabel, r, 0);
    grid->addLayout(revision, r, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(tr("General Mission Comments:"), page));
    layout->addWidget(commentsBox_, 1);
    return page;
}

QWidget* MissionWizard::buildDetails2()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Details2"));
    auto* works = new QGroupBox(tr("Will work with:"), page);
    canCoOpBox_ = new QCheckBox(tr("Co-Op"), works);
    canCoOpBox_->setObjectName(QStringLiteral("CanCoOpBox"));
    canFlagBox_ = new QCheckBox(tr("Flag/Hoard/Team Hoard"), works);
    canFlagBox_->setObjectName(QStringLiteral("CanFlagBox"));
    auto* worksLayout = new QVBoxLayout(works);
    worksLayout->setContentsMargins(6, 2, 6, 2);
    worksLayout->setSpacing(0);
    worksLayout->addWidget(canCoOpBox_);
    worksLayout->addWidget(canFlagBox_);
    connect(canCoOpBox_, &QCheckBox::clicked, this, &MissionWizard::updateCoOpModes);
    connect(canFlagBox_, &QCheckBox::clicked, this, &MissionWizard::updateFlagModes);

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
    makeBriefingBox_ = new QCheckBox(tr("Auto-generate a briefing"), page);
    makeBriefingBox_->setObjectName(QStringLiteral("MakeBriefingBox"));
    useBriefWizBox_ = new QCheckBox(tr("Employ the Briefing Wizard"), page);
    useBriefWizBox_->setObjectName(QStringLiteral("UseBriefWizBox"));
    autosaveBox_ = new QCheckBox(tr("Auto-save mission file"), page);
    autosaveBox_->setObjectName(QStringLiteral("AutosaveBox"));
    connect(makeBriefingBox_, &QCheckBox::clicked, this, &MissionWizard::updateBriefingChoices);

    auto* note = wrappedLabel(QStringLiteral("NOTE:  If you do not choose auto-save, then you *must* save the mission "
                                             "file with the same name as the HOG, or it won't work."),
                              page);
    note->setObjectName(QStringLiteral("NoteLabel"));
    QPalette red = note->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    note->setPalette(red);

    auto* indent = new QHBoxLayout;
    indent->setContentsMargins(18, 0, 0, 0);
    indent->addWidget(useBriefWizBox_);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(wrappedLabel(QStringLiteral("The mission file is complete.  Click 'Finish' and save the mission "
                                                  "file with the same name as the HOG in the same directory.  A copy  "
                                                  "of the Mission file will be placed in the HOG file for backup."),
                                   page));
    layout->addSpacing(4);
    layout->addWidget(makeBriefingBox_);
    layout->addLayout(indent);
    layout->addWidget(autosaveBox_);
    layout->addSpacing(4);
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

// Entry point for one complete run. Without an open archive there are no levels to list and no
// place for the copy, so it returns without showing anything.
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
    pages_->setCurrentIndex(TypePageNo);
    regularList_->clear();
    secretList_->clear();
    linkRegularList_->clear();
    linkSecretList_->clear();
    commentsBox_->clear();
    backBtn_->setEnabled(false);
    nextBtn_->setEnabled(true);
    finishBtn_->setVisible(true);
    finishBtn_->setEnabled(false);
    cancelBtn_->setVisible(true);
    makeSecret_->setEnabled(false);
    notASecret_->setEnabled(false);
    setBtn_->setEnabled(true);
    orderButtons_->setEnabled(true);
    autosaveBox_->setChecked(true);
    makeBriefingBox_->setChecked(true);
    useBriefWizBox_->setEnabled(true);
    useBriefWizBox_->setChecked(true);

    info_.longName = hogBaseName(hog.fileName()) + " mission";

    for (int i = 1; i <= hog.entryCount(); ++i) {
        const std::string& name = hog.entry(i).name;
        if (name.empty() || name[0] == StaleMarker)
            continue;
        const std::string ext = extensionOf(name);
        if (ext == "RL2" || ext == "RDL")
            regularList_->addItem(nameItem(name));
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
    while (regularList_->count() > 0)
        archive.push_back(regularList_->takeItem(0));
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
            regularList_->addItem(item);
    for (const std::string& secret : info_.secretLevels) {
        if (QListWidgetItem* item = take(secret)) {
            insertSecret(item->text(), item->data(NameRole).toByteArray());
            delete item;
        }
    }
    for (QListWidgetItem* item : archive)
        regularList_->addItem(item);
    for (const LevelRow& level : info_.levels)
        if (level.secretLink >= 0 && level.secretLink < static_cast<int>(info_.secretLevels.size()))
            links_[asciiLower(level.name)] = info_.secretLevels[static_cast<size_t>(level.secretLink)];
    // The level table is rebuilt from the lists when the linking page is entered.
    info_.levels.clear();
    info_.secretLevels.clear();
}

void MissionWizard::infoToControls()
{
    descentVersion_->setItemIndex(static_cast<int>(info_.version));
    msnType_->setItemIndex(static_cast<int>(info_.missionType));
    msnLongName_->setText(fromCp1252(info_.longName));
    realNameBox_->setText(fromCp1252(info_.author));
    eMailBox_->setText(fromCp1252(info_.eMail));
    homePageBox_->setText(fromCp1252(info_.webSite));
    editorsBox_->setText(fromCp1252(info_.editors));
    revisionBox_->setText(fromCp1252(info_.revision));
    multiAuthorBox_->setChecked(info_.multiAuthor);
    rfcBox_->setChecked(info_.wantFeedback);
    QStringList comments;
    for (const std::string& line : info_.comments)
        comments << fromCp1252(line);
    // A final empty comment line needs a line break of its own: linesOf drops the last one.
    QString joined = comments.join(QLatin1Char('\n'));
    if (!info_.comments.empty() && info_.comments.back().empty())
        joined += QLatin1Char('\n');
    commentsBox_->setPlainText(joined);
    canCoOpBox_->setChecked(info_.coOpSupported);
    canFlagBox_->setChecked(info_.flagSupported);
    for (int i = 0; i < MissionModeCount; ++i)
        modeBoxes[i]->setChecked(info_.modes[static_cast<size_t>(i)]);
}

void MissionWizard::controlsToInfo()
{
    info_.version = static_cast<DescentVersion>(std::max(0, descentVersion_->itemIndex()));
    info_.missionType = static_cast<MissionType>(std::max(0, msnType_->itemIndex()));
    info_.longName = toCp1252(msnLongName_->text());
    info_.author = toCp1252(realNameBox_->text());
    info_.eMail = toCp1252(eMailBox_->text());
    info_.webSite = toCp1252(homePageBox_->text());
    info_.editors = toCp1252(editorsBox_->text());
    info_.revision = toCp1252(revisionBox_->text());
    info_.multiAuthor = multiAuthorBox_->isChecked();
    info_.wantFeedback = rfcBox_->isChecked();
    info_.comments = linesOf(commentsBox_);
    info_.coOpSupported = canCoOpBox_->isChecked();
    info_.flagSupported = canFlagBox_->isChecked();
    for (int i = 0; i < MissionModeCount; ++i)
        info_.modes[static_cast<size_t>(i)] = modeBoxes[i]->isChecked();
    info_.restoreInvariants();
}

void MissionWizard::syncLevelTexts()
{
    services_.missionSession().levelTexts.clear();
    for (int i = 0; i < linkRegularList_->count(); ++i)
        services_.missionSession().levelTexts.push_back(toCp1252(linkRegularList_->item(i)->text()));
}

void MissionWizard::goToNextPage()
{
    const int page = pages_->currentIndex();
    if (page >= FinishNo)
        return;
    backBtn_->setEnabled(true);
    enterPage(page + 1);
    if (pages_->currentIndex() == FinishNo)
        nextBtn_->setEnabled(false);
}

void MissionWizard::goToPreviousPage()
{
    finishBtn_->setEnabled(false);
    int page = pages_->currentIndex() - 1;
    if (page < TypePageNo)
        return;
    if (page > TypePageNo)
        nextBtn_->setEnabled(true);
    if (page == TypePageNo)
        backBtn_->setEnabled(false);
    if (page == LinkPageNo && linkSecretList_->count() == 0)
        page = LevelsPageNo;
    pages_->setCurrentIndex(page);
}

void MissionWizard::enterPage(int page)
{
    finishBtn_->setEnabled(false);
    if (page == LinkPageNo) {
        linkRegularList_->clear();
        linkSecretList_->clear();
        info_.levels.clear();
        info_.secretLevels.clear();
        for (int i = 0; i < regularList_->count(); ++i) {
            std::string name = itemName(regularList_->item(i));
            linkRegularList_->addItem(nameItem(name));
            info_.levels.push_back({name.substr(0, MaxLevelNameSize), -1});
        }
        for (int i = 0; i < secretList_->count(); ++i) {
            std::string name = itemName(secretList_->item(i));
            linkSecretList_->addItem(nameItem(name));
            info_.secretLevels.push_back(name);
        }
        // Links made before (read from the mission file or set here) stay while both of
        // their levels are still in their lists; the others are forgotten.
        std::map<std::string, std::string> kept;
        for (size_t i = 0; i < info_.levels.size(); ++i) {
            const std::string key = asciiLower(itemName(linkRegularList_->item(static_cast<int>(i))));
            const auto link = links_.find(key);
            if (link == links_.end())
                continue;
            for (size_t k = 0; k < info_.secretLevels.size(); ++k) {
                if (sameName(info_.secretLevels[k], link->second)) {
                    info_.levels[i].secretLink = static_cast<int>(k);
                    QListWidgetItem* item = linkRegularList_->item(static_cast<int>(i));
                    item->setText(fromCp1252(itemName(item)) + QStringLiteral(" -> ") + QString::number(k + 1));
                    kept.insert(*link);
                    break;
                }
            }
        }
        links_ = std::move(kept);
        syncLevelTexts();
        if (linkSecretList_->count() == 0) {
            enterPage(Details1No);
            return;
        }
    }
    if (page == FinishNo)
        finishBtn_->setEnabled(true);
    pages_->setCurrentIndex(page);
}

void MissionWizard::updateMakeSecretButton()
{
    makeSecret_->setEnabled(selectedRow(regularList_) >= 0);
}

void MissionWizard::updateNotASecretButton()
{
    notASecret_->setEnabled(selectedRow(secretList_) >= 0);
}

void MissionWizard::insertSecret(const QString& text, const QByteArray& name)
{
    const std::string key = asciiLower(name.toStdString());
    int at = 0;
    while (at < secretList_->count() && asciiLower(itemName(secretList_->item(at))) <= key)
        ++at;
    auto* item = new QListWidgetItem(text);
    item->setData(NameRole, name);
    secretList_->insertItem(at, item);
}

void MissionWizard::moveToSecretLevels()
{
    const int row = selectedRow(regularList_);
    if (row < 0)
        return;
    {
        const QSignalBlocker block(regularList_);
        QListWidgetItem* item = regularList_->takeItem(row);
        insertSecret(item->text(), item->data(NameRole).toByteArray());
        delete item;
        clearSelectionIn(regularList_);
    }
    makeSecret_->setEnabled(selectedRow(regularList_) >= 0 && regularList_->count() > 0);
}

void MissionWizard::moveToRegularLevels()
{
    const int row = selectedRow(secretList_);
    if (row < 0)
        return;
    {
        const QSignalBlocker block(secretList_);
        QListWidgetItem* item = secretList_->takeItem(row);
        regularList_->addItem(item);
        clearSelectionIn(secretList_);
    }
    notASecret_->setEnabled(selectedRow(secretList_) >= 0 && secretList_->count() > 0);
}

void MissionWizard::moveLevelUp()
{
    const int row = selectedRow(regularList_);
    if (row <= 0)
        return;
    QListWidgetItem* item = regularList_->takeItem(row);
    regularList_->insertItem(row - 1, item);
    regularList_->setCurrentRow(row - 1);
}

void MissionWizard::moveLevelDown()
{
    const int row = selectedRow(regularList_);
    if (row < 0 || row >= regularList_->count() - 1)
        return;
    QListWidgetItem* item = regularList_->takeItem(row);
    regularList_->insertItem(row + 1, item);
    regularList_->setCurrentRow(row + 1);
}

void MissionWizard::linkSecretLevel()
{
    const int row = selectedRow(linkRegularList_);
    if (row < 0 || row >= static_cast<int>(info_.levels.size()))
        return;
    const int link = selectedRow(linkSecretList_);
    LevelRow& level = info_.levels[static_cast<size_t>(row)];
    level.secretLink = link;
    const std::string key = asciiLower(itemName(linkRegularList_->item(row)));
    if (link >= 0)
        links_[key] = itemName(linkSecretList_->item(link));
    else
        links_.erase(key);
    linkRegularList_->item(row)->setText(fromCp1252(itemName(linkRegularList_->item(row))) + QStringLiteral(" -> ") +
                                     QString::number(link + 1));
    syncLevelTexts();
}

void MissionWizard::applyModeRules()
{
    const bool flag = canFlagBox_->isChecked();
    for (int mode : {ModeFlag, ModeHoard, ModeTeamHoard}) {
        modeBoxes[mode]->setEnabled(flag);
        if (!flag)
            modeBoxes[mode]->setChecked(false);
    }
    const bool coop = canCoOpBox_->isChecked();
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
    useBriefWizBox_->setEnabled(makeBriefingBox_->isChecked());
}

bool MissionWizard::chooseSavePath(std::string& path)
{
    const QStringList filters = {tr("Descent mission file (*.msn *.MSN)"),
                                 tr("Descent II mission file (*.mn2 *.MN2)")};
    const QString folder = pathText(folderPart(path));
    const QString proposed = pathText(fileNamePart(path));
    for (;;) {
        std::optional<SaveChoice> choice =
            services_.dialogs().saveFile(this, tr("Save As"), folder, proposed, filters);
        if (!choice || choice->path.isEmpty())
            return false;
        std::string chosen = pathBytes(choice->path);
        if (fileNamePart(chosen).find('.') == std::string::npos)
            chosen += ".mn2";
        if (fileExists(chosen) &&
            !services_.dialogs().yesNo(this, pathText(chosen) +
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
        if (!autosaveBox_->isChecked() && !chooseSavePath(path))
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

        if (makeBriefingBox_->isChecked()) {
            services_.missionSession().missionWritten = true;
            runBriefingWizard(path);
        }
        // Where everything went, and what the Sort options box that follows does.
        const std::string& briefing = services_.missionSession().briefing.name;
        QString where = tr("The mission file is %1; a copy of it is in %2 as %3.")
                            .arg(QString::fromLocal8Bit(path.c_str()), fromCp1252(hog.fileName()), fromCp1252(entry));
        if (makeBriefingBox_->isChecked() && !briefing.empty() && hog.indexOf(briefing) > 0)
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
    services_.missionSession().briefing.showWizard = useBriefWizBox_->isEnabled() && useBriefWizBox_->isChecked();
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

// Both accept and reject end here, so the controls are saved to the mission info after a cancel
// too. The copying comes before the base call, which hides the dialog and ends exec.
void MissionWizard::done(int result)
{
    controlsToInfo();
    syncLevelTexts();
    QDialog::done(result);
}

// Centres after the base class has handled the event, and does so at each showing, so a position
// from an earlier run isn't kept.
void MissionWizard::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    centreOnScreen(*this);
}

bool MissionWizard::event(QEvent* e)
{
    // The title bar's help button puts Qt into What's This mode. The mode is left at once and the
    // help topic opened instead; returning true stops further handling of the event.
    if (e->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        showHelp();
        return true;
    }
    return QDialog::event(e);
}

} // namespace tarkun::gui
