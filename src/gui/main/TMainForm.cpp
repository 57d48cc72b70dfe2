/*
 * Builds the main window around one archive and turns menu, tool-bar, keyboard and list events
 * into operations on hog_. Commands that change the archive end in ShowDirectory, whose model
 * reset also refreshes the previews. SetArchiveCommands enables what depends on an open archive,
 * UpdateMenuStates what depends on the selection. The secondary windows are made by CreateForms,
 * so the handlers test for them before use. Long operations let events run through feedback_,
 * which is why the previews and the check for outside changes ask Busy first.
 */
#include "gui/main/TMainForm.h"

#include "common/TFile.h"
#include "gallery/LoadGalleries.h"
#include "gui/briefing/TTXBCheck.h"
#include "gui/briefwiz/TTXBWiz.h"
#include "gui/doctor/TMissionDoctor.h"
#include "gui/gallery/TGalleryAdd.h"
#include "gui/gallery/TGalleryForm.h"
#include "gui/common/Placement.h"
#include "gui/common/TDialogs.h"
#include "gui/common/TextCodec.h"
#include "gui/eyecandy/TDragDropController.h"
#include "gui/eyecandy/TShowBox.h"
#include "gui/hog/TSortPic.h"
#include "gui/hog/TUndelForm.h"
#include "gui/inspect/TPropf.h"
#include "gui/main/TFileListModel.h"
#include "gui/main/TMainFeedback.h"
#include "gui/main/TMainView.h"
#include "gui/mission/TMissionMan.h"
#include "gui/preview/TBriefingPreview.h"
#include "gui/preview/TEntryPreview.h"
#include "gui/shell/TAboutBox.h"
#include "gui/shell/THelpViewer.h"
#include "gui/shell/THexForm.h"
#include "gui/shell/TIconLibrary.h"
#include "gui/shell/TSplashForm.h"
#include "gui/txbedit/TTXBEditor.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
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

// File-system paths are the platform's bytes; entry names are Windows-1252.
std::string PathBytes(const QString& path)
{
    // Goes through Qt's file-name encoding, so that the bytes name the same file Qt sees. PathText
    // is the way back; the Windows-1252 functions must not be used on paths.
    return QFile::encodeName(path).toStdString();
}

QString PathText(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The absolute, cleaned form of a path (".." and "." resolved, links kept).
std::string AbsolutePathBytes(const std::string& path)
{
    // An empty path is handed back unchanged. A relative one is taken from the current folder:
    // with /games as that folder, "sub/../a.hog" becomes "/games/a.hog".
    if (path.empty())
        return path;
    const QString text = QFile::decodeName(QByteArray::fromStdString(path));
    return QFile::encodeName(QDir::cleanPath(QFileInfo(text).absoluteFilePath())).toStdString();
}

QString MenuText(const QString& text)
{
    // A single ampersand in a menu text marks the access key and is not shown, so a path such as
    // "R&D.hog" must become "R&&D.hog" to be read correctly.
    QString t = text;
    return t.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString HogFilter()
{
    return QCoreApplication::translate("TMainForm", "Descent HOG files (*.hog *.HOG)");
}

QString AllFilter()
{
    return QCoreApplication::translate("TMainForm", "All Files (*)");
}

} // namespace

// The order of the steps matters. The status line comes first because feedback_ takes its widgets,
// the menus come before the tool bar and the preview pane, which look up or extend them, and the
// strip comes before LoadSettings, which switches it on or off. An archive given as an argument is
// opened after all of these, since opening it fills the list and sets command states.
TMainForm::TMainForm(THogFile& hog, TDialogs& dialogs, const std::string& settingsPath, const QStringList& args,
                     QWidget* parent)
    : QMainWindow(parent), hog_(hog), dialogs_(dialogs), args_(args), icons_(std::make_unique<TIconLibrary>())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromLatin1(AppTitle));
    // Also the icon of the windows that have no parent (the checker, a box shown before
    // this window is on the screen).
    QApplication::setWindowIcon(TIconLibrary::AppIcon());
    setWindowIcon(TIconLibrary::AppIcon());
    settings_.FilePath = settingsPath;

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    BuildStatusLine();
    feedback_ = std::make_unique<TMainFeedback>(dialogs_, this, infoBar_, gaugePanel_, gauge_);
    hog_.SetFeedback(*feedback_);
    // A write refused because the archive is damaged offers the repair here.
    hog_.OfferRepairs = true;
    watcher_ = new QFileSystemWatcher(this);
    recheck_ = new QTimer(this);
    recheck_->setSingleShot(true);
    recheck_->setInterval(200);
    // One change on disk can raise several signals. Each restarts the single-shot timer, so
    // signals at 0, 50 and 120 ms lead to one check at 320 ms, when the writer has been quiet for
    // 200 ms.
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { recheck_->start(); });
    connect(recheck_, &QTimer::timeout, this, &TMainForm::ArchiveChangedOutside);

    model_ = new TFileListModel(this);
    // The model exists before the view, so this source tests mainView_ before asking for its
    // style. Until there is a view it gives small icons.
    model_->SetIconSource([this](int code) { return mainView_ && mainView_->CurrentStyle() == TMainView::LargeIcons
                                                        ? LargeIcon(code)
                                                        : SmallIcon(code); });
    auto* mainPanel = new QWidget(central);
    mainPanel->setObjectName(QStringLiteral("MainPanel"));
    auto* panelLayout = new QVBoxLayout(mainPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    mainView_ = new TMainView(*model_, mainPanel);
    panelLayout->addWidget(mainView_);
    connect(model_, &TFileListModel::RenameRequested, this, &TMainForm::RenameInPlace);
    connect(mainView_, &TMainView::Clicked, this, &TMainForm::UpdateMenuStates);
    // Commands follow every change of the selection: mouse, keyboard, select-all, refills.
    connect(mainView_->Selection(), &QItemSelectionModel::selectionChanged, this, &TMainForm::UpdateMenuStates);
    connect(mainView_, &TMainView::ContextMenuWanted, this, [this](const QPoint& pos) { popupMenu1_->popup(pos); });
    // The filter sits on both list widgets because the short-cut rule in eventFilter must hold in
    // whichever of them has the focus.
    mainView_->IconView()->installEventFilter(this);
    mainView_->DetailsView()->installEventFilter(this);

    BuildMenus();
    BuildToolBar();
    BuildPreviewPane();

    auto* strip = new TShowBox([this](const QString& text) { SetStatus(text); }, central);
    strip->setObjectName(QStringLiteral("ShowBox"));
    showBox_ = strip;

    layout->addWidget(mainPanel, 1);
    layout->addWidget(showBox_);
    layout->addWidget(panel1_);
    resize(316, 322);

    // Creation steps.
    SetStatus(tr("Initializing..."));
    // The stored settings are not read yet. SetArchiveCommands saves only once settings_.Loaded is
    // set, so this call does not write over the stored file with defaults.
    SetArchiveCommands(false);
    gauge_->setValue(0);
    SetStatus(QString());
    LoadSettings();
    // Only a single argument that names an existing file is opened; with two or more arguments
    // none of them is. LoadSettings has to come before this, because opening adds the path to the
    // recent files.
    if (args_.size() == 1 && FileExists(PathBytes(args_.front())))
        OpenArchive(PathBytes(args_.front()));

    dragDrop_ = new TDragDropController(
        *this, [this] { return SelectedCaptionTexts(); }, this);
    dragDrop_->Install(mainView_->IconView());
    dragDrop_->Install(mainView_->DetailsView());
}

