#pragma once
// The briefing editor: a modal window around a TTXBEdit with three tool palettes that stay
// usable beside it, and the main window's commands that edit and add briefing entries.

#include "hog/THogFile.h"
#include "settings/TSettings.h"

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QAction;
class QMenuBar;
class QStatusBar;
class QTimer;

namespace tarkun::gui {

class TBriefingPreview;
class TMainServices;
class TTXBEdit;
class TTXBEdNav;
class TTXBEdObjects;
class TTXBEdTools;

class TTXBEditor : public QDialog {
    Q_OBJECT
public:
    // allFormsCreated: false while the program is still creating its windows (the navigator
    // is not counted then); none means true. settingsLoaded runs after every load of the
    // settings on show, for the main window to re-apply what it takes from them.
    TTXBEditor(TMainServices& services, TSettings& settings, std::function<bool()> allFormsCreated = {},
               std::function<void()> settingsLoaded = {}, QWidget* parent = nullptr);
    ~TTXBEditor() override;

    // Palettes, created before the editor's own contents.
    TTXBEdObjects* Objects = nullptr;
    TTXBEdNav* Nav = nullptr;
    TTXBEdTools* Tools = nullptr;

    QMenuBar* MainMenu = nullptr;
    QAction* Done1 = nullptr;
    QAction* Cancel1 = nullptr;
    QAction* Objects1 = nullptr;
    QAction* Navigator1 = nullptr;
    QAction* Tools1 = nullptr;
    TTXBEdit* MainEdit = nullptr;
    QStatusBar* InfoBar = nullptr;
    QTimer* Timer1 = nullptr;
    TBriefingPreview* Preview = nullptr; // "&View" > "Briefing &preview" (F5), live while editing
    QAction* Preview1 = nullptr;

    bool Saved = false;  // the user finished with Done
    int CaretLine = 0;   // 0-based line of the caret

    static constexpr int DesignWidth = 559;
    static constexpr int DesignHeight = 310;

    // Clears Saved and fills the editor with the text of a new briefing.
    void SetDefaultText();
    // Loads entry index (1..Count) and shows the editor modally; its result. Rejected without
    // showing when the entry cannot be read (the reason has been shown).
    int EditEntry(THogFile& hog, int index);
    void UpdateCaretLine();
    // The editor's text as it is stored: CR LF after every line.
    std::string StoredText() const;

    // Main window commands. EditTXBfile1Click takes the caption of the first selected row
    // (empty when none): ".txb" entries are edited, anything else is left alone.
    void EditTXBfile1Click(const std::string& firstSelectedCaption);
    // Adds a new briefing named after the archive (or "Unnamed<n>.txb") and edits it.
    void AddTXBfile1Click();
    // Edits the entry of that name and, after Done, stores the text back under its name.
    void EditTXBEntry(const std::string& name);

    void Done1Click();
    // Cancel, "Cancel changes", the close box: after changes, asks Save / Discard / Cancel.
    void Cancel1Click();
    void reject() override;
    void Objects1Click();
    void Navigator1Click();
    void Tools1Click();
    void Timer1Timer();
    // Caret refresh and navigator count.
    void MainEditChange();
    void MainEditKeyPress();
    void MainEditKeyUp();

    TMainServices& Services() { return services_; }

    // Places the palettes by their outer sizes, top to bottom at the screen's left edge:
    // objects, navigator, smart tools; again once the window manager has framed them.
    void PlacePalettes();
    // Beside the navigator and below the objects palette, by their outer sizes.
    QPoint DesignedPlace() const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormShow();
    void FormHide();
    void PlaceEditor();
    // True when the window may close without storing: nothing changed, or the user chose to
    // discard. Save stores (as Done) and answers false.
    bool MayDiscard();

    TMainServices& services_;
    TSettings& settings_;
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
