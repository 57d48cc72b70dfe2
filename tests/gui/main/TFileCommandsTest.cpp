// The file commands on real archives: open, recent files, new, add, extract, rename,
// delete, undelete, re-write and hex view.

#include "MainFormFixture.h"

#include <QDir>

#include "gui/hog/TSortPic.h"
#include "gui/hog/TUndelForm.h"
#include "gui/shell/THexDump.h"
#include "gui/shell/THexForm.h"
#include "gui/shell/THelpViewer.h"
#include "hog/NameHelpers.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>

namespace tarkun::test {
namespace {

// Drives the main form's file commands against real archives on disk and compares the outcome with
// the file's bytes, the open archive's directory, the listed captions, the settings and the ini
// file. The order is the same throughout: write the archives, call Start, queue the answers the
// dialogs will give, then call the command, which takes those answers from the queues. An answer
// still queued afterwards therefore proves that its dialog was never asked for. Rows and captions
// count from 0, while archive entries and recent items count from 1. The form and the archive
// object are shared by a whole test, so tests that loop over cases with a fresh window destroy the
// form and clear the archive after each round.
TEST_F(MainFormTest, RecentFilesKeepTheirPlaces)
{
    Start();
    std::vector<std::string> paths;
    // Five archives for four recent places, so that the first one opened has to drop out.
    for (const char* name : {"a.hog", "b.hog", "c.hog", "d.hog", "e.hog"})
        paths.push_back(Numbered(name, 1));
    for (const std::string& p : paths)
        Open(p);
    TSettings& s = form->Settings();
    // The newest comes first: e, d, c, b. The oldest, a.hog, has fallen off the end.
    EXPECT_EQ((std::vector<std::string>{s.Last1, s.Last2, s.Last3, s.Last4}),
              (std::vector<std::string>{paths[4], paths[3], paths[2], paths[1]}));
    EXPECT_TRUE(IniHas("Last3", paths[2]));

    // Opening C again, or E under another letter case, changes nothing.
    Open(paths[2]);
    // The last five characters are "e.hog", so only the case of the file name changes. Where the
    // file system tells case apart this is a second file, which is why the content is copied
    // before opening it.
    std::string upper = paths[4];
    upper.replace(upper.size() - 5, 5, "E.HOG");
    WriteFile(upper, ReadFile(paths[4]));
    Open(upper);
    EXPECT_EQ((std::vector<std::string>{s.Last1, s.Last2, s.Last3, s.Last4}),
              (std::vector<std::string>{paths[4], paths[3], paths[2], paths[1]}));
    EXPECT_EQ(form->Action("Recent3")->text(), QString::fromStdString(paths[2]));

    // A recent item whose file is gone: the message, and the open archive stays listed.
    std::filesystem::remove(paths[3]);
    // Recent items count from 1, so 2 means Last2, which is d.hog, the file just removed.
    form->RecentClick(2);
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Hog file %1 does not exist.").arg(QString::fromStdString(paths[3]))});
    // The open archive goes by the spelling it was opened with, although Last1 still holds the
    // lower-case one.
    EXPECT_EQ(hog.FileName, upper);
    EXPECT_EQ(Captions(), std::vector<std::string>{"file0.txt"});
    // A missing file does not lose its place in the list.
    EXPECT_EQ(s.Last2, paths[3]);
}

// The relative path given at the start must be resolved once, against the folder current at that
// moment; stored as it stands, it would point elsewhere after a change of folder.
TEST_F(MainFormTest, RelativeArchivePathsAreStoredAbsoluteAndListedOnce)
{
    const std::string path = Numbered("rel.hog", 1);
    std::filesystem::create_directories(dir.Path() / "sub");
    const QString before = QDir::currentPath();
    // The path below only resolves from inside "sub": up to the test folder, into sub, up again,
    // then rel.hog.
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.File("sub"))));
    Start({QStringLiteral("../sub/../rel.hog")});
    // The old folder comes back before any check, so that what follows runs from a place where the
    // relative path no longer means the same file.
    QDir::setCurrent(before);
    TSettings& s = form->Settings();
    EXPECT_EQ(hog.FileName, path);
    EXPECT_EQ(s.Last1, path);
    // The stored folder ends in a slash.
    EXPECT_EQ(s.LastDir, dir.Path().string() + "/");
    EXPECT_TRUE(IniHas("Last1", path));
    // The same archive by its absolute path is not listed again, and its recent item works
    // from any folder.
    Open(path);
    // An empty second place shows that both spellings were taken for one archive.
    EXPECT_EQ(s.Last2, "");
    form->RecentClick(1);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(Captions(), std::vector<std::string>{"file0.txt"});
}

