#pragma once
// Every command of the main window as a typed action: caption, hint and short-cut made in
// one place, the tool bar's own actions beside them, and the rules that enable them. The
// window puts them into its menus and tool bar and connects them to the commands.

#include <QObject>
#include <QString>
#include <array>
#include <vector>

class QAction;
class QActionGroup;
class QWidget;

namespace tarkun::gui {

class MainActions : public QObject {
    Q_OBJECT
public:
    // The actions are children of owner (their short-cuts act in its window).
    explicit MainActions(QWidget* owner);

    // File menu.
    QAction* const newArchive;
    QAction* const open;
    QAction* const reWrite;
    QAction* const close;
    QAction* const playInGame;
    QAction* const installIntoGame;
    QAction* const releaseMission;
    std::array<QAction*, 4> recent{}; // hidden until their paths are known; hint "LASTn"
    QAction* const exit;
    // Edit menu and the list's context menu.
    QAction* const extract;
    QAction* const addFile;
    QAction* const rename;
    QAction* const deleteEntries;
    QAction* const undelete;
    QAction* const properties;
    QAction* const extractAll;
    QAction* const selectAll;
    QAction* const filter;
    // View submenu: the four styles (one checked) and the eye-candy strip.
    std::array<QAction*, 4> viewStyles{};
    QActionGroup* const viewGroup;
    QAction* const eyeCandy;
    // The preview dock's own toggle, once the window has made the dock (see adoptPreviewPane).
    QAction* previewPane = nullptr;
    // Tools menu.
    QAction* const missionWizard;
    QAction* const briefingWizard;
    QAction* const checkBriefing;
    QAction* const previewBriefing;
    QAction* const checkMission;
    QAction* const addBriefing;
    QAction* const editBriefing;
    QAction* const hexView;
    QAction* const addBackground;
    // Help menu.
    QAction* const helpContents;
    QAction* const helpIndex;
    QAction* const about;

    // The tool bar's buttons have their own actions and states: each runs its command
    // whatever the menu item's state.
    struct ToolButton {
        QAction* action;
        QAction* command;
        const char* name; // the button's object name
        bool groupEnd;    // a separator follows
    };
    const std::vector<ToolButton>& toolButtons() const { return toolButtons_; }
    QAction* const speedNew;
    QAction* const speedOpen;
    QAction* const speedReWrite;
    QAction* const speedAdd;
    QAction* const speedExtract;
    QAction* const speedDelete;
    QAction* const speedWizard;
    QAction* const speedTxb;
    QAction* const speedHex;

    // Gives the preview dock's toggle its caption, short-cut and hint.
    void adoptPreviewPane(QAction* toggle);

    // The rules. An archive is open and usable (enabled); gallery: it is a gallery file.
    void setArchiveCommands(bool enabled, bool gallery);
    // What the menus' states follow: the open archive and the list.
    struct ListState {
        bool open = false;
        bool gallery = false;
        bool stale = false;     // deleted entries wait for Undelete or Re-Write
        bool selection = false;
        bool txbFirst = false;  // the first selected row is a ".txb" entry (not in a gallery)
        bool anyEntries = false;
        bool anyShown = false;  // rows the filter lets through
    };
    void updateStates(const ListState& state);
    // In the read-only mode the commands that write are off and say why (why) when pointed at.
    void applyReadOnly(bool readOnly, const QString& why);

private:
    std::vector<ToolButton> toolButtons_;
    QWidget* owner_;
};

} // namespace tarkun::gui
