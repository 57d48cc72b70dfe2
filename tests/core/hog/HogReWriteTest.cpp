#include "HogTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tarkun::test {
namespace {

std::vector<std::string> OrderNames(const THogFile& hog, TSortKey key, TSortOrder order)
{
    TSilentFeedback silent;
    std::vector<std::string> out;
    for (int i : ReWriteOrder(hog, key, order, silent))
        out.push_back(hog.Entry(i).Name);
    return out;
}

TEST(HogReWrite, OrderLists)
{
    THogFixture f;
    f.Make({{"b.txb", "12345"},
            {"A.TXB", "1"},
            {"README", "123"},
            {"PAL.256", "12345"},
            {"a.txb", "22"},
            {"SONG.MID", ""},
            {"LEVEL.RL2", "1"},
            {"PIC.PCX", "1234"}});
    using V = std::vector<std::string>;
    struct Case {
        TSortKey Key;
        TSortOrder Order;
        V Names;
    };
    const Case cases[] = {
        {TSortKey::ByName, TSortOrder::Ascending,
         V{"a.txb", "A.TXB", "b.txb", "LEVEL.RL2", "PAL.256", "PIC.PCX", "README", "SONG.MID"}},
        {TSortKey::ByName, TSortOrder::Descending,
         V{"SONG.MID", "README", "PIC.PCX", "PAL.256", "LEVEL.RL2", "b.txb", "A.TXB", "a.txb"}},
        {TSortKey::ByType, TSortOrder::Ascending,
         V{"PAL.256", "SONG.MID", "PIC.PCX", "README", "LEVEL.RL2", "a.txb", "A.TXB", "b.txb"}},
        {TSortKey::BySize, TSortOrder::Ascending,
         V{"SONG.MID", "A.TXB", "LEVEL.RL2", "a.txb", "README", "PIC.PCX", "b.txb", "PAL.256"}},
        {TSortKey::BySize, TSortOrder::Descending,
         V{"PAL.256", "b.txb", "PIC.PCX", "README", "a.txb", "LEVEL.RL2", "A.TXB", "SONG.MID"}},
        {TSortKey::None, TSortOrder::Descending,
         V{"b.txb", "A.TXB", "README", "PAL.256", "a.txb", "SONG.MID", "LEVEL.RL2", "PIC.PCX"}},
        {TSortKey::None, TSortOrder::Ascending,
         V{"b.txb", "A.TXB", "README", "PAL.256", "a.txb", "SONG.MID", "LEVEL.RL2", "PIC.PCX"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderNames(f.Hog, c.Key, c.Order), c.Names)
            << static_cast<int>(c.Key) << "/" << static_cast<int>(c.Order);
}

TEST(HogReWrite, NamesCompareByUpperCaseBytesShorterFirst)
{
    THogFixture f;
    f.Make({{"AB", ""}, {"A", ""}, {"a_", ""}, {"A\xe9", ""}, {"aZ", ""}});
    EXPECT_EQ(OrderNames(f.Hog, TSortKey::ByName, TSortOrder::Ascending),
              (std::vector<std::string>{"A", "AB", "aZ", "a_", "A\xe9"}));
}

TEST(HogReWrite, WritesLiveEntriesInOrderAndReadsTheResult)
{
    THogFixture f;
    std::string path = f.Make({{"B.TXB", "bee"}, {"?ELETED.RL2", "gone"}, {"A.TXB", "a"}, {"A.TXB", "second"}});
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(f.Hog.ReWriteHog(TSortKey::ByName, TSortOrder::Ascending));
    // Equal names keep directory order in the descending list, so ascending reverses them.
    EXPECT_EQ(ReadFile(path), HogBytes({{"A.TXB", "second"}, {"A.TXB", "a"}, {"B.TXB", "bee"}}));
    EXPECT_EQ(f.Hog.Count, 3);
    EXPECT_EQ(f.Hog.FileName, path);
    EXPECT_TRUE(DeletedEntryNames(f.Hog).empty());
    EXPECT_TRUE(f.Feedback.Messages.empty());
    EXPECT_FALSE(FileExists(f.Dir.File("$$TEMPAF.TKH")));
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Status texts in order; the first writing status names the first listed entry.
    const std::vector<std::string> want{"Sorting...",
                                        "Re-Writing...",
                                        "Re-Writing ?ELETED.RL2, 0/4",
                                        "Re-Writing A.TXB, 1/4",
                                        "Re-Writing A.TXB, 2/4",
                                        "Re-Writing B.TXB, 3/4",
                                        "Re-Assessing HOG file...",
                                        ""};
    EXPECT_EQ(f.Feedback.Statuses, want);
    EXPECT_FALSE(f.Feedback.GaugeShown.back());
}

TEST(HogReWrite, UnchangedArchiveWithoutOrderIsIdenticalButForTrailingBytes)
{
    THogFixture f;
    const std::string bytes = HogBytes({{"Z.TXT", "zz"}, {"ABCDEFGHIJKLM", "13"}, {"", "noname"}});
    std::string path = f.Dir.File("t.hog");
    WriteFile(path, bytes + "cut hdr");
    f.Hog.FileName = path;
    f.Hog.Analyse();
    ASSERT_TRUE(f.Hog.ReWriteHog(TSortKey::None, TSortOrder::Descending));
    EXPECT_EQ(ReadFile(path), bytes);

    f.Make({});
    ASSERT_TRUE(f.Hog.ReWriteHog(TSortKey::ByType, TSortOrder::Ascending));
    EXPECT_EQ(ReadFile(f.Hog.FileName), "DHF");
}

TEST(HogReWrite, EntriesBeyondTheDirectoryAreCarriedOverWithoutTheDeletedOnes)
{
    std::vector<TEntrySpec> entries;
    for (int i = 0; i < 520; ++i)
        entries.push_back({"F" + std::to_string(519 - i) + ".TXT", "data" + std::to_string(i)});
    entries[510].Name = "?DELETED.TXT"; // dropped, as a deleted entry within the 500 is
    THogFixture f;
    std::string path = f.Make(entries);
    ASSERT_EQ(f.Hog.Overflow, 20);
    ASSERT_TRUE(f.Hog.ReWriteHog(TSortKey::ByName, TSortOrder::Ascending));
    const std::string out = ReadFile(path);
    std::vector<TEntrySpec> tail(entries.begin() + 500, entries.end());
    tail.erase(tail.begin() + 10);
    const std::string tailBytes = HogBytes(tail).substr(3);
    ASSERT_GE(out.size(), tailBytes.size());
    EXPECT_EQ(out.substr(out.size() - tailBytes.size()), tailBytes);
    EXPECT_EQ(out.size(), HogBytes(entries).size() - HeaderSize - 7);
    EXPECT_EQ(f.Hog.Overflow, 19);
}

TEST(HogReWrite, FailureLeavesTheArchiveAndRemovesTheTemporaryFile)
{
    THogFixture f;
    std::string path = f.Dir.File("t.hog");
    const std::string bytes = HogBytes({{"A.TXB", "alpha"}}) + std::string("CUT.TXT\0\0\0\0\0\0", 13) +
                              std::string("\x10\0\0\0", 4) + "short";
    WriteFile(path, bytes);
    f.Hog.FileName = path;
    f.Hog.Analyse();
    f.Feedback.Messages.clear(); // reading names the damage
    EXPECT_FALSE(f.Hog.ReWriteHog(TSortKey::None, TSortOrder::Ascending));
    ASSERT_EQ(f.Feedback.Messages.size(), 1u);
    // The refusal names the entry that cannot be read.
    EXPECT_EQ(f.Feedback.Messages[0].rfind("Cannot re-write " + path + ": the entry CUT.TXT cannot be read", 0), 0u)
        << f.Feedback.Messages[0];
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.Dir.Path()), {}), 1);
    EXPECT_EQ(f.Hog.Count, 2);
    EXPECT_TRUE(f.Feedback.Statuses.empty()); // refused before it began
}

