#include "gui/txbedit/BriefingEditor.h"

#include "briefedit/BriefingEdit.h"
#include "briefing/TXBEntry.h"
#include "common/UserText.h"
#include "gui/common/Placement.h"
#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
#include "gui/preview/BriefingPreview.h"
#include "gui/txbedit/BriefingNavigator.h"
#include "gui/txbedit/BriefingObjectsPalette.h"
#include "gui/txbedit/BriefingToolsPalette.h"
#include "gui/txbedit/BriefingTextEdit.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"

#include <QApplication>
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

// Shows the wait cursor for the length of a scope, so it is taken back even when loading throws.
// Copying is barred because each override must be matched by exactly one restore.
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
    objects = new BriefingObjectsPalette(*this, this);
    // The navigator is handed the objects palette, so that one has to exist first.
    nav = new BriefingNavigator(objects, this);
    tools = new BriefingToolsPalette(*this, this);

    setObjectName(QStringLiteral("TXBEditor"));
    setWindowTitle(tr("TXBEditor"));
    setSizeGripEnabled(false);

    mainMenu = new QMenuBar(this);
    mainMenu->setObjectName(QStringLiteral("MainMenu"));
    const auto item = [this](QMenu* menu, const char* name, const char* caption, void (BriefingEditor::*handler)()) {
        QAction* a = menu->addAction(tr(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu* file = mainMenu->addMenu(tr("&File"));
    done1 = item(file, "Done1", "&Done", &BriefingEditor::storeAndClose);
    cancel1 = item(file, "Cancel1", "&Cancel", &BriefingEditor::closeWithoutStoring);
    QMenu* palettes = mainMenu->addMenu(tr("Palettes"));
    objects1 = item(palettes, "Objects1", "&Objects", &BriefingEditor::toggleObjectsPalette);
    navigator1 = item(palettes, "Navigator1", "&Navigator", &BriefingEditor::toggleNavigator);
    tools1 = item(palettes, "Tools1", "&Tools", &BriefingEditor::toggleToolsPalette);
    // The briefing preview follows the text and the caret while the briefing is edited.
    preview = new BriefingPreview(services_, this);
    preview1 = mainMenu->addMenu(QStringLiteral("&View"))->addAction(QStringLiteral("Briefing &preview"));
    preview1->setObjectName(QStringLiteral("Preview1"));
    preview1->setShortcut(QKeySequence(Qt::Key_F5));
    // The preview gets functions, not a copy of the text, so it can ask for the current text and
    // caret line whenever it needs them.
    connect(preview1, &QAction::triggered, this, [this] {
        preview->followText([this] { return storedText(); }, [this] { return caretLine; },
                            QStringLiteral("the briefing being edited"));
    });
    connect(this, &QDialog::finished, preview, [this] { preview->stopFollowing(); preview->hide(); });

    mainEdit = new BriefingTextEdit(this);
    mainEdit->txbCodeColour = QColor(0, 0, 0);
    infoBar = new QStatusBar(this);
    infoBar->setObjectName(QStringLiteral("InfoBar"));
    infoBar->setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(mainMenu);
    layout->addWidget(mainEdit, 1);
    layout->addWidget(infoBar);

    timer1 = new QTimer(this);
    timer1->setObjectName(QStringLiteral("Timer1"));
    // Set up here but not started: prepareToShow starts it and closePalettes stops it, so it runs
    // while the window is shown.
    timer1->setInterval(200);
    connect(timer1, &QTimer::timeout, this, &BriefingEditor::refreshOnTimer);

    connect(mainEdit, &QTextEdit::textChanged, this, &BriefingEditor::refreshCaret);
    connect(mainEdit, &BriefingTextEdit::keyPressed, this, &BriefingEditor::refreshAfterKeyPress);
    connect(mainEdit, &BriefingTextEdit::keyReleased, this, &BriefingEditor::refreshAfterKeyRelease);

    resize(DesignWidth, DesignHeight);
    // designedPlace measures the navigator and the objects palette, so both must have been made by
    // now.
    move(designedPlace());
    nav->onShown = [this] { placePalettes(); };
    setDefaultText();
}

BriefingEditor::~BriefingEditor() = default;

void BriefingEditor::setDefaultText()
{
    // Clearing the flag here means that an edit which fails to load, or is cancelled, can never be
    // taken for one to store.
    saved = false;
    UpdateLock lock(*mainEdit);
    mainEdit->clear();
    for (const DefaultLine& line : defaultBriefingLines()) {
        if (line.kind == DefaultLineKind::Plain)
            mainEdit->appendLine(std::string(line.text));
        else
            mainEdit->addLine(std::string(line.text));
    }
    // Undo must not lead back into the previous briefing, and the default text must not count as a
    // change that mayDiscard would ask about.
    mainEdit->document()->clearUndoRedoStacks();
    mainEdit->document()->setModified(false);
}

std::string BriefingEditor::storedText() const
{
    return editorTextToStore(mainEdit->Lines(), false);
}

int BriefingEditor::editEntry(HogArchive& hog, int index)
{
    setDefaultText();
    if (index < 1 || index > hog.count)
        return QDialog::Rejected;
    Feedback& feedback = services_.feedback();
    feedback.setGauge(0);
    feedback.showGauge(true);
    feedback.setStatus(userText("briefing.load.status", "Loading TXB file..."));
    feedback.processEvents();
    bool loaded = false;
    {
        std::optional<File> archive = hog.openEntry(index);
        if (archive) {
            try {
                BusyCursor busy;
                GaugeProgress gauge(feedback);
                mainEdit->loadTXB(*archive, hog.entry(index).size, &gauge);
                loaded = true;
            } catch (const FileError& e) {
                feedback.error(e.what());
            }
        }
    }
    feedback.showGauge(false);
    feedback.setStatus("");
    if (!loaded) {
        setDefaultText();
        return QDialog::Rejected;
    }
    QTextCursor start = mainEdit->textCursor();
    start.movePosition(QTextCursor::Start);
    mainEdit->setTextCursor(start);
    mainEdit->document()->setModified(false);
    mainEdit->setFocus();
    return services_.dialogs().exec(*this);
}

// The result of editEntry is not needed, since saved alone decides whether to store: it is false
// after a failed load or a cancel, and the loop is then skipped.
void BriefingEditor::editTXBEntry(const std::string& name)
{
    HogArchive& hog = services_.hog();
    const int index = hog.indexOf(name);
    if (index == -1)
        return;
    // Stored back under the entry's own name, its letter case kept.
    const std::string stored = hog.entry(index).name;
    editEntry(hog, index);
    Feedback& feedback = services_.feedback();
    // Each round is one attempt to store. When it fails, the flag is cleared and the dialog opens
    // again with the same text: Done sets the flag and gives another round, Cancel leaves it false
    // and ends the loop.
    while (saved) {
        feedback.setGauge(0);
        feedback.showGauge(true);
        feedback.processEvents();
        const bool ok = storeTXBText(hog, stored, storedText(), &feedback);
        feedback.showGauge(false);
        feedback.setGauge(0);
        services_.showDirectory();
        services_.updateMenuStates();
        if (ok)
            return;
        // The reason has been shown; the text is still here for another try or to copy,
        // and leaving without storing asks first.
        saved = false;
        mainEdit->document()->setModified(true);
        services_.dialogs().exec(*this);
    }
}

void BriefingEditor::editBriefing(const std::string& firstSelectedCaption)
{
    if (firstSelectedCaption.empty() || !sameName(extensionOf(firstSelectedCaption), "TXB"))
        return;
    editTXBEntry(firstSelectedCaption);
}

// The default text is stored under a new name first, so the entry exists and can be opened by the
// normal route. Cancelling that edit therefore leaves the new entry in the archive with the
// default text.
void BriefingEditor::addBriefing()
{
    HogArchive& hog = services_.hog();
    if (!hog.isOpen())
        return;
    setDefaultText();
    const std::string name = newBriefingName(hog);
    const bool ok = storeTXBText(hog, name, storedText());
    services_.showDirectory();
    services_.updateMenuStates();
    if (ok)
        editTXBEntry(name);
}

void BriefingEditor::updateCaretLine()
{
    // Counted from 0, so a caret in the third paragraph gives 2. With a selection, the line where
    // it starts counts, wherever the caret is.
    caretLine = mainEdit->document()->findBlock(mainEdit->textCursor().selectionStart()).blockNumber();
}

// Marks the text for storing and closes the window; the archive itself is written by editTXBEntry.
void BriefingEditor::storeAndClose()
{
    UpdateLock lock(*mainEdit);
    saved = true;
    done(QDialog::Accepted);
    if (mainEdit->colouredLoad())
        mainEdit->removeMarks();
}

// True means that the caller may close and drop the text. False covers both staying open and
// having been closed already by a save.
bool BriefingEditor::mayDiscard()
{
    if (!mainEdit->document()->isModified())
        return true;
    switch (services_.dialogs().saveDiscardCancel(
        this, tr("The briefing has been changed.\nDo you want to save the changes?"))) {
    // storeAndClose has closed the window and set saved. Returning true would make
    // closeWithoutStoring clear that flag, and the text would not be stored.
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
    // A hidden window has nothing to close or ask, so just the flag is reset.
    if (!isVisible()) {
        saved = false;
        return;
    }
    if (!mayDiscard())
        return;
    saved = false;
    QDialog::done(QDialog::Rejected);
}

// Closing by the window frame arrives here through QDialog, so it asks the same question as
// Cancel. If the user stays, the window is still visible and the close is ignored.
void BriefingEditor::reject()
{
    closeWithoutStoring();
}

// Shows the palette and brings it to the front; a second call does not hide it. The two handlers
// below work the same way.
void BriefingEditor::toggleObjectsPalette()
{
    objects->show();
    objects->raise();
}

void BriefingEditor::toggleNavigator()
{
    nav->show();
    nav->raise();
}

void BriefingEditor::toggleToolsPalette()
{
    tools->show();
    tools->raise();
}

void BriefingEditor::refreshOnTimer()
{
    refreshCaret();
}

void BriefingEditor::refreshCaret()
{
    mainEdit->refreshCaretInfo();
    updateCaretLine();
    // The constructor's setDefaultText already changes the text and so gets here; the navigator is
    // left alone until the callback reports that the forms exist. Without a callback they count as
    // created.
    if (allFormsCreated_ && !allFormsCreated_())
        return;
    // On the first line caretLine is 0, yet Lines is still asked for 1; with caretLine 7 it is
    // asked for 7.
    const NavigatorCount count = countSections(mainEdit->Lines(std::max(caretLine, 1)), caretLine);
    nav->section->setValue(count.section);
    nav->page->setValue(count.page);
}

// Leaves the section count alone, which saves that work on each key; a text change or the next
// timer tick, at most about 200 ms later, brings the navigator up to date.
void BriefingEditor::refreshAfterKeyPress()
{
    mainEdit->refreshCaretInfo();
    updateCaretLine();
}

void BriefingEditor::refreshAfterKeyRelease()
{
    mainEdit->refreshCaretInfo();
}

void BriefingEditor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Preparing again then would reload the settings and move the window.
    if (!e->spontaneous())
        prepareToShow();
}

void BriefingEditor::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    // Likewise, minimising leaves the timer running and the palettes' state unrecorded.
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

// Right of the navigator and below the objects palette: a navigator frame 200 wide and an objects
// frame 150 high give (202, 151).
QPoint BriefingEditor::designedPlace() const
{
    return {outerGeometry(*nav).width() + 2, outerGeometry(*objects).height() + 1};
}

void BriefingEditor::placePalettes()
{
    const QSize objects = outerGeometry(*this->objects).size();
    const QSize nav = outerGeometry(*this->nav).size();
    const QSize tools = outerGeometry(*this->tools).size();
    // Once a palette has its real frame the others (and the editor beside them) follow.
    const auto again = [this] {
        placePalettes();
        // The editor follows unless the user has moved it away meanwhile.
        if (isVisible() && outerGeometry(*this).topLeft() == placedAt_)
            placeEditor();
    };
    // The palettes form one column at x = 1 with a pixel between them. With frames 150 and 100
    // high for objects and navigator, the navigator starts at y = 151 and the tools at y = 252.
    placeOuter(*this->objects, QRect(QPoint(1, 0), objects), false, again);
    placeOuter(*this->nav, QRect(QPoint(1, objects.height() + 1), nav), false, again);
    placeOuter(*this->tools, QRect(QPoint(1, nav.height() + objects.height() + 2), tools), false, again);
}

void BriefingEditor::placeEditor()
{
    if (!havePlace_)
        return;
    QRect current = outerGeometry(*this);
    // Until the user has moved the window, its current place is taken to be the designed one, so
    // it shifts along when the palettes' frames change size.
    if (atDesignedPlace_)
        current.moveTopLeft(designedPlace());
    const QRect outer = storedOuterPlace(stored_, current, screenAreas());
    // Remembered so that placePalettes and closePalettes can tell whether the user has moved the
    // window since.
    placedAt_ = outer.topLeft();
    placeOuter(*this, outer, false);
}

// Settings come first because the position and the palette flags below are read from them. A
// position that cannot be parsed leaves havePlace_ false, and placeEditor then does nothing.
void BriefingEditor::prepareToShow()
{
    settings_.loadSettings();
    if (settingsLoaded_)
        settingsLoaded_();
    // The stored text is the frame's place and size; -1 keeps the current place.
    havePlace_ = false;
    if (const std::optional<std::array<int, 4>> pos = parsePosition(settings_.txbEdFormPos)) {
        stored_ = *pos;
        havePlace_ = true;
        placeEditor();
    }
    updateCaretLine();
    timer1->start();
    if (settings_.txbNav)
        nav->show();
    if (settings_.txbObjects)
        objects->show();
    if (settings_.txbTools)
        tools->show();
}

void BriefingEditor::closePalettes()
{
    timer1->stop();
    // Moved away by the user: later shows keep the place the user chose.
    if (havePlace_ && outerGeometry(*this).topLeft() != placedAt_)
        atDesignedPlace_ = false;
    // Visibility is noted before the palettes are hidden, since afterwards all three flags would
    // be 0 and the next show would open none of them.
    settings_.txbNav = nav->isVisible() ? 1 : 0;
    settings_.txbObjects = objects->isVisible() ? 1 : 0;
    settings_.txbTools = tools->isVisible() ? 1 : 0;
    nav->hide();
    objects->hide();
    tools->hide();
}

} // namespace tarkun::gui
