#include "gui/eyecandy/DragDropController.h"
#include "gui/common/EntryAdding.h"
#include "gui/common/TextCodec.h"
#include "gui/main/FileListModel.h"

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
using test::hogBytes;
using test::readFile;
using test::writeFile;

// Keeps the whole program's temporary files (and the drag-out folder) in one folder.
class TempFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable
        // string. If it fails, the assertion returns before folder_ and TMPDIR are set.
        std::string pattern = (fs::temp_directory_path() / "tarkun-eyecandy-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        ::setenv("TMPDIR", folder_.c_str(), 1);
    }
    void TearDown() override
    {
        // With an error_code, a file that cannot be removed is reported in ec instead of throwing
        // out of the teardown.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

private:
    std::string folder_;
};
// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// environment and deletes it, so it must not be deleted here.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TempFolderEnvironment);

std::vector<std::string> entryNames(const HogArchive& hog)
{
    std::vector<std::string> names;
    for (int i = 1; i <= hog.entryCount(); ++i)
        names.push_back(hog.entry(i).name);
    return names;
}

class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hogPath = dir.file("mine.hog");
        writeFile(hogPath, hogBytes({{"LEVEL1.RDL", "level one"}, {"Brief.TXB", "briefing"}, {"..", "sneaky"}}));
        ASSERT_TRUE(services.archive.openHog(hogPath));
        services.recorder = test::RecordingFeedback{};
        services.directoryRefreshes = 0;
    }

    std::string loose(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.file(name);
        writeFile(path, bytes);
        return path;
    }

    // The archive as a fresh reader sees it on disk.
    std::vector<std::string> namesOnDisk()
    {
        test::RecordingFeedback fb;
        HogArchive reread(fb);
        reread.setFile(hogPath);
        EXPECT_TRUE(reread.analyse());
        EXPECT_TRUE(fb.messages.empty());
        return entryNames(reread);
    }

    // Comes first because members are built in order: Qt needs the application object before a
    // widget is made, and ControllerTest has a view as a member.
    QApplication& app = test::testApp();
    test::TempDir dir;
    test::FakeMainServices services;
    std::string hogPath;
};

