// Which commands are usable when, the status line's hint rule and the Ctrl+R rule.

#include "MainFormFixture.h"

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

// Compares the enabled state of the menu actions and tool-bar buttons below with the set expected
// in each situation: no archive, an archive, a selection and a gallery. The sets are built up from
// one another, so each step names just what changes. The later tests send real key, status-tip and
// context-menu events to the window and read the effect from the fixture, whose dialogs take
// queued answers and log what was asked. Key tests activate the window first, since shortcuts and
// focus depend on it.
const std::vector<const char*> AllActions = {
    "New1", "Open1", "ReWrite1", "Exit1", "Extract1", "AddFile1", "Rename1", "Delete1", "Undelete1",
    "Properties1", "LargeIcons1", "SmallIcons1", "List1", "Details1", "EyeCandy1", "MissionWizard1",
    "BriefingWizard1", "Checkbriefingfile1", "AddTXB1", "EditTXB1", "HexView1", "AddBackground1", "Contents1",
    "Index1", "About1"};
// Buttons are listed apart from the actions because their states can differ: with an archive open
// and nothing selected, SpeedExtract is enabled while Extract1 is not.
const std::vector<const char*> AllButtons = {"SpeedNew", "SpeedOpen", "SpeedReWrite", "SpeedAdd", "SpeedExtract",
                                             "SpeedDelete", "SpeedWizard", "SpeedTXB", "SpeedHex"};
// Holds action names only; a test adds the buttons that are usable without an archive, SpeedNew
// and SpeedOpen.
const std::set<std::string> AlwaysOn = {"New1", "Open1", "Exit1", "LargeIcons1", "SmallIcons1", "List1",
                                        "Details1", "EyeCandy1", "Contents1", "Index1", "About1"};

// Checks both ways: a name in the set must be enabled, and a listed action or button that is not
// in the set must be disabled. A command added to the window is covered only once its name is in
// one of the two lists above.
void ExpectEnabled(MainFormTest* t, gui::TMainForm& form, const std::set<std::string>& on)
{
    (void)t;
    for (const char* a : AllActions)
        EXPECT_EQ(form.Action(a)->isEnabled(), on.count(a) > 0) << a;
    for (const char* b : AllButtons)
        EXPECT_EQ(form.Button(b)->isEnabled(), on.count(b) > 0) << b;
}

