// The window and another program at work on the same archive: nothing written from a
// directory read before the other program's change, the archive read again when it
// changes, and a damaged archive named on open with the repair offered.

#include "MainFormFixture.h"

#include "hog/THogFile.h"

#include <QFile>
#include <sys/stat.h>

namespace tarkun::test {
namespace {

// Re-writes the archive as another program would, in the opposite order.
void ReWriteOutside(const std::string& path)
{
    TSilentFeedback quiet;
    THogFile other(quiet);
    ASSERT_TRUE(other.OpenHog(path));
    ASSERT_TRUE(other.ReWriteHog(TSortKey::ByName, TSortOrder::Descending));
}

TEST_F(MainFormTest, DeleteAndRenameAfterAnOutsideReWriteWriteNothingAndReadAgain)
{
    const std::string path = Archive("o.hog", {{"?OLD.TXT", "old"}, {"A.TXT", "aaaa"}, {"B.TXT", "bbbb"}, {"C.TXT", "cccc"}});
    Start({QString::fromStdString(path)});
    ASSERT_EQ(Captions(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));

    // The window has not yet seen the change when the user deletes.
    ReWriteOutside(path);
    const std::string rewritten = ReadFile(path);
    ASSERT_EQ(rewritten, HogBytes({{"C.TXT", "cccc"}, {"B.TXT", "bbbb"}, {"A.TXT", "aaaa"}}));
    Select({0, 1});
    form->Delete1Click();
    EXPECT_EQ(ReadFile(path), rewritten);
    EXPECT_EQ(dialogs.Messages, QStringList{QString::fromLatin1(ChangedOutsideMessage)});
    EXPECT_EQ(Captions(), (std::vector<std::string>{"c.txt", "b.txt", "a.txt"}));

    // Now the directory is the file's: deleting a.txt marks a.txt.
    Select({2});
    form->Delete1Click();
    EXPECT_EQ(ReadFile(path), HogBytes({{"C.TXT", "cccc"}, {"B.TXT", "bbbb"}, {"?.TXT", "aaaa"}}));

    // The same for a rename after another re-write.
    ReWriteOutside(path);
    const std::string again = ReadFile(path);
    dialogs.Messages.clear();
    Select({1}); // c.txt in the window's view, where the file now has b.txt second
    dialogs.Inputs.push_back(QStringLiteral("NEWNAME.TXT"));
    form->Rename1Click();
    EXPECT_EQ(ReadFile(path), again);
    EXPECT_EQ(dialogs.Messages, QStringList{QString::fromLatin1(ChangedOutsideMessage)});
    EXPECT_EQ(Captions(), (std::vector<std::string>{"c.txt", "b.txt"}));
    Select({1});
    dialogs.Inputs.push_back(QStringLiteral("NEWNAME.TXT"));
    form->Rename1Click();
    EXPECT_EQ(ReadFile(path), HogBytes({{"C.TXT", "cccc"}, {"NEWNAME.TXT", "bbbb"}}));
}

TEST_F(MainFormTest, TheWindowReadsTheArchiveAgainWhenAnotherProgramChangesIt)
{
    const std::string path = Archive("w.hog", {{"A.TXT", "aaaa"}});
    Start({QString::fromStdString(path)});
    const std::string loose = dir.File("new.txt");
    WriteFile(loose, "new");
    {
        TSilentFeedback quiet;
        THogFile other(quiet);
        ASSERT_TRUE(other.OpenHog(path));
        ASSERT_TRUE(other.AddFile(loose));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return Captions().size() == 2; }, 10000));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a.txt", "new.txt"}));
    // A re-write puts a new file in place; the watch follows it.
    ReWriteOutside(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Captions().front() == "new.txt"; }, 10000));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(MainFormTest, ADamagedArchiveIsNamedOnOpenAndTheRepairOffered)
{
    const std::string whole = HogBytes({{"A.TXT", "aaaa"}});
    const std::string path = dir.File("cut.hog");
    WriteFile(path, whole + std::string("BIG.BIN\0\0\0\0\0\0", 13) + std::string("\x00\x10\0\0", 4) + "part");
    Start({QString::fromStdString(path)});
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].contains(QStringLiteral("its last entry, BIG.BIN, is cut off"))) << dialogs.Messages[0].toStdString();

    const std::string loose = dir.File("x.txt");
    WriteFile(loose, "x");
    dialogs.Answers.push_back(true);
    dialogs.OpenAnswers.push_back(QString::fromStdString(loose));
    form->AddFile1Click();
    ASSERT_EQ(dialogs.Questions.size(), 1);
    EXPECT_TRUE(dialogs.Questions[0].contains(QStringLiteral("Repair it now?")));
    EXPECT_EQ(ReadFile(path), HogBytes({{"A.TXT", "aaaa"}, {"x.txt", "x"}}));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a.txt", "x.txt"}));
}

TEST_F(MainFormTest, ExtractAfterYesReplacesAPlantedLinkAndRefusesAFifo)
{
    const std::string path = Archive("x.hog", {{"A.TXT", "aaaa"}, {"B.TXT", "bbbb"}});
    const std::filesystem::path out = dir.Path() / "out";
    std::filesystem::create_directories(out);
    const std::string victim = dir.File("victim");
    WriteFile(victim, "keep me");
    std::filesystem::create_symlink(victim, out / "a.txt");
    ASSERT_EQ(::mkfifo((out / "b.txt").c_str(), 0600), 0);
    Start({QString::fromStdString(path)});
    Select({0, 1});
    dialogs.FolderAnswers.push_back(QString::fromStdString(out.string()));
    dialogs.Answers = {true};
    form->Extract1Click();
    // The link is replaced by the entry, not written through; the FIFO is left alone.
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(out / "a.txt"));
    EXPECT_EQ(ReadFile((out / "a.txt").string()), "aaaa");
    EXPECT_TRUE(std::filesystem::is_fifo(out / "b.txt"));
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].contains(QStringLiteral("is not a regular file")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 2);
}

} // namespace
} // namespace tarkun::test
