#pragma once
// The main window: the file list of the one open archive, menus, context menu, tool bar,
// short-cuts, status line with gauge, and the eye-candy strip: the frame that wires the
// actions to the commands (the archive's in ArchiveCommands).

#include "gui/common/MainServices.h"
#include "gui/main/ArchiveCommands.h"
#include "gui/main/FileListView.h"
#include "settings/Settings.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QDate;
class QLocale;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QToolBar;
class QToolButton;
class QFrame;
class QDockWidget;
class QFileSystemWatcher;
class QTimer;

namespace tarkun::gui {

class AboutDialog;
class BriefingPreview;
class EntryPreview;
class Dialogs;
class DragDropController;
class FileListModel;
class AddBackgroundDialog;
class GalleryBrowser;
class BriefingEditor;
class BriefingWizard;
class HelpViewer;
class HexViewDialog;
class IconLibrary;
class MainActions;
class MainWindowFeedback;
class PlayCommands;
class FileListView;
class MissionWizard;
class PropertiesDialog;
class EyeCandyStrip;
class SortDialog;
class SplashScreen;
class BriefingChecker;
class UndeleteDialog;

class MainWindow : public QMainWindow, public MainServices, private ArchiveCommands::Frame {
    Q_OBJECT
public:
    static constexpr const char* AppTitle = "Tarkun";

    // hog: the program's one archive, made before any window. args: the command-line
    // arguments after the program name. settingsPath: where TARKUN.INI lives.
    MainWindow(HogArchive& hog, Dialogs& dialogs, const std::string& settingsPath, const QStringList& args,
              QWidget* parent = nullptr);
    ~MainWindow() override;

    // Creates the program's other windows once, in their fixed order, then sets allWindowsCreated.
    void createWindows();
    // The same, once the window's first paint has reached the screen (the program's start).
    void createWindowsAfterFirstPaint();
    // True until the work kept for after the first paint (a settings save, those windows) is done.
    bool startUpWorkPending() const
    {
        return !firstPaintSeen_ || savePending_ || watchPending_ || (windowsAfterFirstPaint_ && !allWindowsCreated_);
    }
    bool allWindowsCreated() const { return allWindowsCreated_; }
    bool firstShowDone() const { return firstShowDone_; }
    void setVisible(bool visible) override;

    // MainServices
    HogArchive& hog() override { return hog_; }
    Feedback& feedback() override;
    Dialogs& dialogs() override { return dialogs_; }
    MissionSession& missionSession() override { return missionSession_; }
    QWidget* dialogParent() override { return this; }
    void updateMenuStates() override;
    QIcon largeIcon(int typeCode) override;
    QIcon smallIcon(int typeCode) override;
    void showHelpTopic(int topic) override;
    void reWriteHog() override;
    void runBriefingWizard() override;
    bool busy() override;
    std::string todayText() override;
    // A date in the locale's short format; "m/d/yy" where the locale knows none.
    static std::string shortDateText(const QLocale& locale, const QDate& date);
    void setArchiveCommands(bool enabled) override;
    bool openArchivePath(const std::string& path) override;
    QString writeRefusal() override;
    // True while the open archive cannot be written: the window is in its read-only mode.
    bool readOnly() const override { return readOnly_; }

    // Window side of loading the settings: reads the file, then applies the view style and
    // the eye-candy state exactly as the commands would.
    void loadSettings();
    // The window side of a settings load: view style and eye candy from the record.
    void applyLoadedSettings();
    Settings& settings() { return settings_; }

    // The archive commands (open, add, extract, ...).
    ArchiveCommands& commands() { return *commands_; }

    // Commands.
    void showHexView();
    void runMissionWizard();
    void checkBriefing();
    // The briefing preview on the first selected ".txb" entry (the list's context menu).
    void previewSelectedBriefing();
    void previewBriefing(const std::string& name) override;
    void editBriefingAt(const std::string& name, int line) override;
    // Shows the focused entry in the preview pane, when that is open.
    void updatePreviewPane();
    // Tools > Check mission...: the mission doctor's window on the open archive.
    void showMissionDoctor();
    void addBriefing();
    void editBriefing();
    void addBackgroundToGallery();
    void showHelpContents();
    void showHelpIndex();
    void showAbout();
    void setViewStyle(int style); // 1..4
    void setEyeCandyShown(bool on);
    // In-place rename of a row, confirmed with the edited text.
    void renameInPlace(const std::string& oldCaption, const QString& newText);

    // The status line's hint rule: "LASTn" hints become "Open " and recent path n.
    QString hintText(const QString& hint) const;

