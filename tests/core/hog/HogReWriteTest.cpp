#include "HogTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tarkun::test {
namespace {

// Turns the order, a list of entry numbers counted from 1, into names, so that a wrong order shows
// as readable text. Nothing is written to the archive.
std::vector<std::string> orderNames(const HogArchive& hog, SortKey key, SortOrder order)
{
    SilentFeedback silent;
    std::vector<std::string> out;
    for (int i : reWriteOrder(hog, key, order, silent))
        out.push_back(hog.entry(i).name);
    return out;
}

TEST(HogReWrite, OrderLists)
{
    HogFixture f;
    // The entries give each key its ties: b.txb and PAL.256 hold 5 bytes each, A.TXB and LEVEL.RL2
    // hold 1 each, and A.TXB and a.txb differ only in case.
    f.make({{"b.txb", "12345"},
            {"A.TXB", "1"},
            {"README", "123"},
            {"PAL.256", "12345"},
            {"a.txb", "22"},
            {"SONG.MID", ""},
            {"LEVEL.RL2", "1"},
            {"PIC.PCX", "1234"}});
    using V = std::vector<std::string>;
    struct Case {
        SortKey key;
        SortOrder order;
        V names;
    };
    // Where both directions of a key are listed, one is the exact reverse of the other, ties
    // included. By type, the three .TXB names stand together and in name order. Without a key the
    // directory order stays, whichever direction is asked for.
    const Case cases[] = {
        {SortKey::ByName, SortOrder::Ascending,
         V{"a.txb", "A.TXB", "b.txb", "LEVEL.RL2", "PAL.256", "PIC.PCX", "README", "SONG.MID"}},
        {SortKey::ByName, SortOrder::Descending,
         V{"SONG.MID", "README", "PIC.PCX", "PAL.256", "LEVEL.RL2", "b.txb", "A.TXB", "a.txb"}},
        {SortKey::ByType, SortOrder::Ascending,
         V{"PAL.256", "SONG.MID", "PIC.PCX", "README", "LEVEL.RL2", "a.txb", "A.TXB", "b.txb"}},
        {SortKey::BySize, SortOrder::Ascending,
         V{"SONG.MID", "A.TXB", "LEVEL.RL2", "a.txb", "README", "PIC.PCX", "b.txb", "PAL.256"}},
        {SortKey::BySize, SortOrder::Descending,
         V{"PAL.256", "b.txb", "PIC.PCX", "README", "a.txb", "LEVEL.RL2", "A.TXB", "SONG.MID"}},
        {SortKey::None, SortOrder::Descending,
         V{"b.txb", "A.TXB", "README", "PAL.256", "a.txb", "SONG.MID", "LEVEL.RL2", "PIC.PCX"}},
        {SortKey::None, SortOrder::Ascending,
         V{"b.txb", "A.TXB", "README", "PAL.256", "a.txb", "SONG.MID", "LEVEL.RL2", "PIC.PCX"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orderNames(f.hog, c.key, c.order), c.names)
            << static_cast<int>(c.key) << "/" << static_cast<int>(c.order);
}

// Folding to upper case matters for the bytes between the two alphabets: Z is 0x5A and the
// underscore 0x5F, so aZ comes before a_, while a lower-case z (0x7A) would put it after. The byte
// 0xE9 comes last only if bytes compare as unsigned; as a signed char it is negative and would
// come before B.
TEST(HogReWrite, NamesCompareByUpperCaseBytesShorterFirst)
{
    HogFixture f;
    f.make({{"AB", ""}, {"A", ""}, {"a_", ""}, {"A\xe9", ""}, {"aZ", ""}});
    EXPECT_EQ(orderNames(f.hog, SortKey::ByName, SortOrder::Ascending),
              (std::vector<std::string>{"A", "AB", "aZ", "a_", "A\xe9"}));
}

TEST(HogReWrite, WritesLiveEntriesInOrderAndReadsTheResult)
{
    HogFixture f;
    std::string path = f.make({{"B.TXB", "bee"}, {"?ELETED.RL2", "gone"}, {"A.TXB", "a"}, {"A.TXB", "second"}});
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(f.hog.reWriteHog(SortKey::ByName, SortOrder::Ascending));
    // Equal names keep directory order in the descending list, so ascending reverses them.
    EXPECT_EQ(readFile(path), hogBytes({{"A.TXB", "second"}, {"A.TXB", "a"}, {"B.TXB", "bee"}}));
    EXPECT_EQ(f.hog.entryCount(), 3);
    EXPECT_EQ(f.hog.fileName(), path);
    EXPECT_TRUE(deletedEntryNames(f.hog).empty());
    EXPECT_TRUE(f.feedback.messages.empty());
    EXPECT_FALSE(fileExists(f.dir.file("$$TEMPAF.TKH")));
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
    EXPECT_EQ(f.feedback.statuses, want);
    EXPECT_FALSE(f.feedback.gaugeShown.back());
}

TEST(HogReWrite, UnchangedArchiveWithoutOrderIsIdenticalButForTrailingBytes)
{
    HogFixture f;
    const std::string bytes = hogBytes({{"Z.TXT", "zz"}, {"ABCDEFGHIJKLM", "13"}, {"", "noname"}});
    std::string path = f.dir.file("t.hog");
    writeFile(path, bytes + "cut hdr");
    f.hog.setFile(path);
    f.hog.analyse();
    ASSERT_TRUE(f.hog.reWriteHog(SortKey::None, SortOrder::Descending));
    EXPECT_EQ(readFile(path), bytes);

    f.make({});
    ASSERT_TRUE(f.hog.reWriteHog(SortKey::ByType, SortOrder::Ascending));
    EXPECT_EQ(readFile(f.hog.fileName()), "DHF");
}

TEST(HogReWrite, EntriesBeyondTheDirectoryAreCarriedOverWithoutTheDeletedOnes)
{
    std::vector<EntrySpec> entries;
    for (int i = 0; i < 520; ++i)
        entries.push_back({"F" + std::to_string(519 - i) + ".TXT", "data" + std::to_string(i)});
    entries[510].name = "?DELETED.TXT"; // dropped, as a deleted entry within the 500 is
    HogFixture f;
    std::string path = f.make(entries);
    ASSERT_EQ(f.hog.overflowCount(), 20);
    ASSERT_TRUE(f.hog.reWriteHog(SortKey::ByName, SortOrder::Ascending));
    const std::string out = readFile(path);
    std::vector<EntrySpec> tail(entries.begin() + 500, entries.end());
    tail.erase(tail.begin() + 10);
    const std::string tailBytes = hogBytes(tail).substr(3);
    ASSERT_GE(out.size(), tailBytes.size());
    EXPECT_EQ(out.substr(out.size() - tailBytes.size()), tailBytes);
    EXPECT_EQ(out.size(), hogBytes(entries).size() - HeaderSize - 7);
    EXPECT_EQ(f.hog.overflowCount(), 19);
}

TEST(HogReWrite, FailureLeavesTheArchiveAndRemovesTheTemporaryFile)
{
    HogFixture f;
    std::string path = f.dir.file("t.hog");
    const std::string bytes = hogBytes({{"A.TXB", "alpha"}}) + std::string("CUT.TXT\0\0\0\0\0\0", 13) +
                              std::string("\x10\0\0\0", 4) + "short";
    writeFile(path, bytes);
    f.hog.setFile(path);
    f.hog.analyse();
    f.feedback.messages.clear(); // reading names the damage
    EXPECT_FALSE(f.hog.reWriteHog(SortKey::None, SortOrder::Ascending));
    ASSERT_EQ(f.feedback.messages.size(), 1u);
    // The refusal names the entry that cannot be read.
    EXPECT_EQ(f.feedback.messages[0].rfind("Cannot re-write " + path + ": the entry CUT.TXT cannot be read", 0), 0u)
        << f.feedback.messages[0];
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 1);
    EXPECT_EQ(f.hog.entryCount(), 2);
    EXPECT_TRUE(f.feedback.statuses.empty()); // refused before it began
}

TEST(HogReWrite, LinksAreNeitherFollowedAtTheTemporaryNameNorReplaced)
{
    HogFixture f;
    std::string real = f.make({{"?X.TXB", "x"}, {"A.TXB", "a"}}, "real.hog");
    // A link planted at the temporary name must not redirect the write.
    std::string victim = f.dir.file("victim");
    writeFile(victim, "keep me");
    std::filesystem::create_symlink(victim, f.dir.file("$$TEMPAF.TKH"));
    // The archive opened through a link: the link stays, its target is re-written.
    std::string link = f.dir.file("link.hog");
    std::filesystem::create_symlink(real, link);
    f.hog.clear();
    f.hog.setFile(link);
    f.hog.analyse();
    ASSERT_TRUE(f.hog.reWriteHog(SortKey::None, SortOrder::Ascending));
    EXPECT_EQ(readFile(victim), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(real), hogBytes({{"A.TXB", "a"}}));
    // A file of another's making at the name is neither used nor removed.
    EXPECT_TRUE(std::filesystem::is_symlink(f.dir.file("$$TEMPAF.TKH")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 4);
}

TEST(HogReWrite, MissingArchiveStopsBeforeWriting)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "a"}});
    // The object still holds the directory it read, so the re-write has to notice by itself that
    // the file is gone.
    std::remove(path.c_str());
    EXPECT_FALSE(f.hog.reWriteHog(SortKey::ByName, SortOrder::Ascending));
    EXPECT_EQ(f.feedback.messages, (std::vector<std::string>{"File " + path + " does not exist.\nTHogFile.Open"}));
    EXPECT_FALSE(fileExists(f.dir.file("$$TEMPAF.TKH")));
    // Opening for the re-write must not create the missing archive as an empty file.
    EXPECT_FALSE(fileExists(path));
}