TEST(HogReWrite, LinksAreNeitherFollowedAtTheTemporaryNameNorReplaced)
{
    THogFixture f;
    std::string real = f.Make({{"?X.TXB", "x"}, {"A.TXB", "a"}}, "real.hog");
    // A link planted at the temporary name must not redirect the write.
    std::string victim = f.Dir.File("victim");
    WriteFile(victim, "keep me");
    std::filesystem::create_symlink(victim, f.Dir.File("$$TEMPAF.TKH"));
    // The archive opened through a link: the link stays, its target is re-written.
    std::string link = f.Dir.File("link.hog");
    std::filesystem::create_symlink(real, link);
    f.Hog.Clear();
    f.Hog.FileName = link;
    f.Hog.Analyse();
    ASSERT_TRUE(f.Hog.ReWriteHog(TSortKey::None, TSortOrder::Ascending));
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFile(real), HogBytes({{"A.TXB", "a"}}));
    // A file of another's making at the name is neither used nor removed.
    EXPECT_TRUE(std::filesystem::is_symlink(f.Dir.File("$$TEMPAF.TKH")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.Dir.Path()), {}), 4);
}

TEST(HogReWrite, MissingArchiveStopsBeforeWriting)
{
    THogFixture f;
    std::string path = f.Make({{"A.TXB", "a"}});
    std::remove(path.c_str());
    EXPECT_FALSE(f.Hog.ReWriteHog(TSortKey::ByName, TSortOrder::Ascending));
    EXPECT_EQ(f.Feedback.Messages, (std::vector<std::string>{"File " + path + " does not exist.\nTHogFile.Open"}));
    EXPECT_FALSE(FileExists(f.Dir.File("$$TEMPAF.TKH")));
    EXPECT_FALSE(FileExists(path));
}

