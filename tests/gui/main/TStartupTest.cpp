// Start-up, the window side of the settings, and closing.

#include "MainFormFixture.h"

#include <QCloseEvent>
#include <QDate>
#include <QLocale>

namespace tarkun::test {
namespace {

using gui::TMainView;

// The test writes no settings before Start, so the values checked here are the built-in defaults.
TEST_F(MainFormTest, FirstRunWithoutSettingsFileUsesDefaults)
{
    Start();
    EXPECT_TRUE(form->AllFormsCreated());
    EXPECT_TRUE(form->FirstShowDone());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarkun"));
    EXPECT_EQ(form->MainView()->CurrentStyle(), TMainView::Details);
    EXPECT_TRUE(form->Action("Details1")->isChecked());
    EXPECT_TRUE(form->Action("EyeCandy1")->isChecked());
    EXPECT_TRUE(form->ShowBox()->isVisible());
    EXPECT_EQ(form->Settings().TXBNav, 1);
    EXPECT_EQ(form->Settings().TXBEdFormPos, "DIM -1 -1 559 310");
    // The stored place is the frame's.
    EXPECT_EQ(form->frameGeometry(), QRect(138, 114, 314, 327));
    // Nothing is written before something is opened or the window closes.
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
    EXPECT_FALSE(form->GaugePanel()->isVisible());
}

TEST_F(MainFormTest, StoredViewStyleAndEyeCandyAreApplied)
{
    // Stored is the raw text after "DisplayFormat=" and Style the number the view must end up
    // with. 1, 2 and 3 are taken as they are and "0x3" is read as hexadecimal 3, while 7, 0, -1
    // and "junk" fall back to 4.
    struct TCase {
        const char* Stored;
        int Style;
    };
    for (TCase c : {TCase{"7", 4}, TCase{"0", 4}, TCase{"-1", 4}, TCase{"1", 1}, TCase{"2", 2}, TCase{"0x3", 3},
                    TCase{"junk", 4}}) {
        SCOPED_TRACE(c.Stored);
        WriteIni(std::string("DisplayFormat=") + c.Stored + "\r\nEyeCandy=0\r\n");
        Start();
        EXPECT_EQ(form->MainView()->CurrentStyle(), c.Style);
        EXPECT_FALSE(form->ShowBox()->isVisible());
        EXPECT_FALSE(form->Action("EyeCandy1")->isChecked());
        // Start alone writes no settings, so the save is called directly. It must write the number
        // in use and not the text that was read: "7" comes back as 4, "0x3" as 3.
        form->Settings().SaveSettings();
        EXPECT_TRUE(IniHas("DisplayFormat", std::to_string(c.Style))) << Ini();
        EXPECT_TRUE(IniHas("EyeCandy", "0"));
        // Destroys this round's window before the next round replaces the settings file and starts
        // another.
        form.reset();
    }
}

TEST_F(MainFormTest, StoredPositionIsApplied)
{
    // A Pos of -1, -1 means the place is not checked. Outer tells which size to compare: the
    // frame's when the stored text held one, otherwise the client area's.
    struct TCase {
        const char* Stored;
        QPoint Pos;
        QSize Size;
        bool Outer = true;
    };
    // The second case shows that "dim" may be lower case and that an unreadable number costs only
    // its own field: the width "x" becomes 100, while 20, 30 and 310 are kept.
    for (TCase c : {TCase{"DIM 200 150 400 300", {200, 150}, {400, 300}},
                    TCase{"dim 20 30 x 310", {20, 30}, {100, 310}},
                    TCase{"DIM -1 -1 500 350", {-1, -1}, {500, 350}},
                    TCase{"not a position", {-1, -1}, {316, 322}, false}}) {
        SCOPED_TRACE(c.Stored);
        WriteIni(std::string("MainFormPos=") + c.Stored + "\r\n");
        Start();
        if (c.Pos.x() != -1) {
            EXPECT_EQ(form->pos(), c.Pos);
        }
        // A stored size is the frame's; without one the window keeps its designed client size.
        EXPECT_EQ(c.Outer ? form->frameGeometry().size() : form->size(), c.Size);
        form.reset();
    }
}

TEST_F(MainFormTest, CommandLineArchiveIsOpenedOnlyWhenItIsTheOneArgument)
{
    const std::string path = Archive("mine.hog", {{"LEVEL1.RDL", "abc"}, {"B.TXB", "x"}});
    Start({QString::fromStdString(path)});
    EXPECT_EQ(form->windowTitle(), QStringLiteral("MINE.HOG Tarkun"));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"level1.rdl", "b.txb"}));
    EXPECT_EQ(form->Settings().Last1, path);
    EXPECT_EQ(form->Settings().LastDir, dir.Path().string() + "/");
    // Already in the file while the window is open, so opening an archive saves the settings
    // without waiting for the close.
    EXPECT_TRUE(IniHas("Last1", path));
    form.reset();

    // A good path followed by a second argument, then a single path that does not exist: both
    // leave the window empty, and neither brings up a message.
    for (QStringList args : {QStringList{QString::fromStdString(path), QStringLiteral("other")},
                             QStringList{QString::fromStdString(dir.File("missing.hog"))}}) {
        // The archive object belongs to the fixture and outlives the window, so the entries of the
        // previous round have to be emptied out here.
        hog.Clear();
        Start(args);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarkun"));
        EXPECT_TRUE(Captions().empty());
        EXPECT_TRUE(dialogs.Messages.isEmpty());
        form.reset();
    }
}

