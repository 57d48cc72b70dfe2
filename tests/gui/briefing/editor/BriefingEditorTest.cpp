#include "gui/common/Placement.h"
#include "gui/common/Dialogs.h"
#include "briefing/codec/TxbCodec.h"
#include "briefing/codec/TxbEntry.h"
#include "gui/briefing/editor/BriefingNavigator.h"
#include "gui/briefing/editor/BriefingObjectsPalette.h"
#include "gui/briefing/editor/BriefingToolsPalette.h"
#include "gui/briefing/editor/BriefingEditor.h"
#include "gui/briefing/editor/TxbEditSupport.h"
#include "support/FakeMainServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tarkun {
namespace {

using gui::BriefingEditor;
using test::lineColours;

const std::string DefaultText = "$S1\r\n$D1 end01.pcx 0 3 20 22 257 177\r\n$Zend01.pcx\r\n$T 70\r\n\r\n"
                                "~<Put yer text here.. don't forget to delete this>\r\n\r\n$S50\r\n\r\n"
                                "It's OK to put comments here, since you don't have\r\n"
                                "50 levels in this HOG file, right?  If you do, change the\r\n"
                                "above code from 50 to some higher number.\r\n\r\n"
                                "Descent isn't smart enough to know that the end\r\n"
                                "of a file is the end of the briefing, so don't ever leave\r\n"
                                "out the final section.\r\n";

const std::string Briefing = "$S1\r\n$Zend01.pcx\r\nFirst page\r\n$P\r\nSecond\r\n$S50\r\n";

class BriefingEditorTest : public ::testing::Test {
protected:
    QApplication& app = test::txbApp();
    test::TempDir dir;
    std::unique_ptr<test::FakeMainServices> owned = std::make_unique<test::FakeMainServices>();
    test::FakeMainServices& services = *owned;
    Settings settings;
    bool allCreated = true;
    int settingsLoads = 0;
    std::unique_ptr<BriefingEditor> editor;
    std::string path;

    void SetUp() override { open({{"MYMSN.TXB", encodeTxb(Briefing)}, {"LEVEL01.RL2", "x"}}); }
    void TearDown() override
    {
        editor.reset();
        owned.reset();
    }

    void open(const std::vector<test::EntrySpec>& entries, const std::string& iniText = "")
    {
        editor.reset();
        settings.filePath = dir.file("TARKUN.INI");
        if (!iniText.empty())
            test::writeFile(settings.filePath, "[General]\n" + iniText);
        path = dir.file("MYMSN.HOG");
        test::writeFile(path, test::hogBytes(entries));
        ASSERT_TRUE(services.archive.openHog(path));
        services.recorder = test::RecordingFeedback();
        services.directoryRefreshes = 0;
        allCreated = false; // as while the program creates its windows
        editor = std::make_unique<BriefingEditor>(services, settings, [this] { return allCreated; },
                                              [this] { ++settingsLoads; });
        allCreated = true;
    }

    // What the user does while the editor is shown; each call of the editor takes the next.
    void whenShown(std::vector<std::function<void(BriefingEditor&)>> steps)
    {
        auto queue = std::make_shared<std::deque<std::function<void(BriefingEditor&)>>>(steps.begin(), steps.end());
        services.scripted.execHandlers["TXBEditor"] = [queue](QDialog& d) {
            auto& e = static_cast<BriefingEditor&>(d);
            e.show();
            QApplication::processEvents();
            if (!queue->empty()) {
                queue->front()(e);
                queue->pop_front();
            }
            if (e.isVisible()) {
                e.mainEdit_->document()->setModified(false); // the user's own leaving was scripted
                e.reject();
            }
            return e.result();
        };
    }

    std::string entryText(const std::string& name)
    {
        const int index = services.archive.indexOf(name);
        EXPECT_NE(index, -1) << name;
        return index == -1 ? "" : readTxbEntryText(services.archive, index, nullptr).value_or("?");
    }