TEST_F(DragDropTest, DropFiveFilesOneAlreadyThereByOtherCase)
{
    const QStringList paths = {
        QString::fromStdString(loose("a.txt", "aaa")),      QString::fromStdString(loose("b.pcx", "bb")),
        QString::fromStdString(loose("level1.rdl", "new")), QString::fromStdString(loose("c.msn", "c")),
        QString::fromStdString(loose("d.txb", "dddd")),
    };
    services.scripted.choices = {0}; // Replace
    handleDroppedFiles(paths, services);

    const auto& fb = services.recorder;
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
    EXPECT_EQ(fb.statuses, statuses);
    EXPECT_TRUE(fb.messages.empty());
    ASSERT_EQ(services.scripted.questions.size(), 1);
    EXPECT_TRUE(services.scripted.questions[0].contains(QStringLiteral("level1.rdl")));
    EXPECT_EQ(services.scripted.choiceButtons, gui::nameTakenButtons());
    EXPECT_EQ(fb.gaugeMaxima, (std::vector<int>{5, 100}));
    EXPECT_EQ(fb.gaugePositions, (std::vector<int>{0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(fb.gaugeShown, (std::vector<bool>{true, false}));
    EXPECT_GE(fb.eventRuns, 1);
    EXPECT_GT(services.directoryRefreshes, 0); // the list follows every entry added
    EXPECT_EQ(services.menuUpdates, 0);

    // Replaced as add --replace does: the new copy added, then the old one marked deleted.
    const std::vector<std::string> expected = {"?EVEL1.RDL", "Brief.TXB", "..",   "a.txt",
                                               "b.pcx",      "level1.rdl", "c.msn", "d.txb"};
    EXPECT_EQ(entryNames(services.archive), expected);
    EXPECT_EQ(namesOnDisk(), expected);
    const std::string out = dir.file("out");
    ASSERT_TRUE(services.archive.extractFile("d.txb", out, false));
    EXPECT_EQ(readFile(out), "dddd");
    ASSERT_TRUE(services.archive.extractFile("level1.rdl", out, false));
    EXPECT_EQ(readFile(out), "new");
}

TEST_F(DragDropTest, ANameAlreadyThereIsKeptTwiceOrLeftOutAsAnswered)
{
    struct Case {
        int answer;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {1, {"LEVEL1.RDL", "Brief.TXB", "..", "a.txt", "level1.rdl", "c.msn"}}, // Keep both
        {2, {"LEVEL1.RDL", "Brief.TXB", "..", "a.txt"}},                         // Cancel: the rest stay out
        {-1, {"LEVEL1.RDL", "Brief.TXB", "..", "a.txt"}},                        // closed: as Cancel
    };
    for (const Case& c : cases) {
        SetUp();
        services.scripted.choices = {c.answer};
        handleDroppedFiles({QString::fromStdString(loose("a.txt", "aaa")),
                            QString::fromStdString(loose("level1.rdl", "new")),
                            QString::fromStdString(loose("c.msn", "c"))},
                           services);
        EXPECT_EQ(namesOnDisk(), c.names) << c.answer;
        const std::string out = dir.file("out");
        ASSERT_TRUE(services.archive.extractFile("level1.rdl", out, false));
        EXPECT_EQ(readFile(out), "level one") << c.answer; // the first of the name, untouched
    }
}

TEST_F(DragDropTest, ADroppedArchiveIsOpenedOrAddedAsAnswered)
{
    const std::string other = dir.file("other.hog");
    writeFile(other, hogBytes({{"X.TXT", "x"}}));
    const std::string signed_ = dir.file("level.dat");
    writeFile(signed_, hogBytes({}));
    const std::string plain = loose("notes.dat", "DH"); // neither name nor signature

    struct Case {
        std::string path;
        int answer;
        bool asked, opened;
        size_t entries; // of the archive open afterwards
    };
    const std::vector<Case> cases = {
        {other, 0, true, true, 1},    // Open
        {other, 1, true, false, 4},   // Add as entry
        {other, 2, true, false, 3},   // Cancel
        {signed_, 0, true, true, 0},  // the signature counts as much as the name
        {plain, -1, false, false, 4}, // an ordinary file is added without a question
    };
    for (const Case& c : cases) {
        SetUp();
        services.scripted.questions.clear();
        services.openedPaths.clear();
        services.scripted.choices = {c.answer};
        handleDroppedFiles({QString::fromStdString(c.path)}, services);
        EXPECT_EQ(services.scripted.questions.size(), c.asked ? 1u : 0u) << c.path << " " << c.answer;
        EXPECT_EQ(services.openedPaths.size(), c.opened ? 1u : 0u) << c.path << " " << c.answer;
        EXPECT_EQ(static_cast<size_t>(services.archive.entryCount()), c.entries) << c.path << " " << c.answer;
    }

    // With no archive open, a dropped archive is simply opened.
    services.archive.clear();
    services.openedPaths.clear();
    services.scripted.questions.clear();
    handleDroppedFiles({QString::fromStdString(other)}, services);
    EXPECT_TRUE(services.scripted.questions.empty());
    EXPECT_EQ(services.openedPaths, std::vector<std::string>{other});
}

TEST_F(DragDropTest, DropWithAFolderAmongTheFilesAddsTheRest)
{
    const std::string folder = dir.file("levels");
    fs::create_directory(folder);
    const QStringList paths = {QString::fromStdString(loose("a.txt", "aaa")), QString::fromStdString(folder),
                               QString::fromStdString(dir.file("gone.txt")),
                               QString::fromStdString(loose("b.txt", "bbb"))};
    handleDroppedFiles(paths, services);

    const auto& fb = services.recorder;
    ASSERT_EQ(fb.messages.size(), 2u);
    EXPECT_NE(fb.messages[0].find(folder), std::string::npos) << fb.messages[0];
    EXPECT_NE(fb.messages[1].find("gone.txt"), std::string::npos) << fb.messages[1];
    EXPECT_EQ(fb.statuses.back(), "");
    EXPECT_EQ(fb.gaugeShown.back(), false);
    EXPECT_EQ(fb.gaugeMaxima.back(), 100);
    EXPECT_GT(services.directoryRefreshes, 0);
    const std::vector<std::string> expected = {"LEVEL1.RDL", "Brief.TXB", "..", "a.txt", "b.txt"};
    EXPECT_EQ(namesOnDisk(), expected);
    EXPECT_EQ(entryNames(services.archive), expected);
}

TEST_F(DragDropTest, DropWithNoArchiveOpenOnlySaysSo)
{
    services.archive.clear();
    services.directoryRefreshes = 0;
    const auto before = readFile(hogPath);
    handleDroppedFiles({QString::fromStdString(loose("a.txt", "aaa"))}, services);
    const auto& fb = services.recorder;
    EXPECT_EQ(fb.messages, std::vector<std::string>{"You don't have an open HOG to put that in."});
    EXPECT_TRUE(fb.statuses.empty());
    EXPECT_TRUE(fb.gaugeShown.empty());
    EXPECT_EQ(services.directoryRefreshes, 0);
    EXPECT_EQ(readFile(hogPath), before);
}

// The 19 characters of "my briefing no1.txb" are stored as the 12 of "my_briefing_". The check for
// an existing entry uses the long name, which does not match the stored one, so the second drop
// adds another entry of the same name without a message.
TEST_F(DragDropTest, LongNameIsComparedUnshortened)
{
    const QString path = QString::fromStdString(loose("my briefing no1.txb", "x"));
    handleDroppedFiles({path}, services);
    handleDroppedFiles({path}, services);
    EXPECT_TRUE(services.recorder.messages.empty());
    const auto names = namesOnDisk();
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
    const std::vector<Case> cases = {
        {"caf\xC3\xA9.txt", "caf\xE9.txt"},
        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "__.txt"},
        {"?x.txt", "_x.txt"},
        {"why?.txt", "why?.txt"},
    };
    for (const Case& c : cases) {
        services.recorder.messages.clear();
        const QString path = QString::fromStdString(loose(c.file, "x"));
        handleDroppedFiles({path}, services);
        EXPECT_TRUE(services.recorder.messages.empty()) << c.file;
        handleDroppedFiles({path}, services);
        // Asked about, and left out when the question is closed.
        EXPECT_TRUE(services.recorder.messages.empty()) << c.file;
        EXPECT_TRUE(services.scripted.questions.last().contains(fromCp1252(c.entry))) << c.file;
        const auto names = namesOnDisk();
        EXPECT_EQ(std::count(names.begin(), names.end(), c.entry), 1) << c.file;
        EXPECT_EQ(gui::FileListModel::rowsOf(services.archive).size(), names.size()) << c.file; // none looks deleted
    }
}

TEST_F(DragDropTest, DroppedPathsTakesLocalFilesOnly)
{
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/data/a b.hog"), QUrl("https://example.org/x.rdl"),
                   QUrl::fromLocalFile("/data/c.txb")});
    // The web address is left out and the order of the rest is kept.
    EXPECT_EQ(droppedPaths(files), (QStringList{"/data/a b.hog", "/data/c.txb"}));

    QMimeData text;
    // Plain text is not taken as a file list, even when it reads like a path.
    text.setText("/data/a.hog");
    EXPECT_TRUE(droppedPaths(text).isEmpty());
}

