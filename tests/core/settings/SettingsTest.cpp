#include "settings/Settings.h"

#include "common/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarkun {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

struct SettingsFixture : ::testing::Test {
    TempDir dir;
    // Must stay declared after dir, because members are initialised in declaration order and this
    // one calls dir.file().
    std::string path = dir.file("conf/TARKUN.INI");
    Settings s;
    SettingsFixture() { s.filePath = path; }
    // Makes the conf folder first, so a test can put a file in place before anything has been
    // saved. Tests that skip this leave the folder to saveSettings().
    void store(const std::string& text)
    {
        std::filesystem::create_directories(dir.path() / "conf");
        writeFile(path, text);
    }
    // Returns a separate record and leaves s alone, so a test can call it repeatedly: each call
    // overwrites the file and starts again from an unloaded record.
    Settings loaded(const std::string& text)
    {
        store(text);
        Settings t;
        t.filePath = path;
        t.loadSettings();
        return t;
    }
};

TEST_F(SettingsFixture, FirstRunGivesDefaultsAndFirstSaveWritesEveryKeyInOrder)
{
    s.loadSettings();
    EXPECT_TRUE(s.loaded);
    EXPECT_EQ(s.displayFormat, 4);
    EXPECT_EQ(s.eyeCandy, 1);
    EXPECT_EQ(s.txbNav, 1);
    EXPECT_EQ(s.txbObjects, 1);
    EXPECT_EQ(s.txbTools, 1);
    EXPECT_EQ(s.mainFormPos, "DIM 138 114 600 440");
    EXPECT_EQ(s.txbEdFormPos, "DIM -1 -1 559 310");
    EXPECT_EQ(s.last1 + s.last2 + s.last3 + s.last4 + s.lastDir, "");
    EXPECT_FALSE(fileExists(path)) << "loading creates no file";

    s.lastDir = "/data/levels/";
    s.saveSettings();
    EXPECT_EQ(readFile(path), "[General]\n"
                              "EyeCandy=1\n"
                              "DisplayFormat=4\n"
                              "LastDir=/data/levels/\n"
                              "Last1=\n"
                              "Last2=\n"
                              "Last3=\n"
                              "Last4=\n"
                              "TXBNav=1\n"
                              "TXBObjects=1\n"
                              "TXBTools=1\n"
                              "MainFormPos=DIM 138 114 600 440\n"
                              "TXBEdFormPos=DIM -1 -1 559 310\n");
}

TEST_F(SettingsFixture, SaveKeepsOtherSectionsKeysAndComments)
{
    store("; written by hand\n"
          "[Other]\n"
          "Colour=blue\n"
          "\n"
          "[General]\n"
          "; my favourite view\n"
          "DisplayFormat=2\n"
          "Extra=keep me\n"
          "Last1=/a.hog\n");
    s.loadSettings();
    s.displayFormat = 3;
    s.saveSettings();
    std::string text = readFile(path);
    // One blank line before a section, none elsewhere.
    EXPECT_EQ(text.find("\n\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Colour=blue\n\n[General]\n"), std::string::npos) << text;
    // Everything else stays in place.
    std::string lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        if (!line.empty())
            lines += line + "\n";
        at = end + 1;
    }
    EXPECT_EQ(lines, "; written by hand\n"
                     "[Other]\n"
                     "Colour=blue\n"
                     "[General]\n"
                     "; my favourite view\n"
                     "DisplayFormat=3\n"
                     "Extra=keep me\n"
                     "Last1=/a.hog\n"
                     "EyeCandy=1\n"
                     "LastDir=\n"
                     "Last2=\n"
                     "Last3=\n"
                     "Last4=\n"
                     "TXBNav=1\n"
                     "TXBObjects=1\n"
                     "TXBTools=1\n"
                     "MainFormPos=DIM 138 114 600 440\n"
                     "TXBEdFormPos=DIM -1 -1 559 310\n");
    s.saveSettings();
    EXPECT_EQ(readFile(path), text) << "saving again changes nothing";
    EXPECT_EQ(text.find("DisplayFormat=2"), std::string::npos);

    Settings again;
    again.filePath = path;
    again.loadSettings();
    EXPECT_EQ(again.displayFormat, 3);
    EXPECT_EQ(again.last1, "/a.hog");
}

