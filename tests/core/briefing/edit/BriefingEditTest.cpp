#include "briefing/edit/BriefingEdit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using C = CodeColour;

// Types text through the rule; returns the colour of each inserted character.
std::string Colours(std::string_view text, bool& tilde)
{
    C colour = C::Black;
    std::string out;
    for (char c : text) {
        const TypedChar t = typeRule(c, colour, tilde);
        colour = t.colour;
        if (t.insert)
            out += "KRBG"[static_cast<int>(colour)];
    }
    return out;
}

TEST(TypeRule, CodesRedArgumentsGrayTildeTextBlue)
{
    bool tilde = false;
    EXPECT_EQ(Colours("$S1", tilde), "RRR");
    EXPECT_EQ(Colours("$D1 end 0", tilde), "RRRGGGGGG");
    EXPECT_EQ(Colours("$D1 x\rab", tilde), "RRRGGKKK"); // the line break itself is black
    EXPECT_FALSE(tilde);

    // The tilde is swallowed, the rest of the line is blue.
    EXPECT_EQ(Colours("Version ~<v>", tilde), "KKKKKKKKBBB");
    EXPECT_TRUE(tilde);
    // From now on a space after a code keeps it red.
    EXPECT_EQ(Colours("\r$T 70", tilde), "KRRRRR");
}

