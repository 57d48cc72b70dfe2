#include "gui/eyecandy/DragDropController.h"

#include "gui/common/Dialogs.h"
#include "gui/common/EntryAdding.h"

#include "gui/common/TextCodec.h"
#include "common/File.h"
#include "common/UserText.h"
#include "hog/NameHelpers.h"

#include <QAbstractItemView>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace tarkun::gui {

namespace {

// Hides the gauge, puts its maximum back, refills the list and clears the status text
// however the drop handler leaves.
class DropCleanup {
public:
    explicit DropCleanup(MainServices& services) : services_(services) {}
    ~DropCleanup()
    {
        Feedback& fb = services_.feedback();
        fb.showGauge(false);
        fb.setGaugeMax(100);
        fb.setStatus("");
    }
    DropCleanup(const DropCleanup&) = delete;
    DropCleanup& operator=(const DropCleanup&) = delete;

private:
    MainServices& services_;
};

DragResult runQtDrag(QMimeData* data, QWidget* source)
{
    // Not deleted here: the drop target may ask for the data after exec() has returned,
    // and the platform's drag code releases the object once the transfer is finished.
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::MoveAction);
    return action == Qt::IgnoreAction ? DragResult::Cancelled : DragResult::Dropped;
}

} // namespace

void handleDroppedFiles(const QStringList& paths, MainServices& services)
{
    Feedback& fb = services.feedback();
    HogArchive& hog = services.hog();
    // One archive dropped: opened, or added as an entry when the user says so.
    if (paths.size() == 1 && looksLikeArchive(paths.front())) {
        const std::string path = pathBytes(paths.front());
        if (!hog.isOpen()) {
            services.openArchivePath(path);
            return;
        }
        const int answer = services.dialogs().choose(
            services.dialogParent(),
            QStringLiteral("%1 is a HOG file.\n\nOpen it in place of %2, or add it to %2 as an entry?")
                .arg(paths.front(), QFile::decodeName(QByteArray::fromStdString(fileNamePart(hog.fileName())))),
            {QStringLiteral("&Open"), QStringLiteral("&Add as entry"), QStringLiteral("Cancel")});
        if (answer == 0)
            services.openArchivePath(path);
        if (answer != 1)
            return;
    }
    if (!hog.isOpen()) {
        fb.warning(userText("drop.noArchive", "You don't have an open HOG to put that in."));
        return;
    }
    if (const QString refusal = services.writeRefusal(); !refusal.isEmpty()) {
        fb.warning(refusal.toStdString());
        return;
    }

    const int n = static_cast<int>(paths.size());
    const std::string count = std::to_string(n);
    DropCleanup cleanup(services);
    fb.setStatus(userText("drop.adding", "Adding files..."));
    fb.setGaugeMax(n);
    fb.setGauge(0);
    fb.showGauge(true);
    fb.processEvents();
    fb.setStatus(userText("drop.addingCount", "Adding %1 files...").arg(count));

    const HogArchive::ChangeWatch watch(hog);
    for (int k = 0; k < n && !watch.changedOutside(); ++k) {
        fb.setStatus(userText("drop.addingFile", "Adding file %1 out of %2 files...").arg(k + 1, count));
        fb.setGauge(k);
        // A name already there is asked about; Cancel leaves this file and the rest out.
        if (addFileAsking(paths[k], services) == AddOutcome::Cancelled)
            break;
    }
}

