// The Briefing Wizard over a stand-in main window: real archives and gallery files on disk,
// scripted dialogs.

#include "briefing/TXBCodec.h"
#include "briefing/TXBEntry.h"
#include "gallery/LoadGalleries.h"
#include "gui/briefwiz/TTXBWiz.h"
#include "gui/gallery/TGalleryForm.h"
#include "gui/main/MainFormFixture.h"
#include "mission/TMissionInfo.h"
#include "support/FakeMainServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace tarkun {
namespace {

using gui::TTXBWiz;
using test::HogBytes;
using test::TEntrySpec;
using test::TTempDir;
using test::WriteFile;

class BriefWizTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::GuiApp(); }

    TTempDir dir;
    test::TFakeMainServices svc;
    TBackGrounds backgrounds;
    std::unique_ptr<gui::TGalleryForm> gallery;
    std::unique_ptr<TTXBWiz> wiz;

    void SetUp() override
    {
        // The mission answers live outside the fixture. They are put back before and after each
        // test, so that no test sees the levels or names of another.
        MissionAnswers = TMissionAnswers{};
        MissionWritten = false;
        Make();
    }
    void TearDown() override
    {
        // Wizard before browser, because the wizard was handed the browser's raw pointer.
        wiz.reset();
        gallery.reset();
        MissionAnswers = TMissionAnswers{};
        MissionWritten = false;
    }
    void Make()
    {
        // Has to come before the next line, which destroys the old browser that the old wizard
        // points to.
        wiz.reset();
        gallery = std::make_unique<gui::TGalleryForm>(svc, backgrounds);
        wiz = std::make_unique<TTXBWiz>(svc, &svc.Parent, gallery.get(), &backgrounds);
    }
    // Writes a real archive file and opens it. Its name also decides the proposed briefing name:
    // MYMSN.HOG becomes MYMSN.txb.
    void OpenArchive(const std::vector<TEntrySpec>& entries, const std::string& name = "MYMSN.HOG")
    {
        WriteFile(dir.File(name), HogBytes(entries));
        ASSERT_TRUE(svc.Archive.OpenHog(dir.File(name)));
    }
    // Stands for a mission file that has been written: its long name and author go into the
    // briefing, its levels fill the comment page, and MissionWritten switches that page on.
    void MissionWith(const std::vector<std::string>& levels)
    {
        MissionAnswers.Info.LongName = "Deep Trouble";
        MissionAnswers.Info.Author = "Kim";
        MissionAnswers.LevelTexts = levels;
        MissionWritten = true;
    }
    // The main window's command; script drives the open wizard and its result is returned.
    void Run(const std::function<void(TTXBWiz&)>& script)
    {
        // Looked up by the object name TXBWiz and called in place of the modal loop. As script is
        // held by reference, the handler serves the call made below.
        svc.Scripted.ExecHandlers[QStringLiteral("TXBWiz")] = [&](QDialog& d) {
            // Neither Accepted (1) nor Rejected (0), so a result still at -1 means that the wizard
            // has not been closed.
            d.setResult(-1);
            script(static_cast<TTXBWiz&>(d));
            return d.result();
        };
        wiz->BriefingWizard1Click();
    }
    // Gives back the decoded text of an entry. Indices start at 1 and an unknown name gives -1, so
    // anything below 1 counts as missing; the marker texts then show up in the failed comparison.
    std::string Briefing(const std::string& name)
    {
        const int i = svc.Archive.IndexOf(name);
        if (i < 1)
            return "<missing>";
        return ReadTXBEntryText(svc.Archive, i).value_or("<unreadable>");
    }
    // Both temporary names are looked for in the archive's own folder and must be gone after a
    // finished as well as an abandoned run.
    bool NoScratchFiles() const
    {
        return !std::filesystem::exists(dir.File("msntmp.$$$")) && !std::filesystem::exists(dir.File("msntmp2.$$$"));
    }
    // Leaves the text in the memo unstored. It is taken over when another row is chosen or the
    // wizard is finished, or by an explicit Memo1Exit().
    static void Comment(TTXBWiz& w, int row, const QString& text)
    {
        w.LevelsList->setCurrentRow(row);
        w.Memo1->setPlainText(text);
    }
};