// Choosing a recent item whose file is gone must only report it: no setting changes and the item
// stays in the menu.
TEST_F(MainFormTest, MissingRecentFileWithNothingOpenKeepsTheLastFolder)
{
    const std::string gone = dir.File("gone.hog");
    // The ini file has to be written before Start, since the settings are expected to come from
    // it.
    WriteIni("Last1=" + gone + "\r\nLastDir=" + dir.Path().string() + "/\r\n");
    Start();
    // Taken after Start, so that only what the click writes could make a difference.
    const std::string before = Ini();
    form->RecentClick(1);
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Hog file %1 does not exist.").arg(QString::fromStdString(gone))});
    EXPECT_EQ(form->Settings().LastDir, dir.Path().string() + "/");
    EXPECT_EQ(Ini(), before);
    EXPECT_TRUE(form->Action("Recent1")->isVisible());
}

TEST_F(MainFormTest, OpenStartsInTheLastFolderAndRejectsNonArchives)
{
    const std::string good = Numbered("good.hog", 3);
    const std::string bad = dir.File("bad.hog");
    WriteFile(bad, "XYZ123");
    Start();
    Open(good);
    // The valid archive goes first, so that the later checks can show a failed open replacing a
    // good one.
    EXPECT_EQ(Captions().size(), 3u);
    EXPECT_EQ(form->Settings().LastDir, dir.Path().string() + "/");

    Open(bad);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    // The message quotes the first three bytes of the file beside the signature it expected.
    EXPECT_EQ(dialogs.Messages[0], QStringLiteral("Not a HOG file. (XYZ != DHF)"));
    // The failed open does not fall back to good.hog: nothing is open, the list is empty, the
    // title is bare and adding is disabled.
    EXPECT_FALSE(hog.IsOpen());
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarkun"));
    EXPECT_FALSE(Enabled("AddFile1"));
    EXPECT_FALSE(ButtonEnabled("SpeedAdd"));
    // The remembered folder is emptied as well, in the ini file too.
    EXPECT_TRUE(IniHas("LastDir", ""));
    EXPECT_FALSE(form->GaugePanel()->isVisible());
}

// Entries marked deleted can still be brought back, so each command that would leave the archive
// asks first. No has to stop it before any further dialog appears.
TEST_F(MainFormTest, LeavingAnArchiveWithDeletedEntriesCanBeRefused)
{
    const std::string stale = Archive("stale.hog", {{"A.TXT", "a"}, {"?B.TXT", "b"}});
    const std::string other = Numbered("other.hog", 2);
    Start({QString::fromStdString(stale)});
    // One No for each of the three commands below.
    dialogs.Answers = {false, false, false};
    // This answer is bait: it must still be queued at the end.
    dialogs.OpenAnswers.push_back(QString::fromStdString(other));
    form->Open1Click();
    form->New1Click();
    // Item 1 is the archive already open, and even reading that one again asks first.
    form->RecentClick(1);
    EXPECT_EQ(dialogs.Questions.size(), 3);
    EXPECT_EQ(dialogs.OpenAnswers.size(), 1u); // the open dialog was never shown
    EXPECT_EQ(hog.FileName, stale);
    EXPECT_EQ(Captions(), std::vector<std::string>{"a.txt"});
}

