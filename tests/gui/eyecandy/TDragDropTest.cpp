/*
 * Tests both directions of drag and drop against a small HOG archive in a temporary folder.
 * Dropped paths go through HandleDroppedFiles into the archive, and the result is checked in
 * memory, on disk and in the recorded messages. Dragging out extracts entries into a private
 * folder and offers them as file URLs. The controller tests send Qt events to a list view and
 * replace the drag loop, so no desktop drag takes place.
 */
#include "gui/eyecandy/TDragDropController.h"

#include "TestApp.h"
#include "hog/NameHelpers.h"
#include "support/FakeMainServices.h"
#include "support/TestSupport.h"

#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringListModel>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>
#include <new>
#include <sys/stat.h>

namespace tarkun::gui {
namespace {

namespace fs = std::filesystem;
using test::HogBytes;
using test::ReadFile;
using test::WriteFile;

// Keeps the whole program's temporary files (and the drag-out folder) in one folder.
class TempFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters in this string, so pattern must be
        // writable and is the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "tarkun-eyecandy-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        ::setenv("TMPDIR", folder_.c_str(), 1);
    }
    void TearDown() override
    {
        // With an error code remove_all reports a failure there instead of throwing, so a leftover
        // file cannot upset the end of the test run.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

private:
    std::string folder_;
};
// The initialiser registers the environment before main() runs, so its SetUp comes ahead of all
// tests. GoogleTest takes ownership of the object, so it must not be deleted here.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TempFolderEnvironment);

std::vector<std::string> EntryNames(const THogFile& hog)
{
    std::vector<std::string> names;
    // Entries are numbered from 1 to Count inclusive.
    for (int i = 1; i <= hog.Count; ++i)
        names.push_back(hog.Entry(i).Name);
    return names;
}

class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hogPath = dir.File("mine.hog");
        // The mixed case lets the tests tell stored names from lower-case captions, and the ".."
        // entry is a name that would lead out of a folder on extraction.
        WriteFile(hogPath, HogBytes({{"LEVEL1.RDL", "level one"}, {"Brief.TXB", "briefing"}, {"..", "sneaky"}}));
        ASSERT_TRUE(services.Archive.OpenHog(hogPath));
        // Starts the recorder afresh, so that whatever opening the archive reported does not count
        // in a test.
        services.Recorder = test::TRecordingFeedback{};
    }

    std::string Loose(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.File(name);
        WriteFile(path, bytes);
        return path;
    }

    // The archive as a fresh reader sees it on disk.
    std::vector<std::string> NamesOnDisk()
    {
        // A recorder of its own keeps messages from this second reading out of the ones the test
        // examines.
        test::TRecordingFeedback fb;
        THogFile reread(fb);
        reread.FileName = hogPath;
        EXPECT_TRUE(reread.Analyse());
        EXPECT_TRUE(fb.Messages.empty());
        return EntryNames(reread);
    }

    QApplication& app = test::TestApp();
    test::TTempDir dir;
    test::TFakeMainServices services;
    std::string hogPath;
};

