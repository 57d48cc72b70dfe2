#include "gui/main/MainActions.h"

#include "gui/shell/IconLibrary.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QWidget>

namespace tarkun::gui {

namespace {

QAction* make(QWidget* owner, const char* name, const QString& caption, const QString& hint,
              const QKeySequence& shortcut = {})
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setStatusTip(hint);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

QAction* checkable(QAction* a, bool checked)
{
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
}

// A tool-bar button's action: the command's caption without "&" and "...", its hint, and
// a trigger that runs the command.
QAction* speed(QWidget* owner, const char* name, const char* picture, QAction* command)
{
    auto* a = new QAction(IconLibrary::toolButtonIcon(QString::fromLatin1(picture)),
                          QString(command->text()).remove(QLatin1Char('&')).remove(QStringLiteral("...")), owner);
    a->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    a->setToolTip(command->statusTip());
    a->setStatusTip(command->statusTip());
    QObject::connect(a, &QAction::triggered, command, [command] { emit command->triggered(command->isChecked()); });
    return a;
}

} // namespace

MainActions::MainActions(QWidget* owner)
    : QObject(owner),
      newArchive(make(owner, "New1", tr("&New..."), tr("New HOG"), QKeySequence(Qt::CTRL | Qt::Key_N))),
      open(make(owner, "Open1", tr("&Open..."), tr("Open a HOG"), QKeySequence(Qt::CTRL | Qt::Key_O))),
      reWrite(make(owner, "ReWrite1", tr("&Re-Write Hogfile..."), tr("Re-Write the HOG"),
                   QKeySequence(Qt::CTRL | Qt::Key_R))),
      close(make(owner, "Close1", tr("&Close"), tr("Close the archive"), QKeySequence(Qt::CTRL | Qt::Key_W))),
      playInGame(make(owner, "PlayInGame1", tr("&Play in game"), tr("Play the mission in the game"),
                      QKeySequence(Qt::Key_F9))),
      installIntoGame(make(owner, "InstallIntoGame1", tr("&Install into the game..."),
                           tr("Install the mission into the game's missions folder"))),
      releaseMission(make(owner, "ReleaseMission1", tr("Re&lease mission..."),
                          tr("Pack the mission into a zip for players"))),
      exit(make(owner, "Exit1", tr("E&xit"), tr("Quits program"), QKeySequence(Qt::ALT | Qt::Key_F4))),
      extract(make(owner, "Extract1", tr("&Extract to..."), tr("Extract a file"), QKeySequence(Qt::CTRL | Qt::Key_E))),
      addFile(make(owner, "AddFile1", tr("&Add file..."), tr("Add a file"), QKeySequence(Qt::CTRL | Qt::Key_A))),
      rename(make(owner, "Rename1", tr("&Rename..."), tr("Rename a file"), QKeySequence(Qt::CTRL | Qt::Key_R))),
      deleteEntries(make(owner, "Delete1", tr("&Delete"), tr("Delete a file"), QKeySequence(Qt::Key_Delete))),
      undelete(make(owner, "Undelete1", tr("&Undelete..."), tr("Undelete deleted files"),
                    QKeySequence(Qt::CTRL | Qt::Key_U))),
      properties(make(owner, "Properties1", tr("&Properties..."), tr("Show file properties"),
                      QKeySequence(Qt::CTRL | Qt::Key_P))),
      extractAll(make(owner, "ExtractAll1", tr("Extract a&ll..."), tr("Extract every entry"),
                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E))),
      // Ctrl+A adds a file (as it always has): Select All takes Ctrl+Shift+A.
      selectAll(make(owner, "SelectAll1", tr("&Select all"), tr("Select every entry shown"),
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A))),
      filter(make(owner, "Filter1", tr("&Filter..."), tr("Show only the entries whose name or type matches"),
                  QKeySequence(Qt::CTRL | Qt::Key_F))),
      viewStyles{checkable(make(owner, "LargeIcons1", tr("Large Icons"), QString()), false),
                 checkable(make(owner, "SmallIcons1", tr("Small Icons"), QString()), false),
                 checkable(make(owner, "List1", tr("List"), QString()), false),
                 checkable(make(owner, "Details1", tr("Details"), QString()), false)},
      viewGroup(new QActionGroup(owner)),
      eyeCandy(checkable(make(owner, "EyeCandy1", tr("Eye candy"), QString()), true)),
      missionWizard(make(owner, "MissionWizard1", tr("&Mission Wizard..."), tr("Mission Wizard!"),
                         QKeySequence(Qt::CTRL | Qt::Key_M))),
      briefingWizard(make(owner, "BriefingWizard1", tr("&Briefing Wizard!..."), tr("Briefing Wizard!"),
                          QKeySequence(Qt::CTRL | Qt::Key_B))),
      checkBriefing(make(owner, "Checkbriefingfile1", tr("&Check briefing file..."),
                         tr("Check briefing file for valid backgrounds"), QKeySequence(Qt::CTRL | Qt::Key_C))),
      previewBriefing(make(owner, "PreviewBriefing1", QStringLiteral("Pre&view briefing..."),
                           QStringLiteral("Show the briefing's pages as the game lays them out"))),
      checkMission(make(owner, "CheckMission1", tr("Check m&ission..."),
                        tr("Check the mission for what the games will trip over"))),
      addBriefing(make(owner, "AddTXB1", tr("Add TXB or briefing file..."), tr("Add a pre-formatted briefing file"))),
      editBriefing(make(owner, "EditTXB1", tr("Edit &TXB or briefing file..."), tr("Edit a briefing or TXB file"),
                        QKeySequence(Qt::CTRL | Qt::Key_T))),
      hexView(make(owner, "HexView1", tr("Hex view..."), tr("Views the file as HEX"), QKeySequence(Qt::CTRL | Qt::Key_H))),
      addBackground(make(owner, "AddBackground1", tr("Add a background to gallery file..."),
                         tr("Add file sets to an open gallery file"))),
      helpContents(make(owner, "Contents1", tr("&Contents..."), tr("Locate help by browsing"))),
      helpIndex(make(owner, "Index1", tr("&Index..."), tr("Locate help by index"), QKeySequence(Qt::Key_F1))),
      about(make(owner, "About1", tr("&About..."), tr("About Tarkun"))),
      speedNew(speed(owner, "SpeedNew", "new", newArchive)),
      speedOpen(speed(owner, "SpeedOpen", "open", open)),
      speedReWrite(speed(owner, "SpeedReWrite", "rewrite", reWrite)),
      speedAdd(speed(owner, "SpeedAdd", "add", addFile)),
      speedExtract(speed(owner, "SpeedExtract", "extract", extract)),
      speedDelete(speed(owner, "SpeedDelete", "delete", deleteEntries)),
      speedWizard(speed(owner, "SpeedWizard", "wizard", missionWizard)),
      speedTxb(speed(owner, "SpeedTXB", "txb", editBriefing)),
      speedHex(speed(owner, "SpeedHex", "hex", hexView)),
      owner_(owner)
{
    for (int n = 1; n <= 4; ++n) {
        const QByteArray name = "Recent" + QByteArray::number(n);
        QAction* r = make(owner, name.constData(), QString(), QStringLiteral("LAST%1").arg(n));
        r->setVisible(false);
        recent[static_cast<size_t>(n - 1)] = r;
    }
    exit->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    // Ctrl+R also re-writes; the list's key filter gives it to Rename while the list has the focus.
    rename->setShortcutContext(Qt::WidgetShortcut);
    viewGroup->setExclusive(true);
    for (QAction* v : viewStyles)
        viewGroup->addAction(v);
    // Grouped as New, Open, Re-Write | Add, Extract | Delete | Wizard, TXB | Hex.
    toolButtons_ = {
        {speedNew, newArchive, "SpeedNew", false},
        {speedOpen, open, "SpeedOpen", false},
        {speedReWrite, reWrite, "SpeedReWrite", true},
        {speedAdd, addFile, "SpeedAdd", false},
        {speedExtract, extract, "SpeedExtract", true},
        {speedDelete, deleteEntries, "SpeedDelete", true},
        {speedWizard, missionWizard, "SpeedWizard", false},
        {speedTxb, editBriefing, "SpeedTXB", true},
        {speedHex, hexView, "SpeedHex", false},
    };
}

