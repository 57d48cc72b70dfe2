#pragma once
// The main window: the file list of the one open archive, menus, context menu, tool bar,
// short-cuts, status line with gauge, and the eye-candy strip. Every command enters here.

#include "gui/common/TMainServices.h"
#include "settings/TSettings.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QDate;
class QLocale;
class QActionGroup;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;
class QToolButton;
class QFrame;
class QDockWidget;
class QFileSystemWatcher;
class QTimer;

namespace tarkun::gui {

class TAboutBox;
class TBriefingPreview;
class TEntryPreview;
class TDialogs;
class TDragDropController;
class TFileListModel;
class TGalleryAdd;
class TGalleryForm;
class TTXBEditor;
class TTXBWiz;
class THelpViewer;
class THexForm;
class TIconLibrary;
class TMainFeedback;
class TMainView;
class TMissionMan;
class TPropf;
class TShowBox;
class TSortPic;
class TSplashForm;
class TTXBCheck;
class TUndelForm;

class TMainForm : public QMainWindow, public TMainServices {
    Q_OBJECT
public:
    static constexpr const char* AppTitle = "Tarkun";

    // hog: the program's one archive, made before any window. args: the command-line
    // arguments after the program name. settingsPath: where TARKUN.INI lives.
    TMainForm(THogFile& hog, TDialogs& dialogs, const std::string& settingsPath, const QStringList& args,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    // Creates the program's other windows once, in their fixed order, then sets AllFormsCreated.
    void CreateForms();
    bool AllFormsCreated() const { return allFormsCreated_; }
    bool FirstShowDone() const { return firstShowDone_; }
    void setVisible(bool visible) override;

    // TMainServices
    THogFile& Hog() override { return hog_; }
    TFeedback& Feedback() override;
    TDialogs& Dialogs() override { return dialogs_; }
    QWidget* Window() override { return this; }
    void ShowDirectory() override;
    void UpdateMenuStates() override;
    QIcon LargeIcon(int typeCode) override;
    QIcon SmallIcon(int typeCode) override;
    void ShowHelpTopic(int topic) override;
    void ReWriteHog() override;
    void RunBriefingWizard() override;
    bool Busy() override;
    std::string TodayText() override;
    // A date in the locale's short format; "m/d/yy" where the locale knows none.
    static std::string ShortDateText(const QLocale& locale, const QDate& date);
    void SetArchiveCommands(bool enabled) override;

    // Window side of loading the settings: reads the file, then applies the view style and
    // the eye-candy state exactly as the commands would.
    void LoadSettings();
    // The window side of a settings load: view style and eye candy from the record.
    void ApplyLoadedSettings();
    TSettings& Settings() { return settings_; }

    // Commands.
    void New1Click();
    void Open1Click();
    void RecentClick(int n); // 1..4
    void AddFile1Click();
    void Extract1Click();
    void Rename1Click();
    void Delete1Click();
    void Undelete1Click();
    void Properties1Click();
    void HexView1Click();
    void MissionWizard1Click();
    void Checkbriefingfile1Click();
    // The briefing preview on the first selected ".txb" entry (the list's context menu).
    void PreviewBriefing1Click();
    void PreviewBriefing(const std::string& name) override;
    // Shows the focused entry in the preview pane, when that is open.
    void UpdatePreviewPane();
    // Tools > Check mission...: the mission doctor's window on the open archive.
    void CheckMission1Click();
    void AddTXBfile1Click();
    void EditTXBfile1Click();
    void AddBackground1Click();
    void Contents1Click();
    void Index1Click();
    void About1Click();
    void SetViewStyle(int style); // 1..4
    void EyeCandyChanged(bool on);
    // In-place rename of a row, confirmed with the edited text.
    void RenameInPlace(const std::string& oldCaption, const QString& newText);

    // The status line's hint rule: "LASTn" hints become "Open " and recent path n.
    QString HintText(const QString& hint) const;

    // Parts of the window.
    TMainView* MainView() const { return mainView_; }
    TFileListModel* ListModel() const { return model_; }
    QLabel* InfoBar() const { return infoBar_; }
    QWidget* GaugePanel() const { return gaugePanel_; }
    QProgressBar* Gauge() const { return gauge_; }
    QWidget* ShowBox() const;
    QMenu* PopupMenu1() const { return popupMenu1_; }
    QMenu* EditMenu() const { return editMenu_; }
    QAction* Action(const char* name) const;
    QToolButton* Button(const char* name) const;
    QToolBar* ToolBar() const { return toolBar_; }
    // The tool-bar button's own action (its state is the button's).
    QAction* SpeedAction(const char* name) const;
    TSortPic* SortPic() const { return sortPic_; }
    TUndelForm* UndelForm() const { return undelForm_; }
    THexForm* HexForm() const { return hexForm_; }
    TBriefingPreview* BriefingPreview() const { return briefingPreview_; }
    QDockWidget* PreviewDock() const { return previewDock_; }
    TEntryPreview* EntryPreview() const { return entryPreview_; }
    THelpViewer* HelpViewer() const { return help_.get(); }
    TAboutBox* AboutBox() const { return aboutBox_; }
    TDragDropController* DragDrop() const { return dragDrop_; }
    // Captions (bytes) of the selected rows, top to bottom.
    std::vector<std::string> SelectedCaptions() const;

signals:
    // The window has agreed to close and saved the settings; the program ends with it.
    void Closed();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusLine();
    void BuildPreviewPane();
    QAction* MakeAction(const char* name, const QString& caption, const QString& hint,
                        const QKeySequence& shortcut = {});
    void OpenArchive(const std::string& path);
    void SaveSettingsReported();
    void BuildIconLists();
    QAction* PopupActionFor(const QKeySequence& keys) const;
    // Renames unless another live entry bears the name already (then a warning, nothing written).
    bool RenameChecked(const std::string& caption, const std::string& newName);
    QStringList SelectedCaptionTexts() const;
    void SetStatus(const QString& text);
    static TFeedback& SilentFeedback();
    // Watching the open archive: another program's change reads it again.
    void WatchArchive();
    void ArchiveChangedOutside();

    THogFile& hog_;
    TDialogs& dialogs_;
    TSettings settings_;
    QStringList args_;
    bool allFormsCreated_ = false;
    bool firstShowDone_ = false;
    bool firstShowSeen_ = false;

    TFileListModel* model_ = nullptr;
    TMainView* mainView_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QWidget* showBox_ = nullptr;
    QWidget* panel1_ = nullptr;
    QLabel* infoBar_ = nullptr;
    QWidget* gaugePanel_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    std::unique_ptr<TMainFeedback> feedback_;

    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* toolsMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* popupMenu1_ = nullptr;
    QActionGroup* viewGroup_ = nullptr;
    std::array<QAction*, 4> recent_{};
    QAction* recentSeparator_ = nullptr;

    std::unique_ptr<TIconLibrary> icons_;
    std::vector<QIcon> largeIcons_, smallIcons_;

    TAboutBox* aboutBox_ = nullptr;
    TPropf* propf_ = nullptr;
    TUndelForm* undelForm_ = nullptr;
    TSortPic* sortPic_ = nullptr;
    TGalleryForm* galleryForm_ = nullptr;
    TMissionMan* missionMan_ = nullptr;
    TTXBEditor* txbEditor_ = nullptr;
    TTXBWiz* briefWiz_ = nullptr;
    TGalleryAdd* galleryAdd_ = nullptr;
    std::unique_ptr<TTXBCheck> txbCheck_;
    QPointer<TSplashForm> splash_;
    THexForm* hexForm_ = nullptr;
    TBriefingPreview* briefingPreview_ = nullptr;
    QDockWidget* previewDock_ = nullptr;
    int previewWidth_ = 0; // what showing the preview pane added to the width
    TEntryPreview* entryPreview_ = nullptr;
    std::unique_ptr<THelpViewer> help_;
    TDragDropController* dragDrop_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* recheck_ = nullptr;
};

} // namespace tarkun::gui