TEST_F(MainFormTest, CommandStatesFollowArchiveSelectionAndGalleryMode)
{
    Start();
    std::set<std::string> on = AlwaysOn;
    on.insert({"SpeedNew", "SpeedOpen"});
    {
        SCOPED_TRACE("no archive");
        ExpectEnabled(this, *form, on);
    }

    const std::string path = Archive("mine.hog", {{"LEVEL1.RDL", "abc"}, {"BRIEF.TXB", "x"}, {"?OLD.TXT", "o"}});
    Open(path);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("MINE.HOG Tarkun"));
    std::set<std::string> open = on;
    // ?OLD.TXT is a deleted entry. Undelete1 is expected here, but the per-file commands are not,
    // as no row is selected.
    open.insert({"ReWrite1", "AddFile1", "Undelete1", "MissionWizard1", "BriefingWizard1", "AddTXB1",
                 "SpeedReWrite", "SpeedAdd", "SpeedExtract", "SpeedWizard"});
    {
        SCOPED_TRACE("archive open, nothing selected");
        ExpectEnabled(this, *form, open);
    }

    // Row 1 is BRIEF.TXB, which brings in the briefing commands along with the per-file ones.
    Select({1});
    form->UpdateMenuStates();
    std::set<std::string> txb = open;
    txb.insert({"Extract1", "Rename1", "Delete1", "Properties1", "SpeedDelete", "EditTXB1", "Checkbriefingfile1",
                "HexView1", "SpeedTXB", "SpeedHex"});
    {
        SCOPED_TRACE("a .txb row selected");
        ExpectEnabled(this, *form, txb);
    }

    // The first selected row decides the briefing commands.
    Select({0, 1});
    form->UpdateMenuStates();
    {
        SCOPED_TRACE("a level row first");
        std::set<std::string> level = txb;
        level.erase("EditTXB1");
        level.erase("Checkbriefingfile1");
        level.erase("SpeedTXB");
        ExpectEnabled(this, *form, level);
    }

    // Every selection change re-evaluates, also one that no click made.
    Select({});
    // UpdateMenuStates() is left out on purpose here, so the selection change alone must have
    // disabled the commands.
    EXPECT_FALSE(Enabled("Delete1"));
    EXPECT_FALSE(ButtonEnabled("SpeedDelete"));

    // A new gallery file: gallery mode.
    dialogs.SaveAnswers.push_back(gui::TSaveChoice{QString::fromStdString(dir.File("pics.tkg")), 1});
    dialogs.Answers = {true}; // leave the archive with its deleted entry
    form->New1Click();
    EXPECT_TRUE(GalleryOpen);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("PICS.TKG Tarkun"));
    std::set<std::string> gallery = on;
    // Starts from the set without an archive, not from the open one: the wizards, AddTXB1 and
    // SpeedWizard have to go off again, and AddBackground1 is usable only here.
    gallery.insert({"ReWrite1", "AddFile1", "Undelete1", "AddBackground1", "SpeedReWrite", "SpeedAdd",
                    "SpeedExtract"});
    {
        SCOPED_TRACE("gallery");
        ExpectEnabled(this, *form, gallery);
    }
    // A new, empty file consists of the three signature bytes alone.
    EXPECT_EQ(ReadFile(dir.File("pics.tkg")), "DHF");
}

TEST_F(MainFormTest, RecentItemsAndTheirHints)
{
    WriteIni("Last1=/x/one.hog\r\nLast2=/x/two&three.hog\r\n");
    Start();
    EXPECT_TRUE(form->Action("Recent1")->isVisible());
    EXPECT_TRUE(form->Action("Recent2")->isVisible());
    // Qt reads a single & in an action's text as a shortcut marker, so the path's own & has to be
    // doubled to be displayed. The status line below shows the path with one.
    EXPECT_EQ(form->Action("Recent2")->text(), QStringLiteral("/x/two&&three.hog"));
    EXPECT_FALSE(form->Action("Recent3")->isVisible());
    EXPECT_FALSE(form->Action("Recent4")->isVisible());
    EXPECT_TRUE(form->Action("RecentSeparator")->isVisible());

    struct TCase {
        QString Hint;
        QString Shown;
    };
    // Hints that begin with LAST are turned into the path of that recent item, ignoring case and
    // outer blanks. A character that is not a number falls back to the first item, an empty slot
    // gives "Open " with no path, and other hints are shown unchanged.
    for (const TCase& c : {TCase{"LAST2", "Open /x/two&three.hog"}, TCase{" last1 ", "Open /x/one.hog"},
                           TCase{"LASTx", "Open /x/one.hog"}, TCase{"LAST3", "Open "},
                           TCase{"Add a file", "Add a file"}, TCase{"", ""}}) {
        QStatusTipEvent tip(c.Hint);
        // sendEvent() delivers at once, so the status text can be read on the next line.
        QApplication::sendEvent(form.get(), &tip);
        EXPECT_EQ(Status(), c.Shown) << c.Hint.toStdString();
    }
    // The recent items carry the LAST hints; the tool-bar buttons the menu items' hints.
    EXPECT_EQ(form->Action("Recent2")->statusTip(), QStringLiteral("LAST2"));
    EXPECT_EQ(form->Button("SpeedWizard")->toolTip(), QStringLiteral("Mission Wizard!"));
    EXPECT_EQ(form->Button("SpeedTXB")->toolTip(), QStringLiteral("Edit a briefing or TXB file"));
    // Every button has a tooltip and a name for assistive tools, Hex included.
    EXPECT_EQ(form->Button("SpeedHex")->toolTip(), QStringLiteral("Views the file as HEX"));
    EXPECT_EQ(form->Button("SpeedHex")->accessibleName(), QStringLiteral("Hex view"));
    EXPECT_EQ(form->Button("SpeedNew")->accessibleName(), QStringLiteral("New"));
    EXPECT_EQ(form->Button("SpeedReWrite")->accessibleName(), QStringLiteral("Re-Write Hogfile"));
}