TEST_F(DragDropTest, PrepareDragOutExtractsUnderLowerCaseCaptions)
{
    const std::string folder = dragOutFolder();
    ASSERT_FALSE(folder.empty());
    // rfind with position 0 looks for a match at the start only, which makes this a prefix test.
    EXPECT_EQ(folder.rfind(tempFolder(), 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits. What remains must let the owner in and nobody else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The folder path ends in a slash, so names are simply appended. The old copy has to be
    // replaced by the bytes of the entry.
    writeFile(folder + "level1.rdl", "stale copy of an earlier drag");

    std::vector<std::string> files;
    // The caller owns the returned data. The last argument collects the paths that were written,
    // in the order of the names asked for.
    std::unique_ptr<QMimeData> data(prepareDragOut({"level1.rdl", "brief.txb"}, services, &files));
    ASSERT_EQ(files, (std::vector<std::string>{folder + "level1.rdl", folder + "brief.txb"}));
    EXPECT_EQ(readFile(files[0]), "level one");
    EXPECT_EQ(readFile(files[1]), "briefing");
    EXPECT_EQ(data->formats(), QStringList{"text/uri-list"});
    EXPECT_EQ(data->urls(), (QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(files[0])),
                                         QUrl::fromLocalFile(QString::fromStdString(files[1]))}));
    EXPECT_TRUE(services.recorder.messages.empty());
    EXPECT_EQ(services.directoryRefreshes, 0);
}

