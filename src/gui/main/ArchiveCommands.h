#pragma once
// The archive commands of the main window (open, new, close, re-write, add, extract,
// rename, delete, undelete, properties) over the services, apart from the window that
// builds the menus and connects its actions to them.

#include "gui/common/MainServices.h"

#include <QObject>
#include <QString>
#include <string>
#include <vector>

namespace tarkun {
struct Settings;
}

namespace tarkun::gui {

class FileListModel;
class PropertiesDialog;
class SortDialog;
class UndeleteDialog;

class ArchiveCommands : public QObject {
    Q_OBJECT
public:
    // The list's selection when a command starts.
    struct Selection {
        std::vector<int> rows;             // selected rows, top to bottom
        std::vector<std::string> captions; // their captions (bytes)
        int focusedRow = -1;
    };

    // What the commands ask of the window that shows the list and the status line.
    class Frame {
    public:
        virtual ~Frame() = default;
        virtual Selection listSelection() const = 0;
        virtual void selectListRow(int row) = 0;
        virtual void setStatus(const QString& text) = 0;
        // True while the open archive cannot be written.
        virtual bool readOnly() const = 0;
        // Empties the list's filter box.
        virtual void clearFilter() = 0;
        // After an archive was opened or made: the recent files, the commands, the title.
        virtual void showOpenedArchive(const std::string& path) = 0;
    };

    // settings: the last folder the file dialogs start in. model: the list's rows.
    ArchiveCommands(MainServices& services, Frame& frame, Settings& settings, const FileListModel& model,
                    QObject* parent = nullptr);

    // The windows some commands open, once they exist.
    void setWindows(PropertiesDialog* properties, UndeleteDialog* undelete, SortDialog* sort);

    void newArchive();
    void openArchive();
    void openRecentFile(int n); // 1..4
    // Opens another archive in place of the open one (the stale question first).
    bool openArchivePath(const std::string& path);
    // False when the file was not opened; the archive that was open then stays open.
    bool openArchiveFile(const std::string& path);
    // Leaves the archive (after the stale question): nothing is open afterwards.
    void closeArchive();
    // Sort dialog, then the re-write of the open archive.
    void reWriteHog();
    // Asks before an archive with deleted entries is left (OK, Re-Write now, Cancel).
    bool leaveStale();

    void addFiles();
    void extractSelected();
    // Every live entry into a chosen folder.
    void extractAll();
    void renameSelected();
    // Renames unless another live entry bears the name already (then a warning, nothing written).
    bool renameChecked(const std::string& caption, const std::string& newName);
    void deleteSelected();
    void undeleteEntries();
    void showProperties();

    // In the read-only mode: says why in the status line and returns true.
    bool refusedReadOnly();

private:
    MainServices& services_;
    Frame& frame_;
    Settings& settings_;
    const FileListModel& model_;
    PropertiesDialog* propertiesDialog_ = nullptr;
    UndeleteDialog* undeleteDialog_ = nullptr;
    SortDialog* sortDialog_ = nullptr;
};

} // namespace tarkun::gui
