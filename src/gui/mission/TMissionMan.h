#pragma once
// Mission Wizard: six pages that turn the open archive into a playable mission, then write
// the mission file beside the archive, store a copy inside, hand over to the Briefing Wizard
// and re-write the archive.

#include "mission/TMissionInfo.h"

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

class TMainServices;
class TRadioGroup;
class TUpDown;

class TMissionMan : public QDialog {
    Q_OBJECT
public:
    enum { TypePageNo, LevelsPageNo, LinkPageNo, Details1No, Details2No, FinishNo, PageCount };
    static constexpr int HelpTopic = 4000;

    TMissionMan(TMainServices& services, QWidget* parent = nullptr);
    // The main window's Mission Wizard command: shows the wizard modally through the dialogs seam.
    void RunWizard();

    void FormShow();
    void NextBtnClick();
    void BackBtnClick();
    void RegularListClick();
    void SecretListClick();
    void MakeSecretClick();
    void NotASecretClick();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void SetBtnClick();
    void CanCoOpBoxClick();
    void CanFlagBoxClick();
    void MakeBriefingBoxClick();
    void FinishBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

    void ApplyModeRules();
    void EnterPage(int page);
    // Derives the briefing's name from the mission file and hands over to the Briefing Wizard.
    void RunBriefingWizard(const std::string& missionPath);

    // The name the briefing of a mission file gets, the one the games load: MYMSN.MN2 gives
    // mymsn.txb, NINECHARS.MN2 ninechar.txb.
    static std::string BriefingNameFor(const std::string& missionPath);

protected:
    void done(int result) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    QWidget* BuildTypePage();
    QWidget* BuildLevelsPage();
    QWidget* BuildLinkPage();
    QWidget* BuildDetails1();
    QWidget* BuildDetails2();
    QWidget* BuildFinishPage();

    void InfoToControls();
    void ControlsToInfo();
    void SyncLevelTexts();
    void InsertSecret(const QString& text, const QByteArray& name);
    // Orders the archive's levels as the mission file lists them, its secret levels in the
    // secret list and its links remembered; levels the file does not name come last.
    void ArrangeFromMissionFile();
    bool ChooseSavePath(std::string& path);

    TMainServices& services_;
    TMissionInfo& info_;
    // Links by name, lower-case normal level -> secret level: from the mission file, then
    // as the user sets them; kept while the levels are moved between the lists.
    std::map<std::string, std::string> links_;

    QStackedWidget* Pages;
    QPushButton* HelpBtn;
    QPushButton* BackBtn;
    QPushButton* NextBtn;
    QPushButton* CancelBtn;
    QPushButton* FinishBtn;

    TRadioGroup* DescentVersion;
    TRadioGroup* MsnType;
    QLineEdit* MsnLongName;

    QListWidget* RegularList;
    QListWidget* SecretList;
    QPushButton* MakeSecret;
    QPushButton* NotASecret;
    TUpDown* SpinButton1;

    QListWidget* RegularList2;
    QListWidget* SecretCombo;
    QPushButton* SetBtn;

    QLineEdit* RealNameBox;
    QLineEdit* EMailBox;
    QLineEdit* HomePageBox;
    QLineEdit* EditorsBox;
    QLineEdit* RevisionBox;
    QCheckBox* MultiAuthorBox;
    QCheckBox* RFCBox;
    QPlainTextEdit* CommentsBox;

    QCheckBox* CanCoOpBox;
    QCheckBox* CanFlagBox;
    QCheckBox* ModeBoxes[MissionModeCount];

    QCheckBox* MakeBriefingBox;
    QCheckBox* UseBriefWizBox;
    QCheckBox* AutosaveBox;
};

} // namespace tarkun::gui
