#include "gui/briefing/wizard/BriefingWizard.h"
#include "gui/common/Placement.h"
#include "gui/common/WizardFrame.h"

#include "gui/briefing/wizard/BriefingWizardPictures.h"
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
    label->setFixedSize(ThumbWidth, ThumbHeight);
    label->setPixmap(picture);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(0);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

BriefingWizard::BriefingWizard(MainServices& services, QWidget* parent, GalleryBrowser* gallery, BackgroundGallery* backgrounds)
    : QDialog(parent), services_(services), backgrounds_(backgrounds ? *backgrounds : programBackgrounds()),
      gallery_(gallery), commentStore_(std::make_unique<CommentStore>(services.feedback()))
{
    if (!gallery_)
        gallery_ = new GalleryBrowser(services_, backgrounds_, this);

    setObjectName(QStringLiteral("TXBWiz"));
    setWindowTitle(tr("Briefing Wizard!"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint);

    mainBook_ = new QStackedWidget(this);
    mainBook_->setObjectName(QStringLiteral("MainBook"));
    mainBook_->addWidget(buildIntroPage());
    mainBook_->addWidget(buildBackgroundPage());
    mainBook_->addWidget(buildOptionsPage());
    mainBook_->addWidget(buildOptionsPage2());
    mainBook_->addWidget(buildCommentsPage());

    const WizardButtons b = buildWizardFrame(*this, briefWizBannerPixmap(),
                                              QSize(BriefWizBannerWidth, BriefWizBannerHeight), mainBook_, "Button1",
                                              QSize(416, 254));
    helpButton_ = b.help;
    backBtn_ = b.back;
    nextBtn_ = b.next;
    cancelBtn_ = b.cancel;
    typing_ = b.typing;
    finishBtn_ = b.finish;
    connect(helpButton_, &QPushButton::clicked, this, &BriefingWizard::showHelp);
    connect(backBtn_, &QPushButton::clicked, this, &BriefingWizard::goToPreviousPage);
    connect(nextBtn_, &QPushButton::clicked, this, &BriefingWizard::goToNextPage);
    connect(cancelBtn_, &QPushButton::clicked, this, &BriefingWizard::cancelWizard);
    connect(finishBtn_, &QPushButton::clicked, this, &BriefingWizard::finishWizard);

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
    briefingNameBox_ = new QLineEdit(page);
    briefingNameBox_->setObjectName(QStringLiteral("BriefingNameBox"));
    nameNote->setBuddy(briefingNameBox_);
    layout->addWidget(briefingNameBox_);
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
    radio(descent_, "Descent", tr("Descent"));
    radio(end01_, "end01", tr("end01"));
    radio(stars_, "stars", tr("stars"));
    radio(custom_, "custom", tr("custom"));
    end01_->setChecked(true);
    descentImg_ = thumbnail("DescentImg", descentThumbPixmap(), group);
    end01Img_ = thumbnail("end01Img", end01ThumbPixmap(), group);
    starsImg_ = thumbnail("starsImg", starsThumbPixmap(), group);
    customImg_ = thumbnail("customImg", QPixmap(), group);

    auto* choice = new QButtonGroup(this);
    for (QRadioButton* r : {descent_, end01_, stars_, custom_})
        choice->addButton(r);
    connect(descent_, &QRadioButton::clicked, this, &BriefingWizard::chooseDescentBackground);
    connect(end01_, &QRadioButton::clicked, this, &BriefingWizard::chooseEnd01Background);
    connect(stars_, &QRadioButton::clicked, this, &BriefingWizard::chooseStarsBackground);
    connect(custom_, &QRadioButton::clicked, this, &BriefingWizard::chooseCustomBackground);
    for (QLabel* img : {descentImg_, end01Img_, starsImg_, customImg_})
        img->installEventFilter(this);

    grid->addWidget(descent_, 0, 0);
    grid->addWidget(descentImg_, 0, 1);
    grid->addWidget(end01_, 0, 2);
    grid->addWidget(end01Img_, 0, 3);
    grid->addWidget(stars_, 1, 0);
    grid->addWidget(starsImg_, 1, 1);
    grid->addWidget(custom_, 1, 2);
    grid->addWidget(customImg_, 1, 3);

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
            buttons->addButton(r, i);
            layout->addWidget(r);
        }
        return box;
    };
    QGroupBox* timing = group(timingBox_, "TimingBox", tr("Timing"),
                              {tr("Show before level 1"), tr("Show after the last level")});
    QGroupBox* content = group(contentBox_, "ContentBox", tr("Content"),
                               {tr("Basic"), tr("Normal"), tr("Extended")});
    connect(contentBox_, &QButtonGroup::idClicked, this, &BriefingWizard::applyChosenContent);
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
    check(missionNameBox_, "MissionNameBox", tr("Mission Name"));
    check(creatorBox_, "CreatorBox", tr("Creator Name"));
    check(webBox_, "WebBox", tr("Homepage"));
    check(commentsBox_, "CommentsBox", tr("Comments"));
    check(creationDateBox_, "CreationDateBox", tr("Creation Date"));
    check(missionIdeaBox_, "MissionIdeaBox", tr("Mission Compatibility"));
    check(revisionBox_, "RevisionBox", tr("Revision"));
    check(eMailBox_, "EMailBox", tr("E-Mail"));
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
    levelsList_ = new QListWidget(group);
    levelsList_->setObjectName(QStringLiteral("LevelsList"));
    commentsLabel_ = new QLabel(tr("Enter your comments here:"), group);
    commentsLabel_->setObjectName(QStringLiteral("Label6"));
    commentsEdit_ = new QPlainTextEdit(group);
    commentsEdit_->setObjectName(QStringLiteral("Memo1"));
    // Long lines wrap on screen only; the stored comment keeps the lines as typed.
    commentsEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    commentsEdit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    commentsEdit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    commentsEdit_->installEventFilter(this);
    // A click and the arrow keys both make another level current.
    connect(levelsList_, &QListWidget::currentRowChanged, this, [this] { showLevelComment(); });

    auto* levelLabel = new QLabel(tr("Level:"), group);
    levelLabel->setBuddy(levelsList_);
    commentsLabel_->setBuddy(commentsEdit_);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->addWidget(wrappedLabel(tr("Here you can add comments for each of your levels."), group), 0, 0,
                    1, 2);
    grid->addWidget(levelLabel, 1, 0);
    grid->addWidget(commentsLabel_, 1, 1);
    grid->addWidget(levelsList_, 2, 0);
    grid->addWidget(commentsEdit_, 2, 1);
    noLevelsLabel_ = wrappedLabel(tr("Comments need the levels of a mission: finish the Mission Wizard first "
                                    "(Tools, Mission Wizard...)."),
                                 group);
    noLevelsLabel_->setObjectName(QStringLiteral("NoLevelsLabel"));
    noLevelsLabel_->hide();
    grid->addWidget(noLevelsLabel_, 3, 0, 1, 2);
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

