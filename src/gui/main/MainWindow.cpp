#include "gui/main/MainWindow.h"
#include "gui/main/ArchiveCommands.h"
#include "gui/main/LockWaitIndicator.h"

#include "common/File.h"
#include "gallery/LoadGalleries.h"
#include "gui/briefing/checker/BriefingChecker.h"
#include "gui/briefing/wizard/BriefingWizard.h"
#include "gui/doctor/MissionDoctorWindow.h"
#include "gui/play/PlayCommands.h"
#include "gui/gallery/AddBackgroundDialog.h"
#include "gui/gallery/GalleryBrowser.h"
#include "gui/common/Placement.h"
#include "gui/common/Dialogs.h"
#include "gui/common/TextCodec.h"
#include "gui/eyecandy/DragDropController.h"
#include "gui/eyecandy/EyeCandyStrip.h"
#include "gui/hog/SortDialog.h"
#include "gui/hog/UndeleteDialog.h"
#include "gui/inspect/PropertiesDialog.h"
#include "gui/main/FileListModel.h"
#include "gui/main/MainActions.h"
#include "gui/main/MainWindowFeedback.h"
#include "gui/main/FileListView.h"
#include "gui/mission/MissionWizard.h"
#include "gui/preview/BriefingPreview.h"
#include "gui/preview/EntryPreview.h"
#include "gui/common/InstalledGameData.h"
#include "gui/shell/AboutDialog.h"
#include "gui/shell/ClearButton.h"
#include "gui/shell/HelpViewer.h"
#include "gui/shell/HexViewDialog.h"
#include "gui/shell/IconLibrary.h"
#include "gui/shell/SplashScreen.h"
#include "gui/briefing/editor/BriefingEditor.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSizeGrip>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarkun::gui {

namespace {

// Tells whether a file was changed since it was last read: its size, time and inode.
std::string fileStamp(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_size) + ' ' + std::to_string(st.st_mtim.tv_sec) + '.' +
           std::to_string(st.st_mtim.tv_nsec) + ' ' + std::to_string(st.st_ino);
}

// Menus read a single "&" as the mark of the access key, so a file called "R&D.hog" has to become
// "R&&D.hog" to be shown with its ampersand.
QString menuText(const QString& text)
{
    QString t = text;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

MainWindow::MainWindow(HogArchive& hog, Dialogs& dialogs, const std::string& settingsPath, const QStringList& args,
                     QWidget* parent)
    : QMainWindow(parent), hog_(hog), dialogs_(dialogs), args_(args), icons_(std::make_unique<IconLibrary>())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromLatin1(AppTitle));
    // The program's icon is given to the window manager once the first paint is on the
    // screen (it is drawn at seven sizes for it), or with a box shown before it.
    settings_.filePath = settingsPath;

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    buildStatusLine();
    feedback_ = std::make_unique<MainWindowFeedback>(dialogs_, this, infoBar_, gaugePanel_, gauge_);
    // A box shown before the first paint (a damaged archive on the command line) has it too.
    feedback_->setBeforeBox([this] { giveProgramIcon(); });
    hog_.setFeedback(*feedback_);
    new LockWaitIndicator(this);
    // A write refused because the archive is damaged offers the repair here.
    hog_.offerRepairs(true);
    recheck_ = new QTimer(this);
    recheck_->setSingleShot(true);
    recheck_->setInterval(200);
    connect(recheck_, &QTimer::timeout, this, &MainWindow::archiveChangedOutside);

    model_ = new FileListModel(this);
    model_->setIconSource([this](int code) { return mainView_ && mainView_->currentStyle() == FileListView::LargeIcons
                                                        ? largeIcon(code)
                                                        : smallIcon(code); });
    auto* mainPanel = new QWidget(central);
    mainPanel->setObjectName(QStringLiteral("MainPanel"));
    auto* panelLayout = new QVBoxLayout(mainPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    mainView_ = new FileListView(*model_, mainPanel);
    filterBox_ = new QLineEdit(mainPanel);
    filterBox_->setObjectName(QStringLiteral("FilterBox"));
    filterBox_->setPlaceholderText(tr("Filter names and types (Ctrl+F; * and ? as wildcards)"));
    addClearButton(*filterBox_);
    connect(filterBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        FileListOrder order = model_->order();
        order.filter = text;
        mainView_->setOrder(order);
        updateMenuStates();
    });
    filterBox_->installEventFilter(this);
    panelLayout->addWidget(filterBox_);
    panelLayout->addWidget(mainView_);
    connect(mainView_, &FileListView::layoutChanged, this, [this] {
        settings_.listColumns = mainView_->columnWidths();
        settings_.listSort = model_->order().text();
    });
    connect(model_, &FileListModel::renameRequested, this, &MainWindow::renameInPlace);
    // The list follows the archive: every change it announces refills the rows.
    connect(model_, &FileListModel::archiveAboutToBeShown, this, &MainWindow::keepListState);
    connect(model_, &FileListModel::archiveShown, this, &MainWindow::listRefilled);
    // Commands follow every change of the selection: mouse, keyboard, select-all, refills.
    connect(mainView_->selection(), &QItemSelectionModel::selectionChanged, this, &MainWindow::updateMenuStates);
    connect(mainView_, &FileListView::contextMenuWanted, this, [this](const QPoint& pos) { contextMenu_->popup(pos); });
    mainView_->iconView()->installEventFilter(this);
    mainView_->detailsView()->installEventFilter(this);

    commands_ = new ArchiveCommands(*this, *this, settings_, *model_, this);
    actions_ = new MainActions(this);
    buildMenus();
    buildToolBar();
    buildPreviewPane();

    // The strip's jokes wait while a command's message is fresh.
    auto* strip = new EyeCandyStrip(
        [this](const QString& text) {
            if (!statusHeld_.isValid() || statusHeld_.hasExpired(StatusHoldMs))
                infoBar_->setText(text);
        },
        central);
    strip->setObjectName(QStringLiteral("ShowBox"));
    showBox_ = strip;

    layout->addWidget(mainPanel, 1);
    layout->addWidget(showBox_);
    layout->addWidget(statusPanel_);
    resize(600, 420);

    model_->watch(hog_);

    // Creation steps.
    setStatus(tr("Initializing..."));
    setArchiveCommands(false);
    gauge_->setValue(0);
    setStatus(QString());
    loadSettings();
    if (args_.size() == 1 && fileExists(pathBytes(args_.front())))
        commands_->openArchiveFile(pathBytes(args_.front()));

    dragDrop_ = new DragDropController(
        *this, [this] { return selectedCaptionTexts(); }, this);
    dragDrop_->install(mainView_->iconView());
    dragDrop_->install(mainView_->detailsView());
    // Later saves go straight to disk; one asked for here waits for the first paint.
    holdSaves_ = false;
}

