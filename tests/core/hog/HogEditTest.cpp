#include "HogTestSupport.h"

#include "common/Random.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarkun::test {
namespace {

// Re-reads the archive from disk into a fresh object.
std::vector<std::string> namesOnDisk(const std::string& path)
{
    RecordingFeedback fb;
    HogArchive hog(fb);
    hog.setFile(path);
    hog.analyse();
    std::vector<std::string> out;
    for (int i = 1; i <= hog.entryCount(); ++i)
        out.push_back(hog.entry(i).name);
    return out;
}

TEST(HogEdit, CreateNewWritesAnEmptyArchive)
{
    HogFixture f;
    std::string path = f.dir.file("new.hog");
    writeFile(path, "old content that goes");
    EXPECT_TRUE(f.hog.createNew(path));
    EXPECT_EQ(readFile(path), "DHF");
    EXPECT_EQ(f.hog.fileName(), path);
    EXPECT_EQ(f.hog.entryCount(), 0);

    EXPECT_FALSE(f.hog.createNew(f.dir.file("no/such/folder/x.hog")));
    ASSERT_EQ(f.feedback.messages.size(), 1u);
    EXPECT_NE(f.feedback.messages[0].find("Cannot create file"), std::string::npos);
    EXPECT_FALSE(f.hog.isOpen());
}

TEST(HogEdit, AddFileNamesTheEntryFromThePath)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "aa"}});
    std::filesystem::create_directories(f.dir.path() / "my folder");
    struct Case {
        const char* file;
        const char* stored;
    };
    const Case cases[] = {
        {"my briefing no1.txb", "my_briefing_"},
        {"my folder/lvl.rl2", "lvl.rl2"},
        {"abcdefghijkl", "abcdefghijkl"},
        {"abcdefghijklm", "abcdefghijkl"},
    };
    std::vector<EntrySpec> expected{{"A.TXB", "aa"}};
    for (const auto& c : cases) {
        std::string source = f.dir.file(c.file);
        writeFile(source, std::string("data of ") + c.file);
        EXPECT_TRUE(f.hog.addFile(source)) << c.file;
        EXPECT_EQ(f.hog.entry(f.hog.entryCount()).name, c.stored);
        expected.push_back({c.stored, std::string("data of ") + c.file});
    }
    EXPECT_TRUE(f.feedback.messages.empty());
    // Byte-exact: names NUL-filled, at least one NUL.
    EXPECT_EQ(readFile(path), hogBytes(expected));
    EXPECT_EQ(f.hog.entry(2).offset, static_cast<int32_t>(hogBytes({expected[0]}).size()) + 17);
}

// Small files go in with their header in one write, larger ones through the kernel's copy:
// the same bytes either way, also around the size that divides them.
TEST(HogEdit, AddKeepsEveryByteOfSmallAndLargeFiles)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "aa"}});
    std::vector<EntrySpec> expected{{"A.TXB", "aa"}};
    int n = 0;
    for (size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{(1 << 20) + 3}}) {
        std::string data(size, '\0');
        for (size_t i = 0; i < size; ++i)
            data[i] = static_cast<char>((i + size) * 131 % 251);
        const std::string name = "f" + std::to_string(n++) + ".dat";
        writeFile(f.dir.file(name), data);
        ASSERT_TRUE(f.hog.addFile(f.dir.file(name))) << size;
        expected.push_back({name, data});
    }
    EXPECT_TRUE(f.feedback.messages.empty());
    EXPECT_EQ(readFile(path), hogBytes(expected));
}

