#include "gui/main/ArchiveCommands.h"

#include "common/File.h"
#include "common/UserText.h"
#include "gui/common/Dialogs.h"
#include "gui/common/EntryAdding.h"
#include "gui/common/TextCodec.h"
#include "gui/hog/SortDialog.h"
#include "gui/hog/UndeleteDialog.h"
#include "gui/inspect/PropertiesDialog.h"
#include "gui/main/FileListModel.h"
#include "hog/NameHelpers.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace tarkun::gui {

namespace {

// The absolute, cleaned form of a path (".." and "." resolved, links kept).
std::string absolutePathBytes(const std::string& path)
{
    if (path.empty())
        return path;
    const QString text = QFile::decodeName(QByteArray::fromStdString(path));
    return QFile::encodeName(QDir::cleanPath(QFileInfo(text).absoluteFilePath())).toStdString();
}

QString hogFilter()
{
    return QCoreApplication::translate("FileFilters", "Descent HOG files (*.hog *.HOG)");
}

QString allFilter()
{
    return QCoreApplication::translate("FileFilters", "All Files (*)");
}

// Keeps the first message a probe's reading would have shown, answering questions No.
class ProbeFeedback : public SilentFeedback {
public:
    std::string text;
    void message(const std::string& t) override
    {
        if (text.empty())
            text = t;
    }
    void error(const std::string& t) override { message(t); }
    void warning(const std::string& t) override { (void)t; }
};

} // namespace

ArchiveCommands::ArchiveCommands(MainServices& services, Frame& frame, Settings& settings,
                                 const FileListModel& model, QObject* parent)
    : QObject(parent), services_(services), frame_(frame), settings_(settings), model_(model)
{
}

void ArchiveCommands::setWindows(PropertiesDialog* properties, UndeleteDialog* undelete, SortDialog* sort)
{
    propertiesDialog_ = properties;
    undeleteDialog_ = undelete;
    sortDialog_ = sort;
}

bool ArchiveCommands::refusedReadOnly()
{
    if (!frame_.readOnly())
        return false;
    frame_.setStatus(services_.writeRefusal());
    return true;
}

// ---- file commands -----------------------------------------------------------------

// Before the archive is left: with deleted entries in it, OK goes on, Re-Write now re-writes
// it first (and goes on when that left none), Cancel stays.
bool ArchiveCommands::leaveStale()
{
    HogArchive& hog = services_.hog();
    if (!hog.hasStaleEntries())
        return true;
    const int answer = services_.dialogs().choose(services_.dialogParent(),
                                                  QString::fromStdString(HogArchive::staleWarning()),
                                                  {tr("OK"), tr("&Re-Write now"), tr("Cancel")});
    if (answer == 1) {
        reWriteHog();
        return !hog.hasStaleEntries();
    }
    return answer == 0;
}

bool ArchiveCommands::openArchiveFile(const std::string& typed)
{
    HogArchive& hog = services_.hog();
    Feedback& feedback = services_.feedback();
    // Stored and shown as an absolute path: a recent item must work from any folder, and one
    // archive is one entry however it was named.
    const std::string path = absolutePathBytes(typed);
    if (!fileExists(path)) {
        // Only reported: whatever was open stays, and so do the commands and the last folder.
        feedback.error(userText("hog.open.notFound", "Hog file %1 does not exist.").arg(path));
        return false;
    }
    // A file that is no archive is found out before the open one is let go, which then
    // stays open; the message names the file.
    {
        ProbeFeedback said;
        HogArchive probe(said);
        probe.allowReadOnly(true);
        if (!probe.openHog(path)) {
            std::string text = "Cannot open " + path + ":\n" + said.text;
            if (hog.isOpen())
                text += "\n\n" + fileNamePart(hog.fileName()) + " stays open.";
            feedback.error(text);
            return false;
        }
    }
    // Read-only files (a game's own archive, a read-only mount) open for reading.
    hog.allowReadOnly(true);
    if (hog.openHog(path)) {
        frame_.showOpenedArchive(path);
        return true;
    }
    if (!hog.isOpen()) {
        // The file was rejected after all (it changed meanwhile): nothing is open any more.
        services_.setArchiveCommands(false);
        services_.updateMenuStates();
    }
    return false;
}

bool ArchiveCommands::openArchivePath(const std::string& path)
{
    if (services_.busy() || !leaveStale())
        return false;
    return openArchiveFile(path);
}