MainWindow::~MainWindow()
{
    if (savePending_) {
        savePending_ = false;
        try {
            settings_.saveSettings();
        } catch (const FileError&) {
        }
    }
    // The drag-and-drop controller and this window watch the views: stop before they go.
    delete dragDrop_;
    dragDrop_ = nullptr;
    mainView_->iconView()->removeEventFilter(this);
    mainView_->detailsView()->removeEventFilter(this);
    model_->setIconSource({});
    model_->stopWatching();
    hog_.setFeedback(silentFeedback());
}

Feedback& MainWindow::silentFeedback()
{
    // Static, so that the reference given to the archive stays valid after the window is gone.
    static SilentFeedback silent;
    return silent;
}

void MainWindow::createWindowsAfterFirstPaint()
{
    if (firstPaintSeen_)
        createWindows();
    else
        windowsAfterFirstPaint_ = true;
}

void MainWindow::giveProgramIcon()
{
    if (std::exchange(iconGiven_, true))
        return;
    // Also the icon of the windows that have no parent (the checker, a box).
    QApplication::setWindowIcon(IconLibrary::appIcon());
    setWindowIcon(IconLibrary::appIcon());
}

void MainWindow::afterFirstPaint()
{
    giveProgramIcon();
    if (watchPending_) {
        watchPending_ = false;
        watchArchive();
        // A change between the open and the watch is seen too.
        recheck_->start();
    }
    if (savePending_)
        saveSettingsReported();
    if (windowsAfterFirstPaint_)
        createWindows();
}

void MainWindow::createWindows()
{
    if (allWindowsCreated_)
        return;
    aboutBox_ = new AboutDialog(this);
    propertiesDialog_ = new PropertiesDialog(*this, this);
    undeleteDialog_ = new UndeleteDialog(*this, this);
    sortDialog_ = new SortDialog(this);
    commands_->setWindows(propertiesDialog_, undeleteDialog_, sortDialog_);
    galleryBrowser_ = new GalleryBrowser(*this, programBackgrounds(), this);
    missionWizard_ = new MissionWizard(*this, this);
    briefingEditor_ = new BriefingEditor(
        *this, settings_, [this] { return allWindowsCreated_; }, [this] { applyLoadedSettings(); }, this);
    briefingWizard_ = new BriefingWizard(*this, this, galleryBrowser_);
    briefingChecker_ = std::make_unique<BriefingChecker>(*this, nullptr);
    addBackgroundDialog_ = new AddBackgroundDialog(*this, this);
    splash_ = new SplashScreen(nullptr);
    hexViewDialog_ = new HexViewDialog(this);
    briefingPreview_ = new BriefingPreview(*this, this);
    for (BriefingPreview* preview : {briefingPreview_, briefingEditor_->preview_})
        connect(model_, &QAbstractItemModel::modelReset, preview, &BriefingPreview::archiveReadAgain);
    allWindowsCreated_ = true;
    if (firstShowSeen_)
        startSplash();
}

Feedback& MainWindow::feedback()
{
    return *feedback_;
}

// ---- layout --------------------------------------------------------------------------