TEST_F(MainFormTest, NewMakesAnEmptyArchive)
{
    const std::string old = Numbered("exists.hog", 2);
    Start();
    // Filter is the position in the list of file types. The first two types add their extension to
    // a bare name, the third leaves the name alone, and only the .tkg archive is expected to open
    // the gallery.
    struct TCase {
        std::string Chosen;
        int Filter;
        std::string Made;
        bool Gallery;
    };
    for (const TCase& c : {TCase{dir.File("plain"), 0, dir.File("plain.hog"), false},
                           TCase{dir.File("pics"), 1, dir.File("pics.tkg"), true},
                           TCase{dir.File("raw.bin"), 2, dir.File("raw.bin"), false}}) {
        SCOPED_TRACE(c.Chosen);
        dialogs.SaveAnswers.push_back(gui::TSaveChoice{QString::fromStdString(c.Chosen), c.Filter});
        form->New1Click();
        // An archive without entries is nothing but its three-byte signature.
        EXPECT_EQ(ReadFile(c.Made), "DHF");
        EXPECT_EQ(hog.FileName, c.Made);
        EXPECT_EQ(GalleryOpen, c.Gallery);
        EXPECT_EQ(form->Settings().Last1, c.Made);
        EXPECT_TRUE(Enabled("AddFile1"));
    }
    EXPECT_EQ(dialogs.SaveFilters, (QStringList{QStringLiteral("Descent HOG File (*.hog *.HOG)"),
                                                QStringLiteral("Tarkun Gallery gile (*.tkg *.TKG)"),
                                                QStringLiteral("All Files (*)")}));

    // Replacing an existing file is asked first; No keeps it.
    dialogs.SaveAnswers.push_back(gui::TSaveChoice{QString::fromStdString(old), 0});
    dialogs.Answers = {false};
    form->New1Click();
    EXPECT_EQ(ReadFile(old), HogBytes({{"FILE0.TXT", "a"}, {"FILE1.TXT", "b"}}));
    // After the No, the archive from the last round of the loop is still the open one.
    EXPECT_EQ(hog.FileName, dir.File("raw.bin"));
}

TEST_F(MainFormTest, AddFileAddsEvenADuplicateAndRefillsAfterCancel)
{
    const std::string path = Archive("add.hog", {{"NOTE.TXT", "old"}});
    const std::string loose = dir.File("note.txt");
    WriteFile(loose, "new text");
    const std::string accented = dir.File("caf\xC3\xA9 a.txt"); // UTF-8 on disk
    WriteFile(accented, "x");
    Start({QString::fromStdString(path)});

    dialogs.OpenAnswers.push_back(QString::fromStdString(loose));
    form->AddFile1Click();
    // The add command takes a name that is already present, so both entries are listed.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"note.txt", "note.txt"}));
    EXPECT_EQ(Status(), QString());

    // The name is decoded from its bytes on disk, as a real file dialog would deliver it.
    dialogs.OpenAnswers.push_back(QFile::decodeName(QByteArray::fromStdString(accented)));
    form->AddFile1Click();
    // Stored in Windows-1252, the blank made an underscore.
    EXPECT_EQ(hog.Entry(3).Name, "caf\xE9_a.txt");
    EXPECT_EQ(form->ListModel()->index(2, 0).data().toString(), QStringLiteral("caf\u00e9_a.txt"));

    // A name that would start with the stale marker would vanish as a deleted entry.
    const std::string marked = dir.File("?x.txt");
    WriteFile(marked, "m");
    dialogs.OpenAnswers.push_back(QString::fromStdString(marked));
    form->AddFile1Click();
    EXPECT_EQ(hog.Entry(4).Name, "_x.txt");
    EXPECT_EQ(Captions().back(), "_x.txt");

    // Selected only so that losing the selection can prove the refill after the cancel.
    Select({0});
    // An answer without a value stands for a cancelled dialog.
    dialogs.OpenAnswers.push_back(std::nullopt);
    form->AddFile1Click();
    EXPECT_EQ(Captions().size(), 4u);
    EXPECT_FALSE(form->MainView()->HasSelection()); // refilled
}