TEST_F(MainFormTest, TheToolBarGroupsItsButtonsAsTheReadmeSays)
{
    Start();
    // Starts with one empty group so that the first button has a string to join; each separator
    // then opens another. Two separators in a row would show up as an empty group.
    QStringList groups{QString()};
    for (QAction* a : form->ToolBar()->actions()) {
        if (a->isSeparator())
            groups << QString();
        else
            groups.last() += (groups.last().isEmpty() ? QString() : QStringLiteral(", ")) + a->text();
    }
    EXPECT_EQ(groups, (QStringList{"New, Open, Re-Write Hogfile", "Add file, Extract to", "Delete",
                                   "Mission Wizard, Edit TXB or briefing file", "Hex view"}));
    // The README uses shorter names than the buttons, so a change to the groups needs both this
    // line and the list above adapted.
    const std::string readme = ReadFile(std::string(TARKUN_SOURCE_DIR) + "/README.md");
    EXPECT_NE(readme.find("New, Open, Re-Write | Add, Extract | Delete | Mission Wizard, TXB editor | Hex view"),
              std::string::npos);
    // Exit has Ctrl+Q beside Alt+F4.
    EXPECT_EQ(form->Action("Exit1")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_Q)}));
}

TEST_F(MainFormTest, EmptyRecentListHidesItemsAndSeparator)
{
    Start();
    for (const char* r : {"Recent1", "Recent2", "Recent3", "Recent4", "RecentSeparator"})
        EXPECT_FALSE(form->Action(r)->isVisible()) << r;
}

TEST_F(MainFormTest, CtrlRRenamesInTheFocusedListAndReWritesElsewhere)
{
    const std::string path = Archive("keys.hog", {{"A.TXT", "a"}, {"B.TXT", "b"}});
    Start({QString::fromStdString(path)});
    // Without an active window the list cannot hold the focus, and the rule under test depends on
    // it.
    ASSERT_TRUE(Activate());

    for (int style : {4, 1}) {
        SCOPED_TRACE(style);
        form->SetViewStyle(style);
        // Fetched after the style is set, because the view in use depends on the style.
        QWidget* list = form->MainView()->CurrentView();
        list->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(list->hasFocus());

        // Focused list, a row selected: the rename prompt.
        Select({1});
        form->UpdateMenuStates();
        dialogs.InputPrompts.clear();
        dialogs.ExecLog.clear();
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
        // The prompt names b.txt, the row selected. The empty log in the next line shows that the
        // re-write did not run as well.
        EXPECT_EQ(dialogs.InputPrompts, QStringList{QStringLiteral("Rename|Rename b.txt to:")});
        EXPECT_TRUE(dialogs.ExecLog.isEmpty());

        // Focused list, nothing selected: Rename is disabled and the key goes no further.
        Select({});
        form->UpdateMenuStates();
        dialogs.InputPrompts.clear();
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier);
        // A disabled Rename must not let the key fall through to the re-write, which would open
        // its sort dialog.
        EXPECT_TRUE(dialogs.InputPrompts.isEmpty());
        EXPECT_TRUE(dialogs.ExecLog.isEmpty());
    }

    // Focus elsewhere: the re-write's sort dialog.
    QWidget* other = form->Button("SpeedNew");
    // The button must be able to take the focus, so that the key arrives outside the list.
    other->setFocusPolicy(Qt::StrongFocus);
    other->setFocus();
    QApplication::processEvents();
    // A row is selected, so Rename is usable; that the re-write still answers shows that the focus
    // decides, not the selection.
    Select({0});
    form->UpdateMenuStates();
    QTest::keyClick(other, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(dialogs.ExecLog, QStringList{QStringLiteral("SortPic")});
    EXPECT_TRUE(dialogs.InputPrompts.isEmpty());
}

