/*
 * Drives the editor on an archive file in a temporary folder and checks what reaches the archive,
 * the palettes, the navigator and the settings. SetUp builds the services, a two-entry archive and
 * the editor; tests that need other entries or settings call Open again. The editor's modal run
 * goes through the scripted dialogs, so a test first queues the user's actions with WhenShown and
 * then calls EditTXBfile1Click or AddTXBfile1Click. That call returns after the queued action has
 * run, and the test then looks at Saved, the stored entry and the recorder. Some tests skip the
 * modal run and work on the editor's controls directly.
 */
#include "gui/common/Placement.h"
#include "gui/common/TDialogs.h"
#include "briefing/TXBCodec.h"
#include "briefing/TXBEntry.h"
#include "gui/txbedit/TTXBEdNav.h"
#include "gui/txbedit/TTXBEdObjects.h"
#include "gui/txbedit/TTXBEdTools.h"
#include "gui/txbedit/TTXBEditor.h"
#include "gui/txbedit/TxbEditSupport.h"
#include "support/FakeMainServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tarkun {
namespace {

using gui::TTXBEditor;
using test::LineColours;

const std::string DefaultText = "$S1\r\n$D1 end01.pcx 0 3 20 22 257 177\r\n$Zend01.pcx\r\n$T 70\r\n\r\n"
                                "~<Put yer text here.. don't forget to delete this>\r\n\r\n$S50\r\n\r\n"
                                "It's OK to put comments here, since you don't have\r\n"
                                "50 levels in this HOG file, right?  If you do, change the\r\n"
                                "above code from 50 to some higher number.\r\n\r\n"
                                "Descent isn't smart enough to know that the end\r\n"
                                "of a file is the end of the briefing, so don't ever leave\r\n"
                                "out the final section.\r\n";

const std::string Briefing = "$S1\r\n$Zend01.pcx\r\nFirst page\r\n$P\r\nSecond\r\n$S50\r\n";

class TXBEditorTest : public ::testing::Test {
protected:
    // Comes first because members are built in order of declaration and the services contain a
    // QWidget, which needs the application to exist.
    QApplication& app = test::TxbApp();
    test::TTempDir dir;
    // Held by pointer so that TearDown can choose the moment it goes. The reference below is an
    // alias for it and must not be used after owned.reset().
    std::unique_ptr<test::TFakeMainServices> owned = std::make_unique<test::TFakeMainServices>();
    test::TFakeMainServices& services = *owned;
    TSettings settings;
    // Read by the editor through a callback, so a test can flip it at any time and the same editor
    // sees the new value.
    bool allCreated = true;
    // Counts how often the editor calls its second callback; the callback itself loads nothing.
    int settingsLoads = 0;
    std::unique_ptr<TTXBEditor> editor;
    std::string path;

    void SetUp() override { Open({{"MYMSN.TXB", EncodeTXB(Briefing)}, {"LEVEL01.RL2", "x"}}); }
    // The editor was built on the services, so it is destroyed before them.
    void TearDown() override
    {
        editor.reset();
        owned.reset();
    }

    // Can be called again within a test: it replaces the archive, the settings path and the
    // editor. Text given as iniText becomes the [General] section of the settings file; without it
    // no file is written here.
    void Open(const std::vector<test::TEntrySpec>& entries, const std::string& iniText = "")
    {
        editor.reset();
        settings.FilePath = dir.File("TARKUN.INI");
        if (!iniText.empty())
            test::WriteFile(settings.FilePath, "[General]\n" + iniText);
        path = dir.File("MYMSN.HOG");
        test::WriteFile(path, test::HogBytes(entries));
        ASSERT_TRUE(services.Archive.OpenHog(path));
        services.ShowDirectory();
        // Opening the archive and showing the directory leave feedback and a refresh count behind.
        // Both are reset so that the tests see only what the editor causes.
        services.Recorder = test::TRecordingFeedback();
        services.DirectoryRefreshes = 0;
        allCreated = false; // as while the program creates its windows
        editor = std::make_unique<TTXBEditor>(services, settings, [this] { return allCreated; },
                                              [this] { ++settingsLoads; });
        allCreated = true;
    }