TMainForm::~TMainForm()
{
    // The drag-and-drop controller and this window watch the views: stop before they go.
    delete dragDrop_;
    dragDrop_ = nullptr;
    mainView_->IconView()->removeEventFilter(this);
    mainView_->DetailsView()->removeEventFilter(this);
    // The model is a child object and is deleted after this class's own members. The source reads
    // the icon lists and mainView_, so it is taken away while they still exist.
    model_->SetIconSource({});
    // feedback_ ends with this window, so the archive object is given one that lives on.
    hog_.SetFeedback(SilentFeedback());
}

TFeedback& TMainForm::SilentFeedback()
{
    // A function-local static lives until the program ends, so it can be handed out while a window
    // is being destroyed.
    static TSilentFeedback silent;
    return silent;
}

void TMainForm::CreateForms()
{
    // A second call returns here, so the forms are made once. galleryForm_ must exist before
    // briefWiz_, which takes it, and txbEditor_ before the loop below, which uses its Preview.
    if (allFormsCreated_)
        return;
    aboutBox_ = new TAboutBox(this);
    propf_ = new TPropf(*this, this);
    undelForm_ = new TUndelForm(*this, this);
    sortPic_ = new TSortPic(this);
    galleryForm_ = new TGalleryForm(*this, ProgramBackGrounds(), this);
    missionMan_ = new TMissionMan(*this, this);
    txbEditor_ = new TTXBEditor(
        *this, settings_, [this] { return allFormsCreated_; }, [this] { ApplyLoadedSettings(); }, this);
    briefWiz_ = new TTXBWiz(*this, this, galleryForm_);
    // This window has no parent and so is held by a smart pointer; closeEvent has to close it
    // explicitly.
    txbCheck_ = std::make_unique<TTXBCheck>(*this, nullptr);
    galleryAdd_ = new TGalleryAdd(*this, this);
    splash_ = new TSplashForm(nullptr);
    hexForm_ = new THexForm(this);
    briefingPreview_ = new TBriefingPreview(*this, this);
    // A refill of the list means that the directory was read again, so both previews, the
    // program's own and the editor's, are told on each model reset.
    for (TBriefingPreview* preview : {briefingPreview_, txbEditor_->Preview})
        connect(model_, &QAbstractItemModel::modelReset, preview, &TBriefingPreview::ArchiveReadAgain);
    // Set last, because the editor's callback reads this flag and must not see true while forms
    // are still missing.
    allFormsCreated_ = true;
}

TFeedback& TMainForm::Feedback()
{
    return *feedback_;
}

// ---- layout --------------------------------------------------------------------------