TEST_F(DragDropTest, DropFiveFilesOneAlreadyThereByOtherCase)
{
    const QStringList paths = {
        QString::fromStdString(Loose("a.txt", "aaa")),      QString::fromStdString(Loose("b.pcx", "bb")),
        QString::fromStdString(Loose("level1.rdl", "new")), QString::fromStdString(Loose("c.msn", "c")),
        QString::fromStdString(Loose("d.txb", "dddd")),
    };
    HandleDroppedFiles(paths, services);

    const auto& fb = services.Recorder;
    const std::vector<std::string> statuses = {
        "Adding files...",
        "Adding 5 files...",
        "Adding file 1 out of 5 files...",
        "Adding file 2 out of 5 files...",
        "Adding file 3 out of 5 files...",
        "Adding file 4 out of 5 files...",
        "Adding file 5 out of 5 files...",
        "",
    };
    EXPECT_EQ(fb.Statuses, statuses);
    // The message quotes the name as dropped, not the stored LEVEL1.RDL, although the two were
    // matched without regard to case.
    EXPECT_EQ(fb.Messages, std::vector<std::string>{"File level1.rdl already exists."});
    // The gauge's maximum counts all five dropped paths, including the one that is refused, and
    // then goes back to 100.
    EXPECT_EQ(fb.GaugeMaxima, (std::vector<int>{5, 100}));
    EXPECT_EQ(fb.GaugePositions, (std::vector<int>{0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(fb.GaugeShown, (std::vector<bool>{true, false}));
    EXPECT_GE(fb.EventRuns, 1);
    EXPECT_EQ(services.DirectoryRefreshes, 1);
    EXPECT_EQ(services.MenuUpdates, 0);

    // New entries follow the three old ones in the order they were dropped. level1.rdl is left
    // out, and the old entry keeps its spelling and place.
    const std::vector<std::string> expected = {"LEVEL1.RDL", "Brief.TXB", "..", "a.txt", "b.pcx", "c.msn", "d.txb"};
    EXPECT_EQ(EntryNames(services.Archive), expected);
    EXPECT_EQ(NamesOnDisk(), expected);
    const std::string out = dir.File("out");
    ASSERT_TRUE(services.Archive.ExtractFile("d.txb", out, false));
    EXPECT_EQ(ReadFile(out), "dddd");
    ASSERT_TRUE(services.Archive.ExtractFile("level1.rdl", out, false));
    EXPECT_EQ(ReadFile(out), "level one"); // the old entry was not touched
}

TEST_F(DragDropTest, DropWithAFolderAmongTheFilesAddsTheRest)
{
    const std::string folder = dir.File("levels");
    fs::create_directory(folder);
    // The folder and the missing file stand between two good files, so b.txt is added only if a
    // failure does not stop the loop.
    const QStringList paths = {QString::fromStdString(Loose("a.txt", "aaa")), QString::fromStdString(folder),
                               QString::fromStdString(dir.File("gone.txt")),
                               QString::fromStdString(Loose("b.txt", "bbb"))};
    HandleDroppedFiles(paths, services);

    const auto& fb = services.Recorder;
    ASSERT_EQ(fb.Messages.size(), 2u);
    EXPECT_NE(fb.Messages[0].find(folder), std::string::npos) << fb.Messages[0];
    EXPECT_NE(fb.Messages[1].find("gone.txt"), std::string::npos) << fb.Messages[1];
    EXPECT_EQ(fb.Statuses.back(), "");
    // Gauge and maximum must be restored after failures too, or the window would be left showing a
    // finished operation.
    EXPECT_EQ(fb.GaugeShown.back(), false);
    EXPECT_EQ(fb.GaugeMaxima.back(), 100);
    EXPECT_EQ(services.DirectoryRefreshes, 1);
    const std::vector<std::string> expected = {"LEVEL1.RDL", "Brief.TXB", "..", "a.txt", "b.txt"};
    EXPECT_EQ(NamesOnDisk(), expected);
    EXPECT_EQ(EntryNames(services.Archive), expected);
}

TEST_F(DragDropTest, DropWithNoArchiveOpenOnlySaysSo)
{
    // Entries and file name are both emptied to stand for no open archive. The file itself stays
    // on disk, so an unwanted write to it would show up.
    services.Archive.Clear();
    services.Archive.FileName.clear();
    const auto before = ReadFile(hogPath);
    HandleDroppedFiles({QString::fromStdString(Loose("a.txt", "aaa"))}, services);
    const auto& fb = services.Recorder;
    EXPECT_EQ(fb.Messages, std::vector<std::string>{"You don't have an open HOG to put that in."});
    EXPECT_TRUE(fb.Statuses.empty());
    EXPECT_TRUE(fb.GaugeShown.empty());
    EXPECT_EQ(services.DirectoryRefreshes, 0);
    EXPECT_EQ(ReadFile(hogPath), before);
}

TEST_F(DragDropTest, LongNameIsComparedUnshortened)
{
    const QString path = QString::fromStdString(Loose("my briefing no1.txb", "x"));
    HandleDroppedFiles({path}, services);
    HandleDroppedFiles({path}, services);
    EXPECT_TRUE(services.Recorder.Messages.empty());
    const auto names = NamesOnDisk();
    // The stored name has its spaces replaced and is cut to twelve characters. The second drop
    // compares the full name "my briefing no1.txb" with "my_briefing_", finds no match and adds a
    // second entry without a message.
    EXPECT_EQ(std::count(names.begin(), names.end(), "my_briefing_"), 2);
}

// Entry names are Windows-1252: a file named in UTF-8 on disk is stored and compared as the
// Add command stores it; what that code page cannot hold, or a leading "?" (the mark of a
// deleted entry), must not hide the new entry.
TEST_F(DragDropTest, DroppedNamesAreStoredInWindows1252)
{
    struct Case {
        const char* file; // UTF-8
        const char* entry;
    };
    // The two bytes of the accented letter become the single byte E9. The two Japanese characters
    // take three bytes each in UTF-8 but give one underscore per character. A question mark is
    // replaced only at the start, so "why?.txt" stays as it is.
    const std::vector<Case> cases = {
        {"caf\xC3\xA9.txt", "caf\xE9.txt"},
        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "__.txt"},
        {"?x.txt", "_x.txt"},
        {"why?.txt", "why?.txt"},
    };
    for (const Case& c : cases) {
        services.Recorder.Messages.clear();
        const QString path = QString::fromStdString(Loose(c.file, "x"));
        HandleDroppedFiles({path}, services);
        EXPECT_TRUE(services.Recorder.Messages.empty()) << c.file;
        // The second drop is recognised only if the name is converted before it is compared, and
        // the message then shows the converted form.
        HandleDroppedFiles({path}, services);
        EXPECT_EQ(services.Recorder.Messages, std::vector<std::string>{"File " + std::string(c.entry) + " already exists."})
            << c.file;
        const auto names = NamesOnDisk();
        EXPECT_EQ(std::count(names.begin(), names.end(), c.entry), 1) << c.file;
        EXPECT_EQ(services.Archive.ShowDirectory().size(), names.size()) << c.file; // none looks deleted
    }
}

TEST_F(DragDropTest, DroppedPathsTakesLocalFilesOnly)
{
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/data/a b.hog"), QUrl("https://example.org/x.rdl"),
                   QUrl::fromLocalFile("/data/c.txb")});
    EXPECT_EQ(DroppedPaths(files), (QStringList{"/data/a b.hog", "/data/c.txb"}));

    QMimeData text;
    // Text that merely looks like a path is no file list and yields nothing.
    text.setText("/data/a.hog");
    EXPECT_TRUE(DroppedPaths(text).isEmpty());
}

