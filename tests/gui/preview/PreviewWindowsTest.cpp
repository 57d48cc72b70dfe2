// The previews in the real main window, headless: the pane beside the list, the Preview
// page of the properties dialog, and the briefing preview from the context menu, the
// checker and the briefing editor (live while editing).

#include "briefing/codec/TxbCodec.h"
#include "gui/common/InstalledGameData.h"
#include "gui/inspect/PropertiesDialog.h"
#include "gui/main/MainWindowFixture.h"
#include "gui/preview/BriefingPreview.h"
#include "gui/preview/EntryPreview.h"
#include "gui/preview/PictureView.h"
#include "gui/common/Placement.h"
#include "gui/shell/HexViewDialog.h"
#include "gui/briefing/editor/BriefingTextEdit.h"
#include "gui/briefing/editor/BriefingEditor.h"
#include "picture/PcxPicture.h"
#include "picture/PictureFile.h"
#include "settings/Settings.h"
#include "support/CustomDataBuilders.h"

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

IndexedImage Picture(int w, int h)
{
    IndexedImage image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i)
        image.pixels.push_back(static_cast<uint8_t>(i % 7));
    for (size_t i = 0; i < 768; ++i)
        image.palette[i] = static_cast<uint8_t>(i * 5);
    return image;
}

// Lays out as three sections and four pages: $P splits the first section in two, and $S2 and $S50
// have one page each. The second background, gone.pcx, is left out of the archive so that the note
// about an absent picture can be tested.
const std::string Briefing = "$S1\r\n$ZBACK.PCX\r\nOne\r\n$P\r\nTwo\r\n$S2\r\n$Zgone.pcx\r\nThree\r\n$S50\r\n";

class Previews : public MainWindowTest {
protected:
    void openSample()
    {
        start();
        open(archive("m.hog", {{"BACK.PCX", encodePcx(Picture(320, 200))},
                               {"GAME.256", std::string(768, '\x10')},
                               {"README.TXT", "hi\r\nthere\r\n"},
                               {"LEVEL.RL2", "level"},
                               {"BAD.PCX", "not a picture"},
                               {"M.TXB", encodeTxb(Briefing)}}));
    }
    gui::BriefingPreview& preview() { return *form->briefingPreview(); }
    // The page as the core draws it, with the box outline the window shows by default.
    QImage expected(int section, int page)
    {
        const BriefingLayout layout = layOutBriefing(Briefing, builtinFont());
        const BriefingPage& p = layout.sections[static_cast<size_t>(section)].pages[static_cast<size_t>(page)];
        BriefingRenderOptions options;
        options.showBox = true;
        return gui::toQImage(
            renderBriefingPage(p, resolveBriefingBackground(p.background, archiveEntryReader(hog)), builtinFont(), options));
    }
};

TEST_F(Previews, ATexturePackTakesItsPaletteFromTheGameData)
{
    // The player's game data holds groupa.256; the archive holds only the texture pack.
    const std::string data = dir.file("d2");
    std::filesystem::create_directories(data);
    writeFile(data + "/descent2.hog", hogBytes({{"GROUPA.256", std::string(768 + 34 * 256, '\0')}}));
    qputenv("TARKUN_GAME_DATA", QByteArray::fromStdString(data));
    start();
    qunsetenv("TARKUN_GAME_DATA");
    open(archive("m.hog", {{"LEVEL01.POG", pogBytes({{100, "rock", 64, 64}})}}));
    actionNamed(*form, "PreviewPane1")->trigger();
    select({0});
    gui::EntryPreview& pane = *form->entryPreview();
    EXPECT_EQ(pane.pages_->currentWidget(), pane.picture_);
    EXPECT_EQ(pane.description_->text(),
              "Texture pack, 1 texture replaced, in the palette GROUPA.256 from the game's data");
    gui::findInstalledGameData(Settings{});
}