// A name that would lead out of the folder is reported and skipped, and the entry after it is
// still offered.
TEST_F(DragDropTest, PrepareDragOutSkipsNamesThatLeaveTheFolder)
{
    std::vector<std::string> files;
    std::unique_ptr<QMimeData> data(prepareDragOut({"..", "brief.txb"}, services, &files));
    EXPECT_EQ(services.recorder.messages, std::vector<std::string>{unsafeEntryNameMessage("..")});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(data->urls().size(), 1);
    EXPECT_EQ(readFile(files[0]), "briefing");
    EXPECT_FALSE(fs::exists(fs::path(dragOutFolder()).parent_path().parent_path() / "sneaky"));
}

TEST_F(DragDropTest, DragOutFolderReplacedByALinkIsNotWrittenThrough)
{
    const std::string folder = dragOutFolder();
    ASSERT_FALSE(folder.empty());
    const std::string elsewhere = dir.file("elsewhere");
    fs::create_directory(elsewhere);
    fs::remove_all(folder);
    // The trailing slash is cut off because the link itself has to take the folder's name.
    fs::create_directory_symlink(elsewhere, folder.substr(0, folder.size() - 1));

    std::vector<std::string> files;
    std::unique_ptr<QMimeData> data(prepareDragOut({"brief.txb"}, services, &files));
    ASSERT_EQ(files.size(), 1u);
    // The file must land in some other folder, not under the old path, which now leads to
    // elsewhere.
    EXPECT_NE(files[0].rfind(folder, 0), 0u) << files[0];
    EXPECT_EQ(readFile(files[0]), "briefing");
    EXPECT_TRUE(fs::is_empty(elsewhere));
    // Removes the link and not its target, so that it does not stay behind for later tests.
    fs::remove(folder.substr(0, folder.size() - 1));
}

TEST_F(DragDropTest, PrepareDragOutWithNothingSelectedOffersAnEmptyList)
{
    // An empty selection still gives a data object, just without addresses, so the result can be
    // used without a null check.
    std::unique_ptr<QMimeData> data(prepareDragOut({}, services));
    EXPECT_TRUE(data->urls().isEmpty());
    EXPECT_TRUE(services.recorder.messages.empty());
}

// Puts a controller on a real list view and replaces the drag loop, so that a test chooses how the
// drag ends through result and throwBadAlloc.
class ControllerTest : public DragDropTest {
protected:
    void SetUp() override
    {
        DragDropTest::SetUp();
        model.setStringList({"level1.rdl", "brief.txb"});
        view.setModel(&model);
        view.resize(200, 200);
        controller.install(&view);
        // The loop owns the data it is handed. It copies the addresses first and deletes the data
        // before it throws or returns, so neither way out leaks it.
        controller.setDragLoop([this](QMimeData* data, QWidget* source) {
            ++loops;
            offered = data->urls();
            EXPECT_EQ(source, view.viewport());
            delete data;
            if (throwBadAlloc)
                throw std::bad_alloc();
            return result;
        });
        view.show();
    }