TEST_F(DragDropTest, PrepareDragOutExtractsUnderLowerCaseCaptions)
{
    const std::string folder = DragOutFolder();
    ASSERT_FALSE(folder.empty());
    // rfind with start 0 can match only at the beginning, so this asks whether the folder's path
    // starts with the temporary folder.
    EXPECT_EQ(folder.rfind(TempFolder(), 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // Only the owner may read, write or enter the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A file left by an earlier drag must be replaced by the fresh extraction, not offered again
    // or reported as an obstacle.
    WriteFile(folder + "level1.rdl", "stale copy of an earlier drag");

    std::vector<std::string> files;
    // The caller owns the returned data, hence the unique_ptr. The names given are captions: they
    // find LEVEL1.RDL and Brief.TXB, yet the extracted files carry the lower-case form.
    std::unique_ptr<QMimeData> data(PrepareDragOut({"level1.rdl", "brief.txb"}, services, &files));
    ASSERT_EQ(files, (std::vector<std::string>{folder + "level1.rdl", folder + "brief.txb"}));
    EXPECT_EQ(ReadFile(files[0]), "level one");
    EXPECT_EQ(ReadFile(files[1]), "briefing");
    // Offering only a URL list keeps a target from taking the paths as plain text.
    EXPECT_EQ(data->formats(), QStringList{"text/uri-list"});
    EXPECT_EQ(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(files[0])),
                                         QUrl::fromLocalFile(QString::fromStdString(files[1]))}));
    EXPECT_TRUE(services.Recorder.Messages.empty());
    EXPECT_EQ(services.DirectoryRefreshes, 0);
}