TEST(HogReWrite, ReadOnlyFolderReportsAndKeepsTheArchive)
{
    HogFixture f;
    std::filesystem::create_directories(f.dir.path() / "ro");
    std::string path = f.make({{"?X.TXB", "x"}, {"A.TXB", "a"}}, "ro/t.hog");
    const std::string before = readFile(path);
    ::chmod(f.dir.path().c_str(), 0755);
    ::chmod((f.dir.path() / "ro").c_str(), 0555);
    ::chmod(path.c_str(), 0666);
    int result = runUnprivileged([&] {
        RecordingFeedback fb;
        HogArchive hog(fb);
        hog.setFile(path);
        hog.analyse();
        if (hog.reWriteHog(SortKey::None, SortOrder::Ascending) || fb.messages.size() != 1)
            return 1;
        if (fb.messages[0].rfind("Cannot create file", 0) != 0) {
            std::fprintf(stderr, "message: %s\n", fb.messages[0].c_str());
            return 2;
        }
        return hog.entryCount() == 2 ? 0 : 3;
    });
    ::chmod((f.dir.path() / "ro").c_str(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(path), before);
}

TEST(HogReWrite, GaugeStepsOfTheWritingLoop)
{
    HogFixture f;
    f.make({{"A", ""}, {"B", ""}, {"C", ""}});
    f.feedback.gaugePositions.clear();
    ASSERT_TRUE(f.hog.reWriteHog(SortKey::None, SortOrder::Ascending));
    // 0, then the loop's 0, 33, 67, then 0 before re-reading.
    const auto& g = f.feedback.gaugePositions;
    std::vector<int> loop(g.begin() + 1, g.begin() + 5);
    // With three entries the steps are 0/3, 1/3 and 2/3 of 100, rounded to the nearest: 66.67
    // gives 67. The gauge never reaches 100 within the loop.
    EXPECT_EQ(loop, (std::vector<int>{0, 33, 67, 0}));
}

} // namespace
} // namespace tarkun::test

