/*
 * Runs a modal editor for one briefing entry of the open HOG archive, from loading the text to
 * storing it back. EditTXBEntry drives the cycle: EditEntry loads the entry and runs the dialog,
 * and the Saved flag set by Done1Click, not the dialog's result, decides whether the text is
 * stored. Text changes and a timer both lead to MainEditChange, which updates the caret line and
 * the navigator's counts. FormShow takes the window's place and the palettes to open from the
 * settings, and FormHide writes the palettes' visibility back.
 */
#include "gui/txbedit/TTXBEditor.h"

#include "briefedit/BriefingEdit.h"
#include "briefing/TXBEntry.h"
#include "gui/common/Placement.h"
#include "gui/common/TDialogs.h"
#include "gui/common/TMainServices.h"
#include "gui/preview/TBriefingPreview.h"
#include "gui/txbedit/TTXBEdNav.h"
#include "gui/txbedit/TTXBEdObjects.h"
#include "gui/txbedit/TTXBEdTools.h"
#include "gui/txbedit/TTXBEdit.h"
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
class TGaugeProgress : public TProgressSink {
public:
    explicit TGaugeProgress(TFeedback& feedback) : feedback_(feedback) {}
    void SetPosition(int percent) override { feedback_.SetGauge(percent); }

private:
    TFeedback& feedback_;
};

// Shows the wait cursor for as long as the object lives. Qt stacks override cursors, so each one
// set must be restored once, also when a load throws.
class TBusyCursor {
public:
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

} // namespace

