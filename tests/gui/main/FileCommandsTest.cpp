// The file commands on real archives: open, recent files, new, add, extract, rename,
// delete, undelete, re-write and hex view.

#include "MainWindowFixture.h"

#include <QFileInfo>
#include <QLabel>
#include <QDir>
#include <QLineEdit>

#include "gui/eyecandy/EyeCandyStrip.h"
#include "gui/hog/SortDialog.h"
#include "gui/hog/UndeleteDialog.h"
#include "gui/shell/HexDumpView.h"
#include "gui/shell/HexViewDialog.h"
#include "gui/shell/HelpViewer.h"
#include "hog/NameHelpers.h"

#include <QButtonGroup>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QListWidget>
#include <QPushButton>

namespace tarkun::test {
namespace {

TEST_F(MainWindowTest, RecentFilesKeepTheirPlaces)
{
    start();
    std::vector<std::string> paths;
    for (const char* name : {"a.hog", "b.hog", "c.hog", "d.hog", "e.hog"})
        paths.push_back(numbered(name, 1));
    for (const std::string& p : paths)
        open(p);
    Settings& s = form->settings();
    EXPECT_EQ((std::vector<std::string>{s.last1, s.last2, s.last3, s.last4}),
              (std::vector<std::string>{paths[4], paths[3], paths[2], paths[1]}));
    EXPECT_TRUE(iniHas("Last3", paths[2]));

    // Opening C again changes nothing; E.HOG beside e.hog is another file on this system.
    open(paths[2]);
    EXPECT_EQ((std::vector<std::string>{s.last1, s.last2, s.last3, s.last4}),
              (std::vector<std::string>{paths[4], paths[3], paths[2], paths[1]}));
    std::string upper = paths[4];
    upper.replace(upper.size() - 5, 5, "E.HOG");
    writeFile(upper, readFile(paths[4]));
    open(upper);
    EXPECT_EQ((std::vector<std::string>{s.last1, s.last2, s.last3, s.last4}),
              (std::vector<std::string>{upper, paths[4], paths[3], paths[2]}));
    EXPECT_EQ(actionNamed(*form, "Recent3")->text(), QString::fromStdString(paths[3]));

    // A recent item whose file is gone: the message, and the open archive stays listed.
    std::filesystem::remove(paths[3]);
    form->commands().openRecentFile(3);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Hog file %1 does not exist.").arg(QString::fromStdString(paths[3]))});
    EXPECT_EQ(hog.fileName(), upper);
    EXPECT_EQ(captions(), std::vector<std::string>{"file0.txt"});
    EXPECT_EQ(s.last3, paths[3]);
}

TEST_F(MainWindowTest, RelativeArchivePathsAreStoredAbsoluteAndListedOnce)
{
    const std::string path = numbered("rel.hog", 1);
    std::filesystem::create_directories(dir.path() / "sub");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(dir.file("sub"))));
    start({QStringLiteral("../sub/../rel.hog")});
    QDir::setCurrent(before);
    Settings& s = form->settings();
    EXPECT_EQ(hog.fileName(), path);
    EXPECT_EQ(s.last1, path);
    EXPECT_EQ(s.lastDir, dir.path().string() + "/");
    EXPECT_TRUE(iniHas("Last1", path));
    // The same archive by its absolute path is not listed again, and its recent item works
    // from any folder.
    open(path);
    EXPECT_EQ(s.last2, "");
    form->commands().openRecentFile(1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(captions(), std::vector<std::string>{"file0.txt"});
}

TEST_F(MainWindowTest, MissingRecentFileWithNothingOpenKeepsTheLastFolder)
{
    const std::string gone = dir.file("gone.hog");
    writeIni("Last1=" + gone + "\r\nLastDir=" + dir.path().string() + "/\r\n");
    start();
    const std::string before = ini();
    form->commands().openRecentFile(1);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Hog file %1 does not exist.").arg(QString::fromStdString(gone))});
    EXPECT_EQ(form->settings().lastDir, dir.path().string() + "/");
    EXPECT_EQ(ini(), before);
    EXPECT_TRUE(actionNamed(*form, "Recent1")->isVisible());
}

TEST_F(MainWindowTest, OpenStartsInTheLastFolderAndAFailedOpenKeepsTheOpenArchive)
{
    const std::string good = numbered("good.hog", 3);
    const std::string bad = dir.file("bad.hog");
    writeFile(bad, "XYZ123");
    start();
    open(good);
    EXPECT_EQ(captions().size(), 3u);
    EXPECT_EQ(form->settings().lastDir, dir.path().string() + "/");

    // The file that is no archive is named; the archive that was open stays open.
    open(bad);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QString::fromStdString("Cannot open " + bad +
                                                          ":\nNot a HOG file. (XYZ != DHF)\n\ngood.hog stays open."));
    EXPECT_EQ(dialogs.kindOf(dialogs.messages[0]), QStringLiteral("error"));
    EXPECT_EQ(hog.fileName(), good);
    EXPECT_EQ(captions().size(), 3u);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("good.hog Tarkun"));
    EXPECT_TRUE(enabled("AddFile1"));
    EXPECT_TRUE(buttonEnabled("SpeedAdd"));
    EXPECT_TRUE(iniHas("LastDir", dir.path().string() + "/"));
    EXPECT_FALSE(form->gaugePanel()->isVisible());

    // With nothing open, nothing is open afterwards either.
    form.reset();
    hog.clear();
    start();
    dialogs.messages.clear();
    open(bad);
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_FALSE(hog.isOpen());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarkun"));
    EXPECT_FALSE(enabled("AddFile1"));
}

