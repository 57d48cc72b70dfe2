/*
 * Runs the Briefing Wizard dialog, from building its pages to storing the finished briefing in the
 * open archive. The constructor builds the pages, frames them with the shared wizard buttons and
 * calls Reset, which also starts each later run. The answers live in the widgets themselves:
 * Options and ChooseBackground read them when Generate assembles its input. Comments are the
 * exception, as one memo serves all levels and its text moves to and from textMan_ whenever the
 * level changes. From the menu, Finish generates while the dialog is still open; from the Mission
 * Wizard, RunFromMissionWizard generates after it has closed.
 */
#include "gui/briefwiz/TTXBWiz.h"
#include "gui/common/Placement.h"
#include "gui/common/WizardFrame.h"

#include "gui/briefwiz/BriefWizPictures.h"
#include "gui/common/TDialogs.h"
#include "gui/common/TMainServices.h"
#include "gui/common/TextCodec.h"
#include "gui/gallery/TGalleryForm.h"
#include "hog/NameHelpers.h"
#include "mission/TMissionInfo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace tarkun::gui {

namespace {

QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A QLabel has no clicked signal, so the page that uses these thumbnails installs the dialog as
// their event filter, and eventFilter turns a mouse release into a choice.
QLabel* Thumbnail(const char* name, const QPixmap& picture, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(ThumbWidth, ThumbHeight);
    label->setPixmap(picture);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(0);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

TTXBWiz::TTXBWiz(TMainServices& services, QWidget* parent, TGalleryForm* gallery, TBackGrounds* backgrounds)
    : QDialog(parent), services_(services), backgrounds_(backgrounds ? *backgrounds : ProgramBackGrounds()),
      gallery_(gallery), textMan_(std::make_unique<TTextMan>(services.Feedback()))
{
    // A gallery made here has the dialog as its parent and is deleted with it. One passed in is
    // merely pointed to, so it must outlive the wizard.
    if (!gallery_)
        gallery_ = new TGalleryForm(services_, backgrounds_, this);

    setObjectName(QStringLiteral("TXBWiz"));
    setWindowTitle(tr("Briefing Wizard!"));
    // CustomizeWindowHint drops the default title bar buttons, leaving the title and the question
    // mark, which event() turns into a call for the help topic.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint);

    MainBook = new QStackedWidget(this);
    MainBook->setObjectName(QStringLiteral("MainBook"));
    // The order of these calls sets the page indexes, which must match IntroPageNo to
    // CommentsPageNo: Reset and NextBtnClick find pages by number.
    MainBook->addWidget(BuildIntroPage());
    MainBook->addWidget(BuildBackgroundPage());
    MainBook->addWidget(BuildOptionsPage());
    MainBook->addWidget(BuildOptionsPage2());
    MainBook->addWidget(BuildCommentsPage());

    const TWizardButtons b = BuildWizardFrame(*this, BriefWizBannerPixmap(),
                                              QSize(BriefWizBannerWidth, BriefWizBannerHeight), MainBook, "Button1",
                                              QSize(416, 254));
    Button1 = b.Help;
    BackBtn = b.Back;
    NextBtn = b.Next;
    CancelBtn = b.Cancel;
    FinishBtn = b.Finish;
    connect(Button1, &QPushButton::clicked, this, &TTXBWiz::Button1Click);
    connect(BackBtn, &QPushButton::clicked, this, &TTXBWiz::BackBtnClick);
    connect(NextBtn, &QPushButton::clicked, this, &TTXBWiz::NextBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TTXBWiz::CancelBtnClick);
    connect(FinishBtn, &QPushButton::clicked, this, &TTXBWiz::FinishBtnClick);

    // This has to come last, because Reset touches widgets from the pages as well as the Back,
    // Next and Finish buttons taken from the frame above.
    FormCreate();
}

TTXBWiz::~TTXBWiz() = default;

QWidget* TTXBWiz::BuildIntroPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Intro"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(WrappedLabel(
        tr("Notes on the use of the Briefing Wizard, and on  briefing files in general:"), page));
    layout->addWidget(WrappedLabel(
        QStringLiteral("* Infomation you entered into the Mission Wizard the last time you used the Mission Wizard "
                       "will be used.  If you haven't used the Mission Wizard since you opened the current HOG "
                       "file, defaults will be used that you can edit in the TXB editor."),
        page));
    auto* nameNote = WrappedLabel(
        QStringLiteral("* There can be as many briefing files as you want in a HOG file, but only the one that has "
                       "the same name as the HOG will be used by Descent II.  Enter the name of the briefing file "
                       "you want generated:"),
        page);
    layout->addWidget(nameNote);
    BriefingNameBox = new QLineEdit(page);
    BriefingNameBox->setObjectName(QStringLiteral("BriefingNameBox"));
    nameNote->setBuddy(BriefingNameBox);
    layout->addWidget(BriefingNameBox);
    layout->addStretch(1);
    return page;
}

