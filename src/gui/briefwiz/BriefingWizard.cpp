#include "gui/briefwiz/BriefingWizard.h"
#include "gui/common/Placement.h"
#include "gui/common/WizardFrame.h"

#include "gui/briefwiz/BriefingWizardPictures.h"
#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
#include "gui/common/TextCodec.h"
#include "gui/gallery/GalleryBrowser.h"
#include "hog/NameHelpers.h"
#include "mission/MissionInfo.h"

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

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* thumbnail(const char* name, const QPixmap& picture, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // The fixed size holds the place in the grid even for a null pixmap, which is what customImg
    // has until reset fills it.
    label->setFixedSize(ThumbWidth, ThumbHeight);
    label->setPixmap(picture);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(0);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

BriefingWizard::BriefingWizard(MainServices& services, QWidget* parent, GalleryBrowser* gallery, BackgroundGallery* backgrounds)
    : QDialog(parent), services_(services), backgrounds_(backgrounds ? *backgrounds : programBackGrounds()),
      gallery_(gallery), textMan_(std::make_unique<CommentStore>(services.feedback()))
{
    if (!gallery_)
        gallery_ = new GalleryBrowser(services_, backgrounds_, this);

    setObjectName(QStringLiteral("TXBWiz"));
    setWindowTitle(tr("Briefing Wizard!"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint);

    mainBook = new QStackedWidget(this);
    mainBook->setObjectName(QStringLiteral("MainBook"));
    mainBook->addWidget(buildIntroPage());
    mainBook->addWidget(buildBackgroundPage());
    mainBook->addWidget(buildOptionsPage());
    mainBook->addWidget(buildOptionsPage2());
    mainBook->addWidget(buildCommentsPage());

    const WizardButtons b = buildWizardFrame(*this, briefWizBannerPixmap(),
                                              QSize(BriefWizBannerWidth, BriefWizBannerHeight), mainBook, "Button1",
                                              QSize(416, 254));
    button1 = b.help;
    backBtn = b.back;
    nextBtn = b.next;
    cancelBtn = b.cancel;
    typing_ = b.typing;
    finishBtn = b.finish;
    connect(button1, &QPushButton::clicked, this, &BriefingWizard::showHelp);
    connect(backBtn, &QPushButton::clicked, this, &BriefingWizard::goToPreviousPage);
    connect(nextBtn, &QPushButton::clicked, this, &BriefingWizard::goToNextPage);
    connect(cancelBtn, &QPushButton::clicked, this, &BriefingWizard::cancelWizard);
    connect(finishBtn, &QPushButton::clicked, this, &BriefingWizard::finishWizard);

    initialise();
}

BriefingWizard::~BriefingWizard() = default;

QWidget* BriefingWizard::buildIntroPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Intro"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(wrappedLabel(
        tr("Notes on the use of the Briefing Wizard, and on  briefing files in general:"), page));
    layout->addWidget(wrappedLabel(
        QStringLiteral("* Information you entered into the Mission Wizard the last time you used the Mission Wizard "
                       "will be used.  If you haven't used the Mission Wizard since you opened the current HOG "
                       "file, defaults will be used that you can edit in the TXB editor."),
        page));
    auto* nameNote = wrappedLabel(
        QStringLiteral("* There can be as many briefing files as you want in a HOG file, but only the one that has "
                       "the same name as the HOG will be used by Descent II.  Enter the name of the briefing file "
                       "you want generated:"),
        page);
    layout->addWidget(nameNote);
    briefingNameBox = new QLineEdit(page);
    briefingNameBox->setObjectName(QStringLiteral("BriefingNameBox"));
    nameNote->setBuddy(briefingNameBox);
    layout->addWidget(briefingNameBox);
    layout->addStretch(1);
    return page;
}

