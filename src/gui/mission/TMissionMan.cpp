/*
 * Runs a paged dialog that describes the open archive as a mission and, on Finish, writes the
 * mission file, adds a copy to the archive and can start the Briefing Wizard. RunWizard calls
 * FormShow to fill info_ and the controls, then shows the dialog modally. Moving forward goes
 * through EnterPage, which rebuilds the level tables in info_ from the two level lists; the other
 * answers stay in the controls until ControlsToInfo copies them. Links between levels are kept by
 * name in links_, because row numbers change when levels move. info_ refers to
 * MissionAnswers.Info, so the answers are stored outside the dialog.
 */
#include "gui/mission/TMissionMan.h"
#include "gui/common/Placement.h"
#include "gui/common/WizardFrame.h"

#include "common/TFile.h"
#include "gui/common/TDialogs.h"
#include "gui/common/TMainServices.h"
#include "gui/common/TextCodec.h"
#include "gui/mission/MissionBanner.h"
#include "gui/mission/TRadioGroup.h"
#include "gui/mission/TUpDown.h"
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

// Indexed by the same number as ModeBoxes and info_.Modes, like the captions below, so the two
// tables have to keep one order; moving an entry in just one would put a caption on another mode's
// box.
const char* const ModeBoxNames[MissionModeCount] = {"NormalBox", "AnarchyBox", "TeamAnarchyBox", "RoboAnarchyBox",
                                                    "CoOpBox",   "FlagBox",    "HoardBox",       "TeamHoardBox"};
const char* const ModeCaptions[MissionModeCount] = {"Single Player", "Anarchy", "Team Anarchy", "Robo Anarchy",
                                                    "Co-Op",         "Flag",    "Hoard",        "Team Hoard"};

QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The row of a list's selected item, -1 when none is selected.
int SelectedRow(const QListWidget* list)
{
    // The selection is asked for and not the current row, since Qt can keep a current item that is
    // not selected.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Drops the current item too, which clearSelection alone leaves in place; NoUpdate keeps that
// second step from touching the selection.
void ClearSelection(QListWidget* list)
{
    list->clearSelection();
    list->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
}

// Reads the stored bytes and not the text, so a link mark such as " -> 2" on the row never becomes
// part of the name.
std::string ItemName(const QListWidgetItem* item)
{
    return item->data(NameRole).toByteArray().toStdString();
}

QListWidgetItem* NameItem(const std::string& name)
{
    auto* item = new QListWidgetItem(FromCp1252(name));
    item->setData(NameRole, QByteArray::fromStdString(name));
    return item;
}

std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString DisplayPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Memo lines as a list of lines: no text gives none, a final line break adds none.
std::vector<std::string> MemoLines(const QPlainTextEdit* memo)
{
    std::vector<std::string> lines;
    const QString text = memo->toPlainText();
    if (text.isEmpty())
        return lines;
    QStringList parts = text.split(QLatin1Char('\n'));
    // One trailing empty part is dropped: the text a, break, b, break splits into a, b and an
    // empty part and gives two lines, while a lone line break splits into two empty parts and
    // gives one empty line.
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    for (const QString& p : parts)
        lines.push_back(ToCp1252(p));
    return lines;
}

} // namespace

TMissionMan::TMissionMan(TMainServices& services, QWidget* parent)
    : QDialog(parent), services_(services), info_(MissionAnswers.Info)
{
    setObjectName(QStringLiteral("MissionMan"));
    setWindowTitle(tr("Mission Wizard!"));
    // CustomizeWindowHint limits the title bar to what is named here: a title and the ? button,
    // which event() turns into a help call. No close button is asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint);

    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    // The order of these calls has to follow the page enum, because page numbers are used directly
    // as stack indexes: TypePageNo is 0, LinkPageNo 2 and FinishNo 5.
    Pages->addWidget(BuildTypePage());
    Pages->addWidget(BuildLevelsPage());
    Pages->addWidget(BuildLinkPage());
    Pages->addWidget(BuildDetails1());
    Pages->addWidget(BuildDetails2());
    Pages->addWidget(BuildFinishPage());

    // The window keeps one size; the content's minimum wins where the fonts ask for more.
    const TWizardButtons b = BuildWizardFrame(*this, MissionBannerPixmap(),
                                              QSize(MissionBannerWidth, MissionBannerHeight), Pages, "HelpBtn",
                                              QSize(385, 254));
    HelpBtn = b.Help;
    BackBtn = b.Back;
    NextBtn = b.Next;
    CancelBtn = b.Cancel;
    FinishBtn = b.Finish;
    connect(HelpBtn, &QPushButton::clicked, this, &TMissionMan::HelpBtnClick);
    connect(BackBtn, &QPushButton::clicked, this, &TMissionMan::BackBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TMissionMan::NextBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMissionMan::CancelBtnClick);
    connect(FinishBtn, &QPushButton::clicked, this, &TMissionMan::FinishBtnClick);

}