TEST_F(MainWindowTest, LeavingAnArchiveWithDeletedEntriesCanBeRefused)
{
    const std::string stale = archive("stale.hog", {{"A.TXT", "a"}, {"?B.TXT", "b"}});
    const std::string other = numbered("other.hog", 2);
    start({QString::fromStdString(stale)});
    dialogs.answers = {false, false, false};
    dialogs.openAnswers.push_back(QString::fromStdString(other));
    form->commands().openArchive();
    form->commands().newArchive();
    form->commands().openRecentFile(1);
    EXPECT_EQ(dialogs.questions.size(), 3);
    EXPECT_EQ(dialogs.openAnswers.size(), 1u); // the open dialog was never shown
    EXPECT_EQ(hog.fileName(), stale);
    EXPECT_EQ(captions(), std::vector<std::string>{"a.txt"});
}

TEST_F(MainWindowTest, NewMakesAnEmptyArchive)
{
    const std::string old = numbered("exists.hog", 2);
    start();
    struct StateCase {
        std::string chosen;
        int filter;
        std::string made;
        bool gallery;
    };
    for (const StateCase& c : {StateCase{dir.file("plain"), 0, dir.file("plain.hog"), false},
                           StateCase{dir.file("pics"), 1, dir.file("pics.tkg"), true},
                           StateCase{dir.file("raw.bin"), 2, dir.file("raw.bin"), false}}) {
        SCOPED_TRACE(c.chosen);
        dialogs.saveAnswers.push_back(gui::SaveChoice{QString::fromStdString(c.chosen), c.filter});
        form->commands().newArchive();
        EXPECT_EQ(readFile(c.made), "DHF");
        EXPECT_EQ(hog.fileName(), c.made);
        EXPECT_EQ(hog.isGallery(), c.gallery);
        EXPECT_EQ(form->settings().last1, c.made);
        EXPECT_TRUE(enabled("AddFile1"));
    }
    EXPECT_EQ(dialogs.saveFilters, (QStringList{QStringLiteral("Descent HOG File (*.hog *.HOG)"),
                                                QStringLiteral("Tarkun Gallery file (*.tkg *.TKG)"),
                                                QStringLiteral("All Files (*)")}));

    // Replacing an existing file is asked first; No keeps it.
    dialogs.saveAnswers.push_back(gui::SaveChoice{QString::fromStdString(old), 0});
    dialogs.answers = {false};
    form->commands().newArchive();
    EXPECT_EQ(readFile(old), hogBytes({{"FILE0.TXT", "a"}, {"FILE1.TXT", "b"}}));
    EXPECT_EQ(hog.fileName(), dir.file("raw.bin"));
}

