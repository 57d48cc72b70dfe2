#include "briefing/TXBCodec.h"
#include "gui/briefing/TTXBCheck.h"
#include "support/FakeMainServices.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace tarkun {
namespace {

QApplication& App()
{
    // QApplication keeps references to argc and argv, so both are static and live as long as it
    // does.
    static int argc = 1;
    static char name[] = "test_gui_briefing";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        QStandardPaths::setTestModeEnabled(true);
        return new QApplication(argc, argv);
    }();
    return *app;
}

class TXBCheckTest : public ::testing::Test {
protected:
    test::TTempDir dir;
    // Runs before SetUp, so App() is called here, ahead of the services.
    std::unique_ptr<test::TFakeMainServices> owned = (App(), std::make_unique<test::TFakeMainServices>());
    test::TFakeMainServices& services = *owned;
    std::unique_ptr<gui::TTXBCheck> window;

    void SetUp() override
    {
        App();
        const std::string path = dir.File("demo.hog");
        // DEMO.TXB names a low-res picture whose high-res partner BRIEF01B.PCX is not stored;
        // OTHER.TXB has a section number of 0.
        test::WriteFile(path, test::HogBytes({{"DEMO.TXB", EncodeTXB("$S1\r\n$ZBRIEF01.PCX\r\n$P\r\n$S50\r\n")},
                                              {"BRIEF01.PCX", "l"},
                                              {"OTHER.TXB", EncodeTXB("$S0\r\n")}}));
        ASSERT_TRUE(services.Archive.OpenHog(path));
        services.ShowDirectory();
        // Drops whatever was recorded while the archive was opened and listed.
        services.Recorder = test::TRecordingFeedback();
        window = std::make_unique<gui::TTXBCheck>(services, nullptr);
    }
};

TEST_F(TXBCheckTest, ShowsTheReportInAModelessWindowOfTheDesignedSize)
{
    window->CheckBriefing("demo.txb");
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), "TXBCheck");
    EXPECT_EQ(window->frameGeometry().size(), QSize(344, 322));
    // $S1, $P and $S50 start one page each, which gives the 3.
    EXPECT_EQ(window->MainMemo->toPlainText(),
              "Opening TXB file...\nTXB file opened.\nAnalyzing sections...\nSection 1 found.\n"
              "Low-Res background found.\nError: High-Res background BRIEF01B.PCX not found in hogfile.\n"
              "Section 50 found.\nNumber of sections: 2\nTotal number of pages: 3");
    EXPECT_EQ(window->MainMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(window->InfoBar->objectName(), "InfoBar");
    EXPECT_EQ(window->ProgressBar1->minimum(), 0);
    EXPECT_EQ(window->ProgressBar1->maximum(), 100);
    EXPECT_TRUE(window->ProgressBar1->isHidden());
    EXPECT_EQ(services.Recorder.GaugeShown, (std::vector<bool>{true, false})); // the main window's gauge
}

TEST_F(TXBCheckTest, EachCheckStartsAfreshAndOtherNamesDoNothing)
{
    window->CheckBriefing("nothere.txb");
    // Stored in the archive, but not a briefing.
    window->CheckBriefing("brief01.pcx");
    EXPECT_FALSE(window->isVisible());

    window->CheckBriefing("demo.txb");
    window->CheckBriefing("other.txb");
    // Nothing of the first report remains.
    EXPECT_EQ(window->MainMemo->toPlainText(),
              "Opening TXB file...\nTXB file opened.\nAnalyzing sections...\n"
              "Error: Section found, but section number unattainable.\nNumber of sections: 0\n"
              "Total number of pages: 0");
}

} // namespace
} // namespace tarkun
