/*
 * Exercises a briefing editor widget from outside: keys are sent to it or encoded files are loaded
 * into it, and its text, character colours, caret figures and storable text are checked. Load()
 * and Stored() form a round trip, from plain text through the encoder and a file into the widget,
 * and back out as text. Typing and short loads colour the text and swallow tildes, while long
 * loads leave both alone, so the expected strings depend on the way the text came in. The typed
 * tilde is remembered across lines, which makes the order of keystrokes matter.
 */
#include "briefing/TXBCodec.h"
#include "gui/txbedit/TTXBEdit.h"
#include "support/TestSupport.h"
#include "gui/txbedit/TxbEditSupport.h"

#include <QTest>
#include <QTextBlock>
#include <cmath>
#include <gtest/gtest.h>

namespace tarkun {
namespace {

using test::LineColours;

// Collects each reported percentage; the tests need just the last entry, and check that there is
// one before they call back().
struct TRecordedProgress : TProgressSink {
    std::vector<int> Positions;
    void SetPosition(int percent) override { Positions.push_back(percent); }
};

class TXBEditTest : public ::testing::Test {
protected:
    // Declared first so that the application object exists by the time edit, a widget, is
    // constructed.
    QApplication& app = test::TxbApp();
    gui::TTXBEdit edit;
    test::TTempDir dir;

    // Loads the encoding of plain through a file, as the editor does from an archive.
    void Load(const std::string& plain, TRecordedProgress* progress = nullptr)
    {
        const std::string path = dir.File("entry.bin");
        // The file has to be written before it is opened for reading on the next line.
        test::WriteFile(path, EncodeTXB(plain));
        TFile source(path, TFile::Mode::Read);
        edit.LoadTXB(source, source.Size(), progress);
    }
    // The form in which texts are compared after a load: CRLF after each line, with no extra break
    // for an empty last line.
    std::string Stored() const { return EditorTextToStore(edit.Lines(), false); }
};

TEST_F(TXBEditTest, TypedCodesAreRedTheirArgumentsGrayPlainTextBlack)
{
    QTest::keyClicks(&edit, "$S1");
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "$D1 end01.pcx 0 3 20 22 257 177");
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "Hello there");
    EXPECT_EQ(edit.toPlainText(), "$S1\n$D1 end01.pcx 0 3 20 22 257 177\nHello there");
    EXPECT_EQ(LineColours(edit, 0), "RRR");
    // 3 red characters, then 28 gray ones counted from the space after the code. The next line
    // starts afresh in black.
    EXPECT_EQ(LineColours(edit, 1), "RRR" + std::string(28, 'G'));
    EXPECT_EQ(LineColours(edit, 2), std::string(11, 'K'));
    EXPECT_FALSE(edit.TildeTyped());
}

TEST_F(TXBEditTest, OnADarkPaletteTextUsesThePalettesColourAndCodesStayReadable)
{
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    QTest::keyClicks(&edit, "$D1 x");
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "plain");
    // Plain text carries no colour of its own: it is drawn in the palette's text colour.
    const auto firstFormat = [this](int line) {
        // Takes the format of the first run on a line, counted from 0; on a code line that run is
        // the code, not its arguments.
        return edit.document()->findBlockByNumber(line).begin().fragment().charFormat();
    };
    EXPECT_FALSE(firstFormat(1).hasProperty(QTextFormat::ForegroundBrush));

    edit.setPalette(dark); // the codes already typed follow
    EXPECT_EQ(firstFormat(0).foreground().color(), gui::TTXBEdit::ShownColour(TCodeColour::Red, dark));
    // Plain red would reach just about 4.17:1 on this base, short of the 4.5:1 demanded below.
    EXPECT_NE(firstFormat(0).foreground().color(), QColor(255, 0, 0));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "$C1 y");
    // This is the kind of colour in use, not the shade on screen: after "$C1" and a space the
    // editor is typing arguments.
    EXPECT_EQ(edit.TypingColour(), TCodeColour::Gray);
    EXPECT_EQ(firstFormat(2).foreground().color(), gui::TTXBEdit::ShownColour(TCodeColour::Red, dark));

    // Every colour shown keeps a contrast of at least 4.5:1 against its base, light or dark.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            // Turns an 8-bit channel into linear light, with a straight piece near zero and a
            // power curve above it.
            v /= 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    for (TCodeColour k : {TCodeColour::Red, TCodeColour::Blue, TCodeColour::Gray, TCodeColour::Black}) {
        const double a = luminance(gui::TTXBEdit::ShownColour(k, dark)) + 0.05;
        const double b = luminance(dark.color(QPalette::Base)) + 0.05;
        // Larger over smaller gives a ratio of at least 1 whichever of the two is lighter, so the
        // same check fits dark and light bases.
        EXPECT_GE(std::max(a, b) / std::min(a, b), 4.5) << static_cast<int>(k);
    }
    // On a light base the rules' own colours.
    EXPECT_EQ(gui::TTXBEdit::ShownColour(TCodeColour::Blue, QPalette(Qt::white)), QColor(0, 0, 255));
}

TEST_F(TXBEditTest, ATypedTildeIsSwallowedAndStopsArgumentsTurningGray)
{
    QTest::keyClicks(&edit, "Version ~<enter your mission version here>");
    EXPECT_EQ(edit.toPlainText(), "Version <enter your mission version here>");
    // "Version " gives 8 black characters; the tilde itself leaves no trace but turns the 33 after
    // it blue.
    EXPECT_EQ(LineColours(edit, 0), std::string(8, 'K') + std::string(33, 'B'));
    EXPECT_TRUE(edit.TildeTyped());

    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "$T 70");
    // With no tilde typed before, the last three characters would be gray.
    EXPECT_EQ(LineColours(edit, 1), "RRRRR");
}