TEST(ReadSectionNumber, ReadsUpToThreeCharactersAsASignedNumber)
{
    const struct {
        std::string_view text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12}, {"100", 100}, {" 5", 5}, {"+3", 3}, {"-1", -1}, {"007", 7},
        {"1 x", std::nullopt}, {"AB", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
        {"-", std::nullopt}, {"1 ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readSectionNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(CountSections, CountsTheLinesAboveTheCaret)
{
    const std::vector<std::string> text = {"$S1", "$P", "$S2", "$P", "$P", "$s12"};
    // Caret line (0-based) -> section, page.
    const struct {
        int caretLine, section, page;
    } cases[] = {
        {0, 1, 1}, // the first line itself
        {1, 1, 1}, {2, 1, 2}, {3, 2, 1}, {4, 2, 2}, {5, 2, 3},
        {6, 12, 1}, // lower case counts
    };
    for (const auto& c : cases) {
        const NavigatorCount n = countSections(text, c.caretLine);
        EXPECT_EQ(n.section, c.section) << c.caretLine;
        EXPECT_EQ(n.page, c.page) << c.caretLine;
    }
}

TEST(CountSections, SectionLinesThatAreNoNumberAndMarks)
{
    const auto at = [](std::vector<std::string> lines) { return countSections(lines, static_cast<int>(lines.size())); };
    EXPECT_EQ(at({"$S1000"}).section, 100);
    EXPECT_EQ(at({"$S3", "$S1 x"}).section, 3);
    EXPECT_EQ(at({"$S3", "$SAB"}).section, 3);
    EXPECT_EQ(at({"$S3", "$S-1"}).section, 3);
    EXPECT_EQ(at({"$S3", "$S-2"}).section, -2);
    EXPECT_EQ(at({"$\xB6S\xB6" "7"}).section, 7); // pilcrow marks are ignored
    // Section and page on one line: the section is read first, then the page counted.
    const NavigatorCount same = at({"$S1", "$P", "$P $S2"});
    EXPECT_EQ(same.section, 2);
    EXPECT_EQ(same.page, 2);
    // Here the three characters after "$S" are "2 $": no section, only a page.
    const NavigatorCount noNumber = at({"$S1", "$P", "$S2 $P"});
    EXPECT_EQ(noNumber.section, 1);
    EXPECT_EQ(noNumber.page, 3);
}

TEST(ObjectCodeKeys, ValueLineBreaksAndLeadingBreak)
{
    EXPECT_EQ(objectCodeKeys("$C#", "12", 2), "\r$C12\r");
    // At the start of a line (or before the column is known) no blank line is made.
    EXPECT_EQ(objectCodeKeys("$C#", "12", 1), "$C12\r");
    EXPECT_EQ(objectCodeKeys("$C#", "12", 0), "$C12\r");
    EXPECT_EQ(objectCodeKeys("$S#\n$Zx", "3", 4), "\r$S3\r$Zx\r");
    EXPECT_EQ(objectCodeKeys("", "1", 2), "\r\r");
    EXPECT_EQ(blockKeys(sectionBlock(3)), "\r$S4\r$D1 end01.pcx 0 3 20 22 257 177\r$Zend01.pcx\r");
}

TEST(EditorText, StoredLinesAndDecodedLines)
{
    EXPECT_EQ(editorTextToStore({"a", "b", ""}, false), "a\r\nb\r\n");
    EXPECT_EQ(editorTextToStore({"a", "b"}, false), "a\r\nb\r\n");
    EXPECT_EQ(editorTextToStore({"a", "", ""}, false), "a\r\n\r\n");
    EXPECT_EQ(editorTextToStore({""}, false), "");
    EXPECT_EQ(editorTextToStore({"$S1\xB6", "x\xB6y"}, true), "$S1\r\nxy\r\n");
    EXPECT_EQ(editorTextToStore({"x\xB6y"}, false), "x\xB6y\r\n");

    using L = std::vector<std::string>;
    EXPECT_EQ(decodedLines("a\r\nb\r\n"), (L{"a", "b"}));
    EXPECT_EQ(decodedLines("a\r\nb"), (L{"a", "b"}));
    EXPECT_EQ(decodedLines("a\r\n\r\n"), (L{"a", ""}));
    EXPECT_EQ(decodedLines("a\rb\n"), (L{"a", "b"})); // a lone carriage return ends a line
    EXPECT_EQ(decodedLines(""), L{});
    // Lines come back as they were stored.
    for (std::string text : {"$S1\r\nhi\r\n\r\n$S50\r\n", "x\r\n", ""})
        EXPECT_EQ(editorTextToStore(decodedLines(text), false), text);
}

TEST(NewBriefingName, ArchiveBaseNameThenUnnamedN)
{
    test::RecordingFeedback feedback;
    HogArchive hog(feedback);
    hog.setFile("/somewhere/MYMSN.HOG");
    EXPECT_EQ(newBriefingName(hog), "MYMSN.txb");
    hog.addEntry("mymsn.TXB", 1, 20);
    EXPECT_EQ(newBriefingName(hog), "Unnamed1.txb");
    hog.addEntry("UNNAMED1.TXB", 1, 40);
    hog.addEntry("Unnamed3.txb", 1, 60);
    EXPECT_EQ(newBriefingName(hog), "Unnamed2.txb");

    // A long base name gives the name the games load: its first 8 characters and ".txb",
    // never a 13-character name the games' reader would cut.
    hog.clear();
    hog.setFile("/somewhere/MYLONGMISSION.HOG");
    EXPECT_EQ(newBriefingName(hog), "MYLONGMI.txb");
    hog.setFile("/somewhere/NINECHARS.HOG");
    EXPECT_EQ(newBriefingName(hog), "NINECHAR.txb");
    hog.addEntry("NINECHAR.TXB", 1, 20);
    for (int n = 1; n <= 9; ++n)
        hog.addEntry("Unnamed" + std::to_string(n) + ".txb", 1, 20);
    EXPECT_EQ(newBriefingName(hog), "Unname10.txb");
    for (int n = 10; n < 100; ++n)
        hog.addEntry("Unname" + std::to_string(n) + ".txb", 1, 20);
    EXPECT_EQ(newBriefingName(hog), "Unnam100.txb");
}

TEST(DefaultBriefingLines, OnlyTheFirstPlaceholderIsPlain)
{
    const auto& lines = defaultBriefingLines();
    ASSERT_EQ(lines.size(), 16u);
    for (const DefaultLine& l : lines) {
        const bool code = lineNeedsTyping(l.text);
        EXPECT_EQ(code, l.kind != DefaultLineKind::Added) << l.text;
    }
    EXPECT_EQ(lines[5].kind, DefaultLineKind::Plain);
}

} // namespace
} // namespace tarkun
