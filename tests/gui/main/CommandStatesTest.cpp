// Which commands are usable when, the status line's hint rule and the Ctrl+R rule.

#include "MainWindowFixture.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <set>

namespace tarkun::test {
namespace {

// Names by which the form finds its actions. A command that is not listed here or in AllButtons is
// not checked by expectEnabled().
const std::vector<const char*> AllActions = {
    "New1", "Open1", "ReWrite1", "Exit1", "Extract1", "AddFile1", "Rename1", "Delete1", "Undelete1",
    "Properties1", "LargeIcons1", "SmallIcons1", "List1", "Details1", "EyeCandy1", "MissionWizard1",
    "BriefingWizard1", "Checkbriefingfile1", "AddTXB1", "EditTXB1", "HexView1", "AddBackground1", "Contents1",
    "Index1", "About1"};
const std::vector<const char*> AllButtons = {"SpeedNew", "SpeedOpen", "SpeedReWrite", "SpeedAdd", "SpeedExtract",
                                             "SpeedDelete", "SpeedWizard", "SpeedTXB", "SpeedHex"};
// Holds actions only; the two tool-bar buttons that are usable without an archive are added in the
// test.
const std::set<std::string> AlwaysOn = {"New1", "Open1", "Exit1", "LargeIcons1", "SmallIcons1", "List1",
                                        "Details1", "EyeCandy1", "Contents1", "Index1", "About1"};

void expectEnabled(MainWindowTest* t, gui::MainWindow& form, const std::set<std::string>& on)
{
    (void)t;
    for (const char* a : AllActions)
        EXPECT_EQ(actionNamed(form, a)->isEnabled(), on.count(a) > 0) << a;
    for (const char* b : AllButtons)
        EXPECT_EQ(buttonNamed(form, b)->isEnabled(), on.count(b) > 0) << b;
}

TEST_F(MainWindowTest, CommandStatesFollowArchiveSelectionAndGalleryMode)
{
    start();
    std::set<std::string> on = AlwaysOn;
    on.insert({"SpeedNew", "SpeedOpen"});
    {
        SCOPED_TRACE("no archive");
        expectEnabled(this, *form, on);
    }

    const std::string path = archive("mine.hog", {{"LEVEL1.RDL", "abc"}, {"BRIEF.TXB", "x"}, {"?OLD.TXT", "o"}});
    this->open(path);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("mine.hog Tarkun"));
    std::set<std::string> open = on;
    open.insert({"ReWrite1", "AddFile1", "Undelete1", "MissionWizard1", "BriefingWizard1", "AddTXB1",
                 "SpeedReWrite", "SpeedAdd", "SpeedExtract", "SpeedWizard"});
    {
        SCOPED_TRACE("archive open, nothing selected");
        expectEnabled(this, *form, open);
    }

    select({1});
    form->updateMenuStates();
    std::set<std::string> txb = open;
    txb.insert({"Extract1", "Rename1", "Delete1", "Properties1", "SpeedDelete", "EditTXB1", "Checkbriefingfile1",
                "HexView1", "SpeedTXB", "SpeedHex"});
    {
        SCOPED_TRACE("a .txb row selected");
        expectEnabled(this, *form, txb);
    }

    // The first selected row decides the briefing commands.
    select({0, 1});
    form->updateMenuStates();
    {
        SCOPED_TRACE("a level row first");
        std::set<std::string> level = txb;
        level.erase("EditTXB1");
        level.erase("Checkbriefingfile1");
        level.erase("SpeedTXB");
        expectEnabled(this, *form, level);
    }

    // Every selection change re-evaluates, also one that no click made.
    select({});
    EXPECT_FALSE(enabled("Delete1"));
    EXPECT_FALSE(buttonEnabled("SpeedDelete"));

    // A new gallery file: gallery mode.
    dialogs.saveAnswers.push_back(gui::SaveChoice{QString::fromStdString(dir.file("pics.tkg")), 1});
    dialogs.choices = {0}; // OK: leave the archive with its deleted entry
    form->commands().newArchive();
    EXPECT_TRUE(hog.isGallery());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("pics.tkg Tarkun"));
    std::set<std::string> gallery = on;
    gallery.insert({"ReWrite1", "AddFile1", "Undelete1", "AddBackground1", "SpeedReWrite", "SpeedAdd",
                    "SpeedExtract"});
    {
        SCOPED_TRACE("gallery");
        expectEnabled(this, *form, gallery);
    }
    EXPECT_EQ(readFile(dir.file("pics.tkg")), "DHF");
}