TEST_F(TXBEditTest, CaretInformationCountsFromOne)
{
    // Real positions start at 1, so 0 can't be mistaken for one.
    EXPECT_EQ(edit.CharPos(), 0); // not computed yet
    edit.setPlainText("first\nsecond\nthird line");
    QTextCursor c = edit.textCursor();
    c.setPosition(13); // start of the third line
    edit.setTextCursor(c);
    edit.RefreshCaretInfo();
    EXPECT_EQ(edit.LinePos(), 3);
    EXPECT_EQ(edit.CharPos(), 1);
    EXPECT_EQ(edit.LineLength(), 10);

    // A key release refreshes it.
    QTest::keyClick(&edit, Qt::Key_End);
    // The line has 10 characters, so the caret behind the last one is at 11.
    EXPECT_EQ(edit.CharPos(), 11);
}

TEST_F(TXBEditTest, AddLineTypesCodeLinesAndAppendsTheRestUnchanged)
{
    edit.AddLine("plain \xB6 text");
    edit.AddLine("$Zend01.pcx ~<pick>");
    edit.AddLine("");
    // Three calls leave four lines, as the caret ends on a new empty one. Storing gives three line
    // breaks, not four.
    EXPECT_EQ(edit.Lines(), (std::vector<std::string>{"plain \xB6 text", "$Zend01.pcx <pick>", "", ""}));
    EXPECT_EQ(LineColours(edit, 0), std::string(12, 'K'));
    EXPECT_EQ(LineColours(edit, 1), std::string(11, 'R') + "GBBBBBB");
    EXPECT_EQ(Stored(), "plain \xB6 text\r\n$Zend01.pcx <pick>\r\n\r\n");
}

TEST_F(TXBEditTest, ShortBriefingsLoadColouredLongOnesInOnePiece)
{
    const std::string head = "$S1\r\n~<note>\r\n";
    // size counts the whole text, including 14 characters of head and the final CRLF, and must be
    // at least 16 for the subtraction to hold.
    const auto text = [&](size_t size) { return head + std::string(size - head.size() - 2, 'a') + "\r\n"; };

    TRecordedProgress progress;
    Load(text(4999), &progress);
    EXPECT_TRUE(edit.ColouredLoad());
    EXPECT_EQ(edit.LineText(1), "<note>");
    EXPECT_EQ(LineColours(edit, 0), "RRR");
    EXPECT_EQ(LineColours(edit, 1), "BBBBBB");
    // One character shorter than the input, because the tilde was swallowed while loading.
    EXPECT_EQ(Stored(), "$S1\r\n<note>\r\n" + std::string(4999 - head.size() - 2, 'a') + "\r\n");
    ASSERT_FALSE(progress.Positions.empty());
    EXPECT_EQ(progress.Positions.back(), 0);

    // Loads into the same editor, so this also checks that the earlier text and its colours are
    // replaced. At 5000 characters the text comes back exactly, tilde included.
    Load(text(5000));
    EXPECT_FALSE(edit.ColouredLoad());
    EXPECT_EQ(edit.LineText(1), "~<note>");
    EXPECT_EQ(LineColours(edit, 0), "KKK");
    EXPECT_EQ(Stored(), text(5000));
}

TEST_F(TXBEditTest, LoadedTextsComeBackAsTheyWere)
{
    // A final line break shows an empty last line; storing adds none.
    for (const std::string text : {"$S1\r\nHi\r\n", "$S1\r\nHi\r\n\r\n", "no code\r\n", "no final break", ""}) {
        Load(text);
        // Text without a final break gains one when stored; the other samples come back unchanged,
        // even the empty one.
        const std::string expected = text == "no final break" ? text + "\r\n" : text;
        EXPECT_EQ(Stored(), expected) << text;
    }
    Load("a\r\n");
    EXPECT_EQ(edit.LineCount(), 2);
    EXPECT_EQ(edit.LineText(1), "");

    // Undo goes back to the loaded text, no further, for either way of loading.
    for (const std::string& text : {std::string("$S1\r\n~<x>\r\nHi\r\n"), "$S1\r\n" + std::string(5000, 'a') + "\r\n"}) {
        Load(text);
        const std::string loaded = Stored();
        QTest::keyClicks(&edit, "typed ");
        // Five undos for six typed characters: typing has to be undone in larger steps than single
        // characters, and spare undos must not remove the loaded text.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Stored(), loaded);
    }
}

TEST_F(TXBEditTest, AFailedLoadThrowsAndResetsTheProgress)
{
    const std::string path = dir.File("short.bin");
    test::WriteFile(path, EncodeTXB("$S1\r\n"));
    TFile source(path, TFile::Mode::Read);
    TRecordedProgress progress;
    // 100 is more than the file holds, so the load breaks off with an exception after progress was
    // already reported.
    EXPECT_THROW(edit.LoadTXB(source, 100, &progress), TFileError);
    ASSERT_FALSE(progress.Positions.empty());
    EXPECT_EQ(progress.Positions.back(), 0);
    EXPECT_TRUE(edit.updatesEnabled());
    // The viewport is a widget of its own with its own update flag, so it is checked apart from
    // the editor.
    EXPECT_TRUE(edit.viewport()->updatesEnabled());
}

} // namespace
} // namespace tarkun
