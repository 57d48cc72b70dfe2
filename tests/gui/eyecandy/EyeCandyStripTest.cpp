#include "gui/eyecandy/EyeCandyStrip.h"

#include "TestApp.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tarkun::gui {
namespace {

class ShowBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(320, 200);
        // Without margins the strip gets the full window width, so the tests can expect exactly
        // 320 and later 500.
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
        box = new EyeCandyStrip([this](const QString& s) { statuses << s; }, &window, random);
        layout->addWidget(box);
        window.show();
    }

    // Stays the first member: a QApplication must exist before the QWidget below is constructed.
    QApplication& app = test::testApp();
    Random random{42};
    QWidget window;
    EyeCandyStrip* box = nullptr;
    QStringList statuses;
};

TEST_F(ShowBoxTest, OffCostsNothingAndShowsNothing)
{
    EXPECT_EQ(box->height(), 25);
    box->setRunning(false);
    EXPECT_TRUE(box->isHidden());
    EXPECT_FALSE(box->timer().isActive());
    const auto before = box->gizmo().particles_;
    const uint32_t state = random.state();
    for (int i = 0; i < 2000; ++i)
        box->tick();
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(random.state(), state);
    EXPECT_EQ(box->gizmo().particles_[0].y, before[0].y);
}

TEST_F(ShowBoxTest, RunningTicksStepDrawAndAnnounceSwitches)
{
    box->setRunning(true);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->timer().isActive());
    EXPECT_EQ(box->timer().interval(), 20);
    EXPECT_EQ(box->gizmo().width, 320); // follows the first layout

    box->gizmo().particles_[0] = {10, 5, 0xFFFFFF, 2, 3};
    box->tick();
    EXPECT_EQ(box->picture().size(), QSize(320, 25));
    EXPECT_EQ(box->picture().pixel(12, 8), qRgb(255, 255, 255));

    for (int i = 0; i < 3000 && statuses.size() < 40; ++i)
        box->tick();
    EXPECT_TRUE(statuses.contains("Oh no! It's snowing!"));
    EXPECT_TRUE(statuses.contains("Ack! Bouncing balls!"));
    for (const QString& s : statuses)
        EXPECT_TRUE(s == "Oh no! It's snowing!" || s == "Ack! Bouncing balls!") << s.toStdString();
}

TEST_F(ShowBoxTest, WidthFollowsTheWindowAndPictureAtNextTick)
{
    box->setRunning(true);
    box->tick();
    window.resize(500, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->gizmo().width, 500);
    EXPECT_EQ(box->gizmo().height, 25);
    EXPECT_EQ(box->picture().width(), 320);
    box->tick();
    EXPECT_EQ(box->picture().size(), QSize(500, 25));
}

TEST_F(ShowBoxTest, SwitchingOnAgainResumesWhereParticlesStood)
{
    box->setRunning(true);
    for (int i = 0; i < 10; ++i)
        box->tick();
    box->setRunning(false);
    const auto stood = box->gizmo().particles_;
    box->tick();
    box->setRunning(true);
    for (size_t i = 0; i < stood.size(); ++i) {
        EXPECT_EQ(box->gizmo().particles_[i].x, stood[i].x);
        EXPECT_EQ(box->gizmo().particles_[i].y, stood[i].y);
    }
}

} // namespace
} // namespace tarkun::gui
