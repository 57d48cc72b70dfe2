#pragma once
// What the main window offers the program's other windows: the one archive, the status
// line and gauge (as feedback), the dialogs seam, the list refresh, icons and help.

#include "common/Feedback.h"
#include "hog/HogArchive.h"
#include "mission/MissionInfo.h"

#include <QIcon>

class QWidget;

namespace tarkun::gui {

class Dialogs;

class MainServices {
public:
    virtual ~MainServices() = default;
    virtual HogArchive& hog() = 0;
    virtual Feedback& feedback() = 0;
    virtual Dialogs& dialogs() = 0;
    // The wizards' session: the Mission Wizard's answers, read by the Briefing Wizard.
    virtual MissionSession& missionSession() = 0;
    virtual QWidget* dialogParent() = 0;
    virtual void updateMenuStates() = 0;
    // Large and small icon of a file-type code (empty when the icon library is missing).
    virtual QIcon largeIcon(int typeCode) = 0;
    virtual QIcon smallIcon(int typeCode) = 0;
    // Opens the help viewer on a topic number.
    virtual void showHelpTopic(int topic) = 0;
    // The Re-Write command: sort dialog, then the re-write of the open archive.
    virtual void reWriteHog() = 0;
    // Hands over to the Briefing Wizard (does nothing until that window exists).
    virtual void runBriefingWizard() = 0;
    // Today's date in the user's short date format ("m/d/yy" when none is known).
    virtual std::string todayText() = 0;
    // Status line and gauge parts, for windows that report progress elsewhere.
    virtual void setArchiveCommands(bool enabled) = 0;
    // True while a long operation lets pending events run: nothing may start new work on
    // the archive then (a drop would write to a file that is being replaced).
    virtual bool busy() { return false; }
    // Opens the briefing preview on the entry of that name (nothing until that window exists).
    virtual void previewBriefing(const std::string& /*name*/) {}
    // Opens the briefing editor on the entry of that name at a 1-based line (0: the top),
    // as Edit briefing does (nothing until that window exists).
    virtual void editBriefingAt(const std::string& /*name*/, int /*line*/) {}
    // Opens another archive in place of the open one, as the Open command does after its
    // dialog (the stale question first). False when it did not open.
    virtual bool openArchivePath(const std::string& /*path*/) { return false; }
    // Why the open archive cannot be written (read-only file or mount), or empty.
    virtual QString writeRefusal() { return {}; }
};

} // namespace tarkun::gui
