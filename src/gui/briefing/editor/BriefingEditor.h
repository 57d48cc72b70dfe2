#pragma once
// The briefing editor: a modal window around a BriefingTextEdit with three tool palettes that stay
// usable beside it, and the main window's commands that edit and add briefing entries.

#include "hog/HogArchive.h"
#include "settings/Settings.h"

#include <QDialog>
#include <QList>
#include <QRect>
#include <array>
#include <functional>
#include <string>

class QAction;
class QScrollArea;
class QMenuBar;
class QStatusBar;
class QTimer;

namespace tarkun::gui {

class BriefingPreview;
class MainServices;
class BriefingTextEdit;
class BriefingNavigator;
class BriefingObjectsPalette;
class BriefingToolsPalette;

class BriefingEditor : public QDialog {
    Q_OBJECT
public:
    // allFormsCreated: false while the program is still creating its windows (the navigator
    // is not counted then); none means true. settingsLoaded runs after every load of the
    // settings on show, for the main window to re-apply what it takes from them.
    BriefingEditor(MainServices& services, Settings& settings, std::function<bool()> allFormsCreated = {},
               std::function<void()> settingsLoaded = {}, QWidget* parent = nullptr);
    ~BriefingEditor() override;

    // Palettes, created before the editor's own contents.
    BriefingObjectsPalette* objects_ = nullptr;
    BriefingNavigator* nav_ = nullptr;
    BriefingToolsPalette* tools_ = nullptr;

    QMenuBar* mainMenu_ = nullptr;
    QAction* doneAction_ = nullptr;
    QAction* cancelAction_ = nullptr;
    QAction* objectsAction_ = nullptr;
    QAction* navigatorAction_ = nullptr;
    QAction* toolsAction_ = nullptr;
    BriefingTextEdit* mainEdit_ = nullptr;
    QStatusBar* infoBar_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
    BriefingPreview* preview_ = nullptr; // "&View" > "Briefing &preview" (F5), live while editing
    QAction* previewAction_ = nullptr;

    bool saved_ = false;  // the user finished with Done
    bool changed_ = false; // ... and there was something to store (an edit since the last store, or a new entry)
    QAction* saveAction_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* findAction_ = nullptr;
    QAction* findNextAction_ = nullptr;
    QAction* replaceAction_ = nullptr;
    QAction* goToLineAction_ = nullptr;
    int caretLine_ = 0;   // 0-based line of the caret

    static constexpr int DesignWidth = 559;
    static constexpr int DesignHeight = 310;

    // Clears Saved and fills the editor with the text of a new briefing.
    void setDefaultText();
    // Loads entry index (1..count) and shows the editor modally; its result. Rejected without
    // showing when the entry cannot be read (the reason has been shown).
    int editEntry(HogArchive& hog, int index);
    void updateCaretLine();
    // The editor's text as it is stored: CR LF after every line.
    std::string storedText() const;

    // Main window commands. editBriefing takes the caption of the first selected row
    // (empty when none): ".txb" entries are edited, anything else is left alone.
    void editBriefing(const std::string& firstSelectedCaption);
    // Adds a new briefing named after the archive (or "Unnamed<n>.txb") and edits it.
    void addBriefing();
    // Edits the entry of that name and, after Done, stores the text back under its name.
    void editTxbEntry(const std::string& name);

    void storeAndClose();
    // Ctrl+S: stores the text under the entry's name and goes on editing. False when it
    // could not (the reason has been shown).
    bool storeAndContinue();
    // Edit menu: find (asks for the text), find next, replace every match, go to line.
    void findText();
    void findNext();
    void replaceText();
    void goToLine();
    // Puts the caret at the start of line (1-based), as the doctor's and checker's findings ask.
    void showLine(int line);
    // The entry being edited, as stored ("" between uses).
    const std::string& entryName() const { return storedName_; }
    // Edits the entry and puts the caret on line (1-based) first.
    void editTxbEntryAt(const std::string& name, int line);
    // Cancel, "Cancel changes", the close box: after changes, asks Save / Discard / Cancel.
    void closeWithoutStoring();
    void reject() override;
    void toggleObjectsPalette();
    void toggleNavigator();
    void toggleToolsPalette();
    void refreshOnTimer();
    // Caret refresh and navigator count.
    void refreshCaret();
    void refreshAfterKeyPress();
    void refreshAfterKeyRelease();

    MainServices& services() { return services_; }

    // Places the palettes by their outer sizes, top to bottom at the screen's left edge:
    // objects, navigator, smart tools; again once the window manager has framed them.
    void placePalettes();
    // Beside the navigator and below the objects palette, by their outer sizes.
    QPoint designedPlace() const;
    // Where the screen leaves no room beside the editor, the palettes are docked into it: the
    // objects palette above the text, the navigator and the tools in a column beside it, each
    // kept as shown or hidden. Undocked, they are tool windows again.
    void setPalettesDocked(bool docked);
    bool palettesDocked() const { return docked_; }

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void prepareToShow();
    void closePalettes();
    void placeEditor();
    // True when the window may close without storing: nothing changed, or the user chose to
    // discard. Save stores (as Done) and answers false.
    bool mayDiscard();
    QList<QWidget*> paletteWindows() const;
    void showPalette(QWidget* palette);
    void fitDocks();
    bool paletteShown(const QWidget* palette) const;
    // Stores after Done, again and again while the store fails and the user says Done.
    void finishEditing();
    // "NAME.TXB - Briefing editor", with "*" while the text differs from what is stored.
    void updateTitle();

    std::string storedName_;
    bool isNew_ = false; // the entry does not exist yet (Add TXB): Done stores even unchanged
    int startLine_ = 0;
    QString findWhat_;

    MainServices& services_;
    Settings& settings_;
    std::function<bool()> allFormsCreated_;
    std::function<void()> settingsLoaded_;
    // The stored place of the last show (-1: keep) and where that put the frame.
    std::array<int, 4> stored_{-1, -1, DesignWidth, DesignHeight};
    bool havePlace_ = false;
    QPoint placedAt_;
    // The editor stands at its designed place (not moved away by the user).
    bool atDesignedPlace_ = true;
    // Docked palettes, their group boxes, the window flags they float with, and the screens
    // the docking was decided on (another screen layout decides again).
    bool docked_ = false;
    QScrollArea* dockTop_ = nullptr;
    QScrollArea* dockSide_ = nullptr;
    QList<Qt::WindowFlags> floatingFlags_;
    QList<QRect> dockedOn_;
};

} // namespace tarkun::gui
