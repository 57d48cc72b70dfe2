#include "HogTestSupport.h"

#include "common/TRandom.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarkun::test {
namespace {

// Re-reads the archive from disk into a fresh object.
std::vector<std::string> NamesOnDisk(const std::string& path)
{
    TRecordingFeedback fb;
    THogFile hog(fb);
    hog.FileName = path;
    hog.Analyse();
    std::vector<std::string> out;
    for (int i = 1; i <= hog.Count; ++i)
        out.push_back(hog.Entry(i).Name);
    return out;
}

TEST(HogEdit, CreateNewWritesAnEmptyArchive)
{
    THogFixture f;
    std::string path = f.Dir.File("new.hog");
    WriteFile(path, "old content that goes");
    EXPECT_TRUE(f.Hog.CreateNew(path));
    EXPECT_EQ(ReadFile(path), "DHF");
    EXPECT_EQ(f.Hog.FileName, path);
    EXPECT_EQ(f.Hog.Count, 0);

    EXPECT_FALSE(f.Hog.CreateNew(f.Dir.File("no/such/folder/x.hog")));
    ASSERT_EQ(f.Feedback.Messages.size(), 1u);
    EXPECT_NE(f.Feedback.Messages[0].find("Cannot create file"), std::string::npos);
    EXPECT_FALSE(f.Hog.IsOpen());
}

TEST(HogEdit, AddFileNamesTheEntryFromThePath)
{
    THogFixture f;
    std::string path = f.Make({{"A.TXB", "aa"}});
    std::filesystem::create_directories(f.Dir.Path() / "my folder");
    struct Case {
        const char* File;
        const char* Stored;
    };
    const Case cases[] = {
        {"my briefing no1.txb", "my_briefing_"},
        {"my folder/lvl.rl2", "lvl.rl2"},
        {"abcdefghijkl", "abcdefghijkl"},
        {"abcdefghijklm", "abcdefghijkl"},
    };
    std::vector<TEntrySpec> expected{{"A.TXB", "aa"}};
    for (const auto& c : cases) {
        std::string source = f.Dir.File(c.File);
        WriteFile(source, std::string("data of ") + c.File);
        EXPECT_TRUE(f.Hog.AddFile(source)) << c.File;
        EXPECT_EQ(f.Hog.Entry(f.Hog.Count).Name, c.Stored);
        expected.push_back({c.Stored, std::string("data of ") + c.File});
    }
    EXPECT_TRUE(f.Feedback.Messages.empty());
    // Byte-exact: names NUL-filled, at least one NUL.
    EXPECT_EQ(ReadFile(path), HogBytes(expected));
    EXPECT_EQ(f.Hog.Entry(2).Offset, static_cast<int32_t>(HogBytes({expected[0]}).size()) + 17);
}

TEST(HogEdit, AddingTheSameFileTwiceGivesTwoEntries)
{
    THogFixture f;
    std::string path = f.Make({});
    std::string source = f.Dir.File("x.txt");
    WriteFile(source, "one");
    ASSERT_TRUE(f.Hog.AddFile(source));
    ASSERT_TRUE(f.Hog.AddFile(source));
    EXPECT_EQ(NamesOnDisk(path), (std::vector<std::string>{"x.txt", "x.txt"}));
    EXPECT_EQ(f.Hog.IndexOf("X.TXT"), 1);
}

TEST(HogEdit, AddFailuresWriteNothing)
{
    THogFixture f;
    std::string path = f.Make({{"A.TXB", "aa"}});
    const std::string before = ReadFile(path);

    EXPECT_FALSE(f.Hog.AddFile(f.Dir.File("missing.txt")));
    EXPECT_EQ(f.Feedback.Messages.back().rfind("Cannot open file " + f.Dir.File("missing.txt"), 0), 0u);

    std::remove(path.c_str());
    std::string source = f.Dir.File("x.txt");
    WriteFile(source, "x");
    EXPECT_FALSE(f.Hog.AddFile(source));
    EXPECT_EQ(f.Feedback.Messages.back(), "File " + path + " does not exist.\nTHogFile.Open");
    EXPECT_EQ(f.Hog.Count, 1);
    WriteFile(path, before);

    // A full directory refuses the add instead of writing bytes no one can list.
    std::vector<TEntrySpec> full;
    for (int i = 0; i < 500; ++i)
        full.push_back({"F" + std::to_string(i), ""});
    path = f.Make(full);
    const std::string fullBytes = ReadFile(path);
    f.Feedback.Messages.clear();
    EXPECT_FALSE(f.Hog.AddFile(source));
    ASSERT_EQ(f.Feedback.Messages.size(), 1u);
    EXPECT_NE(f.Feedback.Messages[0].find("500"), std::string::npos);
    EXPECT_NE(f.Feedback.Messages[0].find("Nothing was added"), std::string::npos);
    EXPECT_EQ(ReadFile(path), fullBytes);
    EXPECT_EQ(f.Hog.Count, 500);
}

TEST(HogEdit, AddIsRefusedWhenTheFileDoesNotEndWithItsLastEntry)
{
    const std::string good = HogBytes({{"A.TXB", "aa"}});
    struct Case {
        const char* What;
        std::string Bytes;
    };
    const Case cases[] = {
        {"cut-off header", good + "PARTIAL"},
        {"data past the end", good + std::string("B.TXB\0\0\0\0\0\0\0\0\x50\0\0\0", 17) + "abc"},
        {"short signature", "DH"},
    };
    for (const auto& c : cases) {
        THogFixture f;
        std::string path = f.Dir.File("t.hog");
        WriteFile(path, c.Bytes);
        f.Hog.FileName = path;
        f.Hog.Analyse();
        const int count = f.Hog.Count;
        std::string source = f.Dir.File("x.txt");
        WriteFile(source, "x");
        f.Feedback.Messages.clear();
        EXPECT_FALSE(f.Hog.AddFile(source)) << c.What;
        ASSERT_EQ(f.Feedback.Messages.size(), 1u) << c.What;
        // A damaged archive is named as such; one that is short of its signature is not one.
        const std::string& shown = f.Feedback.Messages[0];
        EXPECT_TRUE(shown.find("does not end where its last entry ends") != std::string::npos ||
                    (shown.find("is damaged") != std::string::npos &&
                     shown.find("Repair the HOG file first") != std::string::npos))
            << shown;
        EXPECT_EQ(ReadFile(path), c.Bytes) << c.What;
        EXPECT_EQ(f.Hog.Count, count);
    }
    // Once re-written, adding works again.
    THogFixture f;
    std::string path = f.Dir.File("t.hog");
    WriteFile(path, good + "PARTIAL");
    f.Hog.FileName = path;
    f.Hog.Analyse();
    ASSERT_TRUE(f.Hog.ReWriteHog(TSortKey::None, TSortOrder::Ascending));
    std::string source = f.Dir.File("x.txt");
    WriteFile(source, "x");
    EXPECT_TRUE(f.Hog.AddFile(source));
    EXPECT_EQ(ReadFile(path), HogBytes({{"A.TXB", "aa"}, {"x.txt", "x"}}));
}

TEST(HogEdit, AddPastTwoGigabytesIsRefused)
{
    THogFixture f;
    std::string path = f.Make({{"A.TXB", "aa"}});
    // A sparse source file of 2 GiB - 20 bytes: with the archive it would pass 2^31 - 1.
    std::string source = f.Dir.File("huge.bin");
    {
        TFile big(source, TFile::Mode::Create);
        big.Truncate((int64_t{1} << 31) - 20);
    }
    const std::string before = ReadFile(path);
    EXPECT_FALSE(f.Hog.AddFile(source));
    ASSERT_EQ(f.Feedback.Messages.size(), 1u);
    EXPECT_NE(f.Feedback.Messages[0].find("2 GB"), std::string::npos);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(f.Hog.Count, 1);
}

TEST(HogEdit, ArchiveOfTwoGigabytesIsNotOpened)
{
    THogFixture f;
    std::string path = f.Dir.File("huge.hog");
    {
        TFile big(path, TFile::Mode::Create);
        big.Write("DHF", 3);
        big.Truncate(int64_t{1} << 31);
    }
    EXPECT_FALSE(f.Hog.OpenHog(path));
    ASSERT_EQ(f.Feedback.Messages.size(), 1u);
    EXPECT_NE(f.Feedback.Messages[0].find("2 GB or larger"), std::string::npos);
    EXPECT_FALSE(f.Hog.IsOpen());
}

TEST(HogEdit, AddThatRunsOutOfSpaceLeavesTheArchiveAsItWas)
{
    THogFixture f;
    std::string path = f.Make({{"A.TXB", "aa"}});
    const std::string before = ReadFile(path);
    std::string source = f.Dir.File("big.bin");
    WriteFile(source, std::string(200000, 'b'));
    // The child may write only a little beyond the archive's size: the copy fails midway.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        TRecordingFeedback fb;
        THogFile hog(fb);
        hog.FileName = path;
        hog.Analyse();
        bool added = hog.AddFile(source);
        ::_exit(!added && hog.Count == 1 && fb.Messages.size() == 1 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFile(path), before);
}

TEST(HogEdit, ExtractWritesTheEntrysBytes)
{
    THogFixture f;
    f.Make({{"A.TXB", "alpha"}, {"EMPTY.TXT", ""}, {"B.RL2", "bravo"}});
    std::string out = f.Dir.File("b.rl2");
    EXPECT_TRUE(f.Hog.ExtractFile("b.rl2", out, true));
    EXPECT_EQ(ReadFile(out), "bravo");
    EXPECT_TRUE(f.Feedback.Questions.empty());

    std::string empty = f.Dir.File("empty.txt");
    EXPECT_TRUE(f.Hog.ExtractFile("EMPTY.TXT", empty, false));
    EXPECT_EQ(ReadFile(empty), "");

    // Answering No leaves the existing file untouched; Yes overwrites it.
    WriteFile(out, "mine");
    f.Feedback.Answers = {false, true};
    EXPECT_FALSE(f.Hog.ExtractFile("A.TXB", out, true));
    EXPECT_EQ(ReadFile(out), "mine");
    EXPECT_EQ(f.Feedback.Questions.back(),
              "The file " + out + " already exists.  Do you want to overwrite it?");
    EXPECT_TRUE(f.Hog.ExtractFile("A.TXB", out, true));
    EXPECT_EQ(ReadFile(out), "alpha");
    // Without ask it overwrites silently.
    EXPECT_TRUE(f.Hog.ExtractFile("B.RL2", out, false));
    EXPECT_EQ(ReadFile(out), "bravo");
    EXPECT_EQ(f.Feedback.Questions.size(), 2u);

    // Never over the archive itself, whatever the answer.
    const std::string archive = ReadFile(f.Hog.FileName);
    f.Feedback.Answers = {true};
    EXPECT_FALSE(f.Hog.ExtractFile("A.TXB", f.Hog.FileName, true));
    EXPECT_FALSE(f.Hog.ExtractFile("A.TXB", f.Hog.FileName, false));
    EXPECT_EQ(ReadFile(f.Hog.FileName), archive);
    ASSERT_EQ(f.Feedback.Messages.size(), 2u);
    EXPECT_NE(f.Feedback.Messages[0].find("is the HOG file itself"), std::string::npos);
    f.Feedback.Messages.clear();
    f.Feedback.Answers.clear();

    EXPECT_FALSE(f.Hog.ExtractFile("none", f.Dir.File("none"), false));
    EXPECT_FALSE(FileExists(f.Dir.File("none")));
    EXPECT_TRUE(f.Feedback.Messages.empty());
}

TEST(HogEdit, ExtractErrors)
{
    THogFixture f;
    std::string hog = f.Dir.File("t.hog");
    WriteFile(hog, HogBytes({{"A.TXB", "alpha"}}) + std::string("CUT.TXT\0\0\0\0\0\0", 13) +
                       std::string("\x10\0\0\0", 4) + "short");
    f.Hog.FileName = hog;
    f.Hog.Analyse();
    ASSERT_EQ(f.Hog.Count, 2);

    // Size past the end: refused, and no partial file is left.
    std::string out = f.Dir.File("cut.txt");
    f.Feedback.Messages.clear();
    EXPECT_FALSE(f.Hog.ExtractFile("CUT.TXT", out, false));
    EXPECT_FALSE(FileExists(out));
    ASSERT_EQ(f.Feedback.Messages.size(), 1u);
    EXPECT_EQ(f.Feedback.Messages[0].rfind("The entry CUT.TXT is cut off", 0), 0u) << f.Feedback.Messages[0];
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.Dir.Path()), {}), 1);

    // Destination that cannot be created.
    std::string bad = f.Dir.File("no/such/a.txb");
    EXPECT_FALSE(f.Hog.ExtractFile("A.TXB", bad, false));
    EXPECT_EQ(f.Feedback.Messages.back().rfind("Cannot create file " + bad, 0), 0u);
}

