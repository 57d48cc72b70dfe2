// The previews in the real main window, headless: the pane beside the list, the Preview
// page of the properties dialog, and the briefing preview from the context menu, the
// checker and the briefing editor (live while editing).

#include "briefing/TXBCodec.h"
#include "gui/inspect/TPropf.h"
#include "gui/main/MainFormFixture.h"
#include "gui/preview/TBriefingPreview.h"
#include "gui/preview/TEntryPreview.h"
#include "gui/preview/TPictureView.h"
#include "gui/txbedit/TTXBEdit.h"
#include "gui/txbedit/TTXBEditor.h"
#include "picture/PcxPicture.h"
#include "picture/PictureFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>

namespace tarkun::test {
namespace {

TIndexedImage Picture(int w, int h)
{
    TIndexedImage image;
    image.Width = w;
    image.Height = h;
    for (int i = 0; i < w * h; ++i)
        image.Pixels.push_back(static_cast<uint8_t>(i % 7));
    for (size_t i = 0; i < 768; ++i)
        image.Palette[i] = static_cast<uint8_t>(i * 5);
    return image;
}

const std::string Briefing = "$S1\r\n$ZBACK.PCX\r\nOne\r\n$P\r\nTwo\r\n$S2\r\n$Zgone.pcx\r\nThree\r\n$S50\r\n";

class Previews : public MainFormTest {
protected:
    void OpenSample()
    {
        Start();
        Open(Archive("m.hog", {{"BACK.PCX", EncodePcx(Picture(320, 200))},
                               {"GAME.256", std::string(768, '\x10')},
                               {"README.TXT", "hi\r\nthere\r\n"},
                               {"LEVEL.RL2", "level"},
                               {"BAD.PCX", "not a picture"},
                               {"M.TXB", EncodeTXB(Briefing)}}));
    }
    gui::TBriefingPreview& Preview() { return *form->BriefingPreview(); }
    // The page as the core draws it, with the box outline the window shows by default.
    QImage Expected(int section, int page)
    {
        const TBriefingLayout layout = LayOutBriefing(Briefing, BuiltinFont());
        const TBriefingPage& p = layout.Sections[static_cast<size_t>(section)].Pages[static_cast<size_t>(page)];
        TBriefingRenderOptions options;
        options.ShowBox = true;
        return gui::ToQImage(
            RenderBriefingPage(p, ResolveBriefingBackground(p.Background, ArchiveEntryReader(hog)), BuiltinFont(), options));
    }
};

TEST_F(Previews, PaneShowsTheFocusedEntry)
{
    OpenSample();
    const int listWidth = form->width();
    Select({0});
    // Opened with F3, the pane at once shows the entry already focused.
    form->Action("PreviewPane1")->trigger();
    ASSERT_TRUE(form->PreviewDock()->isVisible());
    EXPECT_GE(form->width(), listWidth + 240); // the pane brings its own room
    gui::TEntryPreview& pane = *form->EntryPreview();
    ASSERT_EQ(pane.Pages->currentWidget(), pane.Picture);
    EXPECT_EQ(pane.Description->text(), "PCX, 320 x 200, 256 colours");
    EXPECT_EQ(pane.Picture->Image(), gui::ToQImage(ToRgba(Picture(320, 200))));

    Select({1});
    EXPECT_EQ(pane.Picture->Image().size(), QSize(256, 256)); // 16 x 16 swatches
    EXPECT_EQ(pane.Picture->Image().pixel(0, 0), qRgb(Vga6To8(16), Vga6To8(16), Vga6To8(16)));

    Select({2});
    ASSERT_EQ(pane.Pages->currentWidget(), pane.Text);
    EXPECT_EQ(pane.Text->toPlainText(), "hi\nthere");

    Select({3});
    ASSERT_EQ(pane.Pages->currentWidget(), pane.Message);
    EXPECT_TRUE(pane.Message->text().startsWith("No preview for LEVEL.RL2")) << pane.Message->text().toStdString();

    Select({4});
    EXPECT_TRUE(pane.Message->text().contains("Not a PCX picture")) << pane.Message->text().toStdString();

    Select({5}); // a briefing shows its first page and offers the window
    EXPECT_EQ(pane.Picture->Image().size(), QSize(320, 200));
    EXPECT_TRUE(pane.Description->text().startsWith("Briefing, 3 section(s), 4 page(s)"));
    pane.BriefingButton->click();
    EXPECT_TRUE(Preview().isVisible());

    form->Action("PreviewPane1")->trigger();
    EXPECT_FALSE(form->PreviewDock()->isVisible());
    EXPECT_EQ(form->width(), listWidth);
}

// Opening the pane on a row chosen before shows that row at once, not an empty pane until the
// next move.
TEST_F(Previews, PaneOpenedOnAChosenRowShowsIt)
{
    OpenSample();
    Select({0});
    form->Action("PreviewPane1")->trigger();
    gui::TEntryPreview& pane = *form->EntryPreview();
    ASSERT_EQ(pane.Pages->currentWidget(), pane.Picture);
    EXPECT_EQ(pane.Description->text(), "PCX, 320 x 200, 256 colours");
}

TEST_F(Previews, PropertiesHaveAPreviewPageForWhatCanBeShown)
{
    OpenSample();
    QStringList seen;
    dialogs.ExecHandlers[QStringLiteral("Propf")] = [&](QDialog& d) {
        auto& p = static_cast<gui::TPropf&>(d);
        const bool visible = p.PageControl1->isTabVisible(p.PageControl1->indexOf(p.Preview));
        seen << p.FileNameLabel->text() + ":" + (visible ? p.Preview->Description->text() : QStringLiteral("none"));
        return int(QDialog::Accepted);
    };
    for (int row : {0, 3, 2}) {
        Select({row});
        form->Properties1Click();
    }
    EXPECT_EQ(seen, (QStringList{"BACK.PCX:PCX, 320 x 200, 256 colours", "LEVEL.RL2:none", "README.TXT:Text, 2 line(s)"}));
}

TEST_F(Previews, BriefingWindowPagesThroughSectionsAsTheGameDoes)
{
    OpenSample();
    Select({2});
    form->UpdateMenuStates();
    EXPECT_FALSE(Enabled("PreviewBriefing1"));
    Select({5});
    form->UpdateMenuStates();
    ASSERT_TRUE(Enabled("PreviewBriefing1"));
    EXPECT_TRUE(form->PopupMenu1()->actions().contains(form->Action("PreviewBriefing1")));
    form->Action("PreviewBriefing1")->trigger();

    gui::TBriefingPreview& w = Preview();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Briefing preview - M.TXB");
    EXPECT_EQ(w.SectionBox->count(), 3);
    EXPECT_EQ(w.PageLabel->text(), "Page 1 of 2");
    EXPECT_FALSE(w.PrevButton->isEnabled());
    EXPECT_EQ(w.Canvas->Image(), Expected(0, 0));
    EXPECT_TRUE(w.Notes->text().startsWith("Background: BACK.PCX.")) << w.Notes->text().toStdString();

    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(w.PageLabel->text(), "Page 2 of 2");
    EXPECT_EQ(w.Canvas->Image(), Expected(0, 1));
    w.NextButton->click(); // on into the next section
    EXPECT_EQ(w.SectionIndex(), 1);
    EXPECT_EQ(w.Canvas->Image(), Expected(1, 0));
    EXPECT_TRUE(w.Notes->text().contains("GONE.PCX is not in this archive")) << w.Notes->text().toStdString();
    // A picture added meanwhile is shown once the archive is read again.
    WriteFile(dir.File("gone.pcx"), EncodePcx(Picture(320, 200)));
    ASSERT_TRUE(hog.AddFile(dir.File("gone.pcx")));
    form->ShowDirectory();
    EXPECT_TRUE(w.Notes->text().startsWith("Background: GONE.PCX.")) << w.Notes->text().toStdString();
    EXPECT_EQ(w.Canvas->Image(), Expected(1, 0));
    w.PrevButton->click();
    EXPECT_EQ(std::make_pair(w.SectionIndex(), w.PageIndex()), std::make_pair(0, 1));
    w.BoxCheck->setChecked(false);
    EXPECT_NE(w.Canvas->Image(), Expected(0, 1));
    w.BoxCheck->setChecked(true);

    // Descent I lays the same text out over its own screen for section 1.
    EXPECT_EQ(w.GameBox->currentText(), "Descent II");
    w.GameBox->setCurrentIndex(1);
    emit w.GameBox->activated(1);
    EXPECT_EQ(w.Layout().Sections[0].Pages[0].Background, "brief01.pcx");
    EXPECT_TRUE(w.Notes->text().contains("BRIEF01.PCX is one of the game's own pictures")) << w.Notes->text().toStdString();
    w.GameBox->setCurrentIndex(0);
    emit w.GameBox->activated(0);

    // The checker's button opens the same window on the briefing it checked.
    w.hide();
    form->Checkbriefingfile1Click();
    QWidget* checker = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "TXBCheck")
            checker = top;
    ASSERT_TRUE(checker);
    checker->findChild<QPushButton*>("PreviewButton")->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.PageIndex(), 0);
    checker->close();
}

