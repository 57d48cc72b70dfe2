// A level's map in the preview pane: its buttons, drag, wheel and fit key change what the core
// draws, and the pane shows exactly the core's picture.

#include "gui/main/MainWindowFixture.h"
#include "gui/preview/EntryPreview.h"
#include "gui/preview/LevelMapPanel.h"
#include "gui/preview/LevelMapView.h"
#include "gui/preview/PictureView.h"
#include "support/LevelWriter.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>

#include <cmath>

namespace tarkun::test {
namespace {

class LevelMapPreview : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        start();
        open(archive("m.hog", {{"LEVEL01.RL2", writeLevel(twoSegmentLevel())},
                               {"CUT.RDL", writeLevel(twoSegmentLevel(true)).substr(0, 200)}}));
        select({0});
        actionNamed(*form, "PreviewPane1")->trigger();
    }
    gui::EntryPreview& pane() { return *form->entryPreview(); }
    gui::LevelMapView& view() { return *pane().levelMap_->view_; }
};

TEST_F(LevelMapPreview, PaneShowsTheMapAndItsControlsMoveTheCamera)
{
    ASSERT_EQ(pane().pages_->currentWidget(), pane().levelMap_);
    EXPECT_EQ(pane().description_->text(), "Descent II level, 2 segment(s), 1 robot(s), 1 exit(s)");
    EXPECT_TRUE(pane().levelMap_->legend_->text().contains("player start"));
    gui::LevelMapView& v = view();
    EXPECT_EQ(v.map().edges.size(), 20u);
    // What is painted is the core's picture of the camera.
    const QImage shown = v.grab().toImage().convertToFormat(QImage::Format_RGBA8888);
    EXPECT_EQ(shown, gui::toQImage(v.picture()).convertToFormat(QImage::Format_RGBA8888));

    pane().levelMap_->isoButton_->click();
    EXPECT_DOUBLE_EQ(v.camera().yaw, cameraFor(MapView::Iso).yaw);
    pane().levelMap_->sideButton_->click();
    EXPECT_DOUBLE_EQ(v.camera().yaw, cameraFor(MapView::Side).yaw);

    const QPoint middle(v.width() / 2, v.height() / 2);
    QTest::mousePress(&v, Qt::LeftButton, {}, middle);
    QTest::mouseMove(&v, middle + QPoint(30, 10));
    QTest::mouseRelease(&v, Qt::LeftButton, {}, middle + QPoint(30, 10));
    EXPECT_NEAR(v.camera().yaw, cameraFor(MapView::Side).yaw + 0.3, 1e-9);
    EXPECT_NEAR(v.camera().pitch, 0.1, 1e-9);

    QWheelEvent wheel(QPointF(middle), v.mapToGlobal(QPointF(middle)), {}, {0, 240}, Qt::NoButton, {}, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&v, &wheel);
    EXPECT_NEAR(v.camera().zoom, 1.5625, 1e-9);
    v.setFocus();
    QTest::keyClick(&v, Qt::Key_F);
    EXPECT_DOUBLE_EQ(v.camera().zoom, 1);
    EXPECT_DOUBLE_EQ(v.camera().panX, 0);
}

TEST_F(LevelMapPreview, ADamagedLevelIsNamedAsSuch)
{
    select({1});
    ASSERT_EQ(pane().pages_->currentWidget(), pane().message_);
    EXPECT_TRUE(pane().message_->text().startsWith("CUT.RDL is a damaged level: the file is cut off in the segments (2)"))
        << pane().message_->text().toStdString();
}

} // namespace
} // namespace tarkun::test
