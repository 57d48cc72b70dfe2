#pragma once
// The briefing editor: a modal window around a BriefingTextEdit with three tool palettes that stay
// usable beside it, and the main window's commands that edit and add briefing entries.

#include "hog/HogArchive.h"
#include "settings/Settings.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QAction;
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
    BriefingObjectsPalette* objects = nullptr;
    BriefingNavigator* nav = nullptr;
    BriefingToolsPalette* tools = nullptr;

    QMenuBar* mainMenu = nullptr;
    QAction* done1 = nullptr;
    QAction* cancel1 = nullptr;
    QAction* objects1 = nullptr;
    QAction* navigator1 = nullptr;
    QAction* tools1 = nullptr;
    BriefingTextEdit* mainEdit = nullptr;
    QStatusBar* infoBar = nullptr;
    QTimer* timer1 = nullptr;
    BriefingPreview* preview = nullptr; // "&View" > "Briefing &preview" (F5), live while editing
    QAction* preview1 = nullptr;

    bool saved = false;  // the user finished with Done
    int caretLine = 0;   // 0-based line of the caret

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
    void editTXBEntry(const std::string& name);

    void storeAndClose();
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
};

} // namespace tarkun::gui