TEST_F(SettingsFixture, WindowsLineEndingsAreReadAndWrittenBackAsLineFeeds)
{
    // A file brought over from Windows: no carriage return may end up in a value, and the
    // file is written back with this platform's line feeds.
    store("; mine\r\n[General]\r\nLast1=/m/a b.hog\r\nDisplayFormat=2\r\nMainFormPos=DIM 1 2 3 4\r\n");
    s.loadSettings();
    EXPECT_EQ(s.last1, "/m/a b.hog");
    EXPECT_EQ(s.displayFormat, 2);
    // The 4 stands directly before the carriage return in the stored file, so this is the number
    // that a leftover return could spoil.
    EXPECT_EQ(parsePosition(s.mainFormPos), (std::array<int, 4>{1, 2, 3, 4}));
    s.saveSettings();
    const std::string text = readFile(path);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("; mine\n"), std::string::npos);
    EXPECT_NE(text.find("Last1=/m/a b.hog\n"), std::string::npos);
}

TEST_F(SettingsFixture, IntegerValuesAndRanges)
{
    // Each case sets both keys at once. For displayFormat, 4 is the default and also what 7, 0 and
    // -3 become. For eyeCandy no range applies, only the cut to 8 bits: 256 gives 0, 0x101 (257)
    // gives 1, and -1 gives 255. Text that is only partly a number, such as 3x, counts as no
    // number and is not read as 3.
    struct Case {
        const char* text;
        int32_t displayFormat;
        int eyeCandy;
    } cases[] = {
        {"DisplayFormat=7\nEyeCandy=0\n", 4, 0},
        {"DisplayFormat=0\nEyeCandy=1\n", 4, 1},
        {"DisplayFormat=-3\nEyeCandy=256\n", 4, 0},   // lowest 8 bits only
        {"DisplayFormat=0x3\nEyeCandy=0x101\n", 3, 1}, // hexadecimal
        {"DisplayFormat=$2\nEyeCandy=$FF\n", 2, 255},
        {"DisplayFormat=0X1\nEyeCandy=-1\n", 1, 255},
        {"DisplayFormat=two\nEyeCandy=yes\n", 4, 1}, // not a number: defaults
        {"DisplayFormat=3x\nEyeCandy=\n", 4, 1},
        {"DisplayFormat=99999999999\nEyeCandy=0x\n", 4, 1}, // overflow, bare prefix
        {"displayformat = 1\neyecandy = 0\n", 1, 0},      // key case and blanks as Windows reads them
    };
    for (const auto& c : cases) {
        Settings t = loaded(std::string("[General]\n") + c.text);
        EXPECT_EQ(t.displayFormat, c.displayFormat) << c.text;
        EXPECT_EQ(t.eyeCandy, c.eyeCandy) << c.text;
    }
}

// The replacement happens in the record during the load, so a plain load and save is enough to
// correct the 7 in the file.
TEST_F(SettingsFixture, OutOfRangeDisplayFormatIsWrittenBackAsFour)
{
    store("[General]\nDisplayFormat=7\n");
    s.loadSettings();
    s.saveSettings();
    EXPECT_NE(readFile(path).find("DisplayFormat=4\n"), std::string::npos);
}

TEST_F(SettingsFixture, TextLengthLimits)
{
    // The path is 401 characters long and the position 1504, its four leading characters included.
    // They are cut to 255 and 1023, so recent files have a shorter limit than lastDir and the
    // positions.
    std::string longPath = "/" + std::string(400, 'p');
    std::string longPos = "DIM " + std::string(1500, '1');
    Settings t = loaded("[General]\nLast2=" + longPath + "\nLastDir=" + std::string(1100, 'd') +
                         "\nMainFormPos=" + longPos + "\n");
    EXPECT_EQ(t.last2, longPath.substr(0, 255));
    EXPECT_EQ(t.lastDir.size(), 1023u);
    EXPECT_EQ(t.mainFormPos, longPos.substr(0, 1023));
}

