// Start-up, the window side of the settings, and closing.

#include "MainWindowFixture.h"

#include <QCloseEvent>
#include <QDate>
#include <QLocale>

namespace tarkun::test {
namespace {

using gui::FileListView;

TEST_F(MainWindowTest, FirstRunWithoutSettingsFileUsesDefaults)
{
    start();
    EXPECT_TRUE(form->allWindowsCreated());
    EXPECT_TRUE(form->firstShowDone());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarkun"));
    EXPECT_EQ(form->mainView()->currentStyle(), FileListView::Details);
    EXPECT_TRUE(actionNamed(*form, "Details1")->isChecked());
    EXPECT_TRUE(actionNamed(*form, "EyeCandy1")->isChecked());
    EXPECT_TRUE(form->showBox()->isVisible());
    EXPECT_EQ(form->settings().txbNav, 1);
    EXPECT_EQ(form->settings().txbEdFormPos, "DIM -1 -1 559 310");
    // The stored place is the frame's.
    EXPECT_EQ(form->frameGeometry(), QRect(138, 114, 600, 440)); // every column shows
    // Nothing is written before something is opened or the window closes.
    EXPECT_FALSE(std::filesystem::exists(iniPath()));
    EXPECT_FALSE(form->gaugePanel()->isVisible());
}

TEST_F(MainWindowTest, StoredViewStyleAndEyeCandyAreApplied)
{
    struct StateCase {
        const char* stored;
        int style;
    };
    for (StateCase c : {StateCase{"7", 4}, StateCase{"0", 4}, StateCase{"-1", 4}, StateCase{"1", 1}, StateCase{"2", 2}, StateCase{"0x3", 3},
                    StateCase{"junk", 4}}) {
        SCOPED_TRACE(c.stored);
        writeIni(std::string("DisplayFormat=") + c.stored + "\r\nEyeCandy=0\r\n");
        start();
        EXPECT_EQ(form->mainView()->currentStyle(), c.style);
        EXPECT_FALSE(form->showBox()->isVisible());
        EXPECT_FALSE(actionNamed(*form, "EyeCandy1")->isChecked());
        form->settings().saveSettings();
        EXPECT_TRUE(iniHas("DisplayFormat", std::to_string(c.style))) << ini();
        EXPECT_TRUE(iniHas("EyeCandy", "0"));
        form.reset();
    }
}

TEST_F(MainWindowTest, StoredPositionIsApplied)
{
    struct StateCase {
        const char* stored;
        QPoint pos;
        QSize size;
        bool outer = true;
    };
    for (StateCase c : {StateCase{"DIM 200 150 400 300", {200, 150}, {400, 300}},
                    StateCase{"dim 20 30 x 310", {20, 30}, {100, 310}},
                    StateCase{"DIM -1 -1 500 350", {-1, -1}, {500, 350}},
                    StateCase{"not a position", {-1, -1}, {600, 420}, false}}) {
        SCOPED_TRACE(c.stored);
        writeIni(std::string("MainFormPos=") + c.stored + "\r\n");
        start();
        if (c.pos.x() != -1) {
            EXPECT_EQ(form->pos(), c.pos);
        }
        // A stored size is the frame's; without one the window keeps its designed client size.
        EXPECT_EQ(c.outer ? form->frameGeometry().size() : form->size(), c.size);
        form.reset();
    }
}

TEST_F(MainWindowTest, CommandLineArchiveIsOpenedOnlyWhenItIsTheOneArgument)
{
    const std::string path = archive("mine.hog", {{"LEVEL1.RDL", "abc"}, {"B.TXB", "x"}});
    start({QString::fromStdString(path)});
    EXPECT_EQ(form->windowTitle(), QStringLiteral("mine.hog Tarkun"));
    EXPECT_EQ(captions(), (std::vector<std::string>{"level1.rdl", "b.txb"}));
    EXPECT_EQ(form->settings().last1, path);
    EXPECT_EQ(form->settings().lastDir, dir.path().string() + "/");
    EXPECT_TRUE(iniHas("Last1", path));
    form.reset();

    for (QStringList args : {QStringList{QString::fromStdString(path), QStringLiteral("other")},
                             QStringList{QString::fromStdString(dir.file("missing.hog"))}}) {
        hog.clear();
        start(args);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarkun"));
        EXPECT_TRUE(captions().empty());
        EXPECT_TRUE(dialogs.messages.isEmpty());
        form.reset();
    }
}

TEST_F(MainWindowTest, ClosingStoresThePlaceAndSaves)
{
    start();
    // The frame's place and outer size are stored.
    form->move(200, 150);
    // resize() takes the client size, so the frame's share is taken off first: with a frame 2
    // pixels wider than the client, 314 becomes 312. The outer size is then 314x327 whatever the
    // frame.
    form->resize(314 - (form->frameGeometry().width() - form->width()),
                 327 - (form->frameGeometry().height() - form->height()));
    // The new geometry has to be delivered before it is read and stored.
    QApplication::processEvents();
    EXPECT_EQ(form->frameGeometry(), QRect(200, 150, 314, 327));
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(iniHas("MainFormPos", "DIM 200 150 314 327")) << ini();
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(MainWindowTest, ClosingWithDeletedEntriesAsksAndCancelKeepsRunning)
{
    const std::string path = archive("stale.hog", {{"A.TXT", "a"}, {"?B.TXT", "b"}});
    start({QString::fromStdString(path)});
    const std::string before = ini();

    dialogs.choices = {2}; // Cancel
    EXPECT_FALSE(form->close());
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].startsWith(QStringLiteral("Warning!  There are stale files in this HOG.")));
    EXPECT_EQ(dialogs.choiceButtons, (QStringList{"OK", "&Re-Write now", "Cancel"}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ini(), before);
    EXPECT_EQ(readFile(path), hogBytes({{"A.TXT", "a"}, {"?B.TXT", "b"}}));

    dialogs.choices = {0}; // OK: closes as it is
    EXPECT_TRUE(form->close());
    EXPECT_NE(ini().find("MainFormPos=DIM "), std::string::npos);
}

// Re-Write now re-writes the archive (its Sort options box answered) and then closes.
TEST_F(MainWindowTest, ReWriteNowFromTheStaleWarningReWritesThenCloses)
{
    const std::string path = archive("stale.hog", {{"A.TXT", "a"}, {"?B.TXT", "b"}});
    start({QString::fromStdString(path)});
    dialogs.execHandlers[QStringLiteral("SortPic")] = [](QDialog&) { return int(QDialog::Accepted); };
    dialogs.choices = {1};
    dialogs.answers = {true, true, true};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(readFile(path), hogBytes({{"A.TXT", "a"}}));
}

// The boxes wrap between words: breaks inside a sentence go, the others stay.
TEST(MessageBoxText, BreaksInsideASentenceBecomeBlanks)
{
    struct TextCase {
        const char* in;
        const char* out;
    };
    const TextCase cases[] = {
        {"temporary files\nas a result", "temporary files as a result"},
        {"one,\r\nand two", "one, and two"},
        {"in Descent.\nRe-Writing", "in Descent.\nRe-Writing"},
        {"Entries:\nfoo.txt", "Entries:\nfoo.txt"},
        {"A.TXT\nB.TXT", "A.TXT\nB.TXT"},
        {"a\n\nb", "a\n\nb"},
        {"end\n", "end\n"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(gui::boxText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST_F(MainWindowTest, ViewAndEyeCandyCommandsRecordOnlyUntilTheNextSave)
{
    start();
    actionNamed(*form, "List1")->trigger();
    EXPECT_EQ(form->mainView()->currentStyle(), FileListView::List);
    EXPECT_EQ(form->settings().displayFormat, 3);
    actionNamed(*form, "EyeCandy1")->trigger();
    EXPECT_FALSE(form->showBox()->isVisible());
    EXPECT_EQ(form->settings().eyeCandy, 0);
    EXPECT_EQ(status(), QString());
    EXPECT_FALSE(std::filesystem::exists(iniPath()));
    form->close();
    EXPECT_TRUE(iniHas("DisplayFormat", "3"));
    EXPECT_TRUE(iniHas("EyeCandy", "0"));
}

TEST_F(MainWindowTest, UnwritableSettingsAreReportedAndCloseStillHappens)
{
    // The settings folder's place is taken by a file: nothing can be written there.
    std::filesystem::remove_all(dir.path() / "cfg");
    writeFile(dir.file("cfg"), "not a folder");
    const std::string path = archive("a.hog", {{"A.TXT", "a"}});
    start({QString::fromStdString(path)});
    // Opening an archive saves the recent list, so the failure shows up already at the start. The
    // archive is still opened and listed.
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Unable to write to "))) << dialogs.messages[0].toStdString();
    EXPECT_EQ(captions(), std::vector<std::string>{"a.txt"});
    dialogs.messages.clear();
    EXPECT_TRUE(form->close());
    // The earlier messages were cleared, so this one comes from the save on closing, which is
    // reported once and does not stop the close.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Unable to write to ")));
    EXPECT_EQ(readFile(dir.file("cfg")), "not a folder");
}

TEST(TodayTextTest, ShortDateOfTheLocaleOrMonthDayYear)
{
    struct StateCase {
        QLocale locale;
        const char* text;
    };
    // Day 21 cannot be a month, so a swapped order shows in the text.
    const QDate date(2026, 12, 21);
    // The year follows the locale's own short pattern, two digits for en_US and de_DE but four for
    // en_GB. The C locale gets month/day/year.
    for (const StateCase& c : {StateCase{QLocale::c(), "12/21/26"}, StateCase{QLocale(QStringLiteral("en_US")), "12/21/26"},
                           StateCase{QLocale(QStringLiteral("de_DE")), "21.12.26"},
                           StateCase{QLocale(QStringLiteral("en_GB")), "21/12/2026"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gui::MainWindow::shortDateText(c.locale, date), c.text);
    }
    // Single-digit months and days carry no leading zero where no pattern is known.
    EXPECT_EQ(gui::MainWindow::shortDateText(QLocale::c(), QDate(2027, 1, 5)), "1/5/27");
}

} // namespace
} // namespace tarkun::test
