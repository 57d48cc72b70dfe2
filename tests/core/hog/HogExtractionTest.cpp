// Several entries extracted with one open of the archive: each file comes out whole and in
// place of what was there as a single extraction leaves it, and an archive that another
// program changes in the middle is read again before anything more is written.
#include "HogTestSupport.h"
#include "hog/NameHelpers.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <sys/stat.h>

namespace tarkun::test {
namespace {

TEST(HogExtraction, OneSessionExtractsEveryEntryAsASingleExtractionDoes)
{
    THogFixture f;
    const std::string big(3 << 20, 'b'); // above the copier's timed size
    f.Make({{"A.TXT", "aaa"}, {"BIG.BIN", big}, {"EMPTY", ""}, {"C.PCX", std::string(70000, 'c')}});
    WriteFile(f.Dir.File("a.txt"), "old");
    ::chmod(f.Dir.File("a.txt").c_str(), 0600);
    f.Feedback.Answers = {true};
    {
        THogFile::TExtraction session(f.Hog);
        for (int i = 1; i <= f.Hog.Count; ++i)
            EXPECT_TRUE(session.Extract(i, f.Dir.File(AsciiLower(f.Hog.Entry(i).Name)), true)) << i;
        EXPECT_FALSE(session.Extract(9, f.Dir.File("nine"), true));
    }
    EXPECT_EQ(ReadFile(f.Dir.File("a.txt")), "aaa");
    EXPECT_EQ(ReadFile(f.Dir.File("big.bin")), big);
    EXPECT_EQ(ReadFile(f.Dir.File("empty")), "");
    EXPECT_EQ(ReadFile(f.Dir.File("c.pcx")), std::string(70000, 'c'));
    struct stat st {};
    ASSERT_EQ(::stat(f.Dir.File("a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // the replaced file's mode stays
    EXPECT_EQ(f.Feedback.Questions.size(), 1u);
    EXPECT_TRUE(f.Feedback.Messages.empty());
}

TEST(HogExtraction, AnArchiveWrittenToMidwayIsReadAgainAndNothingMoreIsWritten)
{
    THogFixture f;
    const std::string path = f.Make({{"A.TXT", "aaa"}, {"B.TXT", "bbb"}});
    THogFile::TExtraction session(f.Hog);
    ASSERT_TRUE(session.Extract(1, f.Dir.File("a.txt"), false));
    // Another program appends an entry without taking the lock.
    {
        TFile file(path, TFile::Mode::ReadWrite);
        file.SeekEnd();
        file.Write(HogBytes({{"C.TXT", "ccc"}}).substr(3));
    }
    EXPECT_FALSE(session.Extract(2, f.Dir.File("b.txt"), false));
    EXPECT_FALSE(FileExists(f.Dir.File("b.txt")));
    ASSERT_FALSE(f.Feedback.Messages.empty());
    EXPECT_EQ(f.Feedback.Messages.back(), ChangedOutsideMessage);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"A.TXT", "B.TXT", "C.TXT"}));
    // The session goes on with the file as it is now.
    EXPECT_TRUE(session.Extract(3, f.Dir.File("c.txt"), false));
    EXPECT_EQ(ReadFile(f.Dir.File("c.txt")), "ccc");
}

TEST(HogExtraction, AReadErrorMidwayLeavesNoFileNamedOrUnnamed)
{
    THogFixture f;
    const std::string path = f.Make({{"A.TXT", "aaa"}, {"B.BIN", std::string(200000, 'b')}});
    std::filesystem::create_directory(f.Dir.File("out"));
    const int64_t bData = f.Hog.Entry(2).Offset;
    SetReadFault([&](const std::string& file, int64_t offset, size_t length) {
        return file == path && offset + static_cast<int64_t>(length) > bData + 100000 ? EIO : 0;
    });
    THogFile::TExtraction session(f.Hog);
    EXPECT_TRUE(session.Extract(1, f.Dir.File("out/a.txt"), false));
    EXPECT_FALSE(session.Extract(2, f.Dir.File("out/b.bin"), false));
    SetReadFault(nullptr);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(f.Dir.File("out")))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"a.txt"});
    ASSERT_EQ(f.Feedback.Messages.size(), 1u);
    EXPECT_NE(f.Feedback.Messages[0].find("Input/output error"), std::string::npos) << f.Feedback.Messages[0];
}

} // namespace
} // namespace tarkun::test