    // What the user does while the editor is shown; each call of the editor takes the next.
    void WhenShown(std::vector<std::function<void(TTXBEditor&)>> steps)
    {
        // Shared, so that copies of the handler take their steps from one queue. With two steps,
        // the first showing of the editor runs the first and the second showing the second; a
        // showing with none left just opens and leaves.
        auto queue = std::make_shared<std::deque<std::function<void(TTXBEditor&)>>>(steps.begin(), steps.end());
        // The key is the dialog's objectName. Under another name Exec would find no handler and
        // reject without running a step.
        services.Scripted.ExecHandlers["TXBEditor"] = [queue](QDialog& d) {
            auto& e = static_cast<TTXBEditor&>(d);
            e.show();
            QApplication::processEvents();
            if (!queue->empty()) {
                queue->front()(e);
                queue->pop_front();
            }
            // A step may leave the editor open. Clearing the modified flag first means that
            // leaving raises no question, which would be added to the log and, with no answer
            // queued, be answered with Cancel.
            if (e.isVisible()) {
                e.MainEdit->document()->setModified(false); // the user's own leaving was scripted
                e.reject();
            }
            return e.result();
        };
    }

    // A missing entry fails the test and gives ""; an entry that is there but can't be read gives
    // "?", so the two look different in a failed comparison.
    std::string EntryText(const std::string& name)
    {
        const int index = services.Archive.IndexOf(name);
        EXPECT_NE(index, -1) << name;
        return index == -1 ? "" : ReadTXBEntryText(services.Archive, index, nullptr).value_or("?");
    }