TEST_F(SettingsFixture, EightBitTextIsKeptByteForByte)
{
    // Neither byte forms valid UTF-8 with what follows it, so any conversion on the way to the
    // file or back would change the name.
    std::string name = "/levels/d\xE9j\xE0 vu.hog"; // Windows-1252 bytes, not UTF-8
    s.loadSettings();
    s.last1 = name;
    s.saveSettings();
    Settings t;
    t.filePath = path;
    t.loadSettings();
    EXPECT_EQ(t.last1, name);
}

TEST_F(SettingsFixture, RecentFilesRule)
{
    s.loadSettings();
    for (const char* p : {"/m/A.hog", "/m/B.hog", "/m/C.hog", "/m/D.hog", "/m/E.hog"})
        s.addToRecentFiles(p);
    EXPECT_EQ(s.last1, "/m/E.hog");
    EXPECT_EQ(s.last2, "/m/D.hog");
    EXPECT_EQ(s.last3, "/m/C.hog");
    EXPECT_EQ(s.last4, "/m/B.hog");

    // Already present, exactly: no change, still saved.
    writeFile(path, "");
    s.addToRecentFiles("/m/C.hog");
    EXPECT_EQ(s.last3, "/m/C.hog");
    EXPECT_EQ(s.last1, "/m/E.hog");
    EXPECT_NE(readFile(path).find("Last1=/m/E.hog\nLast2=/m/D.hog\nLast3=/m/C.hog\nLast4=/m/B.hog\n"),
              std::string::npos);
    // Another letter case is another file here.
    s.addToRecentFiles("/m/c.HOG");
    EXPECT_EQ(s.last1, "/m/c.HOG");
    EXPECT_EQ(s.last4, "/m/C.hog");

    std::string longPath = "/" + std::string(300, 'x');
    s.addToRecentFiles(longPath);
    EXPECT_EQ(s.last1, longPath.substr(0, 255));
    EXPECT_EQ(s.last2, "/m/c.HOG");
}

TEST_F(SettingsFixture, FreshListFillsFromTheTop)
{
    s.loadSettings();
    s.addToRecentFiles("/one.hog");
    s.addToRecentFiles("/one.hog");
    EXPECT_EQ(s.last1, "/one.hog");
    EXPECT_EQ(s.last2, "");
    s.addToRecentFiles("/two.hog");
    EXPECT_EQ(s.last1, "/two.hog");
    EXPECT_EQ(s.last2, "/one.hog");
    EXPECT_EQ(s.last3, "");
}

TEST_F(SettingsFixture, UnwritableFileRaisesAndKeepsRecord)
{
    if (::geteuid() == 0)
        std::filesystem::create_directories(dir.path() / "conf");
    store("[General]\nDisplayFormat=2\n");
    s.loadSettings();
    // A folder standing where the file should be cannot be replaced, whoever runs the test.
    Settings blocked;
    // The path names a folder that is not empty. Loading from it must not throw, since that call
    // stands outside the try block.
    blocked.filePath = dir.file("blocked");
    std::filesystem::create_directories(dir.path() / "blocked" / "inside");
    blocked.loadSettings();
    blocked.displayFormat = 1;
    try {
        blocked.saveSettings();
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + blocked.filePath);
    }
    // The failed save must leave the changed value in memory, so it is not lost to the user.
    EXPECT_EQ(blocked.displayFormat, 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "blocked" / "inside"));
}

