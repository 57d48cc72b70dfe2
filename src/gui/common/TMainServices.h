#pragma once
// What the main window offers the program's other windows: the one archive, the status
// line and gauge (as feedback), the dialogs seam, the list refresh, icons and help.

#include "common/TFeedback.h"
#include "hog/THogFile.h"

#include <QIcon>

class QWidget;

namespace tarkun::gui {

class TDialogs;

class TMainServices {
public:
    virtual ~TMainServices() = default;
    virtual THogFile& Hog() = 0;
    virtual TFeedback& Feedback() = 0;
    virtual TDialogs& Dialogs() = 0;
    virtual QWidget* Window() = 0;
    // Refills the file list from the directory (after every change to the archive).
    virtual void ShowDirectory() = 0;
    virtual void UpdateMenuStates() = 0;
    // Large and small icon of a file-type code (empty when the icon library is missing).
    virtual QIcon LargeIcon(int typeCode) = 0;
    virtual QIcon SmallIcon(int typeCode) = 0;
    // Opens the help viewer on a topic number.
    virtual void ShowHelpTopic(int topic) = 0;
    // The Re-Write command: sort dialog, then the re-write of the open archive.
    virtual void ReWriteHog() = 0;
    // Hands over to the Briefing Wizard (does nothing until that window exists).
    virtual void RunBriefingWizard() = 0;
    // Today's date in the user's short date format ("m/d/yy" when none is known).
    virtual std::string TodayText() = 0;
    // Status line and gauge parts, for windows that report progress elsewhere.
    virtual void SetArchiveCommands(bool enabled) = 0;
    // True while a long operation lets pending events run: nothing may start new work on
    // the archive then (a drop would write to a file that is being replaced).
    virtual bool Busy() { return false; }
    // Opens the briefing preview on the entry of that name (nothing until that window exists).
    virtual void PreviewBriefing(const std::string& /*name*/) {}
};

} // namespace tarkun::gui