TEST(HogEdit, RenameWritesTheNameField)
{
    THogFixture f;
    std::string path = f.Make({{"A.TXB", "aa"}, {"B.TXB", "bb"}});
    struct Case {
        const char* NewName;
        const char* Stored;
    };
    const Case cases[] = {
        {"thirteen_char", "thirteen_char"},
        {"fourteen_chars", "fourteen_char"},
        {"with space.x", "with space.x"},
        {"", ""},
        {"A.TXB", "A.TXB"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(f.Hog.RenameIndex(2, c.NewName)) << c.NewName;
        EXPECT_EQ(f.Hog.Entry(2).Name, c.Stored);
        EXPECT_EQ(NamesOnDisk(path), (std::vector<std::string>{"A.TXB", c.Stored}));
        // The field is exactly the name, NUL-filled; data untouched.
        std::string field = std::string(c.Stored);
        field.resize(13, '\0');
        EXPECT_EQ(ReadFile(path).substr(3 + 17 + 2, 13), field);
    }
    EXPECT_EQ(ReadFile(path).substr(ReadFile(path).size() - 2), "bb");
    EXPECT_FALSE(f.Hog.RenameEntry("none", "x"));
    // A name starting with the marker makes the entry a deleted one.
    ASSERT_TRUE(f.Hog.RenameEntry("A.TXB", "?hidden"));
    EXPECT_EQ(DeletedEntryNames(f.Hog), (std::vector<std::string>{"?hidden"}));
    EXPECT_EQ(f.Hog.ShowDirectory().size(), 1u);
}

TEST(HogEdit, DeleteMarksTheFirstByteAndGivesOlderCopiesCollisionNames)
{
    THogFixture f;
    std::string path = f.Make({{"?.TXB", "old"}, {"A.TXB", "new"}, {"B.RL2", "b"}});
    ProgramRandom().Seed(7);
    ASSERT_TRUE(f.Hog.DeleteEntry("a.txb"));
    EXPECT_EQ(f.Hog.Entry(2).Name, "?.TXB");
    const std::string& collision = f.Hog.Entry(1).Name;
    EXPECT_EQ(collision.substr(0, 4), "?UND");
    EXPECT_EQ(collision.substr(collision.size() - 4), ".TMP");
    EXPECT_LE(collision.size(), 12u);
    int number = std::stoi(collision.substr(4));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 9998);
    // Only the marker byte changed on disk; the older copy keeps its stored name.
    EXPECT_EQ(ReadFile(path), HogBytes({{"?.TXB", "old"}, {"?.TXB", "new"}, {"B.RL2", "b"}}));
    EXPECT_EQ(DeletedEntryNames(f.Hog), (std::vector<std::string>{"?.TXB"}));
    EXPECT_FALSE(f.Hog.DeleteEntry("none"));

    // Read again: both deleted copies are offered, and undeleting renames the first.
    f.Hog.Clear();
    f.Hog.FileName = path;
    f.Hog.Analyse();
    EXPECT_EQ(DeletedEntryNames(f.Hog), (std::vector<std::string>{"?.TXB", "?.TXB"}));
    ASSERT_TRUE(f.Hog.RenameEntry("?.TXB", "A.TXB"));
    EXPECT_EQ(NamesOnDisk(path), (std::vector<std::string>{"A.TXB", "?.TXB", "B.RL2"}));
}