TEST_F(MainWindowTest, RecentItemsAndTheirHints)
{
    writeIni("Last1=/x/one.hog\r\nLast2=/x/two&three.hog\r\n");
    start();
    EXPECT_TRUE(actionNamed(*form, "Recent1")->isVisible());
    EXPECT_TRUE(actionNamed(*form, "Recent2")->isVisible());
    EXPECT_EQ(actionNamed(*form, "Recent2")->text(), QStringLiteral("/x/two&&three.hog"));
    EXPECT_FALSE(actionNamed(*form, "Recent3")->isVisible());
    EXPECT_FALSE(actionNamed(*form, "Recent4")->isVisible());
    EXPECT_TRUE(actionNamed(*form, "RecentSeparator")->isVisible());

    struct StateCase {
        QString hint;
        QString Shown;
    };
    for (const StateCase& c : {StateCase{"LAST2", "Open /x/two&three.hog"}, StateCase{" last1 ", "Open /x/one.hog"},
                           StateCase{"LASTx", "Open /x/one.hog"}, StateCase{"LAST3", "Open "},
                           StateCase{"Add a file", "Add a file"}, StateCase{"", ""}}) {
        QStatusTipEvent tip(c.hint);
        QApplication::sendEvent(form.get(), &tip);
        EXPECT_EQ(status(), c.Shown) << c.hint.toStdString();
    }
    // The recent items carry the LAST hints; the tool-bar buttons the menu items' hints.
    EXPECT_EQ(actionNamed(*form, "Recent2")->statusTip(), QStringLiteral("LAST2"));
    EXPECT_EQ(buttonNamed(*form, "SpeedWizard")->toolTip(), QStringLiteral("Mission Wizard!"));
    EXPECT_EQ(buttonNamed(*form, "SpeedTXB")->toolTip(), QStringLiteral("Edit a briefing or TXB file"));
    // Every button has a tooltip and a name for assistive tools, Hex included.
    EXPECT_EQ(buttonNamed(*form, "SpeedHex")->toolTip(), QStringLiteral("Views the file as HEX"));
    EXPECT_EQ(buttonNamed(*form, "SpeedHex")->accessibleName(), QStringLiteral("Hex view"));
    EXPECT_EQ(buttonNamed(*form, "SpeedNew")->accessibleName(), QStringLiteral("New"));
    EXPECT_EQ(buttonNamed(*form, "SpeedReWrite")->accessibleName(), QStringLiteral("Re-Write Hogfile"));
}

TEST_F(MainWindowTest, TheToolBarGroupsItsButtonsAsTheReadmeSays)
{
    start();
    QStringList groups{QString()};
    for (QAction* a : form->toolBar()->actions()) {
        if (a->isSeparator())
            groups << QString();
        else
            groups.last() += (groups.last().isEmpty() ? QString() : QStringLiteral(", ")) + a->text();
    }
    EXPECT_EQ(groups, (QStringList{"New, Open, Re-Write Hogfile", "Add file, Extract to", "Delete",
                                   "Mission Wizard, Edit TXB or briefing file", "Hex view"}));
    const std::string readme = readFile(std::string(TARKUN_SOURCE_DIR) + "/README.md");
    EXPECT_NE(readme.find("New, Open, Re-Write | Add, Extract | Delete | Mission Wizard, TXB editor | Hex view"),
              std::string::npos);
    // Exit has Ctrl+Q beside Alt+F4.
    EXPECT_EQ(actionNamed(*form, "Exit1")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_Q)}));
}

TEST_F(MainWindowTest, EmptyRecentListHidesItemsAndSeparator)
{
    start();
    for (const char* r : {"Recent1", "Recent2", "Recent3", "Recent4", "RecentSeparator"})
        EXPECT_FALSE(actionNamed(*form, r)->isVisible()) << r;
}

