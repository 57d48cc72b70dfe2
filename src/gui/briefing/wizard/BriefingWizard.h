#pragma once
// Briefing Wizard: five pages that collect a background, the timing, the facts to state and
// a comment per level, then generate the briefing text, encode it and store it as the
// archive's briefing entry.

#include "mission/BriefingGenerator.h"
#include "mission/CommentStore.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace tarkun::gui {

class WizardTyping;

class GalleryBrowser;
class MainServices;

class BriefingWizard : public QDialog {
    Q_OBJECT
public:
    enum { IntroPageNo, BackgroundPageNo, OptionsPageNo, OptionsPage2No, CommentsPageNo, PageCount };
    static constexpr int HelpTopic = 5000;

    // gallery: the program's gallery browser (its picture fills the custom thumbnail and it
    // is shown to choose a custom background); when none is given the wizard makes its own
    // over backgrounds (the program's collection when none is given).
    BriefingWizard(MainServices& services, QWidget* parent = nullptr, GalleryBrowser* gallery = nullptr,
            BackgroundGallery* backgrounds = nullptr);
    ~BriefingWizard() override;

    // The main window's "&Briefing Wizard!..." command: Reset, then the wizard modally.
    void runFromMenu();
    // The Mission Wizard's hand-off (the session's Briefing): Reset with the request's name,
    // the wizard when asked for (reset again after Cancel), then the briefing in every case.
    void runFromMissionWizard();
    // MainServices::runBriefingWizard: the hand-off while the session's Briefing.active,
    // the menu command otherwise.
    void runBriefingWizard();

    void reset();
    // Generates and stores the briefing; name is the name box's text. False when nothing
    // was stored (declined, failed).
    bool generate(const std::string& name);

    void initialise();
    void goToNextPage();
    void goToPreviousPage();
    void finishWizard();
    void cancelWizard();
    void applyChosenContent();
    void chooseDescentBackground();
    void chooseStarsBackground();
    void chooseEnd01Background();
    void chooseCustomBackground();
    void showLevelComment();
    void storeLevelComment();
    void showHelp();

    // What the pages say, as the generator reads it.
    BriefingOptions options() const;
    // The picture name of the chosen background; a custom one is copied into the archive.
    std::string chooseBackground();

    CommentStore& commentStore() { return *commentStore_; }

    bool calledFromMissionWizard_ = false;

    QStackedWidget* mainBook_;
    QLineEdit* briefingNameBox_;
    QRadioButton* descent_;
    QRadioButton* end01_;
    QRadioButton* stars_;
    QRadioButton* custom_;
    QLabel* descentImg_;
    QLabel* end01Img_;
    QLabel* starsImg_;
    QLabel* customImg_;
    QButtonGroup* timingBox_;
    QButtonGroup* contentBox_;
    QCheckBox* missionNameBox_;
    QCheckBox* creatorBox_;
    QCheckBox* webBox_;
    QCheckBox* commentsBox_;
    QCheckBox* creationDateBox_;
    QCheckBox* missionIdeaBox_;
    QCheckBox* revisionBox_;
    QCheckBox* eMailBox_;
    QListWidget* levelsList_;
    QLabel* commentsLabel_;
    // Says why the comments page is off (no mission file written in this run).
    QLabel* noLevelsLabel_;
    QPlainTextEdit* commentsEdit_;
    QPushButton* helpButton_;
    QPushButton* backBtn_;
    QPushButton* nextBtn_;
    QPushButton* cancelBtn_;
    QPushButton* finishBtn_;

    // Cancel, Escape and the close box: asks first when something was typed.
    void reject() override;
    WizardTyping* typing() const { return typing_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* buildIntroPage();
    QWidget* buildBackgroundPage();
    QWidget* buildOptionsPage();
    QWidget* buildOptionsPage2();
    QWidget* buildCommentsPage();

    std::vector<std::string> commentLines() const;
    void setCommentLines(const std::vector<std::string>& lines);
    bool loadText(int level);

    // Refuses (with a warning) a name the archive cannot hold; true when it is usable.
    bool checkBriefingName();

    WizardTyping* typing_ = nullptr;
    MainServices& services_;
    BackgroundGallery& backgrounds_;
    // The gallery pictures the current Generate copied in (taken back when it is abandoned).
    AddedPictures pictures_;
    GalleryBrowser* gallery_;
    std::unique_ptr<CommentStore> commentStore_;
};

} // namespace tarkun::gui
