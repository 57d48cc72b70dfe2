// The undelete and sort dialogs on their own, over a stand-in main window.

#include "gui/hog/TSortPic.h"
#include "gui/hog/TUndelForm.h"
#include "support/FakeMainServices.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace tarkun::test {
namespace {

// Creates the application once and hands out the same one from then on. QApplication refers to
// argc and argv throughout its life, hence the static storage.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_gui_hog";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class UndelFormTest : public ::testing::Test {
protected:
    // Writes the entries to a real archive file and has the services read it. Call it before
    // Execute, as the dialog takes its names from that archive.
    void Load(const std::vector<TEntrySpec>& entries)
    {
        path = dir.File("u.hog");
        WriteFile(path, HogBytes(entries));
        services.Archive.FileName = path;
        services.Archive.Analyse();
    }
    bool app = (App(), true); // before the stand-in window's widget
    TTempDir dir;
    std::string path;
    TFakeMainServices services;
};

TEST_F(UndelFormTest, OffersDeletedNamesButNotCollisionNames)
{
    // A leading ? marks a deleted entry. ?UND followed by a number and .TMP is a collision name
    // and is not offered, in upper or lower case; A.TXT is not deleted at all.
    Load({{"A.TXT", "a"}, {"?EVEL01.RL2", "l"}, {"?UND417.TMP", "t"}, {"?und9.tmp", "u"}, {"?B.TXB", "b"}});
    gui::TUndelForm form(services);
    QStringList offered;
    // Runs in place of the modal loop, so the list is read while the dialog counts as open.
    services.Scripted.ExecHandlers[QStringLiteral("UndelForm")] = [&](QDialog&) {
        for (int i = 0; i < form.DeletedFilesList()->count(); ++i)
            offered << form.DeletedFilesList()->item(i)->text();
        return static_cast<int>(QDialog::Accepted);
    };
    form.Execute();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("?EVEL01.RL2"), QStringLiteral("?B.TXB")}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Undelete"));
}

TEST_F(UndelFormTest, EnterUndeletesAndTheLastOneClosesTheDialog)
{
    Load({{"?EVEL01.RL2", "l"}});
    gui::TUndelForm form(services);
    int result = -1;
    services.Scripted.ExecHandlers[QStringLiteral("UndelForm")] = [&](QDialog& d) {
        QListWidget* list = form.DeletedFilesList();
        // Enter with nothing selected does nothing.
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(services.Scripted.InputPrompts.isEmpty());
        list->item(0)->setSelected(true);
        // The answer for the rename prompt that the next Enter brings up.
        services.Scripted.Inputs = {QStringLiteral("LEVEL01.RL2")};
        QTest::keyClick(list, Qt::Key_Return);
        // No button has been pressed, so an accepted result can only come from the dialog closing
        // itself.
        result = d.result();
        return d.result();
    };
    form.Execute();
    EXPECT_EQ(services.Scripted.InputPrompts, QStringList{QStringLiteral("Rename|Rename ?EVEL01.RL2 without the ?.")});
    // Only the name changes; the entry keeps its place and its data.
    EXPECT_EQ(ReadFile(path), HogBytes({{"LEVEL01.RL2", "l"}}));
    EXPECT_EQ(services.DirectoryRefreshes, 1);
    EXPECT_EQ(form.DeletedFilesList()->count(), 0);
    EXPECT_FALSE(form.UndeleteBtn()->isEnabled());
    EXPECT_EQ(result, QDialog::Accepted); // closed by the emptied list
}

TEST_F(UndelFormTest, CancelledPromptWritesTheNameBackAndKeepsItDeleted)
{
    Load({{"?EVEL01.RL2", "l"}, {"?B.TXT", "b"}});
    gui::TUndelForm form(services);
    int left = -1;
    // No input is scripted, so the rename prompt ends as cancelled.
    services.Scripted.ExecHandlers[QStringLiteral("UndelForm")] = [&](QDialog&) {
        form.DeletedFilesList()->item(1)->setSelected(true);
        form.UndeleteBtn()->click();
        left = form.DeletedFilesList()->count();
        return static_cast<int>(QDialog::Accepted);
    };
    form.Execute();
    // The start value of -1 would show up here if the handler had never run.
    EXPECT_EQ(left, 2);
    EXPECT_EQ(ReadFile(path), HogBytes({{"?EVEL01.RL2", "l"}, {"?B.TXT", "b"}}));
}

TEST_F(UndelFormTest, NothingToOfferClosesAtOnce)
{
    Load({{"A.TXT", "a"}, {"?UND1.TMP", "t"}});
    gui::TUndelForm form(services);
    form.Execute();
    // An empty log means the dialog was not opened even briefly: the only entry with a ? is a
    // collision name.
    EXPECT_TRUE(services.Scripted.ExecLog.isEmpty());
}

TEST_F(UndelFormTest, BothDialogsOpenInTheMiddleOfTheScreen)
{
    Load({{"?EVEL01.RL2", "l"}});
    QWidget owner;
    // Puts the owner in the top left corner, so a dialog centred on its owner instead of the
    // screen would be far off and fail.
    owner.setGeometry(0, 0, 200, 150);
    owner.show();
    gui::TUndelForm undel(services, &owner);
    gui::TSortPic sort(&owner);
    for (QDialog* d : {static_cast<QDialog*>(&undel), static_cast<QDialog*>(&sort)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        QApplication::processEvents();
        const QPoint off = d->frameGeometry().center() - owner.screen()->availableGeometry().center();
        // Adds the distances in x and y; two pixels leave room for rounding when a size is odd.
        EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
        d->hide();
    }
}

TEST(SortPicTest, CaptionsAndFirstChoices)
{
    // A plain TEST has no fixture to create the application, so it is done here before the first
    // widget.
    App();
    gui::TSortPic sort;
    EXPECT_EQ(sort.windowTitle(), QStringLiteral("Sort options"));
    EXPECT_EQ(sort.findChild<QGroupBox*>(QStringLiteral("HowBox"))->title(), QStringLiteral("How do you want it sorted?"));
    EXPECT_EQ(sort.findChild<QGroupBox*>(QStringLiteral("OrderBox"))->title(), QStringLiteral("In what order?"));
    QStringList how;
    for (QAbstractButton* b : sort.HowBox()->buttons())
        how << b->text();
    EXPECT_EQ(how, (QStringList{QStringLiteral("By Name"), QStringLiteral("By Type"), QStringLiteral("By Size"),
                                QStringLiteral("I don't")}));
    EXPECT_EQ(sort.Key(), TSortKey::ByName);
    EXPECT_EQ(sort.Order(), TSortOrder::Ascending);
    sort.HowBox()->button(3)->click();
    sort.OrderBox()->button(1)->click();
    EXPECT_EQ(sort.Key(), TSortKey::None);
    EXPECT_EQ(sort.Order(), TSortOrder::Descending);
    // Cancel rejects the dialog but does not put the choices back.
    sort.CancelBtn()->click();
    EXPECT_EQ(sort.result(), QDialog::Rejected);
    EXPECT_EQ(sort.Key(), TSortKey::None); // kept for the next run
}

} // namespace
} // namespace tarkun::test