TEST_F(MainFormTest, KeyboardSelectionDrivesTheCommandsInEveryStyle)
{
    const std::string path = Archive("keys.hog", {{"A.TXT", "a"}, {"B.TXB", "b"}, {"C.TXT", "c"}});
    Start({QString::fromStdString(path)});
    ASSERT_TRUE(Activate());
    for (int style = 1; style <= 4; ++style) {
        SCOPED_TRACE(style);
        form->SetViewStyle(style);
        QAbstractItemView* list = form->MainView()->CurrentView();
        list->setFocus();
        form->MainView()->ClearSelection();
        // Makes row 0 current without selecting it, so the arrow key has a place to start from
        // while the commands are still off. One step then selects row 1, B.TXB.
        form->MainView()->Selection()->setCurrentIndex(form->ListModel()->index(0, 0), QItemSelectionModel::NoUpdate);
        EXPECT_FALSE(Enabled("Delete1"));
        // Arrow keys select the next row; no click is needed for the commands.
        QTest::keyClick(list, style == 3 || style == 4 ? Qt::Key_Down : Qt::Key_Right);
        ASSERT_EQ(form->MainView()->SelectedRows(), std::vector<int>{1});
        for (const char* a : {"Delete1", "Properties1", "Extract1", "EditTXB1", "Checkbriefingfile1", "HexView1"})
            EXPECT_TRUE(Enabled(a)) << a;
        EXPECT_TRUE(ButtonEnabled("SpeedTXB"));
        // Select-all through the view.
        list->selectAll();
        // Rename is usable with several rows selected, not just with one.
        EXPECT_TRUE(Enabled("Rename1"));
        EXPECT_FALSE(Enabled("EditTXB1")); // the first selected row is a.txt
    }
    // Del on a keyboard selection deletes; Undelete is usable at once, without a click.
    form->SetViewStyle(4);
    QAbstractItemView* list = form->MainView()->CurrentView();
    list->setFocus();
    form->MainView()->ClearSelection();
    form->MainView()->Selection()->setCurrentIndex(form->ListModel()->index(0, 0), QItemSelectionModel::NoUpdate);
    // Moves to and selects b.txb, which the Del key then removes.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a.txt", "c.txt"}));
    EXPECT_TRUE(Enabled("Undelete1"));
    EXPECT_TRUE(Enabled("Delete1")); // the row that took the place is selected
}

TEST_F(MainFormTest, ListKeysReachTheContextMenuItems)
{
    const std::string path = Archive("keys.hog", {{"A.TXT", "a"}, {"B.TXT", "b"}, {"C.TXT", "c"}});
    Start({QString::fromStdString(path)});
    ASSERT_TRUE(Activate());
    QWidget* list = form->MainView()->CurrentView();
    list->setFocus();
    Select({1});
    form->UpdateMenuStates();
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a.txt", "c.txt"}));

    // The context-menu key opens the list's menu, its states evaluated afresh.
    Select({0});
    // The keyboard reason marks the event as coming from the menu key rather than from a mouse
    // click.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), list->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(list, &key);
    EXPECT_TRUE(form->PopupMenu1()->isVisible());
    // The deletion above left an entry to bring back, so Undelete is on when the menu opens.
    EXPECT_TRUE(Enabled("Undelete1"));
    // Hidden first, so that the menu seen after Shift+F10 is one which that key opened.
    form->PopupMenu1()->hide();
    // Shift+F10 does the same.
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(form->PopupMenu1()->isVisible());
    form->PopupMenu1()->hide();
}

} // namespace
} // namespace tarkun::test