TEST_F(SettingsFixture, UnreadableFileIsNotReplaced)
{
    // The folder is open to everyone, so a replacement would succeed: only the rule keeps
    // the file. The body runs without root's rights, so the permissions apply.
    store("[Other]\nPrecious=1\n");
    ::chmod(dir.path().c_str(), 0755);
    ::chmod((dir.path() / "conf").c_str(), 0777);
    ::chmod(path.c_str(), 0200);
    // The number tells which step went wrong: 1 for the load, 2 for a save that raised nothing, 3
    // for a wrong message, and 0 when all went as expected.
    int result = test::runUnprivileged([&] {
        Settings t;
        t.filePath = path;
        t.loadSettings();
        if (!t.loaded || t.displayFormat != 4)
            return 1; // unreadable reads as defaults
        try {
            t.saveSettings();
            return 2;
        } catch (const FileError& e) {
            return std::string(e.what()) == "Unable to write to " + path ? 0 : 3;
        }
    });
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(path), "[Other]\nPrecious=1\n");
    std::vector<std::string> left;
    // Lists the whole folder, so a leftover file of any name makes the comparison fail.
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "conf"))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"TARKUN.INI"}) << "no temporary file is left behind";
}

TEST_F(SettingsFixture, SaveCreatesTheFolderAndWritesThroughALink)
{
    s.loadSettings();
    s.saveSettings();
    EXPECT_TRUE(fileExists(path));

    std::string real = dir.file("real.ini");
    writeFile(real, "[Keep]\nx=1\n");
    std::string link = dir.file("link.ini");
    std::filesystem::create_symlink(real, link);
    Settings t;
    t.filePath = link;
    t.loadSettings();
    // The save must change the file behind the link. Putting a new file in the link's own place
    // would leave real.ini without the new keys.
    t.saveSettings();
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(readFile(real).find("[Keep]\nx=1\n"), std::string::npos);
    EXPECT_NE(readFile(real).find("EyeCandy=1"), std::string::npos);
}

TEST(SettingsPath, FollowsXdgConfigHome)
{
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied before the variable is changed, because setenv may invalidate the text getenv
    // returned. Later the pointer is only tested for null, to tell an unset variable from an empty
    // one.
    std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdgconf", 1);
    EXPECT_EQ(defaultSettingsPath(), "/tmp/xdgconf/tarkun/TARKUN.INI");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    // A relative value is passed over, and the path is built from HOME as if the variable were not
    // set.
    EXPECT_EQ(defaultSettingsPath(), std::string(home ? home : ".") + "/.config/tarkun/TARKUN.INI");
    if (oldXdg)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

TEST(Position, FormatAndParse)
{
    EXPECT_EQ(formatPosition(200, 150, 314, 327), "DIM 200 150 314 327");
    EXPECT_EQ(formatPosition(-1, -1, 559, 310), "DIM -1 -1 559 310");

    using P = std::array<int, 4>;
    // A missing or unreadable number becomes 100, while a wrong tag gives no position at all. The
    // first three numbers each need a blank after them and the fourth takes the whole rest: in
    // "DIM 5" the 5 therefore lands in the last place, and in "DIM 1 2 3 4 " the rest is "4 ",
    // which is not a number.
    struct Case {
        const char* text;
        std::optional<P> want;
    } cases[] = {
        {"DIM 10 20 300 400", P{10, 20, 300, 400}},
        {"dim 10 20 300 400", P{10, 20, 300, 400}},
        {"DIM 10 20 x 400", P{10, 20, 100, 400}},
        {"DIM 5", P{100, 100, 100, 5}},
        {"DIM -1 -1 559 310", P{-1, -1, 559, 310}},
        {"DIM $10 $A 0x10 $FF", P{16, 10, 100, 255}}, // "$" only in positions
        {"DIM 10  20 30", P{10, 100, 20, 30}},          // empty piece between two blanks
        {"DIM 1 2 3 4 ", P{1, 2, 3, 100}},
        {" DIM1 2 3 4", P{1, 2, 3, 4}},                 // "DIM" checked after trimming 4 chars
        {"DIM", P{100, 100, 100, 100}},
        {"DIMX 1 2 3 4", std::nullopt},
        {"POS 1 2 3 4", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsePosition(c.text), c.want) << '"' << c.text << '"';
}

} // namespace
} // namespace tarkun