TEST(HogEdit, AppenderWritesWhatAddFileWouldInFewerWrites)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "aa"}});
    std::vector<EntrySpec> expected{{"A.TXB", "aa"}};
    std::vector<std::string> files;
    auto file = [&](const std::string& name, const std::string& data) {
        writeFile(f.dir.file(name), data);
        files.push_back(f.dir.file(name));
        expected.push_back({name, data});
    };
    // Small files around the held limit and the buffer's capacity, large ones between them,
    // and levels typed from the held bytes.
    file("lvl1.rl2", "LVLP");
    file("lvl2.rl2", "This is no level at all, only text.");
    for (size_t size : {size_t{0}, size_t{1}, size_t(HogArchive::Appender::HeldBelow - 1),
                        size_t(HogArchive::Appender::HeldBelow), size_t{3}, size_t{(1 << 20) + 3}})
        file("s" + std::to_string(files.size()) + ".dat", std::string(size, static_cast<char>('a' + files.size())));
    for (int i = 0; i < 300; ++i)
        file("m" + std::to_string(i) + ".txt", std::string(1000 + i, static_cast<char>(i)));
    int writes = 0;
    setWriteFault([&](const std::string& p, int64_t, size_t) {
        writes += p == path;
        return 0;
    });
    {
        HogArchive::Appender appender(f.hog);
        for (const auto& name : files)
            ASSERT_TRUE(appender.addFile(name)) << name;
        EXPECT_TRUE(appender.flush());
    }
    setWriteFault({});
    EXPECT_TRUE(f.feedback.messages.empty());
    EXPECT_EQ(readFile(path), hogBytes(expected));
    EXPECT_LT(writes, 12);
    EXPECT_EQ(f.hog.entry(2).typeName, "Descent II level (damaged)");
    EXPECT_EQ(f.hog.entry(3).typeName, "Not a level");
    // The directory in memory is the one on disk.
    EXPECT_EQ(f.names(), namesOnDisk(path));
}

TEST(HogEdit, AppenderTakesBackEveryHeldEntryWhenTheirWriteFails)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "aa"}});
    const std::string before = readFile(path);
    for (int i = 0; i < 3; ++i)
        writeFile(f.dir.file("x" + std::to_string(i)), "data" + std::to_string(i));
    {
        HogArchive::Appender appender(f.hog);
        ASSERT_TRUE(appender.addFile(f.dir.file("x0")));
        // A file that cannot be read is reported and leaves the others held.
        EXPECT_FALSE(appender.addFile(f.dir.file("missing")));
        ASSERT_TRUE(appender.addFile(f.dir.file("x1")));
        EXPECT_EQ(f.hog.entryCount(), 3);
        setWriteFault([&](const std::string& p, int64_t, size_t) { return p == path ? ENOSPC : 0; });
        EXPECT_FALSE(appender.flush());
        setWriteFault({});
        EXPECT_EQ(f.hog.entryCount(), 1);
        EXPECT_EQ(readFile(path), before);
        ASSERT_EQ(f.feedback.messages.size(), 2u);
        EXPECT_EQ(f.feedback.messages[1].rfind("Stream write error in " + path, 0), 0u);
        EXPECT_NE(f.feedback.messages[1].find("\nThe 2 entries x0 to x1, written together, were not added; the HOG "
                                              "file is as it was before them."),
                  std::string::npos);
        // Later adds go on from the archive as it is; a file whose turn comes when the
        // write of those before it fails is not tried, and says so.
        ASSERT_TRUE(appender.addFile(f.dir.file("x2")));
        writeFile(f.dir.file("big"), std::string(HogArchive::Appender::HeldBelow, 'b'));
        setWriteFault([&](const std::string& p, int64_t, size_t) { return p == path ? EIO : 0; });
        EXPECT_FALSE(appender.addFile(f.dir.file("big")));
        setWriteFault({});
        ASSERT_EQ(f.feedback.messages.size(), 4u);
        EXPECT_NE(f.feedback.messages[2].find("\nThe entry x2 was not added; the HOG file is as it was before it."),
                  std::string::npos);
        EXPECT_EQ(f.feedback.messages[3], "The file " + f.dir.file("big") + " was not added: the write before it failed.");
        EXPECT_EQ(readFile(path), before);
        ASSERT_TRUE(appender.addFile(f.dir.file("x2")));
    }
    EXPECT_EQ(readFile(path), hogBytes({{"A.TXB", "aa"}, {"x2", "data2"}}));
}

