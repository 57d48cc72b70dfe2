// The Check briefing command of the real main window runs the checker window.
#include "briefing/codec/TxbCodec.h"
#include "gui/briefing/checker/BriefingChecker.h"
#include "gui/main/MainWindowFixture.h"

#include <QPlainTextEdit>
#include <QTest>

namespace tarkun::test {
namespace {

gui::BriefingChecker* checkerWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<gui::BriefingChecker*>(w))
            return c;
    return nullptr;
}

class CheckBriefingCommand : public MainWindowTest {};

TEST_F(CheckBriefingCommand, ChecksTheFirstSelectedBriefing)
{
    start();
    open(archive("demo.hog", {{"A.PCX", "p"}, {"DEMO.TXB", encodeTxb("$S1\r\n$ZA.PCX\r\n")}}));
    gui::BriefingChecker* checker = checkerWindow();
    ASSERT_NE(checker, nullptr);

    select({0, 1}); // the first selected row is not a briefing: nothing happens
    form->checkBriefing();
    EXPECT_FALSE(checker->isVisible());

    select({1});
    form->checkBriefing();
    EXPECT_TRUE(checker->isVisible());
    EXPECT_EQ(checker->reportText_->toPlainText(),
              "Opening TXB file...\nTXB file opened.\nAnalyzing sections...\nSection 1 found.\n"
              "Low-Res background found.\nError: High-Res background AB.PCX not found in hogfile.\n"
              "Number of sections: 1\nTotal number of pages: 1");
    EXPECT_TRUE(form->isEnabled()); // modeless: the main window stays usable
    QTest::keyClick(checker->reportText_, Qt::Key_Escape); // closes it, as it closes the dialogs
    EXPECT_FALSE(checker->isVisible());
}

} // namespace
} // namespace tarkun::test