TEST_F(MainWindowTest, AddFileAsksAboutANameAlreadyThereAndRefillsAfterCancel)
{
    const std::string path = archive("add.hog", {{"NOTE.TXT", "old"}});
    const std::string loose = dir.file("note.txt");
    writeFile(loose, "new text");
    const std::string accented = dir.file("caf\xC3\xA9 a.txt"); // UTF-8 on disk
    writeFile(accented, "x");
    start({QString::fromStdString(path)});

    // Keep both: a second entry of the name, as asked.
    dialogs.choices = {1};
    dialogs.openAnswers.push_back(QString::fromStdString(loose));
    form->commands().addFiles();
    EXPECT_EQ(captions(), (std::vector<std::string>{"note.txt", "note.txt"}));
    EXPECT_EQ(dialogs.kinds, QStringList{QStringLiteral("choice")});
    EXPECT_EQ(status(), QString());
    // Cancel: nothing written.
    const std::string before = readFile(path);
    dialogs.choices = {2};
    dialogs.openAnswers.push_back(QString::fromStdString(loose));
    form->commands().addFiles();
    EXPECT_EQ(readFile(path), before);

    dialogs.openAnswers.push_back(QFile::decodeName(QByteArray::fromStdString(accented)));
    form->commands().addFiles();
    // Stored in Windows-1252, the blank made an underscore.
    EXPECT_EQ(hog.entry(3).name, "caf\xE9_a.txt");
    EXPECT_EQ(form->listModel()->index(2, 0).data().toString(), QStringLiteral("caf\u00e9_a.txt"));

    // A name that would start with the stale marker would vanish as a deleted entry.
    const std::string marked = dir.file("?x.txt");
    writeFile(marked, "m");
    dialogs.openAnswers.push_back(QString::fromStdString(marked));
    form->commands().addFiles();
    EXPECT_EQ(hog.entry(4).name, "_x.txt");
    EXPECT_EQ(captions().back(), "_x.txt");

    select({0});
    dialogs.openAnswers.push_back(std::nullopt);
    form->commands().addFiles();
    EXPECT_EQ(captions().size(), 4u);
    EXPECT_EQ(form->mainView()->selectedRows(), std::vector<int>{0}); // refilled, the selection kept
}

TEST_F(MainWindowTest, AddFileReplacesSeveralFilesAtOnce)
{
    const std::string path = archive("add.hog", {{"A.TXT", "old a"}, {"B.TXT", "old b"}});
    writeFile(dir.file("a.txt"), "new a");
    writeFile(dir.file("c.txt"), "new c");
    start({QString::fromStdString(path)});
    // The default openFiles of the seam asks for one; the window takes every chosen file.
    struct Several : test::ScriptedDialogs {
        QStringList chosen;
        std::optional<QStringList> openFiles(QWidget*, const QString&, const QString&, const QStringList&) override
        {
            return chosen;
        }
    };
    Several several;
    several.chosen = {QString::fromStdString(dir.file("a.txt")), QString::fromStdString(dir.file("c.txt"))};
    several.choices = {0}; // Replace
    form.reset();
    hog.clear();
    form = std::make_unique<gui::MainWindow>(hog, several, iniPath(), QStringList{QString::fromStdString(path)});
    form->createWindows();
    form->commands().addFiles();
    EXPECT_EQ(several.questions.size(), 1); // only a.txt was there already
    EXPECT_EQ(captions(), (std::vector<std::string>{"b.txt", "a.txt", "c.txt"}));
    EXPECT_EQ(hog.entry(1).name, "?.TXT"); // the old copy, marked deleted
    const std::string out = dir.file("out");
    ASSERT_TRUE(hog.extractFile("a.txt", out, false));
    EXPECT_EQ(readFile(out), "new a");
    form.reset();
}