TEST_F(DragDropTest, PrepareDragOutSkipsNamesThatLeaveTheFolder)
{
    std::vector<std::string> files;
    std::unique_ptr<QMimeData> data(PrepareDragOut({"..", "brief.txb"}, services, &files));
    // The bad name is reported and skipped, while the entry after it is still extracted and
    // offered.
    EXPECT_EQ(services.Recorder.Messages, std::vector<std::string>{UnsafeEntryNameMessage("..")});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(data->urls().size(), 1);
    EXPECT_EQ(ReadFile(files[0]), "briefing");
    EXPECT_FALSE(fs::exists(fs::path(DragOutFolder()).parent_path().parent_path() / "sneaky"));
}

TEST_F(DragDropTest, DragOutFolderReplacedByALinkIsNotWrittenThrough)
{
    const std::string folder = DragOutFolder();
    ASSERT_FALSE(folder.empty());
    const std::string elsewhere = dir.File("elsewhere");
    fs::create_directory(elsewhere);
    fs::remove_all(folder);
    // The folder name ends in a slash, which is cut off because the link must be created under the
    // bare name.
    fs::create_directory_symlink(elsewhere, folder.substr(0, folder.size() - 1));

    std::vector<std::string> files;
    std::unique_ptr<QMimeData> data(PrepareDragOut({"brief.txb"}, services, &files));
    ASSERT_EQ(files.size(), 1u);
    // The extracted file must not lie under the old folder name, which now leads elsewhere. A new
    // place is used instead, and the drag still works.
    EXPECT_NE(files[0].rfind(folder, 0), 0u) << files[0];
    EXPECT_EQ(ReadFile(files[0]), "briefing");
    EXPECT_TRUE(fs::is_empty(elsewhere));
    // Without the trailing slash this removes the link itself and not the folder it points to, so
    // later tests do not meet it.
    fs::remove(folder.substr(0, folder.size() - 1));
}

TEST_F(DragDropTest, PrepareDragOutWithNothingSelectedOffersAnEmptyList)
{
    // An empty selection still gives a valid object, and the list of extracted files may be left
    // out of the call.
    std::unique_ptr<QMimeData> data(PrepareDragOut({}, services));
    EXPECT_TRUE(data->urls().isEmpty());
    EXPECT_TRUE(services.Recorder.Messages.empty());
}

class ControllerTest : public DragDropTest {
protected:
    void SetUp() override
    {
        DragDropTest::SetUp();
        model.setStringList({"level1.rdl", "brief.txb"});
        view.setModel(&model);
        view.resize(200, 200);
        controller.Install(&view);
        // Stands in for the real drag loop and returns whatever the test has put in result. It
        // owns the data it receives, so it notes the URLs first and then deletes the data, before
        // a possible throw.
        controller.SetDragLoop([this](QMimeData* data, QWidget* source) {
            ++loops;
            offered = data->urls();
            // A list view receives its mouse events in its viewport, so the drag has to start from
            // there and not from the view.
            EXPECT_EQ(source, view.viewport());
            delete data;
            if (throwBadAlloc)
                throw std::bad_alloc();
            return result;
        });
        view.show();
    }

    // Sends a mouse event straight to the viewport and returns after it has been handled. The
    // button is the one that changed, and held lists those down afterwards, so a move passes
    // NoButton and puts the pressed button in held.
    void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at = {10, 5})
    {
        QMouseEvent e(type, at, view.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &e);
    }

    QStringListModel model;
    QListView view;
    QStringList selected = {"level1.rdl", "brief.txb"};
    // The selection is read through the callback when a drag needs it, not copied when the
    // controller is built.
    TDragDropController controller{services, [this] { return selected; }};
    int loops = 0;
    QList<QUrl> offered;
    TDragResult result = TDragResult::Dropped;
    bool throwBadAlloc = false;
};