    static void caretTo(BriefingEditor& e, int line)
    {
        QTextCursor c(e.mainEdit_->document()->findBlockByNumber(line));
        e.mainEdit_->setTextCursor(c);
        e.refreshCaret();
    }
};

TEST_F(BriefingEditorTest, WindowsAsDesignedAndTheDefaultText)
{
    EXPECT_EQ(editor->windowTitle(), "Briefing[*] - Briefing editor");
    QStringList menus;
    for (QAction* m : editor->mainMenu_->actions()) {
        QStringList items;
        for (QAction* a : m->menu()->actions())
            items << a->text();
        menus << m->text() + ": " + items.join(", ");
    }
    EXPECT_EQ(menus, (QStringList{"&File: &Save, &Done, &Cancel",
                                  "&Edit: &Undo, &Redo, , Cu&t, &Copy, &Paste, , &Find..., Find &next, R&eplace..., "
                                  "&Go to line...",
                                  "Palettes: &Objects, &Navigator, &Tools", "&View: Briefing &preview"}));
    EXPECT_EQ(editor->refreshTimer_->interval(), 200);
    EXPECT_FALSE(editor->refreshTimer_->isActive());
    EXPECT_EQ(editor->mainEdit_->txbCodeColour, QColor(0, 0, 0));

    const auto& objects = *editor->objects_;
    EXPECT_EQ(objects.windowTitle(), "Objects");
    EXPECT_EQ(objects.size(), QSize(429, 57));
    EXPECT_TRUE(objects.windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_EQ(objects.objectTypesBox_->count(), 40);
    EXPECT_EQ(objects.objectTypesBox_->itemText(0), "Animation of exit door opening");
    EXPECT_EQ(objects.objectTypesBox_->itemText(15), "");
    EXPECT_EQ(objects.objectTypesBox_->itemText(39), "Spider Spawn");
    EXPECT_EQ(objects.objectTypesBox_->currentIndex(), -1);
    EXPECT_EQ(objects.objectTypesBox_->placeholderText(), "Click here for a list of options");
    EXPECT_EQ(objects.valueBox_->text(), "1");

    EXPECT_EQ(editor->nav_->windowTitle(), "Navigator");
    // The designed sizes, wider where the window manager needs room for the title (else it
    // shows "..."); the navigator and the tools one column.
    EXPECT_EQ(editor->nav_->height(), 70);
    EXPECT_GE(editor->nav_->width(), std::max(121, titleFitWidth(*editor->nav_)));
    EXPECT_EQ(editor->nav_->width(), editor->tools_->width());
    EXPECT_TRUE(editor->nav_->section_->isReadOnly());
    EXPECT_EQ(editor->nav_->page_->value(), 0);

    EXPECT_EQ(editor->tools_->windowTitle(), "Smart tools");
    EXPECT_EQ(editor->tools_->height(), 167);
    EXPECT_GE(editor->tools_->width(), std::max(121, titleFitWidth(*editor->tools_)));
    QStringList buttons;
    for (QPushButton* b : editor->tools_->findChildren<QPushButton*>()) {
        buttons << b->objectName() + "=" + b->text();
        EXPECT_EQ(b->height(), 25);
        EXPECT_GE(b->width(), 105);
        EXPECT_LE(b->width(), editor->tools_->width());
    }
    EXPECT_EQ(buttons, (QStringList{"Button3=Save TXB", "Button4=Cancel changes", "Button1=Insert a section",
                                    "Button2=Insert a page", "Button5=Help..."}));

    EXPECT_EQ(editor->storedText(), DefaultText);
    EXPECT_FALSE(editor->mainEdit_->document()->isUndoAvailable()); // undo never empties it
    EXPECT_EQ(lineColours(*editor->mainEdit_, 1), "RRR" + std::string(28, 'G'));
    EXPECT_EQ(lineColours(*editor->mainEdit_, 5), std::string(50, 'K')); // the tilde stays, black
    EXPECT_FALSE(editor->saved_);
}

TEST_F(BriefingEditorTest, EveryWayOfLeavingButDoneStoresNothing)
{
    const std::string before = test::readFile(path);
    const std::vector<std::function<void(BriefingEditor&)>> ways = {
        [](BriefingEditor& e) { e.cancelAction_->trigger(); },
        [](BriefingEditor& e) { e.tools_->cancelButton_->click(); },
        [](BriefingEditor& e) { e.close(); },
    };
    for (const auto& leave : ways) {
        // Unchanged: no question. Changed: the question, and Discard leaves.
        for (bool change : {false, true}) {
            services.scripted.questions.clear();
            services.scripted.saveAnswers3 = {gui::Dialogs::SaveAnswer::Discard};
            bool closed = false;
            whenShown({[&](BriefingEditor& e) {
                if (change)
                    QTest::keyClicks(e.mainEdit_, "changed ");
                leave(e);
                closed = !e.isVisible();
            }});
            editor->editBriefing("mymsn.txb");
            EXPECT_TRUE(closed);
            EXPECT_FALSE(editor->saved_);
            EXPECT_EQ(services.scripted.questions.size(), change ? 1 : 0);
        }
    }
    EXPECT_EQ(services.scripted.execLog.size(), 6);
    EXPECT_EQ(test::readFile(path), before);
    EXPECT_EQ(services.directoryRefreshes, 0);
}

TEST_F(BriefingEditorTest, NothingIsStoredThatTheUserDidNotChange)
{
    // Tildes and a text without a code line, loaded coloured: they come back byte for byte.
    const std::string text = "$S1\r\nVersion ~1.0~\r\n$Zend01.pcx ~<pick>\r\n~\r\n";
    open({{"MYMSN.TXB", encodeTxb(text)}});
    const std::string before = test::readFile(path);
    std::string shown;
    whenShown({[&](BriefingEditor& e) {
        shown = e.storedText();
        e.doneAction_->trigger();
    }});
    editor->editBriefing("mymsn.txb");
    EXPECT_EQ(shown, text);
    EXPECT_TRUE(editor->saved_);
    EXPECT_EQ(test::readFile(path), before); // Done without an edit: nothing written
    EXPECT_EQ(services.directoryRefreshes, 0);

    // Add TXB, then Cancel: no entry is left behind.
    whenShown({[](BriefingEditor& e) { e.cancelAction_->trigger(); }});
    editor->addBriefing();
    EXPECT_EQ(test::readFile(path), before);

    // Ctrl+S stores and goes on; Done after it stores nothing more. The title marks the edit.
    QString titleWhileChanged, titleAfterSave;
    whenShown({[&](BriefingEditor& e) {
        QTest::keyClicks(e.mainEdit_, "x");
        titleWhileChanged = e.isWindowModified() ? e.windowTitle() : QString();
        e.saveAction_->trigger(); // Ctrl+S
        titleAfterSave = e.isWindowModified() ? QStringLiteral("modified") : QStringLiteral("clean");
        EXPECT_TRUE(e.isVisible());
        e.doneAction_->trigger();
    }});
    editor->editBriefing("mymsn.txb");
    EXPECT_EQ(titleWhileChanged, QStringLiteral("MYMSN.TXB[*] - Briefing editor"));
    EXPECT_EQ(titleAfterSave, QStringLiteral("clean"));
    EXPECT_EQ(entryText("mymsn.txb"), "x" + text);
    int stale = 0;
    for (int i = 1; i <= services.archive.entryCount(); ++i)
        stale += services.archive.entry(i).name[0] == '?' ? 1 : 0;
    EXPECT_EQ(stale, 1); // one store, one replaced copy
}

TEST_F(BriefingEditorTest, EditMenuFindsReplacesAndGoesToALine)
{
    open({{"MYMSN.TXB", encodeTxb("$S1\r\none two\r\ntwo three\r\n")}});
    int lineAfterFind = -1, lineAfterNext = -1, lineAfterGoTo = -1;
    services.scripted.inputs = {QStringLiteral("two"), QStringLiteral("3"), QStringLiteral("two"),
                                QStringLiteral("2")};
    whenShown({[&](BriefingEditor& e) {
        e.findAction_->trigger();
        lineAfterFind = e.caretLine_;
        e.findNextAction_->trigger();
        lineAfterNext = e.caretLine_;
        e.goToLineAction_->trigger();
        lineAfterGoTo = e.caretLine_;
        e.replaceAction_->trigger();
        e.doneAction_->trigger();
    }});
    editor->editBriefing("mymsn.txb");
    EXPECT_EQ(lineAfterFind, 1);
    EXPECT_EQ(lineAfterNext, 2);
    EXPECT_EQ(lineAfterGoTo, 2);
    EXPECT_EQ(entryText("mymsn.txb"), "$S1\r\none 2\r\n2 three\r\n");

    // The doctor's and checker's findings open the editor at their line.
    int opened = -1;
    whenShown({[&](BriefingEditor& e) { opened = e.caretLine_; }});
    editor->editTxbEntryAt("mymsn.txb", 3);
    EXPECT_EQ(opened, 2);
}

TEST_F(BriefingEditorTest, LeavingAfterChangesAsksAndCancelKeepsTheText)
{
    using SaveAnswer = gui::Dialogs::SaveAnswer;
    services.scripted.saveAnswers3 = {SaveAnswer::Cancel, SaveAnswer::Cancel, SaveAnswer::Save};
    whenShown({[&](BriefingEditor& e) {
        QTest::keyClicks(e.mainEdit_, "typed ");
        e.close(); // the close box
        EXPECT_TRUE(e.isVisible());
        e.tools_->cancelButton_->click(); // "Cancel changes"
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.storedText(), "typed " + Briefing);
        e.cancelAction_->trigger(); // this time: Save
        EXPECT_FALSE(e.isVisible());
    }});
    editor->editBriefing("mymsn.txb");
    EXPECT_EQ(services.scripted.kinds, (QStringList{"save/discard/cancel", "save/discard/cancel", "save/discard/cancel"}));
    EXPECT_EQ(services.scripted.questions.first().toStdString(),
              "The briefing has been changed.\nDo you want to save the changes?");
    EXPECT_TRUE(editor->saved_);
    EXPECT_EQ(entryText("mymsn.txb"), "typed " + Briefing);
}

TEST_F(BriefingEditorTest, DoneStoresTheTextUnderTheEntrysOwnName)
{
    whenShown({[](BriefingEditor& e) {
        EXPECT_EQ(e.storedText(), Briefing);
        EXPECT_EQ(lineColours(*e.mainEdit_, 1), std::string(11, 'R'));
        QTest::keyClicks(e.mainEdit_, "$C1");
        QTest::keyClick(e.mainEdit_, Qt::Key_Return);
        e.doneAction_->trigger();
    }});
    editor->editBriefing("mymsn.txb");
    EXPECT_TRUE(editor->saved_);
    EXPECT_EQ(entryText("mymsn.txb"), "$C1\r\n" + Briefing);
    EXPECT_EQ(services.archive.entry(services.archive.indexOf("mymsn.txb")).name, "MYMSN.TXB");
    EXPECT_EQ(services.archive.entry(1).name, "?YMSN.TXB"); // the replaced copy, until a re-write
    EXPECT_EQ(services.directoryRefreshes, 1);

    const auto& fb = services.recorder;
    ASSERT_GE(fb.statuses.size(), 2u);
    EXPECT_EQ(fb.statuses[0], "Loading TXB file...");
    EXPECT_EQ(fb.statuses[1], "");
    EXPECT_EQ(fb.gaugeShown.back(), false);
    EXPECT_TRUE(fb.messages.empty());
}

TEST_F(BriefingEditorTest, MarksAreDroppedOnlyFromTextsLoadedColoured)
{
    const std::string marked = "$S1\xB6\r\nHi \xB6 there\r\n";
    const std::string longOne = marked + std::string(5000, 'a') + "\r\n";
    for (const std::string& text : {marked, longOne}) {
        open({{"MYMSN.TXB", encodeTxb(text)}});
        whenShown({[](BriefingEditor& e) {
            e.mainEdit_->document()->setModified(true); // an edit that left the text as it was
            e.tools_->saveButton_->click();
        }});
        editor->editBriefing("mymsn.txb");
        const std::string stored = entryText("mymsn.txb");
        if (text == marked)
            EXPECT_EQ(stored, "$S1\r\nHi  there\r\n");
        else
            EXPECT_EQ(stored, longOne);
    }
}

TEST_F(BriefingEditorTest, NewBriefingsAreNamedAfterTheArchiveThenUnnamedN)
{
    const struct {
        std::vector<test::EntrySpec> entries;
        std::string name;
    } cases[] = {
        {{{"LEVEL01.RL2", "x"}}, "MYMSN.txb"},
        {{{"MYMSN.TXB", "x"}}, "Unnamed1.txb"},
        {{{"MYMSN.TXB", "x"}, {"UNNAMED1.TXB", "x"}, {"Unnamed3.txb", "x"}}, "Unnamed2.txb"},
    };
    for (const auto& c : cases) {
        open(c.entries);
        std::string shownText;
        QString title;
        whenShown({[&](BriefingEditor& e) {
            shownText = e.storedText();
            title = e.windowTitle();
            e.doneAction_->trigger(); // a new briefing is stored by Done, unchanged or not
        }});
        editor->addBriefing();
        EXPECT_EQ(title.toStdString(), c.name + "[*] - Briefing editor");
        const int index = services.archive.indexOf(c.name);
        ASSERT_NE(index, -1) << c.name;
        EXPECT_EQ(services.archive.entry(index).name, c.name);
        EXPECT_EQ(entryText(c.name), DefaultText);
        EXPECT_EQ(shownText, DefaultText);
        EXPECT_EQ(services.archive.entryCount(), c.entries.size() + 1);
    }
}

TEST_F(BriefingEditorTest, TheNavigatorCountsTheLinesAboveTheCaret)
{
    editor->setDefaultText(); // "$S1" on line 1, "$S50" on line 8
    const struct {
        int line, section;
    } cases[] = {{0, 1}, {4, 1}, {7, 1}, {8, 50}};
    for (const auto& c : cases) {
        caretTo(*editor, c.line);
        EXPECT_EQ(editor->caretLine_, c.line);
        EXPECT_EQ(editor->nav_->section_->value(), c.section) << c.line;
        EXPECT_EQ(editor->nav_->page_->value(), 1);
    }
    // While the program is still creating its windows nothing is counted.
    allCreated = false;
    caretTo(*editor, 0);
    EXPECT_EQ(editor->nav_->section_->value(), 50);
}

TEST_F(BriefingEditorTest, SmartToolsInsertASectionAfterTheNavigatorsAndAPage)
{
    editor->mainEdit_->clear();
    editor->mainEdit_->addLine("$S3");
    caretTo(*editor, 1);
    ASSERT_EQ(editor->nav_->section_->value(), 3);

    editor->tools_->insertSectionButton_->click();
    EXPECT_EQ(editor->mainEdit_->textLines(),
              (std::vector<std::string>{"$S3", "", "$S4", "$D1 end01.pcx 0 3 20 22 257 177", "$Zend01.pcx", ""}));
    EXPECT_EQ(lineColours(*editor->mainEdit_, 2), "RRR");
    EXPECT_EQ(editor->caretLine_, 5);
    EXPECT_EQ(editor->nav_->section_->value(), 4);

    editor->tools_->insertPageButton_->click();
    EXPECT_EQ(editor->mainEdit_->lineText(6), "$P");
    EXPECT_EQ(editor->caretLine_, 7);
    EXPECT_EQ(editor->nav_->page_->value(), 2);

    editor->tools_->helpButton_->click();
    EXPECT_EQ(services.helpTopics, std::vector<int>{3000});
}

TEST_F(BriefingEditorTest, TheObjectsPaletteTypesTheChosenCodeOnItsOwnLine)
{
    auto& objects = *editor->objects_;
    QTest::keyClicks(objects.valueBox_, "x2-"); // letters and signs are swallowed
    EXPECT_EQ(objects.valueBox_->text(), "12");
    QTest::keyClick(objects.valueBox_, Qt::Key_Backspace);
    QTest::keyClicks(objects.valueBox_, "2");
    // Tab is no character for the box: it moves on to the next control.
    editor->objects_->show();
    QApplication::setActiveWindow(editor->objects_);
    objects.valueBox_->setFocus();
    QTest::keyClick(objects.valueBox_, Qt::Key_Tab);
    EXPECT_EQ(objects.valueBox_->text(), "12");
    EXPECT_FALSE(objects.valueBox_->hasFocus());
    editor->objects_->hide();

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
        editor->mainEdit_->clear();
        editor->mainEdit_->refreshCaretInfo();
        emit objects.objectTypesBox_->activated(c.row);
        EXPECT_EQ(editor->mainEdit_->textLines(), c.lines) << c.row;
    }
    // After text on the line, a line break first; one insertion after another leaves no
    // blank lines, also when the same item is chosen twice.
    editor->mainEdit_->clear();
    QTest::keyClicks(editor->mainEdit_, "text");
    emit objects.objectTypesBox_->activated(9);
    emit objects.objectTypesBox_->activated(9);
    EXPECT_EQ(editor->mainEdit_->textLines(), (std::vector<std::string>{"text", "$C12", "$C12", ""}));
    editor->mainEdit_->clear();
    objects.insertObjectCode(-1);
    EXPECT_EQ(editor->mainEdit_->toPlainText(), "");
}

