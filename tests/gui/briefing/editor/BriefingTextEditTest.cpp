#include "briefing/codec/TxbCodec.h"
#include "gui/briefing/editor/BriefingTextEdit.h"
#include "support/TestSupport.h"
#include "gui/briefing/editor/TxbEditSupport.h"

#include <QTest>
#include <QTextBlock>
#include <cmath>
#include <gtest/gtest.h>

namespace tarkun {
namespace {

using test::lineColours;

struct RecordedProgress : ProgressSink {
    std::vector<int> positions;
    void setPosition(int percent) override { positions.push_back(percent); }
};

class BriefingTextEditTest : public ::testing::Test {
protected:
    QApplication& app = test::txbApp();
    gui::BriefingTextEdit edit;
    test::TempDir dir;

    // Loads the encoding of plain through a file, as the editor does from an archive.
    void load(const std::string& plain, RecordedProgress* progress = nullptr)
    {
        const std::string path = dir.file("entry.bin");
        test::writeFile(path, encodeTxb(plain));
        File source(path, File::Mode::Read);
        edit.loadTxb(source, source.size(), progress);
    }
    std::string stored() const { return editorTextToStore(edit.textLines(), false); }
};

TEST_F(BriefingTextEditTest, TypedCodesAreRedTheirArgumentsGrayPlainTextBlack)
{
    QTest::keyClicks(&edit, "$S1");
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "$D1 end01.pcx 0 3 20 22 257 177");
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "Hello there");
    EXPECT_EQ(edit.toPlainText(), "$S1\n$D1 end01.pcx 0 3 20 22 257 177\nHello there");
    EXPECT_EQ(lineColours(edit, 0), "RRR");
    EXPECT_EQ(lineColours(edit, 1), "RRR" + std::string(28, 'G'));
    EXPECT_EQ(lineColours(edit, 2), std::string(11, 'K'));
    EXPECT_FALSE(edit.tildeTyped());
}

TEST_F(BriefingTextEditTest, OnADarkPaletteTextUsesThePalettesColourAndCodesStayReadable)
{
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    QTest::keyClicks(&edit, "$D1 x");
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "plain");
    // Plain text carries no colour of its own: it is drawn in the palette's text colour.
    const auto firstFormat = [this](int line) {
        return edit.document()->findBlockByNumber(line).begin().fragment().charFormat();
    };
    EXPECT_FALSE(firstFormat(1).hasProperty(QTextFormat::ForegroundBrush));

    edit.setPalette(dark); // the codes already typed follow
    EXPECT_EQ(firstFormat(0).foreground().color(), gui::BriefingTextEdit::shownColour(CodeColour::Red, dark));
    EXPECT_NE(firstFormat(0).foreground().color(), QColor(255, 0, 0));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "$C1 y");
    EXPECT_EQ(edit.typingColour(), CodeColour::Gray);
    EXPECT_EQ(firstFormat(2).foreground().color(), gui::BriefingTextEdit::shownColour(CodeColour::Red, dark));

    // Every colour shown keeps a contrast of at least 4.5:1 against its base, light or dark.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    for (CodeColour k : {CodeColour::Red, CodeColour::Blue, CodeColour::Gray, CodeColour::Black}) {
        const double a = luminance(gui::BriefingTextEdit::shownColour(k, dark)) + 0.05;
        const double b = luminance(dark.color(QPalette::Base)) + 0.05;
        EXPECT_GE(std::max(a, b) / std::min(a, b), 4.5) << static_cast<int>(k);
    }
    // On a light base the rules' own colours.
    EXPECT_EQ(gui::BriefingTextEdit::shownColour(CodeColour::Blue, QPalette(Qt::white)), QColor(0, 0, 255));
}

TEST_F(BriefingTextEditTest, ATypedTildeIsSwallowedAndStopsArgumentsTurningGray)
{
    QTest::keyClicks(&edit, "Version ~<enter your mission version here>");
    EXPECT_EQ(edit.toPlainText(), "Version <enter your mission version here>");
    EXPECT_EQ(lineColours(edit, 0), std::string(8, 'K') + std::string(33, 'B'));
    EXPECT_TRUE(edit.tildeTyped());

    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "$T 70");
    EXPECT_EQ(lineColours(edit, 1), "RRRRR");
}