// The Build methods create each page without a parent; adding it to Pages gives the stack
// ownership. They also set the member pointers that FormShow uses, so the pages must exist before
// it runs.
QWidget* TMissionMan::BuildTypePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TypePage"));
    DescentVersion = new TRadioGroup(tr("Pick a Descent version:"),
                                     {tr("Descent I"), tr("Descent II"), tr("Vertigo")},
                                     page);
    DescentVersion->setObjectName(QStringLiteral("DescentVersion"));
    DescentVersion->NameButtons();
    // The doubled ampersand shows as one; a single one would mark a shortcut key.
    MsnType = new TRadioGroup(tr("Mission type:"),
                              {tr("Multi && Single player"), tr("Muliple player only")}, page);
    MsnType->setObjectName(QStringLiteral("MsnType"));
    MsnType->NameButtons();
    MsnLongName = new QLineEdit(page);
    MsnLongName->setObjectName(QStringLiteral("MsnLongName"));
    auto* label = new QLabel(tr("Descriptive mission name:"), page);
    label->setBuddy(MsnLongName);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(DescentVersion);
    layout->addWidget(MsnType);
    layout->addStretch(1);
    layout->addWidget(label);
    layout->addWidget(MsnLongName);
    return page;
}

QWidget* TMissionMan::BuildLevelsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("LevelsPage"));
    RegularList = new QListWidget(page);
    RegularList->setObjectName(QStringLiteral("RegularList"));
    SecretList = new QListWidget(page);
    SecretList->setObjectName(QStringLiteral("SecretList"));
    MakeSecret = new QPushButton(QStringLiteral(">"), page);
    MakeSecret->setObjectName(QStringLiteral("MakeSecret"));
    MakeSecret->setToolTip(tr("Make selected level a secret level"));
    NotASecret = new QPushButton(QStringLiteral("<"), page);
    NotASecret->setObjectName(QStringLiteral("NotASecret"));
    NotASecret->setToolTip(tr("Oops! Not a secret"));
    SpinButton1 = new TUpDown(page);
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    // Push buttons in a dialog are autoDefault from the start; with that off, Enter does not pick
    // these as the default button.
    for (QPushButton* b : {MakeSecret, NotASecret}) {
        b->setFixedSize(26, 24);
        b->setAutoDefault(false);
    }
    for (QListWidget* l : {RegularList, SecretList}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setMinimumWidth(80);
    }
    connect(RegularList, &QListWidget::itemSelectionChanged, this, &TMissionMan::RegularListClick);
    connect(SecretList, &QListWidget::itemSelectionChanged, this, &TMissionMan::SecretListClick);
    connect(MakeSecret, &QPushButton::clicked, this, &TMissionMan::MakeSecretClick);
    connect(NotASecret, &QPushButton::clicked, this, &TMissionMan::NotASecretClick);
    connect(SpinButton1, &TUpDown::UpClick, this, &TMissionMan::SpinButton1UpClick);
    connect(SpinButton1, &TUpDown::DownClick, this, &TMissionMan::SpinButton1DownClick);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(tr("Normal levels:"), page), 0, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Secret levels"), page), 0, 3);
    grid->addWidget(RegularList, 1, 0);
    grid->addWidget(SpinButton1, 1, 1, Qt::AlignVCenter);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(MakeSecret);
    moves->addWidget(NotASecret);
    moves->addStretch(1);
    grid->addLayout(moves, 1, 2);
    grid->addWidget(SecretList, 1, 3);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(WrappedLabel(QStringLiteral("Move the levels that are secret to the secret list.  Use the up "
                                                  "and down arrows to change the order of the levels"),
                                   page));
    layout->addLayout(grid, 1);
    return page;
}

