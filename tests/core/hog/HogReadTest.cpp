#include "HogTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tarkun::test {
namespace {

const char* const ReaderError = "Reader error: read too few bytes.\nTHogFile.Analyse";

std::string Le32(int32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

TEST(HogRead, EntriesAreReadFromTheHeaders)
{
    THogFixture f;
    f.Make({{"LEVEL01.RL2", "abcdef"}, {"ABCDEFGHIJKLM", "x"}, {"", ""}, {"?ELETED.TXB", "zz"}});
    ASSERT_EQ(f.Hog.Count, 4);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"LEVEL01.RL2", "ABCDEFGHIJKLM", "", "?ELETED.TXB"}));
    EXPECT_EQ(f.Hog.Entry(1).Offset, 20);
    EXPECT_EQ(f.Hog.Entry(1).Size, 6);
    EXPECT_EQ(f.Hog.Entry(2).Offset, 20 + 6 + 17);
    EXPECT_EQ(f.Hog.Entry(1).TypeName, "Descent II level");
    EXPECT_EQ(f.Hog.Entry(1).TypeCode, 0);
    EXPECT_TRUE(f.Feedback.Messages.empty());
    EXPECT_TRUE(f.Hog.HasStaleEntries());
    // Gauge shown, moved and hidden again.
    EXPECT_EQ(f.Feedback.GaugeShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.Feedback.GaugePositions.front(), 0);
}

TEST(HogRead, DamagedFilesKeepWhatWasReadAndReportIt)
{
    const std::string twoEntries = HogBytes({{"A.TXB", "1234"}, {"B.TXB", ""}});
    struct Case {
        const char* What;
        std::string Bytes;
        int Count;
        std::vector<std::string> Messages;
        const char* LastType = nullptr; // the list's type text of the last row, when checked
    };
    const Case cases[] = {
        {"only the signature", "DHF", 0, {}},
        {"empty file", "", 0, {ReaderError}},
        {"two bytes", "DH", 0, {ReaderError}},
        {"cut header, 1 byte", twoEntries + "X", 2, {ReaderError}},
        {"cut header, 16 bytes", twoEntries + std::string(16, 'X'), 2, {ReaderError}},
        {"negative size", twoEntries + std::string("C.TXB\0\0\0\0\0\0\0\0", 13) + Le32(-40) + "data", 2,
         {"the entry header at offset 41 (C.TXB) gives a negative size, so the 21 bytes from there on cannot be "
          "read.\nThe entries before it are whole."},
         "Briefing file"},
        {"size past the end", twoEntries + std::string("C.TXB\0\0\0\0\0\0\0\0", 13) + Le32(1000) + "data", 3,
         {"is damaged: its last entry, C.TXB, is cut off: the file ends after 4 of its 1000 bytes.\nThe entries before it are whole. "
          "Repairing cuts the file back to the end of its last whole entry (offset 41)"},
         "Briefing file (cut off: 4 of 1000 bytes)"},
        // Cut inside the first entry: there is no whole entry to speak of.
        {"first entry cut", std::string("DHF") + std::string("C.TXB\0\0\0\0\0\0\0\0", 13) + Le32(1000) + "data", 1,
         {"is damaged: its only entry, C.TXB, is cut off: the file ends after 4 of its 1000 bytes.\nThere is no "
          "whole entry before it. Repairing cuts the file back to its signature (offset 3): the cut entry C.TXB "
          "(21 bytes with its header) is lost; the archive is left with no entries."}},
        {"first header negative", std::string("DHF") + std::string("C.TXB\0\0\0\0\0\0\0\0", 13) + Le32(-4) + "data",
         0, {"cannot be read.\nThere is no whole entry before it. Repairing cuts the file back to its signature"}},
        {"bad signature", "DHX" + twoEntries.substr(3), 0, {"Not a HOG file. (DHX != DHF)"}},
        {"signature with NUL", std::string("D\0F", 3), 0, {"Not a HOG file. (D != DHF)"}},
    };
    for (const auto& c : cases) {
        THogFixture f;
        std::string path = f.Dir.File("t.hog");
        WriteFile(path, c.Bytes);
        f.Hog.FileName = path;
        f.Hog.Analyse();
        EXPECT_EQ(f.Hog.Count, c.Count) << c.What;
        ASSERT_EQ(f.Feedback.Messages.size(), c.Messages.size()) << c.What;
        for (size_t i = 0; i < c.Messages.size(); ++i)
            EXPECT_NE(f.Feedback.Messages[i].find(c.Messages[i]), std::string::npos) << f.Feedback.Messages[i];
        if (c.LastType) {
            const auto rows = f.Hog.ShowDirectory();
            ASSERT_FALSE(rows.empty()) << c.What;
            EXPECT_EQ(rows.back().TypeName, c.LastType) << c.What;
            EXPECT_EQ(rows.back().SizeText, rows.size() == 3 ? "1000" : "0") << c.What;
        }
    }
}