TEST_F(MainWindowTest, ExtractThreeOfTenIntoAFolderHoldingOneOfTheNames)
{
    std::vector<EntrySpec> entries;
    for (int i = 0; i < 10; ++i)
        entries.push_back({i == 1 ? "LEVEL1.RDL" : "FILE" + std::to_string(i) + ".TXT", std::string(3, static_cast<char>('a' + i))});
    const std::string path = archive("ten.hog", entries);
    const std::filesystem::path out = dir.path() / "out";
    std::filesystem::create_directories(out);
    writeFile((out / "file4.txt").string(), "keep me");
    start({QString::fromStdString(path)});

    std::vector<int> gauge;
    QObject::connect(form->gauge(), &QProgressBar::valueChanged, [&](int v) { gauge.push_back(v); });
    select({1, 4, 7});
    dialogs.folderAnswers.push_back(QString::fromStdString(out.string()));
    dialogs.answers = {false};
    form->commands().extractSelected();

    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0], QStringLiteral("The file %1/file4.txt already exists.  Do you want to overwrite it?")
                                        .arg(QString::fromStdString(out.string())));
    EXPECT_EQ(readFile((out / "level1.rdl").string()), "bbb");
    EXPECT_EQ(readFile((out / "file7.txt").string()), "hhh");
    EXPECT_EQ(readFile((out / "file4.txt").string()), "keep me");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 3);
    ASSERT_FALSE(gauge.empty());
    EXPECT_EQ(gauge.back(), 90);
    EXPECT_FALSE(form->gaugePanel()->isVisible());
    EXPECT_TRUE(form->mainView()->hasSelection()); // the list is not refilled

    // A cancelled folder choice still hides the gauge.
    dialogs.folderAnswers.push_back(std::nullopt);
    form->commands().extractSelected();
    EXPECT_FALSE(form->gaugePanel()->isVisible());
    EXPECT_TRUE(dialogs.folderAnswers.empty());

    // No selected row (the tool-bar button is enabled regardless): no folder is asked for.
    select({});
    dialogs.folderAnswers.push_back(QString::fromStdString(out.string()));
    buttonNamed(*form, "SpeedExtract")->click();
    EXPECT_EQ(dialogs.folderAnswers.size(), 1u);
}

TEST_F(MainWindowTest, ExtractNeverWritesOutsideTheChosenFolder)
{
    const std::string path = archive("evil.hog", {{"..", "up"}, {"OK.TXT", "ok"}});
    const std::filesystem::path out = dir.path() / "deep" / "out";
    std::filesystem::create_directories(out);
    start({QString::fromStdString(path)});
    select({0, 1});
    dialogs.folderAnswers.push_back(QString::fromStdString(out.string() + "/"));
    form->commands().extractSelected();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(readFile((out / "ok.txt").string()), "ok");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1);
    EXPECT_TRUE(std::filesystem::is_directory(out)); // ".." was not written over anything
}

TEST_F(MainWindowTest, RenameByPromptAsksTopDownAndCancelWritesNothing)
{
    const std::string path = archive("ren.hog", {{"ONE.TXT", "1"}, {"TWO.TXT", "2"}, {"THREE.TXT", "3"}});
    start({QString::fromStdString(path)});
    select({2, 0});
    form->commands().renameSelected();
    EXPECT_EQ(dialogs.inputPrompts, (QStringList{QStringLiteral("Rename|Rename one.txt to:"),
                                                 QStringLiteral("Rename|Rename three.txt to:")}));
    // Cancel changes nothing, not even the letter case.
    EXPECT_EQ(readFile(path), hogBytes({{"ONE.TXT", "1"}, {"TWO.TXT", "2"}, {"THREE.TXT", "3"}}));

    select({1});
    dialogs.inputs = {QStringLiteral("\u00e9t\u00e9.txt")};
    form->commands().renameSelected();
    EXPECT_EQ(hog.entry(2).name, "\xE9t\xE9.txt");
    EXPECT_EQ(captions()[1], "\xE9t\xE9.txt");
    EXPECT_FALSE(form->mainView()->hasSelection());
    // A letter the code page lacks becomes "_": as "?" it would have deleted the entry.
    select({1});
    dialogs.inputs = {QStringLiteral("\u65e5.txt")};
    form->commands().renameSelected();
    EXPECT_EQ(hog.entry(2).name, "_.txt");
    EXPECT_EQ(captions()[1], "_.txt");

    // No selection: nothing is asked.
    dialogs.inputPrompts.clear();
    form->commands().renameSelected();
    EXPECT_TRUE(dialogs.inputPrompts.isEmpty());
}

