// The main window's briefing-editor and gallery commands reach their windows.
#include "briefing/TXBCodec.h"
#include "gui/main/MainFormFixture.h"
#include "gui/txbedit/TTXBEdit.h"
#include "gui/txbedit/TTXBEditor.h"

namespace tarkun::test {
namespace {

class ToolCommands : public MainFormTest {};

TEST_F(ToolCommands, EditAndAddBriefingOpenTheEditorOnTheArchive)
{
    Start();
    Open(Archive("mymsn.hog", {{"A.PCX", "p"}, {"MYMSN.TXB", EncodeTXB("$S1\r\nHello\r\n")}}));
    QStringList typed;
    dialogs.ExecHandlers[QStringLiteral("TXBEditor")] = [&](QDialog& d) {
        auto& editor = static_cast<gui::TTXBEditor&>(d);
        typed << editor.MainEdit->toPlainText();
        return QDialog::Rejected; // Cancel: nothing is stored
    };

    Select({0}); // not a briefing: the edit command is off and its handler leaves it alone
    form->UpdateMenuStates();
    EXPECT_FALSE(Enabled("EditTXB1"));
    form->EditTXBfile1Click();
    EXPECT_TRUE(typed.isEmpty());

    Select({1});
    form->UpdateMenuStates(); // as a click in the list does
    form->Action("EditTXB1")->trigger();
    ASSERT_EQ(typed.size(), 1);

    const int before = hog.Count;
    form->Action("AddTXB1")->trigger();
    EXPECT_EQ(typed.size(), 2);
    EXPECT_FALSE(typed.back().isEmpty()); // a new briefing starts from the default text
    EXPECT_GE(hog.Count, before);
}

TEST_F(ToolCommands, AddBackgroundRunsTheGalleryDialogOnlyForGalleries)
{
    Start();
    Open(Archive("space.tkg", {}));
    ASSERT_TRUE(GalleryOpen);
    EXPECT_TRUE(Enabled("AddBackground1"));
    form->Action("AddBackground1")->trigger();
    EXPECT_TRUE(dialogs.ExecLog.contains(QStringLiteral("GalleryAdd")));
}

TEST_F(ToolCommands, BriefingWizardRunsFromItsMenuCommand)
{
    Start();
    Open(Archive("mymsn.hog", {{"LEVEL01.RL2", "l"}}));
    ASSERT_TRUE(Enabled("BriefingWizard1"));
    form->Action("BriefingWizard1")->trigger();
    EXPECT_TRUE(dialogs.ExecLog.contains(QStringLiteral("TXBWiz")));
}

} // namespace
} // namespace tarkun::test