    // Parts of the window.
    FileListView* mainView() const { return mainView_; }
    FileListModel* listModel() const { return model_; }
    QLabel* infoBar() const { return infoBar_; }
    QWidget* gaugePanel() const { return gaugePanel_; }
    QProgressBar* gauge() const { return gauge_; }
    QWidget* showBox() const;
    QMenu* contextMenu() const { return contextMenu_; }
    // Every command's action, menus' and tool bar's.
    const MainActions& actions() const { return *actions_; }
    QToolBar* toolBar() const { return toolBar_; }
    UndeleteDialog* undeleteDialog() const { return undeleteDialog_; }
    HexViewDialog* hexViewDialog() const { return hexViewDialog_; }
    BriefingPreview* briefingPreview() const { return briefingPreview_; }
    QDockWidget* previewDock() const { return previewDock_; }
    EntryPreview* entryPreview() const { return entryPreview_; }
    HelpViewer* helpViewer() const { return help_.get(); }
    DragDropController* dragDrop() const { return dragDrop_; }
    // Captions (bytes) of the selected rows, top to bottom.
    std::vector<std::string> selectedCaptions() const;

signals:
    // The window has agreed to close and saved the settings; the program ends with it.
    void closed();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusLine();
    void buildPreviewPane();
    // Disables the commands that write while the archive is read-only, saying why.
    void applyReadOnly();
    // The status line's summary: entries, bytes, deleted, selected.
    void updateSummary();
    // ArchiveCommands::Frame
    ArchiveCommands::Selection listSelection() const override;
    void selectListRow(int row) override;
    void clearFilter() override;
    // After an archive was opened or made: the list, the recent files, the commands, the title.
    void showOpenedArchive(const std::string& path) override;
    void saveSettingsReported();
    void afterFirstPaint();
    void giveProgramIcon(); // once
    void startSplash();
    void buildIconLists();
    QAction* popupActionFor(const QKeySequence& keys) const;
    QStringList selectedCaptionTexts() const;
    void setStatus(const QString& text) override;
    static Feedback& silentFeedback();
    // Watching the open archive: another program's change reads it again.
    void watchArchive();
    // Around every refill of the list the archive's news brings: the selection and an
    // in-place rename under way are kept, then the commands follow the new rows.
    void keepListState();
    void listRefilled();
    void archiveChangedOutside();

    HogArchive& hog_;
    Dialogs& dialogs_;
    Settings settings_;
    PlayCommands* playCommands_ = nullptr; // Play in game, Install into the game, Release mission
    MissionSession missionSession_;
    QStringList args_;
    bool allWindowsCreated_ = false;
    bool firstShowDone_ = false;
    bool firstShowSeen_ = false;
    bool firstPaintSeen_ = false;
    bool splashStarted_ = false;
    bool windowsAfterFirstPaint_ = false;
    // Settings saves asked for before the first paint wait for it (or for the close).
    bool holdSaves_ = true;
    bool savePending_ = false;
    bool iconGiven_ = false;
    bool watchPending_ = false; // the archive opened during construction, watched after the first paint
    std::string settingsStamp_; // the settings file as last read: size, time, inode

    FileListModel* model_ = nullptr;
    FileListView* mainView_ = nullptr;
    FileListView::Kept kept_;
    // The in-place edit last refused for a name too long: the row's caption and the text.
    std::pair<std::string, QString> refusedEdit_;
    QToolBar* toolBar_ = nullptr;
    QWidget* showBox_ = nullptr;
    QWidget* statusPanel_ = nullptr;
    QLabel* infoBar_ = nullptr;
    // Since the last message in the status line; the eye candy's texts wait StatusHoldMs.
    QElapsedTimer statusHeld_;
    static constexpr qint64 StatusHoldMs = 10000;
    QLabel* readOnlyLabel_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QLineEdit* filterBox_ = nullptr;
    bool readOnly_ = false;
    QWidget* gaugePanel_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    std::unique_ptr<MainWindowFeedback> feedback_;

    ArchiveCommands* commands_ = nullptr;
    MainActions* actions_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* toolsMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    QAction* recentSeparator_ = nullptr;

    std::unique_ptr<IconLibrary> icons_;
    std::vector<QIcon> largeIcons_, smallIcons_;

    AboutDialog* aboutBox_ = nullptr;
    PropertiesDialog* propertiesDialog_ = nullptr;
    UndeleteDialog* undeleteDialog_ = nullptr;
    SortDialog* sortDialog_ = nullptr;
    GalleryBrowser* galleryBrowser_ = nullptr;
    MissionWizard* missionWizard_ = nullptr;
    BriefingEditor* briefingEditor_ = nullptr;
    BriefingWizard* briefingWizard_ = nullptr;
    AddBackgroundDialog* addBackgroundDialog_ = nullptr;
    std::unique_ptr<BriefingChecker> briefingChecker_;
    QPointer<SplashScreen> splash_;
    HexViewDialog* hexViewDialog_ = nullptr;
    BriefingPreview* briefingPreview_ = nullptr;
    QDockWidget* previewDock_ = nullptr;
    int previewWidth_ = 0; // what showing the preview pane added to the width
    EntryPreview* entryPreview_ = nullptr;
    std::unique_ptr<HelpViewer> help_;
    DragDropController* dragDrop_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* recheck_ = nullptr;
};

} // namespace tarkun::gui