// Names need not be unique. A lookup ignores case and returns the first match, so the second copy
// can be reached by number but not by name.
TEST(HogEdit, AddingTheSameFileTwiceGivesTwoEntries)
{
    HogFixture f;
    std::string path = f.make({});
    std::string source = f.dir.file("x.txt");
    writeFile(source, "one");
    ASSERT_TRUE(f.hog.addFile(source));
    ASSERT_TRUE(f.hog.addFile(source));
    EXPECT_EQ(namesOnDisk(path), (std::vector<std::string>{"x.txt", "x.txt"}));
    EXPECT_EQ(f.hog.indexOf("X.TXT"), 1);
}

TEST(HogEdit, AddFailuresWriteNothing)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "aa"}});
    const std::string before = readFile(path);

    EXPECT_FALSE(f.hog.addFile(f.dir.file("missing.txt")));
    EXPECT_EQ(f.feedback.messages.back().rfind("Cannot open file " + f.dir.file("missing.txt"), 0), 0u);

    std::remove(path.c_str());
    std::string source = f.dir.file("x.txt");
    writeFile(source, "x");
    EXPECT_FALSE(f.hog.addFile(source));
    EXPECT_EQ(f.feedback.messages.back(), "File " + path + " does not exist.\nTHogFile.Open");
    EXPECT_EQ(f.hog.entryCount(), 1);
    writeFile(path, before);

    // A full directory refuses the add instead of writing bytes no one can list.
    std::vector<EntrySpec> full;
    for (int i = 0; i < 500; ++i)
        full.push_back({"F" + std::to_string(i), ""});
    path = f.make(full);
    const std::string fullBytes = readFile(path);
    f.feedback.messages.clear();
    EXPECT_FALSE(f.hog.addFile(source));
    ASSERT_EQ(f.feedback.messages.size(), 1u);
    EXPECT_NE(f.feedback.messages[0].find("500"), std::string::npos);
    EXPECT_NE(f.feedback.messages[0].find("Nothing was added"), std::string::npos);
    EXPECT_EQ(readFile(path), fullBytes);
    EXPECT_EQ(f.hog.entryCount(), 500);
}

TEST(HogEdit, AddIsRefusedWhenTheFileDoesNotEndWithItsLastEntry)
{
    const std::string good = hogBytes({{"A.TXB", "aa"}});
    struct Case {
        const char* what;
        std::string Bytes;
    };
    const Case cases[] = {
        {"cut-off header", good + "PARTIAL"},
        {"data past the end", good + std::string("B.TXB\0\0\0\0\0\0\0\0\x50\0\0\0", 17) + "abc"},
        {"short signature", "DH"},
    };
    for (const auto& c : cases) {
        HogFixture f;
        std::string path = f.dir.file("t.hog");
        writeFile(path, c.Bytes);
        f.hog.setFile(path);
        f.hog.analyse();
        const int count = f.hog.entryCount();
        std::string source = f.dir.file("x.txt");
        writeFile(source, "x");
        f.feedback.messages.clear();
        EXPECT_FALSE(f.hog.addFile(source)) << c.what;
        ASSERT_EQ(f.feedback.messages.size(), 1u) << c.what;
        // A damaged archive is named as such; one that is short of its signature is not one.
        const std::string& shown = f.feedback.messages[0];
        EXPECT_TRUE(shown.find("does not end where its last entry ends") != std::string::npos ||
                    (shown.find("is damaged") != std::string::npos &&
                     shown.find("Repair the HOG file first") != std::string::npos))
            << shown;
        EXPECT_EQ(readFile(path), c.Bytes) << c.what;
        EXPECT_EQ(f.hog.entryCount(), count);
    }
    // Once re-written, adding works again.
    HogFixture f;
    std::string path = f.dir.file("t.hog");
    writeFile(path, good + "PARTIAL");
    f.hog.setFile(path);
    f.hog.analyse();
    ASSERT_TRUE(f.hog.reWriteHog(SortKey::None, SortOrder::Ascending));
    std::string source = f.dir.file("x.txt");
    writeFile(source, "x");
    EXPECT_TRUE(f.hog.addFile(source));
    EXPECT_EQ(readFile(path), hogBytes({{"A.TXB", "aa"}, {"x.txt", "x"}}));
}