// A name longer than the 12 characters the games read is said so before anything is written,
// and the prompt comes again with what was typed; Cancel there writes nothing.
TEST_F(MainWindowTest, RenameByPromptRefusesANameTooLongBeforeWriting)
{
    const std::string path = archive("ren.hog", {{"ONE.TXT", "1"}});
    const std::string before = readFile(path);
    start({QString::fromStdString(path)});
    struct Case {
        QString second;   // the answer to the prompt asked again (the proposal: Cancel)
        std::string name; // the entry's name afterwards
    };
    for (const Case& c : {Case{QStringLiteral("longname.txt"), "longname.txt"}, Case{QString(), "ONE.TXT"}}) {
        SCOPED_TRACE(c.name);
        writeFile(path, before);
        form->openArchivePath(path);
        select({0});
        dialogs.inputPrompts.clear();
        dialogs.messages.clear();
        dialogs.inputs = {QStringLiteral("muchtoolong.txt")};
        if (!c.second.isEmpty())
            dialogs.inputs.push_back(c.second);
        form->commands().renameSelected();
        ASSERT_EQ(dialogs.inputPrompts.size(), 2);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_NE(dialogs.messages[0].indexOf(QStringLiteral("muchtoolong.txt")), -1) << dialogs.messages[0].toStdString();
        EXPECT_EQ(hog.entry(1).name, c.name);
        if (c.second.isEmpty()) {
            EXPECT_EQ(readFile(path), before);
        }
    }
}

// In place too: the name is refused before anything is written, and the edit opens again
// with the typed text.
TEST_F(MainWindowTest, RenameInPlaceRefusesANameTooLongAndKeepsTheTypedText)
{
    const std::string path = archive("ren.hog", {{"ONE.TXT", "1"}, {"TWO.TXT", "2"}});
    const std::string before = readFile(path);
    start({QString::fromStdString(path)});
    form->show();
    QApplication::processEvents();
    EXPECT_TRUE(form->listModel()->setData(form->listModel()->index(1, 0), QStringLiteral("muchtoolong.txt"), Qt::EditRole));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(readFile(path), before);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_NE(dialogs.messages[0].indexOf(QStringLiteral("muchtoolong.txt")), -1);
    QLineEdit* edit = form->mainView()->openEditor();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("muchtoolong.txt"));
}

TEST_F(MainWindowTest, ARefusedNameIsNotSaidAgainWhenTheWindowLosesTheFocus)
{
    const std::string path = archive("ren.hog", {{"ONE.TXT", "1"}, {"TWO.TXT", "2"}});
    start({QString::fromStdString(path)});
    form->show();
    ASSERT_TRUE(activate());
    EXPECT_TRUE(form->listModel()->setData(form->listModel()->index(1, 0), QStringLiteral("muchtoolong.txt"), Qt::EditRole));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->mainView()->openEditor() != nullptr; }));
    ASSERT_EQ(dialogs.messages.size(), 1);
    // Another window takes the focus: the editor commits the refused text once more.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->mainView()->openEditor() != nullptr; }));
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(form->mainView()->openEditor()->text(), QStringLiteral("muchtoolong.txt"));
    EXPECT_EQ(readFile(path), hogBytes({{"ONE.TXT", "1"}, {"TWO.TXT", "2"}}));
}

TEST_F(MainWindowTest, RenameInPlaceRenamesAfterTheEditIsConfirmed)
{
    const std::string path = archive("ren.hog", {{"ONE.TXT", "1"}, {"TWO.TXT", "2"}});
    start({QString::fromStdString(path)});
    // Setting the edit role is how an item view hands over the text when an in-place edit is
    // confirmed.
    EXPECT_TRUE(form->listModel()->setData(form->listModel()->index(1, 0), QStringLiteral("Deux.txt"), Qt::EditRole));
    // Lets work that the edit may have queued run before the list and the file are checked.
    QApplication::processEvents();
    // The caption is shown in lower case, while the archive stores the name as typed, Deux.txt.
    EXPECT_EQ(captions(), (std::vector<std::string>{"one.txt", "deux.txt"}));
    EXPECT_EQ(readFile(path), hogBytes({{"ONE.TXT", "1"}, {"Deux.txt", "2"}}));
}