QWidget* TTXBWiz::BuildBackgroundPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Background"));
    auto* group = new QGroupBox(tr("Pick a background:"), page);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);

    // Takes the member pointer by reference, so the one call creates the button, names it and sets
    // the member.
    auto radio = [group](QRadioButton*& r, const char* name, const QString& caption) {
        r = new QRadioButton(caption, group);
        r->setObjectName(QLatin1String(name));
    };
    radio(Descent, "Descent", tr("Descent"));
    radio(end01, "end01", QString());
    radio(stars, "stars", tr("stars"));
    radio(custom, "custom", QString());
    end01->setChecked(true);
    DescentImg = Thumbnail("DescentImg", DescentThumbPixmap(), group);
    end01Img = Thumbnail("end01Img", End01ThumbPixmap(), group);
    starsImg = Thumbnail("starsImg", StarsThumbPixmap(), group);
    // The custom thumbnail stays empty until Reset gives it the gallery's current picture.
    customImg = Thumbnail("customImg", QPixmap(), group);

    auto* choice = new QButtonGroup(this);
    for (QRadioButton* r : {Descent, end01, stars, custom})
        choice->addButton(r);
    connect(Descent, &QRadioButton::clicked, this, &TTXBWiz::DescentClick);
    connect(end01, &QRadioButton::clicked, this, &TTXBWiz::end01Click);
    connect(stars, &QRadioButton::clicked, this, &TTXBWiz::starsClick);
    connect(custom, &QRadioButton::clicked, this, &TTXBWiz::customClick);
    for (QLabel* img : {DescentImg, end01Img, starsImg, customImg})
        img->installEventFilter(this);

    grid->addWidget(Descent, 0, 0);
    grid->addWidget(DescentImg, 0, 1);
    grid->addWidget(end01, 0, 2);
    grid->addWidget(end01Img, 0, 3);
    grid->addWidget(stars, 1, 0);
    grid->addWidget(starsImg, 1, 1);
    grid->addWidget(custom, 1, 2);
    grid->addWidget(customImg, 1, 3);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

QWidget* TTXBWiz::BuildOptionsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OptionsPage"));
    // Builds a titled box of radio buttons whose ids are their positions in items. Those ids are
    // compared with and cast to TBriefingTiming and TBriefingContent, so the captions must stay in
    // the order of the enum values.
    auto group = [this, page](QButtonGroup*& buttons, const char* name, const QString& caption,
                              const QStringList& items) {
        auto* box = new QGroupBox(caption, page);
        box->setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(box);
        buttons = new QButtonGroup(box);
        buttons->setObjectName(QLatin1String(name));
        for (int i = 0; i < items.size(); ++i) {
            auto* r = new QRadioButton(items[i], box);
            r->setObjectName(QLatin1String(name) + QString::number(i));
            buttons->addButton(r, i);
            layout->addWidget(r);
        }
        return box;
    };
    QGroupBox* timing = group(TimingBox, "TimingBox", tr("Timing"),
                              {tr("Show before level 1"), tr("Show after the last level")});
    QGroupBox* content = group(ContentBox, "ContentBox", tr("Content"),
                               {tr("Basic"), tr("Normal"), tr("Extended")});
    // idClicked reports clicks by the user and not setChecked, so when Reset selects Normal the
    // preset is not applied; Reset ticks the eight boxes itself.
    connect(ContentBox, &QButtonGroup::idClicked, this, &TTXBWiz::ContentBoxClick);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(timing);
    layout->addWidget(content);
    layout->addStretch(1);
    return page;
}