    // Delivers the event to the viewport at once, without the event queue. button is the one that
    // changed, hence NoButton for a move, and held is the state after the change.
    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at = {10, 5})
    {
        QMouseEvent e(type, at, view.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &e);
    }

    QStringListModel model;
    QListView view;
    QStringList selected = {"level1.rdl", "brief.txb"};
    // The selection is read through the lambda when it is needed, not copied here. Declared after
    // the view, the controller is destroyed before it.
    DragDropController controller{services, [this] { return selected; }};
    int loops = 0;
    QList<QUrl> offered;
    DragResult result = DragResult::Dropped;
    bool throwBadAlloc = false;
};

TEST_F(ControllerTest, FirstMoveWithLeftButtonHeldStartsTheDrag)
{
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(controller.dragArmed());
    // One pixel, from 10 to 11, is enough: there is no minimum distance to move before the drag
    // starts.
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {11, 5});
    EXPECT_EQ(loops, 1);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(readFile(offered[0].toLocalFile().toStdString()), "level one");
    EXPECT_FALSE(controller.dragArmed());
    EXPECT_TRUE(services.recorder.messages.empty());

    // Cases that must not start a drag.
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    // A right press does not arm the drag, so the move after it starts nothing although the left
    // button is held.
    mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton | Qt::LeftButton);
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // The release disarms what the press before it armed.
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(loops, 1);
}

TEST_F(ControllerTest, DragLoopFailuresAreReported)
{
    struct Case {
        DragResult result;
        bool badAlloc;
        std::vector<std::string> messages;
    };
    // A cancelled drag is as silent as a finished one. In the last case the exception decides the
    // message, since the loop throws before it can return Dropped.
    const std::vector<Case> cases = {
        {DragResult::Dropped, false, {}},
        {DragResult::Cancelled, false, {}},
        {DragResult::OutOfMemory, false, {"Out of memory"}},
        {DragResult::Failed, false, {"Something bad happened"}},
        {DragResult::Dropped, true, {"Out of memory"}},
    };
    for (const Case& c : cases) {
        services.recorder.messages.clear();
        result = c.result;
        throwBadAlloc = c.badAlloc;
        mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(services.recorder.messages, c.messages) << static_cast<int>(c.result) << c.badAlloc;
    }
    // Five loops for five cases: a failed drag, even one that threw, leaves the controller ready
    // for the next press.
    EXPECT_EQ(loops, 5);
}

TEST_F(ControllerTest, DropOnTheListAddsTheFilesWithTheCopyEffect)
{
    QMimeData text;
    text.setText("not a file list");
    QDragEnterEvent enter({20, 20}, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    // Entering is accepted even for plain text; what the data holds matters at the drop, which
    // then adds nothing.
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);

    QDropEvent textDrop({20, 20}, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &textDrop);
    // Lets queued work run first, so that an addition put off until after the drop event would
    // show here.
    QCoreApplication::processEvents();
    EXPECT_TRUE(services.recorder.statuses.empty());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(loose("new.txt", "n")))});
    QDragEnterEvent enterFiles({20, 20}, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enterFiles); // a drop goes where the drag entered
    QDropEvent drop({20, 20}, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The source offers both copy and move. Answering with copy tells it to keep its files.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    QCoreApplication::processEvents();
    // Number 4 follows the three entries of the fixture.
    EXPECT_EQ(services.archive.indexOf("new.txt"), 4);
    EXPECT_EQ(services.directoryRefreshes, 1);
}

TEST_F(ControllerTest, NoDropIsTakenWhileALongOperationRuns)
{
    services.busyNow = true; // e.g. a re-write letting events run before it replaces the file
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(loose("late.txt", "l")))});
    QDragEnterEvent enter({20, 20}, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop({20, 20}, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    // Shows that the drop was refused and not merely put off until the event loop runs again.
    QCoreApplication::processEvents();
    EXPECT_EQ(services.archive.indexOf("late.txt"), -1);
}

} // namespace
} // namespace tarkun::gui