TEST_F(BriefWizTest, ResetAndNavigation)
{
    OpenArchive({{"level01.rl2", "L"}}, "MyMsn.hog");
    MissionWith({"LEVEL01.RL2", "LEVEL02.RL2 -> 1"});
    // These four settings differ from the defaults, so Reset() has real work to do before the
    // checks that follow.
    wiz->MainBook->setCurrentIndex(3);
    wiz->stars->setChecked(true);
    wiz->EMailBox->setChecked(false);
    wiz->TimingBox->button(1)->setChecked(true);
    wiz->Reset();

    EXPECT_EQ(wiz->objectName(), QStringLiteral("TXBWiz"));
    EXPECT_EQ(wiz->windowTitle(), QStringLiteral("Briefing Wizard!"));
    EXPECT_EQ(wiz->MainBook->currentIndex(), TTXBWiz::IntroPageNo);
    // The proposal keeps the archive's mixed case and changes just the extension.
    EXPECT_EQ(wiz->BriefingNameBox->text(), QStringLiteral("MyMsn.txb"));
    EXPECT_TRUE(wiz->end01->isChecked());
    EXPECT_EQ(wiz->TimingBox->checkedButton()->text(), QStringLiteral("Show before level 1"));
    EXPECT_EQ(wiz->ContentBox->checkedButton()->text(), QStringLiteral("Normal"));
    for (QCheckBox* c : wiz->findChildren<QCheckBox*>())
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    // One row for each level text, shown as it was given, arrow included.
    EXPECT_EQ(wiz->LevelsList->count(), 2);
    EXPECT_EQ(wiz->LevelsList->item(1)->text(), QStringLiteral("LEVEL02.RL2 -> 1"));
    EXPECT_TRUE(wiz->LevelsList->isEnabled());

    // Back off, Next on, Finish off; Finish comes on with the last page.
    EXPECT_FALSE(wiz->BackBtn->isEnabled());
    EXPECT_FALSE(wiz->FinishBtn->isEnabled());
    // Starts from page 0 and clicks PageCount - 1 times. Back must be on from page 1, and Finish
    // on the last page but no earlier.
    for (int page = 1; page < TTXBWiz::PageCount; ++page) {
        EXPECT_TRUE(wiz->NextBtn->isEnabled());
        QTest::mouseClick(wiz->NextBtn, Qt::LeftButton);
        EXPECT_EQ(wiz->MainBook->currentIndex(), page);
        EXPECT_TRUE(wiz->BackBtn->isEnabled());
        EXPECT_EQ(wiz->FinishBtn->isEnabled(), page == TTXBWiz::PageCount - 1);
    }
    EXPECT_FALSE(wiz->NextBtn->isEnabled());
    wiz->BackBtnClick();
    EXPECT_TRUE(wiz->NextBtn->isEnabled());
    EXPECT_FALSE(wiz->FinishBtn->isEnabled());
    while (wiz->MainBook->currentIndex() > 0)
        wiz->BackBtnClick();
    EXPECT_FALSE(wiz->BackBtn->isEnabled());

    QTest::mouseClick(wiz->Button1, Qt::LeftButton);
    // The whole list is compared, so a second request for the same click would fail too.
    EXPECT_EQ(svc.HelpTopics, std::vector<int>{TTXBWiz::HelpTopic});

    // Without a written mission file the comment page is off, shows nothing left over and
    // says why.
    EXPECT_TRUE(wiz->NoLevelsLabel->isHidden());
    // Memo1Exit() stores "kept" for the first level. "left over" follows without being stored, so
    // Reset() must clear it from the memo when the levels are gone.
    Comment(*wiz, 0, QStringLiteral("kept"));
    wiz->Memo1Exit();
    wiz->Memo1->setPlainText(QStringLiteral("left over"));
    MissionWritten = false;
    MissionAnswers.LevelTexts.clear();
    wiz->Reset();
    EXPECT_FALSE(wiz->LevelsList->isEnabled());
    EXPECT_FALSE(wiz->Memo1->isEnabled());
    EXPECT_EQ(wiz->LevelsList->count(), 0);
    EXPECT_TRUE(wiz->Memo1->toPlainText().isEmpty());
    EXPECT_FALSE(wiz->NoLevelsLabel->isHidden());
    // Leaving the emptied memo does not wipe a level's stored comment.
    wiz->Memo1Exit();
    std::vector<std::string> lines;
    // Row 0 is text number 1. That "kept" is still there shows that emptying the memo and leaving
    // it without a chosen level both left the store alone.
    EXPECT_TRUE(wiz->TextMan().LoadText(1, lines));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST_F(BriefWizTest, TheNameIsCheckedOnLeavingTheFirstPageAndARefusalKeepsTheAnswers)
{
    // The proposal is the name the games load, also for a long archive name.
    OpenArchive({{"level01.rl2", "L1"}, {"NINECHAR.TXB", EncodeTXB("old\r\n")}}, "NINECHARS.HOG");
    wiz->Reset();
    // Nine characters are shortened to eight, NINECHARS to NINECHAR. That is also the name of the
    // briefing in the archive, so finishing will raise the overwrite question.
    EXPECT_EQ(wiz->BriefingNameBox->text(), QStringLiteral("NINECHAR.txb"));
    svc.Recorder.Answers = {false}; // do not overwrite the existing briefing
    Run([&](TTXBWiz& w) {
        // 8 + 1 + 4 = 13 characters with the four-letter extension. It is turned down with a
        // single warning, and the first page stays.
        w.BriefingNameBox->setText(QStringLiteral("thirteen.txbx"));
        w.NextBtnClick();
        EXPECT_EQ(w.MainBook->currentIndex(), TTXBWiz::IntroPageNo);
        ASSERT_EQ(svc.Scripted.Messages.size(), 1);
        EXPECT_EQ(svc.Scripted.MessageKinds.first(), QStringLiteral("warning"));
        w.BriefingNameBox->setText(QStringLiteral("NINECHAR.txb"));
        w.NextBtnClick();
        EXPECT_EQ(w.MainBook->currentIndex(), 1);
        w.stars->setChecked(true);
        // Ends on the last page, where Next is switched off.
        while (w.NextBtn->isEnabled())
            w.NextBtnClick();
        // No to the overwrite question: the wizard stays, with what was chosen.
        w.FinishBtnClick();
        // Unchanged since Run() set it: the refusal has not closed the wizard.
        EXPECT_EQ(w.result(), -1);
        EXPECT_TRUE(w.stars->isChecked());
        EXPECT_EQ(w.MainBook->currentIndex(), TTXBWiz::PageCount - 1);
        // Just the answer is changed before the second try; picture and page are those from before
        // the refusal.
        svc.Recorder.Answers = {true};
        w.FinishBtnClick();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    });
    // stars was chosen before the refusal. A wizard that had gone back to its defaults would have
    // written end01 here.
    EXPECT_NE(Briefing("NINECHAR.TXB").find("$Zstars.pcx"), std::string::npos);
}

TEST_F(BriefWizTest, ContentPresetsAndBackgroundChoice)
{
    // Button 0 is the smallest preset. The map lists what it must leave on and what it must turn
    // off.
    wiz->ContentBox->button(0)->click();
    const std::map<QCheckBox*, bool> basic = {
        {wiz->MissionNameBox, true}, {wiz->CreatorBox, true}, {wiz->CommentsBox, true}, {wiz->RevisionBox, true},
        {wiz->MissionIdeaBox, false}, {wiz->CreationDateBox, false}, {wiz->EMailBox, false}, {wiz->WebBox, false}};
    for (const auto& [box, checked] : basic)
        EXPECT_EQ(box->isChecked(), checked) << box->text().toStdString();
    // Button 2 is expected to check all the boxes in the map, whatever value the map gives for
    // button 0.
    wiz->ContentBox->button(2)->click();
    for (const auto& [box, checked] : basic)
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();

    // Thumbnails check their radio buttons; custom stays off without gallery backgrounds,
    // and its thumbnail is crossed out in red.
    wiz->MainBook->setCurrentIndex(TTXBWiz::BackgroundPageNo);
    wiz->show();
    QTest::mouseClick(wiz->starsImg, Qt::LeftButton);
    EXPECT_TRUE(wiz->stars->isChecked());
    QTest::mouseClick(wiz->DescentImg, Qt::LeftButton);
    EXPECT_TRUE(wiz->Descent->isChecked());
    EXPECT_FALSE(wiz->custom->isEnabled());
    // The custom choice is disabled, so clicking its picture must leave Descent checked.
    QTest::mouseClick(wiz->customImg, Qt::LeftButton);
    EXPECT_TRUE(wiz->Descent->isChecked());
    const QImage crossed = wiz->customImg->pixmap().toImage();
    // Both points lie on the red cross, one of them right by the top left corner. The first is
    // looked at again below, when the cross has to be gone.
    EXPECT_EQ(crossed.pixelColor(50, 37), QColor(Qt::red));
    EXPECT_EQ(crossed.pixelColor(1, 1), QColor(Qt::red));
    wiz->hide();

    // The gallery has the layout of an archive and contains one background: BRIEF01.PCX in low
    // resolution and BRIEF01B.PCX in high.
    WriteFile(dir.File("test.tkg"), HogBytes({{"BRIEF01.GDX", "d"}, {"BRIEF01.PCX", "low"}, {"BRIEF01B.PCX", "high"}}));
    LoadGalleries(backgrounds, {dir.Path().string()}, svc.Recorder);
    // Loading fills the shared background list; the wizard takes account of it on Reset(), which
    // enables the custom choice and replaces the crossed-out thumbnail.
    wiz->Reset();
    EXPECT_TRUE(wiz->custom->isEnabled());
    QTest::mouseClick(wiz->customImg, Qt::LeftButton);
    EXPECT_TRUE(wiz->custom->isChecked());
    EXPECT_NE(wiz->customImg->pixmap().toImage().pixelColor(50, 37), QColor(Qt::red));
}

TEST_F(BriefWizTest, FinishGeneratesTheBriefingWithLevelComments)
{
    OpenArchive({{"level01.rl2", "L1"}, {"level02.rl2", "L2"}, {"level03.rl2", "L3"}});
    MissionWith({"LEVEL01.RL2", "LEVEL02.RL2", "LEVEL03.RL2"});
    Run([](TTXBWiz& w) {
        // Three kinds of comment: one with ordinary lines, one that starts with an empty line and
        // is therefore left out, and one that ends in a line break.
        Comment(w, 0, QStringLiteral("Get in.\nGet out."));
        Comment(w, 1, QStringLiteral("\nnot shown"));
        // A line break after the last line adds no empty line to the briefing.
        Comment(w, 2, QStringLiteral("Boss level.\n"));
        // The label follows the selected row.
        EXPECT_EQ(w.Label6->text(), QStringLiteral("LEVEL03.RL2"));
        w.FinishBtnClick();
    });
    EXPECT_EQ(svc.Scripted.ExecLog, QStringList{QStringLiteral("TXBWiz")});
    const std::string text = Briefing("MYMSN.txb");
    // What the default answers lead to: section 1, the end01 picture and then the long name set by
    // MissionWith(), with CR LF after each line.
    const std::string start = "$S1\r\n$D1 end01.pcx 0 3 20 22 257 177\r\n$Zend01.pcx\r\n$T 70\r\n$C3\r\n\r\nDeep Trouble\r\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    // Level 1's comment is a further page of section 1, and the next section is 3. Level 2 has
    // none, as its comment starts with an empty line.
    EXPECT_NE(text.find("$F\r\n$P\r\n$C1\r\nGet in.\r\nGet out.\r\n$F\r\n\r\n$S3\r\n"), std::string::npos) << text;
    // The comment's single line is followed directly by $F, then by the closing section 50.
    EXPECT_NE(text.find("$C1\r\nBoss level.\r\n$F\r\n\r\n\r\n$S50\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("not shown"), std::string::npos);
    EXPECT_NE(text.find("Mission file built on: 12/21/26\r\n"), std::string::npos);
    // One refresh for the whole run, although the wizard may touch the archive more than once.
    EXPECT_EQ(svc.DirectoryRefreshes, 1);
    EXPECT_TRUE(NoScratchFiles());

    // The comments outlive the wizard's reset and another archive.
    OpenArchive({{"level01.rl2", "L1"}}, "OTHER.HOG");
    Run([](TTXBWiz& w) {
        w.LevelsList->setCurrentRow(0);
        EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("Get in.\nGet out."));
        w.LevelsList->setCurrentRow(1);
        EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("\nnot shown"));
        w.CancelBtnClick();
    });
    // Cancelled, so the proposed name has not been added.
    EXPECT_EQ(svc.Archive.IndexOf("OTHER.txb"), -1);
}

TEST_F(BriefWizTest, AnExistingBriefingIsKeptOnNo)
{
    // Finds the stored name although its extension is in capitals and the proposal's is not, so
    // the question comes up.
    OpenArchive({{"level01.rl2", "L1"}, {"MYMSN.TXB", EncodeTXB("old\r\n")}});
    svc.Recorder.Answers = {false};
    Run([](TTXBWiz& w) { w.FinishBtnClick(); });
    EXPECT_EQ(svc.Recorder.Questions,
              std::vector<std::string>{"You Allready have a briefing file.\nDo you want to overwrite it?"});
    EXPECT_EQ(svc.Recorder.Messages, std::vector<std::string>{"Auto-creation of briefing file aborted."});
    EXPECT_EQ(Briefing("MYMSN.TXB"), "old\r\n");
    // The archive is as it was, so there is nothing to list again.
    EXPECT_EQ(svc.DirectoryRefreshes, 0);
    EXPECT_TRUE(NoScratchFiles());

    // The answer would allow overwriting, but a name with a slash is refused first. One message
    // appears and the old text stays.
    svc.Recorder.Answers = {true};
    Run([](TTXBWiz& w) {
        w.BriefingNameBox->setText(QStringLiteral("a/b"));
        w.FinishBtnClick();
    });
    EXPECT_EQ(svc.Scripted.Messages.size(), 1);
    EXPECT_EQ(Briefing("MYMSN.TXB"), "old\r\n");

    // Works without typing a name, because starting from the menu puts the proposal back in place
    // of "a/b".
    Run([](TTXBWiz& w) { w.FinishBtnClick(); });
    EXPECT_EQ(Briefing("MYMSN.TXB").substr(0, 5), "$S1\r\n");
    // Counts all the runs of this test; the two that generated nothing have added nothing.
    EXPECT_EQ(svc.DirectoryRefreshes, 1);
}

TEST_F(BriefWizTest, CustomBackgroundFromTheGallery)
{
    WriteFile(dir.File("test.tkg"),
              HogBytes({{"BRIEF01.GDX", "d"}, {"BRIEF01.PCX", "low"}, {"BRIEF01B.PCX", "high"}}));
    LoadGalleries(backgrounds, {dir.Path().string()}, svc.Recorder);
    OpenArchive({{"level01.rl2", "L1"}});

    // Closes the browser with Accepted and picks nothing itself. With one background loaded, that
    // is the one used.
    svc.Scripted.ExecHandlers[QStringLiteral("GalleryForm")] = [](QDialog&) { return QDialog::Accepted; };
    Run([](TTXBWiz& w) {
        w.customClick();
        w.FinishBtnClick();
    });
    const std::string text = Briefing("MYMSN.txb");
    EXPECT_NE(text.find("$D1 BRIEF01.pcx 0 3 20 22 257 177\r\n$ZBRIEF01.pcx\r\n"), std::string::npos) << text;
    // Both resolutions must be in the archive, although the briefing mentions the low-res name
    // alone.
    ASSERT_GT(svc.Archive.IndexOf("BRIEF01.pcx"), 0);
    ASSERT_GT(svc.Archive.IndexOf("BRIEF01b.pcx"), 0);
    // 4 bytes is the length of "high"; the low-res data "low" would give 3.
    EXPECT_EQ(svc.Archive.Entry(svc.Archive.IndexOf("BRIEF01b.pcx")).Size, 4);
    EXPECT_TRUE(svc.Scripted.Messages.empty());

    // Cancelling the gallery browser falls back to the default picture.
    svc.Scripted.ExecHandlers[QStringLiteral("GalleryForm")] = [](QDialog&) { return QDialog::Rejected; };
    // Needed because the run above has already stored a briefing of this name.
    svc.Recorder.Answers = {true};
    Run([](TTXBWiz& w) {
        w.customClick();
        w.FinishBtnClick();
    });
    EXPECT_EQ(svc.Scripted.Messages, QStringList{QStringLiteral("Using default background.")});
    EXPECT_NE(Briefing("MYMSN.txb").find("$Zend01.pcx\r\n"), std::string::npos);

    // A briefing abandoned at the overwrite question takes its new copies back out and
    // gives the pictures they replaced their names back.
    svc.Scripted.ExecHandlers[QStringLiteral("GalleryForm")] = [](QDialog&) { return QDialog::Accepted; };
    svc.Recorder.Answers = {false};
    // New entries go to the end, so this count separates the old ones from those the next run
    // adds.
    const int before = svc.Archive.Count;
    Run([](TTXBWiz& w) {
        w.customClick();
        w.FinishBtnClick();
    });
    std::vector<std::string> added;
    for (int i = before + 1; i <= svc.Archive.Count; ++i)
        added.push_back(svc.Archive.Entry(i).Name.substr(0, 1));
    // Undoing renames the new entries so that they begin with "?" and leaves them in place, at
    // before + 1 to before + 3.
    EXPECT_EQ(added, (std::vector<std::string>{"?", "?", "?"})); // two pictures and the briefing's copy
    // Tested before the upper limit, because the -1 for an unknown name would satisfy that limit
    // as well.
    ASSERT_GT(svc.Archive.IndexOf("BRIEF01.pcx"), 0);
    ASSERT_GT(svc.Archive.IndexOf("BRIEF01b.pcx"), 0);
    EXPECT_LE(svc.Archive.IndexOf("BRIEF01b.pcx"), before);
    // Copied first, since OpenHog() reloads the object that this name belongs to.
    const std::string archive = svc.Archive.FileName;
    ASSERT_TRUE(svc.Archive.OpenHog(archive)); // the same on disk
    EXPECT_LE(svc.Archive.IndexOf("BRIEF01.pcx"), before);
    EXPECT_LE(svc.Archive.IndexOf("BRIEF01b.pcx"), before);
    EXPECT_GT(svc.Archive.IndexOf("BRIEF01b.pcx"), 0);
}

TEST_F(BriefWizTest, MissionWizardHandOff)
{
    OpenArchive({{"level01.rl2", "L1"}});
    MissionWith({"LEVEL01.RL2"});
    // The wizard is not to be shown: the last value is ShowWizard, which is turned on further
    // down.
    MissionAnswers.Briefing = {true, "mymsn.txb", false};

    // Not shown: generated straight away under the requested name.
    wiz->RunBriefingWizard();
    EXPECT_TRUE(svc.Scripted.ExecLog.isEmpty());
    EXPECT_EQ(Briefing("mymsn.txb").substr(0, 5), "$S1\r\n");
    EXPECT_FALSE(wiz->CalledFromMissionWizard);

    // Shown and cancelled: reset, then generated all the same, once.
    svc.Recorder.Answers = {true};
    MissionAnswers.Briefing.ShowWizard = true;
    // Installed by hand, as Run() would go through the menu command. The changes to timing and
    // name are made to be lost: the cancel has to discard both.
    svc.Scripted.ExecHandlers[QStringLiteral("TXBWiz")] = [](QDialog& d) {
        auto& w = static_cast<TTXBWiz&>(d);
        EXPECT_TRUE(w.CalledFromMissionWizard);
        EXPECT_EQ(w.BriefingNameBox->text(), QStringLiteral("mymsn.txb"));
        w.TimingBox->button(1)->setChecked(true);
        w.BriefingNameBox->setText(QStringLiteral("lost.txb"));
        w.CancelBtnClick();
        return d.result();
    };
    wiz->RunFromMissionWizard();
    // Each generating over an existing briefing asks once, so the number of questions is the
    // number of times it was done.
    EXPECT_EQ(svc.Recorder.Questions.size(), 1u);
    EXPECT_EQ(svc.Archive.IndexOf("lost.txb"), -1);
    // The tenth character is the e of end01, so the default picture is back.
    EXPECT_EQ(Briefing("mymsn.txb").substr(0, 10), "$S1\r\n$D1 e");
    // No section 2, so the changed timing was dropped with the cancel.
    EXPECT_EQ(Briefing("mymsn.txb").find("$S2\r\n"), std::string::npos);

    // Shown and finished: Finish leaves the generating to the hand-off, which does it once.
    svc.Recorder.Answers = {true};
    svc.Scripted.ExecHandlers[QStringLiteral("TXBWiz")] = [](QDialog& d) {
        auto& w = static_cast<TTXBWiz&>(d);
        w.TimingBox->button(1)->setChecked(true);
        w.FinishBtnClick();
        return d.result();
    };
    wiz->RunFromMissionWizard();
    // The total grows by one. Generating in Finish and again in the hand-off would have made it
    // three.
    EXPECT_EQ(svc.Recorder.Questions.size(), 2u);
    // Finish keeps the changed timing, and with it comes section 2.
    EXPECT_NE(Briefing("mymsn.txb").find("$S2\r\n"), std::string::npos);
    EXPECT_FALSE(wiz->CalledFromMissionWizard);
    EXPECT_TRUE(NoScratchFiles());
}

} // namespace
} // namespace tarkun