TEST_F(BriefingEditorTest, PalettesFollowTheSettingsAndHidingRecordsThem)
{
    open({{"MYMSN.TXB", encodeTxb(Briefing)}}, "TXBNav=0\nTXBEdFormPos=DIM 40 50 600 320\n");
    const std::string iniBefore = test::readFile(settings.filePath);
    whenShown({[&](BriefingEditor& e) {
        QApplication::processEvents();
        EXPECT_EQ(settingsLoads, 1);
        EXPECT_TRUE(e.refreshTimer_->isActive());
        EXPECT_FALSE(e.nav_->isVisible());
        EXPECT_TRUE(e.objects_->isVisible());
        EXPECT_TRUE(e.tools_->isVisible());
        EXPECT_EQ(e.objects_->frameGeometry().topLeft(), QPoint(1, 0));
        // By outer sizes; the hidden navigator's with the frame its kind of window gets.
        EXPECT_EQ(e.tools_->frameGeometry().topLeft(),
                  QPoint(1, gui::outerGeometry(*e.nav_).height() + e.objects_->frameGeometry().height() + 2));
        EXPECT_EQ(e.frameGeometry(), QRect(40, 50, 600, 320));
        e.navigatorAction_->trigger();
        EXPECT_TRUE(e.nav_->isVisible());
        EXPECT_EQ(e.nav_->frameGeometry().topLeft(), QPoint(1, e.objects_->frameGeometry().height() + 1));
        e.tools_->close(); // the user closes a palette
    }});
    editor->editBriefing("mymsn.txb");
    EXPECT_FALSE(editor->refreshTimer_->isActive());
    EXPECT_EQ(settings.txbNav, 1);
    EXPECT_EQ(settings.txbObjects, 1);
    EXPECT_EQ(settings.txbTools, 0);
    EXPECT_FALSE(editor->objects_->isVisible());
    EXPECT_FALSE(editor->nav_->isVisible());
    EXPECT_EQ(test::readFile(settings.filePath), iniBefore); // in the record only
}