void MainWindow::buildStatusLine()
{
    statusPanel_ = new QWidget(this);
    statusPanel_->setObjectName(QStringLiteral("Panel1"));
    statusPanel_->setFixedHeight(19);
    auto* row = new QHBoxLayout(statusPanel_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    infoBar_ = new QLabel(statusPanel_);
    infoBar_->setObjectName(QStringLiteral("InfoBar"));
    infoBar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    infoBar_->setIndent(2);
    infoBar_->setMinimumWidth(1);
    infoBar_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* gaugePanel = new QFrame(statusPanel_);
    gaugePanel->setObjectName(QStringLiteral("GaugePanel"));
    gaugePanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    gaugePanel->setFixedWidth(100);
    auto* g = new QHBoxLayout(gaugePanel);
    g->setContentsMargins(1, 1, 1, 1);
    gauge_ = new QProgressBar(gaugePanel);
    gauge_->setObjectName(QStringLiteral("Gauge"));
    gauge_->setRange(0, 100);
    gauge_->setTextVisible(false);
    g->addWidget(gauge_);
    gaugePanel->hide();
    gaugePanel_ = gaugePanel;

    auto* grip = new QWidget(statusPanel_);
    grip->setObjectName(QStringLiteral("StatusBar2"));
    grip->setFixedWidth(19);
    auto* gl = new QHBoxLayout(grip);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(new QSizeGrip(grip), 0, Qt::AlignRight | Qt::AlignBottom);

    readOnlyLabel_ = new QLabel(tr("Read-only"), statusPanel_);
    readOnlyLabel_->setObjectName(QStringLiteral("ReadOnlyPanel"));
    readOnlyLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    readOnlyLabel_->setIndent(2);
    readOnlyLabel_->hide();

    summaryLabel_ = new QLabel(statusPanel_);
    summaryLabel_->setObjectName(QStringLiteral("SummaryPanel"));
    summaryLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    summaryLabel_->setIndent(2);

    row->addWidget(infoBar_, 1);
    row->addWidget(summaryLabel_);
    row->addWidget(readOnlyLabel_);
    row->addWidget(gaugePanel_);
    row->addWidget(grip);
}

void MainWindow::buildMenus()
{
    MainActions& a = *actions_;
    QMenuBar* bar = menuBar();

    fileMenu_ = bar->addMenu(tr("&File"));
    fileMenu_->setObjectName(QStringLiteral("File1"));
    connect(a.newArchive, &QAction::triggered, commands_, &ArchiveCommands::newArchive);
    connect(a.open, &QAction::triggered, commands_, &ArchiveCommands::openArchive);
    connect(a.reWrite, &QAction::triggered, commands_, &ArchiveCommands::reWriteHog);
    connect(a.close, &QAction::triggered, commands_, &ArchiveCommands::closeArchive);
    fileMenu_->addActions({a.newArchive, a.open, a.reWrite, a.close});
    playCommands_ = new PlayCommands(*this, settings_, this);
    connect(a.playInGame, &QAction::triggered, playCommands_, &PlayCommands::playInGame);
    connect(a.installIntoGame, &QAction::triggered, playCommands_, &PlayCommands::installIntoGame);
    connect(a.releaseMission, &QAction::triggered, playCommands_, &PlayCommands::releaseMission);
    fileMenu_->addSeparator();
    fileMenu_->addActions({a.playInGame, a.installIntoGame, a.releaseMission});
    fileMenu_->addSeparator();
    for (int n = 1; n <= 4; ++n) {
        QAction* r = a.recent[static_cast<size_t>(n - 1)];
        connect(r, &QAction::triggered, commands_, [this, n] { commands_->openRecentFile(n); });
        fileMenu_->addAction(r);
    }
    recentSeparator_ = fileMenu_->addSeparator();
    recentSeparator_->setObjectName(QStringLiteral("RecentSeparator"));
    recentSeparator_->setVisible(false);
    connect(a.exit, &QAction::triggered, this, &QWidget::close);
    fileMenu_->addAction(a.exit);

    editMenu_ = bar->addMenu(tr("&Edit"));
    editMenu_->setObjectName(QStringLiteral("Edit1"));
    connect(a.extract, &QAction::triggered, commands_, &ArchiveCommands::extractSelected);
    connect(a.addFile, &QAction::triggered, commands_, &ArchiveCommands::addFiles);
    connect(a.rename, &QAction::triggered, commands_, &ArchiveCommands::renameSelected);
    connect(a.deleteEntries, &QAction::triggered, commands_, &ArchiveCommands::deleteSelected);
    connect(a.undelete, &QAction::triggered, commands_, &ArchiveCommands::undeleteEntries);
    connect(a.properties, &QAction::triggered, commands_, &ArchiveCommands::showProperties);
    connect(a.extractAll, &QAction::triggered, commands_, &ArchiveCommands::extractAll);
    connect(a.selectAll, &QAction::triggered, this, [this] { mainView_->selectAll(); });
    connect(a.filter, &QAction::triggered, this, [this] {
        filterBox_->setFocus();
        filterBox_->selectAll();
    });
    editMenu_->addActions({a.extract, a.extractAll, a.addFile, a.rename, a.deleteEntries, a.undelete, a.properties});
    editMenu_->addSeparator();
    editMenu_->addAction(a.selectAll);
    editMenu_->addAction(a.filter);
    editMenu_->addSeparator();

    viewMenu_ = new QMenu(tr("View"), this);
    viewMenu_->setObjectName(QStringLiteral("View1"));
    for (int i = 0; i < 4; ++i) {
        QAction* v = a.viewStyles[static_cast<size_t>(i)];
        viewMenu_->addAction(v);
        connect(v, &QAction::triggered, this, [this, i] { setViewStyle(i + 1); });
    }
    viewMenu_->addSeparator();
    connect(a.eyeCandy, &QAction::triggered, this, &MainWindow::setEyeCandyShown);
    viewMenu_->addAction(a.eyeCandy);
    editMenu_->addMenu(viewMenu_);
    connect(editMenu_, &QMenu::aboutToShow, this, &MainWindow::updateMenuStates);

    toolsMenu_ = bar->addMenu(tr("&Tools"));
    toolsMenu_->setObjectName(QStringLiteral("Tools1"));
    connect(a.missionWizard, &QAction::triggered, this, &MainWindow::runMissionWizard);
    connect(a.briefingWizard, &QAction::triggered, this, &MainWindow::runBriefingWizard);
    connect(a.checkBriefing, &QAction::triggered, this, &MainWindow::checkBriefing);
    connect(a.previewBriefing, &QAction::triggered, this, &MainWindow::previewSelectedBriefing);
    connect(a.checkMission, &QAction::triggered, this, &MainWindow::showMissionDoctor);
    connect(a.hexView, &QAction::triggered, this, &MainWindow::showHexView);
    connect(a.addBriefing, &QAction::triggered, this, &MainWindow::addBriefing);
    connect(a.editBriefing, &QAction::triggered, this, &MainWindow::editBriefing);
    connect(a.addBackground, &QAction::triggered, this, &MainWindow::addBackgroundToGallery);
    toolsMenu_->addAction(a.missionWizard);
    toolsMenu_->addSeparator();
    toolsMenu_->addActions({a.briefingWizard, a.checkBriefing, a.previewBriefing, a.checkMission, a.addBriefing,
                            a.editBriefing});
    toolsMenu_->addSeparator();
    toolsMenu_->addAction(a.hexView);
    toolsMenu_->addSeparator();
    toolsMenu_->addAction(a.addBackground);

    helpMenu_ = bar->addMenu(tr("&Help"));
    helpMenu_->setObjectName(QStringLiteral("Help1"));
    connect(a.helpContents, &QAction::triggered, this, &MainWindow::showHelpContents);
    connect(a.helpIndex, &QAction::triggered, this, &MainWindow::showHelpIndex);
    connect(a.about, &QAction::triggered, this, &MainWindow::showAbout);
    helpMenu_->addActions({a.helpContents, a.helpIndex});
    helpMenu_->addSeparator();
    helpMenu_->addAction(a.about);

    // The list's context menu shares the Edit menu's items and the View submenu.
    contextMenu_ = new QMenu(this);
    contextMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    contextMenu_->addActions({a.extract, a.addFile, a.rename, a.deleteEntries, a.properties, a.previewBriefing});
    contextMenu_->addSeparator();
    contextMenu_->addMenu(viewMenu_);
    connect(contextMenu_, &QMenu::aboutToShow, this, &MainWindow::updateMenuStates);
    // A command disabled in the read-only mode says why when pointed at.
    for (QMenu* m : {fileMenu_, editMenu_, toolsMenu_, contextMenu_})
        m->setToolTipsVisible(true);
}

void MainWindow::buildToolBar()
{
    toolBar_ = new QToolBar(tr("Tool bar"), this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const MainActions::ToolButton& b : actions_->toolButtons()) {
        toolBar_->addAction(b.action);
        if (QWidget* button = toolBar_->widgetForAction(b.action)) {
            button->setObjectName(QString::fromLatin1(b.name));
            button->setAccessibleName(b.action->text());
            button->setAccessibleDescription(b.command->statusTip());
        }
        if (b.groupEnd)
            toolBar_->addSeparator();
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

QWidget* MainWindow::showBox() const
{
    return showBox_;
}

void MainWindow::setStatus(const QString& text)
{
    infoBar_->setText(text);
    if (text.isEmpty())
        statusHeld_.invalidate();
    else
        statusHeld_.start();
}

// ---- states ------------------------------------------------------------------------

void MainWindow::setArchiveCommands(bool enabled)
{
    settings_.lastDir = hog_.isOpen() ? folderPart(hog_.fileName()) : std::string();
    if (settings_.loaded)
        saveSettingsReported();

    actions_->setArchiveCommands(enabled, hog_.isGallery());

    // The name as it is on disk: on this system demo.hog and DEMO.HOG are two files.
    readOnly_ = enabled && hog_.isOpen() && ::access(hog_.fileName().c_str(), W_OK) != 0;
    if (enabled && hog_.isOpen())
        setWindowTitle(QFileInfo(pathText(hog_.fileName())).fileName() +
                       (readOnly_ ? tr(" (read-only)") : QString()) + QLatin1Char(' ') +
                       QString::fromLatin1(AppTitle));
    else
        setWindowTitle(QString::fromLatin1(AppTitle));
    applyReadOnly();
}

QString MainWindow::writeRefusal()
{
    if (!readOnly_)
        return {};
    return tr("%1 is read-only (its permissions or its disk): it can be read, extracted from "
              "and checked, but not changed.")
        .arg(QFileInfo(pathText(hog_.fileName())).fileName());
}

void MainWindow::applyReadOnly()
{
    readOnlyLabel_->setVisible(readOnly_);
    readOnlyLabel_->setToolTip(writeRefusal());
    actions_->applyReadOnly(readOnly_, writeRefusal());
}

void MainWindow::updateMenuStates()
{
    // The context menu's eye-candy tick holds by construction: both menus share it.
    const bool selection = mainView_->hasSelection();
    MainActions::ListState state;
    state.open = hog_.isOpen();
    state.gallery = hog_.isGallery();
    state.stale = hog_.hasStaleEntries();
    state.selection = selection;
    // The first selected entry decides: the commands act on it.
    const int first = selection && !hog_.isGallery() ? mainView_->firstSelectedRow() : -1;
    state.txbFirst = first != -1 && extensionOf(model_->caption(first)) == "TXB";
    state.anyEntries = !model_->allRows().empty();
    state.anyShown = model_->rowCount() > 0;
    actions_->updateStates(state);
    const bool open = state.open;
    filterBox_->setEnabled(open);
    updateSummary();
    applyReadOnly();

    bool any = false;
    for (int n = 1; n <= 4; ++n) {
        const std::string& path = settings_.last(n);
        QAction* r = actions_->recent[static_cast<size_t>(n - 1)];
        r->setVisible(!path.empty());
        r->setText(menuText(pathText(path)));
        any = any || !path.empty();
    }
    recentSeparator_->setVisible(any);
}

// ---- settings ----------------------------------------------------------------------

void MainWindow::loadSettings()
{
    settings_.loadSettings();
    settingsStamp_ = fileStamp(settings_.filePath);
    findInstalledGameData(settings_);
    applyLoadedSettings();
}

void MainWindow::applyLoadedSettings()
{
    int style = settings_.displayFormat;
    if (style < 1 || style > 4)
        style = 4;
    actions_->viewStyles[static_cast<size_t>(style - 1)]->setChecked(true);
    setViewStyle(style);
    QAction* eye = actions_->eyeCandy;
    eye->setChecked(settings_.eyeCandy == 0);
    eye->trigger();
    // The list as the user left it: column widths and order (the filter is not kept).
    const std::string columns = settings_.listColumns, sort = settings_.listSort;
    mainView_->setColumnWidths(columns);
    FileListOrder order = FileListOrder::fromText(sort);
    order.filter = filterBox_->text();
    mainView_->setOrder(order);
    settings_.listColumns = columns;
    settings_.listSort = sort;
}

void MainWindow::saveSettingsReported()
{
    if (holdSaves_) {
        savePending_ = true;
        return;
    }
    savePending_ = false;
    try {
        settings_.saveSettings();
        settingsStamp_ = fileStamp(settings_.filePath);
    } catch (const FileError& e) {
        feedback_->error(e.what());
    }
}

void MainWindow::setViewStyle(int style)
{
    if (style < 1 || style > 4)
        style = 4;
    mainView_->setStyle(style);
    actions_->viewStyles[static_cast<size_t>(style - 1)]->setChecked(true);
    settings_.displayFormat = style;
    // Pictures change size with the style.
    model_->setIconSource([this](int code) { return mainView_->currentStyle() == FileListView::LargeIcons
                                                        ? largeIcon(code)
                                                        : smallIcon(code); });
}

void MainWindow::setEyeCandyShown(bool on)
{
    // showBox_ is kept as a plain widget, but the constructor puts an EyeCandyStrip in it, which
    // is what makes the cast valid. The strip is stopped as well as hidden.
    static_cast<EyeCandyStrip*>(showBox_)->setRunning(on);
    showBox_->setVisible(on);
    setStatus(QString());
    settings_.eyeCandy = on ? 1 : 0;
}

// ---- hints -------------------------------------------------------------------------

QString MainWindow::hintText(const QString& hint) const
{
    // Resolves the markers of the recent items: "LAST3" gives "Open " and the third path. A marker
    // with no digit from 1 to 4 after it counts as the first, and other hints come back unchanged,
    // blanks included.
    QString trimmed = fromCp1252(trimBlanks(toCp1252(hint)));
    if (trimmed.left(4).compare(QLatin1String("LAST"), Qt::CaseInsensitive) != 0)
        return hint;
    int n = 1;
    if (trimmed.size() > 4 && trimmed[4] >= QLatin1Char('1') && trimmed[4] <= QLatin1Char('4'))
        n = trimmed[4].digitValue();
    return tr("Open ") + pathText(settings_.last(n));
}

bool MainWindow::event(QEvent* e)
{
    if (e->type() == QEvent::Paint && !firstPaintSeen_) {
        firstPaintSeen_ = true;
        // What can wait runs once this paint is on the screen.
        QTimer::singleShot(0, this, &MainWindow::afterFirstPaint);
    }
    if (e->type() == QEvent::StatusTip) {
        setStatus(hintText(static_cast<QStatusTipEvent*>(e)->tip()));
        return true;
    }
    return QMainWindow::event(e);
}

// ---- icons -------------------------------------------------------------------------

void MainWindow::buildIconLists()
{
    // showEvent calls this on each show, so both lists are emptied first or the icons would pile
    // up. If the library cannot be loaded they stay empty, and largeIcon and smallIcon then give a
    // null icon for any type code.
    largeIcons_.clear();
    smallIcons_.clear();
    if (!icons_->load(IconLibrary::libraryPath()))
        return;
    for (int i = 0; i < icons_->count(); ++i) {
        QIcon icon = icons_->icon(i);
        largeIcons_.push_back(icon);
        smallIcons_.push_back(icon);
    }
}

QIcon MainWindow::largeIcon(int typeCode)
{
    if (typeCode < 0 || typeCode >= static_cast<int>(largeIcons_.size()))
        return {};
    return largeIcons_[static_cast<size_t>(typeCode)];
}

QIcon MainWindow::smallIcon(int typeCode)
{
    if (typeCode < 0 || typeCode >= static_cast<int>(smallIcons_.size()))
        return {};
    return smallIcons_[static_cast<size_t>(typeCode)];
}

// ---- show and close ----------------------------------------------------------------

void MainWindow::setVisible(bool visible)
{
    // The first show's settings and place come before the window reaches the screen, so
    // that the window manager puts the frame where the stored place says.
    if (visible && !firstShowDone_) {
        firstShowDone_ = true;
        setStatus(QString());
        // Read again only when the file changed since the constructor read it.
        if (!settings_.loaded || fileStamp(settings_.filePath) != settingsStamp_)
            loadSettings();
        if (auto pos = parsePosition(settings_.mainFormPos)) {
            // -1 for both: the window manager places the window, the size is the stored one.
            if ((*pos)[0] == -1 && (*pos)[1] == -1)
                resizeOuter(*this, QSize((*pos)[2], (*pos)[3]));
            else
                placeOuter(*this, storedOuterPlace(*pos, outerGeometry(*this), screenAreas()));
        }
    }
    QMainWindow::setVisible(visible);
}

void MainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    buildIconLists();
    model_->setIconSource([this](int code) { return mainView_->currentStyle() == FileListView::LargeIcons
                                                        ? largeIcon(code)
                                                        : smallIcon(code); });
    if (firstShowSeen_)
        return;
    firstShowSeen_ = true;
    updateMenuStates();
    startSplash();
}

void MainWindow::startSplash()
{
    if (splash_ && !splashStarted_) {
        splashStarted_ = true;
        splash_->start(this, [this] {
            loadGalleries(programBackgrounds(), galleryFolders(programFolder()), *feedback_);
        });
    }
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (!commands_->leaveStale()) {
        e->ignore();
        return;
    }
    if (help_)
        help_->quit();
    const QRect outer = outerGeometry(*this);
    // The preview pane starts hidden: store the width without the room it took.
    const int paneWidth = previewDock_ && previewDock_->isVisible() ? previewWidth_ : 0;
    settings_.mainFormPos = formatPosition(outer.x(), outer.y(), outer.width() - paneWidth, outer.height());
    saveSettingsReported();
    e->accept();
    if (briefingChecker_)
        briefingChecker_->close();
    if (aboutBox_)
        aboutBox_->close();
    emit closed();
}

// ---- the short-cut rule --------------------------------------------------------------

QAction* MainWindow::popupActionFor(const QKeySequence& keys) const
{
    for (QAction* a : contextMenu_->actions())
        if (!a->isSeparator() && !a->menu() && !a->shortcut().isEmpty() && a->shortcut() == keys)
            return a;
    return nullptr;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    // In the filter box, Escape empties it and Down goes to the list.
    if (watched == filterBox_ && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Escape && !filterBox_->text().isEmpty()) {
            filterBox_->clear();
            return true;
        }
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            mainView_->currentView()->setFocus();
            if (!mainView_->hasSelection() && model_->rowCount() > 0)
                mainView_->selectRow(0);
            return true;
        }
    }
    // A key is looked up first in the list's context menu, then in the main menu: while
    // the list has the focus its item takes the key, and a disabled one swallows it.
    if ((watched == mainView_->iconView() || watched == mainView_->detailsView()) &&
        (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(e);
        QKeySequence keys(key->keyCombination());
        if (QAction* a = popupActionFor(keys)) {
            if (e->type() == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            if (a->isEnabled())
                a->trigger();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---- the list ------------------------------------------------------------------------

void MainWindow::keepListState()
{
    // Rows whose entries are still there stay selected, and an in-place rename under way
    // keeps its typed text.
    kept_ = mainView_->keep();
}

void MainWindow::listRefilled()
{
    if (!mainView_->restore(kept_))
        setStatus(tr("%1 was renamed or removed meanwhile; the name typed for it was \"%2\".")
                      .arg(fromCp1252(kept_.editedCaption), kept_.editText));
    kept_ = {};
    // Deleted entries and the selection may differ from before the refill.
    updateMenuStates();
    watchArchive();
}

void MainWindow::watchArchive()
{
    // A re-write puts a new file at the path, which ends the watch on the old one.
    const QString path = hog_.isOpen() ? pathText(hog_.fileName()) : QString();
    // The watch of the archive opened with the window starts after its first paint: a new
    // watch is quick, but ending it (at the program's end) waits for the kernel.
    if (!firstPaintSeen_ && holdSaves_) {
        watchPending_ = true;
        return;
    }
    if (!watcher_) {
        if (path.isEmpty())
            return;
        watcher_ = new QFileSystemWatcher(this);
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { recheck_->start(); });
    }
    const QStringList watched = watcher_->files();
    if (watched.size() == 1 && watched.front() == path)
        return;
    if (!watched.isEmpty())
        watcher_->removePaths(watched);
    if (!path.isEmpty())
        watcher_->addPath(path);
}

void MainWindow::archiveChangedOutside()
{
    // Never in the middle of our own work on the archive: look again once it is done.
    if (busy() || hog_.holdsWriteLock()) {
        recheck_->start();
        return;
    }
    const HogArchive::Recheck recheck = hog_.readAgainIfChanged();
    switch (recheck) {
    case HogArchive::Recheck::Same:
        break;
    case HogArchive::Recheck::Busy:
        recheck_->start();
        break;
    case HogArchive::Recheck::ReadAgain:
        setStatus(QString::fromLatin1(ChangedOutsideMessage));
        break;
    case HogArchive::Recheck::Failed:
        setArchiveCommands(hog_.isOpen());
        updateMenuStates();
        break;
    }
    // An open undelete list offers the deleted entries the file holds now.
    const bool readAgain = recheck == HogArchive::Recheck::ReadAgain || recheck == HogArchive::Recheck::Failed;
    if (readAgain && undeleteDialog_ && undeleteDialog_->isVisible())
        undeleteDialog_->fillList();
    watchArchive();
}

void MainWindow::reWriteHog()
{
    commands_->reWriteHog();
}

bool MainWindow::openArchivePath(const std::string& path)
{
    return commands_->openArchivePath(path);
}

ArchiveCommands::Selection MainWindow::listSelection() const
{
    ArchiveCommands::Selection selection;
    selection.rows = mainView_->selectedRows();
    for (int row : selection.rows)
        selection.captions.push_back(model_->caption(row));
    selection.focusedRow = mainView_->focusedRow();
    return selection;
}

void MainWindow::selectListRow(int row)
{
    mainView_->selectRow(row);
}

void MainWindow::clearFilter()
{
    filterBox_->clear();
}

// Captions are copied out in the order of the rows, top to bottom. The commands work from these
// copies, which stay usable when the list is refilled, while row numbers do not.
std::vector<std::string> MainWindow::selectedCaptions() const
{
    std::vector<std::string> out;
    for (int row : mainView_->selectedRows())
        out.push_back(model_->caption(row));
    return out;
}

QStringList MainWindow::selectedCaptionTexts() const
{
    QStringList out;
    for (const std::string& c : selectedCaptions())
        out << fromCp1252(c);
    return out;
}

// ---- file commands -----------------------------------------------------------------

void MainWindow::updateSummary()
{
    if (!hog_.isOpen()) {
        summaryLabel_->clear();
        summaryLabel_->hide();
        return;
    }
    int64_t bytes = 0;
    for (const DirectoryRow& row : model_->allRows())
        bytes += row.size;
    int deleted = 0;
    for (int i = 1; i <= hog_.entryCount(); ++i)
        deleted += !hog_.entry(i).name.empty() && hog_.entry(i).name[0] == StaleMarker ? 1 : 0;
    const int all = static_cast<int>(model_->allRows().size());
    QString text = tr("%n entries", nullptr, all);
    if (model_->rowCount() != all)
        text += tr(" (%1 shown)").arg(model_->rowCount());
    text += tr(", %1 bytes").arg(QLocale().toString(static_cast<qlonglong>(bytes)));
    if (deleted > 0)
        text += tr(", %n deleted", nullptr, deleted);
    if (const size_t selected = mainView_->selectedRows().size(); selected > 0)
        text += tr(", %n selected", nullptr, static_cast<int>(selected));
    summaryLabel_->setText(text);
    summaryLabel_->show();
}

void MainWindow::showOpenedArchive(const std::string& path)
{
    try {
        settings_.addToRecentFiles(path, !holdSaves_);
        savePending_ = savePending_ || holdSaves_;
    } catch (const FileError& e) {
        feedback_->error(e.what());
    }
    // Again after the refill: the recent files have changed.
    updateMenuStates();
    setArchiveCommands(true);
}

void MainWindow::renameInPlace(const std::string& oldCaption, const QString& newText)
{
    const std::string name = entryNameFromText(newText);
    const std::pair<std::string, QString> edit(oldCaption, newText);
    const bool refusedBefore = std::exchange(refusedEdit_, {}) == edit;
    if (newText != fromCp1252(oldCaption) && name.size() > GameNameLength) {
        // Said before anything is written; the edit comes back with what was typed. The
        // editor brought back commits again when it loses the focus (the window no longer
        // active): that text has been refused already and is not said again.
        if (!refusedBefore)
            feedback_->warning(nameTooLongText(name, name.size()));
        refusedEdit_ = edit;
        FileListView::Kept again = mainView_->keep();
        again.editedCaption = oldCaption;
        again.editText = newText;
        again.editCursor = static_cast<int>(newText.size());
        QTimer::singleShot(0, this, [this, again] { mainView_->restore(again); });
        return;
    }
    if (newText != fromCp1252(oldCaption) && !commands_->refusedReadOnly())
        commands_->renameChecked(oldCaption, name);
}

void MainWindow::showHexView()
{
    const std::vector<std::string> captions = selectedCaptions();
    if (captions.empty() || !hexViewDialog_)
        return;
    std::string temp;
    try {
        temp = makeTempFile();
    } catch (const FileError& e) {
        feedback_->error(e.what());
        return;
    }
    if (hog_.extractFile(captions.front(), temp, false) && hexViewDialog_->showFile(pathText(temp))) {
        fitOnScreen(*hexViewDialog_);
        dialogs_.exec(*hexViewDialog_);
    }
    removeFile(temp);
}

void MainWindow::runMissionWizard()
{
    if (missionWizard_ && !commands_->refusedReadOnly())
        missionWizard_->runWizard();
}

void MainWindow::runBriefingWizard()
{
    // The menu command, or the Mission Wizard's hand-off while its request is active.
    if (briefingWizard_ && !commands_->refusedReadOnly())
        briefingWizard_->runBriefingWizard();
}

bool MainWindow::busy()
{
    return feedback_->inEvents() || LockWaitIndicator::isWaiting();
}

void MainWindow::addBriefing()
{
    if (briefingEditor_ && !commands_->refusedReadOnly())
        briefingEditor_->addBriefing();
}

void MainWindow::editBriefing()
{
    if (!briefingEditor_ || commands_->refusedReadOnly())
        return;
    const std::vector<std::string> captions = selectedCaptions();
    briefingEditor_->editBriefing(captions.empty() ? std::string() : captions.front());
}

void MainWindow::editBriefingAt(const std::string& name, int line)
{
    if (briefingEditor_ && !busy() && !commands_->refusedReadOnly())
        briefingEditor_->editTxbEntryAt(name, line);
}

void MainWindow::addBackgroundToGallery()
{
    if (addBackgroundDialog_)
        addBackgroundDialog_->runAddBackground();
}

void MainWindow::checkBriefing()
{
    const std::vector<std::string> captions = selectedCaptions();
    if (captions.empty() || !briefingChecker_)
        return;
    briefingChecker_->checkBriefing(captions.front());
}

void MainWindow::previewSelectedBriefing()
{
    const std::vector<std::string> captions = selectedCaptions();
    // The same test that updateMenuStates uses for the menu item, made again on the selection at
    // the moment of the command.
    if (!captions.empty() && extensionOf(captions.front()) == "TXB")
        previewBriefing(captions.front());
}

void MainWindow::previewBriefing(const std::string& name)
{
    // Not while a long operation lets events run: the archive may be about to be replaced.
    if (briefingPreview_ && !busy())
        briefingPreview_->showBriefing(name);
}

// The pane beside the list that shows the focused entry's picture, palette or text.
void MainWindow::buildPreviewPane()
{
    previewDock_ = new QDockWidget(tr("Preview"), this);
    previewDock_->setObjectName(QStringLiteral("PreviewDock"));
    entryPreview_ = new EntryPreview(previewDock_);
    entryPreview_->setDialogs(&dialogs_);
    previewDock_->setWidget(entryPreview_);
    addDockWidget(Qt::RightDockWidgetArea, previewDock_);
    previewDock_->hide();
    QAction* toggle = previewDock_->toggleViewAction();
    actions_->adoptPreviewPane(toggle);
    viewMenu_->addAction(toggle);
    // The action toggles before the dock is shown: fill the pane once it is visible.
    connect(previewDock_, &QDockWidget::visibilityChanged, this, [this](bool on) {
        if (on)
            updatePreviewPane();
    });
    // The pane takes its room beside the list rather than from it, and gives it back. Only
    // when the user shows or hides it: the dock is also hidden while the window goes away.
    connect(toggle, &QAction::triggered, this, [this](bool on) {
        if (isMaximized() || isFullScreen())
            return;
        if (!on) {
            resize(width() - previewWidth_, height());
            previewWidth_ = 0;
            return;
        }
        // Widened within the screen: moved left where it would pass the edge, and no wider
        // than the screen (the pane then takes the rest from the list).
        const QRect outer = outerGeometry(*this);
        const int paneWidth = std::max(previewDock_->sizeHint().width(), 240);
        const QRect widened = pulledOntoScreens(QRect(outer.topLeft(), QSize(outer.width() + paneWidth, outer.height())),
                                                screenAreas());
        previewWidth_ = std::max(0, widened.width() - outer.width());
        placeOuter(*this, widened);
        // Where the screen leaves too little room to widen, the pane takes at most two fifths
        // of the window, so that the list keeps its columns.
        const int most = widened.width() * 2 / 5;
        if (previewWidth_ < paneWidth && paneWidth > most)
            QTimer::singleShot(0, this, [this, most] {
                if (previewDock_->isVisible())
                    resizeDocks({previewDock_}, {most}, Qt::Horizontal);
            });
    });
    connect(mainView_->selection(), &QItemSelectionModel::currentChanged, this, &MainWindow::updatePreviewPane);
    connect(model_, &QAbstractItemModel::modelReset, this, &MainWindow::updatePreviewPane);
    connect(entryPreview_, &EntryPreview::briefingRequested, this, &MainWindow::previewBriefing);
}

void MainWindow::updatePreviewPane()
{
    // Returns while a long operation runs, because a refill or focus change may reach this slot
    // with the archive half way through a change.
    if (!previewDock_ || !previewDock_->isVisible() || busy())
        return;
    const int row = mainView_->focusedRow();
    // A row in the list is not a position in the archive, so the caption is looked up. No focused
    // row, or a caption the archive no longer has, both give -1 and the message.
    const int index = row < 0 ? -1 : hog_.indexOf(model_->caption(row));
    if (index == -1)
        entryPreview_->showMessage(QStringLiteral("No entry chosen."));
    else
        entryPreview_->showEntry(hog_, index);
}

void MainWindow::showMissionDoctor()
{
    // One window, owned by this one (so it never keeps the program running on its own).
    auto* doctor = findChild<MissionDoctorWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!doctor) {
        doctor = new MissionDoctorWindow(*this, this);
        connect(doctor, &MissionDoctorWindow::entryChosen, this, [this](const std::string& name) {
            const std::vector<DirectoryRow>& rows = model_->rows();
            // The doctor reports an entry by name, so the row is found by going through the list;
            // the first match is selected. If no listed entry has that name, the selection stays.
            for (size_t r = 0; r < rows.size(); ++r)
                if (hog_.entry(rows[r].entryIndex).name == name) {
                    mainView_->selectRow(static_cast<int>(r));
                    updateMenuStates();
                    return;
                }
        });
    }
    // Runs on every call, also for a window that already exists, so the report is about the
    // archive that is open now.
    doctor->checkArchive();
}

// ---- help and about ----------------------------------------------------------------

void MainWindow::showHelpTopic(int topic)
{
    // Created on first use and then kept. It has no parent widget, so help_ owns it and closeEvent
    // has to tell it to quit.
    if (!help_)
        help_ = std::make_unique<HelpViewer>(nullptr, this);
    help_->showTopic(topic);
}

void MainWindow::showHelpContents()
{
    showHelpTopic(HelpViewer::ContentsTopic);
}

void MainWindow::showHelpIndex()
{
    if (!help_)
        help_ = std::make_unique<HelpViewer>(nullptr, this);
    help_->showIndex();
}

void MainWindow::showAbout()
{
    if (aboutBox_)
        aboutBox_->showModeless();
}

std::string MainWindow::shortDateText(const QLocale& locale, const QDate& date)
{
    // The C locale has no short date of its own (Qt gives "21 Dec 2026"): use m/d/yy.
    QString format;
    if (locale.language() != QLocale::C)
        format = locale.dateFormat(QLocale::ShortFormat);
    // Also covers a locale that gives no short format. Under "M/d/yy" 5 March 2026 is "3/5/26",
    // without leading zeros. The result is Windows-1252, like the other text that goes into an
    // archive.
    if (format.isEmpty())
        format = QStringLiteral("M/d/yy");
    return toCp1252(date.toString(format));
}

std::string MainWindow::todayText()
{
    return shortDateText(QLocale::system(), QDate::currentDate());
}

} // namespace tarkun::gui
