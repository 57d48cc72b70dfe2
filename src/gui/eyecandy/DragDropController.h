#pragma once
// Drag and drop between the file list and the desktop. Files dropped on the list (a
// text/uri-list of local files) are added to the open archive; selected entries dragged
// out are first extracted into a private folder under the temporary folder and offered
// to the drop target as a list of files to move.

#include "gui/common/MainServices.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QAbstractItemView;
class QMimeData;

namespace tarkun::gui {

// The drop handler: adds each path whose file-name part is not yet an entry (compared
// without case), with progress texts and a gauge counting files. A path that cannot be
// added is reported and the others still go in; the gauge is hidden, its maximum set
// back to 100 and the list refilled once at the end, whatever happened.
void handleDroppedFiles(const QStringList& paths, MainServices& services);

// Local file paths of a drop, in the order given; empty when the data holds no file list.
QStringList droppedPaths(const QMimeData& data);

// Folder that receives the copies of dragged-out entries: made once per run, owner-only,
// inside the system's temporary folder; ends with "/". Empty when it cannot be made.
std::string dragOutFolder();

// Extracts the entries named by the row captions (lower-case names, as shown) into
// dragOutFolder() under those captions, replacing files of the same name, and returns the
// data to offer: the extracted files' URLs, the only format. Captions that are not a plain
// file name are reported and skipped. Never null; files lists the paths written.
QMimeData* prepareDragOut(const QStringList& captions, MainServices& services,
                          std::vector<std::string>* files = nullptr);

// How a drag loop ended.
enum class DragResult { Dropped, Cancelled, OutOfMemory, Failed };

class DragDropController : public QObject {
    Q_OBJECT
public:
    using Captions = std::function<QStringList()>;
    // Runs the desktop's drag loop with the data (moving only) and takes ownership of the
    // data; the default uses QDrag.
    using DragLoop = std::function<DragResult(QMimeData* data, QWidget* source)>;

    // selectedCaptions gives the captions of the selected rows, in list order.
    DragDropController(MainServices& services, Captions selectedCaptions, QObject* parent = nullptr);

    // Makes the view a drop target and a drag source. May be called for several views
    // (a list view and a tree view over one model).
    void install(QAbstractItemView* view);

    // Replaces the drag loop (tests).
    void setDragLoop(DragLoop loop) { dragLoop_ = std::move(loop); }

    bool dragArmed() const { return armed_; }

    // One drag-out from source, as the first movement with the left button held starts it.
    void startDragOut(QWidget* source);

    // Drag events from one of our own views are refused: the list is no target for its
    // own entries' temporary copies.
    bool isOurView(const QObject* object) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainServices& services_;
    Captions captions_;
    DragLoop dragLoop_;
    std::vector<QPointer<QAbstractItemView>> views_;
    bool armed_ = false;
    bool dragging_ = false;
};

} // namespace tarkun::gui
