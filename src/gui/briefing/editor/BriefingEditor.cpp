#include "gui/briefing/editor/BriefingEditor.h"

#include "briefing/edit/BriefingEdit.h"
#include "briefing/codec/TxbEntry.h"
#include "common/UserText.h"
#include "gui/common/Placement.h"
#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
#include "gui/common/TextCodec.h"
#include "gui/preview/BriefingPreview.h"
#include "gui/briefing/editor/BriefingNavigator.h"
#include "gui/briefing/editor/BriefingObjectsPalette.h"
#include "gui/briefing/editor/BriefingToolsPalette.h"
#include "gui/briefing/editor/BriefingTextEdit.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace tarkun::gui {

namespace {

// The main window's gauge as a progress bar.
class GaugeProgress : public ProgressSink {
public:
    explicit GaugeProgress(Feedback& feedback) : feedback_(feedback) {}
    void setPosition(int percent) override { feedback_.setGauge(percent); }

private:
    Feedback& feedback_;
};

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

BriefingEditor::BriefingEditor(MainServices& services, Settings& settings, std::function<bool()> allFormsCreated,
                       std::function<void()> settingsLoaded, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      services_(services), settings_(settings), allFormsCreated_(std::move(allFormsCreated)),
      settingsLoaded_(std::move(settingsLoaded))
{
    // The palettes are this window's own tool windows, so its modality leaves them usable.
    objects_ = new BriefingObjectsPalette(*this, this);
    nav_ = new BriefingNavigator(objects_, this);
    tools_ = new BriefingToolsPalette(*this, this);
    // One column: the navigator and the tools as wide as the wider of their titles needs.
    const int column = std::max(nav_->width(), tools_->width());
    nav_->setFixedWidth(column);
    tools_->setFixedWidth(column);

    setObjectName(QStringLiteral("TXBEditor"));
    updateTitle();
    setSizeGripEnabled(false);

    mainMenu_ = new QMenuBar(this);
    mainMenu_->setObjectName(QStringLiteral("MainMenu"));
    const auto item = [this](QMenu* menu, const char* name, const char* caption, void (BriefingEditor::*handler)()) {
        QAction* a = menu->addAction(tr(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu* file = mainMenu_->addMenu(tr("&File"));
    saveAction_ = file->addAction(tr("&Save"));
    saveAction_->setObjectName(QStringLiteral("Save1"));
    saveAction_->setShortcut(QKeySequence::Save);
    connect(saveAction_, &QAction::triggered, this, [this] { storeAndContinue(); });
    doneAction_ = item(file, "Done1", QT_TR_NOOP("&Done"), &BriefingEditor::storeAndClose);
    cancelAction_ = item(file, "Cancel1", QT_TR_NOOP("&Cancel"), &BriefingEditor::closeWithoutStoring);
    mainEdit_ = new BriefingTextEdit(this);
    QMenu* edit = mainMenu_->addMenu(tr("&Edit"));
    const auto editItem = [this, edit](const char* name, const QString& caption, QKeySequence keys,
                                       const std::function<void()>& handler) {
        QAction* a = edit->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    undoAction_ = editItem("Undo1", tr("&Undo"), QKeySequence::Undo, [this] { mainEdit_->undo(); });
    redoAction_ = editItem("Redo1", tr("&Redo"), QKeySequence::Redo, [this] { mainEdit_->redo(); });
    edit->addSeparator();
    editItem("Cut1", tr("Cu&t"), QKeySequence::Cut, [this] { mainEdit_->cut(); });
    editItem("Copy1", tr("&Copy"), QKeySequence::Copy, [this] { mainEdit_->copy(); });
    editItem("Paste1", tr("&Paste"), QKeySequence::Paste, [this] { mainEdit_->paste(); });
    edit->addSeparator();
    findAction_ = editItem("Find1", tr("&Find..."), QKeySequence::Find, [this] { findText(); });
    findNextAction_ = editItem("FindNext1", tr("Find &next"), QKeySequence(Qt::Key_F3), [this] { findNext(); });
    replaceAction_ = editItem("Replace1", tr("R&eplace..."), QKeySequence(Qt::CTRL | Qt::Key_H), [this] { replaceText(); });
    goToLineAction_ = editItem("GoToLine1", tr("&Go to line..."), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { goToLine(); });
    // The keys work while the text has the focus: the edit's own Ctrl+Z and friends stay its own.
    for (QAction* a : edit->actions())
        a->setShortcutContext(Qt::WindowShortcut);
    QMenu* palettes = mainMenu_->addMenu(tr("Palettes"));
    objectsAction_ = item(palettes, "Objects1", QT_TR_NOOP("&Objects"), &BriefingEditor::toggleObjectsPalette);
    navigatorAction_ = item(palettes, "Navigator1", QT_TR_NOOP("&Navigator"), &BriefingEditor::toggleNavigator);
    toolsAction_ = item(palettes, "Tools1", QT_TR_NOOP("&Tools"), &BriefingEditor::toggleToolsPalette);
    // The briefing preview follows the text and the caret while the briefing is edited.
    preview_ = new BriefingPreview(services_, this);
    previewAction_ = mainMenu_->addMenu(QStringLiteral("&View"))->addAction(QStringLiteral("Briefing &preview"));
    previewAction_->setObjectName(QStringLiteral("Preview1"));
    previewAction_->setShortcut(QKeySequence(Qt::Key_F5));
    connect(previewAction_, &QAction::triggered, this, [this] {
        preview_->followText([this] { return storedText(); }, [this] { return caretLine_; },
                            QStringLiteral("the briefing being edited"));
    });
    connect(this, &QDialog::finished, preview_, [this] { preview_->stopFollowing(); preview_->hide(); });

    mainEdit_->txbCodeColour = QColor(0, 0, 0);
    infoBar_ = new QStatusBar(this);
    infoBar_->setObjectName(QStringLiteral("InfoBar"));
    infoBar_->setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(mainMenu_);
    // The docks hold the palettes only where the screen has no room for them beside the editor.
    const auto dockArea = [this](const char* name, bool across) {
        auto* area = new QScrollArea(this);
        area->setObjectName(QLatin1String(name));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(across ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(across ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        auto* inside = new QWidget(area);
        QBoxLayout* l = across ? static_cast<QBoxLayout*>(new QHBoxLayout(inside)) : new QVBoxLayout(inside);
        l->setContentsMargins(2, 2, 2, 2);
        l->setSpacing(2);
        l->addStretch(1);
        area->setWidget(inside);
        area->hide();
        return area;
    };
    dockTop_ = dockArea("TopDock", true);
    dockSide_ = dockArea("SideDock", false);
    for (QWidget* p : paletteWindows())
        floatingFlags_ << p->windowFlags();
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(dockSide_);
    middle->addWidget(mainEdit_, 1);
    layout->addWidget(dockTop_);
    layout->addLayout(middle, 1);
    layout->addWidget(infoBar_);

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setObjectName(QStringLiteral("Timer1"));
    refreshTimer_->setInterval(200);
    connect(refreshTimer_, &QTimer::timeout, this, &BriefingEditor::refreshOnTimer);

    connect(mainEdit_, &QTextEdit::textChanged, this, &BriefingEditor::refreshCaret);
    connect(mainEdit_->document(), &QTextDocument::modificationChanged, this, &BriefingEditor::setWindowModified);
    connect(mainEdit_, &QTextEdit::undoAvailable, undoAction_, &QAction::setEnabled);
    connect(mainEdit_, &QTextEdit::redoAvailable, redoAction_, &QAction::setEnabled);
    undoAction_->setEnabled(false);
    redoAction_->setEnabled(false);
    connect(mainEdit_, &BriefingTextEdit::keyPressed, this, &BriefingEditor::refreshAfterKeyPress);
    connect(mainEdit_, &BriefingTextEdit::keyReleased, this, &BriefingEditor::refreshAfterKeyRelease);

    resize(DesignWidth, DesignHeight);
    move(designedPlace());
    nav_->onShown = [this] { placePalettes(); };
    setDefaultText();
}

BriefingEditor::~BriefingEditor() = default;

void BriefingEditor::setDefaultText()
{
    saved_ = false;
    changed_ = false;
    UpdateLock lock(*mainEdit_);
    mainEdit_->clear();
    for (const DefaultLine& line : defaultBriefingLines()) {
        if (line.kind == DefaultLineKind::Plain)
            mainEdit_->appendLine(std::string(line.text));
        else
            mainEdit_->addLine(std::string(line.text));
    }
    mainEdit_->document()->clearUndoRedoStacks();
    mainEdit_->document()->setModified(false);
}

std::string BriefingEditor::storedText() const
{
    return editorTextToStore(mainEdit_->textLines(), false);
}

int BriefingEditor::editEntry(HogArchive& hog, int index)
{
    setDefaultText();
    if (index < 1 || index > hog.entryCount())
        return QDialog::Rejected;
    Feedback& feedback = services_.feedback();
    feedback.setGauge(0);
    feedback.showGauge(true);
    feedback.setStatus(userText("briefing.load.status", "Loading TXB file..."));
    feedback.processEvents();
    bool loaded = false;
    {
        BusyCursor busy;
        GaugeProgress gauge(feedback);
        // A failure has been shown through the archive's feedback.
        if (const std::optional<std::string> text = readTxbEntryText(hog, index, &gauge)) {
            mainEdit_->loadText(*text, &gauge);
            loaded = true;
        }
    }
    feedback.showGauge(false);
    feedback.setStatus("");
    if (!loaded) {
        setDefaultText();
        return QDialog::Rejected;
    }
    QTextCursor start = mainEdit_->textCursor();
    start.movePosition(QTextCursor::Start);
    mainEdit_->setTextCursor(start);
    mainEdit_->document()->setModified(false);
    if (startLine_ > 0)
        showLine(startLine_);
    mainEdit_->setFocus();
    return services_.dialogs().exec(*this);
}

void BriefingEditor::editTxbEntry(const std::string& name)
{
    editTxbEntryAt(name, 0);
}

void BriefingEditor::editTxbEntryAt(const std::string& name, int line)
{
    HogArchive& hog = services_.hog();
    const int index = hog.indexOf(name);
    if (index == -1)
        return;
    // Stored back under the entry's own name, its letter case kept.
    storedName_ = hog.entry(index).name;
    isNew_ = false;
    startLine_ = line;
    updateTitle();
    editEntry(hog, index);
    startLine_ = 0;
    finishEditing();
}

void BriefingEditor::finishEditing()
{
    HogArchive& hog = services_.hog();
    Feedback& feedback = services_.feedback();
    // Done without an edit since the last store stores nothing: the entry stays as it is.
    while (saved_ && changed_) {
        feedback.setGauge(0);
        feedback.showGauge(true);
        feedback.processEvents();
        const bool ok = storeTxbText(hog, storedName_, storedText(), &feedback);
        feedback.showGauge(false);
        feedback.setGauge(0);
        services_.updateMenuStates();
        if (ok)
            break;
        // The reason has been shown; the text is still here for another try or to copy,
        // and leaving without storing asks first.
        saved_ = false;
        mainEdit_->document()->setModified(true);
        services_.dialogs().exec(*this);
    }
    storedName_.clear();
    isNew_ = false;
}

bool BriefingEditor::storeAndContinue()
{
    if (storedName_.empty())
        return false;
    Feedback& feedback = services_.feedback();
    feedback.setGauge(0);
    feedback.showGauge(true);
    const bool ok = storeTxbText(services_.hog(), storedName_,
                                 editorTextToStore(mainEdit_->textLines(), mainEdit_->colouredLoad()), &feedback);
    feedback.showGauge(false);
    services_.updateMenuStates();
    if (ok) {
        isNew_ = false;
        mainEdit_->document()->setModified(false);
        infoBar_->showMessage(tr("Stored %1.").arg(fromCp1252(storedName_)), 4000);
    }
    return ok;
}

void BriefingEditor::updateTitle()
{
    const QString name = storedName_.empty() ? tr("Briefing") : fromCp1252(storedName_);
    setWindowTitle(name + QStringLiteral("[*] - ") + tr("Briefing editor"));
}

void BriefingEditor::showLine(int line)
{
    QTextCursor cursor(mainEdit_->document()->findBlockByNumber(std::max(line, 1) - 1));
    if (cursor.isNull())
        return;
    mainEdit_->setTextCursor(cursor);
    mainEdit_->ensureCursorVisible();
    updateCaretLine();
}

void BriefingEditor::findText()
{
    const QString what = services_.dialogs().input(this, tr("Find"), tr("Find:"), findWhat_);
    if (what.isEmpty())
        return;
    findWhat_ = what;
    findNext();
}

void BriefingEditor::findNext()
{
    if (findWhat_.isEmpty()) {
        findText();
        return;
    }
    if (!mainEdit_->find(findWhat_)) {
        // From the top again once the end is reached.
        QTextCursor start = mainEdit_->textCursor();
        start.movePosition(QTextCursor::Start);
        mainEdit_->setTextCursor(start);
        if (!mainEdit_->find(findWhat_))
            infoBar_->showMessage(tr("\"%1\" is not in the text.").arg(findWhat_), 4000);
    }
    updateCaretLine();
}

void BriefingEditor::replaceText()
{
    Dialogs& dialogs = services_.dialogs();
    const QString what = dialogs.input(this, tr("Replace"), tr("Replace:"), findWhat_);
    if (what.isEmpty())
        return;
    findWhat_ = what;
    // Cancel gives the proposal back: a marker the user cannot have typed.
    const QString none = QStringLiteral("\x01");
    const QString with = dialogs.input(this, tr("Replace"), tr("Replace \"%1\" with:").arg(what), none);
    if (with == none)
        return;
    int n = 0;
    QTextCursor at(mainEdit_->document());
    at.beginEditBlock();
    for (QTextCursor found = mainEdit_->document()->find(what); !found.isNull();
         found = mainEdit_->document()->find(what, found)) {
        found.insertText(with);
        ++n;
    }
    at.endEditBlock();
    infoBar_->showMessage(tr("%n replaced.", nullptr, n), 4000);
}

void BriefingEditor::goToLine()
{
    const QString answer = services_.dialogs().input(
        this, tr("Go to line"), tr("Line (1 to %1):").arg(mainEdit_->lineCount()), QString());
    bool ok = false;
    const int line = answer.trimmed().toInt(&ok);
    if (ok && line >= 1)
        showLine(std::min(line, mainEdit_->lineCount()));
}

void BriefingEditor::editBriefing(const std::string& firstSelectedCaption)
{
    if (firstSelectedCaption.empty() || !sameName(extensionOf(firstSelectedCaption), "TXB"))
        return;
    editTxbEntry(firstSelectedCaption);
}

void BriefingEditor::addBriefing()
{
    HogArchive& hog = services_.hog();
    if (!hog.isOpen())
        return;
    // Nothing is stored until Done (or Ctrl+S): Cancel leaves the archive as it was.
    setDefaultText();
    storedName_ = newBriefingName(hog);
    isNew_ = true;
    updateTitle();
    QTextCursor start = mainEdit_->textCursor();
    start.movePosition(QTextCursor::Start);
    mainEdit_->setTextCursor(start);
    mainEdit_->setFocus();
    services_.dialogs().exec(*this);
    finishEditing();
}

void BriefingEditor::updateCaretLine()
{
    caretLine_ = mainEdit_->document()->findBlock(mainEdit_->textCursor().selectionStart()).blockNumber();
}

void BriefingEditor::storeAndClose()
{
    UpdateLock lock(*mainEdit_);
    saved_ = true;
    changed_ = isNew_ || mainEdit_->document()->isModified();
    done(QDialog::Accepted);
    if (mainEdit_->colouredLoad())
        mainEdit_->removeMarks();
}

bool BriefingEditor::mayDiscard()
{
    if (!mainEdit_->document()->isModified())
        return true;
    switch (services_.dialogs().saveDiscardCancel(
        this, tr("The briefing has been changed.\nDo you want to save the changes?"))) {
    case Dialogs::SaveAnswer::Save:
        storeAndClose();
        return false;
    case Dialogs::SaveAnswer::Discard:
        return true;
    case Dialogs::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void BriefingEditor::closeWithoutStoring()
{
    if (!isVisible()) {
        saved_ = false;
        return;
    }
    if (!mayDiscard())
        return;
    saved_ = false;
    QDialog::done(QDialog::Rejected);
}

void BriefingEditor::reject()
{
    closeWithoutStoring();
}

void BriefingEditor::toggleObjectsPalette()
{
    showPalette(objects_);
}

void BriefingEditor::toggleNavigator()
{
    showPalette(nav_);
}

void BriefingEditor::toggleToolsPalette()
{
    showPalette(tools_);
}

void BriefingEditor::refreshOnTimer()
{
    refreshCaret();
}

void BriefingEditor::refreshCaret()
{
    mainEdit_->refreshCaretInfo();
    updateCaretLine();
    if (allFormsCreated_ && !allFormsCreated_())
        return;
    const NavigatorCount count = countSections(mainEdit_->textLines(std::max(caretLine_, 1)), caretLine_);
    nav_->section_->setValue(count.section);
    nav_->page_->setValue(count.page);
}

void BriefingEditor::refreshAfterKeyPress()
{
    mainEdit_->refreshCaretInfo();
    updateCaretLine();
}

void BriefingEditor::refreshAfterKeyRelease()
{
    mainEdit_->refreshCaretInfo();
}

void BriefingEditor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        prepareToShow();
}

void BriefingEditor::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    if (!e->spontaneous())
        closePalettes();
}

void BriefingEditor::keyPressEvent(QKeyEvent* e)
{
    // Escape does not throw the text away; the window closes through Done, Cancel or its frame.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

QPoint BriefingEditor::designedPlace() const
{
    return {outerGeometry(*nav_).width() + 2, outerGeometry(*objects_).height() + 1};
}

QList<QWidget*> BriefingEditor::paletteWindows() const
{
    return {objects_, nav_, tools_};
}

bool BriefingEditor::paletteShown(const QWidget* palette) const
{
    return docked_ ? !palette->isHidden() : palette->isVisible();
}

void BriefingEditor::showPalette(QWidget* palette)
{
    palette->show();
    if (!docked_) {
        palette->raise();
        return;
    }
    palette->parentWidget()->show();
    (palette == objects_ ? dockTop_ : dockSide_)->show();
    fitDocks();
}

void BriefingEditor::setPalettesDocked(bool docked)
{
    if (docked == docked_)
        return;
    const QList<QWidget*> all = paletteWindows();
    QList<bool> shown;
    for (QWidget* p : all)
        shown << paletteShown(p);
    docked_ = docked;
    for (int i = 0; i < all.size(); ++i) {
        QWidget* p = all[i];
        if (docked) {
            QWidget* inside = (i == 0 ? dockTop_ : dockSide_)->widget();
            auto* box = new QGroupBox(p->windowTitle(), inside);
            box->setObjectName(p->objectName() + QStringLiteral("Box"));
            auto* l = new QVBoxLayout(box);
            l->setContentsMargins(4, 2, 4, 4);
            p->setParent(box); // a child of the editor now, no window of its own
            l->addWidget(p);
            auto* dock = static_cast<QBoxLayout*>(inside->layout());
            dock->insertWidget(dock->count() - 1, box);
            p->setVisible(shown[i]);
            box->setVisible(shown[i]);
        } else {
            QWidget* box = p->parentWidget();
            p->hide();
            p->setParent(this, floatingFlags_[i]);
            delete box;
            if (shown[i] && isVisible())
                showPalette(p);
        }
    }
    dockTop_->setVisible(docked && shown[0]);
    dockSide_->setVisible(docked && (shown[1] || shown[2]));
    fitDocks();
}

void BriefingEditor::fitDocks()
{
    if (!docked_)
        return;
    // Room for the palettes' own sizes, with a scroll bar where the window is smaller.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (QScrollArea* dock : {dockTop_, dockSide_})
        dock->widget()->layout()->activate();
    dockTop_->setFixedHeight(dockTop_->widget()->sizeHint().height() + bar);
    dockSide_->setFixedWidth(dockSide_->widget()->sizeHint().width() + bar);
}

void BriefingEditor::placePalettes()
{
    if (docked_)
        return;
    const QSize objects = outerGeometry(*this->objects_).size();
    const QSize nav = outerGeometry(*this->nav_).size();
    const QSize tools = outerGeometry(*this->tools_).size();
    // Once a palette has its real frame the others (and the editor beside them) follow.
    const auto again = [this] {
        placePalettes();
        // The editor follows unless the user has moved it away meanwhile.
        if (isVisible() && outerGeometry(*this).topLeft() == placedAt_)
            placeEditor();
    };
    placeOuter(*this->objects_, QRect(QPoint(1, 0), objects), false, again);
    placeOuter(*this->nav_, QRect(QPoint(1, objects.height() + 1), nav), false, again);
    placeOuter(*this->tools_, QRect(QPoint(1, nav.height() + objects.height() + 2), tools), false, again);
}

void BriefingEditor::placeEditor()
{
    if (!havePlace_)
        return;
    QRect current = outerGeometry(*this);
    if (atDesignedPlace_)
        current.moveTopLeft(designedPlace());
    QRect outer = storedOuterPlace(stored_, current, screenAreas());
    // At its designed place the editor stands beside the palettes, never under them (a large
    // scale factor or a small screen leaves less room than the design's sizes ask); a place
    // the user stored is kept.
    const bool designed = stored_[0] == -1 && stored_[1] == -1;
    QList<QRect> palettes;
    if (settings_.txbObjects)
        palettes << outerGeometry(*objects_);
    if (settings_.txbNav)
        palettes << outerGeometry(*nav_);
    if (settings_.txbTools)
        palettes << outerGeometry(*tools_);
    for (const QRect& area : screenAreas())
        if (designed && area.intersects(outer)) {
            if (!docked_) {
                outer = clearOfPalettes(outer, palettes, area, QSize(320, 200));
                // No room beside them: the palettes go into the editor, which takes the screen.
                if (!palettes.isEmpty() && !palettesLeaveRoom(outer, palettes, area)) {
                    setPalettesDocked(true);
                    dockedOn_ = screenAreas();
                }
            }
            if (docked_)
                outer = area;
            break;
        }
    placedAt_ = outer.topLeft();
    placeOuter(*this, outer, false);
}

void BriefingEditor::prepareToShow()
{
    settings_.loadSettings();
    if (settingsLoaded_)
        settingsLoaded_();
    // The stored text is the frame's place and size; -1 keeps the current place.
    havePlace_ = false;
    // Docked on other screens than these: decided again.
    if (docked_ && dockedOn_ != screenAreas())
        setPalettesDocked(false);
    if (const std::optional<std::array<int, 4>> pos = parsePosition(settings_.txbEdFormPos)) {
        stored_ = *pos;
        havePlace_ = true;
        placePalettes();
        placeEditor();
    }
    updateCaretLine();
    refreshTimer_->start();
    const std::array<std::pair<QWidget*, bool>, 3> wanted = {
        {{nav_, settings_.txbNav != 0}, {objects_, settings_.txbObjects != 0}, {tools_, settings_.txbTools != 0}}};
    for (const auto& [palette, on] : wanted)
        if (on)
            showPalette(palette);
        else if (docked_)
            palette->parentWidget()->hide(), palette->hide();
}

void BriefingEditor::closePalettes()
{
    refreshTimer_->stop();
    // Moved away by the user: later shows keep the place the user chose.
    if (havePlace_ && outerGeometry(*this).topLeft() != placedAt_)
        atDesignedPlace_ = false;
    settings_.txbNav = paletteShown(nav_) ? 1 : 0;
    settings_.txbObjects = paletteShown(objects_) ? 1 : 0;
    settings_.txbTools = paletteShown(tools_) ? 1 : 0;
    // Docked ones go with the editor.
    if (docked_)
        return;
    nav_->hide();
    objects_->hide();
    tools_->hide();
}

} // namespace tarkun::gui