QWidget* TMissionMan::BuildLinkPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("LevelstoSecrets"));
    RegularList2 = new QListWidget(page);
    RegularList2->setObjectName(QStringLiteral("RegularList2"));
    SecretCombo = new QListWidget(page);
    SecretCombo->setObjectName(QStringLiteral("SecretCombo"));
    for (QListWidget* l : {RegularList2, SecretCombo}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setMinimumWidth(80);
    }
    SetBtn = new QPushButton(QStringLiteral("<"), page);
    SetBtn->setObjectName(QStringLiteral("SetBtn"));
    SetBtn->setFixedSize(26, 24);
    SetBtn->setAutoDefault(false);
    connect(SetBtn, &QPushButton::clicked, this, &TMissionMan::SetBtnClick);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);
    grid->addWidget(new QLabel(tr("Normal levels:"), page), 0, 0);
    grid->addWidget(new QLabel(tr("Secret levels:"), page), 0, 2);
    grid->addWidget(RegularList2, 1, 0);
    grid->addWidget(SetBtn, 1, 1, Qt::AlignVCenter);
    grid->addWidget(SecretCombo, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 2);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(WrappedLabel(QStringLiteral("Click on the level you want to 'link' to a secret level in the "
                                                  "'Normal levels' box, and choose the secret level you want in the "
                                                  "'Secret levels' list, then click '<'"),
                                   page));
    layout->addLayout(grid, 1);
    return page;
}

QWidget* TMissionMan::BuildDetails1()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Details1"));
    auto edit = [page](QLineEdit*& e, const char* name) {
        e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
    };
    edit(RealNameBox, "RealNameBox");
    edit(EMailBox, "EMailBox");
    edit(HomePageBox, "HomePageBox");
    edit(EditorsBox, "EditorsBox");
    edit(RevisionBox, "RevisionBox");
    RevisionBox->setMaximumWidth(60);
    MultiAuthorBox = new QCheckBox(tr("Multi Author"), page);
    MultiAuthorBox->setObjectName(QStringLiteral("MultiAuthorBox"));
    RFCBox = new QCheckBox(tr("RFC"), page);
    RFCBox->setObjectName(QStringLiteral("RFCBox"));
    RFCBox->setToolTip(tr("Request For Comments"));
    CommentsBox = new QPlainTextEdit(page);
    CommentsBox->setObjectName(QStringLiteral("CommentsBox"));
    CommentsBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CommentsBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Real name:", RealNameBox}, {"E-Mail address:", EMailBox}, {"Homepage:", HomePageBox},
        {"Editors used:", EditorsBox}};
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
    revision->addWidget(RevisionBox);
    revision->addWidget(MultiAuthorBox);
    revision->addWidget(RFCBox);
    revision->addStretch(1);
    auto* revisionLabel = new QLabel(tr("Revision:"), page);
    revisionLabel->setBuddy(RevisionBox);
    grid->addWidget(revisionLabel, r, 0);
    grid->addLayout(revision, r, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(tr("General Mission Comments:"), page));
    layout->addWidget(CommentsBox, 1);
    return page;
}

QWidget* TMissionMan::BuildDetails2()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Details2"));
    auto* works = new QGroupBox(tr("Will work with:"), page);
    CanCoOpBox = new QCheckBox(tr("Co-Op"), works);
    CanCoOpBox->setObjectName(QStringLiteral("CanCoOpBox"));
    CanFlagBox = new QCheckBox(tr("Flag/Hoard/Team Hoard"), works);
    CanFlagBox->setObjectName(QStringLiteral("CanFlagBox"));
    auto* worksLayout = new QVBoxLayout(works);
    worksLayout->setContentsMargins(6, 2, 6, 2);
    worksLayout->setSpacing(0);
    worksLayout->addWidget(CanCoOpBox);
    worksLayout->addWidget(CanFlagBox);
    // clicked is not emitted by setChecked, so FormShow calls ApplyModeRules itself after
    // InfoToControls has filled the boxes.
    connect(CanCoOpBox, &QCheckBox::clicked, this, &TMissionMan::CanCoOpBoxClick);
    connect(CanFlagBox, &QCheckBox::clicked, this, &TMissionMan::CanFlagBoxClick);

    auto* intended = new QGroupBox(tr("Intended for:"), page);
    auto* grid = new QGridLayout(intended);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(0);
    // Fills the grid column by column, four boxes to a column: box 5, Flag, lands in row 1 of
    // column 1, counting from 0.
    for (int i = 0; i < MissionModeCount; ++i) {
        ModeBoxes[i] = new QCheckBox(QLatin1String(ModeCaptions[i]), intended);
        ModeBoxes[i]->setObjectName(QLatin1String(ModeBoxNames[i]));
        grid->addWidget(ModeBoxes[i], i % 4, i / 4);
    }

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(works);
    layout->addWidget(intended);
    layout->addStretch(1);
    return page;
}

