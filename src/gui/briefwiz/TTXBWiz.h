#pragma once
// Briefing Wizard: five pages that collect a background, the timing, the facts to state and
// a comment per level, then generate the briefing text, encode it and store it as the
// archive's briefing entry.

#include "mission/BriefingWizard.h"
#include "mission/TTextMan.h"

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

class TGalleryForm;
class TMainServices;

class TTXBWiz : public QDialog {
    Q_OBJECT
public:
    enum { IntroPageNo, BackgroundPageNo, OptionsPageNo, OptionsPage2No, CommentsPageNo, PageCount };
    static constexpr int HelpTopic = 5000;

    // gallery: the program's gallery browser (its picture fills the custom thumbnail and it
    // is shown to choose a custom background); when none is given the wizard makes its own
    // over backgrounds (the program's collection when none is given).
    TTXBWiz(TMainServices& services, QWidget* parent = nullptr, TGalleryForm* gallery = nullptr,
            TBackGrounds* backgrounds = nullptr);
    ~TTXBWiz() override;

    // The main window's "&Briefing Wizard!..." command: Reset, then the wizard modally.
    void BriefingWizard1Click();
    // The Mission Wizard's hand-off (MissionAnswers.Briefing): Reset with the request's name,
    // the wizard when asked for (reset again after Cancel), then the briefing in every case.
    void RunFromMissionWizard();
    // TMainServices::RunBriefingWizard: the hand-off while MissionAnswers.Briefing.Active,
    // the menu command otherwise.
    void RunBriefingWizard();

    void Reset();
    // Generates and stores the briefing; name is the name box's text. False when nothing
    // was stored (declined, failed).
    bool Generate(const std::string& name);

    void FormCreate();
    void NextBtnClick();
    void BackBtnClick();
    void FinishBtnClick();
    void CancelBtnClick();
    void ContentBoxClick();
    void DescentClick();
    void starsClick();
    void end01Click();
    void customClick();
    void LevelsListClick();
    void Memo1Exit();
    void Button1Click();

    // What the pages say, as the generator reads it.
    TBriefingOptions Options() const;
    // The picture name of the chosen background; a custom one is copied into the archive.
    std::string ChooseBackground();

    TTextMan& TextMan() { return *textMan_; }

    bool CalledFromMissionWizard = false;

    QStackedWidget* MainBook;
    QLineEdit* BriefingNameBox;
    QRadioButton* Descent;
    QRadioButton* end01;
    QRadioButton* stars;
    QRadioButton* custom;
    QLabel* DescentImg;
    QLabel* end01Img;
    QLabel* starsImg;
    QLabel* customImg;
    QButtonGroup* TimingBox;
    QButtonGroup* ContentBox;
    QCheckBox* MissionNameBox;
    QCheckBox* CreatorBox;
    QCheckBox* WebBox;
    QCheckBox* CommentsBox;
    QCheckBox* CreationDateBox;
    QCheckBox* MissionIdeaBox;
    QCheckBox* RevisionBox;
    QCheckBox* EMailBox;
    QListWidget* LevelsList;
    QLabel* Label6;
    // Says why the comments page is off (no mission file written in this run).
    QLabel* NoLevelsLabel;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* BackBtn;
    QPushButton* NextBtn;
    QPushButton* CancelBtn;
    QPushButton* FinishBtn;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* BuildIntroPage();
    QWidget* BuildBackgroundPage();
    QWidget* BuildOptionsPage();
    QWidget* BuildOptionsPage2();
    QWidget* BuildCommentsPage();

    std::vector<std::string> MemoLines() const;
    void SetMemoLines(const std::vector<std::string>& lines);
    bool LoadText(int level);

    // Refuses (with a warning) a name the archive cannot hold; true when it is usable.
    bool CheckBriefingName();

    TMainServices& services_;
    TBackGrounds& backgrounds_;
    // The gallery pictures the current Generate copied in (taken back when it is abandoned).
    TAddedPictures pictures_;
    TGalleryForm* gallery_;
    std::unique_ptr<TTextMan> textMan_;
};

} // namespace tarkun::gui
