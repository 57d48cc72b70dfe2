#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tarkun {
namespace {

TEST(FileTypes, CodeAndDescriptionByExtension)
{
    struct Case {
        const char* Name;
        int Code;
        const char* Description;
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
        {"README", 8, " file"},
        {"README.", 8, " file"},
        {"ARCHIVE.TAR.TXB", 2, "Briefing file"},
        {"C:\\A.B\\CD", 8, " file"},
        {"/home/u/.local/share/x", 8, " file"},
        {"dir.rl2/name", 8, " file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileTypeCode(c.Name), c.Code) << c.Name;
        EXPECT_EQ(FileTypeName(c.Name), c.Description) << c.Name;
    }
}

TEST(NameHelpers, SameName)
{
    struct Case {
        const char* A;
        const char* B;
        bool Same;
    };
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
        EXPECT_EQ(SameName(c.A, c.B), c.Same) << c.A << " / " << c.B;
}

TEST(NameHelpers, PathHelpers)
{
    EXPECT_EQ(SpacesToUnderscores("my level.rl2"), "my_level.rl2");
    struct Case {
        const char* Path;
        const char* Base;
        const char* Part;
        const char* Folder;
    };
    const Case cases[] = {
        {"C:\\GAMES\\MYMISSN.HOG", "MYMISSN", "MYMISSN.HOG", "C:\\GAMES\\"},
        {"C:\\GAMES\\MYMISSN", "MYMISSN", "MYMISSN", "C:\\GAMES\\"},
        {"C:\\A.B\\CD", "CD", "CD", "C:\\A.B\\"},
        {"/home/u/.local/x.y/mine.hog", "mine", "mine.hog", "/home/u/.local/x.y/"},
        {"D:mine.hog", "mine", "mine.hog", "D:"},
        {"plain.hog", "plain", "plain.hog", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HogBaseName(c.Path), c.Base) << c.Path;
        EXPECT_EQ(FileNamePart(c.Path), c.Part) << c.Path;
        EXPECT_EQ(FolderPart(c.Path), c.Folder) << c.Path;
    }
    EXPECT_EQ(BeforeSemicolon("value ;comment"), "value ");
    EXPECT_EQ(BeforeSemicolon(";comment"), "");
    EXPECT_EQ(BeforeSemicolon("no comment"), "no comment");
}

TEST(NameHelpers, SafeEntryFileNames)
{
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc", "\\"})
        EXPECT_FALSE(IsSafeEntryFileName(bad)) << bad;
    for (const char* good : {"level01.rl2", "...", ".x", "a..b", "?eleted.txb", "a:b"})
        EXPECT_TRUE(IsSafeEntryFileName(good)) << good;
}

TEST(NameHelpers, MakeTempFileIsExclusiveOwnerOnlyAndFitsANameField)
{
    test::TTempDir dir;
    std::string old = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ::setenv("TMPDIR", dir.Path().c_str(), 1);
    std::vector<std::string> made;
    for (int i = 0; i < 20; ++i)
        made.push_back(MakeTempFile());
    if (old.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", old.c_str(), 1);

    std::sort(made.begin(), made.end());
    EXPECT_EQ(std::unique(made.begin(), made.end()), made.end());
    for (const auto& path : made) {
        EXPECT_EQ(FolderPart(path), dir.Path().string() + "/");
        std::string name = FileNamePart(path);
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
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_size, 0);
    }
}

} // namespace
} // namespace tarkun