QWidget* TMissionMan::BuildFinishPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Finish"));
    MakeBriefingBox = new QCheckBox(tr("Auto-generate a briefing"), page);
    MakeBriefingBox->setObjectName(QStringLiteral("MakeBriefingBox"));
    UseBriefWizBox = new QCheckBox(tr("Employ the Briefing Wizard"), page);
    UseBriefWizBox->setObjectName(QStringLiteral("UseBriefWizBox"));
    AutosaveBox = new QCheckBox(tr("Auto-save mission file"), page);
    AutosaveBox->setObjectName(QStringLiteral("AutosaveBox"));
    connect(MakeBriefingBox, &QCheckBox::clicked, this, &TMissionMan::MakeBriefingBoxClick);

    auto* note = WrappedLabel(QStringLiteral("NOTE:  If you do not choose auto-save, then you *must* save the mission "
                                             "file with the same name as the HOG, or it won't work."),
                              page);
    note->setObjectName(QStringLiteral("NoteLabel"));
    QPalette red = note->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    note->setPalette(red);

    auto* indent = new QHBoxLayout;
    indent->setContentsMargins(18, 0, 0, 0);
    indent->addWidget(UseBriefWizBox);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(WrappedLabel(QStringLiteral("The mission file is complete.  Click 'Finish' and save the mission "
                                                  "file with the same name as the HOG in the same directory.  A copy  "
                                                  "of the Mission file will be placed in the HOG file for backup."),
                                   page));
    layout->addSpacing(4);
    layout->addWidget(MakeBriefingBox);
    layout->addLayout(indent);
    layout->addWidget(AutosaveBox);
    layout->addSpacing(4);
    layout->addWidget(note);
    layout->addStretch(1);
    return page;
}

// Does nothing when no archive is open. FormShow has to be called here, since showEvent only
// centres the window and loads nothing.
void TMissionMan::RunWizard()
{
    if (!services_.Hog().IsOpen())
        return;
    FormShow();
    services_.Dialogs().Exec(*this);
}

// Brings the wizard to a fresh state for the open archive. The order matters: reset the answers,
// list the archive's levels, read the mission file and apply its order, and only then fill the
// controls from info_, with the mode rules last because they look at the ticks.
void TMissionMan::FormShow()
{
    THogFile& hog = services_.Hog();

    ResetMissionInfo(info_);
    Pages->setCurrentIndex(TypePageNo);
    RegularList->clear();
    SecretList->clear();
    RegularList2->clear();
    SecretCombo->clear();
    CommentsBox->clear();
    BackBtn->setEnabled(false);
    NextBtn->setEnabled(true);
    FinishBtn->setVisible(true);
    FinishBtn->setEnabled(false);
    CancelBtn->setVisible(true);
    MakeSecret->setEnabled(false);
    NotASecret->setEnabled(false);
    SetBtn->setEnabled(true);
    SpinButton1->setEnabled(true);
    AutosaveBox->setChecked(true);
    MakeBriefingBox->setChecked(true);
    UseBriefWizBox->setEnabled(true);
    UseBriefWizBox->setChecked(true);

    // Set before the mission file is read, so this default cannot replace a name taken from it. A
    // base name of mine gives "mine mission".
    info_.LongName = HogBaseName(hog.FileName) + " mission";

    // Entries are numbered from 1. Names that are empty or begin with StaleMarker are passed over,
    // so such entries are not offered as levels.
    for (int i = 1; i <= hog.Count; ++i) {
        const std::string& name = hog.Entry(i).Name;
        if (name.empty() || name[0] == StaleMarker)
            continue;
        const std::string ext = ExtensionOf(name);
        if (ext == "RL2" || ext == "RDL")
            RegularList->addItem(NameItem(name));
    }
    info_.Levels.clear();
    SyncLevelTexts();

    // Carried-over lines were dropped by the reset above.
    links_.clear();
    if (std::optional<TMissionFileLocation> found = FindMissionFile(hog)) {
        ReadMissionFile(found->Path, found->Version, info_, services_.Feedback());
        // A temporary file can go once its contents are in info_; any other mission file is left
        // where it is.
        if (found->Temporary)
            RemoveFile(found->Path);
        ArrangeFromMissionFile();
    }
    InfoToControls();
    ApplyModeRules();
}