void MainActions::adoptPreviewPane(QAction* toggle)
{
    previewPane = toggle;
    toggle->setObjectName(QStringLiteral("PreviewPane1"));
    toggle->setText(tr("Preview pane"));
    toggle->setShortcut(QKeySequence(Qt::Key_F3));
    toggle->setStatusTip(QStringLiteral("Show pictures, palettes and text files beside the list"));
    owner_->addAction(toggle);
}

void MainActions::setArchiveCommands(bool enabled, bool gallery)
{
    for (QAction* a : {reWrite, addFile, undelete, speedReWrite, speedAdd, speedExtract})
        a->setEnabled(enabled);
    const bool archiveTools = enabled && !gallery;
    for (QAction* a : {missionWizard, addBriefing, briefingWizard, checkMission, playInGame, installIntoGame,
                       releaseMission})
        a->setEnabled(archiveTools);
    speedWizard->setEnabled(briefingWizard->isEnabled());
}

void MainActions::updateStates(const ListState& state)
{
    addBackground->setEnabled(state.gallery);
    undelete->setEnabled(state.stale);
    for (QAction* a : {extract, rename, deleteEntries, properties, speedDelete, hexView, speedHex})
        a->setEnabled(state.selection);
    for (QAction* a : {editBriefing, checkBriefing, previewBriefing, speedTxb})
        a->setEnabled(state.txbFirst);
    close->setEnabled(state.open);
    extractAll->setEnabled(state.open && state.anyEntries);
    selectAll->setEnabled(state.anyShown);
    filter->setEnabled(state.open);
}

void MainActions::applyReadOnly(bool readOnly, const QString& why)
{
    for (QAction* a : {reWrite, addFile, rename, deleteEntries, undelete, missionWizard, briefingWizard, addBriefing,
                       editBriefing, addBackground}) {
        if (readOnly)
            a->setEnabled(false);
        a->setToolTip(readOnly ? why : QString());
    }
    for (QAction* a : {speedReWrite, speedAdd, speedDelete, speedWizard, speedTxb}) {
        if (readOnly)
            a->setEnabled(false);
        a->setToolTip(readOnly ? why : a->statusTip());
    }
}

} // namespace tarkun::gui