void BriefingWizard::runFromMenu()
{
    reset();
    services_.dialogs().exec(*this);
}

void BriefingWizard::runFromMissionWizard()
{
    const BriefingRequest& request = services_.missionSession().briefing;
    calledFromMissionWizard_ = true;
    reset();
    briefingNameBox_->setText(fromCp1252(request.name));
    if (request.showWizard && services_.dialogs().exec(*this) != QDialog::Accepted) {
        reset();
        briefingNameBox_->setText(fromCp1252(request.name));
    }
    generate(toCp1252(briefingNameBox_->text()));
    calledFromMissionWizard_ = false;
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
    mainBook_->setCurrentIndex(IntroPageNo);
    timingBox_->button(static_cast<int>(BriefingTiming::BeforeFirstLevel))->setChecked(true);
    contentBox_->button(static_cast<int>(BriefingContent::Normal))->setChecked(true);
    for (QCheckBox* c : {missionNameBox_, creatorBox_, webBox_, commentsBox_, creationDateBox_, missionIdeaBox_,
                         revisionBox_, eMailBox_})
        c->setChecked(true);
    backBtn_->setEnabled(false);
    finishBtn_->setEnabled(false);
    nextBtn_->setEnabled(true);
    end01_->setChecked(true);

    const bool galleries = backgrounds_.backgroundCount > 0;
    customImg_->setPixmap(thumbOf(gallery_->picture(), !galleries));
    custom_->setEnabled(galleries);

    // The name the games load: the first 8 characters of the archive's base name.
    briefingNameBox_->setText(fromCp1252(gameBriefingName(services_.hog().fileName())));

    levelsList_->setEnabled(services_.missionSession().missionWritten);
    commentsEdit_->setEnabled(services_.missionSession().missionWritten);
    noLevelsLabel_->setVisible(!services_.missionSession().missionWritten);
    {
        // Without a written mission there are no levels: nothing of an earlier run shows.
        const QSignalBlocker block(levelsList_);
        levelsList_->clear();
        if (services_.missionSession().missionWritten)
            for (const std::string& text : services_.missionSession().levelTexts)
                levelsList_->addItem(fromCp1252(text));
        else {
            // Nothing shown belongs to a level now: the stored comments stay as they are.
            commentsEdit_->clear();
            commentStore_->currentLevel = 0;
            commentsLabel_->setText(tr("Enter your comments here:"));
        }
    }
    typing_->start();
}

bool BriefingWizard::checkBriefingName()
{
    const std::string entryName = briefingEntryName(toCp1252(briefingNameBox_->text()), services_.hog().fileName());
    if (usableBriefingName(entryName))
        return true;
    services_.dialogs().warning(this, fromCp1252(unusableBriefingNameMessage(entryName)));
    briefingNameBox_->setFocus();
    briefingNameBox_->selectAll();
    return false;
}

void BriefingWizard::goToNextPage()
{
    // The name is checked where it is typed, not at the end.
    if (mainBook_->currentIndex() == IntroPageNo && !checkBriefingName())
        return;
    if (mainBook_->currentIndex() < PageCount - 1)
        mainBook_->setCurrentIndex(mainBook_->currentIndex() + 1);
    backBtn_->setEnabled(true);
    if (mainBook_->currentIndex() == PageCount - 1) {
        nextBtn_->setEnabled(false);
        finishBtn_->setEnabled(true);
    }
}