TTXBEditor::TTXBEditor(TMainServices& services, TSettings& settings, std::function<bool()> allFormsCreated,
                       std::function<void()> settingsLoaded, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      services_(services), settings_(settings), allFormsCreated_(std::move(allFormsCreated)),
      settingsLoaded_(std::move(settingsLoaded))
{
    // The palettes are this window's own tool windows, so its modality leaves them usable.
    Objects = new TTXBEdObjects(*this, this);
    // Takes Objects as an argument, so that palette has to be created first.
    Nav = new TTXBEdNav(Objects, this);
    Tools = new TTXBEdTools(*this, this);

    setObjectName(QStringLiteral("TXBEditor"));
    setWindowTitle(tr("TXBEditor"));
    setSizeGripEnabled(false);

    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    const auto item = [this](QMenu* menu, const char* name, const char* caption, void (TTXBEditor::*handler)()) {
        QAction* a = menu->addAction(tr(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu* file = MainMenu->addMenu(tr("&File"));
    Done1 = item(file, "Done1", "&Done", &TTXBEditor::Done1Click);
    Cancel1 = item(file, "Cancel1", "&Cancel", &TTXBEditor::Cancel1Click);
    QMenu* palettes = MainMenu->addMenu(tr("Palettes"));
    Objects1 = item(palettes, "Objects1", "&Objects", &TTXBEditor::Objects1Click);
    Navigator1 = item(palettes, "Navigator1", "&Navigator", &TTXBEditor::Navigator1Click);
    Tools1 = item(palettes, "Tools1", "&Tools", &TTXBEditor::Tools1Click);
    // The briefing preview follows the text and the caret while the briefing is edited.
    Preview = new TBriefingPreview(services_, this);
    Preview1 = MainMenu->addMenu(QStringLiteral("&View"))->addAction(QStringLiteral("Briefing &preview"));
    Preview1->setObjectName(QStringLiteral("Preview1"));
    Preview1->setShortcut(QKeySequence(Qt::Key_F5));
    // The preview is given functions instead of values, so it can ask for the current text and
    // caret line whenever it needs them.
    connect(Preview1, &QAction::triggered, this, [this] {
        Preview->FollowText([this] { return StoredText(); }, [this] { return CaretLine; },
                            QStringLiteral("the briefing being edited"));
    });
    // finished is emitted after Done and after Cancel alike, so the preview stops asking for the
    // text once the dialog has closed.
    connect(this, &QDialog::finished, Preview, [this] { Preview->StopFollowing(); Preview->hide(); });

    MainEdit = new TTXBEdit(this);
    MainEdit->TXBCodeColour = QColor(0, 0, 0);
    InfoBar = new QStatusBar(this);
    InfoBar->setObjectName(QStringLiteral("InfoBar"));
    InfoBar->setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu);
    layout->addWidget(MainEdit, 1);
    layout->addWidget(InfoBar);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // In milliseconds. Polling five times a second brings caret moves that change no text, such as
    // a mouse click, to the navigator as well.
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &TTXBEditor::Timer1Timer);

    connect(MainEdit, &QTextEdit::textChanged, this, &TTXBEditor::MainEditChange);
    connect(MainEdit, &TTXBEdit::KeyPressed, this, &TTXBEditor::MainEditKeyPress);
    connect(MainEdit, &TTXBEdit::KeyReleased, this, &TTXBEditor::MainEditKeyUp);

    resize(DesignWidth, DesignHeight);
    // Worked out from the outer sizes of the navigator and objects palettes, which exist by now.
    move(DesignedPlace());
    Nav->OnShown = [this] { PlacePalettes(); };
    SetDefaultText();
}

TTXBEditor::~TTXBEditor() = default;

void TTXBEditor::SetDefaultText()
{
    Saved = false;
    TUpdateLock lock(*MainEdit);
    MainEdit->clear();
    for (const TDefaultLine& line : DefaultBriefingLines()) {
        if (line.Kind == TDefaultLineKind::Plain)
            MainEdit->AppendLine(std::string(line.Text));
        else
            MainEdit->AddLine(std::string(line.Text));
    }
    // Without this an undo would take the template away line by line. The cleared modified flag
    // lets an untouched text close without a question.
    MainEdit->document()->clearUndoRedoStacks();
    MainEdit->document()->setModified(false);
}

std::string TTXBEditor::StoredText() const
{
    return EditorTextToStore(MainEdit->Lines(), false);
}

int TTXBEditor::EditEntry(THogFile& hog, int index)
{
    // Runs before the checks, so Saved is false on the early returns below and EditTXBEntry then
    // stores nothing.
    SetDefaultText();
    if (index < 1 || index > hog.Count)
        return QDialog::Rejected;
    TFeedback& feedback = services_.Feedback();
    feedback.SetGauge(0);
    feedback.ShowGauge(true);
    feedback.SetStatus("Loading TXB file...");
    feedback.ProcessEvents();
    bool loaded = false;
    {
        // The block ends the life of the opened file before the dialog runs, so it is not kept
        // while the user edits.
        std::optional<TFile> archive = hog.OpenEntry(index);
        if (archive) {
            try {
                TBusyCursor busy;
                TGaugeProgress gauge(feedback);
                MainEdit->LoadTXB(*archive, hog.Entry(index).Size, &gauge);
                loaded = true;
            } catch (const TFileError& e) {
                feedback.Error(e.what());
            }
        }
    }
    feedback.ShowGauge(false);
    feedback.SetStatus("");
    if (!loaded) {
        // LoadTXB clears the editor before it decodes, so a failed load leaves it empty; the
        // default text is put back.
        SetDefaultText();
        return QDialog::Rejected;
    }
    // Loading leaves the caret at the end and marks the document as changed. Editing starts at the
    // top, and MayDiscard must ask about the user's own changes alone.
    QTextCursor start = MainEdit->textCursor();
    start.movePosition(QTextCursor::Start);
    MainEdit->setTextCursor(start);
    MainEdit->document()->setModified(false);
    MainEdit->setFocus();
    return services_.Dialogs().Exec(*this);
}

void TTXBEditor::EditTXBEntry(const std::string& name)
{
    THogFile& hog = services_.Hog();
    const int index = hog.IndexOf(name);
    if (index == -1)
        return;
    // Stored back under the entry's own name, its letter case kept.
    const std::string stored = hog.Entry(index).Name;
    EditEntry(hog, index);
    TFeedback& feedback = services_.Feedback();
    // Ends when a store succeeds or when the user leaves without Done. After a failure Saved is
    // cleared before the dialog opens again, so only another Done leads to another try.
    while (Saved) {
        feedback.SetGauge(0);
        feedback.ShowGauge(true);
        feedback.ProcessEvents();
        const bool ok = StoreTXBText(hog, stored, StoredText(), &feedback);
        feedback.ShowGauge(false);
        feedback.SetGauge(0);
        services_.ShowDirectory();
        services_.UpdateMenuStates();
        if (ok)
            return;
        // The reason has been shown; the text is still here for another try or to copy,
        // and leaving without storing asks first.
        Saved = false;
        MainEdit->document()->setModified(true);
        services_.Dialogs().Exec(*this);
    }
}

void TTXBEditor::EditTXBfile1Click(const std::string& firstSelectedCaption)
{
    if (firstSelectedCaption.empty() || !SameName(ExtensionOf(firstSelectedCaption), "TXB"))
        return;
    EditTXBEntry(firstSelectedCaption);
}

void TTXBEditor::AddTXBfile1Click()
{
    THogFile& hog = services_.Hog();
    if (!hog.IsOpen())
        return;
    // The default text is stored as a real entry first and then opened by the ordinary editing
    // path. Leaving that editor with Cancel therefore keeps the new entry with its default text.
    SetDefaultText();
    const std::string name = NewBriefingName(hog);
    const bool ok = StoreTXBText(hog, name, StoredText());
    services_.ShowDirectory();
    services_.UpdateMenuStates();
    if (ok)
        EditTXBEntry(name);
}

void TTXBEditor::UpdateCaretLine()
{
    // Counts from 0, while the line number kept by RefreshCaretInfo counts from 1.
    CaretLine = MainEdit->document()->findBlock(MainEdit->textCursor().selectionStart()).blockNumber();
}

// Closing the dialog does not yet return control to the code waiting in Exec, so the marks removed
// after done() are gone before EditTXBEntry reads StoredText. A text loaded in one plain piece
// keeps its marks.
void TTXBEditor::Done1Click()
{
    TUpdateLock lock(*MainEdit);
    Saved = true;
    done(QDialog::Accepted);
    if (MainEdit->ColouredLoad())
        MainEdit->RemoveMarks();
}

bool TTXBEditor::MayDiscard()
{
    if (!MainEdit->document()->isModified())
        return true;
    switch (services_.Dialogs().SaveDiscardCancel(
        this, tr("The briefing has been changed.\nDo you want to save the changes?"))) {
    case TDialogs::TSaveAnswer::Save:
        Done1Click();
        // Done has closed the window already. Answering true would let Cancel1Click clear Saved
        // and lose the store.
        return false;
    case TDialogs::TSaveAnswer::Discard:
        return true;
    case TDialogs::TSaveAnswer::Cancel:
        break;
    }
    return false;
}

void TTXBEditor::Cancel1Click()
{
    // A hidden editor has nothing to close or to ask about, so just the flag is reset.
    if (!isVisible()) {
        Saved = false;
        return;
    }
    if (!MayDiscard())
        return;
    Saved = false;
    // Calls the base class's done and not reject(), which is overridden to call this method and
    // would lead straight back here.
    QDialog::done(QDialog::Rejected);
}

// QDialog's close event calls reject(), so the close box of the frame asks the same question as
// the Cancel command.
void TTXBEditor::reject()
{
    Cancel1Click();
}

void TTXBEditor::Objects1Click()
{
    Objects->show();
    Objects->raise();
}

void TTXBEditor::Navigator1Click()
{
    Nav->show();
    Nav->raise();
}

void TTXBEditor::Tools1Click()
{
    Tools->show();
    Tools->raise();
}

void TTXBEditor::Timer1Timer()
{
    MainEditChange();
}

void TTXBEditor::MainEditChange()
{
    MainEdit->RefreshCaretInfo();
    UpdateCaretLine();
    if (allFormsCreated_ && !allFormsCreated_())
        return;
    const TNavigatorCount count = CountSections(MainEdit->Lines(std::max(CaretLine, 1)), CaretLine);
    Nav->Section->setValue(count.Section);
    Nav->Page->setValue(count.Page);
}

// KeyPressed comes before the character is inserted, so the navigator is not counted here; the
// textChanged of an inserted character does that.
void TTXBEditor::MainEditKeyPress()
{
    MainEdit->RefreshCaretInfo();
    UpdateCaretLine();
}

void TTXBEditor::MainEditKeyUp()
{
    MainEdit->RefreshCaretInfo();
}

void TTXBEditor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Restoring a minimised window also sends a show event, a spontaneous one, which must not load
    // the settings again or move the window.
    if (!e->spontaneous())
        FormShow();
}

void TTXBEditor::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    if (!e->spontaneous())
        FormHide();
}