TEST_F(MainWindowTest, RenameRefusesANameAnotherLiveEntryBears)
{
    // Two live entries of one name would hide one of them: each way of renaming refuses it
    // with a warning and writes nothing.
    const std::vector<EntrySpec> entries = {{"ONE.TXT", "1"}, {"TWO.TXT", "2"}, {"?HREE.TXT", "3"}};
    struct StateCase {
        const char* what;
        std::function<void()> Rename;
    };
    const StateCase cases[] = {
        {"menu", [&] { select({1}); dialogs.inputs = {QStringLiteral("one.txt")}; form->commands().renameSelected(); }},
        {"in place",
         [&] {
             form->listModel()->setData(form->listModel()->index(1, 0), QStringLiteral("One.Txt"), Qt::EditRole);
             QApplication::processEvents();
         }},
        {"undelete",
         [&] {
             dialogs.execHandlers[QStringLiteral("UndelForm")] = [&](QDialog& d) {
                 auto& undel = static_cast<gui::UndeleteDialog&>(d);
                 undel.deletedFilesList()->item(0)->setSelected(true);
                 dialogs.inputs = {QStringLiteral("ONE.TXT")};
                 undel.undeleteBtn()->click();
                 return static_cast<int>(QDialog::Accepted);
             };
             form->commands().undeleteEntries();
         }},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = archive("taken.hog", entries);
        start({QString::fromStdString(path)});
        dialogs.messages.clear();
        dialogs.messageKinds.clear();
        c.Rename();
        const QString refusal = QString::fromStdString(path) +
                                QStringLiteral(" already holds an entry named ONE.TXT; two entries of one name would "
                                               "hide one of them. Nothing was renamed.");
        EXPECT_EQ(dialogs.kindOf(refusal).toStdString(), "warning") << dialogs.messages.join('|').toStdString();
        EXPECT_EQ(readFile(path), hogBytes(entries));
        EXPECT_EQ(captions(), (std::vector<std::string>{"one.txt", "two.txt"}));
        form.reset();
        hog.clear();
    }
}

TEST_F(MainWindowTest, DeleteSelectsTheRowThatTookThePlace)
{
    struct StateCase {
        std::vector<int> selected;
        std::vector<std::string> left;
        std::vector<int> selectedAfter;
    };
    // The row that took the place, or the new last one: never one far away.
    for (const StateCase& c : {StateCase{{0}, {"file1.txt", "file2.txt", "file3.txt", "file4.txt"}, {0}},
                           StateCase{{2}, {"file0.txt", "file1.txt", "file3.txt", "file4.txt"}, {2}},
                           StateCase{{3, 4}, {"file0.txt", "file1.txt", "file2.txt"}, {2}},
                           StateCase{{0, 1, 2, 3, 4}, {}, {}}}) {
        SCOPED_TRACE(c.selected.front());
        const std::string path = numbered("del.hog", 5);
        start({QString::fromStdString(path)});
        select(c.selected);
        form->commands().deleteSelected();
        EXPECT_EQ(captions(), c.left);
        EXPECT_EQ(form->mainView()->selectedRows(), c.selectedAfter);
        hog.analyse(); // the file agrees
        EXPECT_EQ(static_cast<size_t>(hog.entryCount()), 5u);
        int stale = 0;
        for (int i = 1; i <= hog.entryCount(); ++i)
            stale += hog.entry(i).name[0] == '?';
        EXPECT_EQ(stale, static_cast<int>(c.selected.size()));
        form.reset();
        hog.clear();
    }
}