TEST_F(Previews, PaneShowsTheFocusedEntry)
{
    openSample();
    const int listWidth = form->width();
    select({0});
    // Opened with F3, the pane at once shows the entry already focused.
    actionNamed(*form, "PreviewPane1")->trigger();
    ASSERT_TRUE(form->previewDock()->isVisible());
    EXPECT_GT(form->width(), listWidth); // the pane brings its own room, as far as the screen has it
    gui::EntryPreview& pane = *form->entryPreview();
    ASSERT_EQ(pane.pages_->currentWidget(), pane.picture_);
    EXPECT_EQ(pane.description_->text(), "PCX, 320 x 200, 256 colours");
    EXPECT_EQ(pane.picture_->image(), gui::toQImage(toRgba(Picture(320, 200))));

    select({1});
    EXPECT_EQ(pane.picture_->image().size(), QSize(256, 256)); // 16 x 16 swatches
    EXPECT_EQ(pane.picture_->image().pixel(0, 0), qRgb(vga6To8(16), vga6To8(16), vga6To8(16)));

    select({2});
    ASSERT_EQ(pane.pages_->currentWidget(), pane.text_);
    EXPECT_EQ(pane.text_->toPlainText(), "hi\nthere");

    select({3});
    ASSERT_EQ(pane.pages_->currentWidget(), pane.message_);
    EXPECT_EQ(pane.message_->text(), "LEVEL.RL2 is not a level: the file does not start with the signature LVLP.");

    select({4});
    EXPECT_TRUE(pane.message_->text().contains("Not a PCX picture")) << pane.message_->text().toStdString();

    select({5}); // a briefing shows its first page and offers the window
    EXPECT_EQ(pane.picture_->image().size(), QSize(320, 200));
    EXPECT_TRUE(pane.description_->text().startsWith("Briefing, 3 section(s), 4 page(s)"));
    pane.briefingButton_->click();
    EXPECT_TRUE(preview().isVisible());

    actionNamed(*form, "PreviewPane1")->trigger();
    EXPECT_FALSE(form->previewDock()->isVisible());
    EXPECT_EQ(form->width(), listWidth);
}

// Near the screen's right edge the pane widens the window leftwards, never past the
// screen; windows larger than the screen are shrunk to it before they show.
TEST_F(Previews, WindowsStayWithinTheScreen)
{
    openSample();
    const QRect area = gui::screenAreas().first();
    auto within = [&](const QWidget& w) {
        const QRect outer = gui::outerGeometry(w);
        return area.contains(outer) ? std::string() : "outside: " + std::to_string(outer.x()) + "," +
                                                          std::to_string(outer.y()) + " " + std::to_string(outer.width()) +
                                                          "x" + std::to_string(outer.height());
    };
    struct PaneCase {
        const char* what;
        int width; // of the window before the pane, a share of the screen's in per cent
    };
    const PaneCase panes[] = {{"at the right edge", 60}, {"nearly as wide as the screen", 97}};
    for (const PaneCase& c : panes) {
        SCOPED_TRACE(c.what);
        const int w = area.width() * c.width / 100;
        gui::placeOuter(*form, QRect(area.right() + 1 - w, area.top(), w, area.height() / 2));
        QApplication::processEvents();
        const int listWidth = form->width();
        select({0});
        actionNamed(*form, "PreviewPane1")->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(form->previewDock()->isVisible());
        EXPECT_EQ(within(*form), "");
        EXPECT_GT(form->width(), listWidth);
        actionNamed(*form, "PreviewPane1")->trigger();
        EXPECT_EQ(form->width(), listWidth);
    }

    // The windows opened from the list, made larger than the screen first, are shrunk to it
    // (where a frame first goes before it is shown is the window manager's choice).
    auto fits = [&](const QWidget& w) {
        const QSize outer = gui::outerGeometry(w).size();
        return outer.width() <= area.width() && outer.height() <= area.height();
    };
    const QSize huge = area.size() * 2;
    select({5});
    preview().resize(huge);
    form->previewBriefing("M.TXB");
    ASSERT_TRUE(preview().isVisible());
    EXPECT_TRUE(fits(preview()));
    preview().close();

    bool hexFits = false;
    dialogs.execHandlers[QStringLiteral("THexForm")] = [&](QDialog& d) {
        hexFits = fits(d);
        return int(QDialog::Accepted);
    };
    form->hexViewDialog()->resize(huge);
    form->showHexView();
    EXPECT_TRUE(hexFits);
}

// Opening the pane on a row chosen before shows that row at once, not an empty pane until the
// next move.
TEST_F(Previews, PaneOpenedOnAChosenRowShowsIt)
{
    openSample();
    select({0});
    actionNamed(*form, "PreviewPane1")->trigger();
    gui::EntryPreview& pane = *form->entryPreview();
    ASSERT_EQ(pane.pages_->currentWidget(), pane.picture_);
    EXPECT_EQ(pane.description_->text(), "PCX, 320 x 200, 256 colours");
}

TEST_F(Previews, PropertiesHaveAPreviewPageForWhatCanBeShown)
{
    openSample();
    QStringList seen;
    dialogs.execHandlers[QStringLiteral("Propf")] = [&](QDialog& d) {
        auto& p = static_cast<gui::PropertiesDialog&>(d);
        const bool visible = p.pages_->isTabVisible(p.pages_->indexOf(p.preview_));
        seen << p.fileNameLabel_->text() + ":" + (visible ? p.preview_->description_->text() : QStringLiteral("none"));
        return int(QDialog::Accepted);
    };
    for (int row : {0, 3, 2}) {
        select({row});
        form->commands().showProperties();
    }
    EXPECT_EQ(seen, (QStringList{"BACK.PCX:PCX, 320 x 200, 256 colours", "LEVEL.RL2:", "README.TXT:Text, 2 line(s)"}));
}