TEST_F(MainWindowTest, CtrlRRenamesInTheFocusedListAndReWritesElsewhere)
{
    const std::string path = archive("keys.hog", {{"A.TXT", "a"}, {"B.TXT", "b"}});
    start({QString::fromStdString(path)});
    ASSERT_TRUE(activate());

    for (int style : {4, 1}) {
        SCOPED_TRACE(style);
        form->setViewStyle(style);
        QWidget* list = form->mainView()->currentView();
        list->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(list->hasFocus());

        // Focused list, a row selected: the rename prompt.
        select({1});
        form->updateMenuStates();
        dialogs.inputPrompts.clear();
        dialogs.execLog.clear();
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(dialogs.inputPrompts, QStringList{QStringLiteral("Rename|Rename b.txt to:")});
        EXPECT_TRUE(dialogs.execLog.isEmpty());

        // Focused list, nothing selected: Rename is disabled and the key goes no further.
        select({});
        form->updateMenuStates();
        dialogs.inputPrompts.clear();
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
        EXPECT_TRUE(dialogs.inputPrompts.isEmpty());
        EXPECT_TRUE(dialogs.execLog.isEmpty());
    }

    // Focus elsewhere: the re-write's sort dialog.
    QWidget* other = buttonNamed(*form, "SpeedNew");
    other->setFocusPolicy(Qt::StrongFocus);
    other->setFocus();
    QApplication::processEvents();
    select({0});
    form->updateMenuStates();
    QTest::keyClick(other, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(dialogs.execLog, QStringList{QStringLiteral("SortPic")});
    EXPECT_TRUE(dialogs.inputPrompts.isEmpty());
}

TEST_F(MainWindowTest, KeyboardSelectionDrivesTheCommandsInEveryStyle)
{
    const std::string path = archive("keys.hog", {{"A.TXT", "a"}, {"B.TXB", "b"}, {"C.TXT", "c"}});
    start({QString::fromStdString(path)});
    ASSERT_TRUE(activate());
    for (int style = 1; style <= 4; ++style) {
        SCOPED_TRACE(style);
        form->setViewStyle(style);
        QAbstractItemView* list = form->mainView()->currentView();
        list->setFocus();
        form->mainView()->clearSelection();
        form->mainView()->selection()->setCurrentIndex(form->listModel()->index(0, 0), QItemSelectionModel::NoUpdate);
        EXPECT_FALSE(enabled("Delete1"));
        // Arrow keys select the next row; no click is needed for the commands.
        QTest::keyClick(list, style == 3 || style == 4 ? Qt::Key_Down : Qt::Key_Right);
        ASSERT_EQ(form->mainView()->selectedRows(), std::vector<int>{1});
        for (const char* a : {"Delete1", "Properties1", "Extract1", "EditTXB1", "Checkbriefingfile1", "HexView1"})
            EXPECT_TRUE(enabled(a)) << a;
        EXPECT_TRUE(buttonEnabled("SpeedTXB"));
        // Select-all through the view.
        list->selectAll();
        EXPECT_TRUE(enabled("Rename1"));
        EXPECT_FALSE(enabled("EditTXB1")); // the first selected row is a.txt
    }
    // Del on a keyboard selection deletes; Undelete is usable at once, without a click.
    form->setViewStyle(4);
    QAbstractItemView* list = form->mainView()->currentView();
    list->setFocus();
    form->mainView()->clearSelection();
    form->mainView()->selection()->setCurrentIndex(form->listModel()->index(0, 0), QItemSelectionModel::NoUpdate);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(captions(), (std::vector<std::string>{"a.txt", "c.txt"}));
    EXPECT_TRUE(enabled("Undelete1"));
    EXPECT_TRUE(enabled("Delete1")); // the row that took the place is selected
}

TEST_F(MainWindowTest, ListKeysReachTheContextMenuItems)
{
    const std::string path = archive("keys.hog", {{"A.TXT", "a"}, {"B.TXT", "b"}, {"C.TXT", "c"}});
    start({QString::fromStdString(path)});
    ASSERT_TRUE(activate());
    QWidget* list = form->mainView()->currentView();
    list->setFocus();
    select({1});
    form->updateMenuStates();
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(captions(), (std::vector<std::string>{"a.txt", "c.txt"}));

    // The context-menu key opens the list's menu, its states evaluated afresh.
    select({0});
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), list->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(list, &key);
    EXPECT_TRUE(form->contextMenu()->isVisible());
    EXPECT_TRUE(enabled("Undelete1"));
    form->contextMenu()->hide();
    // Shift+F10 does the same.
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(form->contextMenu()->isVisible());
    form->contextMenu()->hide();
}

} // namespace
} // namespace tarkun::test
