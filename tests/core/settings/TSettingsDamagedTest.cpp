// Damaged settings files: whatever the file holds, a save followed by another changes nothing
// more, and the sections that are well formed keep their keys.

#include "settings/TSettings.h"

#include "common/TFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using test::ReadFile;
using test::TTempDir;
using test::WriteFile;

TEST(TSettingsDamaged, UnclosedSectionLineDoesNotGrowTheFile)
{
    // Covers a heading whose bracket closes on a later line, one that is never closed, an indented
    // one among good sections, and a bracket as the very last character.
    const std::vector<std::string> texts = {
        "[GLast2=/b.hog\r\nLasi\r\nMainFormPos=DIM 2n*ral]\r\nLast1=/a/b.\n",
        "[G\nMainFormPos=x\n",
        "[Other]\r\nk=v\r\n  [broken\r\nj=w\r\n[General]\r\nLast1=/x.hog\r\n",
        "[General]\nLast1=/x.hog\n[",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TTempDir dir;
        const std::string path = dir.File("TARKUN.INI");
        WriteFile(path, text);
        TSettings first;
        first.FilePath = path;
        first.LoadSettings();
        first.SaveSettings();
        const std::string saved = ReadFile(path);
        // In the first text a bracket follows the MainFormPos value. It must not come out of the
        // save attached to the key's name.
        EXPECT_EQ(saved.find("MainFormPos]"), std::string::npos);
        TSettings second;
        second.FilePath = path;
        second.LoadSettings();
        EXPECT_EQ(second.Last1, first.Last1);
        EXPECT_EQ(second.MainFormPos, first.MainFormPos);
        second.SaveSettings();
        // Damaged text may be rewritten once; from then on, loading and saving must reproduce the
        // file exactly.
        EXPECT_EQ(ReadFile(path), saved);
    }
}

TEST(TSettingsDamaged, KeysAroundAnUnclosedSectionLineStay)
{
    TTempDir dir;
    const std::string path = dir.File("TARKUN.INI");
    WriteFile(path, "[Other]\r\nk=v\r\n[broken\r\nj=w\r\n[General]\r\nLast1=/x.hog\r\n");
    TSettings s;
    s.FilePath = path;
    s.LoadSettings();
    EXPECT_EQ(s.Last1, "/x.hog");
    s.SaveSettings();
    const std::string saved = ReadFile(path);
    EXPECT_NE(saved.find("[Other]"), std::string::npos);
    EXPECT_NE(saved.find("k=v"), std::string::npos);
    // Only the key's presence is checked, not the heading it stands under after the save.
    EXPECT_NE(saved.find("j=w"), std::string::npos);
    // The unclosed heading goes, while the key that stood below it stays.
    EXPECT_EQ(saved.find("[broken"), std::string::npos);
}

} // namespace
} // namespace tarkun