TEST(HogEdit, UndeleteListAndPrompt)
{
    THogFixture f;
    f.Make({{"?EVEL01.RL2", ""}, {"?UND417.TMP", ""}, {"?und.txb", ""}, {"LIVE.TXB", ""}, {"?ABC", ""}});
    EXPECT_EQ(DeletedEntryNames(f.Hog), (std::vector<std::string>{"?EVEL01.RL2", "?ABC"}));
    EXPECT_EQ(UndeletePrompt("?EVEL01.RL2"), "Rename ?EVEL01.RL2 without the ?.");

    f.Make({{"?UND1.TMP", ""}});
    EXPECT_TRUE(DeletedEntryNames(f.Hog).empty());
}

TEST(HogEdit, ConfirmStaleAsksOnlyWhenThereAreDeletedEntries)
{
    THogFixture f;
    f.Make({{"A.TXB", ""}});
    EXPECT_TRUE(f.Hog.ConfirmStale());
    EXPECT_TRUE(f.Feedback.Questions.empty());

    f.Make({{"A.TXB", ""}, {"?B.TXB", ""}});
    f.Feedback.Answers = {false, true};
    EXPECT_FALSE(f.Hog.ConfirmStale());
    EXPECT_TRUE(f.Hog.ConfirmStale());
    ASSERT_EQ(f.Feedback.Questions.size(), 2u);
    EXPECT_EQ(f.Feedback.Questions[0],
              "Warning!  There are stale files in this HOG.\nThis may be because you deleted files, or because "
              "Tarkun has created temporary files\nas a result of some action or feature you used.  The HOG "
              "must be re-written before you use it in Descent.\nRe-Writing a HOG will also save space.  Click "
              "OK to ignore.");
}

TEST(HogEdit, OperationsOnAVanishedArchiveChangeNothing)
{
    THogFixture f;
    std::string path = f.Make({{"A.TXB", "aa"}});
    std::remove(path.c_str());
    const std::string gone = "File " + path + " does not exist.\nTHogFile.Open";
    EXPECT_FALSE(f.Hog.RenameEntry("A.TXB", "B.TXB"));
    EXPECT_FALSE(f.Hog.DeleteEntry("A.TXB"));
    EXPECT_EQ(f.Hog.Entry(1).Name, "A.TXB");
    EXPECT_EQ(f.Feedback.Messages, (std::vector<std::string>{gone, gone}));
    EXPECT_FALSE(FileExists(path));
}

} // namespace
} // namespace tarkun::test