QWidget* BriefingWizard::buildBackgroundPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Background"));
    auto* group = new QGroupBox(tr("Pick a background:"), page);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(6);

    auto radio = [group](QRadioButton*& r, const char* name, const QString& caption) {
        r = new QRadioButton(caption, group);
        r->setObjectName(QLatin1String(name));
    };
    radio(descent, "Descent", tr("Descent"));
    radio(end01, "end01", tr("end01"));
    radio(stars, "stars", tr("stars"));
    radio(custom, "custom", tr("custom"));
    end01->setChecked(true);
    descentImg = thumbnail("DescentImg", descentThumbPixmap(), group);
    end01Img = thumbnail("end01Img", end01ThumbPixmap(), group);
    starsImg = thumbnail("starsImg", starsThumbPixmap(), group);
    customImg = thumbnail("customImg", QPixmap(), group);

    auto* choice = new QButtonGroup(this);
    for (QRadioButton* r : {descent, end01, stars, custom})
        choice->addButton(r);
    connect(descent, &QRadioButton::clicked, this, &BriefingWizard::chooseDescentBackground);
    connect(end01, &QRadioButton::clicked, this, &BriefingWizard::chooseEnd01Background);
    connect(stars, &QRadioButton::clicked, this, &BriefingWizard::chooseStarsBackground);
    connect(custom, &QRadioButton::clicked, this, &BriefingWizard::chooseCustomBackground);
    for (QLabel* img : {descentImg, end01Img, starsImg, customImg})
        img->installEventFilter(this);

    grid->addWidget(descent, 0, 0);
    grid->addWidget(descentImg, 0, 1);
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

QWidget* BriefingWizard::buildOptionsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OptionsPage"));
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
            // The position in the list becomes the button id. reset finds buttons by casting
            // BriefingTiming and BriefingContent values to ids, and options and applyChosenContent
            // compare or cast back, so the order of the captions must match the order of the enum
            // values. QButtonGroup::button returns null for an unknown id, and reset does not test
            // for that.
            buttons->addButton(r, i);
            layout->addWidget(r);
        }
        return box;
    };
    QGroupBox* timing = group(timingBox, "TimingBox", tr("Timing"),
                              {tr("Show before level 1"), tr("Show after the last level")});
    QGroupBox* content = group(contentBox, "ContentBox", tr("Content"),
                               {tr("Basic"), tr("Normal"), tr("Extended")});
    // idClicked reports clicks of the user only. When reset selects Normal through setChecked, no
    // preset is applied, and the option boxes keep the state that reset gives them itself.
    connect(contentBox, &QButtonGroup::idClicked, this, &BriefingWizard::applyChosenContent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(timing);
    layout->addWidget(content);
    layout->addStretch(1);
    return page;
}

