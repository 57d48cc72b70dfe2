#pragma once
// Mission Wizard: six pages that turn the open archive into a playable mission, then write
// the mission file beside the archive, store a copy inside, hand over to the Briefing Wizard
// and re-write the archive.

#include "mission/MissionInfo.h"

#include <QDialog>
#include <map>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace tarkun::gui {

class WizardTyping;

class MainServices;
class RadioGroup;
class UpDownButtons;

class MissionWizard : public QDialog {
    Q_OBJECT
public:
    enum { TypePageNo, LevelsPageNo, LinkPageNo, Details1No, Details2No, FinishNo, PageCount };
    static constexpr int HelpTopic = 4000;

    MissionWizard(MainServices& services, QWidget* parent = nullptr);
    // The main window's Mission Wizard command: shows the wizard modally through the dialogs seam.
    void runWizard();

    void prepareToShow();
    void goToNextPage();
    void goToPreviousPage();
    void updateMakeSecretButton();
    void updateNotASecretButton();
    void moveToSecretLevels();
    void moveToRegularLevels();
    void moveLevelUp();
    void moveLevelDown();
    void linkSecretLevel();
    void updateCoOpModes();
    void updateFlagModes();
    void updateBriefingChoices();
    void finishWizard();
    void cancelWizard();
    void showHelp();

    void applyModeRules();
    void enterPage(int page);
    // Derives the briefing's name from the mission file and hands over to the Briefing Wizard.
    void runBriefingWizard(const std::string& missionPath);

    // The name the briefing of a mission file gets, the one the games load: MYMSN.MN2 gives
    // mymsn.txb, NINECHARS.MN2 ninechar.txb.
    static std::string briefingNameFor(const std::string& missionPath);

    // Cancel, Escape and the close box: asks first when something was typed.
    void reject() override;
    WizardTyping* typing() const { return typing_; }

protected:
    void done(int result) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    QWidget* buildTypePage();
    QWidget* buildLevelsPage();
    QWidget* buildLinkPage();
    QWidget* buildDetails1();
    QWidget* buildDetails2();
    QWidget* buildFinishPage();

    void infoToControls();
    void controlsToInfo();
    void syncLevelTexts();
    void insertSecret(const QString& text, const QByteArray& name);
    // Orders the archive's levels as the mission file lists them, its secret levels in the
    // secret list and its links remembered; levels the file does not name come last.
    void arrangeFromMissionFile();
    bool chooseSavePath(std::string& path);

    WizardTyping* typing_ = nullptr;
    MainServices& services_;
    MissionInfo& info_;
    // Links by name, lower-case normal level -> secret level: from the mission file, then
    // as the user sets them; kept while the levels are moved between the lists.
    std::map<std::string, std::string> links_;

    QStackedWidget* pages_;
    QPushButton* helpBtn_;
    QPushButton* backBtn_;
    QPushButton* nextBtn_;
    QPushButton* cancelBtn_;
    QPushButton* finishBtn_;

    RadioGroup* descentVersion_;
    RadioGroup* msnType_;
    QLineEdit* msnLongName_;

    QListWidget* regularList_;
    QListWidget* secretList_;
    QPushButton* makeSecret_;
    QPushButton* notASecret_;
    UpDownButtons* orderButtons_;

    QListWidget* linkRegularList_;
    QListWidget* linkSecretList_;
    QPushButton* setBtn_;

    QLineEdit* realNameBox_;
    QLineEdit* eMailBox_;
    QLineEdit* homePageBox_;
    QLineEdit* editorsBox_;
    QLineEdit* revisionBox_;
    QCheckBox* multiAuthorBox_;
    QCheckBox* rfcBox_;
    QPlainTextEdit* commentsBox_;

    QCheckBox* canCoOpBox_;
    QCheckBox* canFlagBox_;
    QCheckBox* modeBoxes[MissionModeCount];

    QCheckBox* makeBriefingBox_;
    QCheckBox* useBriefWizBox_;
    QCheckBox* autosaveBox_;
};

} // namespace tarkun::gui
