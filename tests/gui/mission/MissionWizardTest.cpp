#include "gui/main/MainWindowFixture.h"
#include "gui/mission/MissionWizard.h"
#include "gui/mission/RadioGroup.h"
#include "gui/mission/UpDownButtons.h"
#include "hog/NameHelpers.h"
#include "mission/MissionInfo.h"
#include "support/FakeMainServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include "gui/common/WizardFrame.h"
#include <gtest/gtest.h>

#include <functional>

#include <fstream>

namespace tarkun {
namespace {

using gui::MissionWizard;
using test::hogBytes;
using test::readFile;
using test::EntrySpec;
using test::TempDir;
using test::writeFile;

// The one application object, shared with the main window tests of this program.
QApplication& App()
{
    return test::guiApp();
}

// Gives the rows from top to bottom, so a comparison checks the order as well as the content. An
// empty list gives an empty result.
QStringList Texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Records what the Briefing Wizard would see when the hand-off reaches it.
struct RecordingServices : test::FakeMainServices {
    // One copy of the request for each hand-off. It has to be taken during the call, because the
    // session's own request is no longer active once the wizard has finished.
    std::vector<BriefingRequest> Seen;
    void runBriefingWizard() override
    {
        FakeMainServices::runBriefingWizard();
        Seen.push_back(session.briefing);
    }
};

// Each test gets a new folder, new services and a new wizard. The helpers look widgets up in the
// wizard member, which is the same object that the script receives.
class MissionWizardTest : public ::testing::Test {
protected:
    // Runs before the first fixture is built. Qt needs its application object before any widget is
    // constructed, and the wizard member is a widget.
    static void SetUpTestSuite() { App(); }

    TempDir dir;
    RecordingServices svc;
    // Declared after svc because it is built from svc and its parent widget. Members are destroyed
    // in reverse order, so the wizard goes before both.
    MissionWizard wizard{svc, &svc.parent};

    // Gives the flag a known start, so that a later true can be put down to Finish.
    void SetUp() override { svc.session.missionWritten = false; }

    void openArchiveFile(const std::vector<EntrySpec>& entries, const std::string& name = "MYMSN.HOG")
    {
        writeFile(dir.file(name), hogBytes(entries));
        // A failed ASSERT here leaves only this helper; the calling test records the failure and
        // runs on.
        ASSERT_TRUE(svc.archive.openHog(dir.file(name)));
    }

    // Runs the main window's command; script drives the open wizard, whose result is returned.
    void Run(const std::function<void(MissionWizard&)>& script)
    {
        // The name "MissionMan" ties the script to the wizard's dialog. The script can be captured
        // by reference because it runs inside runWizard, before this function returns.
        svc.scripted.execHandlers[QStringLiteral("MissionMan")] = [&](QDialog& d) {
            // -1 is neither Accepted nor Rejected, so a script that closes nothing cannot pass for
            // one that did.
            d.setResult(-1);
            script(static_cast<MissionWizard&>(d));
            return d.result();
        };
        wizard.runWizard();
    }