TEST(HogEdit, AddPastTwoGigabytesIsRefused)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "aa"}});
    // A sparse source file of 2 GiB - 20 bytes: with the archive it would pass 2^31 - 1.
    std::string source = f.dir.file("huge.bin");
    {
        File big(source, File::Mode::Create);
        big.truncate((int64_t{1} << 31) - 20);
    }
    const std::string before = readFile(path);
    EXPECT_FALSE(f.hog.addFile(source));
    ASSERT_EQ(f.feedback.messages.size(), 1u);
    EXPECT_NE(f.feedback.messages[0].find("2 GB"), std::string::npos);
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(f.hog.entryCount(), 1);
}

TEST(HogEdit, ArchiveOfTwoGigabytesIsNotOpened)
{
    HogFixture f;
    std::string path = f.dir.file("huge.hog");
    {
        // Exactly 2^31 bytes, one more than a signed 32-bit number can hold, so this tests the
        // limit itself. The signature is valid, which leaves the size as the ground for refusal.
        File big(path, File::Mode::Create);
        big.write("DHF", 3);
        big.truncate(int64_t{1} << 31);
    }
    EXPECT_FALSE(f.hog.openHog(path));
    ASSERT_EQ(f.feedback.messages.size(), 1u);
    EXPECT_NE(f.feedback.messages[0].find("2 GB or larger"), std::string::npos);
    EXPECT_FALSE(f.hog.isOpen());
}

TEST(HogEdit, AddThatRunsOutOfSpaceLeavesTheArchiveAsItWas)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "aa"}});
    const std::string before = readFile(path);
    std::string source = f.dir.file("big.bin");
    writeFile(source, std::string(200000, 'b'));
    // The child may write only a little beyond the archive's size: the copy fails midway.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        RecordingFeedback fb;
        HogArchive hog(fb);
        hog.setFile(path);
        hog.analyse();
        bool added = hog.addFile(source);
        ::_exit(!added && hog.entryCount() == 1 && fb.messages.size() == 1 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(readFile(path), before);
}

TEST(HogEdit, ExtractWritesTheEntrysBytes)
{
    HogFixture f;
    f.make({{"A.TXB", "alpha"}, {"EMPTY.TXT", ""}, {"B.RL2", "bravo"}});
    std::string out = f.dir.file("b.rl2");
    EXPECT_TRUE(f.hog.extractFile("b.rl2", out, true));
    EXPECT_EQ(readFile(out), "bravo");
    EXPECT_TRUE(f.feedback.questions.empty());

    std::string empty = f.dir.file("empty.txt");
    EXPECT_TRUE(f.hog.extractFile("EMPTY.TXT", empty, false));
    EXPECT_EQ(readFile(empty), "");

    // Answering No leaves the existing file untouched; Yes overwrites it.
    writeFile(out, "mine");
    f.feedback.answers = {false, true};
    EXPECT_FALSE(f.hog.extractFile("A.TXB", out, true));
    EXPECT_EQ(readFile(out), "mine");
    EXPECT_EQ(f.feedback.questions.back(),
              "The file " + out + " already exists.  Do you want to overwrite it?");
    EXPECT_TRUE(f.hog.extractFile("A.TXB", out, true));
    EXPECT_EQ(readFile(out), "alpha");
    // Without ask it overwrites silently.
    EXPECT_TRUE(f.hog.extractFile("B.RL2", out, false));
    EXPECT_EQ(readFile(out), "bravo");
    EXPECT_EQ(f.feedback.questions.size(), 2u);

    // Never over the archive itself, whatever the answer.
    const std::string archive = readFile(f.hog.fileName());
    f.feedback.answers = {true};
    EXPECT_FALSE(f.hog.extractFile("A.TXB", f.hog.fileName(), true));
    EXPECT_FALSE(f.hog.extractFile("A.TXB", f.hog.fileName(), false));
    EXPECT_EQ(readFile(f.hog.fileName()), archive);
    ASSERT_EQ(f.feedback.messages.size(), 2u);
    EXPECT_NE(f.feedback.messages[0].find("is the HOG file itself"), std::string::npos);
    f.feedback.messages.clear();
    f.feedback.answers.clear();

    EXPECT_FALSE(f.hog.extractFile("none", f.dir.file("none"), false));
    EXPECT_FALSE(fileExists(f.dir.file("none")));
    EXPECT_TRUE(f.feedback.messages.empty());
}

