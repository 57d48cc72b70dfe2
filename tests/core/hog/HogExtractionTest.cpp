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
    HogFixture f;
    const std::string big(3 << 20, 'b'); // above the copier's timed size
    f.make({{"A.TXT", "aaa"}, {"BIG.BIN", big}, {"EMPTY", ""}, {"C.PCX", std::string(70000, 'c')}});
    writeFile(f.dir.file("a.txt"), "old");
    ::chmod(f.dir.file("a.txt").c_str(), 0600);
    f.feedback.answers = {true};
    {
        HogArchive::Extraction session(f.hog);
        for (int i = 1; i <= f.hog.entryCount(); ++i)
            EXPECT_TRUE(session.extract(i, f.dir.file(asciiLower(f.hog.entry(i).name)), true)) << i;
        EXPECT_FALSE(session.extract(9, f.dir.file("nine"), true));
    }
    EXPECT_EQ(readFile(f.dir.file("a.txt")), "aaa");
    EXPECT_EQ(readFile(f.dir.file("big.bin")), big);
    EXPECT_EQ(readFile(f.dir.file("empty")), "");
    EXPECT_EQ(readFile(f.dir.file("c.pcx")), std::string(70000, 'c'));
    struct stat st {};
    ASSERT_EQ(::stat(f.dir.file("a.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // the replaced file's mode stays
    EXPECT_EQ(f.feedback.questions.size(), 1u);
    EXPECT_TRUE(f.feedback.messages.empty());
}

TEST(HogExtraction, AnArchiveWrittenToMidwayIsReadAgainAndNothingMoreIsWritten)
{
    HogFixture f;
    const std::string path = f.make({{"A.TXT", "aaa"}, {"B.TXT", "bbb"}});
    HogArchive::Extraction session(f.hog);
    ASSERT_TRUE(session.extract(1, f.dir.file("a.txt"), false));
    // Another program appends an entry without taking the lock.
    {
        File file(path, File::Mode::ReadWrite);
        file.seek(file.size());
        file.write(hogBytes({{"C.TXT", "ccc"}}).substr(3));
    }
    EXPECT_FALSE(session.extract(2, f.dir.file("b.txt"), false));
    EXPECT_FALSE(fileExists(f.dir.file("b.txt")));
    ASSERT_FALSE(f.feedback.messages.empty());
    EXPECT_EQ(f.feedback.messages.back(), ChangedOutsideMessage);
    EXPECT_EQ(f.names(), (std::vector<std::string>{"A.TXT", "B.TXT", "C.TXT"}));
    // The session goes on with the file as it is now.
    EXPECT_TRUE(session.extract(3, f.dir.file("c.txt"), false));
    EXPECT_EQ(readFile(f.dir.file("c.txt")), "ccc");
}

TEST(HogExtraction, AReadErrorMidwayLeavesNoFileNamedOrUnnamed)
{
    HogFixture f;
    const std::string path = f.make({{"A.TXT", "aaa"}, {"B.BIN", std::string(200000, 'b')}});
    std::filesystem::create_directory(f.dir.file("out"));
    const int64_t bData = f.hog.entry(2).offset;
    setReadFault([&](const std::string& file, int64_t offset, size_t length) {
        return file == path && offset + static_cast<int64_t>(length) > bData + 100000 ? EIO : 0;
    });
    HogArchive::Extraction session(f.hog);
    EXPECT_TRUE(session.extract(1, f.dir.file("out/a.txt"), false));
    EXPECT_FALSE(session.extract(2, f.dir.file("out/b.bin"), false));
    setReadFault(nullptr);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(f.dir.file("out")))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"a.txt"});
    ASSERT_EQ(f.feedback.messages.size(), 1u);
    EXPECT_NE(f.feedback.messages[0].find("Input/output error"), std::string::npos) << f.feedback.messages[0];
}

} // namespace
} // namespace tarkun::test