TEST(HogReWrite, ReadOnlyFolderReportsAndKeepsTheArchive)
{
    THogFixture f;
    std::filesystem::create_directories(f.Dir.Path() / "ro");
    std::string path = f.Make({{"?X.TXB", "x"}, {"A.TXB", "a"}}, "ro/t.hog");
    const std::string before = ReadFile(path);
    ::chmod(f.Dir.Path().c_str(), 0755);
    ::chmod((f.Dir.Path() / "ro").c_str(), 0555);
    ::chmod(path.c_str(), 0666);
    int result = RunUnprivileged([&] {
        TRecordingFeedback fb;
        THogFile hog(fb);
        hog.FileName = path;
        hog.Analyse();
        if (hog.ReWriteHog(TSortKey::None, TSortOrder::Ascending) || fb.Messages.size() != 1)
            return 1;
        if (fb.Messages[0].rfind("Cannot create file", 0) != 0) {
            std::fprintf(stderr, "message: %s\n", fb.Messages[0].c_str());
            return 2;
        }
        return hog.Count == 2 ? 0 : 3;
    });
    ::chmod((f.Dir.Path() / "ro").c_str(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(path), before);
}

TEST(HogReWrite, GaugeStepsOfTheWritingLoop)
{
    THogFixture f;
    f.Make({{"A", ""}, {"B", ""}, {"C", ""}});
    f.Feedback.GaugePositions.clear();
    ASSERT_TRUE(f.Hog.ReWriteHog(TSortKey::None, TSortOrder::Ascending));
    // 0, then the loop's 0, 33, 67, then 0 before re-reading.
    const auto& g = f.Feedback.GaugePositions;
    std::vector<int> loop(g.begin() + 1, g.begin() + 5);
    EXPECT_EQ(loop, (std::vector<int>{0, 33, 67, 0}));
}

} // namespace
} // namespace tarkun::test
