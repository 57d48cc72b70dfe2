// The Properties command of the real main window opens the dialog on the focused row.
#include "gui/inspect/PropertiesDialog.h"
#include "gui/main/MainWindowFixture.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace tarkun::test {
namespace {

class PropertiesCommand : public MainWindowTest {};

TEST_F(PropertiesCommand, OpensTheDialogOnTheFocusedRow)
{
    start();
    open(archive("demo.hog", {{"README.TXT", "hello\r\n"}, {"FONT1.FNT", std::string(20, '\x28')}}));
    QStringList names, comments;
    dialogs.execHandlers[QStringLiteral("Propf")] = [&](QDialog& d) {
        auto& p = static_cast<gui::PropertiesDialog&>(d);
        names << p.fileNameLabel_->text();
        comments << p.commentsText_->toPlainText();
        return int(QDialog::Accepted);
    };
    select({1});
    form->commands().showProperties();
    select({0});
    form->commands().showProperties();
    EXPECT_EQ(names, (QStringList{"FONT1.FNT", "README.TXT"}));
    ASSERT_EQ(comments.size(), 2);
    EXPECT_TRUE(comments[0].contains("Number of characters: 10\nCharacter height: 40 pixels")) << comments[0].toStdString();
    EXPECT_EQ(comments[1], "hello");
}

} // namespace
} // namespace tarkun::test