TEST_F(BriefingEditorTest, WithoutStoredPlacementTheEditorKeepsItsDesignedPlace)
{
    whenShown({[](BriefingEditor& e) {
        QApplication::processEvents();
        // Beside the palettes' frames: the navigator's outer width + 2, the objects
        // palette's outer height + 1, with the designed outer size.
        EXPECT_EQ(e.frameGeometry(), QRect(e.nav_->frameGeometry().width() + 2,
                                           e.objects_->frameGeometry().height() + 1, 559, 310));
        EXPECT_FALSE(e.frameGeometry().intersects(e.objects_->frameGeometry()));
        EXPECT_FALSE(e.frameGeometry().intersects(e.nav_->frameGeometry()));
        EXPECT_FALSE(e.tools_->frameGeometry().intersects(e.nav_->frameGeometry()));
        EXPECT_FALSE(e.nav_->frameGeometry().intersects(e.objects_->frameGeometry()));
    }});
    editor->editBriefing("mymsn.txb");
    EXPECT_EQ(services.scripted.execLog.size(), 1);
}

TEST_F(BriefingEditorTest, TheEditCommandLeavesOtherEntriesAlone)
{
    for (const std::string caption : {"", "level01.rl2", "nothere.txb"})
        editor->editBriefing(caption);
    EXPECT_TRUE(services.scripted.execLog.isEmpty());
    EXPECT_TRUE(services.recorder.messages.empty());
}