QStringList droppedPaths(const QMimeData& data)
{
    QStringList paths;
    if (!data.hasUrls())
        return paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

std::string dragOutFolder()
{
    static std::string folder;
    // Still ours: a real folder (not a link put in its place after a clean-up of the
    // temporary folder), owned by us and closed to others.
    struct stat st {};
    if (!folder.empty() && ::lstat(folder.substr(0, folder.size() - 1).c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 077) == 0)
        return folder;
    std::string pattern = tempFolder() + "tarkun-drag-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    folder = pattern + "/";
    return folder;
}

QMimeData* prepareDragOut(const QStringList& captions, MainServices& services,
                          std::vector<std::string>* files)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    Feedback& fb = services.feedback();
    if (!captions.isEmpty()) {
        const std::string folder = dragOutFolder();
        if (folder.empty()) {
            const int err = errno;
            fb.error(userText("drop.folderFailed", "Cannot create a folder in %1: %2").arg(tempFolder(), std::strerror(err)));
        } else {
            // One open of the archive for all of them.
            HogArchive& hog = services.hog();
            HogArchive::Extraction extraction(hog);
            for (const QString& caption : captions) {
                const std::string name = toCp1252(caption);
                if (!isSafeEntryFileName(name)) {
                    fb.warning(unsafeEntryNameMessage(name));
                    continue;
                }
                const std::string path = folder + pathBytes(caption);
                if (extraction.extract(hog.indexOf(name), path, false)) {
                    urls << QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
                    if (files)
                        files->push_back(path);
                }
            }
        }
    }
    data->setUrls(urls);
    return data;
}

DragDropController::DragDropController(MainServices& services, Captions selectedCaptions, QObject* parent)
    : QObject(parent), services_(services), captions_(std::move(selectedCaptions)), dragLoop_(runQtDrag)
{
}

void DragDropController::install(QAbstractItemView* view)
{
    if (!view)
        return;
    views_.emplace_back(view);
    // The view's own drag machinery only serves its press handling (a press on a selected
    // row keeps a multiple selection); the drags and drops themselves are handled here.
    view->setDragEnabled(true);
    view->setAcceptDrops(true);
    view->viewport()->setAcceptDrops(true);
    view->viewport()->installEventFilter(this);
}

bool DragDropController::isOurView(const QObject* object) const
{
    if (!object)
        return false;
    for (const auto& view : views_) {
        if (view && (object == view.data() || object == view->viewport()))
            return true;
    }
    return false;
}

bool DragDropController::eventFilter(QObject* watched, QEvent* event)
{
    if (!isOurView(watched))
        return QObject::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (isOurView(e->source()) || services_.busy()) {
            e->ignore();
            return true;
        }
        e->setDropAction((e->possibleActions() & Qt::CopyAction) ? Qt::CopyAction : e->proposedAction());
        e->accept();
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QStringList paths = isOurView(e->source()) || !e->mimeData() || services_.busy()
                                      ? QStringList()
                                      : droppedPaths(*e->mimeData());
        if (paths.isEmpty()) {
            e->ignore();
            return true;
        }
        e->setDropAction((e->possibleActions() & Qt::CopyAction) ? Qt::CopyAction : e->proposedAction());
        e->accept();
        // Handled once the desktop has its answer: the handler shows progress and may
        // show messages, which must not keep the dragging program waiting.
        QTimer::singleShot(0, this, [this, paths] { handleDroppedFiles(paths, services_); });
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        armed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        return false;
    case QEvent::MouseButtonRelease:
        armed_ = false;
        return false;
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        widget->unsetCursor();
        if (!(e->buttons() & Qt::LeftButton))
            return false;
        if (armed_ && !dragging_)
            startDragOut(widget);
        // Not armed (another button was pressed last): the view must not start a drag
        // of its own, which would offer something other than a list of files.
        return true;
    }
    default:
        return false;
    }
}

void DragDropController::startDragOut(QWidget* source)
{
    dragging_ = true;
    if (source)
        source->setCursor(Qt::DragMoveCursor);
    DragResult result = DragResult::Failed;
    try {
        QMimeData* data = prepareDragOut(captions_ ? captions_() : QStringList(), services_);
        result = dragLoop_(data, source);
    } catch (const std::bad_alloc&) {
        result = DragResult::OutOfMemory;
    } catch (const std::exception&) {
        result = DragResult::Failed;
    }
    if (result == DragResult::OutOfMemory)
        services_.feedback().error(userText("drag.outOfMemory", "Out of memory"));
    else if (result == DragResult::Failed)
        services_.feedback().error(userText("drag.failed", "Something bad happened"));
    // The button's release went to the drag loop.
    armed_ = false;
    dragging_ = false;
    if (source)
        source->unsetCursor();
}

} // namespace tarkun::gui