TEST_F(ControllerTest, FirstMoveWithLeftButtonHeldStartsTheDrag)
{
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(controller.DragArmed());
    // One pixel of movement is enough; there is no minimum distance before the drag starts.
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {11, 5});
    EXPECT_EQ(loops, 1);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(ReadFile(offered[0].toLocalFile().toStdString()), "level one");
    // Starting the drag disarms the controller, so further moves with the button held do not start
    // a second one.
    EXPECT_FALSE(controller.DragArmed());
    EXPECT_TRUE(services.Recorder.Messages.empty());

    // Cases that must not start a drag.
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    // A right press does not arm a drag, even with the left button already down.
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton | Qt::LeftButton);
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // Letting go disarms, so the following move starts nothing although it claims a held left
    // button.
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(loops, 1);
}

TEST_F(ControllerTest, DragLoopFailuresAreReported)
{
    struct Case {
        TDragResult result;
        bool badAlloc;
        std::vector<std::string> messages;
    };
    // Dropping and cancelling are both normal endings and stay silent. A thrown bad_alloc must be
    // caught and give the same message as the OutOfMemory result.
    const std::vector<Case> cases = {
        {TDragResult::Dropped, false, {}},
        {TDragResult::Cancelled, false, {}},
        {TDragResult::OutOfMemory, false, {"Out of memory"}},
        {TDragResult::Failed, false, {"Something bad happened"}},
        {TDragResult::Dropped, true, {"Out of memory"}},
    };
    for (const Case& c : cases) {
        services.Recorder.Messages.clear();
        result = c.result;
        throwBadAlloc = c.badAlloc;
        Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(services.Recorder.Messages, c.messages) << static_cast<int>(c.result) << c.badAlloc;
    }
    // One loop per case shows that each press arms anew, whatever the drag before it returned.
    EXPECT_EQ(loops, 5);
}

TEST_F(ControllerTest, DropOnTheListAddsTheFilesWithTheCopyEffect)
{
    QMimeData text;
    text.setText("not a file list");
    QDragEnterEvent enter({20, 20}, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    // The drag is accepted on entry even without files. Whether there is anything to add is
    // decided only at the drop.
    EXPECT_TRUE(enter.isAccepted());
    // The source offers copy and move, and copy must be chosen, since a move could make the source
    // delete its files.
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);

    QDropEvent textDrop({20, 20}, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &textDrop);
    QCoreApplication::processEvents();
    EXPECT_TRUE(services.Recorder.Statuses.empty());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(Loose("new.txt", "n")))});
    QDragEnterEvent enterFiles({20, 20}, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enterFiles); // a drop goes where the drag entered
    QDropEvent drop({20, 20}, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    // Lets queued work run, so the archive is examined only after an add that was put off until
    // the drop event returned.
    QCoreApplication::processEvents();
    // Entries count from 1, so the new file comes fourth, after the three from SetUp.
    EXPECT_EQ(services.Archive.IndexOf("new.txt"), 4);
    EXPECT_EQ(services.DirectoryRefreshes, 1);
}

TEST_F(ControllerTest, NoDropIsTakenWhileALongOperationRuns)
{
    services.BusyNow = true; // e.g. a re-write letting events run before it replaces the file
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(Loose("late.txt", "l")))});
    QDragEnterEvent enter({20, 20}, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    // The drop is sent although the entry was refused, because a busy period must keep files out
    // at this stage as well.
    QDropEvent drop({20, 20}, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    // Gives an add that was queued by mistake the chance to run, so that -1, meaning not found, is
    // not just the result of looking too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(services.Archive.IndexOf("late.txt"), -1);
}

} // namespace
} // namespace tarkun::gui