void BriefingWizard::goToPreviousPage()
{
    if (mainBook_->currentIndex() > 0)
        mainBook_->setCurrentIndex(mainBook_->currentIndex() - 1);
    nextBtn_->setEnabled(true);
    finishBtn_->setEnabled(false);
    if (mainBook_->currentIndex() == 0)
        backBtn_->setEnabled(false);
}

void BriefingWizard::finishWizard()
{
    // A comment still being typed belongs to its level before anything is generated.
    storeLevelComment();
    // A refusal or a failure keeps the wizard open with every answer.
    if (!calledFromMissionWizard_ && !generate(toCp1252(briefingNameBox_->text())))
        return;
    if (calledFromMissionWizard_ && !checkBriefingName())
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
    BriefingOptions o = options();
    applyContentPreset(o, static_cast<BriefingContent>(std::max(0, contentBox_->checkedId())));
    missionNameBox_->setChecked(o.missionName);
    creatorBox_->setChecked(o.creator);
    commentsBox_->setChecked(o.comments);
    revisionBox_->setChecked(o.revision);
    missionIdeaBox_->setChecked(o.missionIdea);
    creationDateBox_->setChecked(o.creationDate);
    eMailBox_->setChecked(o.eMail);
    webBox_->setChecked(o.web);
}

void BriefingWizard::chooseDescentBackground()
{
    descent_->setChecked(true);
}

void BriefingWizard::chooseStarsBackground()
{
    stars_->setChecked(true);
}

void BriefingWizard::chooseEnd01Background()
{
    end01_->setChecked(true);
}

void BriefingWizard::chooseCustomBackground()
{
    if (custom_->isEnabled())
        custom_->setChecked(true);
    else
        QApplication::beep();
}

void BriefingWizard::showLevelComment()
{
    const int row = levelsList_->currentRow();
    if (row < 0)
        return;
    commentsLabel_->setText(levelsList_->item(row)->text());
    commentStore_->storeText(commentStore_->currentLevel, commentLines());
    commentsEdit_->clear();
    loadText(row + 1);
}

void BriefingWizard::storeLevelComment()
{
    commentStore_->storeText(commentStore_->currentLevel, commentLines());
}

void BriefingWizard::showHelp()
{
    services_.showHelpTopic(HelpTopic);
}

BriefingOptions BriefingWizard::options() const
{
    BriefingOptions o;
    o.timing = timingBox_->checkedId() == static_cast<int>(BriefingTiming::AfterLastLevel)
                   ? BriefingTiming::AfterLastLevel
                   : BriefingTiming::BeforeFirstLevel;
    o.missionName = missionNameBox_->isChecked();
    o.creator = creatorBox_->isChecked();
    o.web = webBox_->isChecked();
    o.comments = commentsBox_->isChecked();
    o.creationDate = creationDateBox_->isChecked();
    o.missionIdea = missionIdeaBox_->isChecked();
    o.revision = revisionBox_->isChecked();
    o.eMail = eMailBox_->isChecked();
    return o;
}

std::string BriefingWizard::chooseBackground()
{
    if (stars_->isChecked())
        return "stars.pcx";
    if (descent_->isChecked())
        return "Descent.pcx";
    if (custom_->isChecked()) {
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
    input.background = chooseBackground();
    input.options = options();
    input.info = services_.missionSession().info;
    input.missionLevels = static_cast<int>(services_.missionSession().levelTexts.size());
    input.commentLevels = levelsList_->count();
    input.today = services_.todayText();
    input.comments = [this](int level, std::vector<std::string>& lines) {
        commentsEdit_->clear();
        if (!commentStore_->loadText(level, lines))
            return false;
        setCommentLines(lines);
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

std::vector<std::string> BriefingWizard::commentLines() const
{
    // A line break after the last line starts no line of its own.
    std::vector<std::string> lines;
    QString text = commentsEdit_->toPlainText();
    if (text.isEmpty())
        return lines;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(toCp1252(line));
    return lines;
}

void BriefingWizard::setCommentLines(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << fromCp1252(line);
    commentsEdit_->setPlainText(texts.join(QLatin1Char('\n')));
}

bool BriefingWizard::loadText(int level)
{
    std::vector<std::string> lines;
    if (!commentStore_->loadText(level, lines))
        return false;
    setCommentLines(lines);
    return true;
}

bool BriefingWizard::event(QEvent* e)
{
    if (e->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        showHelp();
        return true;
    }
    return QDialog::event(e);
}

bool BriefingWizard::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == commentsEdit_ && e->type() == QEvent::FocusOut)
        storeLevelComment();
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == descentImg_)
            chooseDescentBackground();
        else if (watched == end01Img_)
            chooseEnd01Background();
        else if (watched == starsImg_)
            chooseStarsBackground();
        else if (watched == customImg_)
            chooseCustomBackground();
    }
    return QDialog::eventFilter(watched, e);
}

void BriefingWizard::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    centreOnScreen(*this);
}

} // namespace tarkun::gui
