#include "gui/main/MainFormFixture.h"
#include "gui/mission/TMissionMan.h"
#include "gui/mission/TRadioGroup.h"
#include "gui/mission/TUpDown.h"
#include "hog/NameHelpers.h"
#include "mission/TMissionInfo.h"
#include "support/FakeMainServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include <functional>

#include <fstream>

namespace tarkun {
namespace {

using gui::TMissionMan;
using test::HogBytes;
using test::ReadFile;
using test::TEntrySpec;
using test::TTempDir;
using test::WriteFile;

// The one application object, shared with the main window tests of this program.
QApplication& App()
{
    return test::GuiApp();
}

QStringList Texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Records what the Briefing Wizard would see when the hand-off reaches it.
struct TServices : test::TFakeMainServices {
    std::vector<TBriefingRequest> Seen;
    void RunBriefingWizard() override
    {
        TFakeMainServices::RunBriefingWizard();
        Seen.push_back(MissionAnswers.Briefing);
    }
};

class MissionWizardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { App(); }

    TTempDir dir;
    TServices svc;
    TMissionMan wizard{svc, &svc.Parent};

    void SetUp() override { MissionWritten = false; }

    void OpenArchive(const std::vector<TEntrySpec>& entries, const std::string& name = "MYMSN.HOG")
    {
        WriteFile(dir.File(name), HogBytes(entries));
        ASSERT_TRUE(svc.Archive.OpenHog(dir.File(name)));
    }

    // Runs the main window's command; script drives the open wizard, whose result is returned.
    void Run(const std::function<void(TMissionMan&)>& script)
    {
        svc.Scripted.ExecHandlers[QStringLiteral("MissionMan")] = [&](QDialog& d) {
            d.setResult(-1);
            script(static_cast<TMissionMan&>(d));
            return d.result();
        };
        wizard.RunWizard();
    }