TEST(HogEdit, ExtractErrors)
{
    HogFixture f;
    std::string hog = f.dir.file("t.hog");
    writeFile(hog, hogBytes({{"A.TXB", "alpha"}}) + std::string("CUT.TXT\0\0\0\0\0\0", 13) +
                       std::string("\x10\0\0\0", 4) + "short");
    f.hog.setFile(hog);
    f.hog.analyse();
    ASSERT_EQ(f.hog.entryCount(), 2);

    // Size past the end: refused, and no partial file is left.
    std::string out = f.dir.file("cut.txt");
    f.feedback.messages.clear();
    EXPECT_FALSE(f.hog.extractFile("CUT.TXT", out, false));
    EXPECT_FALSE(fileExists(out));
    ASSERT_EQ(f.feedback.messages.size(), 1u);
    EXPECT_EQ(f.feedback.messages[0].rfind("The entry CUT.TXT is cut off", 0), 0u) << f.feedback.messages[0];
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.dir.path()), {}), 1);

    // Destination that cannot be created.
    std::string bad = f.dir.file("no/such/a.txb");
    EXPECT_FALSE(f.hog.extractFile("A.TXB", bad, false));
    EXPECT_EQ(f.feedback.messages.back().rfind("Cannot create file " + bad, 0), 0u);
}

TEST(HogEdit, RenameWritesTheNameField)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "aa"}, {"B.TXB", "bb"}});
    struct Case {
        const char* newName;
        const char* stored;
    };
    const Case cases[] = {
        {"twelve_chars", "twelve_chars"},
        {"with space.x", "with space.x"},
        {"", ""},
        {"A.TXB", "A.TXB"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(f.hog.renameIndex(2, c.newName)) << c.newName;
        EXPECT_EQ(f.hog.entry(2).name, c.stored);
        EXPECT_EQ(namesOnDisk(path), (std::vector<std::string>{"A.TXB", c.stored}));
        // The field is exactly the name, NUL-filled; data untouched.
        std::string field = std::string(c.stored);
        field.resize(13, '\0');
        EXPECT_EQ(readFile(path).substr(3 + 17 + 2, 13), field);
    }
    EXPECT_EQ(readFile(path).substr(readFile(path).size() - 2), "bb");
    // More than the games read is refused, never cut: nothing is written.
    const std::string before = readFile(path);
    for (const char* tooLong : {"thirteen_char", "LEVELNAME.RL2"}) {
        f.feedback.messages.clear();
        EXPECT_FALSE(f.hog.renameIndex(2, tooLong));
        EXPECT_EQ(readFile(path), before);
        ASSERT_EQ(f.feedback.messages.size(), 1u);
        EXPECT_EQ(f.feedback.messages[0], "The name " + std::string(tooLong) +
                                              " is 13 characters long: the games read only 12 characters of an "
                                              "entry's name. Choose a shorter one.\nNothing was renamed.");
    }
    EXPECT_FALSE(f.hog.renameEntry("none", "x"));
    // A name starting with the marker makes the entry a deleted one.
    ASSERT_TRUE(f.hog.renameEntry("A.TXB", "?hidden"));
    EXPECT_EQ(deletedEntryNames(f.hog), (std::vector<std::string>{"?hidden"}));
    EXPECT_EQ(f.live().size(), 1u);
}