namespace tarkun::test {
namespace {

TEST(HogReWrite, AFailedReadBackIsAWarningNamingTheArchive)
{
    // The new archive is in place before it is read back: a failure there does not make the
    // re-write (or a repair) a failure, and the message names the archive, not a temporary file.
    struct ReadBackFeedback : RecordingFeedback {
        bool readingBack = false;
        void setStatus(const std::string& text) override
        {
            RecordingFeedback::setStatus(text);
            readingBack = readingBack || text == "Re-Assessing HOG file...";
        }
    };
    for (const bool repair : {false, true}) {
        SCOPED_TRACE(repair ? "repair" : "re-write");
        TempDir dir;
        const std::string path = dir.file("r.hog");
        writeFile(path, hogBytes({{"B.TXB", "bb"}, {"?A.TXB", "a"}}) + (repair ? "CUT" : ""));
        ReadBackFeedback fb;
        HogArchive hog(fb);
        hog.setFile(path);
        ASSERT_TRUE(hog.analyse());
        fb.messages.clear();
        // The re-write's read-back comes after its status says so; the repair's once the file
        // is cut back.
        const size_t whole = hogBytes({{"B.TXB", "bb"}, {"?A.TXB", "a"}}).size();
        setReadFault([&](const std::string& p, int64_t offset, size_t) {
            const bool after = repair ? readFile(p).size() == whole : fb.readingBack;
            return p == path && offset > 0 && after ? EIO : 0;
        });
        const bool done = repair ? hog.repair() : hog.reWriteHog(SortKey::ByName, SortOrder::Ascending);
        setReadFault({});
        EXPECT_TRUE(done);
        ASSERT_FALSE(fb.messages.empty());
        EXPECT_EQ(fb.kindOf(fb.messages.back()), "warning") << fb.messages.back();
        EXPECT_EQ(fb.messages.back().rfind("The archive " + path + " was " + (repair ? "repaired" : "re-written") +
                                               ", but reading it back failed:\n",
                                           0),
                  0u)
            << fb.messages.back();
        EXPECT_EQ(fb.messages.back().find("$$TEMPAF"), std::string::npos);
        EXPECT_EQ(readFile(path), repair ? hogBytes({{"B.TXB", "bb"}, {"?A.TXB", "a"}}) : hogBytes({{"B.TXB", "bb"}}));
    }
}

} // namespace
} // namespace tarkun::test
