// The Properties command of the real main window opens the dialog on the focused row.
#include "gui/inspect/TPropf.h"
#include "gui/main/MainFormFixture.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace tarkun::test {
namespace {

class PropertiesCommand : public MainFormTest {};

TEST_F(PropertiesCommand, OpensTheDialogOnTheFocusedRow)
{
    Start();
    // All the font's bytes are 0x28, so the height in the memo must read 40.
    Open(Archive("demo.hog", {{"README.TXT", "hello\r\n"}, {"FONT1.FNT", std::string(20, '\x28')}}));
    QStringList names, memos;
    // The labels are read inside the handler, while the dialog is open. The static_cast holds only
    // as long as Propf names a TPropf.
    dialogs.ExecHandlers[QStringLiteral("Propf")] = [&](QDialog& d) {
        auto& p = static_cast<gui::TPropf&>(d);
        names << p.FileNameLabel->text();
        memos << p.MainMemo->toPlainText();
        return int(QDialog::Accepted);
    };
    // Taking row 1 before row 0 shows that each call looks up the focused row anew; the names must
    // come back in that order.
    Select({1});
    form->Properties1Click();
    Select({0});
    form->Properties1Click();
    EXPECT_EQ(names, (QStringList{"FONT1.FNT", "README.TXT"}));
    ASSERT_EQ(memos.size(), 2);
    EXPECT_TRUE(memos[0].contains("Number of characters: 10\nCharacter height: 40 pixels")) << memos[0].toStdString();
    EXPECT_EQ(memos[1], "hello");
}

} // namespace
} // namespace tarkun::test