TEST_F(Previews, BriefingWindowPagesThroughSectionsAsTheGameDoes)
{
    openSample();
    select({2});
    form->updateMenuStates();
    EXPECT_FALSE(enabled("PreviewBriefing1"));
    select({5});
    form->updateMenuStates();
    ASSERT_TRUE(enabled("PreviewBriefing1"));
    EXPECT_TRUE(form->contextMenu()->actions().contains(actionNamed(*form, "PreviewBriefing1")));
    actionNamed(*form, "PreviewBriefing1")->trigger();

    gui::BriefingPreview& w = preview();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Briefing preview - M.TXB");
    EXPECT_EQ(w.sectionBox_->count(), 3);
    EXPECT_EQ(w.pageLabel_->text(), "Page 1 of 2");
    EXPECT_FALSE(w.prevButton_->isEnabled());
    EXPECT_EQ(w.canvas_->image(), expected(0, 0));
    EXPECT_TRUE(w.notes_->text().startsWith("Background: BACK.PCX.")) << w.notes_->text().toStdString();

    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(w.pageLabel_->text(), "Page 2 of 2");
    EXPECT_EQ(w.canvas_->image(), expected(0, 1));
    w.nextButton_->click(); // on into the next section
    EXPECT_EQ(w.sectionIndex(), 1);
    EXPECT_EQ(w.canvas_->image(), expected(1, 0));
    EXPECT_TRUE(w.notes_->text().contains("GONE.PCX is not in this archive")) << w.notes_->text().toStdString();
    // A picture added meanwhile is shown once the archive is read again.
    writeFile(dir.file("gone.pcx"), encodePcx(Picture(320, 200)));
    ASSERT_TRUE(hog.addFile(dir.file("gone.pcx")));
    EXPECT_TRUE(w.notes_->text().startsWith("Background: GONE.PCX.")) << w.notes_->text().toStdString();
    EXPECT_EQ(w.canvas_->image(), expected(1, 0));
    w.prevButton_->click();
    EXPECT_EQ(std::make_pair(w.sectionIndex(), w.pageIndex()), std::make_pair(0, 1));
    w.boxCheck_->setChecked(false);
    EXPECT_NE(w.canvas_->image(), expected(0, 1));
    w.boxCheck_->setChecked(true);

    // Descent I lays the same text out over its own screen for section 1.
    EXPECT_EQ(w.gameBox_->currentText(), "Descent II");
    w.gameBox_->setCurrentIndex(1);
    emit w.gameBox_->activated(1);
    EXPECT_EQ(w.briefingLayout().sections[0].pages[0].background, "brief01.pcx");
    EXPECT_TRUE(w.notes_->text().contains("BRIEF01.PCX is one of the game's own pictures")) << w.notes_->text().toStdString();
    w.gameBox_->setCurrentIndex(0);
    emit w.gameBox_->activated(0);

    // The checker's button opens the same window on the briefing it checked.
    w.hide();
    form->checkBriefing();
    QWidget* checker = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "TXBCheck")
            checker = top;
    ASSERT_TRUE(checker);
    checker->findChild<QPushButton*>("PreviewButton")->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.pageIndex(), 0);
    checker->close();
}

TEST_F(Previews, EditorPreviewFollowsTheTextAndTheCaret)
{
    openSample();
    bool followed = false, sections = false, caret = false;
    dialogs.execHandlers[QStringLiteral("TXBEditor")] = [&](QDialog& d) {
        auto& editor = static_cast<gui::BriefingEditor&>(d);
        editor.show();
        QApplication::processEvents();
        editor.previewAction_->trigger();
        gui::BriefingPreview& w = *editor.preview_;
        followed = w.isVisible() && w.sectionBox_->count() == 3;
        editor.mainEdit_->setPlainText("$S1\nA\n$S2\nB\n$S3\nC\n$S4\nD\n");
        QTest::qWait(3 * gui::BriefingPreview::FollowInterval);
        sections = w.sectionBox_->count() == 4;
        QTextCursor c(editor.mainEdit_->document()->findBlockByNumber(7));
        editor.mainEdit_->setTextCursor(c);
        editor.updateCaretLine();
        QTest::qWait(3 * gui::BriefingPreview::FollowInterval);
        caret = w.sectionIndex() == 3;
        editor.reject();
        return int(QDialog::Rejected);
    };
    select({5});
    form->updateMenuStates();
    form->editBriefing();
    EXPECT_TRUE(followed);
    EXPECT_TRUE(sections);
    EXPECT_TRUE(caret);
    auto* editor = form->findChild<gui::BriefingEditor*>();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->preview_->isVisible());
    EXPECT_FALSE(editor->preview_->followTimer_->isActive());
}

} // namespace
} // namespace tarkun::test