TEST(HogRead, OpenHogRejectsAndReportsFailures)
{
    THogFixture f;
    std::string good = f.Make({{"A.TXB", "1"}});
    ASSERT_EQ(f.Hog.Count, 1);

    // A missing path leaves the open archive as it was.
    std::string missing = f.Dir.File("none.hog");
    EXPECT_FALSE(f.Hog.OpenHog(missing));
    EXPECT_EQ(f.Feedback.Messages.back(), "Hog file " + missing + " does not exist.");
    EXPECT_EQ(f.Hog.FileName, good);
    EXPECT_EQ(f.Hog.Count, 1);

    // Not a HOG file: nothing stays open.
    std::string other = f.Dir.File("other.hog");
    WriteFile(other, "PK\3\4junk");
    EXPECT_FALSE(f.Hog.OpenHog(other));
    EXPECT_EQ(f.Feedback.Messages.back(), "Not a HOG file. (PK\3 != DHF)");
    EXPECT_FALSE(f.Hog.IsOpen());
    EXPECT_EQ(f.Hog.Count, 0);

    // Good archive: status and gauge come and go.
    f.Feedback.Statuses.clear();
    EXPECT_TRUE(f.Hog.OpenHog(good));
    EXPECT_EQ(f.Feedback.Statuses, (std::vector<std::string>{"Opening " + good + "...", ""}));
    EXPECT_EQ(f.Hog.Count, 1);
}

TEST(HogRead, ReadOnlyArchiveIsRefusedWithAClearMessage)
{
    THogFixture f;
    std::string path = f.Make({{"A.TXB", "1"}});
    ::chmod(f.Dir.Path().c_str(), 0755);
    ::chmod(path.c_str(), 0444);
    int result = RunUnprivileged([&] {
        TRecordingFeedback fb;
        THogFile hog(fb);
        if (hog.OpenHog(path) || hog.IsOpen() || fb.Messages.size() != 1)
            return 1;
        const std::string& m = fb.Messages[0];
        if (m.rfind("Cannot open file " + path, 0) != 0 || m.find("read-only") == std::string::npos) {
            std::fprintf(stderr, "message: %s\n", m.c_str());
            return 2;
        }
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST(HogRead, DisappearedFileIsReportedByOpen)
{
    THogFixture f;
    std::string path = f.Make({{"A.TXB", "1"}});
    std::remove(path.c_str());
    f.Hog.Clear();
    f.Hog.FileName = path;
    EXPECT_FALSE(f.Hog.Analyse());
    EXPECT_EQ(f.Feedback.Messages,
              (std::vector<std::string>{"File " + path + " does not exist.\nTHogFile.Open",
                                        "Error during THogFile.Analyse calling THogFile.Open"}));
}

TEST(HogRead, DirectoryHoldsFiveHundredEntriesAndNotesTheRest)
{
    std::vector<TEntrySpec> entries;
    for (int i = 0; i < 600; ++i)
        entries.push_back({"F" + std::to_string(i) + ".TXT", std::string(static_cast<size_t>(i % 7), 'x')});
    THogFixture f;
    f.Make(entries);
    EXPECT_EQ(f.Hog.Count, 500);
    EXPECT_EQ(f.Hog.Entry(500).Name, "F499.TXT");
    EXPECT_EQ(f.Hog.Overflow, 100);
    EXPECT_TRUE(f.Feedback.Messages.empty());
    EXPECT_EQ(f.Hog.IndexOf("F500.TXT"), -1);
}

TEST(HogRead, IndexOfAndRows)
{
    THogFixture f;
    f.Make({{"A.TXB", std::string(1024, 'a')},
            {"a.txb", std::string(1025, 'b')},
            {"?OLD.TXB", ""},
            {"BIG.RL2", std::string(2048, 'c')},
            {"SMALL.HAM", std::string(2047, 'd')}});
    EXPECT_EQ(f.Hog.IndexOf("a.txb"), 1);
    EXPECT_EQ(f.Hog.IndexOf("  A.TXB "), 1);
    EXPECT_EQ(f.Hog.IndexOf("?old.txb"), 3);
    EXPECT_EQ(f.Hog.IndexOf("none"), -1);

    auto rows = f.Hog.ShowDirectory();
    ASSERT_EQ(rows.size(), 4u);
    struct Want {
        const char* Caption;
        const char* Size;
        const char* Type;
        int Image;
        int Entry;
    };
    const Want want[] = {{"a.txb", "1024", "Briefing file", 2, 1},
                         {"a.txb", "1KB", "Briefing file", 2, 2},
                         {"big.rl2", "2KB", "Descent II level", 0, 4},
                         {"small.ham", "1KB", "HAM file", 8, 5}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Caption, want[i].Caption);
        EXPECT_EQ(rows[i].SizeText, want[i].Size);
        EXPECT_EQ(rows[i].TypeName, want[i].Type);
        EXPECT_EQ(rows[i].ImageIndex, want[i].Image);
        EXPECT_EQ(rows[i].EntryIndex, want[i].Entry);
    }
}

TEST(HogRead, GalleryTestLooksAtTheFilesOwnName)
{
    struct Case {
        const char* Path;
        bool Gallery;
    };
    const Case cases[] = {
        {"C:\\GAMES\\SPACE.TKG", true},
        {"space.tkg", true},
        {"C:\\GAMES\\SPACE.TKGX", true},
        {"/home/u/.local/share/tarkun/space.tkg", true},
        {"/home/u/.local/share/tarkun/space.hog", false},
        {"/g/my.tkg/space.hog", false},
        {"/g/.TKG", true},
        {"/g/notkg", false},
    };
    for (const auto& c : cases) {
        TRecordingFeedback fb;
        THogFile hog(fb);
        GalleryOpen = !c.Gallery;
        hog.FileName = c.Path; // the file is missing; the flag is set first
        hog.Analyse();
        EXPECT_EQ(GalleryOpen, c.Gallery) << c.Path;
    }
    GalleryOpen = false;
}

} // namespace
} // namespace tarkun::test
