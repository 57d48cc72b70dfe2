// Damaged settings files: whatever the file holds, a save followed by another changes nothing
// more, and the sections that are well formed keep their keys.

#include "settings/Settings.h"

#include "common/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(SettingsDamaged, UnclosedSectionLineDoesNotGrowTheFile)
{
    // The first text closes its bracket only two lines below the opening one, the second has no
    // closing bracket at all, the third puts an indented broken line between two good sections,
    // and the last ends on a lone bracket.
    const std::vector<std::string> texts = {
        "[GLast2=/b.hog\r\nLasi\r\nMainFormPos=DIM 2n*ral]\r\nLast1=/a/b.\n",
        "[G\nMainFormPos=x\n",
        "[Other]\r\nk=v\r\n  [broken\r\nj=w\r\n[General]\r\nLast1=/x.hog\r\n",
        "[General]\nLast1=/x.hog\n[",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TempDir dir;
        const std::string path = dir.file("TARKUN.INI");
        writeFile(path, text);
        Settings first;
        first.filePath = path;
        first.loadSettings();
        first.saveSettings();
        const std::string saved = readFile(path);
        EXPECT_EQ(saved.find("MainFormPos]"), std::string::npos);
        // A new record holds none of the first one's values, so the two comparisons below show
        // what the saved file itself gives back.
        Settings second;
        second.filePath = path;
        second.loadSettings();
        EXPECT_EQ(second.last1, first.last1);
        EXPECT_EQ(second.mainFormPos, first.mainFormPos);
        second.saveSettings();
        // Compares every byte: the first save may repair the damage, but the second must find
        // nothing left to change.
        EXPECT_EQ(readFile(path), saved);
    }
}

TEST(SettingsDamaged, KeysAroundAnUnclosedSectionLineStay)
{
    TempDir dir;
    const std::string path = dir.file("TARKUN.INI");
    // The key j=w stands right below the broken line, so it has to survive although that line is
    // dropped by the save.
    writeFile(path, "[Other]\r\nk=v\r\n[broken\r\nj=w\r\n[General]\r\nLast1=/x.hog\r\n");
    Settings s;
    s.filePath = path;
    s.loadSettings();
    EXPECT_EQ(s.last1, "/x.hog");
    s.saveSettings();
    const std::string saved = readFile(path);
    EXPECT_NE(saved.find("[Other]"), std::string::npos);
    EXPECT_NE(saved.find("k=v"), std::string::npos);
    EXPECT_NE(saved.find("j=w"), std::string::npos);
    EXPECT_EQ(saved.find("[broken"), std::string::npos);
}

} // namespace
} // namespace tarkun

namespace tarkun::test {
namespace {

TEST(SettingsDamaged, TheFileSettlesAfterOneSave)
{
    const std::string inputs[] = {
        std::string("\r#\n[G]\r[]"),
        std::string("[]\r\nA=1\r\n[General]\r\nLast1=x\r\n"),
        std::string("\r\r\n;c\r[S]\r\rk=v\r[]\r[]\n"),
        std::string("[General]\r\n\r\n\r\n#note\r\n[]"),
    };
    for (const std::string& input : inputs) {
        TempDir dir;
        const std::string path = dir.file("TARKUN.INI");
        writeFile(path, input);
        Settings s;
        s.filePath = path;
        s.loadSettings();
        s.saveSettings();
        const std::string once = readFile(path);
        for (int save = 2; save <= 3; ++save) {
            Settings again;
            again.filePath = path;
            again.loadSettings();
            again.saveSettings();
            EXPECT_EQ(readFile(path), once) << "save " << save << " of " << ::testing::PrintToString(input)
                                            << ": " << ::testing::PrintToString(readFile(path));
        }
    }
}

} // namespace
} // namespace tarkun::test