void ArchiveCommands::newArchive()
{
    if (!leaveStale())
        return;
    Dialogs& dialogs = services_.dialogs();
    QWidget* parent = services_.dialogParent();
    const QStringList filters = {tr("Descent HOG File (*.hog *.HOG)"),
                                 tr("Tarkun Gallery file (*.tkg *.TKG)"), allFilter()};
    std::optional<SaveChoice> choice =
        dialogs.saveFile(parent, tr("New"), pathText(settings_.lastDir), QString(), filters);
    if (!choice || choice->path.isEmpty())
        return;
    QString path = choice->path;
    if (QFileInfo(path).suffix().isEmpty() && choice->filterIndex <= 1)
        path += choice->filterIndex == 1 ? QStringLiteral(".tkg") : QStringLiteral(".hog");
    if (QFileInfo::exists(path) &&
        !dialogs.yesNo(parent, path + tr(" already exists.\nDo you want to replace it?")))
        return;
    const std::string bytes = absolutePathBytes(pathBytes(path));
    HogArchive& hog = services_.hog();
    if (!hog.createNew(bytes)) {
        services_.setArchiveCommands(false);
        services_.updateMenuStates();
        return;
    }
    services_.setArchiveCommands(true);
    hog.analyse();
    frame_.showOpenedArchive(bytes);
}

void ArchiveCommands::openArchive()
{
    if (!leaveStale())
        return;
    std::optional<QString> path = services_.dialogs().openFile(services_.dialogParent(), tr("Open"),
                                                               pathText(settings_.lastDir), {hogFilter(), allFilter()});
    if (!path || path->isEmpty())
        return;
    openArchiveFile(pathBytes(*path));
}

void ArchiveCommands::openRecentFile(int n)
{
    if (n < 1 || n > 4 || settings_.last(n).empty())
        return;
    if (!leaveStale())
        return;
    openArchiveFile(settings_.last(n));
}

void ArchiveCommands::closeArchive()
{
    HogArchive& hog = services_.hog();
    if (!hog.isOpen() || services_.busy() || !leaveStale())
        return;
    hog.clear();
    frame_.clearFilter();
    services_.setArchiveCommands(false);
    services_.updateMenuStates();
}

void ArchiveCommands::reWriteHog()
{
    HogArchive& hog = services_.hog();
    if (!sortDialog_ || !hog.isOpen() || refusedReadOnly())
        return;
    const QFileInfo archive(pathText(hog.fileName()));
    sortDialog_->setArchiveName(archive.fileName());
    if (services_.dialogs().exec(*sortDialog_) != QDialog::Accepted)
        return;
    const bool written = hog.reWriteHog(sortDialog_->key(), sortDialog_->order());
    if (written)
        frame_.setStatus(tr("Re-write finished: the archive is %1.").arg(archive.absoluteFilePath()));
}

// ---- entry commands ----------------------------------------------------------------

void ArchiveCommands::addFiles()
{
    if (!frame_.readOnly()) {
        std::optional<QStringList> paths = services_.dialogs().openFiles(
            services_.dialogParent(), tr("Add file"), pathText(settings_.lastDir), {allFilter(), hogFilter()});
        const qsizetype n = paths ? paths->size() : 0;
        const HogArchive::ChangeWatch watch(services_.hog());
        for (qsizetype k = 0; k < n && !watch.changedOutside(); ++k) {
            frame_.setStatus(n == 1 ? tr("Adding file...") : tr("Adding file %1 of %2...").arg(k + 1).arg(n));
            // The entry is named after the file's name in Windows-1252, as names are stored; a name
            // already there is asked about, and Cancel leaves this file and the rest out.
            if (addFileAsking((*paths)[k], services_) == AddOutcome::Cancelled)
                break;
        }
    }
    frame_.setStatus(services_.writeRefusal());
}

void ArchiveCommands::extractSelected()
{
    HogArchive& hog = services_.hog();
    Feedback& feedback = services_.feedback();
    const Selection selection = frame_.listSelection();
    // The tool-bar button stays enabled without a selection: then there is nothing to do.
    if (selection.rows.empty()) {
        frame_.setStatus(hog.isOpen() ? tr("Select the entries to extract first (Extract all takes every one).")
                                      : tr("Open an archive first."));
        return;
    }
    feedback.setGaugeMax(100);
    feedback.setGauge(0);
    feedback.showGauge(true);
    std::optional<QString> folder = services_.dialogs().pickFolder(
        services_.dialogParent(), tr("Extract to directory..."), pathText(settings_.lastDir));
    if (folder && !folder->isEmpty()) {
        QString base = *folder;
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
        const int rows = model_.rowCount();
        // The selection as it is once the folder is chosen.
        const Selection chosen = frame_.listSelection();
        const std::vector<int>& selected = chosen.rows;
        const std::vector<std::string>& captions = chosen.captions;
        size_t next = 0;
        const HogArchive::ChangeWatch watch(hog);
        // One open of the archive and one copier for all of them.
        HogArchive::Extraction extraction(hog);
        // The gauge repaints itself when its value changes: it is set once a screen frame
        // (16 ms), not for every entry.
        QElapsedTimer tick;
        tick.start();
        for (int i = 0; i < rows && !watch.changedOutside(); ++i) {
            if (next < selected.size() && selected[next] == i) {
                const std::string& caption = captions[next++];
                if (isSafeEntryFileName(caption))
                    extraction.extract(hog.indexOf(caption), pathBytes(base + fromCp1252(caption)), true);
                else
                    feedback.warning(unsafeEntryNameMessage(caption));
            }
            if (i + 1 == rows || tick.nsecsElapsed() >= 16'000'000) {
                feedback.setGauge(gaugePercent(i, rows));
                tick.restart();
            }
        }
    }
    feedback.showGauge(false);
}