TEST_F(BriefingEditorTest, AnUnreadableArchiveIsReportedAndTheEditorStaysClosed)
{
    removeFile(path);
    editor->editBriefing("mymsn.txb");
    EXPECT_TRUE(services.scripted.execLog.isEmpty());
    EXPECT_EQ(services.recorder.messages.size(), 1u);
    EXPECT_EQ(services.recorder.gaugeShown.back(), false);
    EXPECT_EQ(services.recorder.statuses.back(), "");
}

TEST_F(BriefingEditorTest, AFailedStoreGivesTheTextBackInTheEditor)
{
    std::vector<test::EntrySpec> full = {{"MYMSN.TXB", encodeTxb(Briefing)}};
    for (int i = 1; i < MaxEntries; ++i)
        full.push_back({"F" + std::to_string(i) + ".DAT", "d"});
    open(full);
    const std::string before = test::readFile(path);
    std::string secondText;
    whenShown({[](BriefingEditor& e) {
                   QTest::keyClicks(e.mainEdit_, "Edited ");
                   e.storeAndClose();
               },
               [&](BriefingEditor& e) {
                   secondText = e.storedText();
                   e.closeWithoutStoring();
               }});
    editor->editBriefing("mymsn.txb");
    EXPECT_EQ(services.scripted.execLog.size(), 2);
    EXPECT_EQ(secondText, "Edited " + Briefing);
    ASSERT_EQ(services.recorder.messages.size(), 1u);
    EXPECT_NE(services.recorder.messages[0].find("Cannot add"), std::string::npos);
    EXPECT_EQ(test::readFile(path), before);
}

} // namespace
} // namespace tarkun