    template <class T>
    T* W(const char* name)
    {
        T* w = wizard.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) { W<QAbstractButton>(name)->click(); }
    int Page() { return W<QStackedWidget>("Pages")->currentIndex(); }
    void Select(const char* list, int row) { W<QListWidget>(list)->setCurrentRow(row); }
    void GoTo(int page)
    {
        while (Page() < page && W<QPushButton>("NextBtn")->isEnabled())
            Click("NextBtn");
        ASSERT_EQ(Page(), page);
    }
    std::string MissionText(const std::string& name = "MYMSN.MN2") { return ReadFile(dir.File(name)); }
    std::string EntryData(const std::string& name)
    {
        std::string out = dir.File("entry.out");
        EXPECT_TRUE(svc.Archive.ExtractFile(name, out, false));
        return ReadFile(out);
    }
};

TEST_F(MissionWizardTest, OpensResetWithTheArchivesLevels)
{
    OpenArchive({{"L1.RL2", "a"}, {"README.TXT", "t"}, {"?OLD.RL2", "d"}, {"l2.rdl", "b"}, {"?X.RDL", "e"}});
    Run([&](TMissionMan& w) {
        EXPECT_EQ(w.windowTitle(), "Mission Wizard!");
        EXPECT_EQ(Page(), 0);
        EXPECT_EQ(W<gui::TRadioGroup>("DescentVersion")->ItemIndex(), 1);
        EXPECT_EQ(W<gui::TRadioGroup>("MsnType")->ItemIndex(), 0);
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
        EXPECT_FALSE(W<QCheckBox>("HoardBox")->isEnabled());
        EXPECT_FALSE(W<QCheckBox>("CoOpBox")->isEnabled());
        EXPECT_TRUE(W<QCheckBox>("AnarchyBox")->isEnabled());
        Click("HelpBtn");
        Click("CancelBtn");
    });
    EXPECT_EQ(svc.Scripted.ExecLog, QStringList{"MissionMan"});
    EXPECT_EQ(svc.HelpTopics, std::vector<int>{4000});
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_FALSE(std::filesystem::exists(dir.File("MYMSN.MN2")));
}

TEST_F(MissionWizardTest, PagesSkipTheLinkingPageWithoutSecretLevels)
{
    OpenArchive({{"L1.RL2", "a"}, {"L2.RL2", "b"}});
    Run([&](TMissionMan&) {
        Click("NextBtn");
        EXPECT_EQ(Page(), 1);
        EXPECT_TRUE(W<QPushButton>("BackBtn")->isEnabled());
        Click("NextBtn");
        EXPECT_EQ(Page(), 3);
        Click("BackBtn");
        EXPECT_EQ(Page(), 1);
        Click("BackBtn");
        EXPECT_EQ(Page(), 0);
        EXPECT_FALSE(W<QPushButton>("BackBtn")->isEnabled());
        GoTo(5);
        EXPECT_FALSE(W<QPushButton>("NextBtn")->isEnabled());
        EXPECT_TRUE(W<QPushButton>("FinishBtn")->isEnabled());
        Click("BackBtn");
        EXPECT_EQ(Page(), 4);
        EXPECT_FALSE(W<QPushButton>("FinishBtn")->isEnabled());
        EXPECT_TRUE(W<QPushButton>("NextBtn")->isEnabled());
        Click("CancelBtn");
    });
}

TEST_F(MissionWizardTest, LevelsPageMovesAndOrdersLevels)
{
    OpenArchive({{"L1.RL2", ""}, {"L2.RL2", ""}, {"sb.rl2", ""}, {"SA.RL2", ""}, {"L3.RL2", ""}});
    Run([&](TMissionMan&) {
        GoTo(1);
        auto* regular = W<QListWidget>("RegularList");
        auto* secret = W<QListWidget>("SecretList");
        Select("RegularList", 2); // sb.rl2
        EXPECT_TRUE(W<QPushButton>("MakeSecret")->isEnabled());
        Click("MakeSecret");
        EXPECT_FALSE(W<QPushButton>("MakeSecret")->isEnabled());
        Select("RegularList", 2); // SA.RL2
        Click("MakeSecret");
        EXPECT_EQ(Texts(secret), QStringList({"SA.RL2", "sb.rl2"})); // sorted, case ignored
        EXPECT_EQ(Texts(regular), QStringList({"L1.RL2", "L2.RL2", "L3.RL2"}));

        // Moving a secret level back puts it at the end.
        Select("SecretList", 0);
        EXPECT_TRUE(W<QPushButton>("NotASecret")->isEnabled());
        Click("NotASecret");
        EXPECT_FALSE(W<QPushButton>("NotASecret")->isEnabled());
        EXPECT_EQ(Texts(regular), QStringList({"L1.RL2", "L2.RL2", "L3.RL2", "SA.RL2"}));

        // Up and down move the selected level; the ends and no selection do nothing.
        auto* spin = W<gui::TUpDown>("SpinButton1");
        Select("RegularList", 3);
        spin->UpButton()->click();
        spin->UpButton()->click();
        EXPECT_EQ(Texts(regular), QStringList({"L1.RL2", "SA.RL2", "L2.RL2", "L3.RL2"}));
        EXPECT_EQ(regular->currentRow(), 1);
        spin->UpButton()->click();
        spin->UpButton()->click();
        EXPECT_EQ(Texts(regular), QStringList({"SA.RL2", "L1.RL2", "L2.RL2", "L3.RL2"}));
        Select("RegularList", 3);
        spin->DownButton()->click();
        EXPECT_EQ(Texts(regular), QStringList({"SA.RL2", "L1.RL2", "L2.RL2", "L3.RL2"}));
        regular->clearSelection();
        spin->UpButton()->click();
        EXPECT_EQ(Texts(regular), QStringList({"SA.RL2", "L1.RL2", "L2.RL2", "L3.RL2"}));
        Click("CancelBtn");
    });
    // Cancel keeps the answers for the Briefing Wizard.
    EXPECT_EQ(MissionAnswers.Info.LongName, "MYMSN mission");
}

TEST_F(MissionWizardTest, LinkingPageLinksAndKeepsLinksOnReentry)
{
    OpenArchive({{"L1.RL2", ""}, {"L2.RL2", ""}, {"S1.RL2", ""}, {"S2.RL2", ""}});
    Run([&](TMissionMan&) {
        GoTo(1);
        Select("RegularList", 3);
        Click("MakeSecret");
        Select("RegularList", 2);
        Click("MakeSecret");
        Click("NextBtn");
        ASSERT_EQ(Page(), 2);
        auto* links = W<QListWidget>("RegularList2");
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2", "L2.RL2"}));
        EXPECT_EQ(Texts(W<QListWidget>("SecretCombo")), QStringList({"S1.RL2", "S2.RL2"}));

        Click("SetBtn"); // no level selected: nothing
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2", "L2.RL2"}));
        Select("RegularList2", 0);
        Select("SecretCombo", 1);
        Click("SetBtn");
        Select("RegularList2", 1);
        W<QListWidget>("SecretCombo")->clearSelection();
        Click("SetBtn");
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2 -> 2", "L2.RL2 -> 0"}));

        // Back to page 2 keeps the links, and so does re-entry by Next: a link set stays
        // while both its levels are where they were; a cleared one is gone.
        Click("NextBtn");
        Click("BackBtn");
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2 -> 2", "L2.RL2 -> 0"}));
        Click("BackBtn");
        Click("NextBtn");
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2 -> 2", "L2.RL2"}));
        // S2 back to the normal levels: L1's link to it goes.
        Click("BackBtn");
        Select("SecretList", 1);
        Click("NotASecret");
        Click("NextBtn");
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2", "L2.RL2", "S2.RL2"}));
        Click("BackBtn");
        Select("RegularList", 2);
        Click("MakeSecret");
        Click("NextBtn");
        EXPECT_EQ(Texts(links), QStringList({"L1.RL2", "L2.RL2"}));

        Select("RegularList2", 1);
        Select("SecretCombo", 0);
        Click("SetBtn");
        Select("RegularList2", 0);
        Click("SetBtn"); // S1 still selected: both link to it
        GoTo(5);
        Click("FinishBtn");
    });
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    std::string text = MissionText();
    EXPECT_NE(text.find("num_levels = 2\r\nL1.RL2\r\nL2.RL2\r\nnum_secrets = 2\r\nS1.RL2,1\r\nS1.RL2,2\r\n\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(MissionAnswers.LevelTexts, (std::vector<std::string>{"L1.RL2 -> 1", "L2.RL2 -> 1"}));
}

TEST_F(MissionWizardTest, ReopeningStartsFromTheMissionFilesLevelsSecretsAndLinks)
{
    OpenArchive({{"NEW.RL2", ""}, {"L2.RL2", ""}, {"S1.RL2", ""}, {"L1.RL2", ""}, {"S2.RL2", ""}});
    WriteFile(dir.File("MYMSN.MN2"), "name = Tour\r\ntype = normal\r\nnum_levels = 3\r\nL1.RL2\r\nL2.RL2\r\n"
                                     "GONE.RL2\r\nnum_secrets = 2\r\nS2.RL2,1\r\nS1.RL2,2\r\n");
    Run([&](TMissionMan&) {
        GoTo(1);
        // The file's order first, then the archive's other levels; its secrets as secrets.
        EXPECT_EQ(Texts(W<QListWidget>("RegularList")), QStringList({"L1.RL2", "L2.RL2", "NEW.RL2"}));
        EXPECT_EQ(Texts(W<QListWidget>("SecretList")), QStringList({"S1.RL2", "S2.RL2"}));
        Click("NextBtn");
        EXPECT_EQ(Texts(W<QListWidget>("RegularList2")), QStringList({"L1.RL2 -> 2", "L2.RL2 -> 1", "NEW.RL2"}));
        GoTo(5);
        Click("FinishBtn");
    });
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    const std::string text = MissionText();
    EXPECT_NE(text.find("num_levels = 3\r\nL1.RL2\r\nL2.RL2\r\nNEW.RL2\r\nnum_secrets = 2\r\nS2.RL2,1\r\nS1.RL2,2\r\n"),
              std::string::npos)
        << text;
}

TEST_F(MissionWizardTest, ModeRulesFollowTheSupportedGames)
{
    OpenArchive({});
    Run([&](TMissionMan&) {
        GoTo(4);
        Click("CanFlagBox");
        for (const char* box : {"FlagBox", "HoardBox", "TeamHoardBox"})
            EXPECT_TRUE(W<QCheckBox>(box)->isEnabled()) << box;
        Click("HoardBox");
        Click("FlagBox");
        Click("CanCoOpBox");
        Click("CoOpBox");
        EXPECT_TRUE(W<QCheckBox>("CoOpBox")->isChecked());
        Click("CanFlagBox");
        for (const char* box : {"FlagBox", "HoardBox", "TeamHoardBox"}) {
            EXPECT_FALSE(W<QCheckBox>(box)->isEnabled()) << box;
            EXPECT_FALSE(W<QCheckBox>(box)->isChecked()) << box;
        }
        EXPECT_TRUE(W<QCheckBox>("CoOpBox")->isChecked());
        Click("CanCoOpBox");
        EXPECT_FALSE(W<QCheckBox>("CoOpBox")->isEnabled());
        EXPECT_FALSE(W<QCheckBox>("CoOpBox")->isChecked());
        Click("CanCoOpBox");
        EXPECT_TRUE(W<QCheckBox>("CoOpBox")->isEnabled());
        EXPECT_FALSE(W<QCheckBox>("CoOpBox")->isChecked());
        Click("AnarchyBox");
        GoTo(5);
        Click("FinishBtn");
    });
    std::string text = MissionText();
    EXPECT_NE(text.find("coop = no\r\nanarchy = yes\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("capture_flag = unsupported\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("num_levels = 0\r\n\r\nMNX = yes\r\n"), std::string::npos) << text;
}

TEST_F(MissionWizardTest, ReadsTheMissionFileBesideTheArchive)
{
    struct Case {
        const char* Beside;
        int Version;
    } cases[] = {{"mymsn.msn", 0}, {"MYMSN.MN2", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Beside);
        TTempDir folder;
        WriteFile(folder.File(c.Beside), "name = Old Run\r\ntype = anarchy\r\nauthor = Ann\r\ncoop = yes\r\n"
                                         ";line one\r\n;\r\nfoo = bar\r\n");
        WriteFile(folder.File("MYMSN.HOG"), HogBytes({{"MYMSN.MN2", "name = inside copy\r\ntype = normal\r\n"}}));
        ASSERT_TRUE(svc.Archive.OpenHog(folder.File("MYMSN.HOG")));
        Run([&](TMissionMan& w) {
            EXPECT_EQ(W<gui::TRadioGroup>("DescentVersion")->ItemIndex(), c.Version);
            EXPECT_EQ(W<gui::TRadioGroup>("MsnType")->ItemIndex(), 1);
            EXPECT_EQ(W<QLineEdit>("MsnLongName")->text(), "Old Run");
            EXPECT_EQ(W<QLineEdit>("RealNameBox")->text(), "Ann");
            EXPECT_EQ(W<QPlainTextEdit>("CommentsBox")->toPlainText(), "line one\n\n");
            EXPECT_TRUE(W<QCheckBox>("CanCoOpBox")->isChecked());
            EXPECT_TRUE(W<QCheckBox>("CoOpBox")->isChecked());
            EXPECT_TRUE(W<QCheckBox>("CoOpBox")->isEnabled());
            EXPECT_FALSE(W<QCheckBox>("NormalBox")->isChecked());
            EXPECT_EQ(&w, &wizard);
            GoTo(5);
            Click("FinishBtn");
        });
        // Written back under its own name: both comment lines and the unknown line kept.
        const std::string text = ReadFile(folder.File(c.Beside));
        EXPECT_EQ(text.rfind("name = Old Run\r\ntype = anarchy\r\n", 0), 0u) << text;
        EXPECT_NE(text.find("multi_author = no\r\n;line one\r\n;\r\n\r\nother_data = yes\r\nfoo = bar\r\n"),
                  std::string::npos)
            << text;
    }
    EXPECT_TRUE(svc.Recorder.Messages.empty());
}

TEST_F(MissionWizardTest, UnrecognisedTypeInTheArchivesCopyShowsTheMessage)
{
    OpenArchive({{"MYMSN.MSN", "name = Inner\r\ntype = sometimes\r\n"}});
    Run([&](TMissionMan&) {
        EXPECT_EQ(W<QLineEdit>("MsnLongName")->text(), "Inner");
        EXPECT_EQ(W<gui::TRadioGroup>("DescentVersion")->ItemIndex(), 0);
        Click("CancelBtn");
    });
    EXPECT_EQ(svc.Recorder.Messages, std::vector<std::string>{"sometimes not recognized as a valid level type."});
    // The extracted temporary copy is gone. Other programs' temporary files come and go
    // meanwhile: one that vanishes while it is looked at is not ours.
    for (const auto& f : std::filesystem::directory_iterator(TempFolder())) {
        if (f.path().filename().string().rfind("TKM", 0) != 0)
            continue;
        std::ifstream in(f.path(), std::ios::binary);
        const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(body, "name = Inner\r\ntype = sometimes\r\n") << f.path();
    }
}

TEST_F(MissionWizardTest, VertigoFinishWithAutoSaveStoresTheCopyAndHandsOver)
{
    OpenArchive({{"L1.RL2", "lvl"}, {"SONG.HMP", "m"}});
    Run([&](TMissionMan&) {
        W<gui::TRadioGroup>("DescentVersion")->Button(2)->click();
        W<QLineEdit>("MsnLongName")->setText(QString::fromUtf8("Caf\xc3\xa9 run"));
        GoTo(3);
        W<QLineEdit>("RevisionBox")->setText("1.0");
        W<QPlainTextEdit>("CommentsBox")->setPlainText("first\nsecond");
        GoTo(5);
        Click("FinishBtn");
    });
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    const std::string text = MissionText();
    EXPECT_EQ(text.rfind("zname = Caf\xe9 run\r\ntype = normal\r\nnum_levels = 1\r\nL1.RL2\r\n\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("date = 12/21/26\r\nrevision = 1.0\r\n"), std::string::npos);
    EXPECT_NE(text.find("custom_music = yes\r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 17), ";first\r\n;second\r\n");
    EXPECT_EQ(EntryData("MYMSN.MN2"), text);
    EXPECT_GT(svc.DirectoryRefreshes, 0);
    ASSERT_EQ(svc.Seen.size(), 1u);
    EXPECT_TRUE(svc.Seen[0].Active);
    EXPECT_EQ(svc.Seen[0].Name, "mymsn.txb");
    EXPECT_TRUE(svc.Seen[0].ShowWizard);
    EXPECT_FALSE(MissionAnswers.Briefing.Active);
    EXPECT_EQ(svc.ReWrites, 1);
    EXPECT_TRUE(MissionWritten);
    EXPECT_EQ(MissionAnswers.Info.Revision, "1.0");
    EXPECT_EQ(MissionAnswers.Info.Comments, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MissionWizardTest, FinishRewritesTheFileBesideInItsOwnLetterCase)
{
    OpenArchive({});
    WriteFile(dir.File("mymsn.mn2"), "name = Lower\r\ntype = normal\r\n");
    Run([&](TMissionMan&) {
        GoTo(5);
        Click("FinishBtn");
    });
    EXPECT_FALSE(std::filesystem::exists(dir.File("MYMSN.MN2")));
    EXPECT_EQ(MissionText("mymsn.mn2").rfind("name = Lower\r\n", 0), 0u);
    EXPECT_GT(svc.Archive.IndexOf("mymsn.mn2"), 0);
}

TEST_F(MissionWizardTest, OverwriteQuestionGuardsTheArchivesCopy)
{
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        TTempDir folder;
        WriteFile(folder.File("MYMSN.HOG"), HogBytes({{"MYMSN.MN2", "name = old\r\ntype = normal\r\n"}}));
        ASSERT_TRUE(svc.Archive.OpenHog(folder.File("MYMSN.HOG")));
        svc.Scripted.Answers = {yes};
        svc.Scripted.Questions.clear();
        svc.ReWrites = svc.BriefingHandOffs = 0;
        MissionWritten = !yes;
        Run([&](TMissionMan&) {
            W<QLineEdit>("MsnLongName")->setText("new");
            GoTo(5);
            Click("FinishBtn");
        });
        EXPECT_EQ(svc.Scripted.Questions,
                  QStringList{"You Allready have a mission file in your HOG.\nDo you want to overwrite it?"});
        const std::string written = ReadFile(folder.File("MYMSN.MN2"));
        EXPECT_EQ(written.rfind("name = new\r\n", 0), 0u);
        std::string out = folder.File("copy.out");
        ASSERT_TRUE(svc.Archive.ExtractFile("MYMSN.MN2", out, false));
        EXPECT_EQ(ReadFile(out), yes ? written : "name = old\r\ntype = normal\r\n");
        EXPECT_EQ(svc.Archive.Count, yes ? 2 : 1);
        if (yes) {
            EXPECT_EQ(svc.Archive.Entry(1).Name[0], StaleMarker);
        }
        EXPECT_EQ(svc.ReWrites, yes ? 1 : 0);
        EXPECT_EQ(svc.BriefingHandOffs, yes ? 1 : 0);
        EXPECT_EQ(MissionWritten, yes);
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
    }
}

TEST_F(MissionWizardTest, SaveDialogWhenAutoSaveIsOff)
{
    OpenArchive({});
    // Cancelled: nothing written, no briefing, no re-write.
    MissionWritten = true;
    svc.Scripted.SaveAnswers = {std::nullopt};
    Run([&](TMissionMan&) {
        GoTo(5);
        Click("AutosaveBox");
        Click("FinishBtn");
    });
    EXPECT_EQ(svc.Scripted.SaveFilters,
              QStringList({"Descent mission file (*.msn *.MSN)", "Descent II mission file (*.mn2 *.MN2)"}));
    EXPECT_FALSE(std::filesystem::exists(dir.File("MYMSN.MN2")));
    EXPECT_EQ(svc.ReWrites, 0);
    EXPECT_FALSE(MissionWritten);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);

    // A chosen name without extension gets ".mn2"; an existing file is replaced only after Yes.
    WriteFile(dir.File("other.mn2"), "keep");
    gui::TSaveChoice taken{QString::fromStdString(dir.File("other.mn2")), 1};
    gui::TSaveChoice fresh{QString::fromStdString(dir.File("fresh")), 1};
    svc.Scripted.SaveAnswers = {taken, fresh};
    svc.Scripted.Answers = {false};
    Run([&](TMissionMan&) {
        GoTo(5);
        Click("AutosaveBox");
        Click("FinishBtn");
    });
    EXPECT_EQ(ReadFile(dir.File("other.mn2")), "keep");
    EXPECT_EQ(ReadFile(dir.File("fresh.mn2")).rfind("name = MYMSN mission\r\n", 0), 0u);
    EXPECT_GT(svc.Archive.IndexOf("fresh.mn2"), 0);
    EXPECT_TRUE(MissionWritten);
}

TEST_F(MissionWizardTest, BriefingChoices)
{
    struct Case {
        const char* Name;
        std::vector<const char*> Clicks; // on the finish page
        int HandOffs;
        bool ShowWizard;
    } cases[] = {
        {"no briefing", {"MakeBriefingBox"}, 0, false},
        {"briefing without the wizard", {"UseBriefWizBox"}, 1, false},
        {"wizard off, then briefing off and on", {"UseBriefWizBox", "MakeBriefingBox", "MakeBriefingBox"}, 1, false},
    };
    OpenArchive({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        svc.BriefingHandOffs = svc.ReWrites = 0;
        svc.Seen.clear();
        svc.Scripted.Answers = {true}; // overwrite the copy of the previous round
        Run([&](TMissionMan&) {
            GoTo(5);
            for (const char* box : c.Clicks)
                Click(box);
            if (!W<QCheckBox>("MakeBriefingBox")->isChecked()) {
                EXPECT_FALSE(W<QCheckBox>("UseBriefWizBox")->isEnabled());
            }
            Click("FinishBtn");
        });
        ASSERT_EQ(svc.BriefingHandOffs, c.HandOffs);
        if (c.HandOffs) {
            EXPECT_EQ(svc.Seen[0].ShowWizard, c.ShowWizard);
        }
        EXPECT_EQ(svc.ReWrites, 1);
        EXPECT_TRUE(MissionWritten);
    }
}

TEST_F(MissionWizardTest, UnwritableMissionFileIsReported)
{
    OpenArchive({});
    std::filesystem::create_directory(dir.File("MYMSN.MN2")); // a folder where the file should go
    Run([&](TMissionMan&) {
        GoTo(5);
        Click("FinishBtn");
    });
    ASSERT_EQ(svc.Scripted.Messages.size(), 1);
    EXPECT_TRUE(svc.Scripted.Messages[0].contains("MYMSN.MN2"));
    EXPECT_EQ(svc.Archive.Count, 0);
    EXPECT_EQ(svc.ReWrites, 0);
    EXPECT_FALSE(MissionWritten);
}

TEST(MissionBriefingName, FromTheMissionFile)
{
    EXPECT_EQ(TMissionMan::BriefingNameFor("/a/b/MYMSN.MN2"), "mymsn.txb");
    EXPECT_EQ(TMissionMan::BriefingNameFor("/a.b/Level.msn"), "level.txb");
}

} // namespace
} // namespace tarkun