void ArchiveCommands::extractAll()
{
    HogArchive& hog = services_.hog();
    Feedback& feedback = services_.feedback();
    if (!hog.isOpen() || model_.allRows().empty())
        return;
    std::optional<QString> folder = services_.dialogs().pickFolder(
        services_.dialogParent(), tr("Extract all to directory..."), pathText(settings_.lastDir));
    if (!folder || folder->isEmpty())
        return;
    QString base = *folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const std::vector<DirectoryRow> rows = model_.allRows();
    const int n = static_cast<int>(rows.size());
    feedback.setGaugeMax(100);
    feedback.setGauge(0);
    feedback.showGauge(true);
    int written = 0;
    const HogArchive::ChangeWatch watch(hog);
    {
        HogArchive::Extraction extraction(hog);
        for (int i = 0; i < n && !watch.changedOutside(); ++i) {
            const std::string& caption = rows[static_cast<size_t>(i)].caption;
            if (isSafeEntryFileName(caption)) {
                if (extraction.extract(hog.indexOf(caption), pathBytes(base + fromCp1252(caption)), true))
                    ++written;
            } else {
                feedback.warning(unsafeEntryNameMessage(caption));
            }
            feedback.setGauge(gaugePercent(i + 1, n));
            feedback.processEvents();
        }
    }
    feedback.showGauge(false);
    frame_.setStatus(tr("%1 of %2 entries extracted to %3.").arg(written).arg(n).arg(*folder));
}

void ArchiveCommands::renameSelected()
{
    const std::vector<std::string> captions = frame_.listSelection().captions;
    if (captions.empty())
        frame_.setStatus(tr("Select the entry to rename first."));
    if (captions.empty() || refusedReadOnly())
        return;
    // Rows of a directory another program has changed are not acted on further.
    const HogArchive::ChangeWatch watch(services_.hog());
    for (const std::string& caption : captions) {
        if (watch.changedOutside())
            break;
        const QString shown = fromCp1252(caption);
        QString proposal = shown;
        QString answer;
        for (;;) {
            answer = services_.dialogs().input(services_.dialogParent(), tr("Rename"),
                                               tr("Rename ") + shown + tr(" to:"), proposal);
            // Cancel gives the proposal back. A name longer than the games read is said so
            // before anything is written, and asked again with what was typed.
            const std::string name = entryNameFromText(answer);
            if (answer == proposal || name.size() <= GameNameLength)
                break;
            services_.feedback().warning(nameTooLongText(name, name.size()));
            proposal = answer;
        }
        // The first proposal is the lower-case caption: given back, the stored name, whatever
        // its letter case, stays as it is.
        if (answer != shown && entryNameFromText(answer).size() <= GameNameLength)
            renameChecked(caption, entryNameFromText(answer));
    }
}

bool ArchiveCommands::renameChecked(const std::string& caption, const std::string& newName)
{
    HogArchive& hog = services_.hog();
    const std::string refusal = hog.nameTakenText(hog.indexOf(caption), newName);
    if (!refusal.empty()) {
        services_.feedback().warning(refusal);
        return false;
    }
    return hog.renameEntry(caption, newName);
}

void ArchiveCommands::deleteSelected()
{
    const Selection selection = frame_.listSelection();
    if (selection.rows.empty())
        frame_.setStatus(tr("Select the entries to delete first."));
    if (selection.rows.empty() || refusedReadOnly())
        return;
    HogArchive& hog = services_.hog();
    const int k = selection.rows.front();
    const std::vector<std::string>& captions = selection.captions;
    const HogArchive::ChangeWatch watch(hog);
    for (auto it = captions.rbegin(); it != captions.rend() && !watch.changedOutside(); ++it)
        hog.deleteEntry(*it);
    if (watch.changedOutside())
        return;
    // The row that now stands where the first deleted one stood, or the last row when the
    // deleted ones were at the end: never one far away, which a second Del would delete.
    const int count = model_.rowCount();
    if (count == 0)
        return;
    frame_.selectListRow(std::min(k, count - 1));
}

void ArchiveCommands::undeleteEntries()
{
    if (!undeleteDialog_ || refusedReadOnly())
        return;
    undeleteDialog_->execute();
}

void ArchiveCommands::showProperties()
{
    const int row = frame_.listSelection().focusedRow;
    if (row < 0 || !propertiesDialog_)
        return;
    propertiesDialog_->showProperties(model_.caption(row));
}

} // namespace tarkun::gui