    template <class T>
    T* W(const char* name)
    {
        // Matches both the type and the object name. EXPECT is used because ASSERT cannot stand in
        // a function that returns a value; a miss is recorded and null is returned.
        T* w = wizard.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // QAbstractButton covers push buttons and check boxes alike. On a check box a click toggles
    // the tick, and on a disabled button it does nothing.
    void click(const char* name) { W<QAbstractButton>(name)->click(); }
    int page() { return W<QStackedWidget>("Pages")->currentIndex(); }
    void select(const char* list, int row) { W<QListWidget>(list)->setCurrentRow(row); }
    // Goes forward only, by pressing Next. It can step over its target: without secret levels page
    // 1 is followed by page 3, so goTo(2) would fail its final check.
    void goTo(int page)
    {
        // The test for an enabled Next ends the loop on the last page. The parameter hides the
        // method of the same name, hence this->.
        while (this->page() < page && W<QPushButton>("NextBtn")->isEnabled())
            click("NextBtn");
        ASSERT_EQ(this->page(), page);
    }
    std::string missionText(const std::string& name = "MYMSN.MN2") { return readFile(dir.file(name)); }
    std::string entryData(const std::string& name)
    {
        // The archive extracts to disk only through a file name here, so a scratch file is used,
        // the same one for each call.
        std::string out = dir.file("entry.out");
        EXPECT_TRUE(svc.archive.extractFile(name, out, false));
        return readFile(out);
    }
};

TEST_F(MissionWizardTest, OpensResetWithTheArchivesLevels)
{
    // Only two of the five entries may be listed as levels: README.TXT has the wrong extension,
    // and the two names with a leading "?" count as deleted. Both .RL2 and .rdl are accepted, in
    // either letter case.
    openArchiveFile({{"L1.RL2", "a"}, {"README.TXT", "t"}, {"?OLD.RL2", "d"}, {"l2.rdl", "b"}, {"?X.RDL", "e"}});
    Run([&](MissionWizard& w) {
        EXPECT_EQ(w.windowTitle(), "Mission Wizard!");
        EXPECT_EQ(page(), 0);
        EXPECT_EQ(W<gui::RadioGroup>("DescentVersion")->itemIndex(), 1);
        EXPECT_EQ(W<gui::RadioGroup>("MsnType")->itemIndex(), 0);
        EXPECT_EQ(W<QLineEdit>("MsnLongName")->text(), "MYMSN mission");
        EXPECT_EQ(W<QLineEdit>("EditorsBox")->text(), "Tarkun 2.0.0");
        EXPECT_TRUE(W<QCheckBox>("RFCBox")->isChecked());
        EXPECT_EQ(Texts(W<QListWidget>("RegularList")), QStringList({"L1.RL2", "l2.rdl"}));
        EXPECT_FALSE(W<QPushButton>("BackBtn")->isEnabled());
        EXPECT_TRUE(W<QPushButton>("NextBtn")->isEnabled());
        EXPECT_FALSE(W<QPushButton>("FinishBtn")->isEnabled());
        EXPECT_FALSE(W<QPushButton>("MakeSecret")->isEnabled());
        EXPECT_FALSE(W<QPushButton>("NotASecret")->isEnabled());
        for (const char* box : {"AutosaveBox", "MakeBriefingBox", "UseBriefWizBox"})
            EXPECT_TRUE(W<QCheckBox>(box)->isChecked()) << box;
        // These two start disabled because the boxes that govern them, CanFlagBox and CanCoOpBox,
        // are not ticked.
        EXPECT_FALSE(W<QCheckBox>("HoardBox")->isEnabled());
        EXPECT_FALSE(W<QCheckBox>("CoOpBox")->isEnabled());
        EXPECT_TRUE(W<QCheckBox>("AnarchyBox")->isEnabled());
        // Help must leave the dialog open, as Cancel is pressed right after it.
        click("HelpBtn");
        click("CancelBtn");
    });
    EXPECT_EQ(svc.scripted.execLog, QStringList{"MissionMan"});
    EXPECT_EQ(svc.helpTopics, std::vector<int>{4000});
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_FALSE(std::filesystem::exists(dir.file("MYMSN.MN2")));
}

TEST_F(MissionWizardTest, PagesSkipTheLinkingPageWithoutSecretLevels)
{
    openArchiveFile({{"L1.RL2", "a"}, {"L2.RL2", "b"}});
    Run([&](MissionWizard&) {
        click("NextBtn");
        EXPECT_EQ(page(), 1);
        EXPECT_TRUE(W<QPushButton>("BackBtn")->isEnabled());
        click("NextBtn");
        // With no secret level there is nothing to link, so page 2 is passed over, both by Next
        // here and by Back below.
        EXPECT_EQ(page(), 3);
        click("BackBtn");
        EXPECT_EQ(page(), 1);
        click("BackBtn");
        EXPECT_EQ(page(), 0);
        EXPECT_FALSE(W<QPushButton>("BackBtn")->isEnabled());
        goTo(5);
        EXPECT_FALSE(W<QPushButton>("NextBtn")->isEnabled());
        EXPECT_TRUE(W<QPushButton>("FinishBtn")->isEnabled());
        // Leaving the last page has to swap the buttons again: Finish goes off and Next comes on.
        click("BackBtn");
        EXPECT_EQ(page(), 4);
        EXPECT_FALSE(W<QPushButton>("FinishBtn")->isEnabled());
        EXPECT_TRUE(W<QPushButton>("NextBtn")->isEnabled());
        click("CancelBtn");
    });
}

TEST_F(MissionWizardTest, LevelsPageMovesAndOrdersLevels)
{
    openArchiveFile({{"L1.RL2", ""}, {"L2.RL2", ""}, {"sb.rl2", ""}, {"SA.RL2", ""}, {"L3.RL2", ""}});
    Run([&](MissionWizard&) {
        goTo(1);
        auto* regular = W<QListWidget>("RegularList");
        auto* secret = W<QListWidget>("SecretList");
        select("RegularList", 2); // sb.rl2
        EXPECT_TRUE(W<QPushButton>("MakeSecret")->isEnabled());
        click("MakeSecret");
        // The move leaves no level selected, so the button goes off until another row is picked.
        EXPECT_FALSE(W<QPushButton>("MakeSecret")->isEnabled());
        // Row 2 again: with sb.rl2 gone, SA.RL2 has moved up into its place.
        select("RegularList", 2); // SA.RL2
        click("MakeSecret");
        EXPECT_EQ(Texts(secret), QStringList({"SA.RL2", "sb.rl2"})); // sorted, case ignored
        EXPECT_EQ(Texts(regular), QStringList({"L1.RL2", "L2.RL2", "L3.RL2"}));

        // Moving a secret level back puts it at the end.
        select("SecretList", 0);
        EXPECT_TRUE(W<QPushButton>("NotASecret")->isEnabled());
        click("NotASecret");
        EXPECT_FALSE(W<QPushButton>("NotASecret")->isEnabled());
        EXPECT_EQ(Texts(regular), QStringList({"L1.RL2", "L2.RL2", "L3.RL2", "SA.RL2"}));

        // Up and down move the selected level; the ends and no selection do nothing.
        auto* spin = W<gui::UpDownButtons>("SpinButton1");
        select("RegularList", 3);
        // The selection travels with the level, so the second press moves the same one: SA.RL2
        // goes from row 3 to row 2 and then to row 1.
        spin->upButton()->click();
        spin->upButton()->click();
        EXPECT_EQ(Texts(regular), QStringList({"L1.RL2", "SA.RL2", "L2.RL2", "L3.RL2"}));
        EXPECT_EQ(regular->currentRow(), 1);
        spin->upButton()->click();
        // SA.RL2 is already at the top after the press before, so this one must change nothing.
        spin->upButton()->click();
        EXPECT_EQ(Texts(regular), QStringList({"SA.RL2", "L1.RL2", "L2.RL2", "L3.RL2"}));
        select("RegularList", 3);
        spin->downButton()->click();
        EXPECT_EQ(Texts(regular), QStringList({"SA.RL2", "L1.RL2", "L2.RL2", "L3.RL2"}));
        // Clearing the selection differs from moving to another row: the buttons must go by what
        // is selected, so the press that follows has no effect.
        regular->clearSelection();
        spin->upButton()->click();
        EXPECT_EQ(Texts(regular), QStringList({"SA.RL2", "L1.RL2", "L2.RL2", "L3.RL2"}));
        click("CancelBtn");
    });
    // Cancel keeps the answers for the Briefing Wizard.
    EXPECT_EQ(svc.session.info.longName, "MYMSN mission");
}

TEST_F(MissionWizardTest, LinkingPageLinksAndKeepsLinksOnReentry)
{
    openArchiveFile({{"L1.RL2", ""}, {"L2.RL2", ""}, {"S1.RL2", ""}, {"S2.RL2", ""}});
    Run([&](MissionWizard&) {
        goTo(1);
        // Taking row 3 before row 2 keeps the row numbers valid, as removing the last row shifts
        // none of the others.
        select("RegularList", 3);
        click("MakeSecret");
        select("RegularList", 2);
        click("MakeSecret");
        click("NextBtn");
        ASSERT_EQ(page(), 2);
        auto* links = W<QListWidget>("RegularList2");
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2", "L2.RL2"}));
        EXPECT_EQ(Texts(W<QListWidget>("SecretCombo")), QStringList({"S1.RL2", "S2.RL2"}));

        click("SetBtn"); // no level selected: nothing
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2", "L2.RL2"}));
        select("RegularList2", 0);
        // Row 1 is S2.RL2, the second secret, so the link reads "-> 2".
        select("SecretCombo", 1);
        click("SetBtn");
        select("RegularList2", 1);
        // With no secret selected the button sets the link to 0, which stands for no link.
        W<QListWidget>("SecretCombo")->clearSelection();
        click("SetBtn");
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2 -> 2", "L2.RL2 -> 0"}));

        // Back to page 2 keeps the links, and so does re-entry by Next: a link set stays
        // while both its levels are where they were; a cleared one is gone.
        click("NextBtn");
        click("BackBtn");
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2 -> 2", "L2.RL2 -> 0"}));
        click("BackBtn");
        // Coming from page 1 builds the linking list anew. L1's link survives this, while the "->
        // 0" is not shown again.
        click("NextBtn");
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2 -> 2", "L2.RL2"}));
        // S2 back to the normal levels: L1's link to it goes.
        click("BackBtn");
        select("SecretList", 1);
        click("NotASecret");
        click("NextBtn");
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2", "L2.RL2", "S2.RL2"}));
        // Making S2.RL2 secret again puts it back in its old place, but the link dropped in
        // between does not return with it.
        click("BackBtn");
        select("RegularList", 2);
        click("MakeSecret");
        click("NextBtn");
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2", "L2.RL2"}));

        select("RegularList2", 1);
        select("SecretCombo", 0);
        click("SetBtn");
        select("RegularList2", 0);
        click("SetBtn"); // S1 still selected: both link to it
        goTo(5);
        click("FinishBtn");
    });
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    std::string text = missionText();
    // Each link gets its own line, so S1.RL2 appears twice, once for level 1 and once for level 2.
    // S2.RL2 has no link and gets no line.
    EXPECT_NE(text.find("num_levels = 2\r\nL1.RL2\r\nL2.RL2\r\nnum_secrets = 2\r\nS1.RL2,1\r\nS1.RL2,2\r\n\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(svc.session.levelTexts, (std::vector<std::string>{"L1.RL2 -> 1", "L2.RL2 -> 1"}));
}

TEST_F(MissionWizardTest, ReopeningStartsFromTheMissionFilesLevelsSecretsAndLinks)
{
    openArchiveFile({{"NEW.RL2", ""}, {"L2.RL2", ""}, {"S1.RL2", ""}, {"L1.RL2", ""}, {"S2.RL2", ""}});
    // Differs from the archive on purpose: GONE.RL2 is not in it, NEW.RL2 is missing here, and the
    // secrets stand in the opposite order to the sorted list.
    writeFile(dir.file("MYMSN.MN2"), "name = Tour\r\ntype = normal\r\nnum_levels = 3\r\nL1.RL2\r\nL2.RL2\r\n"
                                     "GONE.RL2\r\nnum_secrets = 2\r\nS2.RL2,1\r\nS1.RL2,2\r\n");
    Run([&](MissionWizard&) {
        goTo(1);
        // The file's order first, then the archive's other levels; its secrets as secrets.
        EXPECT_EQ(Texts(W<QListWidget>("RegularList")), QStringList({"L1.RL2", "L2.RL2", "NEW.RL2"}));
        EXPECT_EQ(Texts(W<QListWidget>("SecretList")), QStringList({"S1.RL2", "S2.RL2"}));
        click("NextBtn");
        // The numbers follow the sorted secret list, where S1.RL2 is 1 and S2.RL2 is 2. The file's
        // "S2.RL2,1" therefore becomes "L1.RL2 -> 2".
        EXPECT_EQ(Texts(W<QListWidget>("RegularList2")), QStringList({"L1.RL2 -> 2", "L2.RL2 -> 1", "NEW.RL2"}));
        goTo(5);
        click("FinishBtn");
    });
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    const std::string text = missionText();
    // The secrets are written in the order of the levels that lead to them, so S2.RL2 comes first.
    // The count stays at 3 because NEW.RL2 comes in as GONE.RL2 drops out.
    EXPECT_NE(text.find("num_levels = 3\r\nL1.RL2\r\nL2.RL2\r\nNEW.RL2\r\nnum_secrets = 2\r\nS2.RL2,1\r\nS1.RL2,2\r\n"),
              std::string::npos)
        << text;
}

TEST_F(MissionWizardTest, ModeRulesFollowTheSupportedGames)
{
    openArchiveFile({});
    Run([&](MissionWizard&) {
        goTo(4);
        click("CanFlagBox");
        for (const char* box : {"FlagBox", "HoardBox", "TeamHoardBox"})
            EXPECT_TRUE(W<QCheckBox>(box)->isEnabled()) << box;
        click("HoardBox");
        click("FlagBox");
        click("CanCoOpBox");
        click("CoOpBox");
        EXPECT_TRUE(W<QCheckBox>("CoOpBox")->isChecked());
        // Taking the support away must both disable and untick its three boxes. CoOpBox hangs on
        // CanCoOpBox and keeps its tick.
        click("CanFlagBox");
        for (const char* box : {"FlagBox", "HoardBox", "TeamHoardBox"}) {
            EXPECT_FALSE(W<QCheckBox>(box)->isEnabled()) << box;
            EXPECT_FALSE(W<QCheckBox>(box)->isChecked()) << box;
        }
        EXPECT_TRUE(W<QCheckBox>("CoOpBox")->isChecked());
        click("CanCoOpBox");
        EXPECT_FALSE(W<QCheckBox>("CoOpBox")->isEnabled());
        EXPECT_FALSE(W<QCheckBox>("CoOpBox")->isChecked());
        // Support given back enables the box again but does not bring back the old tick, hence
        // "coop = no" in the file.
        click("CanCoOpBox");
        EXPECT_TRUE(W<QCheckBox>("CoOpBox")->isEnabled());
        EXPECT_FALSE(W<QCheckBox>("CoOpBox")->isChecked());
        click("AnarchyBox");
        goTo(5);
        click("FinishBtn");
    });
    std::string text = missionText();
    EXPECT_NE(text.find("coop = no\r\nanarchy = yes\r\n"), std::string::npos) << text;
    // A mode whose support box is off is written as "unsupported" and not as "no".
    EXPECT_NE(text.find("capture_flag = unsupported\r\n"), std::string::npos) << text;
    // With no levels the count is 0 and no num_secrets line is written at all.
    EXPECT_NE(text.find("num_levels = 0\r\n\r\nMNX = yes\r\n"), std::string::npos) << text;
}

TEST_F(MissionWizardTest, ReadsTheMissionFileBesideTheArchive)
{
    // The extension of the file found decides the version button: .msn gives 0 and .mn2 gives 1.
    // The first name is in lower case beside MYMSN.HOG, so the search must ignore case.
    struct Case {
        const char* beside;
        int version;
    } cases[] = {{"mymsn.msn", 0}, {"MYMSN.MN2", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.beside);
        TempDir folder;
        writeFile(folder.file(c.beside), "name = Old Run\r\ntype = anarchy\r\nauthor = Ann\r\ncoop = yes\r\n"
                                         ";line one\r\n;\r\nfoo = bar\r\n");
        // The archive holds a copy with another name and type, so the fields checked below show
        // that the file beside the archive wins.
        writeFile(folder.file("MYMSN.HOG"), hogBytes({{"MYMSN.MN2", "name = inside copy\r\ntype = normal\r\n"}}));
        ASSERT_TRUE(svc.archive.openHog(folder.file("MYMSN.HOG")));
        Run([&](MissionWizard& w) {
            EXPECT_EQ(W<gui::RadioGroup>("DescentVersion")->itemIndex(), c.version);
            EXPECT_EQ(W<gui::RadioGroup>("MsnType")->itemIndex(), 1);
            EXPECT_EQ(W<QLineEdit>("MsnLongName")->text(), "Old Run");
            EXPECT_EQ(W<QLineEdit>("RealNameBox")->text(), "Ann");
            // Each comment line loses its ";" and ends in a line break, so the bare ";" becomes an
            // empty second line.
            EXPECT_EQ(W<QPlainTextEdit>("CommentsBox")->toPlainText(), "line one\n\n");
            EXPECT_TRUE(W<QCheckBox>("CanCoOpBox")->isChecked());
            EXPECT_TRUE(W<QCheckBox>("CoOpBox")->isChecked());
            EXPECT_TRUE(W<QCheckBox>("CoOpBox")->isEnabled());
            EXPECT_FALSE(W<QCheckBox>("NormalBox")->isChecked());
            // The helpers search the fixture's wizard, so it has to be the dialog that is open.
            EXPECT_EQ(&w, &wizard);
            goTo(5);
            click("FinishBtn");
        });
        // Written back under its own name: both comment lines and the unknown line kept.
        const std::string text = readFile(folder.file(c.beside));
        EXPECT_EQ(text.rfind("name = Old Run\r\ntype = anarchy\r\n", 0), 0u) << text;
        EXPECT_NE(text.find("multi_author = no\r\n;line one\r\n;\r\n\r\nother_data = yes\r\nfoo = bar\r\n"),
                  std::string::npos)
            << text;
    }
    EXPECT_TRUE(svc.recorder.messages.empty());
}

TEST_F(MissionWizardTest, UnrecognisedTypeInTheArchivesCopyShowsTheMessage)
{
    // No mission file lies beside the archive, so the wizard has to read this inner copy. Its
    // unknown type must not stop the name from being taken.
    openArchiveFile({{"MYMSN.MSN", "name = Inner\r\ntype = sometimes\r\n"}});
    Run([&](MissionWizard&) {
        EXPECT_EQ(W<QLineEdit>("MsnLongName")->text(), "Inner");
        EXPECT_EQ(W<gui::RadioGroup>("DescentVersion")->itemIndex(), 0);
        click("CancelBtn");
    });
    EXPECT_EQ(svc.recorder.messages, std::vector<std::string>{"sometimes not recognized as a valid level type."});
    // The extracted temporary copy is gone. Other programs' temporary files come and go
    // meanwhile: one that vanishes while it is looked at is not ours.
    for (const auto& f : std::filesystem::directory_iterator(tempFolder())) {
        if (f.path().filename().string().rfind("TKM", 0) != 0)
            continue;
        // A file that can no longer be opened gives an empty body, which differs from the text
        // below and so passes.
        std::ifstream in(f.path(), std::ios::binary);
        const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(body, "name = Inner\r\ntype = sometimes\r\n") << f.path();
    }
}

TEST_F(MissionWizardTest, VertigoFinishWithAutoSaveStoresTheCopyAndHandsOver)
{
    openArchiveFile({{"L1.RL2", "lvl"}, {"SONG.HMP", "m"}});
    Run([&](MissionWizard&) {
        W<gui::RadioGroup>("DescentVersion")->button(2)->click();
        W<QLineEdit>("MsnLongName")->setText(QString::fromUtf8("Caf\xc3\xa9 run"));
        goTo(3);
        W<QLineEdit>("RevisionBox")->setText("1.0");
        W<QPlainTextEdit>("CommentsBox")->setPlainText("first\nsecond");
        goTo(5);
        click("FinishBtn");
    });
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    const std::string text = missionText();
    EXPECT_EQ(text.rfind("zname = Caf\xe9 run\r\ntype = normal\r\nnum_levels = 1\r\nL1.RL2\r\n\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("date = 12/21/26\r\nrevision = 1.0\r\n"), std::string::npos);
    EXPECT_NE(text.find("custom_music = yes\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 17), ";first\r\n;second\r\n");
    EXPECT_EQ(entryData("MYMSN.MN2"), text);
    EXPECT_GT(svc.directoryRefreshes, 0);
    ASSERT_EQ(svc.Seen.size(), 1u);
    EXPECT_TRUE(svc.Seen[0].active);
    EXPECT_EQ(svc.Seen[0].name, "mymsn.txb");
    EXPECT_TRUE(svc.Seen[0].showWizard);
    EXPECT_FALSE(svc.session.briefing.active);
    EXPECT_EQ(svc.reWrites, 1);
    // Before the re-write: where the mission file went, and that the next box re-writes.
    ASSERT_FALSE(svc.scripted.messages.isEmpty());
    const QString closing = svc.scripted.messages.back();
    EXPECT_TRUE(closing.contains(QStringLiteral("MYMSN.MN2"))) << closing.toStdString();
    EXPECT_TRUE(closing.contains(QStringLiteral("re-writes"))) << closing.toStdString();
    EXPECT_TRUE(svc.session.missionWritten);
    EXPECT_EQ(svc.session.info.revision, "1.0");
    EXPECT_EQ(svc.session.info.comments, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MissionWizardTest, FinishRewritesTheFileBesideInItsOwnLetterCase)
{
    openArchiveFile({});
    writeFile(dir.file("mymsn.mn2"), "name = Lower\r\ntype = normal\r\n");
    Run([&](MissionWizard&) {
        goTo(5);
        click("FinishBtn");
    });
    // Where file names are case-sensitive, writing under the archive's upper-case name would leave
    // a second file beside the first.
    EXPECT_FALSE(std::filesystem::exists(dir.file("MYMSN.MN2")));
    EXPECT_EQ(missionText("mymsn.mn2").rfind("name = Lower\r\n", 0), 0u);
    // Entries count from 1, so a result above 0 means the entry was found.
    EXPECT_GT(svc.archive.indexOf("mymsn.mn2"), 0);
}

TEST_F(MissionWizardTest, OverwriteQuestionGuardsTheArchivesCopy)
{
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        TempDir folder;
        writeFile(folder.file("MYMSN.HOG"), hogBytes({{"MYMSN.MN2", "name = old\r\ntype = normal\r\n"}}));
        ASSERT_TRUE(svc.archive.openHog(folder.file("MYMSN.HOG")));
        svc.scripted.answers = {yes};
        svc.scripted.questions.clear();
        svc.reWrites = svc.briefingHandOffs = 0;
        svc.session.missionWritten = !yes;
        Run([&](MissionWizard&) {
            W<QLineEdit>("MsnLongName")->setText("new");
            goTo(5);
            click("FinishBtn");
        });
        EXPECT_EQ(svc.scripted.questions,
                  QStringList{"You already have a mission file in your HOG.\nDo you want to overwrite it?"});
        const std::string written = readFile(folder.file("MYMSN.MN2"));
        EXPECT_EQ(written.rfind("name = new\r\n", 0), 0u);
        std::string out = folder.file("copy.out");
        ASSERT_TRUE(svc.archive.extractFile("MYMSN.MN2", out, false));
        EXPECT_EQ(readFile(out), yes ? written : "name = old\r\ntype = normal\r\n");
        EXPECT_EQ(svc.archive.entryCount(), yes ? 2 : 1);
        if (yes) {
            EXPECT_EQ(svc.archive.entry(1).name[0], StaleMarker);
        }
        EXPECT_EQ(svc.reWrites, yes ? 1 : 0);
        EXPECT_EQ(svc.briefingHandOffs, yes ? 1 : 0);
        EXPECT_EQ(svc.session.missionWritten, yes);
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
    }
}

TEST_F(MissionWizardTest, SaveDialogWhenAutoSaveIsOff)
{
    openArchiveFile({});
    // Cancelled: nothing written, no briefing, no re-write.
    svc.session.missionWritten = true;
    // An empty answer stands for a cancelled save dialog.
    svc.scripted.saveAnswers = {std::nullopt};
    Run([&](MissionWizard&) {
        goTo(5);
        // The box starts ticked, so one click turns automatic saving off.
        click("AutosaveBox");
        click("FinishBtn");
    });
    EXPECT_EQ(svc.scripted.saveFilters,
              QStringList({"Descent mission file (*.msn *.MSN)", "Descent II mission file (*.mn2 *.MN2)"}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("MYMSN.MN2")));
    EXPECT_EQ(svc.reWrites, 0);
    // Was true before the run: a cancelled save must take the flag back, although the dialog
    // itself still ends as accepted.
    EXPECT_FALSE(svc.session.missionWritten);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);

    // A chosen name without extension gets ".mn2"; an existing file is replaced only after Yes.
    writeFile(dir.file("other.mn2"), "keep");
    gui::SaveChoice taken{QString::fromStdString(dir.file("other.mn2")), 1};
    gui::SaveChoice fresh{QString::fromStdString(dir.file("fresh")), 1};
    // The dialog must come up twice: the first choice exists and its overwrite is refused, so a
    // second name is asked for.
    svc.scripted.saveAnswers = {taken, fresh};
    svc.scripted.answers = {false};
    Run([&](MissionWizard&) {
        goTo(5);
        click("AutosaveBox");
        click("FinishBtn");
    });
    EXPECT_EQ(readFile(dir.file("other.mn2")), "keep");
    EXPECT_EQ(readFile(dir.file("fresh.mn2")).rfind("name = MYMSN mission\r\n", 0), 0u);
    // The archive's entry takes the name of the chosen file, not that of the archive.
    EXPECT_GT(svc.archive.indexOf("fresh.mn2"), 0);
    EXPECT_TRUE(svc.session.missionWritten);
}

TEST_F(MissionWizardTest, BriefingChoices)
{
    struct Case {
        const char* name;
        // Each click toggles, so naming MakeBriefingBox twice turns it off and on again. The third
        // case checks that UseBriefWizBox stays unticked through that.
        std::vector<const char*> clicks; // on the finish page
        int handOffs;
        bool showWizard;
    } cases[] = {
        {"no briefing", {"MakeBriefingBox"}, 0, false},
        {"briefing without the wizard", {"UseBriefWizBox"}, 1, false},
        {"wizard off, then briefing off and on", {"UseBriefWizBox", "MakeBriefingBox", "MakeBriefingBox"}, 1, false},
    };
    // Opened once for all the rounds, so from the second round on the archive already holds a
    // mission file and the overwrite question comes up.
    openArchiveFile({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        svc.briefingHandOffs = svc.reWrites = 0;
        svc.Seen.clear();
        svc.scripted.answers = {true}; // overwrite the copy of the previous round
        Run([&](MissionWizard&) {
            goTo(5);
            for (const char* box : c.clicks)
                click(box);
            if (!W<QCheckBox>("MakeBriefingBox")->isChecked()) {
                // The choice of the wizard has no meaning without a briefing, so its box must be
                // off.
                EXPECT_FALSE(W<QCheckBox>("UseBriefWizBox")->isEnabled());
            }
            click("FinishBtn");
        });
        ASSERT_EQ(svc.briefingHandOffs, c.handOffs);
        if (c.handOffs) {
            EXPECT_EQ(svc.Seen[0].showWizard, c.showWizard);
        }
        // The re-write takes place even when no briefing was asked for.
        EXPECT_EQ(svc.reWrites, 1);
        EXPECT_TRUE(svc.session.missionWritten);
    }
}

TEST_F(MissionWizardTest, UnwritableMissionFileIsReported)
{
    openArchiveFile({});
    std::filesystem::create_directory(dir.file("MYMSN.MN2")); // a folder where the file should go
    Run([&](MissionWizard&) {
        goTo(5);
        click("FinishBtn");
    });
    ASSERT_EQ(svc.scripted.messages.size(), 1);
    EXPECT_TRUE(svc.scripted.messages[0].contains("MYMSN.MN2"));
    EXPECT_EQ(svc.archive.entryCount(), 0);
    EXPECT_EQ(svc.reWrites, 0);
    EXPECT_FALSE(svc.session.missionWritten);
}

TEST(MissionBriefingName, FromTheMissionFile)
{
    EXPECT_EQ(MissionWizard::briefingNameFor("/a/b/MYMSN.MN2"), "mymsn.txb");
    // The dot in the folder's name must not be taken for the start of the extension, and the
    // result is in lower case.
    EXPECT_EQ(MissionWizard::briefingNameFor("/a.b/Level.msn"), "level.txb");
}

} // namespace
} // namespace tarkun

namespace tarkun {
namespace {

TEST_F(MissionWizardTest, TypedAnswersAreAskedAboutBeforeCancelAndEnterPressesNext)
{
    openArchiveFile({{"L1.RL2", "a"}});
    Run([&](MissionWizard& w) {
        EXPECT_EQ(W<QPushButton>("NextBtn")->text(), QStringLiteral("&Next >"));
        EXPECT_EQ(W<QPushButton>("FinishBtn")->text(), QStringLiteral("&Finish..."));
        QTest::keyClick(&w, Qt::Key_Return);
        EXPECT_EQ(page(), 1);
        QTest::keyClicks(W<QLineEdit>("MsnLongName"), "x");
        svc.scripted.answers = {false};
        click("CancelBtn");
        EXPECT_EQ(w.result(), -1); // still open
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(w.result(), -1); // Escape asks the same (default No)
        svc.scripted.answers = {true};
        click("CancelBtn");
    });
    EXPECT_EQ(svc.scripted.questions.size(), 3);
    EXPECT_EQ(svc.scripted.questions.front(), QStringLiteral("Leave the wizard? What you typed in it is lost."));
    EXPECT_EQ(wizard.result(), QDialog::Rejected);

    // Nothing typed: Cancel closes without a question.
    svc.scripted.questions.clear();
    wizard.typing()->setTyped(false);
    Run([&](MissionWizard&) { click("CancelBtn"); });
    EXPECT_TRUE(svc.scripted.questions.isEmpty());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

} // namespace
} // namespace tarkun

namespace tarkun {
namespace {

// Every kind of answer counts as typed work, also in a control made after the wizard was built;
// the frame's own buttons (Next, Back) do not.
TEST_F(MissionWizardTest, EveryControlOfThePagesCountsAsTyped)
{
    auto* late = new QLineEdit(W<QWidget>("LevelsPage"));
    late->setObjectName(QStringLiteral("LateBox"));
    struct Action {
        const char* what;
        bool asks;
        std::function<void()> act;
    };
    const std::vector<Action> actions = {
        {"nothing but Next and Back", false, [&] { click("NextBtn"); click("BackBtn"); }},
        {"a line typed", true, [&] { QTest::keyClicks(W<QLineEdit>("MsnLongName"), "x"); }},
        {"a control made later", true, [&] { goTo(1); QTest::keyClicks(late, "x"); }},
        {"a level made secret", true, [&] { goTo(1); select("RegularList", 0); click("MakeSecret"); }},
        {"a level moved up", true, [&] { goTo(1); select("RegularList", 1); W<gui::UpDownButtons>("SpinButton1")->upButton()->click(); }},
        {"a check box", true, [&] { goTo(3); click("RFCBox"); }},
        {"the comments", true, [&] { goTo(3); QTest::keyClicks(W<QPlainTextEdit>("CommentsBox"), "c"); }},
    };
    openArchiveFile({{"L1.RL2", "a"}, {"L2.RL2", "b"}});
    for (const auto& [what, asks, act] : actions) {
        svc.scripted.questions.clear();
        svc.scripted.answers = {true};
        wizard.typing()->setTyped(false); // as a fresh show leaves it
        Run([&](MissionWizard&) {
            act();
            click("CancelBtn");
        });
        EXPECT_EQ(svc.scripted.questions.size(), asks ? 1 : 0) << what;
        EXPECT_EQ(wizard.result(), QDialog::Rejected) << what;
    }
}

} // namespace
} // namespace tarkun

namespace tarkun {
namespace {

// A wizard wider than the screen (a large scale factor on a small screen) drops its banner
// picture so that the pages and the buttons stay on the screen; where there is room it keeps it.
TEST(WizardFrame, TheBannerGivesWayOnANarrowScreen)
{
    App();
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    for (const int pageWidth : {200, screenWidth - 100}) {
        QDialog dialog;
        auto* pages = new QStackedWidget;
        auto* page = new QWidget;
        page->setMinimumWidth(pageWidth);
        pages->addWidget(page);
        QPixmap banner(120, 200);
        banner.fill(Qt::blue);
        gui::buildWizardFrame(dialog, banner, QSize(120, 200), pages, "Help", QSize(385, 254));
        dialog.show();
        QApplication::processEvents();
        const bool room = pageWidth == 200;
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Banner"))->isVisible(), room) << pageWidth;
        EXPECT_LE(dialog.frameGeometry().width(), screenWidth) << pageWidth;
        EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("FinishBtn"))->isVisible());
    }
}

} // namespace
} // namespace tarkun