TEST(HogEdit, DeleteMarksTheFirstByteAndGivesOlderCopiesCollisionNames)
{
    HogFixture f;
    std::string path = f.make({{"?.TXB", "old"}, {"A.TXB", "new"}, {"B.RL2", "b"}});
    programRandom().seed(7);
    ASSERT_TRUE(f.hog.deleteEntry("a.txb"));
    EXPECT_EQ(f.hog.entry(2).name, "?.TXB");
    const std::string& collision = f.hog.entry(1).name;
    EXPECT_EQ(collision.substr(0, 4), "?UND");
    EXPECT_EQ(collision.substr(collision.size() - 4), ".TMP");
    EXPECT_LE(collision.size(), 12u);
    int number = std::stoi(collision.substr(4));
    EXPECT_GE(number, 0);
    EXPECT_LE(number, 9998);
    // Only the marker byte changed on disk; the older copy keeps its stored name.
    EXPECT_EQ(readFile(path), hogBytes({{"?.TXB", "old"}, {"?.TXB", "new"}, {"B.RL2", "b"}}));
    EXPECT_EQ(deletedEntryNames(f.hog), (std::vector<std::string>{"?.TXB"}));
    EXPECT_FALSE(f.hog.deleteEntry("none"));

    // Read again: both deleted copies are offered, and undeleting renames the first.
    f.hog.clear();
    f.hog.setFile(path);
    f.hog.analyse();
    EXPECT_EQ(deletedEntryNames(f.hog), (std::vector<std::string>{"?.TXB", "?.TXB"}));
    ASSERT_TRUE(f.hog.renameEntry("?.TXB", "A.TXB"));
    EXPECT_EQ(namesOnDisk(path), (std::vector<std::string>{"A.TXB", "?.TXB", "B.RL2"}));
}

// Entries starting with "?UND" in upper or lower case are left out of the undelete list, as are
// live ones. ?ABC shows that a name needs no extension to be offered.
TEST(HogEdit, UndeleteListAndPrompt)
{
    HogFixture f;
    f.make({{"?EVEL01.RL2", ""}, {"?UND417.TMP", ""}, {"?und.txb", ""}, {"LIVE.TXB", ""}, {"?ABC", ""}});
    EXPECT_EQ(deletedEntryNames(f.hog), (std::vector<std::string>{"?EVEL01.RL2", "?ABC"}));
    EXPECT_EQ(undeletePrompt("?EVEL01.RL2"), "Rename ?EVEL01.RL2 without the ?.");

    f.make({{"?UND1.TMP", ""}});
    EXPECT_TRUE(deletedEntryNames(f.hog).empty());
}

TEST(HogEdit, TheStaleWarningIsForAnArchiveWithDeletedEntries)
{
    HogFixture f;
    f.make({{"A.TXB", ""}});
    EXPECT_FALSE(f.hog.hasStaleEntries());
    f.make({{"A.TXB", ""}, {"?B.TXB", ""}});
    EXPECT_TRUE(f.hog.hasStaleEntries());
    EXPECT_EQ(HogArchive::staleWarning(),
              "Warning!  There are stale files in this HOG.\nThis may be because you deleted files, or because "
              "Tarkun has created temporary files\nas a result of some action or feature you used.  The HOG "
              "must be re-written before you use it in Descent.\nRe-Writing a HOG will also save space.  Click "
              "OK to ignore.");
}

TEST(HogEdit, OperationsOnAVanishedArchiveChangeNothing)
{
    HogFixture f;
    std::string path = f.make({{"A.TXB", "aa"}});
    std::remove(path.c_str());
    const std::string gone = "File " + path + " does not exist.\nTHogFile.Open";
    EXPECT_FALSE(f.hog.renameEntry("A.TXB", "B.TXB"));
    EXPECT_FALSE(f.hog.deleteEntry("A.TXB"));
    EXPECT_EQ(f.hog.entry(1).name, "A.TXB");
    EXPECT_EQ(f.feedback.messages, (std::vector<std::string>{gone, gone}));
    EXPECT_FALSE(fileExists(path));
}

} // namespace
} // namespace tarkun::test