// With A, B and C in the archive and a mission file that lists C as normal and A as secret,
// RegularList becomes C, B and SecretList becomes A. Names in the file that the archive lacks are
// skipped. The file's links move into links_ by name before the level tables are cleared.
void TMissionMan::ArrangeFromMissionFile()
{
    // takeItem gives up the list's ownership, so each item held here has to return to a list or be
    // deleted.
    std::vector<QListWidgetItem*> archive;
    while (RegularList->count() > 0)
        archive.push_back(RegularList->takeItem(0));
    // A found item leaves the vector, so a name repeated in the mission file gets nullptr the
    // second time and no item is added twice.
    const auto take = [&archive](const std::string& name) -> QListWidgetItem* {
        for (auto it = archive.begin(); it != archive.end(); ++it) {
            if (SameName(ItemName(*it), name)) {
                QListWidgetItem* item = *it;
                archive.erase(it);
                return item;
            }
        }
        return nullptr;
    };
    for (const TLevelRow& level : info_.Levels)
        if (QListWidgetItem* item = take(level.Name))
            RegularList->addItem(item);
    for (const std::string& secret : info_.SecretLevels) {
        if (QListWidgetItem* item = take(secret)) {
            InsertSecret(item->text(), item->data(NameRole).toByteArray());
            delete item;
        }
    }
    for (QListWidgetItem* item : archive)
        RegularList->addItem(item);
    // SecretLink is an index into SecretLevels, or negative for no link, and is checked against
    // the table's size before use. This has to run before SecretLevels is cleared, as the index
    // cannot be turned into a name afterwards.
    for (const TLevelRow& level : info_.Levels)
        if (level.SecretLink >= 0 && level.SecretLink < static_cast<int>(info_.SecretLevels.size()))
            links_[AsciiLower(level.Name)] = info_.SecretLevels[static_cast<size_t>(level.SecretLink)];
    // The level table is rebuilt from the lists when the linking page is entered.
    info_.Levels.clear();
    info_.SecretLevels.clear();
}

void TMissionMan::InfoToControls()
{
    DescentVersion->SetItemIndex(static_cast<int>(info_.Version));
    MsnType->SetItemIndex(static_cast<int>(info_.MissionType));
    MsnLongName->setText(FromCp1252(info_.LongName));
    RealNameBox->setText(FromCp1252(info_.Author));
    EMailBox->setText(FromCp1252(info_.EMail));
    HomePageBox->setText(FromCp1252(info_.WebSite));
    EditorsBox->setText(FromCp1252(info_.Editors));
    RevisionBox->setText(FromCp1252(info_.Revision));
    MultiAuthorBox->setChecked(info_.MultiAuthor);
    RFCBox->setChecked(info_.WantFeedback);
    QStringList comments;
    for (const std::string& line : info_.Comments)
        comments << FromCp1252(line);
    // A final empty comment line needs a line break of its own: MemoLines drops the last one.
    QString memo = comments.join(QLatin1Char('\n'));
    // The lines a and empty join to a with one break; the added break makes two, of which
    // MemoLines drops one, so the same two lines come back.
    if (!info_.Comments.empty() && info_.Comments.back().empty())
        memo += QLatin1Char('\n');
    CommentsBox->setPlainText(memo);
    CanCoOpBox->setChecked(info_.CoOpSupported);
    CanFlagBox->setChecked(info_.FlagSupported);
    for (int i = 0; i < MissionModeCount; ++i)
        ModeBoxes[i]->setChecked(info_.Modes[static_cast<size_t>(i)]);
}

void TMissionMan::ControlsToInfo()
{
    // ItemIndex is -1 when no button is checked; max turns that into 0, so the group then counts
    // as its first choice.
    info_.Version = static_cast<TDescentVersion>(std::max(0, DescentVersion->ItemIndex()));
    info_.MissionType = static_cast<TMissionType>(std::max(0, MsnType->ItemIndex()));
    info_.LongName = ToCp1252(MsnLongName->text());
    info_.Author = ToCp1252(RealNameBox->text());
    info_.EMail = ToCp1252(EMailBox->text());
    info_.WebSite = ToCp1252(HomePageBox->text());
    info_.Editors = ToCp1252(EditorsBox->text());
    info_.Revision = ToCp1252(RevisionBox->text());
    info_.MultiAuthor = MultiAuthorBox->isChecked();
    info_.WantFeedback = RFCBox->isChecked();
    info_.Comments = MemoLines(CommentsBox);
    info_.CoOpSupported = CanCoOpBox->isChecked();
    info_.FlagSupported = CanFlagBox->isChecked();
    for (int i = 0; i < MissionModeCount; ++i)
        info_.Modes[static_cast<size_t>(i)] = ModeBoxes[i]->isChecked();
    info_.RestoreInvariants();
}

// Copies the rows as shown, link marks included, so it has to run again whenever RegularList2 is
// refilled or a row's text changes.
void TMissionMan::SyncLevelTexts()
{
    MissionAnswers.LevelTexts.clear();
    for (int i = 0; i < RegularList2->count(); ++i)
        MissionAnswers.LevelTexts.push_back(ToCp1252(RegularList2->item(i)->text()));
}

// Looks at the current page again after EnterPage, since that may go one page further than asked
// when there are no secret levels.
void TMissionMan::NextBtnClick()
{
    const int page = Pages->currentIndex();
    if (page >= FinishNo)
        return;
    BackBtn->setEnabled(true);
    EnterPage(page + 1);
    if (Pages->currentIndex() == FinishNo)
        NextBtn->setEnabled(false);
}