TEST_F(MainWindowTest, UndeleteBringsAnEntryBack)
{
    const std::string path = archive("und.hog", {{"A.TXT", "a"}, {"?EVEL01.RL2", "l"}, {"?UND12.TMP", "t"}});
    start({QString::fromStdString(path)});
    QStringList offered;
    dialogs.execHandlers[QStringLiteral("UndelForm")] = [&](QDialog& d) {
        auto& undel = static_cast<gui::UndeleteDialog&>(d);
        QListWidget* list = undel.deletedFilesList();
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        EXPECT_FALSE(undel.undeleteBtn()->isEnabled());
        list->item(0)->setSelected(true);
        EXPECT_TRUE(undel.undeleteBtn()->isEnabled());
        dialogs.inputs = {QStringLiteral("LEVEL01.RL2")};
        undel.undeleteBtn()->click();
        return d.result();
    };
    form->commands().undeleteEntries();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("?EVEL01.RL2  (1 byte, entry 2)"),
                                    QStringLiteral("?UND12.TMP  (1 byte, entry 3)")}));
    EXPECT_EQ(dialogs.inputPrompts, QStringList{QStringLiteral("Rename|Rename ?EVEL01.RL2 without the ?.")});
    EXPECT_EQ(captions(), (std::vector<std::string>{"a.txt", "level01.rl2"}));
    EXPECT_EQ(readFile(path), hogBytes({{"A.TXT", "a"}, {"LEVEL01.RL2", "l"}, {"?UND12.TMP", "t"}}));
}

TEST_F(MainWindowTest, ReWriteKeepsTheSortChoicesBetweenRuns)
{
    const std::string path = archive("rw.hog", {{"B.TXT", "bb"}, {"?X.TXT", "x"}, {"A.TXT", "aaa"}, {"C.TXT", "c"}});
    start({QString::fromStdString(path)});
    std::vector<std::pair<int, int>> seen;
    QString note;
    dialogs.execHandlers[QStringLiteral("SortPic")] = [&](QDialog& d) {
        auto& sort = static_cast<gui::SortDialog&>(d);
        seen.push_back({sort.howBox()->checkedId(), sort.orderBox()->checkedId()});
        note = sort.findChild<QLabel*>(QStringLiteral("ReWriteNote"))->text();
        sort.howBox()->button(2)->click();   // By Size
        sort.orderBox()->button(1)->click(); // Descending
        return static_cast<int>(QDialog::Accepted);
    };
    form->reWriteHog();
    EXPECT_EQ(readFile(path), hogBytes({{"A.TXT", "aaa"}, {"B.TXT", "bb"}, {"C.TXT", "c"}}));
    EXPECT_EQ(captions(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_FALSE(form->gaugePanel()->isVisible());
    // The box says what OK does to which file; the status line says it is done and where.
    EXPECT_EQ(note, QStringLiteral("OK re-writes rw.hog in this order, without its deleted entries. Cancel leaves it "
                                   "as it is."));
    const QString finished = QStringLiteral("Re-write finished: the archive is %1.")
                                 .arg(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
    EXPECT_EQ(status(), finished);
    // The eye candy's announcements do not write over it while it is fresh.
    auto* strip = static_cast<gui::EyeCandyStrip*>(form->showBox());
    strip->setRunning(true);
    for (int i = 0; i < 2000; ++i)
        strip->tick();
    EXPECT_EQ(status(), finished);
    strip->setRunning(false);
    form->infoBar()->clear();

    dialogs.execHandlers[QStringLiteral("SortPic")] = [&](QDialog& d) {
        auto& sort = static_cast<gui::SortDialog&>(d);
        seen.push_back({sort.howBox()->checkedId(), sort.orderBox()->checkedId()});
        return static_cast<int>(QDialog::Rejected);
    };
    const std::string before = readFile(path);
    form->reWriteHog();
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 0}, {2, 1}}));
}