TEST_F(MainFormTest, ClosingStoresThePlaceAndSaves)
{
    Start();
    // The frame's place and outer size are stored.
    form->move(200, 150);
    // resize() sets the client area, so the frame's margins are taken off first. With margins of 8
    // by 24 the client area would become 306 by 303, which makes the frame 314 by 327.
    form->resize(314 - (form->frameGeometry().width() - form->width()),
                 327 - (form->frameGeometry().height() - form->height()));
    // Lets the pending move and resize events arrive before the geometry is read.
    QApplication::processEvents();
    EXPECT_EQ(form->frameGeometry(), QRect(200, 150, 314, 327));
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(IniHas("MainFormPos", "DIM 200 150 314 327")) << Ini();
    EXPECT_TRUE(dialogs.Questions.isEmpty());
}

TEST_F(MainFormTest, ClosingWithDeletedEntriesAsksAndCancelKeepsRunning)
{
    // A leading "?" in the name marks an entry as deleted, and that is what makes the close ask.
    const std::string path = Archive("stale.hog", {{"A.TXT", "a"}, {"?B.TXT", "b"}});
    Start({QString::fromStdString(path)});
    // Taken after the start, because opening the archive has already written to the settings; a
    // later difference can then only come from the refused close.
    const std::string before = Ini();

    // False is Cancel: the window stays, and neither the settings nor the archive's bytes change.
    dialogs.Answers = {false};
    EXPECT_FALSE(form->close());
    ASSERT_EQ(dialogs.Questions.size(), 1);
    EXPECT_TRUE(dialogs.Questions[0].startsWith(QStringLiteral("Warning!  There are stale files in this HOG.")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Ini(), before);
    EXPECT_EQ(ReadFile(path), HogBytes({{"A.TXT", "a"}, {"?B.TXT", "b"}}));

    dialogs.Answers = {true};
    EXPECT_TRUE(form->close());
    EXPECT_NE(Ini().find("MainFormPos=DIM "), std::string::npos);
}

TEST_F(MainFormTest, ViewAndEyeCandyCommandsRecordOnlyUntilTheNextSave)
{
    Start();
    form->Action("List1")->trigger();
    EXPECT_EQ(form->MainView()->CurrentStyle(), TMainView::List);
    EXPECT_EQ(form->Settings().DisplayFormat, 3);
    form->Action("EyeCandy1")->trigger();
    EXPECT_FALSE(form->ShowBox()->isVisible());
    EXPECT_EQ(form->Settings().EyeCandy, 0);
    EXPECT_EQ(Status(), QString());
    // No archive was opened, so the two commands have changed the settings in memory only; the
    // close below writes them.
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
    form->close();
    EXPECT_TRUE(IniHas("DisplayFormat", "3"));
    EXPECT_TRUE(IniHas("EyeCandy", "0"));
}

TEST_F(MainFormTest, UnwritableSettingsAreReportedAndCloseStillHappens)
{
    // The settings folder's place is taken by a file: nothing can be written there.
    std::filesystem::remove_all(dir.Path() / "cfg");
    // The folder has to be removed first, since a file cannot be created under a name that a
    // folder holds.
    WriteFile(dir.File("cfg"), "not a folder");
    const std::string path = Archive("a.hog", {{"A.TXT", "a"}});
    Start({QString::fromStdString(path)});
    // Opening the archive tries to save the settings, so the failure shows up during the start.
    // The archive is listed all the same.
    ASSERT_FALSE(dialogs.Messages.isEmpty());
    EXPECT_TRUE(dialogs.Messages[0].startsWith(QStringLiteral("Unable to write to "))) << dialogs.Messages[0].toStdString();
    EXPECT_EQ(Captions(), std::vector<std::string>{"a.txt"});
    // Emptied so that the count after the close covers the close's own message alone.
    dialogs.Messages.clear();
    EXPECT_TRUE(form->close());
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].startsWith(QStringLiteral("Unable to write to ")));
    EXPECT_EQ(ReadFile(dir.File("cfg")), "not a folder");
}

TEST(TodayTextTest, ShortDateOfTheLocaleOrMonthDayYear)
{
    struct TCase {
        QLocale Locale;
        const char* Text;
    };
    // The 21st cannot be a month, so a swapped day and month would show in the text.
    const QDate date(2026, 12, 21);
    for (const TCase& c : {TCase{QLocale::c(), "12/21/26"}, TCase{QLocale(QStringLiteral("en_US")), "12/21/26"},
                           TCase{QLocale(QStringLiteral("de_DE")), "21.12.26"},
                           TCase{QLocale(QStringLiteral("en_GB")), "21/12/2026"}}) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(gui::TMainForm::ShortDateText(c.Locale, date), c.Text);
    }
    // Single-digit months and days carry no leading zero where no pattern is known.
    EXPECT_EQ(gui::TMainForm::ShortDateText(QLocale::c(), QDate(2027, 1, 5)), "1/5/27");
}

} // namespace
} // namespace tarkun::test
