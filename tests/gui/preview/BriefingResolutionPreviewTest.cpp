// The briefing preview's choice of the game's screen: 320 x 200 or 640 x 480.

#include "briefing/codec/TxbCodec.h"
#include "gui/main/MainWindowFixture.h"
#include "gui/preview/BriefingPreview.h"
#include "gui/preview/PictureView.h"

#include <QComboBox>
#include <QLabel>

namespace tarkun::test {
namespace {

TEST_F(MainWindowTest, BriefingPreviewLaysPagesOutAt640By480OnRequest)
{
    start();
    open(archive("m.hog", {{"M.TXB", encodeTxb("$S1\r\n$D1 x.pcx 0 3 20 22 257 177\r\n$Zx.pcx\r\nHello\r\n")}}));
    gui::BriefingPreview& preview = *form->briefingPreview();
    preview.showBriefing("M.TXB");
    EXPECT_EQ(preview.canvas_->image().size(), QSize(320, 200));
    EXPECT_EQ(preview.briefingLayout().sections.front().pages.front().box.y, 22);

    preview.resolutionBox_->setCurrentIndex(1);
    emit preview.resolutionBox_->activated(1);
    EXPECT_EQ(preview.canvas_->image().size(), QSize(640, 480));
    EXPECT_EQ(preview.briefingLayout().sections.front().pages.front().box.y, 52);
    EXPECT_TRUE(preview.notes_->text().contains("FONT3-1H.FNT is not in the archive")) << preview.notes_->text().toStdString();
    EXPECT_TRUE(preview.notes_->text().contains("the lines may break elsewhere in the game"));
    preview.close();
}

} // namespace
} // namespace tarkun::test
