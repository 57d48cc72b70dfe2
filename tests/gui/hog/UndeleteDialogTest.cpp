// The undelete and sort dialogs on their own, over a stand-in main window.

#include "gui/hog/SortDialog.h"
#include "gui/hog/UndeleteDialog.h"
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

// QApplication keeps references to argc and argv for its whole life, so both are static here, as a
// local pair would dangle. A process may hold only one application; later calls return the first,
// which is never deleted.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_gui_hog";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class UndeleteDialogTest : public ::testing::Test {
protected:
    void load(const std::vector<EntrySpec>& entries)
    {
        path = dir.file("u.hog");
        writeFile(path, hogBytes(entries));
        services.archive.setFile(path);
        services.archive.analyse();
        services.directoryRefreshes = 0;
    }
    bool app = (App(), true); // before the stand-in window's widget
    TempDir dir;
    std::string path;
    FakeMainServices services;
};

TEST_F(UndeleteDialogTest, OffersEveryDeletedEntryWithSizeAndPosition)
{
    load({{"A.TXT", "a"}, {"?EVEL01.RL2", "level"}, {"?UND417.TMP", "t"}, {"?und9.tmp", ""}, {"?B.TXB", "b"}});
    gui::UndeleteDialog form(services);
    QStringList offered;
    services.scripted.execHandlers[QStringLiteral("UndelForm")] = [&](QDialog&) {
        for (int i = 0; i < form.deletedFilesList()->count(); ++i)
            offered << form.deletedFilesList()->item(i)->text();
        return static_cast<int>(QDialog::Accepted);
    };
    form.execute();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("?EVEL01.RL2  (5 bytes, entry 2)"),
                                    QStringLiteral("?UND417.TMP  (1 byte, entry 3)"),
                                    QStringLiteral("?und9.tmp  (0 bytes, entry 4)"),
                                    QStringLiteral("?B.TXB  (1 byte, entry 5)")}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Undelete"));
}

TEST_F(UndeleteDialogTest, TheChosenRowOfTwoSameNamedCopiesComesBack)
{
    // What a replace leaves: the older copy deleted, then the newer one deleted too (which
    // gives the older a collision name in memory). Each row brings back its own bytes.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        services.archive.clear();
        load({{"A.TXB", "old"}, {"A.TXB", "newer"}});
        ASSERT_TRUE(services.archive.deleteIndex(1));
        ASSERT_TRUE(services.archive.deleteIndex(2));
        gui::UndeleteDialog form(services);
        QStringList offered;
        services.scripted.execHandlers[QStringLiteral("UndelForm")] = [&](QDialog& d) {
            for (int i = 0; i < form.deletedFilesList()->count(); ++i)
                offered << form.deletedFilesList()->item(i)->text();
            form.deletedFilesList()->item(row)->setSelected(true);
            services.scripted.inputs = {QStringLiteral("A.TXB")};
            form.undeleteBtn()->click();
            return d.result();
        };
        form.execute();
        EXPECT_EQ(offered, (QStringList{QStringLiteral("?.TXB  (3 bytes, entry 1)"),
                                        QStringLiteral("?.TXB  (5 bytes, entry 2)")}));
        EXPECT_EQ(readFile(path), row == 0 ? hogBytes({{"A.TXB", "old"}, {"?.TXB", "newer"}})
                                           : hogBytes({{"?.TXB", "old"}, {"A.TXB", "newer"}}));
    }
}

TEST_F(UndeleteDialogTest, EnterUndeletesAndTheLastOneClosesTheDialog)
{
    load({{"?EVEL01.RL2", "l"}});
    gui::UndeleteDialog form(services);
    // -1 is neither Rejected (0) nor Accepted (1), so a handler that never ran can't pass for a
    // closed dialog.
    int result = -1;
    services.scripted.execHandlers[QStringLiteral("UndelForm")] = [&](QDialog& d) {
        QListWidget* list = form.deletedFilesList();
        // Enter with nothing selected does nothing.
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(services.scripted.inputPrompts.isEmpty());
        list->item(0)->setSelected(true);
        // Queued before the key press, because the prompt is answered while keyClick() is still
        // running.
        services.scripted.inputs = {QStringLiteral("LEVEL01.RL2")};
        QTest::keyClick(list, Qt::Key_Return);
        result = d.result();
        // The handler never accepts the dialog itself; the result can only come from the dialog
        // closing on its own.
        return d.result();
    };
    form.execute();
    EXPECT_EQ(services.scripted.inputPrompts, QStringList{QStringLiteral("Rename|Rename ?EVEL01.RL2 without the ?.")});
    // The whole file is compared: the name differs from what was loaded, the contents do not.
    EXPECT_EQ(readFile(path), hogBytes({{"LEVEL01.RL2", "l"}}));
    EXPECT_EQ(services.directoryRefreshes, 1);
    EXPECT_EQ(form.deletedFilesList()->count(), 0);
    EXPECT_FALSE(form.undeleteBtn()->isEnabled());
    EXPECT_EQ(result, QDialog::Accepted); // closed by the emptied list
}