TEST_F(MainFormTest, ExtractThreeOfTenIntoAFolderHoldingOneOfTheNames)
{
    std::vector<TEntrySpec> entries;
    // Each entry holds three equal letters counted from 'a', so row 1 holds "bbb" and row 7 "hhh";
    // a mix-up of entries would show in the content.
    for (int i = 0; i < 10; ++i)
        entries.push_back({i == 1 ? "LEVEL1.RDL" : "FILE" + std::to_string(i) + ".TXT", std::string(3, static_cast<char>('a' + i))});
    const std::string path = Archive("ten.hog", entries);
    const std::filesystem::path out = dir.Path() / "out";
    std::filesystem::create_directories(out);
    // In lower case, because extraction writes lower-case names: FILE4.TXT collides with this
    // file.
    WriteFile((out / "file4.txt").string(), "keep me");
    Start({QString::fromStdString(path)});

    std::vector<int> gauge;
    // The values are collected as they change, since the gauge is hidden again by the time the
    // command returns.
    QObject::connect(form->Gauge(), &QProgressBar::valueChanged, [&](int v) { gauge.push_back(v); });
    Select({1, 4, 7});
    dialogs.FolderAnswers.push_back(QString::fromStdString(out.string()));
    dialogs.Answers = {false};
    form->Extract1Click();

    ASSERT_EQ(dialogs.Questions.size(), 1);
    EXPECT_EQ(dialogs.Questions[0], QStringLiteral("The file %1/file4.txt already exists.  Do you want to overwrite it?")
                                        .arg(QString::fromStdString(out.string())));
    EXPECT_EQ(ReadFile((out / "level1.rdl").string()), "bbb");
    EXPECT_EQ(ReadFile((out / "file7.txt").string()), "hhh");
    EXPECT_EQ(ReadFile((out / "file4.txt").string()), "keep me");
    // The two extracted files and the one that was kept; nothing else may remain in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 3);
    ASSERT_FALSE(gauge.empty());
    EXPECT_EQ(gauge.back(), 90);
    EXPECT_FALSE(form->GaugePanel()->isVisible());
    EXPECT_TRUE(form->MainView()->HasSelection()); // the list is not refilled

    // A cancelled folder choice still hides the gauge.
    dialogs.FolderAnswers.push_back(std::nullopt);
    form->Extract1Click();
    EXPECT_FALSE(form->GaugePanel()->isVisible());
    // The cancel was taken from the queue, so the folder really was asked for.
    EXPECT_TRUE(dialogs.FolderAnswers.empty());

    // No selected row (the tool-bar button is enabled regardless): no folder is asked for.
    Select({});
    dialogs.FolderAnswers.push_back(QString::fromStdString(out.string()));
    form->Button("SpeedExtract")->click();
    // The queued folder is untouched, so no choice was offered.
    EXPECT_EQ(dialogs.FolderAnswers.size(), 1u);
}

// An entry named ".." joined to the chosen folder would mean its parent. It must be refused with
// one message while the other entry is still extracted.
TEST_F(MainFormTest, ExtractNeverWritesOutsideTheChosenFolder)
{
    const std::string path = Archive("evil.hog", {{"..", "up"}, {"OK.TXT", "ok"}});
    const std::filesystem::path out = dir.Path() / "deep" / "out";
    std::filesystem::create_directories(out);
    Start({QString::fromStdString(path)});
    Select({0, 1});
    // The trailing slash also tries the case of a folder that already ends in a separator.
    dialogs.FolderAnswers.push_back(QString::fromStdString(out.string() + "/"));
    form->Extract1Click();
    EXPECT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(ReadFile((out / "ok.txt").string()), "ok");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1);
    EXPECT_TRUE(std::filesystem::is_directory(out)); // ".." was not written over anything
}

TEST_F(MainFormTest, RenameByPromptAsksTopDownAndCancelWritesLowerCase)
{
    const std::string path = Archive("ren.hog", {{"ONE.TXT", "1"}, {"TWO.TXT", "2"}, {"THREE.TXT", "3"}});
    Start({QString::fromStdString(path)});
    // Selected from the bottom up, while the prompts must come in the order of the rows.
    Select({2, 0});
    form->Rename1Click();
    EXPECT_EQ(dialogs.InputPrompts, (QStringList{QStringLiteral("Rename|Rename one.txt to:"),
                                                 QStringLiteral("Rename|Rename three.txt to:")}));
    // No input was queued, so both prompts count as cancelled, and each selected entry gets the
    // lower-case name its prompt showed. TWO.TXT was not selected and keeps its capitals.
    EXPECT_EQ(ReadFile(path), HogBytes({{"one.txt", "1"}, {"TWO.TXT", "2"}, {"three.txt", "3"}}));

    Select({1});
    dialogs.Inputs = {QStringLiteral("\u00e9t\u00e9.txt")};
    form->Rename1Click();
    // Stored as one Windows-1252 byte per letter, not as UTF-8.
    EXPECT_EQ(hog.Entry(2).Name, "\xE9t\xE9.txt");
    EXPECT_EQ(Captions()[1], "\xE9t\xE9.txt");
    EXPECT_FALSE(form->MainView()->HasSelection());
    // A letter the code page lacks becomes "_": as "?" it would have deleted the entry.
    Select({1});
    dialogs.Inputs = {QStringLiteral("\u65e5.txt")};
    form->Rename1Click();
    EXPECT_EQ(hog.Entry(2).Name, "_.txt");
    EXPECT_EQ(Captions()[1], "_.txt");

    // No selection: nothing is asked.
    dialogs.InputPrompts.clear();
    form->Rename1Click();
    EXPECT_TRUE(dialogs.InputPrompts.isEmpty());
}