TEST_F(BriefingTextEditTest, CaretInformationCountsFromOne)
{
    EXPECT_EQ(edit.charPos(), 0); // not computed yet
    edit.setPlainText("first\nsecond\nthird line");
    QTextCursor c = edit.textCursor();
    c.setPosition(13); // start of the third line
    edit.setTextCursor(c);
    edit.refreshCaretInfo();
    EXPECT_EQ(edit.linePos(), 3);
    EXPECT_EQ(edit.charPos(), 1);
    EXPECT_EQ(edit.lineLength(), 10);

    // A key release refreshes it.
    QTest::keyClick(&edit, Qt::Key_End);
    EXPECT_EQ(edit.charPos(), 11);
}

TEST_F(BriefingTextEditTest, AddLineTypesCodeLinesAndAppendsTheRestUnchanged)
{
    edit.addLine("plain \xB6 text");
    edit.addLine("$Zend01.pcx ~<pick>");
    edit.addLine("");
    EXPECT_EQ(edit.textLines(), (std::vector<std::string>{"plain \xB6 text", "$Zend01.pcx <pick>", "", ""}));
    EXPECT_EQ(lineColours(edit, 0), std::string(12, 'K'));
    EXPECT_EQ(lineColours(edit, 1), std::string(11, 'R') + "GBBBBBB");
    EXPECT_EQ(stored(), "plain \xB6 text\r\n$Zend01.pcx <pick>\r\n\r\n");
}

TEST_F(BriefingTextEditTest, ShortBriefingsLoadColouredLongOnesInOnePiece)
{
    const std::string head = "$S1\r\n~<note>\r\n";
    const auto text = [&](size_t size) { return head + std::string(size - head.size() - 2, 'a') + "\r\n"; };

    RecordedProgress progress;
    load(text(4999), &progress);
    EXPECT_TRUE(edit.colouredLoad());
    // Loading only colours: the tilde stays, and counts as no typed one.
    EXPECT_EQ(edit.lineText(1), "~<note>");
    EXPECT_EQ(lineColours(edit, 0), "RRR");
    EXPECT_EQ(lineColours(edit, 1), "BBBBBBB");
    EXPECT_FALSE(edit.tildeTyped());
    EXPECT_EQ(stored(), text(4999));
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_EQ(progress.positions.back(), 0);

    load(text(5000));
    EXPECT_FALSE(edit.colouredLoad());
    EXPECT_EQ(edit.lineText(1), "~<note>");
    EXPECT_EQ(lineColours(edit, 0), "KKK");
    EXPECT_EQ(stored(), text(5000));
}

TEST_F(BriefingTextEditTest, LoadedTextsComeBackAsTheyWere)
{
    // A final line break shows an empty last line; storing adds none.
    for (const std::string text : {"$S1\r\nHi\r\n", "$S1\r\nHi\r\n\r\n", "no code\r\n", "no final break", ""}) {
        load(text);
        const std::string expected = text == "no final break" ? text + "\r\n" : text;
        EXPECT_EQ(stored(), expected) << text;
    }
    load("a\r\n");
    EXPECT_EQ(edit.lineCount(), 2);
    EXPECT_EQ(edit.lineText(1), "");

    // Undo goes back to the loaded text, no further, for either way of loading.
    for (const std::string& text : {std::string("$S1\r\n~<x>\r\nHi\r\n"), "$S1\r\n" + std::string(5000, 'a') + "\r\n"}) {
        load(text);
        const std::string loaded = stored();
        QTest::keyClicks(&edit, "typed ");
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(stored(), loaded);
    }
}

TEST_F(BriefingTextEditTest, AFailedLoadThrowsAndResetsTheProgress)
{
    const std::string path = dir.file("short.bin");
    test::writeFile(path, encodeTxb("$S1\r\n"));
    File source(path, File::Mode::Read);
    RecordedProgress progress;
    EXPECT_THROW(edit.loadTxb(source, 100, &progress), FileError);
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_EQ(progress.positions.back(), 0);
    EXPECT_TRUE(edit.updatesEnabled());
    EXPECT_TRUE(edit.viewport()->updatesEnabled());
}

} // namespace
} // namespace tarkun