TEST_F(UndeleteDialogTest, EnterTakesTheRowTheKeyboardIsOn)
{
    // Tabbing into the list puts its cursor on the first row without selecting it; with a
    // single deleted entry no arrow key selects it, so Enter has to take that row.
    load({{"?EVEL01.RL2", "l"}});
    gui::UndeleteDialog form(services);
    services.scripted.execHandlers[QStringLiteral("UndelForm")] = [&](QDialog& d) {
        QListWidget* list = form.deletedFilesList();
        // NoUpdate moves the cursor without touching the selection. Down then has no second row to
        // go to, so the selection is still empty when Enter arrives.
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        services.scripted.inputs = {QStringLiteral("LEVEL01.RL2")};
        QTest::keyClick(list, Qt::Key_Return);
        return d.result();
    };
    form.execute();
    EXPECT_EQ(readFile(path), hogBytes({{"LEVEL01.RL2", "l"}}));
}

// No input is queued, so the name prompt ends as cancelled. The check is on the end state: both
// rows are still listed and the file's bytes equal those loaded.
TEST_F(UndeleteDialogTest, CancelledPromptWritesTheNameBackAndKeepsItDeleted)
{
    load({{"?EVEL01.RL2", "l"}, {"?B.TXT", "b"}});
    gui::UndeleteDialog form(services);
    int left = -1;
    services.scripted.execHandlers[QStringLiteral("UndelForm")] = [&](QDialog&) {
        form.deletedFilesList()->item(1)->setSelected(true);
        form.undeleteBtn()->click();
        left = form.deletedFilesList()->count();
        return static_cast<int>(QDialog::Accepted);
    };
    form.execute();
    EXPECT_EQ(left, 2);
    EXPECT_EQ(readFile(path), hogBytes({{"?EVEL01.RL2", "l"}, {"?B.TXT", "b"}}));
}

TEST_F(UndeleteDialogTest, NothingToOfferClosesAtOnce)
{
    load({{"A.TXT", "a"}, {"B.TXT", "b"}});
    gui::UndeleteDialog form(services);
    form.execute();
    EXPECT_TRUE(services.scripted.execLog.isEmpty());
}

TEST_F(UndeleteDialogTest, BothDialogsOpenInTheMiddleOfTheScreen)
{
    load({{"?EVEL01.RL2", "l"}});
    QWidget owner;
    // A small owner in the corner has its centre near (99, 74), away from the screen's, so a
    // dialog centred on its owner would be told apart from one centred on the screen.
    owner.setGeometry(0, 0, 200, 150);
    owner.show();
    gui::UndeleteDialog undel(services, &owner);
    gui::SortDialog sort(&owner);
    for (QDialog* d : {static_cast<QDialog*>(&undel), static_cast<QDialog*>(&sort)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        QApplication::processEvents();
        const QPoint off = d->frameGeometry().center() - owner.screen()->availableGeometry().center();
        // Integer centres round down, so an offset of a pixel or so in each direction is accepted.
        EXPECT_LE(off.manhattanLength(), 2) << off.x() << "," << off.y();
        d->hide();
    }
}

TEST(SortDialogTest, CaptionsAndFirstChoices)
{
    // This test has no fixture, so it creates the application itself before the first widget.
    App();
    gui::SortDialog sort;
    EXPECT_EQ(sort.windowTitle(), QStringLiteral("Sort options"));
    EXPECT_EQ(sort.findChild<QGroupBox*>(QStringLiteral("HowBox"))->title(), QStringLiteral("How do you want it sorted?"));
    EXPECT_EQ(sort.findChild<QGroupBox*>(QStringLiteral("OrderBox"))->title(), QStringLiteral("In what order?"));
    QStringList how;
    for (QAbstractButton* b : sort.howBox()->buttons())
        how << b->text();
    EXPECT_EQ(how, (QStringList{QStringLiteral("By Name"), QStringLiteral("By Type"), QStringLiteral("By Size"),
                                QStringLiteral("I don't")}));
    EXPECT_EQ(sort.key(), SortKey::ByName);
    EXPECT_EQ(sort.order(), SortOrder::Ascending);
    // button() looks up by id, not by position: id 3 must map to SortKey::None, and id 1 in the
    // other group to Descending.
    sort.howBox()->button(3)->click();
    sort.orderBox()->button(1)->click();
    EXPECT_EQ(sort.key(), SortKey::None);
    EXPECT_EQ(sort.order(), SortOrder::Descending);
    sort.cancelBtn()->click();
    EXPECT_EQ(sort.result(), QDialog::Rejected);
    EXPECT_EQ(sort.key(), SortKey::None); // kept for the next run
}

} // namespace
} // namespace tarkun::test