QWidget* TTXBWiz::BuildOptionsPage2()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OptionsPage2"));
    auto* group = new QGroupBox(tr("Options"), page);
    auto* grid = new QGridLayout(group);
    int n = 0;
    // Fills the grid downwards, four boxes to a column: the third box (n = 2) lands in row 2 of
    // column 0, the fifth (n = 4) in row 0 of column 1.
    auto check = [group, grid, &n](QCheckBox*& c, const char* name, const QString& caption) {
        c = new QCheckBox(caption, group);
        c->setObjectName(QLatin1String(name));
        grid->addWidget(c, n % 4, n / 4);
        ++n;
    };
    check(MissionNameBox, "MissionNameBox", tr("Mission Name"));
    check(CreatorBox, "CreatorBox", tr("Creator Name"));
    check(WebBox, "WebBox", tr("Homepage"));
    check(CommentsBox, "CommentsBox", tr("Comments"));
    check(CreationDateBox, "CreationDateBox", tr("Creation Date"));
    check(MissionIdeaBox, "MissionIdeaBox", tr("Mission Compatability"));
    check(RevisionBox, "RevisionBox", tr("Revision"));
    check(EMailBox, "EMailBox", tr("E-Mail"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

QWidget* TTXBWiz::BuildCommentsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("CommentsPage"));
    auto* group = new QGroupBox(tr("Comments"), page);
    LevelsList = new QListWidget(group);
    LevelsList->setObjectName(QStringLiteral("LevelsList"));
    Label6 = new QLabel(tr("Enter your comments here:"), group);
    Label6->setObjectName(QStringLiteral("Label6"));
    Memo1 = new QPlainTextEdit(group);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Long lines wrap on screen only; the stored comment keeps the lines as typed.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The filter lets the dialog see the memo lose focus, which is when Memo1Exit stores the
    // comment.
    Memo1->installEventFilter(this);
    // A click and the arrow keys both make another level current.
    connect(LevelsList, &QListWidget::currentRowChanged, this, [this] { LevelsListClick(); });

    auto* levelLabel = new QLabel(tr("Level:"), group);
    levelLabel->setBuddy(LevelsList);
    Label6->setBuddy(Memo1);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->addWidget(WrappedLabel(tr("Here you can add comments for each of your levels."), group), 0, 0,
                    1, 2);
    grid->addWidget(levelLabel, 1, 0);
    grid->addWidget(Label6, 1, 1);
    grid->addWidget(LevelsList, 2, 0);
    grid->addWidget(Memo1, 2, 1);
    NoLevelsLabel = WrappedLabel(tr("Comments need the levels of a mission: finish the Mission Wizard first "
                                    "(Tools, Mission Wizard...)."),
                                 group);
    NoLevelsLabel->setObjectName(QStringLiteral("NoLevelsLabel"));
    NoLevelsLabel->hide();
    grid->addWidget(NoLevelsLabel, 3, 0, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    return page;
}

void TTXBWiz::FormCreate()
{
    Reset();
}

// Does not generate anything itself: FinishBtnClick does so before it accepts, which lets a
// refusal keep the dialog open.
void TTXBWiz::BriefingWizard1Click()
{
    Reset();
    services_.Dialogs().Exec(*this);
}

void TTXBWiz::RunFromMissionWizard()
{
    const TBriefingRequest& request = MissionAnswers.Briefing;
    // Must be set before the dialog runs, since it tells FinishBtnClick to check the name and
    // leave the generating to this method. Without it the briefing would be generated twice.
    CalledFromMissionWizard = true;
    Reset();
    // Reset fills the name box from the archive's name, so the requested name has to be put in
    // after it, here and again after a Cancel.
    BriefingNameBox->setText(FromCp1252(request.Name));
    // When the wizard is not wanted, the test stops at ShowWizard and Generate works from the
    // answers Reset has just set.
    if (request.ShowWizard && services_.Dialogs().Exec(*this) != QDialog::Accepted) {
        Reset();
        BriefingNameBox->setText(FromCp1252(request.Name));
    }
    Generate(ToCp1252(BriefingNameBox->text()));
    // Cleared again so that Finish generates by itself in a later run from the menu.
    CalledFromMissionWizard = false;
}

void TTXBWiz::RunBriefingWizard()
{
    if (MissionAnswers.Briefing.Active)
        RunFromMissionWizard();
    else
        BriefingWizard1Click();
}

void TTXBWiz::Reset()
{
    MainBook->setCurrentIndex(IntroPageNo);
    // button() finds a button by id and returns null for an unknown one, so both enum values used
    // here need a matching entry in BuildOptionsPage.
    TimingBox->button(static_cast<int>(TBriefingTiming::BeforeFirstLevel))->setChecked(true);
    ContentBox->button(static_cast<int>(TBriefingContent::Normal))->setChecked(true);
    for (QCheckBox* c : {MissionNameBox, CreatorBox, WebBox, CommentsBox, CreationDateBox, MissionIdeaBox,
                         RevisionBox, EMailBox})
        c->setChecked(true);
    BackBtn->setEnabled(false);
    FinishBtn->setEnabled(false);
    NextBtn->setEnabled(true);
    end01->setChecked(true);

    // With no backgrounds to offer, the custom choice is disabled and its thumbnail crossed out.
    // The thumbnail itself still takes clicks, which customClick answers with a beep.
    const bool galleries = backgrounds_.BackgroundCount > 0;
    customImg->setPixmap(ThumbOf(gallery_->Picture(), !galleries));
    custom->setEnabled(galleries);

    // The name the games load: the first 8 characters of the archive's base name.
    BriefingNameBox->setText(FromCp1252(GameBriefingName(services_.Hog().FileName)));

    // The list and the memo are enabled together, and the hint shows exactly when they are not.
    LevelsList->setEnabled(MissionWritten);
    Memo1->setEnabled(MissionWritten);
    NoLevelsLabel->setVisible(!MissionWritten);
    {
        // Without a written mission there are no levels: nothing of an earlier run shows.
        const QSignalBlocker block(LevelsList);
        // Signals are blocked so that row changes from emptying and refilling the list do not
        // reach LevelsListClick while the list is half built. The block ends with this scope.
        LevelsList->clear();
        if (MissionWritten)
            for (const std::string& text : MissionAnswers.LevelTexts)
                LevelsList->addItem(FromCp1252(text));
        else {
            // Nothing shown belongs to a level now: the stored comments stay as they are.
            Memo1->clear();
            // LevelsListClick maps rows to levels from 1 upwards, so 0 matches no row and a later
            // Memo1Exit is not filed under a listed level.
            textMan_->CurrentLevel = 0;
            Label6->setText(tr("Enter your comments here:"));
        }
    }
}

bool TTXBWiz::CheckBriefingName()
{
    // The test is made on the entry name derived from the typed text and the archive's file name,
    // not on the typed text alone. On refusal the text is selected, ready to be typed over.
    const std::string entryName = BriefingEntryName(ToCp1252(BriefingNameBox->text()), services_.Hog().FileName);
    if (UsableBriefingName(entryName))
        return true;
    services_.Dialogs().Warning(this, FromCp1252(UnusableBriefingNameMessage(entryName)));
    BriefingNameBox->setFocus();
    BriefingNameBox->selectAll();
    return false;
}

void TTXBWiz::NextBtnClick()
{
    // The name is checked where it is typed, not at the end.
    if (MainBook->currentIndex() == IntroPageNo && !CheckBriefingName())
        return;
    // Never moves past the last page. From index 3 it goes to 4, which is PageCount - 1, so Next
    // goes off and Finish comes on below.
    if (MainBook->currentIndex() < PageCount - 1)
        MainBook->setCurrentIndex(MainBook->currentIndex() + 1);
    BackBtn->setEnabled(true);
    if (MainBook->currentIndex() == PageCount - 1) {
        NextBtn->setEnabled(false);
        FinishBtn->setEnabled(true);
    }
}

void TTXBWiz::BackBtnClick()
{
    if (MainBook->currentIndex() > 0)
        MainBook->setCurrentIndex(MainBook->currentIndex() - 1);
    // One step back from any page leaves the last one, so Next is available again and Finish is
    // not.
    NextBtn->setEnabled(true);
    FinishBtn->setEnabled(false);
    if (MainBook->currentIndex() == 0)
        BackBtn->setEnabled(false);
}

void TTXBWiz::FinishBtnClick()
{
    // A comment still being typed belongs to its level before anything is generated.
    Memo1Exit();
    // A refusal or a failure keeps the wizard open with every answer.
    if (!CalledFromMissionWizard && !Generate(ToCp1252(BriefingNameBox->text())))
        return;
    // Generate checks the name itself, but in a Mission Wizard run it is called after the dialog
    // has closed. Checking here gives the user the chance to correct the name while the box is
    // still on screen.
    if (CalledFromMissionWizard && !CheckBriefingName())
        return;
    accept();
}

void TTXBWiz::CancelBtnClick()
{
    // Anything but Accepted makes RunFromMissionWizard drop the answers and go on with the
    // defaults.
    reject();
}

void TTXBWiz::ContentBoxClick()
{
    // Starting from the current answers carries over whatever the preset leaves alone. The content
    // level has no effect beyond the boxes set here: Options does not read ContentBox, so boxes
    // changed by hand afterwards are what counts.
    TBriefingOptions o = Options();
    // checkedId() is -1 when no button is checked; max turns that into 0, the first entry, Basic.
    ApplyContentPreset(o, static_cast<TBriefingContent>(std::max(0, ContentBox->checkedId())));
    MissionNameBox->setChecked(o.MissionName);
    CreatorBox->setChecked(o.Creator);
    CommentsBox->setChecked(o.Comments);
    RevisionBox->setChecked(o.Revision);
    MissionIdeaBox->setChecked(o.MissionIdea);
    CreationDateBox->setChecked(o.CreationDate);
    EMailBox->setChecked(o.EMail);
    WebBox->setChecked(o.Web);
}

void TTXBWiz::DescentClick()
{
    // A click on the radio button has already checked it. The call matters for a click on the
    // thumbnail, which comes here through eventFilter; the stars and end01 handlers work the same
    // way. setChecked emits no clicked signal, so this does not call itself again.
    Descent->setChecked(true);
}

void TTXBWiz::starsClick()
{
    stars->setChecked(true);
}

void TTXBWiz::end01Click()
{
    end01->setChecked(true);
}

void TTXBWiz::customClick()
{
    if (custom->isEnabled())
        custom->setChecked(true);
    else
        QApplication::beep();
}

void TTXBWiz::LevelsListClick()
{
    const int row = LevelsList->currentRow();
    // The row is -1 when the list has no current item, and then the memo is left alone.
    if (row < 0)
        return;
    Label6->setText(LevelsList->item(row)->text());
    // The order matters: the memo still holds the previous level's text, which is stored under
    // CurrentLevel before the memo is emptied and refilled. Clearing it first would store an empty
    // comment.
    textMan_->StoreText(textMan_->CurrentLevel, MemoLines());
    Memo1->clear();
    // Rows start at 0 and levels at 1, so row 2 loads level 3. If nothing can be loaded, the memo
    // stays empty from the clear above.
    LoadText(row + 1);
}

void TTXBWiz::Memo1Exit()
{
    textMan_->StoreText(textMan_->CurrentLevel, MemoLines());
}

void TTXBWiz::Button1Click()
{
    services_.ShowHelpTopic(HelpTopic);
}

TBriefingOptions TTXBWiz::Options() const
{
    TBriefingOptions o;
    // With no button checked the id is -1, which counts as showing before the first level.
    o.Timing = TimingBox->checkedId() == static_cast<int>(TBriefingTiming::AfterLastLevel)
                   ? TBriefingTiming::AfterLastLevel
                   : TBriefingTiming::BeforeFirstLevel;
    o.MissionName = MissionNameBox->isChecked();
    o.Creator = CreatorBox->isChecked();
    o.Web = WebBox->isChecked();
    o.Comments = CommentsBox->isChecked();
    o.CreationDate = CreationDateBox->isChecked();
    o.MissionIdea = MissionIdeaBox->isChecked();
    o.Revision = RevisionBox->isChecked();
    o.EMail = EMailBox->isChecked();
    return o;
}

std::string TTXBWiz::ChooseBackground()
{
    if (stars->isChecked())
        return "stars.pcx";
    if (Descent->isChecked())
        return "Descent.pcx";
    if (custom->isChecked()) {
        // Opens the gallery for a choice. Both no choice and a picture that could not be added end
        // in the message and the default background. What gets copied is recorded in pictures_ so
        // that Generate can undo it.
        if (const std::optional<int> chosen = gallery_->ChooseBackground()) {
            if (std::optional<std::string> picture =
                    AddGalleryBackground(services_.Hog(), backgrounds_, *chosen, services_.Feedback(), &pictures_))
                return *picture;
        }
        services_.Dialogs().Message(this, tr("Using default background."));
    }
    // end01 has no test of its own and comes through to here.
    return DefaultBackground;
}

bool TTXBWiz::Generate(const std::string& name)
{
    THogFile& hog = services_.Hog();
    if (!hog.IsOpen())
        return false;
    const std::string entryName = BriefingEntryName(name, hog.FileName);
    // Needed although the dialog checks names too: RunFromMissionWizard can arrive here without
    // the wizard having been shown, or after a Cancel.
    if (!UsableBriefingName(entryName)) {
        services_.Dialogs().Warning(this, FromCp1252(UnusableBriefingNameMessage(entryName)));
        return false;
    }

    // Emptied before ChooseBackground adds to it. Otherwise a failure in this run would also take
    // out pictures that belong to an earlier, stored briefing.
    pictures_ = {};
    TBriefingInput input;
    input.Background = ChooseBackground();
    input.Options = Options();
    input.Info = MissionAnswers.Info;
    // The two counts come from different places: this one from the mission's level texts,
    // CommentLevels from the list, which Reset leaves empty when no mission was written.
    input.MissionLevels = static_cast<int>(MissionAnswers.LevelTexts.size());
    input.CommentLevels = LevelsList->count();
    input.Today = services_.TodayText();
    // Fetches one level's comment for the generator, passing it through the memo on the way. This
    // overwrites what the memo shows, which is why FinishBtnClick stores a half-typed comment
    // before calling Generate.
    input.Comments = [this](int level, std::vector<std::string>& lines) {
        Memo1->clear();
        if (!textMan_->LoadText(level, lines))
            return false;
        SetMemoLines(lines);
        return true;
    };
    const std::string text = JoinCrLf(BriefingLines(input));

    if (StoreBriefing(hog, entryName, text, services_.Feedback()) != TBriefingStore::Stored) {
        // An abandoned briefing takes its copied pictures back out.
        TakeBackPictures(hog, pictures_);
        // The record is emptied once used, so the same pictures are not taken out a second time.
        pictures_ = {};
        services_.UpdateMenuStates();
        return false;
    }
    services_.ShowDirectory();
    return true;
}

std::vector<std::string> TTXBWiz::MemoLines() const
{
    // A line break after the last line starts no line of its own.
    std::vector<std::string> lines;
    QString text = Memo1->toPlainText();
    // Splitting an empty text would give one empty line, so an empty memo returns here with no
    // lines at all.
    if (text.isEmpty())
        return lines;
    // One break is removed at most: "a\nb\n" gives "a" and "b", while "a\n\n" gives "a" and an
    // empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(ToCp1252(line));
    return lines;
}

void TTXBWiz::SetMemoLines(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << FromCp1252(line);
    // Breaks go between lines and not after the last, so "a" and "b" become "a\nb". An empty list
    // empties the memo.
    Memo1->setPlainText(texts.join(QLatin1Char('\n')));
}

bool TTXBWiz::LoadText(int level)
{
    std::vector<std::string> lines;
    // On failure the memo is left as it was, so a caller that wants it empty has to clear it
    // first, as LevelsListClick does.
    if (!textMan_->LoadText(level, lines))
        return false;
    SetMemoLines(lines);
    return true;
}

bool TTXBWiz::event(QEvent* e)
{
    // Qt sends this event when the question mark in the title bar is pressed. The mode is left at
    // once, so the cursor does not wait for a widget to be picked, and returning true ends the
    // handling here.
    if (e->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        Button1Click();
        return true;
    }
    return QDialog::event(e);
}

bool TTXBWiz::eventFilter(QObject* watched, QEvent* e)
{
    // The event is watched and not swallowed: the base class call at the end lets the memo handle
    // its own loss of focus.
    if (watched == Memo1 && e->type() == QEvent::FocusOut)
        Memo1Exit();
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == DescentImg)
            DescentClick();
        else if (watched == end01Img)
            end01Click();
        else if (watched == starsImg)
            starsClick();
        else if (watched == customImg)
            customClick();
    }
    return QDialog::eventFilter(watched, e);
}

void TTXBWiz::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs at each showing, so a wizard that was moved in one run is placed afresh in the next.
    CentreOnScreen(*this);
}

} // namespace tarkun::gui