namespace tarkun {
namespace {

// Not a check: a picture of the editor beside its palettes for a person to look at. Run with
// --gtest_also_run_disabled_tests, TARKUN_SHOTS=<folder> and a real display.
TEST_F(BriefingEditorTest, DISABLED_Screenshot)
{
    const char* folder = std::getenv("TARKUN_SHOTS");
    if (!folder)
        GTEST_SKIP() << "TARKUN_SHOTS not set";
    whenShown({[&](BriefingEditor& e) {
        QTest::qWait(300);
        caretTo(e, 9);
        e.objects_->objectTypesBox_->setCurrentIndex(9);
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLatin1(folder) + "/txbeditor.png");
    }});
    editor->addBriefing();
}

} // namespace
} // namespace tarkun

namespace tarkun {
namespace {

// Docked (a screen without room beside the editor), the palettes are parts of the editor's
// window, keep working and keep their shown or hidden state; undocked they float again.
TEST_F(BriefingEditorTest, DockedPalettesStayInsideTheEditorAndWork)
{
    open({{"MYMSN.TXB", encodeTxb(Briefing)}}, "TXBNav=0\n");
    whenShown({[&](BriefingEditor& e) {
        QApplication::processEvents();
        ASSERT_FALSE(e.palettesDocked()); // this screen has room
        e.setPalettesDocked(true);
        QApplication::processEvents();
        // In scroll areas of the editor's own, beside the text, never over it.
        const auto placeIn = [&e](const QWidget* w) { return QRect(w->mapTo(&e, QPoint(0, 0)), w->size()); };
        for (QWidget* p : std::initializer_list<QWidget*>{e.objects_, e.tools_}) {
            EXPECT_FALSE(p->isWindow()) << p->objectName().toStdString();
            EXPECT_TRUE(p->isVisible()) << p->objectName().toStdString();
            QWidget* dock = p;
            while (dock && !qobject_cast<QScrollArea*>(dock))
                dock = dock->parentWidget();
            ASSERT_NE(dock, nullptr) << p->objectName().toStdString();
            EXPECT_TRUE(e.rect().contains(placeIn(dock))) << p->objectName().toStdString();
            EXPECT_FALSE(placeIn(dock).intersects(placeIn(e.mainEdit_))) << p->objectName().toStdString();
        }
        EXPECT_FALSE(e.nav_->isVisible()); // hidden as the settings say, until the menu asks
        e.navigatorAction_->trigger();
        EXPECT_TRUE(e.nav_->isVisible());
        EXPECT_FALSE(e.nav_->isWindow());

        // The objects palette still inserts at the caret.
        e.mainEdit_->clear();
        e.objects_->valueBox_->setText(QStringLiteral("5"));
        e.objects_->insertObjectCode(0);
        EXPECT_FALSE(e.mainEdit_->toPlainText().isEmpty());

        e.setPalettesDocked(false);
        for (QWidget* p : std::initializer_list<QWidget*>{e.objects_, e.nav_, e.tools_}) {
            EXPECT_TRUE(p->isWindow()) << p->objectName().toStdString();
            EXPECT_TRUE(p->isVisible()) << p->objectName().toStdString();
        }
        e.tools_->close();
        e.setPalettesDocked(true);
        EXPECT_FALSE(e.tools_->isVisible());
        EXPECT_TRUE(e.nav_->isVisible());
        e.mainEdit_->document()->setModified(false);
        e.reject();
    }});
    editor->editBriefing("mymsn.txb");
    // What was shown when the editor closed is remembered, docked as floating.
    EXPECT_EQ(settings.txbNav, 1);
    EXPECT_EQ(settings.txbObjects, 1);
    EXPECT_EQ(settings.txbTools, 0);
}

} // namespace
} // namespace tarkun
