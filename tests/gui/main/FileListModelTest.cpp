// The file list's rows of an archive (their texts are the list's own), and the model
// following the archive's news: writes, a directory read again, open and close.

#include "gui/main/FileListModel.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarkun::test {
namespace {

std::vector<std::string> captions(const gui::FileListModel& model)
{
    std::vector<std::string> out;
    for (const gui::DirectoryRow& r : model.allRows())
        out.push_back(r.caption);
    return out;
}

TEST(FileListModel, RowsOfAnArchive)
{
    TempDir dir;
    RecordingFeedback feedback;
    HogArchive hog(feedback);
    const std::string path = dir.file("rows.hog");
    writeFile(path, hogBytes({{"A.TXB", std::string(1024, 'a')},
                              {"a.txb", std::string(1025, 'b')},
                              {"?OLD.TXB", ""},
                              {"BIG.RL2", std::string(2048, 'c')},
                              {"Small.HAM", std::string(2047, 'd')},
                              {"CUT.TXB", std::string(100, 'e')}}));
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 60);
    ASSERT_TRUE(hog.openHog(path));
    struct Want {
        const char* caption;
        const char* size;
        const char* type;
        int image;
        int entry;
    };
    // Deleted entries are left out; the cut entry says how much of it is there.
    const Want want[] = {{"a.txb", "1024", "Briefing file", 2, 1},
                         {"a.txb", "1KB", "Briefing file", 2, 2},
                         {"big.rl2", "2KB", "Not a level", 0, 4},
                         {"small.ham", "1KB", "HAM file", 8, 5},
                         {"cut.txb", "100", "Briefing file (cut off: 40 of 100 bytes)", 2, 6}};
    const std::vector<gui::DirectoryRow> rows = gui::FileListModel::rowsOf(hog);
    ASSERT_EQ(rows.size(), std::size(want));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].caption, want[i].caption) << i;
        EXPECT_EQ(rows[i].sizeText, want[i].size) << i;
        EXPECT_EQ(rows[i].typeName, want[i].type) << i;
        EXPECT_EQ(rows[i].imageIndex, want[i].image) << i;
        EXPECT_EQ(rows[i].entryIndex, want[i].entry) << i;
    }
}

TEST(FileListModel, AWatchingModelFollowsTheArchive)
{
    TempDir dir;
    RecordingFeedback feedback;
    HogArchive hog(feedback);
    const std::string path = dir.file("watch.hog");
    writeFile(path, hogBytes({{"A.TXT", "a"}, {"B.TXT", "b"}}));
    writeFile(dir.file("c.txt"), "c");
    int shown = 0;
    {
        gui::FileListModel model;
        QObject::connect(&model, &gui::FileListModel::archiveShown, [&] { ++shown; });
        model.watch(hog);

        ASSERT_TRUE(hog.openHog(path));
        EXPECT_EQ(shown, 1) << "opening is one piece of news";
        EXPECT_EQ(captions(model), (std::vector<std::string>{"a.txt", "b.txt"}));
        ASSERT_TRUE(hog.addFile(dir.file("c.txt")));
        ASSERT_TRUE(hog.renameEntry("A.TXT", "D.TXT"));
        ASSERT_TRUE(hog.deleteEntry("B.TXT"));
        EXPECT_EQ(captions(model), (std::vector<std::string>{"d.txt", "c.txt"}));

        // A command holding the write lock is told once, when it lets go.
        ASSERT_TRUE(hog.holdWriteLock());
        const int before = shown;
        ASSERT_TRUE(hog.renameEntry("C.TXT", "E.TXT"));
        ASSERT_TRUE(hog.renameEntry("D.TXT", "F.TXT"));
        EXPECT_EQ(shown, before);
        hog.releaseWriteLock();
        EXPECT_EQ(shown, before + 1);
        EXPECT_EQ(captions(model), (std::vector<std::string>{"f.txt", "e.txt"}));

        // Another program's change, read again.
        writeFile(path, hogBytes({{"OTHER.TXT", "o"}}));
        EXPECT_EQ(hog.readAgainIfChanged(), HogArchive::Recheck::ReadAgain);
        EXPECT_EQ(captions(model), (std::vector<std::string>{"other.txt"}));

        hog.clear();
        EXPECT_TRUE(model.allRows().empty());
        model.stopWatching();
        const int stopped = shown;
        ASSERT_TRUE(hog.openHog(path));
        EXPECT_EQ(shown, stopped);
        model.watch(hog);
    }
    // The model is gone and no longer listens.
    hog.clear();
    ASSERT_TRUE(hog.openHog(path));
}

} // namespace
} // namespace tarkun::test