TEST_F(Previews, EditorPreviewFollowsTheTextAndTheCaret)
{
    OpenSample();
    bool followed = false, sections = false, caret = false;
    dialogs.ExecHandlers[QStringLiteral("TXBEditor")] = [&](QDialog& d) {
        auto& editor = static_cast<gui::TTXBEditor&>(d);
        editor.show();
        QApplication::processEvents();
        editor.Preview1->trigger();
        gui::TBriefingPreview& w = *editor.Preview;
        followed = w.isVisible() && w.SectionBox->count() == 3;
        editor.MainEdit->setPlainText("$S1\nA\n$S2\nB\n$S3\nC\n$S4\nD\n");
        QTest::qWait(3 * gui::TBriefingPreview::FollowInterval);
        sections = w.SectionBox->count() == 4;
        QTextCursor c(editor.MainEdit->document()->findBlockByNumber(7));
        editor.MainEdit->setTextCursor(c);
        editor.UpdateCaretLine();
        QTest::qWait(3 * gui::TBriefingPreview::FollowInterval);
        caret = w.SectionIndex() == 3;
        editor.reject();
        return int(QDialog::Rejected);
    };
    Select({5});
    form->UpdateMenuStates();
    form->EditTXBfile1Click();
    EXPECT_TRUE(followed);
    EXPECT_TRUE(sections);
    EXPECT_TRUE(caret);
    auto* editor = form->findChild<gui::TTXBEditor*>();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->Preview->isVisible());
    EXPECT_FALSE(editor->Preview->FollowTimer->isActive());
}

} // namespace
} // namespace tarkun::test