    // Lines count from 0. MainEditChange is called by hand so that CaretLine and the navigator are
    // up to date when this returns.
    static void CaretTo(TTXBEditor& e, int line)
    {
        QTextCursor c(e.MainEdit->document()->findBlockByNumber(line));
        e.MainEdit->setTextCursor(c);
        e.MainEditChange();
    }
};

TEST_F(TXBEditorTest, WindowsAsDesignedAndTheDefaultText)
{
    EXPECT_EQ(editor->windowTitle(), "TXBEditor");
    QStringList menus;
    // Flattens each menu to one string such as "&File: &Done, &Cancel", so one comparison covers
    // titles, items and their order.
    for (QAction* m : editor->MainMenu->actions()) {
        QStringList items;
        for (QAction* a : m->menu()->actions())
            items << a->text();
        menus << m->text() + ": " + items.join(", ");
    }
    EXPECT_EQ(menus, (QStringList{"&File: &Done, &Cancel", "Palettes: &Objects, &Navigator, &Tools",
                                  "&View: Briefing &preview"}));
    EXPECT_EQ(editor->Timer1->interval(), 200);
    EXPECT_FALSE(editor->Timer1->isActive());
    EXPECT_EQ(editor->MainEdit->TXBCodeColour, QColor(0, 0, 0));

    const auto& objects = *editor->Objects;
    EXPECT_EQ(objects.windowTitle(), "Objects");
    EXPECT_EQ(objects.size(), QSize(429, 57));
    EXPECT_TRUE(objects.windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_EQ(objects.ObjectTypesBox->count(), 40);
    EXPECT_EQ(objects.ObjectTypesBox->itemText(0), "Animation of exit door opening");
    EXPECT_EQ(objects.ObjectTypesBox->itemText(15), "");
    EXPECT_EQ(objects.ObjectTypesBox->itemText(39), "Spider Spawn");
    // No item is chosen at the start, which is why the placeholder text is what the user sees.
    EXPECT_EQ(objects.ObjectTypesBox->currentIndex(), -1);
    EXPECT_EQ(objects.ObjectTypesBox->placeholderText(), "Click here for a list of options");
    EXPECT_EQ(objects.ValueBox->text(), "1");

    EXPECT_EQ(editor->Nav->windowTitle(), "Navigator");
    EXPECT_EQ(editor->Nav->size(), QSize(121, 70));
    EXPECT_TRUE(editor->Nav->Section->isReadOnly());
    EXPECT_EQ(editor->Nav->Page->value(), 0);

    EXPECT_EQ(editor->Tools->windowTitle(), "Smart tools");
    EXPECT_EQ(editor->Tools->size(), QSize(121, 167));
    QStringList buttons;
    // The buttons come in the order of the child objects, so the list below is not sorted by name
    // or number.
    for (QPushButton* b : editor->Tools->findChildren<QPushButton*>()) {
        buttons << b->objectName() + "=" + b->text();
        EXPECT_EQ(b->size(), QSize(105, 25));
    }
    EXPECT_EQ(buttons, (QStringList{"Button3=Save TXB", "Button4=Cancel changes", "Button1=Insert a section",
                                    "Button2=Insert a page", "Button5=Help..."}));

    EXPECT_EQ(editor->StoredText(), DefaultText);
    EXPECT_FALSE(editor->MainEdit->document()->isUndoAvailable()); // undo never empties it
    // One letter per character: three red for "$D1", then 28 gray for the file name and numbers
    // after it.
    EXPECT_EQ(LineColours(*editor->MainEdit, 1), "RRR" + std::string(28, 'G'));
    EXPECT_EQ(LineColours(*editor->MainEdit, 5), std::string(50, 'K')); // the tilde stays, black
    EXPECT_FALSE(editor->Saved);
}

TEST_F(TXBEditorTest, EveryWayOfLeavingButDoneStoresNothing)
{
    const std::string before = test::ReadFile(path);
    const std::vector<std::function<void(TTXBEditor&)>> ways = {
        [](TTXBEditor& e) { e.Cancel1->trigger(); },
        [](TTXBEditor& e) { e.Tools->Button4->click(); },
        [](TTXBEditor& e) { e.close(); },
    };
    for (const auto& leave : ways) {
        // Unchanged: no question. Changed: the question, and Discard leaves.
        for (bool change : {false, true}) {
            services.Scripted.Questions.clear();
            // Set anew in each round, because a round without changes asks nothing and leaves its
            // answer in the queue.
            services.Scripted.SaveAnswers3 = {gui::TDialogs::TSaveAnswer::Discard};
            bool closed = false;
            // The step captures locals by reference. That works because the command below returns
            // only after the step has run.
            WhenShown({[&](TTXBEditor& e) {
                if (change)
                    QTest::keyClicks(e.MainEdit, "changed ");
                leave(e);
                closed = !e.isVisible();
            }});
            editor->EditTXBfile1Click("mymsn.txb");
            EXPECT_TRUE(closed);
            EXPECT_FALSE(editor->Saved);
            EXPECT_EQ(services.Scripted.Questions.size(), change ? 1 : 0);
        }
    }
    // Three ways of leaving, each once unchanged and once changed, make six runs.
    EXPECT_EQ(services.Scripted.ExecLog.size(), 6);
    EXPECT_EQ(test::ReadFile(path), before);
    EXPECT_EQ(services.DirectoryRefreshes, 0);
}

TEST_F(TXBEditorTest, LeavingAfterChangesAsksAndCancelKeepsTheText)
{
    using TSaveAnswer = gui::TDialogs::TSaveAnswer;
    // One answer for each attempt to leave, in order: the close box and the palette button get
    // Cancel and keep the editor open, the menu's Cancel gets Save and so stores the text. This
    // shows that all three ask the same question.
    services.Scripted.SaveAnswers3 = {TSaveAnswer::Cancel, TSaveAnswer::Cancel, TSaveAnswer::Save};
    WhenShown({[&](TTXBEditor& e) {
        // The caret starts at the top, so the typed text ends up in front of the briefing.
        QTest::keyClicks(e.MainEdit, "typed ");
        e.close(); // the close box
        EXPECT_TRUE(e.isVisible());
        e.Tools->Button4->click(); // "Cancel changes"
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.StoredText(), "typed " + Briefing);
        e.Cancel1->trigger(); // this time: Save
        EXPECT_FALSE(e.isVisible());
    }});
    editor->EditTXBfile1Click("mymsn.txb");
    EXPECT_EQ(services.Scripted.Kinds, (QStringList{"save/discard/cancel", "save/discard/cancel", "save/discard/cancel"}));
    EXPECT_EQ(services.Scripted.Questions.first().toStdString(),
              "The briefing has been changed.\nDo you want to save the changes?");
    EXPECT_TRUE(editor->Saved);
    EXPECT_EQ(EntryText("mymsn.txb"), "typed " + Briefing);
}

TEST_F(TXBEditorTest, DoneStoresTheTextUnderTheEntrysOwnName)
{
    WhenShown({[](TTXBEditor& e) {
        EXPECT_EQ(e.StoredText(), Briefing);
        EXPECT_EQ(LineColours(*e.MainEdit, 1), std::string(11, 'R'));
        QTest::keyClicks(e.MainEdit, "$C1");
        QTest::keyClick(e.MainEdit, Qt::Key_Return);
        e.Done1->trigger();
    }});
    editor->EditTXBfile1Click("mymsn.txb");
    EXPECT_TRUE(editor->Saved);
    // Return typed in the editor is stored as "\r\n", the line ending the rest of the briefing
    // has.
    EXPECT_EQ(EntryText("mymsn.txb"), "$C1\r\n" + Briefing);
    // The entry was opened as "mymsn.txb" but keeps the capitals it has in the archive.
    EXPECT_EQ(services.Archive.Entry(services.Archive.IndexOf("mymsn.txb")).Name, "MYMSN.TXB");
    EXPECT_EQ(services.Archive.Entry(1).Name, "?YMSN.TXB"); // the replaced copy, until a re-write
    EXPECT_EQ(services.DirectoryRefreshes, 1);

    const auto& fb = services.Recorder;
    ASSERT_GE(fb.Statuses.size(), 2u);
    EXPECT_EQ(fb.Statuses[0], "Loading TXB file...");
    EXPECT_EQ(fb.Statuses[1], "");
    EXPECT_EQ(fb.GaugeShown.back(), false);
    EXPECT_TRUE(fb.Messages.empty());
}

TEST_F(TXBEditorTest, MarksAreDroppedOnlyFromTextsLoadedColoured)
{
    // Only the mark itself goes, so the spaces on both sides of it stay and "Hi \xB6 there"
    // becomes "Hi  there" with two spaces.
    const std::string marked = "$S1\xB6\r\nHi \xB6 there\r\n";
    // The same 18 characters followed by 5002 more. At this length the text is expected back
    // unchanged, marks included.
    const std::string longOne = marked + std::string(5000, 'a') + "\r\n";
    for (const std::string& text : {marked, longOne}) {
        Open({{"MYMSN.TXB", EncodeTXB(text)}});
        WhenShown({[](TTXBEditor& e) { e.Tools->Button3->click(); }});
        editor->EditTXBfile1Click("mymsn.txb");
        const std::string stored = EntryText("mymsn.txb");
        if (text == marked)
            EXPECT_EQ(stored, "$S1\r\nHi  there\r\n");
        else
            EXPECT_EQ(stored, longOne);
    }
}

TEST_F(TXBEditorTest, NewBriefingsAreNamedAfterTheArchiveThenUnnamedN)
{
    // The archive is MYMSN.HOG, so its own name is the first choice. In the third case
    // UNNAMED1.TXB blocks "Unnamed1.txb" in spite of its capitals, and the free 2 is taken
    // although 3 is in use.
    const struct {
        std::vector<test::TEntrySpec> entries;
        std::string name;
    } cases[] = {
        {{{"LEVEL01.RL2", "x"}}, "MYMSN.txb"},
        {{{"MYMSN.TXB", "x"}}, "Unnamed1.txb"},
        {{{"MYMSN.TXB", "x"}, {"UNNAMED1.TXB", "x"}, {"Unnamed3.txb", "x"}}, "Unnamed2.txb"},
    };
    for (const auto& c : cases) {
        Open(c.entries);
        std::string shownText;
        WhenShown({[&](TTXBEditor& e) { shownText = e.StoredText(); }});
        editor->AddTXBfile1Click();
        const int index = services.Archive.IndexOf(c.name);
        ASSERT_NE(index, -1) << c.name;
        EXPECT_EQ(services.Archive.Entry(index).Name, c.name);
        // The archive holds the default text with its tilde. The editor shows it without one, but
        // leaving unchanged stores nothing, so the entry still has it.
        EXPECT_EQ(EntryText(c.name), DefaultText);
        // The editor opened on it; loaded coloured, the placeholder's tilde is typed away.
        std::string loaded = DefaultText;
        loaded.erase(loaded.find("~<Put"), 1);
        EXPECT_EQ(shownText, loaded);
        EXPECT_EQ(services.Archive.Count, c.entries.size() + 1);
    }
}

TEST_F(TXBEditorTest, TheNavigatorCountsTheLinesAboveTheCaret)
{
    editor->SetDefaultText(); // "$S1" on line 1, "$S50" on line 8
    const struct {
        int line, section;
    } cases[] = {{0, 1}, {4, 1}, {7, 1}, {8, 50}};
    for (const auto& c : cases) {
        CaretTo(*editor, c.line);
        EXPECT_EQ(editor->CaretLine, c.line);
        EXPECT_EQ(editor->Nav->Section->value(), c.section) << c.line;
        EXPECT_EQ(editor->Nav->Page->value(), 1);
    }
    // While the program is still creating its windows nothing is counted.
    allCreated = false;
    CaretTo(*editor, 0);
    EXPECT_EQ(editor->Nav->Section->value(), 50);
}

TEST_F(TXBEditorTest, SmartToolsInsertASectionAfterTheNavigatorsAndAPage)
{
    editor->MainEdit->clear();
    editor->MainEdit->AddLine("$S3");
    CaretTo(*editor, 1);
    ASSERT_EQ(editor->Nav->Section->value(), 3);

    editor->Tools->Button1->click();
    EXPECT_EQ(editor->MainEdit->Lines(),
              (std::vector<std::string>{"$S3", "", "$S4", "$D1 end01.pcx 0 3 20 22 257 177", "$Zend01.pcx", ""}));
    EXPECT_EQ(LineColours(*editor->MainEdit, 2), "RRR");
    EXPECT_EQ(editor->CaretLine, 5);
    EXPECT_EQ(editor->Nav->Section->value(), 4);

    editor->Tools->Button2->click();
    EXPECT_EQ(editor->MainEdit->LineText(6), "$P");
    EXPECT_EQ(editor->CaretLine, 7);
    EXPECT_EQ(editor->Nav->Page->value(), 2);

    editor->Tools->Button5->click();
    EXPECT_EQ(services.HelpTopics, std::vector<int>{3000});
}

TEST_F(TXBEditorTest, TheObjectsPaletteTypesTheChosenCodeOnItsOwnLine)
{
    auto& objects = *editor->Objects;
    // The box starts with "1" and only the 2 gets through, which gives "12". Backspace and another
    // 2 then show that editing keys still work.
    QTest::keyClicks(objects.ValueBox, "x2-"); // letters and signs are swallowed
    EXPECT_EQ(objects.ValueBox->text(), "12");
    QTest::keyClick(objects.ValueBox, Qt::Key_Backspace);
    QTest::keyClicks(objects.ValueBox, "2");
    // Tab is no character for the box: it moves on to the next control.
    editor->Objects->show();
    // A widget has the focus only in the active window, so without this the check on hasFocus
    // below would prove nothing.
    QApplication::setActiveWindow(editor->Objects);
    objects.ValueBox->setFocus();
    QTest::keyClick(objects.ValueBox, Qt::Key_Tab);
    EXPECT_EQ(objects.ValueBox->text(), "12");
    EXPECT_FALSE(objects.ValueBox->hasFocus());
    editor->Objects->hide();

    // Rows are positions in the list and the value is the 12 typed above. Row 10 writes a whole
    // section start; rows 15 and 16 have no code and add just a line break.
    const struct {
        int row;
        std::vector<std::string> lines;
    } cases[] = {
        // On an empty line the code takes that line: no blank line above it.
        {9, {"$C12", ""}},                                       // "Change text colour to (value)"
        {10, {"$S12", "$D1 end01.pcx 0 3 20 22 257 177", "$Zend01.pcx", ""}},
        {15, {"", ""}},                                          // the empty item
        {16, {"", ""}},                                          // "Descent II robots:"
    };
    for (const auto& c : cases) {
        editor->MainEdit->clear();
        editor->MainEdit->RefreshCaretInfo();
        // The signal is sent directly because setting the index from code does not emit it. It
        // also allows the same row twice in a row, as below.
        emit objects.ObjectTypesBox->activated(c.row);
        EXPECT_EQ(editor->MainEdit->Lines(), c.lines) << c.row;
    }
    // After text on the line, a line break first; one insertion after another leaves no
    // blank lines, also when the same item is chosen twice.
    editor->MainEdit->clear();
    QTest::keyClicks(editor->MainEdit, "text");
    emit objects.ObjectTypesBox->activated(9);
    emit objects.ObjectTypesBox->activated(9);
    // The first choice breaks the line after "text" and ends on an empty line; the second takes
    // that line, so no gap appears.
    EXPECT_EQ(editor->MainEdit->Lines(), (std::vector<std::string>{"text", "$C12", "$C12", ""}));
    editor->MainEdit->clear();
    // With no row chosen nothing is inserted, not even the line break that an item without a code
    // gives.
    objects.ObjectTypesBoxChange(-1);
    EXPECT_EQ(editor->MainEdit->toPlainText(), "");
}

TEST_F(TXBEditorTest, PalettesFollowTheSettingsAndHidingRecordsThem)
{
    // The navigator starts switched off, and the four numbers are the left, top, width and height
    // of the editor's outer frame, as checked below.
    Open({{"MYMSN.TXB", EncodeTXB(Briefing)}}, "TXBNav=0\nTXBEdFormPos=DIM 40 50 600 320\n");
    const std::string iniBefore = test::ReadFile(settings.FilePath);
    WhenShown({[&](TTXBEditor& e) {
        QApplication::processEvents();
        EXPECT_EQ(settingsLoads, 1);
        EXPECT_TRUE(e.Timer1->isActive());
        EXPECT_FALSE(e.Nav->isVisible());
        EXPECT_TRUE(e.Objects->isVisible());
        EXPECT_TRUE(e.Tools->isVisible());
        EXPECT_EQ(e.Objects->frameGeometry().topLeft(), QPoint(1, 0));
        // By outer sizes; the hidden navigator's with the frame its kind of window gets.
        EXPECT_EQ(e.Tools->frameGeometry().topLeft(),
                  QPoint(1, gui::OuterGeometry(*e.Nav).height() + e.Objects->frameGeometry().height() + 2));
        EXPECT_EQ(e.frameGeometry(), QRect(40, 50, 600, 320));
        e.Navigator1->trigger();
        EXPECT_TRUE(e.Nav->isVisible());
        EXPECT_EQ(e.Nav->frameGeometry().topLeft(), QPoint(1, e.Objects->frameGeometry().height() + 1));
        e.Tools->close(); // the user closes a palette
    }});
    editor->EditTXBfile1Click("mymsn.txb");
    EXPECT_FALSE(editor->Timer1->isActive());
    // The record follows the user's own switching: the navigator was turned on from the menu and
    // the tools were closed. The objects palette stays at 1 although it is hidden together with
    // the editor.
    EXPECT_EQ(settings.TXBNav, 1);
    EXPECT_EQ(settings.TXBObjects, 1);
    EXPECT_EQ(settings.TXBTools, 0);
    EXPECT_FALSE(editor->Objects->isVisible());
    EXPECT_FALSE(editor->Nav->isVisible());
    EXPECT_EQ(test::ReadFile(settings.FilePath), iniBefore); // in the record only
}

TEST_F(TXBEditorTest, WithoutStoredPlacementTheEditorKeepsItsDesignedPlace)
{
    WhenShown({[](TTXBEditor& e) {
        QApplication::processEvents();
        // Beside the palettes' frames: the navigator's outer width + 2, the objects
        // palette's outer height + 1, with the designed outer size.
        EXPECT_EQ(e.frameGeometry(), QRect(e.Nav->frameGeometry().width() + 2,
                                           e.Objects->frameGeometry().height() + 1, 559, 310));
        EXPECT_FALSE(e.frameGeometry().intersects(e.Objects->frameGeometry()));
        EXPECT_FALSE(e.frameGeometry().intersects(e.Nav->frameGeometry()));
        EXPECT_FALSE(e.Tools->frameGeometry().intersects(e.Nav->frameGeometry()));
        EXPECT_FALSE(e.Nav->frameGeometry().intersects(e.Objects->frameGeometry()));
    }});
    editor->EditTXBfile1Click("mymsn.txb");
    // Shows that the step ran. Otherwise its checks would have been skipped unnoticed.
    EXPECT_EQ(services.Scripted.ExecLog.size(), 1);
}

TEST_F(TXBEditorTest, TheEditCommandLeavesOtherEntriesAlone)
{
    // No name at all, an entry that is no briefing, and a briefing that isn't in the archive: each
    // is passed over without a message.
    for (const std::string caption : {"", "level01.rl2", "nothere.txb"})
        editor->EditTXBfile1Click(caption);
    EXPECT_TRUE(services.Scripted.ExecLog.isEmpty());
    EXPECT_TRUE(services.Recorder.Messages.empty());
}

TEST_F(TXBEditorTest, AnUnreadableArchiveIsReportedAndTheEditorStaysClosed)
{
    // The archive object still lists the entry, so the command finds it and fails only when it
    // reads the file.
    RemoveFile(path);
    editor->EditTXBfile1Click("mymsn.txb");
    EXPECT_TRUE(services.Scripted.ExecLog.isEmpty());
    EXPECT_EQ(services.Recorder.Messages.size(), 1u);
    // The gauge and the status line must be cleared on the failing path too, or they would stay on
    // the screen.
    EXPECT_EQ(services.Recorder.GaugeShown.back(), false);
    EXPECT_EQ(services.Recorder.Statuses.back(), "");
}

TEST_F(TXBEditorTest, AFailedStoreGivesTheTextBackInTheEditor)
{
    std::vector<test::TEntrySpec> full = {{"MYMSN.TXB", EncodeTXB(Briefing)}};
    // Starts at 1 because the briefing is already one entry, which makes exactly MaxEntries.
    // Storing adds a new copy while the old one keeps its place, so a full archive can't take it.
    for (int i = 1; i < MaxEntries; ++i)
        full.push_back({"F" + std::to_string(i) + ".DAT", "d"});
    Open(full);
    const std::string before = test::ReadFile(path);
    std::string secondText;
    WhenShown({[](TTXBEditor& e) {
                   QTest::keyClicks(e.MainEdit, "Edited ");
                   e.Done1Click();
               },
               [&](TTXBEditor& e) {
                   secondText = e.StoredText();
                   e.Cancel1Click();
               }});
    editor->EditTXBfile1Click("mymsn.txb");
    // The second showing is the editor coming back after the failed store, with the edited text
    // still in it.
    EXPECT_EQ(services.Scripted.ExecLog.size(), 2);
    EXPECT_EQ(secondText, "Edited " + Briefing);
    ASSERT_EQ(services.Recorder.Messages.size(), 1u);
    EXPECT_NE(services.Recorder.Messages[0].find("Cannot add"), std::string::npos);
    EXPECT_EQ(test::ReadFile(path), before);
}

} // namespace
} // namespace tarkun

namespace tarkun {
namespace {

// Not a check: a picture of the editor beside its palettes for a person to look at. Run with
// --gtest_also_run_disabled_tests, TARKUN_SHOTS=<folder> and a real display.
TEST_F(TXBEditorTest, DISABLED_Screenshot)
{
    // Without the variable there is nowhere to save to, so the test is skipped, not failed.
    const char* folder = std::getenv("TARKUN_SHOTS");
    if (!folder)
        GTEST_SKIP() << "TARKUN_SHOTS not set";
    WhenShown({[&](TTXBEditor& e) {
        QTest::qWait(300);
        CaretTo(e, 9);
        // Setting the index only displays the item; it doesn't emit activated, so no code is typed
        // into the text.
        e.Objects->ObjectTypesBox->setCurrentIndex(9);
        QTest::qWait(300);
        // Takes the whole screen, since the palettes are windows of their own and a grab of the
        // editor would miss them.
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLatin1(folder) + "/txbeditor.png");
    }});
    editor->AddTXBfile1Click();
}

} // namespace
} // namespace tarkun