// Goes back without EnterPage, so the linking page shows again with its rows and links as they
// were. Finish is switched off first because it belongs to the last page.
void TMissionMan::BackBtnClick()
{
    FinishBtn->setEnabled(false);
    int page = Pages->currentIndex() - 1;
    if (page < TypePageNo)
        return;
    if (page > TypePageNo)
        NextBtn->setEnabled(true);
    if (page == TypePageNo)
        BackBtn->setEnabled(false);
    // Matches the skip in EnterPage: from Details1No, 3, the page before is LinkPageNo, 2, and
    // with no secret levels it becomes LevelsPageNo, 1.
    if (page == LinkPageNo && SecretCombo->count() == 0)
        page = LevelsPageNo;
    Pages->setCurrentIndex(page);
}

// Shows a page on the way forward. Entering the linking page rebuilds RegularList2, SecretCombo
// and both tables in info_ together, which keeps row i of each list matched to element i of its
// table; SetBtnClick relies on that.
void TMissionMan::EnterPage(int page)
{
    FinishBtn->setEnabled(false);
    if (page == LinkPageNo) {
        RegularList2->clear();
        SecretCombo->clear();
        info_.Levels.clear();
        info_.SecretLevels.clear();
        for (int i = 0; i < RegularList->count(); ++i) {
            std::string name = ItemName(RegularList->item(i));
            RegularList2->addItem(NameItem(name));
            // The table's name is cut to MaxLevelNameSize while the row keeps the full one, so the
            // keys for links_ are taken from the row.
            info_.Levels.push_back({name.substr(0, MaxLevelNameSize), -1});
        }
        for (int i = 0; i < SecretList->count(); ++i) {
            std::string name = ItemName(SecretList->item(i));
            SecretCombo->addItem(NameItem(name));
            info_.SecretLevels.push_back(name);
        }
        // Links made before (read from the mission file or set here) stay while both of
        // their levels are still in their lists; the others are forgotten.
        std::map<std::string, std::string> kept;
        for (size_t i = 0; i < info_.Levels.size(); ++i) {
            const std::string key = AsciiLower(ItemName(RegularList2->item(static_cast<int>(i))));
            const auto link = links_.find(key);
            if (link == links_.end())
                continue;
            // With secret levels a and b, a link to b stores SecretLink 1 and shows " -> 2": the
            // table counts from 0, the row text from 1. The number is worked out afresh from the
            // names, so it follows a secret level whose row has changed.
            for (size_t k = 0; k < info_.SecretLevels.size(); ++k) {
                if (SameName(info_.SecretLevels[k], link->second)) {
                    info_.Levels[i].SecretLink = static_cast<int>(k);
                    QListWidgetItem* item = RegularList2->item(static_cast<int>(i));
                    item->setText(FromCp1252(ItemName(item)) + QStringLiteral(" -> ") + QString::number(k + 1));
                    kept.insert(*link);
                    break;
                }
            }
        }
        links_ = std::move(kept);
        SyncLevelTexts();
        // With no secret levels there is nothing to link. The nested call shows the next page, and
        // the return keeps the end of this call from switching back to the linking page.
        if (SecretCombo->count() == 0) {
            EnterPage(Details1No);
            return;
        }
    }
    if (page == FinishNo)
        FinishBtn->setEnabled(true);
    Pages->setCurrentIndex(page);
}

void TMissionMan::RegularListClick()
{
    MakeSecret->setEnabled(SelectedRow(RegularList) >= 0);
}

void TMissionMan::SecretListClick()
{
    NotASecret->setEnabled(SelectedRow(SecretList) >= 0);
}

// Keeps SecretList sorted by name without regard to ASCII case, an equal name going after the one
// present: C.RL2 goes between b.rl2 and d.rl2, at row 1. The row a secret level has here decides
// its number in the links.
void TMissionMan::InsertSecret(const QString& text, const QByteArray& name)
{
    const std::string key = AsciiLower(name.toStdString());
    int at = 0;
    while (at < SecretList->count() && AsciiLower(ItemName(SecretList->item(at))) <= key)
        ++at;
    auto* item = new QListWidgetItem(text);
    item->setData(NameRole, name);
    SecretList->insertItem(at, item);
}

void TMissionMan::MakeSecretClick()
{
    const int row = SelectedRow(RegularList);
    if (row < 0)
        return;
    {
        // Signals are held back while the item is taken out and the selection cleared, so
        // RegularListClick does not run on the states in between; the button is set once
        // afterwards.
        const QSignalBlocker block(RegularList);
        QListWidgetItem* item = RegularList->takeItem(row);
        InsertSecret(item->text(), item->data(NameRole).toByteArray());
        delete item;
        ClearSelection(RegularList);
    }
    MakeSecret->setEnabled(SelectedRow(RegularList) >= 0 && RegularList->count() > 0);
}

