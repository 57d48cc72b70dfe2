// Drops on the file list and drags out of it, in each of the four view styles.

#include "MainWindowFixture.h"

#include "gui/eyecandy/DragDropController.h"

#include <QAbstractItemView>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

namespace tarkun::test {
namespace {

TEST_F(MainWindowTest, DropsAndDragOutWorkInEveryViewStyle)
{
    const std::string path = archive("styles.hog", {{"A.TXT", "alpha"}});
    // The style comes back from the settings: a user who picked Large Icons once.
    writeIni("DisplayFormat=1\r\n");
    start({QString::fromStdString(path)});
    QList<QUrl> offered;
    form->dragDrop()->setDragLoop([&](QMimeData* data, QWidget*) {
        offered = data->urls();
        delete data;
        return gui::DragResult::Dropped;
    });
    for (int style : {1, 2, 3, 4, 1}) {
        SCOPED_TRACE(style);
        form->setViewStyle(style);
        QAbstractItemView* view = form->mainView()->currentView();
        ASSERT_TRUE(view->isVisible());
        EXPECT_TRUE(view->viewport()->acceptDrops());
        EXPECT_TRUE(view->dragEnabled());

        // A file dropped from the desktop is added.
        const std::string name = "drop" + std::to_string(style) + std::to_string(form->listModel()->rowCount()) + ".txt";
        const std::string file = dir.file(name);
        writeFile(file, "dropped");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter); // a drop goes where the drag entered
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        QApplication::processEvents();
        const std::vector<std::string> rows = captions();
        EXPECT_NE(std::find(rows.begin(), rows.end(), name), rows.end());

        // The selected row is dragged out as a file.
        select({0});
        offered.clear();
        const QPoint at = view->visualRect(form->listModel()->index(0, 0)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        QMouseEvent move(QEvent::MouseMove, at + QPoint(1, 0), view->viewport()->mapToGlobal(at + QPoint(1, 0)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        ASSERT_EQ(offered.size(), 1);
        EXPECT_EQ(readFile(offered[0].toLocalFile().toStdString()), "alpha");
    }
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(QStringLiteral("|")).toStdString();
}

} // namespace
} // namespace tarkun::test