void TMainForm::BuildStatusLine()
{
    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFixedHeight(19);
    auto* row = new QHBoxLayout(panel1_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    infoBar_ = new QLabel(panel1_);
    infoBar_->setObjectName(QStringLiteral("InfoBar"));
    infoBar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    infoBar_->setIndent(2);
    // With the Ignored policy below, this keeps a long status text from widening the window: the
    // label takes what room is left and its text is cut off.
    infoBar_->setMinimumWidth(1);
    infoBar_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* gaugePanel = new QFrame(panel1_);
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
    // While the panel is hidden its 100 pixels go to infoBar_, the stretching item of the row. The
    // feedback object shows the panel for the length of an operation.
    gaugePanel->hide();
    gaugePanel_ = gaugePanel;

    auto* grip = new QWidget(panel1_);
    grip->setObjectName(QStringLiteral("StatusBar2"));
    grip->setFixedWidth(19);
    auto* gl = new QHBoxLayout(grip);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->addWidget(new QSizeGrip(grip), 0, Qt::AlignRight | Qt::AlignBottom);

    row->addWidget(infoBar_, 1);
    row->addWidget(gaugePanel_);
    row->addWidget(grip);
}

QAction* TMainForm::MakeAction(const char* name, const QString& caption, const QString& hint,
                               const QKeySequence& shortcut)
{
    auto* a = new QAction(caption, this);
    // The name is the key by which Action finds the command later. The window is the parent, which
    // is what lets findChild reach it.
    a->setObjectName(QString::fromLatin1(name));
    // A hint reaches the window as a status-tip event when the item is pointed at, and event
    // passes it through HintText to the status line.
    a->setStatusTip(hint);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

void TMainForm::BuildMenus()
{
    QMenuBar* bar = menuBar();

    fileMenu_ = bar->addMenu(tr("&File"));
    fileMenu_->setObjectName(QStringLiteral("File1"));
    QAction* newA = MakeAction("New1", tr("&New..."), tr("New HOG"), QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction* openA = MakeAction("Open1", tr("&Open..."), tr("Open a HOG"), QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* rewriteA = MakeAction("ReWrite1", tr("&Re-Write Hogfile..."), tr("Re-Write the HOG"),
                                   QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(newA, &QAction::triggered, this, &TMainForm::New1Click);
    connect(openA, &QAction::triggered, this, &TMainForm::Open1Click);
    connect(rewriteA, &QAction::triggered, this, &TMainForm::ReWriteHog);
    fileMenu_->addAction(newA);
    fileMenu_->addAction(openA);
    fileMenu_->addAction(rewriteA);
    fileMenu_->addSeparator();
    // The four recent items are made once and kept hidden. UpdateMenuStates fills in their paths
    // and shows those in use. Their hint is a marker such as LAST2, which HintText turns into the
    // path of the moment, so a hint need not be rewritten when the list changes.
    for (int n = 1; n <= 4; ++n) {
        QByteArray name = "Recent" + QByteArray::number(n);
        QAction* r = MakeAction(name.constData(), QString(), QStringLiteral("LAST%1").arg(n));
        r->setVisible(false);
        connect(r, &QAction::triggered, this, [this, n] { RecentClick(n); });
        fileMenu_->addAction(r);
        recent_[static_cast<size_t>(n - 1)] = r;
    }
    recentSeparator_ = fileMenu_->addSeparator();
    recentSeparator_->setObjectName(QStringLiteral("RecentSeparator"));
    recentSeparator_->setVisible(false);
    QAction* exitA = MakeAction("Exit1", tr("E&xit"), tr("Quits program"),
                                QKeySequence(Qt::ALT | Qt::Key_F4));
    // setShortcuts replaces the key given to MakeAction, so that key is listed again in front of
    // the second one.
    exitA->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    connect(exitA, &QAction::triggered, this, &QWidget::close);
    fileMenu_->addAction(exitA);

    editMenu_ = bar->addMenu(tr("&Edit"));
    editMenu_->setObjectName(QStringLiteral("Edit1"));
    QAction* extractA = MakeAction("Extract1", tr("&Extract to..."), tr("Extract a file"),
                                   QKeySequence(Qt::CTRL | Qt::Key_E));
    QAction* addA = MakeAction("AddFile1", tr("&Add file..."), tr("Add a file"),
                               QKeySequence(Qt::CTRL | Qt::Key_A));
    QAction* renameA = MakeAction("Rename1", tr("&Rename..."), tr("Rename a file"),
                                  QKeySequence(Qt::CTRL | Qt::Key_R));
    // Ctrl+R also re-writes; the list's key filter gives it to Rename while the list has the focus.
    renameA->setShortcutContext(Qt::WidgetShortcut);
    QAction* deleteA = MakeAction("Delete1", tr("&Delete"), tr("Delete a file"),
                                  QKeySequence(Qt::Key_Delete));
    QAction* undeleteA = MakeAction("Undelete1", tr("&Undelete..."), tr("Undelete deleted files"),
                                    QKeySequence(Qt::CTRL | Qt::Key_U));
    QAction* propA = MakeAction("Properties1", tr("&Properties..."), tr("Show file properties"),
                                QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(extractA, &QAction::triggered, this, &TMainForm::Extract1Click);
    connect(addA, &QAction::triggered, this, &TMainForm::AddFile1Click);
    connect(renameA, &QAction::triggered, this, &TMainForm::Rename1Click);
    connect(deleteA, &QAction::triggered, this, &TMainForm::Delete1Click);
    connect(undeleteA, &QAction::triggered, this, &TMainForm::Undelete1Click);
    connect(propA, &QAction::triggered, this, &TMainForm::Properties1Click);
    for (QAction* a : {extractA, addA, renameA, deleteA, undeleteA, propA})
        editMenu_->addAction(a);
    editMenu_->addSeparator();

    viewMenu_ = new QMenu(tr("View"), this);
    viewMenu_->setObjectName(QStringLiteral("View1"));
    viewGroup_ = new QActionGroup(this);
    viewGroup_->setExclusive(true);
    const std::array<std::pair<const char*, const char*>, 4> styles = {{{"LargeIcons1", "Large Icons"},
                                                                        {"SmallIcons1", "Small Icons"},
                                                                        {"List1", "List"},
                                                                        {"Details1", "Details"}}};
    for (int i = 0; i < 4; ++i) {
        QAction* v = MakeAction(styles[static_cast<size_t>(i)].first, tr(styles[static_cast<size_t>(i)].second),
                                QString());
        v->setCheckable(true);
        viewGroup_->addAction(v);
        viewMenu_->addAction(v);
        // The actions count from 0 and the styles from 1: "Large Icons" is style 1 and "Details"
        // style 4. The order of the array must therefore match the view styles and the stored
        // DisplayFormat.
        connect(v, &QAction::triggered, this, [this, i] { SetViewStyle(i + 1); });
    }
    viewMenu_->addSeparator();
    QAction* eyeA = MakeAction("EyeCandy1", tr("Eye candy"), QString());
    eyeA->setCheckable(true);
    eyeA->setChecked(true);
    // The strip does not exist yet at this point. Listening to triggered rather than toggled means
    // that setChecked does not call EyeCandyChanged; a click or trigger() does.
    connect(eyeA, &QAction::triggered, this, &TMainForm::EyeCandyChanged);
    viewMenu_->addAction(eyeA);
    editMenu_->addMenu(viewMenu_);
    // The states are worked out again just before the menu opens, so changes that raise no
    // selection signal, such as a newly opened gallery, still show.
    connect(editMenu_, &QMenu::aboutToShow, this, &TMainForm::UpdateMenuStates);

    toolsMenu_ = bar->addMenu(tr("&Tools"));
    toolsMenu_->setObjectName(QStringLiteral("Tools1"));
    QAction* wizA = MakeAction("MissionWizard1", tr("&Mission Wizard..."), tr("Mission Wizard!"),
                               QKeySequence(Qt::CTRL | Qt::Key_M));
    QAction* briefA = MakeAction("BriefingWizard1", tr("&Briefing Wizard!..."), tr("Briefing Wizard!"),
                                 QKeySequence(Qt::CTRL | Qt::Key_B));
    QAction* checkA = MakeAction("Checkbriefingfile1", tr("&Check briefing file..."),
                                 tr("Check briefing file for valid backgrounds"), QKeySequence(Qt::CTRL | Qt::Key_C));
    QAction* doctorA = MakeAction("CheckMission1", tr("Check m&ission..."),
                                  tr("Check the mission for what the games will trip over"));
    QAction* addTxbA = MakeAction("AddTXB1", tr("Add TXB or briefing file..."),
                                  tr("Add a pre-formatted briefing file"));
    QAction* editTxbA = MakeAction("EditTXB1", tr("Edit &TXB or briefing file..."),
                                   tr("Edit a briefing or TXB file"), QKeySequence(Qt::CTRL | Qt::Key_T));
    QAction* hexA = MakeAction("HexView1", tr("Hex view..."), tr("Views the file as HEX"),
                               QKeySequence(Qt::CTRL | Qt::Key_H));
    QAction* bgA = MakeAction("AddBackground1", tr("Add a background to gallery file..."),
                              tr("Add file sets to an open gallery file"));
    connect(wizA, &QAction::triggered, this, &TMainForm::MissionWizard1Click);
    connect(briefA, &QAction::triggered, this, &TMainForm::RunBriefingWizard);
    connect(checkA, &QAction::triggered, this, &TMainForm::Checkbriefingfile1Click);
    QAction* previewA = MakeAction("PreviewBriefing1", QStringLiteral("Pre&view briefing..."),
                                   QStringLiteral("Show the briefing's pages as the game lays them out"));
    connect(previewA, &QAction::triggered, this, &TMainForm::PreviewBriefing1Click);
    connect(doctorA, &QAction::triggered, this, &TMainForm::CheckMission1Click);
    connect(hexA, &QAction::triggered, this, &TMainForm::HexView1Click);
    connect(addTxbA, &QAction::triggered, this, &TMainForm::AddTXBfile1Click);
    connect(editTxbA, &QAction::triggered, this, &TMainForm::EditTXBfile1Click);
    connect(bgA, &QAction::triggered, this, &TMainForm::AddBackground1Click);
    toolsMenu_->addAction(wizA);
    toolsMenu_->addSeparator();
    toolsMenu_->addAction(briefA);
    toolsMenu_->addAction(checkA);
    toolsMenu_->addAction(previewA);
    toolsMenu_->addAction(doctorA);
    toolsMenu_->addAction(addTxbA);
    toolsMenu_->addAction(editTxbA);
    toolsMenu_->addSeparator();
    toolsMenu_->addAction(hexA);
    toolsMenu_->addSeparator();
    toolsMenu_->addAction(bgA);

    helpMenu_ = bar->addMenu(tr("&Help"));
    helpMenu_->setObjectName(QStringLiteral("Help1"));
    QAction* contentsA = MakeAction("Contents1", tr("&Contents..."), tr("Locate help by browsing"));
    QAction* indexA = MakeAction("Index1", tr("&Index..."), tr("Locate help by index"),
                                 QKeySequence(Qt::Key_F1));
    QAction* aboutA = MakeAction("About1", tr("&About..."), tr("About Tarkun"));
    connect(contentsA, &QAction::triggered, this, &TMainForm::Contents1Click);
    connect(indexA, &QAction::triggered, this, &TMainForm::Index1Click);
    connect(aboutA, &QAction::triggered, this, &TMainForm::About1Click);
    helpMenu_->addAction(contentsA);
    helpMenu_->addAction(indexA);
    helpMenu_->addSeparator();
    helpMenu_->addAction(aboutA);

    // The list's context menu shares the Edit menu's items and the View submenu.
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    // Membership here has a second effect: PopupActionFor searches this menu, so these items take
    // their keys while the list has the focus. Undelete is left out, and its Ctrl+U goes the
    // ordinary way.
    for (QAction* a : {extractA, addA, renameA, deleteA, propA})
        popupMenu1_->addAction(a);
    popupMenu1_->addAction(previewA);
    popupMenu1_->addSeparator();
    popupMenu1_->addMenu(viewMenu_);
    connect(popupMenu1_, &QMenu::aboutToShow, this, &TMainForm::UpdateMenuStates);
}

void TMainForm::BuildToolBar()
{
    toolBar_ = new QToolBar(tr("Tool bar"), this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
    struct TButton {
        const char* Name;
        const char* Picture;
        const char* Action;
        bool GroupEnd; // a separator follows
    };
    // Grouped as New, Open, Re-Write | Add, Extract | Delete | Wizard, TXB | Hex.
    const TButton buttons[] = {
        {"SpeedNew", "new", "New1", false},
        {"SpeedOpen", "open", "Open1", false},
        {"SpeedReWrite", "rewrite", "ReWrite1", true},
        {"SpeedAdd", "add", "AddFile1", false},
        {"SpeedExtract", "extract", "Extract1", true},
        {"SpeedDelete", "delete", "Delete1", true},
        {"SpeedWizard", "wizard", "MissionWizard1", false},
        {"SpeedTXB", "txb", "EditTXB1", true},
        {"SpeedHex", "hex", "HexView1", false},
    };
    for (const TButton& b : buttons) {
        // Found by name, so BuildMenus must have run. Picture, tip and text are set here once; the
        // button does not follow later changes to its menu item.
        QAction* command = Action(b.Action);
        // The buttons have their own states (set with the archive commands and the menu
        // states) and run their commands whatever the menu item's state.
        auto* speed = new QAction(TIconLibrary::ToolButtonIcon(QString::fromLatin1(b.Picture)),
                                  QString(command->text()).remove(QLatin1Char('&')).remove(QStringLiteral("...")), this);
        // The suffix keeps two names apart: SpeedAction("SpeedNew") finds the action
        // "SpeedNewAction", while Button("SpeedNew") finds the tool button that carries it.
        speed->setObjectName(QString::fromLatin1(b.Name) + QStringLiteral("Action"));
        speed->setToolTip(command->statusTip());
        speed->setStatusTip(command->statusTip());
        // The signal is emitted directly because trigger() does nothing on a disabled action. A
        // command can thus start from the tool bar without a selection or an archive, and its
        // handler has to check for that.
        connect(speed, &QAction::triggered, command, [command] { emit command->triggered(command->isChecked()); });
        toolBar_->addAction(speed);
        if (QWidget* button = toolBar_->widgetForAction(speed)) {
            button->setObjectName(QString::fromLatin1(b.Name));
            button->setAccessibleName(speed->text());
            button->setAccessibleDescription(command->statusTip());
        }
        if (b.GroupEnd)
            toolBar_->addSeparator();
    }
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

QAction* TMainForm::Action(const char* name) const
{
    // Gives null for an unknown name. The state methods use the result at once, so a name they
    // pass must be one that was given to MakeAction.
    return findChild<QAction*>(QString::fromLatin1(name));
}

QAction* TMainForm::SpeedAction(const char* name) const
{
    return findChild<QAction*>(QString::fromLatin1(name) + QStringLiteral("Action"));
}

QToolButton* TMainForm::Button(const char* name) const
{
    return toolBar_->findChild<QToolButton*>(QString::fromLatin1(name));
}

QWidget* TMainForm::ShowBox() const
{
    return showBox_;
}

void TMainForm::SetStatus(const QString& text)
{
    infoBar_->setText(text);
}

// ---- states ------------------------------------------------------------------------

void TMainForm::SetArchiveCommands(bool enabled)
{
    // The folder follows the open archive and becomes empty when none is open. The file dialogs
    // start from it.
    settings_.LastDir = hog_.IsOpen() ? FolderPart(hog_.FileName) : std::string();
    if (settings_.Loaded)
        SaveSettingsReported();

    // These depend on an open archive and not on the selection. SpeedExtract belongs here too,
    // unlike its menu item, and Extract1Click returns early when no row is selected.
    for (const char* name : {"ReWrite1", "AddFile1", "Undelete1"})
        Action(name)->setEnabled(enabled);
    for (const char* name : {"SpeedReWrite", "SpeedAdd", "SpeedExtract"})
        SpeedAction(name)->setEnabled(enabled);
    // Missions and briefings have no place in a gallery file, so these tools need an archive that
    // is open and is not a gallery.
    const bool archiveTools = enabled && !GalleryOpen;
    for (const char* name : {"MissionWizard1", "AddTXB1", "BriefingWizard1", "CheckMission1"})
        Action(name)->setEnabled(archiveTools);
    SpeedAction("SpeedWizard")->setEnabled(Action("BriefingWizard1")->isEnabled());

    // An archive /games/level.hog gives the title "LEVEL.HOG", a blank and the program's name.
    if (enabled && hog_.IsOpen())
        setWindowTitle(QFileInfo(PathText(hog_.FileName)).fileName().toUpper() + QLatin1Char(' ') +
                       QString::fromLatin1(AppTitle));
    else
        setWindowTitle(QString::fromLatin1(AppTitle));
}

void TMainForm::UpdateMenuStates()
{
    // Step 1 (the context menu's eye-candy tick) holds by construction: both menus share it.
    Action("AddBackground1")->setEnabled(GalleryOpen);
    // Reads the archive's present state, so it has to run after each refill: a deletion can create
    // stale entries and a re-write can remove them.
    Action("Undelete1")->setEnabled(hog_.HasStaleEntries());

    const bool selection = mainView_->HasSelection();
    for (const char* name : {"Extract1", "Rename1", "Delete1", "Properties1"})
        Action(name)->setEnabled(selection);
    SpeedAction("SpeedDelete")->setEnabled(selection);

    bool txb = false;
    // The first selected row decides for the whole selection: with a TXB entry first and a picture
    // second the briefing commands are enabled, and they work on that first entry.
    if (selection && !GalleryOpen) {
        std::vector<int> rows = mainView_->SelectedRows();
        txb = !rows.empty() && ExtensionOf(model_->Caption(rows.front())) == "TXB";
    }
    Action("EditTXB1")->setEnabled(txb);
    Action("Checkbriefingfile1")->setEnabled(txb);
    Action("PreviewBriefing1")->setEnabled(txb);
    Action("HexView1")->setEnabled(selection);
    // The two buttons copy the state of their menu items and so must come after them.
    SpeedAction("SpeedTXB")->setEnabled(Action("EditTXB1")->isEnabled());
    SpeedAction("SpeedHex")->setEnabled(Action("HexView1")->isEnabled());

    bool any = false;
    for (int n = 1; n <= 4; ++n) {
        const std::string& path = settings_.Last(n);
        QAction* r = recent_[static_cast<size_t>(n - 1)];
        r->setVisible(!path.empty());
        r->setText(MenuText(PathText(path)));
        any = any || !path.empty();
    }
    recentSeparator_->setVisible(any);
}

// ---- settings ----------------------------------------------------------------------

void TMainForm::LoadSettings()
{
    settings_.LoadSettings();
    ApplyLoadedSettings();
}

void TMainForm::ApplyLoadedSettings()
{
    int style = settings_.DisplayFormat;
    // The stored number is checked before it is used as a position in the action list. A value of
    // 0 or 7 becomes 4, the details view.
    if (style < 1 || style > 4)
        style = 4;
    QAction* item = viewGroup_->actions().at(style - 1);
    item->setChecked(true);
    SetViewStyle(style);
    QAction* eye = Action("EyeCandy1");
    // The tick is set to the opposite of what is wanted, because trigger() flips it and then calls
    // EyeCandyChanged. With a stored 1 it is cleared, flipped to on, and the strip starts; with 0
    // it is set, flipped to off, and the strip stops and hides.
    eye->setChecked(settings_.EyeCandy == 0);
    eye->trigger();
}

void TMainForm::SaveSettingsReported()
{
    // A settings file that cannot be written is reported and the command goes on, since the
    // settings in memory still hold.
    try {
        settings_.SaveSettings();
    } catch (const TFileError& e) {
        feedback_->Error(e.what());
    }
}

void TMainForm::SetViewStyle(int style)
{
    if (style < 1 || style > 4)
        style = 4;
    mainView_->SetStyle(style);
    // The style can come from the settings as well as from the menu, so the tick is set here. The
    // group is exclusive and clears the one before.
    viewGroup_->actions().at(style - 1)->setChecked(true);
    settings_.DisplayFormat = style;
    // Pictures change size with the style.
    model_->SetIconSource([this](int code) { return mainView_->CurrentStyle() == TMainView::LargeIcons
                                                        ? LargeIcon(code)
                                                        : SmallIcon(code); });
}

void TMainForm::EyeCandyChanged(bool on)
{
    // Stopped as well as hidden, and the status line is cleared because the strip can write texts
    // there. The choice is kept in settings_ and reaches the disk with the next save.
    static_cast<TShowBox*>(showBox_)->SetRunning(on);
    showBox_->setVisible(on);
    SetStatus(QString());
    settings_.EyeCandy = on ? 1 : 0;
}

// ---- hints -------------------------------------------------------------------------

QString TMainForm::HintText(const QString& hint) const
{
    // Only the test uses the trimmed text; an ordinary hint goes back as it came, blanks included.
    QString trimmed = FromCp1252(TrimBlanks(ToCp1252(hint)));
    if (trimmed.left(4).compare(QLatin1String("LAST"), Qt::CaseInsensitive) != 0)
        return hint;
    // " last3 " gives item 3, while "LAST" alone or "LAST9" falls back to item 1, so Last is asked
    // for a number from 1 to 4.
    int n = 1;
    if (trimmed.size() > 4 && trimmed[4] >= QLatin1Char('1') && trimmed[4] <= QLatin1Char('4'))
        n = trimmed[4].digitValue();
    return tr("Open ") + PathText(settings_.Last(n));
}

bool TMainForm::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        // The event ends here, so tips go to infoBar_ and not to a status bar of QMainWindow's
        // own. An empty tip, sent when the pointer leaves an item, clears the line.
        SetStatus(HintText(static_cast<QStatusTipEvent*>(e)->tip()));
        return true;
    }
    return QMainWindow::event(e);
}

// ---- icons -------------------------------------------------------------------------

void TMainForm::BuildIconLists()
{
    largeIcons_.clear();
    smallIcons_.clear();
    // When the library cannot be loaded both lists stay empty. LargeIcon and SmallIcon then give
    // null icons, and the model shows the rows without pictures.
    if (!icons_->Load(TIconLibrary::LibraryPath()))
        return;
    for (int i = 0; i < icons_->Count(); ++i) {
        // The position in the list is the type code the model passes in, so an icon must not be
        // skipped here or those after it would shift.
        QIcon icon = icons_->Icon(i);
        largeIcons_.push_back(icon);
        smallIcons_.push_back(icon);
    }
}

QIcon TMainForm::LargeIcon(int typeCode)
{
    if (typeCode < 0 || typeCode >= static_cast<int>(largeIcons_.size()))
        return {};
    return largeIcons_[static_cast<size_t>(typeCode)];
}

QIcon TMainForm::SmallIcon(int typeCode)
{
    if (typeCode < 0 || typeCode >= static_cast<int>(smallIcons_.size()))
        return {};
    return smallIcons_[static_cast<size_t>(typeCode)];
}

// ---- show and close ----------------------------------------------------------------

void TMainForm::setVisible(bool visible)
{
    // The first show's settings and place come before the window reaches the screen, so
    // that the window manager puts the frame where the stored place says.
    if (visible && !firstShowDone_) {
        // Set before the work below, so later shows leave the window where the user has put it.
        firstShowDone_ = true;
        SetStatus(QString());
        // MainFormPos is read by this call, so it must come before the position is parsed. When
        // the stored text gives no position, the size from the constructor stays.
        LoadSettings();
        if (auto pos = ParsePosition(settings_.MainFormPos)) {
            // -1 for both: the window manager places the window, the size is the stored one.
            if ((*pos)[0] == -1 && (*pos)[1] == -1)
                ResizeOuter(*this, QSize((*pos)[2], (*pos)[3]));
            else
                PlaceOuter(*this, StoredOuterPlace(*pos, OuterGeometry(*this), ScreenAreas()));
        }
    }
    QMainWindow::setVisible(visible);
}

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // This runs on each show, including a return from the minimized state. Setting the source
    // again afterwards makes the views ask for the newly loaded pictures.
    BuildIconLists();
    model_->SetIconSource([this](int code) { return mainView_->CurrentStyle() == TMainView::LargeIcons
                                                        ? LargeIcon(code)
                                                        : SmallIcon(code); });
    if (firstShowSeen_)
        return;
    firstShowSeen_ = true;
    UpdateMenuStates();
    // The splash window exists only if CreateForms ran before the first show. It is given the
    // loading of the galleries as a callback.
    if (splash_)
        splash_->Start(this, [this] {
            LoadGalleries(ProgramBackGrounds(), GalleryFolders(ProgramFolder()), *feedback_);
        });
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    // Refusing must come before anything is shut down, so that a cancelled close leaves the help
    // viewer and the other windows as they were.
    if (!hog_.ConfirmStale()) {
        e->ignore();
        return;
    }
    if (help_)
        help_->Quit();
    const QRect outer = OuterGeometry(*this);
    // The preview pane starts hidden: store the width without the room it took.
    const int paneWidth = previewDock_ && previewDock_->isVisible() ? previewWidth_ : 0;
    // With an outer width of 556 and a pane that took 240, 316 is stored. Otherwise the window
    // would come back wider after each session that ended with the pane open.
    settings_.MainFormPos = FormatPosition(outer.x(), outer.y(), outer.width() - paneWidth, outer.height());
    SaveSettingsReported();
    e->accept();
    // The parentless checker would otherwise stay on the screen and could keep the program running
    // after its main window has gone.
    if (txbCheck_)
        txbCheck_->close();
    if (aboutBox_)
        aboutBox_->close();
    emit Closed();
}

// ---- the short-cut rule --------------------------------------------------------------

QAction* TMainForm::PopupActionFor(const QKeySequence& keys) const
{
    // Separators and submenus have no key of their own to compare. A null result leaves the key to
    // the main menu: Ctrl+R finds Rename here, while Ctrl+N finds nothing and starts New.
    for (QAction* a : popupMenu1_->actions())
        if (!a->isSeparator() && !a->menu() && !a->shortcut().isEmpty() && a->shortcut() == keys)
            return a;
    return nullptr;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e)
{
    // A key is looked up first in the list's context menu, then in the main menu: while
    // the list has the focus its item takes the key, and a disabled one swallows it.
    if ((watched == mainView_->IconView() || watched == mainView_->DetailsView()) &&
        (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(e);
        QKeySequence keys(key->keyCombination());
        if (QAction* a = PopupActionFor(keys)) {
            // Accepting the override makes Qt deliver the key as an ordinary key press instead of
            // a short cut. That press comes through this filter again and runs the command below,
            // so the same key on a main-menu item does not fire.
            if (e->type() == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            if (a->isEnabled())
                a->trigger();
            // Returned for a disabled item too, so the key reaches neither the list nor the main
            // menu.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// ---- the list ------------------------------------------------------------------------

void TMainForm::ShowDirectory()
{
    // Setting the rows resets the model, which also tells the preview pane and the briefing
    // previews to read again. Rows and selections taken before this call no longer fit the list.
    model_->SetRows(hog_.ShowDirectory());
    mainView_->ClearSelection();
    // Deleted entries and the selection may differ from before the refill.
    UpdateMenuStates();
    WatchArchive();
}

void TMainForm::WatchArchive()
{
    // A re-write puts a new file at the path, which ends the watch on the old one.
    const QString path = hog_.IsOpen() ? PathText(hog_.FileName) : QString();
    const QStringList watched = watcher_->files();
    // Already watching the right file. After a file was removed or replaced the watcher drops it,
    // its list is empty, and the path is added again below.
    if (watched.size() == 1 && watched.front() == path)
        return;
    if (!watched.isEmpty())
        watcher_->removePaths(watched);
    if (!path.isEmpty())
        watcher_->addPath(path);
}

void TMainForm::ArchiveChangedOutside()
{
    // Never in the middle of our own work on the archive: look again once it is done.
    if (Busy() || hog_.HoldsWriteLock()) {
        // Starting the timer again puts the question off by another 200 ms, as often as needed, so
        // a change seen during a long operation is not lost.
        recheck_->start();
        return;
    }
    switch (hog_.ReadAgainIfChanged()) {
    case THogFile::TRecheck::Same:
        break;
    case THogFile::TRecheck::Busy:
        recheck_->start();
        break;
    case THogFile::TRecheck::ReadAgain:
        // The old rows describe a directory that is no longer there, so the list is refilled
        // before the user is told.
        ShowDirectory();
        UpdateMenuStates();
        SetStatus(QString::fromLatin1(ChangedOutsideMessage));
        break;
    case THogFile::TRecheck::Failed:
        // The archive may have been closed by the failed reading, so the list and the commands
        // follow what IsOpen now says.
        ShowDirectory();
        SetArchiveCommands(hog_.IsOpen());
        UpdateMenuStates();
        break;
    }
    // Needed even when the content is the same: another program may have put a new file at the
    // path, which ended the watch.
    WatchArchive();
}

std::vector<std::string> TMainForm::SelectedCaptions() const
{
    std::vector<std::string> out;
    // Captions are copied out, so they stay usable while the archive changes and the rows are
    // refilled. They come in the order of SelectedRows, and Extract1Click relies on both lists
    // running in step.
    for (int row : mainView_->SelectedRows())
        out.push_back(model_->Caption(row));
    return out;
}

QStringList TMainForm::SelectedCaptionTexts() const
{
    QStringList out;
    for (const std::string& c : SelectedCaptions())
        out << FromCp1252(c);
    return out;
}

// ---- file commands -----------------------------------------------------------------

void TMainForm::OpenArchive(const std::string& typed)
{
    // Stored and shown as an absolute path: a recent item must work from any folder, and one
    // archive is one entry however it was named.
    const std::string path = AbsolutePathBytes(typed);
    // A path that does not exist is only reported: whatever was open stays, and so do the
    // commands and the last folder.
    const bool exists = FileExists(path);
    // The path is worked out and copied first. This also matters for a recent item, whose text
    // comes from the list that AddToRecentFiles changes below.
    if (hog_.OpenHog(path)) {
        ShowDirectory();
        try {
            settings_.AddToRecentFiles(path);
        } catch (const TFileError& e) {
            // A recent list that cannot be stored does not undo the opening; the archive stays
            // open and the commands are still enabled.
            feedback_->Error(e.what());
        }
        UpdateMenuStates();
        SetArchiveCommands(true);
        return;
    }
    if (exists && !hog_.IsOpen()) {
        // The file was rejected: nothing is open any more.
        ShowDirectory();
        SetArchiveCommands(false);
        UpdateMenuStates();
    }
}

void TMainForm::New1Click()
{
    // Asked before anything is chosen, because the open archive is about to be given up. A refusal
    // leaves it open and untouched.
    if (!hog_.ConfirmStale())
        return;
    const QStringList filters = {tr("Descent HOG File (*.hog *.HOG)"),
                                 tr("Tarkun Gallery gile (*.tkg *.TKG)"), AllFilter()};
    std::optional<TSaveChoice> choice =
        dialogs_.SaveFile(this, tr("New"), PathText(settings_.LastDir), QString(), filters);
    if (!choice || choice->Path.isEmpty())
        return;
    QString path = choice->Path;
    // The filters count from 0: "level" becomes "level.hog" with the first and "level.tkg" with
    // the second. With "All Files", number 2, the name stays as typed, and so does a name that
    // already has a suffix.
    if (QFileInfo(path).suffix().isEmpty() && choice->FilterIndex <= 1)
        path += choice->FilterIndex == 1 ? QStringLiteral(".tkg") : QStringLiteral(".hog");
    // Asked about the final name, since adding a suffix may have made it the name of another,
    // existing file.
    if (QFileInfo::exists(path) &&
        !dialogs_.YesNo(this, path + tr(" already exists.\nDo you want to replace it?")))
        return;
    const std::string bytes = AbsolutePathBytes(PathBytes(path));
    if (!hog_.CreateNew(bytes)) {
        // The archive that was open before may be gone after a failed creation, so the list and
        // the commands are set to the closed state.
        ShowDirectory();
        SetArchiveCommands(false);
        UpdateMenuStates();
        return;
    }
    SetArchiveCommands(true);
    hog_.Analyse();
    ShowDirectory();
    try {
        settings_.AddToRecentFiles(bytes);
    } catch (const TFileError& e) {
        feedback_->Error(e.what());
    }
    UpdateMenuStates();
    SetArchiveCommands(true);
}

void TMainForm::Open1Click()
{
    if (!hog_.ConfirmStale())
        return;
    std::optional<QString> path =
        dialogs_.OpenFile(this, tr("Open"), PathText(settings_.LastDir), {HogFilter(), AllFilter()});
    if (!path || path->isEmpty())
        return;
    OpenArchive(PathBytes(*path));
}

void TMainForm::RecentClick(int n)
{
    // A hidden or unused item has an empty path and is ignored before the user is asked about
    // stale entries.
    if (n < 1 || n > 4 || settings_.Last(n).empty())
        return;
    if (!hog_.ConfirmStale())
        return;
    OpenArchive(settings_.Last(n));
}

void TMainForm::AddFile1Click()
{
    std::optional<QString> path =
        dialogs_.OpenFile(this, tr("Add file"), PathText(settings_.LastDir), {AllFilter(), HogFilter()});
    if (path && !path->isEmpty()) {
        SetStatus(tr("Adding file..."));
        // The entry is named after the file's name in Windows-1252, as names are stored.
        try {
            // A file that cannot be opened throws here, before the archive is touched. The stream
            // is then moved into AddFromStream, so source must not be used after that call.
            TFile source(PathBytes(*path), TFile::Mode::Read);
            hog_.AddFromStream(std::move(source), EntryNameForFile(*path));
        } catch (const TFileError& e) {
            feedback_->Error(e.what());
        }
    }
    // Runs after a cancelled or failed addition as well, which also clears the selection and
    // removes the status text.
    ShowDirectory();
    SetStatus(QString());
}

void TMainForm::Extract1Click()
{
    // The tool-bar button stays enabled without a selection: then there is nothing to do.
    if (!mainView_->HasSelection())
        return;
    feedback_->SetGaugeMax(100);
    feedback_->SetGauge(0);
    feedback_->ShowGauge(true);
    std::optional<QString> folder =
        dialogs_.PickFolder(this, tr("Extract to directory..."), PathText(settings_.LastDir));
    if (folder && !folder->isEmpty()) {
        QString base = *folder;
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        const int rows = model_->rowCount();
        const std::vector<int> selected = mainView_->SelectedRows();
        // Taken together with the row numbers before any work starts: selected[next] and
        // captions[next] must speak of the same entry throughout the loop.
        const std::vector<std::string> captions = SelectedCaptions();
        size_t next = 0;
        // The flag stays set once the archive was found changed, so it is cleared before the loop
        // that stops on it. Without this an earlier change would end the extraction before its
        // first file.
        hog_.ChangedOutside = false;
        // One open of the archive and one copier for all of them.
        THogFile::TExtraction extraction(hog_);
        for (int i = 0; i < rows && !hog_.ChangedOutside; ++i) {
            // One pass over the rows matches the selection, which needs the selected rows in
            // rising order. With rows 1 and 4 selected, next moves on at i = 1 and at i = 4.
            if (next < selected.size() && selected[next] == i) {
                const std::string& caption = captions[next++];
                // The caption becomes part of a path on disk. One that the check turns down is
                // reported and skipped, and the loop goes on with the rest.
                if (IsSafeEntryFileName(caption))
                    extraction.Extract(hog_.IndexOf(caption), PathBytes(base + FromCp1252(caption)), true);
                else
                    feedback_->Warning(UnsafeEntryNameMessage(caption));
            }
            // The gauge counts rows of the list and not files written, so it moves on over rows
            // that are not selected.
            feedback_->SetGauge(GaugePercent(i, rows));
        }
    }
    feedback_->ShowGauge(false);
}

void TMainForm::Rename1Click()
{
    // The names are copied before the first question, so the loop does not depend on the rows
    // while entries change. Each selected entry gets its own question, and the list is refilled
    // once at the end.
    const std::vector<std::string> captions = SelectedCaptions();
    if (captions.empty())
        return;
    // Rows of a directory another program has changed are not acted on further.
    hog_.ChangedOutside = false;
    for (const std::string& caption : captions) {
        if (hog_.ChangedOutside)
            break;
        const QString shown = FromCp1252(caption);
        const QString answer = dialogs_.Input(this, tr("Rename"),
                                              tr("Rename ") + shown + tr(" to:"), shown);
        RenameChecked(caption, EntryNameFromText(answer));
    }
    ShowDirectory();
}

void TMainForm::RenameInPlace(const std::string& oldCaption, const QString& newText)
{
    // Called through the model's queued signal, after the editor has closed, so the refill is
    // allowed here. It follows a refused name too, and the list then shows the old one.
    RenameChecked(oldCaption, EntryNameFromText(newText));
    ShowDirectory();
}

bool TMainForm::RenameChecked(const std::string& caption, const std::string& newName)
{
    // An empty text means that the name may be used. The entry's own index is passed so that the
    // check knows which entry is being renamed.
    const std::string refusal = hog_.NameTakenText(hog_.IndexOf(caption), newName);
    if (!refusal.empty()) {
        feedback_->Warning(refusal);
        return false;
    }
    return hog_.RenameEntry(caption, newName);
}

void TMainForm::Delete1Click()
{
    const std::vector<int> rows = mainView_->SelectedRows();
    if (rows.empty())
        return;
    int k = rows.front();
    const std::vector<std::string> captions = SelectedCaptions();
    hog_.ChangedOutside = false;
    // Works from the last selected row up to the first and stops as soon as the archive is found
    // changed by another program, as the remaining names may then mean other entries.
    for (auto it = captions.rbegin(); it != captions.rend() && !hog_.ChangedOutside; ++it)
        hog_.DeleteEntry(*it);
    ShowDirectory();
    if (hog_.ChangedOutside)
        return;
    const int count = model_->rowCount();
    // With row 0 deleted or an empty list nothing is selected. Otherwise the row now standing at
    // the old place is: deleting rows 2 and 3 of 6 leaves 4 and selects row 2, while deleting rows
    // 4 and 5 leaves no row 4 and selects row 0.
    if (k == 0 || count == 0)
        return;
    if (k >= count)
        k = 0;
    mainView_->SelectRow(k);
}

void TMainForm::Undelete1Click()
{
    if (!undelForm_)
        return;
    undelForm_->Execute();
    ShowDirectory();
}

void TMainForm::Properties1Click()
{
    // Works on the row with the focus, which need not be the first selected one.
    const int row = mainView_->FocusedRow();
    if (row < 0 || !propf_)
        return;
    propf_->ShowProperties(model_->Caption(row));
}

void TMainForm::ReWriteHog()
{
    if (!sortPic_ || !hog_.IsOpen())
        return;
    // Key and Order are read from the form after it was accepted; a cancelled form leaves the
    // archive as it is.
    if (dialogs_.Exec(*sortPic_) != QDialog::Accepted)
        return;
    hog_.ReWriteHog(sortPic_->Key(), sortPic_->Order());
    ShowDirectory();
}

void TMainForm::HexView1Click()
{
    const std::vector<std::string> captions = SelectedCaptions();
    if (captions.empty() || !hexForm_)
        return;
    std::string temp;
    try {
        // The viewer reads a file, so the first selected entry is extracted to a temporary one. If
        // none can be made, there is nothing to remove and the method ends here.
        temp = MakeTempFile();
    } catch (const TFileError& e) {
        feedback_->Error(e.what());
        return;
    }
    // The form is opened only after both the extraction and the loading have worked. Exec returns
    // when the form is closed, so the file is still there while the form is in use.
    if (hog_.ExtractFile(captions.front(), temp, false) && hexForm_->ShowFile(PathText(temp)))
        dialogs_.Exec(*hexForm_);
    RemoveFile(temp);
}

void TMainForm::MissionWizard1Click()
{
    if (missionMan_)
        missionMan_->RunWizard();
}

void TMainForm::RunBriefingWizard()
{
    // The menu command, or the Mission Wizard's hand-off while its request is active.
    if (briefWiz_)
        briefWiz_->RunBriefingWizard();
}

bool TMainForm::Busy()
{
    // True while ProcessEvents is running, that is, when the caller was reached by a timer or a
    // paint in the middle of a long operation.
    return feedback_->InEvents();
}

void TMainForm::AddTXBfile1Click()
{
    if (txbEditor_)
        txbEditor_->AddTXBfile1Click();
}

void TMainForm::EditTXBfile1Click()
{
    if (!txbEditor_)
        return;
    const std::vector<std::string> captions = SelectedCaptions();
    txbEditor_->EditTXBfile1Click(captions.empty() ? std::string() : captions.front());
}

void TMainForm::AddBackground1Click()
{
    if (galleryAdd_)
        galleryAdd_->RunAddBackground();
}

void TMainForm::Checkbriefingfile1Click()
{
    const std::vector<std::string> captions = SelectedCaptions();
    if (captions.empty() || !txbCheck_)
        return;
    txbCheck_->CheckBriefing(captions.front());
}

void TMainForm::PreviewBriefing1Click()
{
    const std::vector<std::string> captions = SelectedCaptions();
    // The type is checked here and not in PreviewBriefing, which also serves requests from the
    // preview pane and takes the name as given.
    if (!captions.empty() && ExtensionOf(captions.front()) == "TXB")
        PreviewBriefing(captions.front());
}

void TMainForm::PreviewBriefing(const std::string& name)
{
    // Not while a long operation lets events run: the archive may be about to be replaced.
    if (briefingPreview_ && !Busy())
        briefingPreview_->ShowBriefing(name);
}

// The pane beside the list that shows the focused entry's picture, palette or text.
void TMainForm::BuildPreviewPane()
{
    previewDock_ = new QDockWidget(QStringLiteral("Preview"), this);
    previewDock_->setObjectName(QStringLiteral("PreviewDock"));
    entryPreview_ = new TEntryPreview(previewDock_);
    previewDock_->setWidget(entryPreview_);
    addDockWidget(Qt::RightDockWidgetArea, previewDock_);
    previewDock_->hide();
    QAction* toggle = previewDock_->toggleViewAction();
    toggle->setObjectName(QStringLiteral("PreviewPane1"));
    toggle->setText(QStringLiteral("Preview pane"));
    toggle->setShortcut(QKeySequence(Qt::Key_F3));
    toggle->setStatusTip(QStringLiteral("Show pictures, palettes and text files beside the list"));
    // Added to the window as well as to the menu, so that F3 works without the menu being open.
    addAction(toggle);
    viewMenu_->addAction(toggle);
    // The action toggles before the dock is shown: fill the pane once it is visible.
    connect(previewDock_, &QDockWidget::visibilityChanged, this, [this](bool on) {
        if (on)
            UpdatePreviewPane();
    });
    // The pane takes its room beside the list rather than from it, and gives it back. Only
    // when the user shows or hides it: the dock is also hidden while the window goes away.
    connect(toggle, &QAction::triggered, this, [this](bool on) {
        if (isMaximized() || isFullScreen())
            return;
        // A pane that wants 180 pixels gets 240, so a window 316 wide grows to 556. Hiding it
        // takes off the stored 240 and gives 316 again, even if the pane was resized in between.
        const int paneWidth = on ? std::max(previewDock_->sizeHint().width(), 240) : -previewWidth_;
        previewWidth_ = on ? paneWidth : 0;
        resize(width() + paneWidth, height());
    });
    // The pane follows the focused row and not the selection. A model reset has its own
    // connection, because a refill can change the entry behind a row.
    connect(mainView_->Selection(), &QItemSelectionModel::currentChanged, this, &TMainForm::UpdatePreviewPane);
    connect(model_, &QAbstractItemModel::modelReset, this, &TMainForm::UpdatePreviewPane);
    connect(entryPreview_, &TEntryPreview::BriefingRequested, this, &TMainForm::PreviewBriefing);
}

void TMainForm::UpdatePreviewPane()
{
    // A hidden pane reads nothing from the archive; the visibility handler fills it when it
    // appears. While an operation lets events run it keeps its content, as the archive may be half
    // written.
    if (!previewDock_ || !previewDock_->isVisible() || Busy())
        return;
    const int row = mainView_->FocusedRow();
    // The list row is turned into an archive index by name, as the two orders may differ. No
    // focused row and a name that is not found both give -1 and the same message.
    const int index = row < 0 ? -1 : hog_.IndexOf(model_->Caption(row));
    if (index == -1)
        entryPreview_->ShowMessage(QStringLiteral("No entry chosen."));
    else
        entryPreview_->ShowEntry(hog_, index);
}

void TMainForm::CheckMission1Click()
{
    // One window, owned by this one (so it never keeps the program running on its own).
    auto* doctor = findChild<TMissionDoctor*>(QString(), Qt::FindDirectChildrenOnly);
    if (!doctor) {
        doctor = new TMissionDoctor(*this, this);
        connect(doctor, &TMissionDoctor::EntryChosen, this, [this](const std::string& name) {
            // The checker reports an entry by name. The rows are searched at the time of the
            // click, so a refill since the check does no harm; the first match is selected, and
            // without a match the selection stays.
            const std::vector<TDirectoryRow>& rows = model_->Rows();
            for (size_t r = 0; r < rows.size(); ++r)
                if (hog_.Entry(rows[r].EntryIndex).Name == name) {
                    mainView_->SelectRow(static_cast<int>(r));
                    UpdateMenuStates();
                    return;
                }
        });
    }
    doctor->CheckArchive();
}

// ---- help and about ----------------------------------------------------------------

void TMainForm::ShowHelpTopic(int topic)
{
    // Made on first use and kept, so later topics open in the same viewer. closeEvent tells it to
    // quit if it was made.
    if (!help_)
        help_ = std::make_unique<THelpViewer>(nullptr, this);
    help_->ShowTopic(topic);
}

void TMainForm::Contents1Click()
{
    ShowHelpTopic(THelpViewer::ContentsTopic);
}

void TMainForm::Index1Click()
{
    if (!help_)
        help_ = std::make_unique<THelpViewer>(nullptr, this);
    help_->ShowIndex();
}

void TMainForm::About1Click()
{
    if (aboutBox_)
        aboutBox_->ShowModeless();
}

std::string TMainForm::ShortDateText(const QLocale& locale, const QDate& date)
{
    // The C locale has no short date of its own (Qt gives "21 Dec 2026"): use m/d/yy.
    QString format;
    if (locale.language() != QLocale::C)
        format = locale.dateFormat(QLocale::ShortFormat);
    if (format.isEmpty())
        format = QStringLiteral("M/d/yy");
    // Encoded as Windows-1252 like entry texts, since a system's date format can hold letters
    // outside ASCII. With the fallback format, 21 December 2026 becomes "12/21/26".
    return ToCp1252(date.toString(format));
}

std::string TMainForm::TodayText()
{
    // Takes the system's locale, not the program's default one, so the date follows the user's own
    // settings.
    return ShortDateText(QLocale::system(), QDate::currentDate());
}

} // namespace tarkun::gui