// The item itself moves, ownership included, and joins the end of RegularList. Its earlier place
// is not remembered; the up and down buttons can give it a new one.
void TMissionMan::NotASecretClick()
{
    const int row = SelectedRow(SecretList);
    if (row < 0)
        return;
    {
        const QSignalBlocker block(SecretList);
        QListWidgetItem* item = SecretList->takeItem(row);
        RegularList->addItem(item);
        ClearSelection(SecretList);
    }
    NotASecret->setEnabled(SelectedRow(SecretList) >= 0 && SecretList->count() > 0);
}

// One test refuses both the first row, 0, and no selection, -1. setCurrentRow selects the level at
// its new place, so repeated clicks go on moving the same one.
void TMissionMan::SpinButton1UpClick()
{
    const int row = SelectedRow(RegularList);
    if (row <= 0)
        return;
    QListWidgetItem* item = RegularList->takeItem(row);
    RegularList->insertItem(row - 1, item);
    RegularList->setCurrentRow(row - 1);
}

void TMissionMan::SpinButton1DownClick()
{
    const int row = SelectedRow(RegularList);
    if (row < 0 || row >= RegularList->count() - 1)
        return;
    // The target row counts after the removal: taking A from A, B, C leaves B, C, and inserting at
    // 1 gives B, A, C.
    QListWidgetItem* item = RegularList->takeItem(row);
    RegularList->insertItem(row + 1, item);
    RegularList->setCurrentRow(row + 1);
}

// Records the link in three places that have to agree: the table in info_, the map by name and the
// row's text. With no secret level selected link is -1, which removes the link and makes the text
// end in " -> 0".
void TMissionMan::SetBtnClick()
{
    const int row = SelectedRow(RegularList2);
    if (row < 0 || row >= static_cast<int>(info_.Levels.size()))
        return;
    const int link = SelectedRow(SecretCombo);
    TLevelRow& level = info_.Levels[static_cast<size_t>(row)];
    level.SecretLink = link;
    const std::string key = AsciiLower(ItemName(RegularList2->item(row)));
    if (link >= 0)
        links_[key] = ItemName(SecretCombo->item(link));
    else
        links_.erase(key);
    // Starts again from the stored name, so a second link replaces the mark and does not add
    // another to it.
    RegularList2->item(row)->setText(FromCp1252(ItemName(RegularList2->item(row))) + QStringLiteral(" -> ") +
                                     QString::number(link + 1));
    SyncLevelTexts();
}

// Makes the mode boxes agree with the two support boxes. Clearing a support box also unticks the
// modes that depend on it, so ControlsToInfo does not store a disabled mode as chosen; ticking it
// again enables them but does not bring the ticks back.
void TMissionMan::ApplyModeRules()
{
    const bool flag = CanFlagBox->isChecked();
    for (int mode : {ModeFlag, ModeHoard, ModeTeamHoard}) {
        ModeBoxes[mode]->setEnabled(flag);
        if (!flag)
            ModeBoxes[mode]->setChecked(false);
    }
    const bool coop = CanCoOpBox->isChecked();
    ModeBoxes[ModeCoOp]->setEnabled(coop);
    if (!coop)
        ModeBoxes[ModeCoOp]->setChecked(false);
    for (int mode : {ModeSinglePlayer, ModeAnarchy, ModeTeamAnarchy, ModeRoboAnarchy})
        ModeBoxes[mode]->setEnabled(true);
}

void TMissionMan::CanCoOpBoxClick()
{
    ApplyModeRules();
}

void TMissionMan::CanFlagBoxClick()
{
    ApplyModeRules();
}

void TMissionMan::MakeBriefingBoxClick()
{
    // The tick stays while the box is disabled, which is why RunBriefingWizard tests both
    // isEnabled and isChecked.
    UseBriefWizBox->setEnabled(MakeBriefingBox->isChecked());
}

