#include "gui/eyecandy/TDragDropController.h"

#include "gui/common/TextCodec.h"
#include "common/TFile.h"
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

std::string PathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Hides the gauge, puts its maximum back, refills the list and clears the status text
// however the drop handler leaves.
class TDropCleanup {
public:
    explicit TDropCleanup(TMainServices& services) : services_(services) {}
    ~TDropCleanup()
    {
        TFeedback& fb = services_.Feedback();
        fb.ShowGauge(false);
        fb.SetGaugeMax(100);
        services_.ShowDirectory();
        fb.SetStatus("");
    }
    TDropCleanup(const TDropCleanup&) = delete;
    TDropCleanup& operator=(const TDropCleanup&) = delete;

private:
    TMainServices& services_;
};

TDragResult RunQtDrag(QMimeData* data, QWidget* source)
{
    // Not deleted here: the drop target may ask for the data after exec() has returned,
    // and the platform's drag code releases the object once the transfer is finished.
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::MoveAction);
    return action == Qt::IgnoreAction ? TDragResult::Cancelled : TDragResult::Dropped;
}

} // namespace

void HandleDroppedFiles(const QStringList& paths, TMainServices& services)
{
    TFeedback& fb = services.Feedback();
    THogFile& hog = services.Hog();
    if (!hog.IsOpen()) {
        fb.Warning("You don't have an open HOG to put that in.");
        return;
    }

    const int n = static_cast<int>(paths.size());
    const std::string count = std::to_string(n);
    TDropCleanup cleanup(services);
    fb.SetStatus("Adding files...");
    fb.SetGaugeMax(n);
    fb.SetGauge(0);
    fb.ShowGauge(true);
    fb.ProcessEvents();
    fb.SetStatus("Adding " + count + " files...");

    hog.ChangedOutside = false;
    for (int k = 0; k < n && !hog.ChangedOutside; ++k) {
        fb.SetStatus("Adding file " + std::to_string(k + 1) + " out of " + count + " files...");
        fb.SetGauge(k);
        // The file itself is opened by its path in this system's encoding.
        const std::string name = EntryNameForFile(paths[k]);
        try {
            if (hog.IndexOf(name) == -1)
                hog.AddFromStream(TFile(PathBytes(paths[k]), TFile::Mode::Read), name); // reports its own failures
            else
                fb.Warning("File " + name + " already exists.");
        } catch (const std::exception& e) {
            fb.Error(e.what());
        }
    }
}

QStringList DroppedPaths(const QMimeData& data)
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

std::string DragOutFolder()
{
    static std::string folder;
    // Still ours: a real folder (not a link put in its place after a clean-up of the
    // temporary folder), owned by us and closed to others.
    struct stat st {};
    if (!folder.empty() && ::lstat(folder.substr(0, folder.size() - 1).c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 077) == 0)
        return folder;
    std::string pattern = TempFolder() + "tarkun-drag-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    folder = pattern + "/";
    return folder;
}

QMimeData* PrepareDragOut(const QStringList& captions, TMainServices& services,
                          std::vector<std::string>* files)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    TFeedback& fb = services.Feedback();
    if (!captions.isEmpty()) {
        const std::string folder = DragOutFolder();
        if (folder.empty()) {
            const int err = errno;
            fb.Error("Cannot create a folder in " + TempFolder() + ": " + std::strerror(err));
        } else {
            // One open of the archive for all of them.
            THogFile& hog = services.Hog();
            THogFile::TExtraction extraction(hog);
            for (const QString& caption : captions) {
                const std::string name = ToCp1252(caption);
                if (!IsSafeEntryFileName(name)) {
                    fb.Warning(UnsafeEntryNameMessage(name));
                    continue;
                }
                const std::string path = folder + PathBytes(caption);
                if (extraction.Extract(hog.IndexOf(name), path, false)) {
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

TDragDropController::TDragDropController(TMainServices& services, TCaptions selectedCaptions, QObject* parent)
    : QObject(parent), services_(services), captions_(std::move(selectedCaptions)), dragLoop_(RunQtDrag)
{
}

void TDragDropController::Install(QAbstractItemView* view)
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

bool TDragDropController::IsOurView(const QObject* object) const
{
    if (!object)
        return false;
    for (const auto& view : views_) {
        if (view && (object == view.data() || object == view->viewport()))
            return true;
    }
    return false;
}

bool TDragDropController::eventFilter(QObject* watched, QEvent* event)
{
    if (!IsOurView(watched))
        return QObject::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (IsOurView(e->source()) || services_.Busy()) {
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
        const QStringList paths = IsOurView(e->source()) || !e->mimeData() || services_.Busy()
                                      ? QStringList()
                                      : DroppedPaths(*e->mimeData());
        if (paths.isEmpty()) {
            e->ignore();
            return true;
        }
        e->setDropAction((e->possibleActions() & Qt::CopyAction) ? Qt::CopyAction : e->proposedAction());
        e->accept();
        // Handled once the desktop has its answer: the handler shows progress and may
        // show messages, which must not keep the dragging program waiting.
        QTimer::singleShot(0, this, [this, paths] { HandleDroppedFiles(paths, services_); });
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
            StartDragOut(widget);
        // Not armed (another button was pressed last): the view must not start a drag
        // of its own, which would offer something other than a list of files.
        return true;
    }
    default:
        return false;
    }
}

void TDragDropController::StartDragOut(QWidget* source)
{
    dragging_ = true;
    if (source)
        source->setCursor(Qt::DragMoveCursor);
    TDragResult result = TDragResult::Failed;
    try {
        QMimeData* data = PrepareDragOut(captions_ ? captions_() : QStringList(), services_);
        result = dragLoop_(data, source);
    } catch (const std::bad_alloc&) {
        result = TDragResult::OutOfMemory;
    } catch (const std::exception&) {
        result = TDragResult::Failed;
    }
    if (result == TDragResult::OutOfMemory)
        services_.Feedback().Error("Out of memory");
    else if (result == TDragResult::Failed)
        services_.Feedback().Error("Something bad happened");
    // The button's release went to the drag loop.
    armed_ = false;
    dragging_ = false;
    if (source)
        source->unsetCursor();
}

} // namespace tarkun::gui
