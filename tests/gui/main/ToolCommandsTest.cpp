// The main window's briefing-editor and gallery commands reach their windows.
#include "briefing/codec/TxbCodec.h"
#include "gui/main/MainWindowFixture.h"
#include "gui/briefing/editor/BriefingTextEdit.h"
#include "gui/briefing/editor/BriefingEditor.h"

namespace tarkun::test {
namespace {

class ToolCommands : public MainWindowTest {};

TEST_F(ToolCommands, EditAndAddBriefingOpenTheEditorOnTheArchive)
{
    start();
    open(archive("mymsn.hog", {{"A.PCX", "p"}, {"MYMSN.TXB", encodeTxb("$S1\r\nHello\r\n")}}));
    QStringList typed;
    dialogs.execHandlers[QStringLiteral("TXBEditor")] = [&](QDialog& d) {
        auto& editor = static_cast<gui::BriefingEditor&>(d);
        typed << editor.mainEdit_->toPlainText();
        return QDialog::Rejected; // Cancel: nothing is stored
    };

    select({0}); // not a briefing: the edit command is off and its handler leaves it alone
    form->updateMenuStates();
    EXPECT_FALSE(enabled("EditTXB1"));
    form->editBriefing();
    EXPECT_TRUE(typed.isEmpty());

    select({1});
    form->updateMenuStates(); // as a click in the list does
    actionNamed(*form, "EditTXB1")->trigger();
    ASSERT_EQ(typed.size(), 1);

    const int before = hog.entryCount();
    actionNamed(*form, "AddTXB1")->trigger();
    EXPECT_EQ(typed.size(), 2);
    EXPECT_FALSE(typed.back().isEmpty()); // a new briefing starts from the default text
    EXPECT_GE(hog.entryCount(), before);
}

TEST_F(ToolCommands, AddBackgroundRunsTheGalleryDialogOnlyForGalleries)
{
    start();
    open(archive("space.tkg", {}));
    ASSERT_TRUE(hog.isGallery());
    EXPECT_TRUE(enabled("AddBackground1"));
    actionNamed(*form, "AddBackground1")->trigger();
    EXPECT_TRUE(dialogs.execLog.contains(QStringLiteral("GalleryAdd")));
}

TEST_F(ToolCommands, BriefingWizardRunsFromItsMenuCommand)
{
    start();
    open(archive("mymsn.hog", {{"LEVEL01.RL2", "l"}}));
    ASSERT_TRUE(enabled("BriefingWizard1"));
    actionNamed(*form, "BriefingWizard1")->trigger();
    EXPECT_TRUE(dialogs.execLog.contains(QStringLiteral("TXBWiz")));
}

} // namespace
} // namespace tarkun::test