// path comes in as the proposal, split into folder and name, and is replaced only when the method
// returns true. Declining to replace an existing file brings the save dialog up again; cancelling
// that dialog returns false.
bool TMissionMan::ChooseSavePath(std::string& path)
{
    const QStringList filters = {tr("Descent mission file (*.msn *.MSN)"),
                                 tr("Descent II mission file (*.mn2 *.MN2)")};
    const QString folder = DisplayPath(FolderPart(path));
    const QString proposed = DisplayPath(FileNamePart(path));
    for (;;) {
        std::optional<TSaveChoice> choice =
            services_.Dialogs().SaveFile(this, tr("Save As"), folder, proposed, filters);
        if (!choice || choice->Path.isEmpty())
            return false;
        std::string chosen = LocalPath(choice->Path);
        // Runs before the test for an existing file, so that test sees the final name: mine
        // becomes mine.mn2. Only the name part is searched, so a dot in a folder name does not
        // count as an extension.
        if (FileNamePart(chosen).find('.') == std::string::npos)
            chosen += ".mn2";
        if (FileExists(chosen) &&
            !services_.Dialogs().YesNo(this, DisplayPath(chosen) +
                                                 tr(" already exists.\nDo you want to replace it?")))
            continue;
        path = chosen;
        return true;
    }
}

// The do-while runs once and serves as a common exit: each break skips the remaining steps, yet
// MissionWritten is set and the dialog accepted on every path. Success is therefore told by
// MissionWritten and not by the dialog's result.
void TMissionMan::FinishBtnClick()
{
    // The answers are needed now, as done() copies them only on closing, after the file is
    // written.
    ControlsToInfo();
    THogFile& hog = services_.Hog();
    const std::string ext = info_.Version == TDescentVersion::Descent1 ? ".MSN" : ".MN2";
    std::string path = MissionFilePathFor(hog.FileName, ext);

    bool outcome = false;
    do {
        // With auto-save ticked the path made from the archive's name is used and no save dialog
        // opens.
        if (!AutosaveBox->isChecked() && !ChooseSavePath(path))
            break;
        std::string error;
        if (!WriteMissionFile(info_, hog, path, services_.TodayText(), &error)) {
            services_.Dialogs().Error(this, QString::fromLocal8Bit(error.c_str()));
            break;
        }

        // The copy inside the archive, under the name the archive will store it by.
        const std::string entry = FileNamePart(SpacesToUnderscores(FileNamePart(path))).substr(0, NameFieldSize - 1);
        bool added = false;
        {
            // One writer from the lookup of the old copy to its retirement.
            THogFile::TWriteLock lock(hog);
            if (!lock) {
                services_.ShowDirectory();
                break;
            }
            // Indexes start at 1, so a value above 0 means a copy exists. Declining keeps that
            // copy and leaves outcome false, while the mission file already written to disk stays.
            const int old = hog.IndexOf(entry);
            if (old > 0 && !services_.Dialogs().YesNo(this, QStringLiteral("You Allready have a mission file in your "
                                                                            "HOG.\nDo you want to overwrite it?")))
                break;
            // Add first, then retire the old copy: a failed add leaves the archive's copy in place.
            added = hog.AddFile(path);
            if (added && old > 0)
                hog.DeleteIndex(old);
        }
        services_.ShowDirectory();
        if (!added)
            break;
        outcome = true;

        if (MakeBriefingBox->isChecked()) {
            // Set ahead of the call, so it is already true while the Briefing Wizard runs.
            MissionWritten = true;
            RunBriefingWizard(path);
        }
        // Runs with or without a briefing, after the Briefing Wizard has returned and outside the
        // block that holds the write lock.
        services_.ReWriteHog();
    } while (false);
    MissionWritten = outcome;
    accept();
}

std::string TMissionMan::BriefingNameFor(const std::string& missionPath)
{
    return AsciiLower(GameBriefingName(missionPath));
}

// The request travels through MissionAnswers.Briefing and not through arguments, so its fields
// have to be set before the call. Active is true just for the length of that call.
void TMissionMan::RunBriefingWizard(const std::string& missionPath)
{
    MissionAnswers.Briefing.Name = BriefingNameFor(missionPath);
    MissionAnswers.Briefing.ShowWizard = UseBriefWizBox->isEnabled() && UseBriefWizBox->isChecked();
    MissionAnswers.Briefing.Active = true;
    services_.RunBriefingWizard();
    MissionAnswers.Briefing.Active = false;
}

void TMissionMan::CancelBtnClick()
{
    reject();
}

void TMissionMan::HelpBtnClick()
{
    services_.ShowHelpTopic(HelpTopic);
}

// Accept and reject both end here, so the controls are copied on Cancel and Escape too, not only
// on Finish.
void TMissionMan::done(int result)
{
    ControlsToInfo();
    SyncLevelTexts();
    QDialog::done(result);
}

void TMissionMan::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    CentreOnScreen(*this);
}

// The ? button in the title bar switches the application to What's This mode. That mode is left at
// once, or the cursor would stay in it, and the help topic opens instead; returning true marks the
// event as handled.
bool TMissionMan::event(QEvent* e)
{
    if (e->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        HelpBtnClick();
        return true;
    }
    return QDialog::event(e);
}

} // namespace tarkun::gui
