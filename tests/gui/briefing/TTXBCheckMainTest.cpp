// The Check briefing command of the real main window runs the checker window.
#include "briefing/TXBCodec.h"
#include "gui/briefing/TTXBCheck.h"
#include "gui/main/MainFormFixture.h"

#include <QPlainTextEdit>

namespace tarkun::test {
namespace {

gui::TTXBCheck* CheckerWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<gui::TTXBCheck*>(w))
            return c;
    return nullptr;
}

class CheckBriefingCommand : public MainFormTest {};

TEST_F(CheckBriefingCommand, ChecksTheFirstSelectedBriefing)
{
    Start();
    Open(Archive("demo.hog", {{"A.PCX", "p"}, {"DEMO.TXB", EncodeTXB("$S1\r\n$ZA.PCX\r\n")}}));
    gui::TTXBCheck* checker = CheckerWindow();
    ASSERT_NE(checker, nullptr);

    Select({0, 1}); // the first selected row is not a briefing: nothing happens
    form->Checkbriefingfile1Click();
    EXPECT_FALSE(checker->isVisible());

    Select({1});
    form->Checkbriefingfile1Click();
    EXPECT_TRUE(checker->isVisible());
    EXPECT_EQ(checker->MainMemo->toPlainText(),
              "Opening TXB file...\nTXB file opened.\nAnalyzing sections...\nSection 1 found.\n"
              "Low-Res background found.\nError: High-Res background AB.PCX not found in hogfile.\n"
              "Number of sections: 1\nTotal number of pages: 1");
    EXPECT_TRUE(form->isEnabled()); // modeless: the main window stays usable
    checker->close();
}

} // namespace
} // namespace tarkun::test
