#include "inspect/EntryView.h"
#include "core/briefing/BriefingFixtures.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using Kind = EntryView::Kind;
using test::ArchiveFixture;

TEST(ViewEntry, GivesTheKindAndWhatToShow)
{
    struct Case {
        std::string name, data;
        Kind kind;
        std::string message; // Failed and NotLevel: the reason
    } cases[] = {
        {"ROBOT.POF", "anything", Kind::NoPreview, ""},
        {"README.TXT", "one\r\ntwo\r\n", Kind::Text, ""},
        {"BRIEF.TXB", test::Encoded("$S1\r\nWelcome\r\n"), Kind::Briefing, ""},
        {"BRIEF.TXB", test::Encoded("no sections\r\n"), Kind::BriefingText, ""},
        {"LEVEL01.RL2", "LVLP", Kind::NotLevel, ""},
        {"LEVEL01.RL2", "not a level at all", Kind::NotLevel, ""},
        {"PIC.PCX", "", Kind::Failed,
         "PIC.PCX: Not a PCX picture: the file is 0 bytes long, shorter than the 128-byte header."},
        {"PAL.256", std::string(768, '\x10'), Kind::Picture, ""},
        {"SHOT.BMP", "BM...", Kind::Bitmap, ""},
        {"GAME01.HMP", "HMIMIDIP", Kind::Song, ""},
    };
    for (const auto& c : cases) {
        // Between two others, so that reading past the entry would show their bytes.
        ArchiveFixture a({{"FIRST.DAT", std::string(30, '\x7F')}, {c.name, c.data}, {"LAST.DAT", std::string(30, '\x7F')}});
        const EntryView view = viewEntry(a.hog, 2);
        EXPECT_EQ(view.kind, c.kind) << c.name;
        EXPECT_EQ(view.name, c.name);
        if (!c.message.empty()) {
            EXPECT_EQ(view.message, c.message) << c.name;
        }
        switch (view.kind) {
        case Kind::Text:
            EXPECT_EQ(view.lines, (std::vector<std::string>{"one", "two"}));
            EXPECT_FALSE(view.firstMegabyteOnly);
            break;
        case Kind::Briefing:
            EXPECT_EQ(view.sections, 1);
            EXPECT_EQ(view.pages, 1);
            EXPECT_EQ(view.firstSection, 1);
            ASSERT_TRUE(view.image);
            EXPECT_EQ(view.image->width, 320);
            break;
        case Kind::BriefingText:
            EXPECT_EQ(view.text, "no sections\r\n");
            break;
        case Kind::NotLevel:
            EXPECT_EQ(view.damaged, c.data.starts_with("LVLP")) << c.data;
            EXPECT_FALSE(view.message.empty());
            break;
        case Kind::Picture:
            EXPECT_EQ(view.description, "VGA palette, 256 colours");
            EXPECT_TRUE(view.image);
            break;
        case Kind::Bitmap:
        case Kind::Song:
            EXPECT_EQ(view.bytes, c.data) << c.name;
            break;
        default:
            break;
        }
    }
}

TEST(ViewEntry, LongTextsAreCutAndMissingEntriesShowNothing)
{
    std::string text;
    for (int i = 0; text.size() <= EntryView::TextBytes; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    ArchiveFixture a({{"LONG.TXT", text}});
    const EntryView view = viewEntry(a.hog, 1);
    EXPECT_EQ(view.kind, Kind::Text);
    EXPECT_TRUE(view.firstMegabyteOnly);
    EXPECT_EQ(view.lines.front(), "line 0");
    EXPECT_LT(view.lines.size(), 200000u);

    for (int index : {0, 2})
        EXPECT_EQ(viewEntry(a.hog, index).kind, Kind::Nothing) << index;

    // An archive cut short: the reason the entry cannot be read.
    ArchiveFixture cut({{"README.TXT", std::string(100, 'x')}});
    cut.cutTail(50);
    const EntryView failed = viewEntry(cut.hog, 1);
    EXPECT_EQ(failed.kind, Kind::Failed);
    EXPECT_NE(failed.message.find("README.TXT"), std::string::npos) << failed.message;
}

} // namespace
} // namespace tarkun