TEST_F(MainWindowTest, HexViewShowsATemporaryCopyAndRemovesIt)
{
    // The explicit length makes the data exactly these four bytes, so the copy can be compared as
    // binary.
    const std::string path = archive("hex.hog", {{"A.TXT", "abc"}, {"B.BIN", std::string("\x01\x02\x03\x04", 4)}});
    start({QString::fromStdString(path)});
    QString shown;
    QByteArray content;
    dialogs.execHandlers[QStringLiteral("THexForm")] = [&](QDialog& d) {
        shown = static_cast<gui::HexViewDialog&>(d).hexDump1()->fileName();
        // The copy exists only while the dialog is open, so it has to be read inside the handler.
        QFile f(shown);
        if (f.open(QIODevice::ReadOnly))
            content = f.readAll();
        return static_cast<int>(QDialog::Accepted);
    };
    form->showHexView(); // nothing selected: nothing happens
    EXPECT_TRUE(dialogs.execLog.isEmpty());

    select({1});
    form->showHexView();
    ASSERT_EQ(dialogs.execLog.size(), 1);
    EXPECT_TRUE(QFileInfo(shown).fileName().startsWith(QStringLiteral("TKM")));
    EXPECT_EQ(content, QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_FALSE(QFileInfo::exists(shown));

    // The archive vanished: the extraction fails, and the temporary file still goes. A
    // temporary folder of the test's own, so that other programs' files do not count.
    std::filesystem::remove(path);
    const std::filesystem::path privateTemp = dir.path() / "tmp";
    std::filesystem::create_directories(privateTemp);
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // Qt takes its temporary folder from TMPDIR on Unix. With a folder of its own, the test can
    // demand that it be empty afterwards.
    qputenv("TMPDIR", QByteArray::fromStdString(privateTemp.string()));
    select({0});
    form->showHexView();
    // Still the one dialog from before: the failed extraction gives a message and opens no hex
    // view.
    EXPECT_EQ(dialogs.execLog.size(), 1);
    EXPECT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(std::filesystem::is_empty(privateTemp));
    // A null result means the variable was not set at all, which differs from set but empty, so it
    // is removed again and not set to an empty value.
    if (oldTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTemp);
}

TEST_F(MainWindowTest, HelpCommandsAndQuitOnClose)
{
    start();
    actionNamed(*form, "Contents1")->trigger();
    ASSERT_NE(form->helpViewer(), nullptr);
    EXPECT_EQ(form->helpViewer()->currentTopic(), 100);
    EXPECT_TRUE(form->helpViewer()->isVisible());
    form->close();
    EXPECT_FALSE(form->helpViewer()->isVisible());
}

} // namespace
} // namespace tarkun::test

namespace tarkun::test {
namespace {

// Makes a file one that nobody may write, root included (the immutable flag), or, for a
// user who may not set that flag, one without write permission. False when neither holds.
bool makeUnwritable(const std::string& path, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    ::chmod(path.c_str(), on ? 0444 : 0644);
    return on ? ::access(path.c_str(), W_OK) != 0 : true;
}

// A read-only archive, as a game's own archive or a file on a read-only disk meets the user.
TEST_F(MainWindowTest, AReadOnlyArchiveOpensInTheReadOnlyMode)
{
    const std::string path = archive("ro.hog", {{"A.TXT", "alpha"}, {"B.TXB", std::string("\xb9\x0a", 2)}});
    const std::string bytes = readFile(path);
    const std::string out = dir.file("out");
    std::filesystem::create_directories(out);
    if (!makeUnwritable(path, true))
        GTEST_SKIP() << "cannot make a file read-only here";
    struct Writable {
        std::string path;
        ~Writable() { makeUnwritable(path, false); }
    } writableAgain{path};

    start();
    open(path);
    ASSERT_TRUE(hog.isOpen());
    ASSERT_EQ(captions().size(), 2u);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ro.hog (read-only) Tarkun"));
    auto* label = form->findChild<QLabel*>(QStringLiteral("ReadOnlyPanel"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isHidden());
    select({0});
    for (const char* name : {"AddFile1", "Rename1", "Delete1", "ReWrite1", "MissionWizard1", "AddTXB1"}) {
        EXPECT_FALSE(enabled(name)) << name;
        EXPECT_TRUE(actionNamed(*form, name)->toolTip().contains(QStringLiteral("read-only"))) << name;
    }
    EXPECT_FALSE(buttonEnabled("SpeedAdd"));
    EXPECT_FALSE(buttonEnabled("SpeedDelete"));
    EXPECT_TRUE(enabled("Extract1"));
    EXPECT_TRUE(enabled("Properties1"));
    EXPECT_TRUE(enabled("HexView1"));
    // A command reached some other way says why in the status line and writes nothing.
    form->commands().deleteSelected();
    EXPECT_TRUE(status().contains(QStringLiteral("read-only")));
    dialogs.folderAnswers.push_back(QString::fromStdString(out));
    form->commands().extractSelected();
    EXPECT_EQ(readFile(out + "/a.txt"), "alpha");
    EXPECT_EQ(readFile(path), bytes);
    form.reset();
}

} // namespace
} // namespace tarkun::test