void TTXBEditor::keyPressEvent(QKeyEvent* e)
{
    // Escape does not throw the text away; the window closes through Done, Cancel or its frame.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

QPoint TTXBEditor::DesignedPlace() const
{
    // Leaves a small gap to both palettes: a navigator 150 wide and an objects palette 60 high put
    // the editor at (152, 61).
    return {OuterGeometry(*Nav).width() + 2, OuterGeometry(*Objects).height() + 1};
}

void TTXBEditor::PlacePalettes()
{
    const QSize objects = OuterGeometry(*Objects).size();
    const QSize nav = OuterGeometry(*Nav).size();
    const QSize tools = OuterGeometry(*Tools).size();
    // Once a palette has its real frame the others (and the editor beside them) follow.
    const auto again = [this] {
        PlacePalettes();
        // The editor follows unless the user has moved it away meanwhile.
        if (isVisible() && OuterGeometry(*this).topLeft() == placedAt_)
            PlaceEditor();
    };
    // The three are stacked with one pixel between them: with outer heights of 60 for the objects
    // and 100 for the navigator, the navigator starts at 61 and the tools at 162.
    PlaceOuter(*Objects, QRect(QPoint(1, 0), objects), false, again);
    PlaceOuter(*Nav, QRect(QPoint(1, objects.height() + 1), nav), false, again);
    PlaceOuter(*Tools, QRect(QPoint(1, nav.height() + objects.height() + 2), tools), false, again);
}

void TTXBEditor::PlaceEditor()
{
    if (!havePlace_)
        return;
    // At the designed place the corner is computed anew, because the palettes' outer sizes may
    // have changed since the last time; otherwise the frame's present corner is used.
    QRect current = OuterGeometry(*this);
    if (atDesignedPlace_)
        current.moveTopLeft(DesignedPlace());
    const QRect outer = StoredOuterPlace(stored_, current, ScreenAreas());
    // FormHide and the palettes' callback compare the frame's corner with this value to tell
    // whether the user has moved the window.
    placedAt_ = outer.topLeft();
    PlaceOuter(*this, outer, false);
}

void TTXBEditor::FormShow()
{
    settings_.LoadSettings();
    if (settingsLoaded_)
        settingsLoaded_();
    // The stored text is the frame's place and size; -1 keeps the current place.
    havePlace_ = false;
    // Text that does not parse leaves havePlace_ false, and the window stays where it is.
    if (const std::optional<std::array<int, 4>> pos = ParsePosition(settings_.TXBEdFormPos)) {
        stored_ = *pos;
        havePlace_ = true;
        PlaceEditor();
    }
    UpdateCaretLine();
    Timer1->start();
    if (settings_.TXBNav)
        Nav->show();
    if (settings_.TXBObjects)
        Objects->show();
    if (settings_.TXBTools)
        Tools->show();
}

void TTXBEditor::FormHide()
{
    Timer1->stop();
    // Moved away by the user: later shows keep the place the user chose.
    if (havePlace_ && OuterGeometry(*this).topLeft() != placedAt_)
        atDesignedPlace_ = false;
    // The visibility has to be read before the palettes are hidden below; the other way round all
    // three would be stored as 0 and not open next time.
    settings_.TXBNav = Nav->isVisible() ? 1 : 0;
    settings_.TXBObjects = Objects->isVisible() ? 1 : 0;
    settings_.TXBTools = Tools->isVisible() ? 1 : 0;
    Nav->hide();
    Objects->hide();
    Tools->hide();
}

} // namespace tarkun::gui