// Setting the model's data stands for a confirmed edit in the list.
TEST_F(MainFormTest, RenameInPlaceRenamesAfterTheEditIsConfirmed)
{
    const std::string path = Archive("ren.hog", {{"ONE.TXT", "1"}, {"TWO.TXT", "2"}});
    Start({QString::fromStdString(path)});
    EXPECT_TRUE(form->ListModel()->setData(form->ListModel()->index(1, 0), QStringLiteral("Deux.txt"), Qt::EditRole));
    // The check comes after pending events have run, as the renaming may be finished from the
    // event loop.
    QApplication::processEvents();
    // The list shows lower case, while the file keeps the capitals as typed.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"one.txt", "deux.txt"}));
    EXPECT_EQ(ReadFile(path), HogBytes({{"ONE.TXT", "1"}, {"Deux.txt", "2"}}));
}

TEST_F(MainFormTest, RenameRefusesANameAnotherLiveEntryBears)
{
    // Two live entries of one name would hide one of them: each way of renaming refuses it
    // with a warning and writes nothing.
    const std::vector<TEntrySpec> entries = {{"ONE.TXT", "1"}, {"TWO.TXT", "2"}, {"?HREE.TXT", "3"}};
    // Rename carries out one way of renaming, from selecting the entry to confirming the new name.
    struct TCase {
        const char* What;
        std::function<void()> Rename;
    };
    const TCase cases[] = {
        {"menu", [&] { Select({1}); dialogs.Inputs = {QStringLiteral("one.txt")}; form->Rename1Click(); }},
        {"in place",
         [&] {
             // Another letter case than the stored ONE.TXT: names are compared without case, and
             // the refusal quotes the stored spelling.
             form->ListModel()->setData(form->ListModel()->index(1, 0), QStringLiteral("One.Txt"), Qt::EditRole);
             QApplication::processEvents();
         }},
        {"undelete",
         [&] {
             dialogs.ExecHandlers[QStringLiteral("UndelForm")] = [&](QDialog& d) {
                 auto& undel = static_cast<gui::TUndelForm&>(d);
                 undel.DeletedFilesList()->item(0)->setSelected(true);
                 dialogs.Inputs = {QStringLiteral("ONE.TXT")};
                 undel.UndeleteBtn()->click();
                 return static_cast<int>(QDialog::Accepted);
             };
             form->Undelete1Click();
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Written anew each round, so that no case depends on what an earlier one left behind.
        const std::string path = Archive("taken.hog", entries);
        Start({QString::fromStdString(path)});
        // Emptied after Start, so that only messages from the renaming itself are looked at.
        dialogs.Messages.clear();
        dialogs.MessageKinds.clear();
        c.Rename();
        const QString refusal = QString::fromStdString(path) +
                                QStringLiteral(" already holds an entry named ONE.TXT; two entries of one name would "
                                               "hide one of them. Nothing was renamed.");
        EXPECT_EQ(dialogs.KindOf(refusal).toStdString(), "warning") << dialogs.Messages.join('|').toStdString();
        EXPECT_EQ(ReadFile(path), HogBytes(entries));
        EXPECT_EQ(Captions(), (std::vector<std::string>{"one.txt", "two.txt"}));
        // The window goes before the archive it shows is cleared; the next round starts a new one.
        form.reset();
        hog.Clear();
    }
}

TEST_F(MainFormTest, DeleteSelectsTheRowThatTookThePlace)
{
    struct TCase {
        std::vector<int> Selected;
        std::vector<std::string> Left;
        std::vector<int> SelectedAfter;
    };
    // Removing row 2 moves file3 up into its place, and row 2 is selected again. Removing rows 3
    // and 4 leaves nothing below to move up, so row 0 is selected. After removing row 0 alone, or
    // everything, no row is selected.
    for (const TCase& c : {TCase{{0}, {"file1.txt", "file2.txt", "file3.txt", "file4.txt"}, {}},
                           TCase{{2}, {"file0.txt", "file1.txt", "file3.txt", "file4.txt"}, {2}},
                           TCase{{3, 4}, {"file0.txt", "file1.txt", "file2.txt"}, {0}},
                           TCase{{0, 1, 2, 3, 4}, {}, {}}}) {
        SCOPED_TRACE(c.Selected.front());
        const std::string path = Numbered("del.hog", 5);
        Start({QString::fromStdString(path)});
        Select(c.Selected);
        form->Delete1Click();
        EXPECT_EQ(Captions(), c.Left);
        EXPECT_EQ(form->MainView()->SelectedRows(), c.SelectedAfter);
        // The count stays at 5 because deleting only puts the "?" mark on a name; the entry itself
        // remains in the file.
        hog.Analyse(); // the file agrees
        EXPECT_EQ(static_cast<size_t>(hog.Count), 5u);
        int stale = 0;
        for (int i = 1; i <= hog.Count; ++i)
            stale += hog.Entry(i).Name[0] == '?';
        EXPECT_EQ(stale, static_cast<int>(c.Selected.size()));
        form.reset();
        hog.Clear();
    }
}

TEST_F(MainFormTest, UndeleteBringsAnEntryBack)
{
    // Two deleted entries, of which only ?EVEL01.RL2 may be offered.
    const std::string path = Archive("und.hog", {{"A.TXT", "a"}, {"?EVEL01.RL2", "l"}, {"?UND12.TMP", "t"}});
    Start({QString::fromStdString(path)});
    // Set inside the dialog's handler, so it also proves that the dialog was shown.
    bool offered = false;
    dialogs.ExecHandlers[QStringLiteral("UndelForm")] = [&](QDialog& d) {
        auto& undel = static_cast<gui::TUndelForm&>(d);
        QListWidget* list = undel.DeletedFilesList();
        offered = list->count() == 1 && list->item(0)->text() == QStringLiteral("?EVEL01.RL2");
        // The button must wait for a selection.
        EXPECT_FALSE(undel.UndeleteBtn()->isEnabled());
        list->item(0)->setSelected(true);
        EXPECT_TRUE(undel.UndeleteBtn()->isEnabled());
        dialogs.Inputs = {QStringLiteral("LEVEL01.RL2")};
        undel.UndeleteBtn()->click();
        // Passes on the result that the click left in the dialog, rather than a fixed one.
        return d.result();
    };
    form->Undelete1Click();
    EXPECT_TRUE(offered);
    EXPECT_EQ(dialogs.InputPrompts, QStringList{QStringLiteral("Rename|Rename ?EVEL01.RL2 without the ?.")});
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a.txt", "level01.rl2"}));
    // The entry is restored in place, under the typed name; the other deleted entry keeps its
    // mark.
    EXPECT_EQ(ReadFile(path), HogBytes({{"A.TXT", "a"}, {"LEVEL01.RL2", "l"}, {"?UND12.TMP", "t"}}));

    // Only a collision name is left: the dialog closes at once, unseen.
    dialogs.ExecLog.clear();
    form->Undelete1Click();
    EXPECT_TRUE(dialogs.ExecLog.isEmpty());
}

TEST_F(MainFormTest, ReWriteKeepsTheSortChoicesBetweenRuns)
{
    const std::string path = Archive("rw.hog", {{"B.TXT", "bb"}, {"?X.TXT", "x"}, {"A.TXT", "aaa"}, {"C.TXT", "c"}});
    Start({QString::fromStdString(path)});
    std::vector<std::pair<int, int>> seen;
    dialogs.ExecHandlers[QStringLiteral("SortPic")] = [&](QDialog& d) {
        auto& sort = static_cast<gui::TSortPic&>(d);
        // Recorded before anything is clicked, so it shows the choices the dialog opened with.
        seen.push_back({sort.HowBox()->checkedId(), sort.OrderBox()->checkedId()});
        sort.HowBox()->button(2)->click();   // By Size
        sort.OrderBox()->button(1)->click(); // Descending
        return static_cast<int>(QDialog::Accepted);
    };
    form->ReWriteHog();
    // Largest first: three bytes, two, then one. The deleted entry is dropped for good.
    EXPECT_EQ(ReadFile(path), HogBytes({{"A.TXT", "aaa"}, {"B.TXT", "bb"}, {"C.TXT", "c"}}));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_FALSE(form->GaugePanel()->isVisible());

    // The second run only looks at the choices and cancels.
    dialogs.ExecHandlers[QStringLiteral("SortPic")] = [&](QDialog& d) {
        auto& sort = static_cast<gui::TSortPic&>(d);
        seen.push_back({sort.HowBox()->checkedId(), sort.OrderBox()->checkedId()});
        return static_cast<int>(QDialog::Rejected);
    };
    const std::string before = ReadFile(path);
    form->ReWriteHog();
    EXPECT_EQ(ReadFile(path), before);
    // The first run opens with the defaults, the second with the size and descending choices made
    // in the first.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {2, 1}}));
}

TEST_F(MainFormTest, HexViewShowsATemporaryCopyAndRemovesIt)
{
    const std::string path = Archive("hex.hog", {{"A.TXT", "abc"}, {"B.BIN", std::string("\x01\x02\x03\x04", 4)}});
    Start({QString::fromStdString(path)});
    QString shown;
    QByteArray content;
    dialogs.ExecHandlers[QStringLiteral("THexForm")] = [&](QDialog& d) {
        // The name and content must be read while the dialog is up, since the file is gone once
        // the command returns.
        shown = static_cast<gui::THexForm&>(d).HexDump1()->FileName();
        QFile f(shown);
        if (f.open(QIODevice::ReadOnly))
            content = f.readAll();
        return static_cast<int>(QDialog::Accepted);
    };
    form->HexView1Click(); // nothing selected: nothing happens
    EXPECT_TRUE(dialogs.ExecLog.isEmpty());

    Select({1});
    form->HexView1Click();
    ASSERT_EQ(dialogs.ExecLog.size(), 1);
    EXPECT_TRUE(QFileInfo(shown).fileName().startsWith(QStringLiteral("TKM")));
    // The same four bytes as the entry in row 1, so the right entry was copied, binary content
    // included.
    EXPECT_EQ(content, QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_FALSE(QFileInfo::exists(shown));

    // The archive vanished: the extraction fails, and the temporary file still goes. A
    // temporary folder of the test's own, so that other programs' files do not count.
    std::filesystem::remove(path);
    const std::filesystem::path privateTemp = dir.Path() / "tmp";
    std::filesystem::create_directories(privateTemp);
    // A null value means the variable was not set at all, which differs from empty; the restore
    // below relies on this.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(privateTemp.string()));
    Select({0});
    form->HexView1Click();
    // Still one: the failed extraction gives a message and opens no hex view.
    EXPECT_EQ(dialogs.ExecLog.size(), 1);
    EXPECT_FALSE(dialogs.Messages.isEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(privateTemp));
    // The environment belongs to the whole process, so later tests would otherwise inherit the
    // private folder.
    if (oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);
}

// The help viewer is a window of its own, so closing the main form has to hide it as well.
TEST_F(MainFormTest, HelpCommandsAndQuitOnClose)
{
    Start();
    form->Action("Contents1")->trigger();
    ASSERT_NE(form->HelpViewer(), nullptr);
    EXPECT_EQ(form->HelpViewer()->CurrentTopic(), 100);
    EXPECT_TRUE(form->HelpViewer()->isVisible());
    form->close();
    // Closing hides the viewer without destroying it, so it can still be asked.
    EXPECT_FALSE(form->HelpViewer()->isVisible());
}

} // namespace
} // namespace tarkun::test
