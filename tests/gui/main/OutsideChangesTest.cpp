// The window and another program at work on the same archive: nothing written from a
// directory read before the other program's change, the archive read again when it
// changes, and a damaged archive named on open with the repair offered.

#include "MainWindowFixture.h"

#include "gui/hog/UndeleteDialog.h"
#include "hog/HogArchive.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <sys/stat.h>

namespace tarkun::test {
namespace {

// Re-writes the archive as another program would, in the opposite order.
void reWriteOutside(const std::string& path)
{
    SilentFeedback quiet;
    HogArchive other(quiet);
    ASSERT_TRUE(other.openHog(path));
    ASSERT_TRUE(other.reWriteHog(SortKey::ByName, SortOrder::Descending));
}

// Adds file to the archive as another program would.
void addOutside(const std::string& path, const std::string& file)
{
    SilentFeedback quiet;
    HogArchive other(quiet);
    ASSERT_TRUE(other.openHog(path));
    ASSERT_TRUE(other.addFile(file));
}

TEST_F(MainWindowTest, DeleteAndRenameAfterAnOutsideReWriteWriteNothingAndReadAgain)
{
    const std::string path = archive("o.hog", {{"?OLD.TXT", "old"}, {"A.TXT", "aaaa"}, {"B.TXT", "bbbb"}, {"C.TXT", "cccc"}});
    start({QString::fromStdString(path)});
    ASSERT_EQ(captions(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));

    // The window has not yet seen the change when the user deletes.
    reWriteOutside(path);
    const std::string rewritten = readFile(path);
    ASSERT_EQ(rewritten, hogBytes({{"C.TXT", "cccc"}, {"B.TXT", "bbbb"}, {"A.TXT", "aaaa"}}));
    select({0, 1});
    form->commands().deleteSelected();
    EXPECT_EQ(readFile(path), rewritten);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromLatin1(ChangedOutsideMessage)});
    EXPECT_EQ(captions(), (std::vector<std::string>{"c.txt", "b.txt", "a.txt"}));

    // Now the directory is the file's: deleting a.txt marks a.txt.
    select({2});
    form->commands().deleteSelected();
    EXPECT_EQ(readFile(path), hogBytes({{"C.TXT", "cccc"}, {"B.TXT", "bbbb"}, {"?.TXT", "aaaa"}}));

    // The same for a rename after another re-write.
    reWriteOutside(path);
    const std::string again = readFile(path);
    dialogs.messages.clear();
    select({1}); // c.txt in the window's view, where the file now has b.txt second
    dialogs.inputs.push_back(QStringLiteral("NEWNAME.TXT"));
    form->commands().renameSelected();
    EXPECT_EQ(readFile(path), again);
    EXPECT_EQ(dialogs.messages, QStringList{QString::fromLatin1(ChangedOutsideMessage)});
    EXPECT_EQ(captions(), (std::vector<std::string>{"c.txt", "b.txt"}));
    select({1});
    dialogs.inputs.push_back(QStringLiteral("NEWNAME.TXT"));
    form->commands().renameSelected();
    EXPECT_EQ(readFile(path), hogBytes({{"C.TXT", "cccc"}, {"NEWNAME.TXT", "bbbb"}}));
}

TEST_F(MainWindowTest, AnOpenUndeleteListFollowsAnotherProgramsChange)
{
    const std::string path = archive("u.hog", {{"?OLD.TXT", "old"}, {"A.TXT", "aaaa"}, {"B.TXT", "bbbb"}});
    start({QString::fromStdString(path)});
    gui::UndeleteDialog& undelete = *form->undeleteDialog();
    undelete.fillList();
    undelete.show();
    auto offered = [&] {
        QStringList names;
        for (int i = 0; i < undelete.deletedFilesList()->count(); ++i)
            names << undelete.deletedFilesList()->item(i)->text().section(QStringLiteral("  "), 0, 0);
        return names;
    };
    ASSERT_EQ(offered(), QStringList{QStringLiteral("?OLD.TXT")});
    {
        SilentFeedback quiet;
        HogArchive other(quiet);
        ASSERT_TRUE(other.openHog(path));
        ASSERT_TRUE(other.deleteIndex(3));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return captions().size() == 1; }, 10000));
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("?OLD.TXT"), QStringLiteral("?.TXT")}));
    // A re-write drops them all: the list offers nothing that is no longer there.
    reWriteOutside(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return offered().isEmpty(); }, 10000));
    undelete.hide();
}