QWidget* BriefingWizard::buildOptionsPage2()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("OptionsPage2"));
    auto* group = new QGroupBox(tr("Options"), page);
    auto* grid = new QGridLayout(group);
    int n = 0;
    auto check = [group, grid, &n](QCheckBox*& c, const char* name, const QString& caption) {
        c = new QCheckBox(caption, group);
        c->setObjectName(QLatin1String(name));
        grid->addWidget(c, n % 4, n / 4);
        ++n;
    };
    check(missionNameBox, "MissionNameBox", tr("Mission Name"));
    check(creatorBox, "CreatorBox", tr("Creator Name"));
    check(webBox, "WebBox", tr("Homepage"));
    check(commentsBox, "CommentsBox", tr("Comments"));
    check(creationDateBox, "CreationDateBox", tr("Creation Date"));
    check(missionIdeaBox, "MissionIdeaBox", tr("Mission Compatibility"));
    check(revisionBox, "RevisionBox", tr("Revision"));
    check(eMailBox, "EMailBox", tr("E-Mail"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

QWidget* BriefingWizard::buildCommentsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("CommentsPage"));
    auto* group = new QGroupBox(tr("Comments"), page);
    levelsList = new QListWidget(group);
    levelsList->setObjectName(QStringLiteral("LevelsList"));
    label6 = new QLabel(tr("Enter your comments here:"), group);
    label6->setObjectName(QStringLiteral("Label6"));
    memo1 = new QPlainTextEdit(group);
    memo1->setObjectName(QStringLiteral("Memo1"));
    // Long lines wrap on screen only; the stored comment keeps the lines as typed.
    memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The filter sees the memo lose focus and stores the comment then, so a typed text is kept
    // even if no other level is picked.
    memo1->installEventFilter(this);
    // A click and the arrow keys both make another level current.
    connect(levelsList, &QListWidget::currentRowChanged, this, [this] { showLevelComment(); });

    auto* levelLabel = new QLabel(tr("Level:"), group);
    levelLabel->setBuddy(levelsList);
    label6->setBuddy(memo1);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->addWidget(wrappedLabel(tr("Here you can add comments for each of your levels."), group), 0, 0,
                    1, 2);
    grid->addWidget(levelLabel, 1, 0);
    grid->addWidget(label6, 1, 1);
    grid->addWidget(levelsList, 2, 0);
    grid->addWidget(memo1, 2, 1);
    noLevelsLabel = wrappedLabel(tr("Comments need the levels of a mission: finish the Mission Wizard first "
                                    "(Tools, Mission Wizard...)."),
                                 group);
    noLevelsLabel->setObjectName(QStringLiteral("NoLevelsLabel"));
    noLevelsLabel->hide();
    grid->addWidget(noLevelsLabel, 3, 0, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    return page;
}

void BriefingWizard::initialise()
{
    reset();
}

// The result of the dialog is not needed here: on acceptance finishWizard has already generated
// the briefing, and on Cancel there is nothing to do.
void BriefingWizard::runFromMenu()
{
    reset();
    services_.dialogs().exec(*this);
}

void BriefingWizard::runFromMissionWizard()
{
    const BriefingRequest& request = services_.missionSession().briefing;
    // Has to be set before the dialog runs, since finishWizard reads it to leave the generating to
    // this method. That way the briefing is generated in one place, whether the wizard was shown
    // or not.
    calledFromMissionWizard = true;
    reset();
    // reset has just filled the box with a name derived from the archive, so the requested name
    // can only be entered after it.
    briefingNameBox->setText(fromCp1252(request.name));
    // With showWizard off the dialog is skipped and the defaults are used. Cancel does not call
    // the briefing off either: the answers are thrown away, the defaults and the requested name
    // come back, and generate runs with those.
    if (request.showWizard && services_.dialogs().exec(*this) != QDialog::Accepted) {
        reset();
        briefingNameBox->setText(fromCp1252(request.name));
    }
    generate(toCp1252(briefingNameBox->text()));
    // Cleared again so that Finish in a later run from the menu generates by itself.
    calledFromMissionWizard = false;
}

void BriefingWizard::runBriefingWizard()
{
    if (services_.missionSession().briefing.active)
        runFromMissionWizard();
    else
        runFromMenu();
}

void BriefingWizard::reset()
{
    mainBook->setCurrentIndex(IntroPageNo);
    timingBox->button(static_cast<int>(BriefingTiming::BeforeFirstLevel))->setChecked(true);
    contentBox->button(static_cast<int>(BriefingContent::Normal))->setChecked(true);
    for (QCheckBox* c : {missionNameBox, creatorBox, webBox, commentsBox, creationDateBox, missionIdeaBox,
                         revisionBox, eMailBox})
        c->setChecked(true);
    backBtn->setEnabled(false);
    finishBtn->setEnabled(false);
    nextBtn->setEnabled(true);
    end01->setChecked(true);

    const bool galleries = backgrounds_.backgroundCount > 0;
    customImg->setPixmap(thumbOf(gallery_->Picture(), !galleries));
    custom->setEnabled(galleries);

    // The name the games load: the first 8 characters of the archive's base name.
    briefingNameBox->setText(fromCp1252(gameBriefingName(services_.hog().fileName())));

    levelsList->setEnabled(services_.missionSession().missionWritten);
    memo1->setEnabled(services_.missionSession().missionWritten);
    noLevelsLabel->setVisible(!services_.missionSession().missionWritten);
    {
        // Without a written mission there are no levels: nothing of an earlier run shows.
        const QSignalBlocker block(levelsList);
        levelsList->clear();
        if (services_.missionSession().missionWritten)
            for (const std::string& text : services_.missionSession().levelTexts)
                levelsList->addItem(fromCp1252(text));
        else {
            // Nothing shown belongs to a level now: the stored comments stay as they are.
            memo1->clear();
            textMan_->currentLevel = 0;
            label6->setText(tr("Enter your comments here:"));
        }
    }
    typing_->start();
}

bool BriefingWizard::checkBriefingName()
{
    const std::string entryName = briefingEntryName(toCp1252(briefingNameBox->text()), services_.hog().fileName());
    if (usableBriefingName(entryName))
        return true;
    services_.dialogs().warning(this, fromCp1252(unusableBriefingNameMessage(entryName)));
    briefingNameBox->setFocus();
    briefingNameBox->selectAll();
    return false;
}

void BriefingWizard::goToNextPage()
{
    // The name is checked where it is typed, not at the end.
    if (mainBook->currentIndex() == IntroPageNo && !checkBriefingName())
        return;
    // The move comes first and the buttons are set from the new index. Arriving at the last page
    // swaps Next for Finish, so Finish can be reached only after the intro page has let the name
    // through.
    if (mainBook->currentIndex() < PageCount - 1)
        mainBook->setCurrentIndex(mainBook->currentIndex() + 1);
    backBtn->setEnabled(true);
    if (mainBook->currentIndex() == PageCount - 1) {
        nextBtn->setEnabled(false);
        finishBtn->setEnabled(true);
    }
}

void BriefingWizard::goToPreviousPage()
{
    if (mainBook->currentIndex() > 0)
        mainBook->setCurrentIndex(mainBook->currentIndex() - 1);
    nextBtn->setEnabled(true);
    // One step back can never end on the last page, so Finish goes off without a test.
    finishBtn->setEnabled(false);
    if (mainBook->currentIndex() == 0)
        backBtn->setEnabled(false);
}

void BriefingWizard::finishWizard()
{
    // A comment still being typed belongs to its level before anything is generated.
    storeLevelComment();
    // A refusal or a failure keeps the wizard open with every answer.
    if (!calledFromMissionWizard && !generate(toCp1252(briefingNameBox->text())))
        return;
    // In a run from the Mission Wizard nothing is generated yet. The name must be refused now,
    // while the box is still on screen, because runFromMissionWizard generates only after the
    // dialog has closed.
    if (calledFromMissionWizard && !checkBriefingName())
        return;
    accept();
}

void BriefingWizard::cancelWizard()
{
    reject();
}

void BriefingWizard::reject()
{
    if (mayLeaveWizard(*this, services_.dialogs(), *typing_))
        QDialog::reject();
}

void BriefingWizard::applyChosenContent()
{
    // Starts from the current answers, so any option the preset does not set keeps its state when
    // the boxes are written back.
    BriefingOptions o = options();
    // checkedId is -1 when no button is checked; max turns that into 0, the first entry of the
    // content list, before the cast.
    applyContentPreset(o, static_cast<BriefingContent>(std::max(0, contentBox->checkedId())));
    missionNameBox->setChecked(o.missionName);
    creatorBox->setChecked(o.creator);
    commentsBox->setChecked(o.comments);
    revisionBox->setChecked(o.revision);
    missionIdeaBox->setChecked(o.missionIdea);
    creationDateBox->setChecked(o.creationDate);
    eMailBox->setChecked(o.eMail);
    webBox->setChecked(o.web);
}

void BriefingWizard::chooseDescentBackground()
{
    descent->setChecked(true);
}

void BriefingWizard::chooseStarsBackground()
{
    stars->setChecked(true);
}

void BriefingWizard::chooseEnd01Background()
{
    end01->setChecked(true);
}

void BriefingWizard::chooseCustomBackground()
{
    // A disabled radio button sends no click, so the beep answers a click on the picture.
    if (custom->isEnabled())
        custom->setChecked(true);
    else
        QApplication::beep();
}

// Swaps the memo from one level to another. The order matters: the text on screen is stored under
// the level it belongs to, then the memo is cleared, then the new level is loaded. With
// currentLevel 1 and row 2 picked, the text goes to level 1 and level 3 is loaded. Row -1 means
// that no row is current, and nothing is touched.
void BriefingWizard::showLevelComment()
{
    const int row = levelsList->currentRow();
    if (row < 0)
        return;
    label6->setText(levelsList->item(row)->text());
    textMan_->storeText(textMan_->currentLevel, memoLines());
    // loadText leaves the memo alone when it finds nothing, so without this the previous level's
    // comment would appear under the new one.
    memo1->clear();
    loadText(row + 1);
}

void BriefingWizard::storeLevelComment()
{
    textMan_->storeText(textMan_->currentLevel, memoLines());
}

void BriefingWizard::showHelp()
{
    services_.showHelpTopic(HelpTopic);
}

BriefingOptions BriefingWizard::options() const
{
    BriefingOptions o;
    // Anything but the id of AfterLastLevel, including -1 for no choice, counts as
    // BeforeFirstLevel.
    o.timing = timingBox->checkedId() == static_cast<int>(BriefingTiming::AfterLastLevel)
                   ? BriefingTiming::AfterLastLevel
                   : BriefingTiming::BeforeFirstLevel;
    o.missionName = missionNameBox->isChecked();
    o.creator = creatorBox->isChecked();
    o.web = webBox->isChecked();
    o.comments = commentsBox->isChecked();
    o.creationDate = creationDateBox->isChecked();
    o.missionIdea = missionIdeaBox->isChecked();
    o.revision = revisionBox->isChecked();
    o.eMail = eMailBox->isChecked();
    return o;
}

// Returns the picture name for the briefing, and is more than a getter: for the custom choice it
// opens the gallery and may add pictures to the archive, noting them in pictures_ so that generate
// can take them back.
std::string BriefingWizard::chooseBackground()
{
    if (stars->isChecked())
        return "stars.pcx";
    if (descent->isChecked())
        return "Descent.pcx";
    if (custom->isChecked()) {
        // The test asks whether a background was chosen at all, so index 0 is a valid choice. No
        // choice and a failed addition both end in the message and the default picture.
        if (const std::optional<int> chosen = gallery_->chooseBackground()) {
            if (std::optional<std::string> picture =
                    addGalleryBackground(services_.hog(), backgrounds_, *chosen, services_.feedback(), &pictures_))
                return *picture;
        }
        services_.dialogs().message(this, tr("Using default background."));
    }
    return DefaultBackground;
}

bool BriefingWizard::generate(const std::string& name)
{
    HogArchive& hog = services_.hog();
    if (!hog.isOpen())
        return false;
    const std::string entryName = briefingEntryName(name, hog.fileName());
    if (!usableBriefingName(entryName)) {
        services_.dialogs().warning(this, fromCp1252(unusableBriefingNameMessage(entryName)));
        return false;
    }

    pictures_ = {};
    BriefingInput input;
    input.Background = chooseBackground();
    input.options = options();
    input.info = services_.missionSession().info;
    input.missionLevels = static_cast<int>(services_.missionSession().levelTexts.size());
    input.commentLevels = levelsList->count();
    input.today = services_.todayText();
    input.comments = [this](int level, std::vector<std::string>& lines) {
        memo1->clear();
        if (!textMan_->loadText(level, lines))
            return false;
        setMemoLines(lines);
        return true;
    };
    const std::string text = joinCrLf(briefingLines(input));

    if (storeBriefing(hog, entryName, text, services_.feedback()) != BriefingStore::Stored) {
        // An abandoned briefing takes its copied pictures back out.
        takeBackPictures(hog, pictures_);
        pictures_ = {};
        services_.updateMenuStates();
        return false;
    }
    return true;
}

std::vector<std::string> BriefingWizard::memoLines() const
{
    // A line break after the last line starts no line of its own.
    std::vector<std::string> lines;
    QString text = memo1->toPlainText();
    // split would turn an empty text into one empty line, so an empty memo has to return here to
    // give no lines at all.
    if (text.isEmpty())
        return lines;
    // Only one final break is dropped: "a\nb\n" gives the lines a and b, while "a\n\n" gives a and
    // an empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(toCp1252(line));
    return lines;
}

void BriefingWizard::setMemoLines(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << fromCp1252(line);
    // The breaks go between the lines and not after the last one, which fits the way memoLines
    // splits the text again.
    memo1->setPlainText(texts.join(QLatin1Char('\n')));
}

// Returns false and leaves the memo unchanged if the store has no text for the level; a caller
// that wants an empty memo in that case clears it first.
bool BriefingWizard::loadText(int level)
{
    std::vector<std::string> lines;
    if (!textMan_->loadText(level, lines))
        return false;
    setMemoLines(lines);
    return true;
}

bool BriefingWizard::event(QEvent* e)
{
    if (e->type() == QEvent::EnterWhatsThisMode) {
        // Qt has entered its What's This mode when this event arrives. It is left at once, as
        // otherwise the next click would be taken as a question about a widget; the help topic
        // opens instead.
        QWhatsThis::leaveWhatsThisMode();
        showHelp();
        return true;
    }
    return QDialog::event(e);
}

// Serves two kinds of widgets: the memo, whose text is stored on losing focus, and the thumbnails,
// which are plain labels without a click signal of their own. The event is passed on to QDialog in
// each case, so the watched widget still handles it, and the memo's own focus handling goes on as
// usual.
bool BriefingWizard::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == memo1 && e->type() == QEvent::FocusOut)
        storeLevelComment();
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == descentImg)
            chooseDescentBackground();
        else if (watched == end01Img)
            chooseEnd01Background();
        else if (watched == starsImg)
            chooseStarsBackground();
        else if (watched == customImg)
            chooseCustomBackground();
    }
    return QDialog::eventFilter(watched, e);
}

void BriefingWizard::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs on each show, so a wizard that was moved in an earlier run opens centred again.
    centreOnScreen(*this);
}

} // namespace tarkun::gui
