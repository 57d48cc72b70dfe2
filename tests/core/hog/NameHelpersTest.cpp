#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace tarkun {
namespace {

TEST(FileTypes, CodeAndDescriptionByExtension)
{
    struct Case {
        const char* name;
        int code;
        const char* description;
    };
    const Case cases[] = {
        {"level01.rl2", 0, "Descent II level"},
        {"LEVEL01.RL2", 0, "Descent II level"},
        {"Level01.Rl2", 0, "Descent II level"},
        {"old.rdl", 0, "Descent I level"},
        {"m.msn", 0, "Descent I mission file"},
        {"m.MN2", 0, "Descent II mission file"},
        {"robot.pof", 1, "Item file"},
        {"b.txb", 2, "Briefing file"},
        {"g.gdx", 2, "Gallery data file"},
        {"p.pcx", 3, "Picture file"},
        {"p.bmp", 3, "BMP picture file"},
        {"song.mid", 4, "Midi file"},
        {"font.fnt", 5, "Font file"},
        {"read.txt", 6, "Text file"},
        {"tex.pog", 8, "Texture file"},
        {"pal.256", 9, "Colour palette"},
        {"data.ham", 8, "HAM file"},
        {"level1.hxm", 8, "HXM file"},
        {"level1.pg1", 8, "Descent I texture replacements"},
        {"level1.DTX", 8, "Descent I texture replacements"},
        {"level1.hx1", 8, "Descent I robot replacements"},
        {"p.bbm", 8, "BBM file"},
        {"README", 8, " file"},
        {"README.", 8, " file"},
        {"ARCHIVE.TAR.TXB", 2, "Briefing file"},
        {"C:\\A.B\\CD", 8, " file"},
        {"/home/u/.local/share/x", 8, " file"},
        {"dir.rl2/name", 8, " file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileTypeCode(c.name), c.code) << c.name;
        EXPECT_EQ(fileTypeName(c.name), c.description) << c.name;
    }
}

TEST(FileTypes, EveryRowIsWhole)
{
    std::set<std::string_view> seen;
    for (const FileType& row : fileTypeRows()) {
        EXPECT_GE(row.code, 0) << row.extensions;
        EXPECT_LT(row.code, FileTypeCodeCount) << row.extensions;
        // A type the list names has a properties text of its own, not "not recognized".
        if (row.description) {
            EXPECT_NE(row.properties, PropertiesKind::Unknown) << row.extensions;
        }
        std::string_view list = row.extensions;
        while (!list.empty()) {
            const std::string_view extension = list.substr(0, list.find(' '));
            EXPECT_TRUE(seen.insert(extension).second) << extension << " is in two rows";
            EXPECT_EQ(asciiUpper(std::string(extension)), extension);
            EXPECT_EQ(fileTypeOf("a." + std::string(extension)), &row) << extension;
            list.remove_prefix(std::min(list.size(), extension.size() + 1));
        }
    }
}

TEST(FileTypes, PreviewAndPropertiesByExtension)
{
    struct Case {
        const char* name;
        PreviewKind preview;
        PropertiesKind properties;
    };
    const Case cases[] = {
        {"p.pcx", PreviewKind::Picture, PropertiesKind::Picture},
        {"p.lbm", PreviewKind::Picture, PropertiesKind::Picture},
        {"p.bmp", PreviewKind::Bitmap, PropertiesKind::TypeOnly},
        {"pal.256", PreviewKind::Palette, PropertiesKind::Picture},
        {"tex.pog", PreviewKind::Picture, PropertiesKind::TextureReplacements},
        {"rob.hxm", PreviewKind::None, PropertiesKind::RobotReplacements},
        {"x.HAM", PreviewKind::None, PropertiesKind::MissionRobots},
        {"font.fnt", PreviewKind::Font, PropertiesKind::Font},
        {"b.txb", PreviewKind::Briefing, PropertiesKind::Briefing},
        {"l.rdl", PreviewKind::Level, PropertiesKind::Level},
        {"d.ini", PreviewKind::Text, PropertiesKind::Text},
        {"s.hmp", PreviewKind::Song, PropertiesKind::Song},
        {"s.sng", PreviewKind::SongList, PropertiesKind::SongList},
        {"song.mid", PreviewKind::None, PropertiesKind::Midi},
        {"a.hog", PreviewKind::None, PropertiesKind::Unknown},
        {"dir.rl2/name", PreviewKind::None, PropertiesKind::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(previewKindOf(c.name), c.preview) << c.name;
        EXPECT_EQ(propertiesKindOf(c.name), c.properties) << c.name;
    }
    EXPECT_TRUE(isLevelName("x.Rl2"));
    EXPECT_FALSE(isLevelName("x.rl2.txt"));
}

TEST(NameHelpers, SameName)
{
    struct Case {
        const char* A;
        const char* B;
        bool same;
    };
    // Blanks, tabs and line ends are ignored at both ends of a name, but inside it their number
    // counts.
    const Case cases[] = {
        {"  level01.rl2\t", "LEVEL01.RL2", true},
        {"a.txb", "a.txb.", false},
        {"", "", true},
        {"   ", "\t\r\n", true},
        {"A B", "a b", true},
        {"a  b", "a b", false},
        {"\xe9.txb", "\xc9.TXB", false}, // only ASCII letters fold
    };
    for (const auto& c : cases)
        EXPECT_EQ(sameName(c.A, c.B), c.same) << c.A << " / " << c.B;
}

TEST(NameHelpers, PathHelpers)
{
    EXPECT_EQ(spacesToUnderscores("my level.rl2"), "my_level.rl2");
    struct Case {
        const char* path;
        const char* base;
        const char* part;
        const char* Folder;
    };
    // Either slash ends the folder part, and so does a drive colon: "D:mine.hog" splits into "D:"
    // and "mine.hog". The folder keeps its separator, so folder and name joined give the path
    // again.
    const Case cases[] = {
        {"C:\\GAMES\\MYMISSN.HOG", "MYMISSN", "MYMISSN.HOG", "C:\\GAMES\\"},
        {"C:\\GAMES\\MYMISSN", "MYMISSN", "MYMISSN", "C:\\GAMES\\"},
        {"C:\\A.B\\CD", "CD", "CD", "C:\\A.B\\"},
        {"/home/u/.local/x.y/mine.hog", "mine", "mine.hog", "/home/u/.local/x.y/"},
        {"D:mine.hog", "mine", "mine.hog", "D:"},
        {"plain.hog", "plain", "plain.hog", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hogBaseName(c.path), c.base) << c.path;
        EXPECT_EQ(fileNamePart(c.path), c.part) << c.path;
        EXPECT_EQ(folderPart(c.path), c.Folder) << c.path;
    }
    // The blank before the semicolon stays; trimming is left to the caller.
    EXPECT_EQ(beforeSemicolon("value ;comment"), "value ");
    EXPECT_EQ(beforeSemicolon(";comment"), "");
    EXPECT_EQ(beforeSemicolon("no comment"), "no comment");
}

TEST(NameHelpers, SafeEntryFileNames)
{
    // Refused are the empty name, "." and ".." as whole names, and either kind of slash anywhere.
    // Dots inside a longer name do no harm.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc", "\\"})
        EXPECT_FALSE(isSafeEntryFileName(bad)) << bad;
    for (const char* good : {"level01.rl2", "...", ".x", "a..b", "?eleted.txb", "a:b"})
        EXPECT_TRUE(isSafeEntryFileName(good)) << good;
}

TEST(NameHelpers, MakeTempFileIsExclusiveOwnerOnlyAndFitsANameField)
{
    test::TempDir dir;
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string old = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ::setenv("TMPDIR", dir.path().c_str(), 1);
    std::vector<std::string> made;
    for (int i = 0; i < 20; ++i)
        made.push_back(makeTempFile());
    // Restored before the checks, since a failing ASSERT leaves the test at once and later tests
    // would inherit the changed variable.
    if (old.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", old.c_str(), 1);

    // std::unique compares neighbours, so duplicates have to be brought together first.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(std::unique(made.begin(), made.end()), made.end());
    for (const auto& path : made) {
        EXPECT_EQ(folderPart(path), dir.path().string() + "/");
        std::string name = fileNamePart(path);
        // "TKM", five random characters and ".TMP" make 3 + 5 + 4 = 12.
        EXPECT_EQ(name.size(), 12u) << name;
        EXPECT_EQ(name.substr(0, 3), "TKM");
        EXPECT_EQ(name.substr(name.size() - 4), ".TMP");
        // Five random letters and digits: not a number in sequence that another user could
        // take in advance.
        std::string random = name.substr(3, 5);
        EXPECT_EQ(random.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
                  std::string::npos)
            << name;
        struct stat st {};
        // lstat does not follow links, so a symbolic link in place of the file would fail the
        // regular-file check.
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, 0);
    }
}

} // namespace
} // namespace tarkun