TEST_F(MainWindowTest, TheWindowReadsTheArchiveAgainWhenAnotherProgramChangesIt)
{
    const std::string path = archive("w.hog", {{"A.TXT", "aaaa"}});
    start({QString::fromStdString(path)});
    const std::string loose = dir.file("new.txt");
    writeFile(loose, "new");
    addOutside(path, loose);
    EXPECT_TRUE(QTest::qWaitFor([&] { return captions().size() == 2; }, 10000));
    EXPECT_EQ(captions(), (std::vector<std::string>{"a.txt", "new.txt"}));
    // A re-write puts a new file in place; the watch follows it.
    reWriteOutside(path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return captions().front() == "new.txt"; }, 10000));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainWindowTest, AChangeBetweenTheOpenAndTheFirstPaintIsSeen)
{
    // The watch starts after the first paint; what another program did before it counts.
    const std::string path = archive("early.hog", {{"A.TXT", "aaaa"}});
    form = std::make_unique<gui::MainWindow>(hog, dialogs, iniPath(), QStringList{QString::fromStdString(path)});
    form->createWindowsAfterFirstPaint();
    ASSERT_EQ(captions().size(), 1u);
    const std::string loose = dir.file("late.txt");
    writeFile(loose, "late");
    addOutside(path, loose);
    form->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return captions().size() == 2; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->startUpWorkPending(); }, 2000));
}

TEST_F(MainWindowTest, ADamagedArchiveIsNamedOnOpenAndTheRepairOffered)
{
    const std::string whole = hogBytes({{"A.TXT", "aaaa"}});
    const std::string path = dir.file("cut.hog");
    writeFile(path, whole + std::string("BIG.BIN\0\0\0\0\0\0", 13) + std::string("\x00\x10\0\0", 4) + "part");
    // The box comes before the first paint, and with the program's icon.
    form = std::make_unique<gui::MainWindow>(hog, dialogs, iniPath(), QStringList{QString::fromStdString(path)});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("its last entry, BIG.BIN, is cut off"))) << dialogs.messages[0].toStdString();
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    form.reset();
    hog.clear();
    dialogs.messages.clear();
    start({QString::fromStdString(path)});
    ASSERT_EQ(dialogs.messages.size(), 1);

    const std::string loose = dir.file("x.txt");
    writeFile(loose, "x");
    dialogs.answers.push_back(true);
    dialogs.openAnswers.push_back(QString::fromStdString(loose));
    form->commands().addFiles();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].contains(QStringLiteral("Repair it now?")));
    EXPECT_EQ(readFile(path), hogBytes({{"A.TXT", "aaaa"}, {"x.txt", "x"}}));
    EXPECT_EQ(captions(), (std::vector<std::string>{"a.txt", "x.txt"}));
}

TEST_F(MainWindowTest, ExtractAfterYesReplacesAPlantedLinkAndRefusesAFifo)
{
    const std::string path = archive("x.hog", {{"A.TXT", "aaaa"}, {"B.TXT", "bbbb"}});
    const std::filesystem::path out = dir.path() / "out";
    std::filesystem::create_directories(out);
    const std::string victim = dir.file("victim");
    writeFile(victim, "keep me");
    std::filesystem::create_symlink(victim, out / "a.txt");
    ASSERT_EQ(::mkfifo((out / "b.txt").c_str(), 0600), 0);
    start({QString::fromStdString(path)});
    select({0, 1});
    dialogs.folderAnswers.push_back(QString::fromStdString(out.string()));
    dialogs.answers = {true};
    form->commands().extractSelected();
    // The link is replaced by the entry, not written through; the FIFO is left alone.
    EXPECT_EQ(readFile(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(out / "a.txt"));
    EXPECT_EQ(readFile((out / "a.txt").string()), "aaaa");
    EXPECT_TRUE(std::filesystem::is_fifo(out / "b.txt"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("is not a regular file")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 2);
}

} // namespace
} // namespace tarkun::test

namespace tarkun::test {
namespace {

TEST_F(MainWindowTest, AnOutsideReReadKeepsTheSelectionAndTheTypedNewName)
{
    const std::string path = archive("k.hog", {{"A.TXT", "aaaa"}, {"B.TXT", "bbbb"}, {"C.TXT", "cccc"}});
    start({QString::fromStdString(path)});
    form->setViewStyle(4);
    ASSERT_TRUE(activate());
    select({1, 2});
    QAbstractItemView* view = form->mainView()->currentView();
    view->setCurrentIndex(form->listModel()->index(1, 0));
    view->edit(form->listModel()->index(1, 0));
    QLineEdit* edit = form->mainView()->openEditor();
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("typed.txt"));

    reWriteOutside(path); // c, b, a
    ASSERT_TRUE(QTest::qWaitFor([&] { return captions().front() == "c.txt"; }, 10000));
    // b.txt is still there: the edit is open on it again with the typed text, and its row is
    // still the selected one where it stands now.
    edit = form->mainView()->openEditor();
    ASSERT_NE(edit, nullptr) << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(edit->text(), QStringLiteral("typed.txt"));
    EXPECT_EQ(form->listModel()->caption(form->mainView()->focusedRow()), "b.txt");
    EXPECT_EQ(form->mainView()->selectedRows(), (std::vector<int>{1}));
}

} // namespace
} // namespace tarkun::test
