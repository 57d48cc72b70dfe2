#include "briefing/codec/TxbCodec.h"
#include "gui/briefing/checker/BriefingChecker.h"
#include "gui/GuiTestApp.h"
#include "support/FakeMainServices.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace tarkun {
namespace {

QApplication& App()
{
    return test::testModeApp("test_gui_briefing_checker");
}

class BriefingCheckerTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::unique_ptr<test::FakeMainServices> owned = (App(), std::make_unique<test::FakeMainServices>());
    test::FakeMainServices& services = *owned;
    std::unique_ptr<gui::BriefingChecker> window;

    void SetUp() override
    {
        App();
        const std::string path = dir.file("demo.hog");
        test::writeFile(path, test::hogBytes({{"DEMO.TXB", encodeTxb("$S1\r\n$ZBRIEF01.PCX\r\n$P\r\n$S50\r\n")},
                                              {"BRIEF01.PCX", "l"},
                                              {"OTHER.TXB", encodeTxb("$S0\r\n")}}));
        ASSERT_TRUE(services.archive.openHog(path));
        services.recorder = test::RecordingFeedback();
        window = std::make_unique<gui::BriefingChecker>(services, nullptr);
    }
};

TEST_F(BriefingCheckerTest, ShowsTheReportInAModelessWindowOfTheDesignedSize)
{
    window->checkBriefing("demo.txb");
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), "TXBCheck");
    EXPECT_EQ(window->frameGeometry().size(), QSize(344, 322));
    EXPECT_EQ(window->reportText_->toPlainText(),
              "Opening TXB file...\nTXB file opened.\nAnalyzing sections...\nSection 1 found.\n"
              "Low-Res background found.\nError: High-Res background BRIEF01B.PCX not found in hogfile.\n"
              "Section 50 found.\nNumber of sections: 2\nTotal number of pages: 3");
    EXPECT_EQ(window->reportText_->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(window->infoBar_->objectName(), "InfoBar");
    EXPECT_EQ(window->progressBar_->minimum(), 0);
    EXPECT_EQ(window->progressBar_->maximum(), 100);
    EXPECT_TRUE(window->progressBar_->isHidden());
    EXPECT_EQ(services.recorder.gaugeShown, (std::vector<bool>{true, false})); // the main window's gauge
}

TEST_F(BriefingCheckerTest, EachCheckStartsAfreshAndOtherNamesDoNothing)
{
    window->checkBriefing("nothere.txb");
    window->checkBriefing("brief01.pcx");
    EXPECT_FALSE(window->isVisible());

    window->checkBriefing("demo.txb");
    window->checkBriefing("other.txb");
    EXPECT_EQ(window->reportText_->toPlainText(),
              "Opening TXB file...\nTXB file opened.\nAnalyzing sections...\n"
              "Error: Section found, but section number unattainable.\nNumber of sections: 0\n"
              "Total number of pages: 0");
}

} // namespace
} // namespace tarkun
