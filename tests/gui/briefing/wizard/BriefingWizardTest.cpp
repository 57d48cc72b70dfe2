// The Briefing Wizard over a stand-in main window: real archives and gallery files on disk,
// scripted dialogs.

#include "briefing/codec/TxbCodec.h"
#include "briefing/codec/TxbEntry.h"
#include "gallery/LoadGalleries.h"
#include "gui/briefing/wizard/BriefingWizard.h"
#include "gui/gallery/GalleryBrowser.h"
#include "gui/main/MainWindowFixture.h"
#include "mission/MissionInfo.h"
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

using gui::BriefingWizard;
using test::hogBytes;
using test::EntrySpec;
using test::TempDir;
using test::writeFile;

class BriefingWizardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::guiApp(); }

    TempDir dir;
    test::FakeMainServices svc;
    BackgroundGallery backgrounds;
    std::unique_ptr<gui::GalleryBrowser> gallery;
    std::unique_ptr<BriefingWizard> wiz;

    void SetUp() override
    {
        svc.session = MissionSession{};
        svc.session.missionWritten = false;
        make();
    }
    void TearDown() override
    {
        wiz.reset();
        gallery.reset();
        svc.session = MissionSession{};
        svc.session.missionWritten = false;
    }
    void make()
    {
        wiz.reset();
        gallery = std::make_unique<gui::GalleryBrowser>(svc, backgrounds);
        wiz = std::make_unique<BriefingWizard>(svc, &svc.parent, gallery.get(), &backgrounds);
    }
    void openArchiveFile(const std::vector<EntrySpec>& entries, const std::string& name = "MYMSN.HOG")
    {
        writeFile(dir.file(name), hogBytes(entries));
        ASSERT_TRUE(svc.archive.openHog(dir.file(name)));
        svc.directoryRefreshes = 0;
    }
    void missionWith(const std::vector<std::string>& levels)
    {
        svc.session.info.longName = "Deep Trouble";
        svc.session.info.author = "Kim";
        svc.session.levelTexts = levels;
        svc.session.missionWritten = true;
    }
    // The main window's command; script drives the open wizard and its result is returned.
    void Run(const std::function<void(BriefingWizard&)>& script)
    {
        svc.scripted.execHandlers[QStringLiteral("TXBWiz")] = [&](QDialog& d) {
            d.setResult(-1);
            script(static_cast<BriefingWizard&>(d));
            return d.result();
        };
        wiz->runFromMenu();
    }
    std::string briefing(const std::string& name)
    {
        const int i = svc.archive.indexOf(name);
        if (i < 1)
            return "<missing>";
        return readTxbEntryText(svc.archive, i).value_or("<unreadable>");
    }
    bool noScratchFiles() const
    {
        return !std::filesystem::exists(dir.file("msntmp.$$$")) && !std::filesystem::exists(dir.file("msntmp2.$$$"));
    }
    static void Comment(BriefingWizard& w, int row, const QString& text)
    {
        w.levelsList_->setCurrentRow(row);
        w.commentsEdit_->setPlainText(text);
    }
};

TEST_F(BriefingWizardTest, ResetAndNavigation)
{
    openArchiveFile({{"level01.rl2", "L"}}, "MyMsn.hog");
    missionWith({"LEVEL01.RL2", "LEVEL02.RL2 -> 1"});
    wiz->mainBook_->setCurrentIndex(3);
    wiz->stars_->setChecked(true);
    wiz->eMailBox_->setChecked(false);
    wiz->timingBox_->button(1)->setChecked(true);
    wiz->reset();

    EXPECT_EQ(wiz->objectName(), QStringLiteral("TXBWiz"));
    EXPECT_EQ(wiz->windowTitle(), QStringLiteral("Briefing Wizard!"));
    EXPECT_EQ(wiz->mainBook_->currentIndex(), BriefingWizard::IntroPageNo);
    EXPECT_EQ(wiz->briefingNameBox_->text(), QStringLiteral("MyMsn.txb"));
    EXPECT_TRUE(wiz->end01_->isChecked());
    EXPECT_EQ(wiz->timingBox_->checkedButton()->text(), QStringLiteral("Show before level 1"));
    EXPECT_EQ(wiz->contentBox_->checkedButton()->text(), QStringLiteral("Normal"));
    for (QCheckBox* c : wiz->findChildren<QCheckBox*>())
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(wiz->levelsList_->count(), 2);
    EXPECT_EQ(wiz->levelsList_->item(1)->text(), QStringLiteral("LEVEL02.RL2 -> 1"));
    EXPECT_TRUE(wiz->levelsList_->isEnabled());

    // Back off, Next on, Finish off; Finish comes on with the last page.
    EXPECT_FALSE(wiz->backBtn_->isEnabled());
    EXPECT_FALSE(wiz->finishBtn_->isEnabled());
    for (int page = 1; page < BriefingWizard::PageCount; ++page) {
        EXPECT_TRUE(wiz->nextBtn_->isEnabled());
        QTest::mouseClick(wiz->nextBtn_, Qt::LeftButton);
        EXPECT_EQ(wiz->mainBook_->currentIndex(), page);
        EXPECT_TRUE(wiz->backBtn_->isEnabled());
        EXPECT_EQ(wiz->finishBtn_->isEnabled(), page == BriefingWizard::PageCount - 1);
    }
    EXPECT_FALSE(wiz->nextBtn_->isEnabled());
    wiz->goToPreviousPage();
    EXPECT_TRUE(wiz->nextBtn_->isEnabled());
    EXPECT_FALSE(wiz->finishBtn_->isEnabled());
    while (wiz->mainBook_->currentIndex() > 0)
        wiz->goToPreviousPage();
    EXPECT_FALSE(wiz->backBtn_->isEnabled());

    QTest::mouseClick(wiz->helpButton_, Qt::LeftButton);
    EXPECT_EQ(svc.helpTopics, std::vector<int>{BriefingWizard::HelpTopic});

    // Without a written mission file the comment page is off, shows nothing left over and
    // says why.
    EXPECT_TRUE(wiz->noLevelsLabel_->isHidden());
    Comment(*wiz, 0, QStringLiteral("kept"));
    wiz->storeLevelComment();
    wiz->commentsEdit_->setPlainText(QStringLiteral("left over"));
    svc.session.missionWritten = false;
    svc.session.levelTexts.clear();
    wiz->reset();
    EXPECT_FALSE(wiz->levelsList_->isEnabled());
    EXPECT_FALSE(wiz->commentsEdit_->isEnabled());
    EXPECT_EQ(wiz->levelsList_->count(), 0);
    EXPECT_TRUE(wiz->commentsEdit_->toPlainText().isEmpty());
    EXPECT_FALSE(wiz->noLevelsLabel_->isHidden());
    // Leaving the emptied comments box does not wipe a level's stored comment.
    wiz->storeLevelComment();
    std::vector<std::string> lines;
    EXPECT_TRUE(wiz->commentStore().loadText(1, lines));
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST_F(BriefingWizardTest, TheNameIsCheckedOnLeavingTheFirstPageAndARefusalKeepsTheAnswers)
{
    // The proposal is the name the games load, also for a long archive name.
    openArchiveFile({{"level01.rl2", "L1"}, {"NINECHAR.TXB", encodeTxb("old\r\n")}}, "NINECHARS.HOG");
    wiz->reset();
    EXPECT_EQ(wiz->briefingNameBox_->text(), QStringLiteral("NINECHAR.txb"));
    svc.recorder.answers = {false}; // do not overwrite the existing briefing
    Run([&](BriefingWizard& w) {
        w.briefingNameBox_->setText(QStringLiteral("thirteen.txbx"));
        w.goToNextPage();
        EXPECT_EQ(w.mainBook_->currentIndex(), BriefingWizard::IntroPageNo);
        ASSERT_EQ(svc.scripted.messages.size(), 1);
        EXPECT_EQ(svc.scripted.messageKinds.first(), QStringLiteral("warning"));
        w.briefingNameBox_->setText(QStringLiteral("NINECHAR.txb"));
        w.goToNextPage();
        EXPECT_EQ(w.mainBook_->currentIndex(), 1);
        w.stars_->setChecked(true);
        while (w.nextBtn_->isEnabled())
            w.goToNextPage();
        // No to the overwrite question: the wizard stays, with what was chosen.
        w.finishWizard();
        EXPECT_EQ(w.result(), -1);
        EXPECT_TRUE(w.stars_->isChecked());
        EXPECT_EQ(w.mainBook_->currentIndex(), BriefingWizard::PageCount - 1);
        svc.recorder.answers = {true};
        w.finishWizard();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    });
    EXPECT_NE(briefing("NINECHAR.TXB").find("$Zstars.pcx"), std::string::npos);
}

TEST_F(BriefingWizardTest, ContentPresetsAndBackgroundChoice)
{
    wiz->contentBox_->button(0)->click();
    const std::map<QCheckBox*, bool> basic = {
        {wiz->missionNameBox_, true}, {wiz->creatorBox_, true}, {wiz->commentsBox_, true}, {wiz->revisionBox_, true},
        {wiz->missionIdeaBox_, false}, {wiz->creationDateBox_, false}, {wiz->eMailBox_, false}, {wiz->webBox_, false}};
    for (const auto& [box, checked] : basic)
        EXPECT_EQ(box->isChecked(), checked) << box->text().toStdString();
    wiz->contentBox_->button(2)->click();
    for (const auto& [box, checked] : basic)
        EXPECT_TRUE(box->isChecked()) << box->text().toStdString();

    // Thumbnails check their radio buttons; custom stays off without gallery backgrounds,
    // and its thumbnail is crossed out in red.
    wiz->mainBook_->setCurrentIndex(BriefingWizard::BackgroundPageNo);
    wiz->show();
    QTest::mouseClick(wiz->starsImg_, Qt::LeftButton);
    EXPECT_TRUE(wiz->stars_->isChecked());
    QTest::mouseClick(wiz->descentImg_, Qt::LeftButton);
    EXPECT_TRUE(wiz->descent_->isChecked());
    EXPECT_FALSE(wiz->custom_->isEnabled());
    QTest::mouseClick(wiz->customImg_, Qt::LeftButton);
    EXPECT_TRUE(wiz->descent_->isChecked());
    const QImage crossed = wiz->customImg_->pixmap().toImage();
    EXPECT_EQ(crossed.pixelColor(50, 37), QColor(Qt::red));
    EXPECT_EQ(crossed.pixelColor(1, 1), QColor(Qt::red));
    wiz->hide();

    writeFile(dir.file("test.tkg"), hogBytes({{"BRIEF01.GDX", "d"}, {"BRIEF01.PCX", "low"}, {"BRIEF01B.PCX", "high"}}));
    loadGalleries(backgrounds, {dir.path().string()}, svc.recorder);
    wiz->reset();
    EXPECT_TRUE(wiz->custom_->isEnabled());
    QTest::mouseClick(wiz->customImg_, Qt::LeftButton);
    EXPECT_TRUE(wiz->custom_->isChecked());
    EXPECT_NE(wiz->customImg_->pixmap().toImage().pixelColor(50, 37), QColor(Qt::red));
}

// Every radio button says what it chooses (a screen reader and the keyboard user need it).
TEST_F(BriefingWizardTest, EveryRadioButtonHasALabel)
{
    const QList<QRadioButton*> radios = wiz->findChildren<QRadioButton*>();
    ASSERT_FALSE(radios.isEmpty());
    for (QRadioButton* r : radios)
        EXPECT_FALSE(r->text().isEmpty()) << r->objectName().toStdString();
    EXPECT_EQ(wiz->end01_->text(), QStringLiteral("end01"));
    EXPECT_EQ(wiz->custom_->text(), QStringLiteral("custom"));
}

TEST_F(BriefingWizardTest, FinishGeneratesTheBriefingWithLevelComments)
{
    openArchiveFile({{"level01.rl2", "L1"}, {"level02.rl2", "L2"}, {"level03.rl2", "L3"}});
    missionWith({"LEVEL01.RL2", "LEVEL02.RL2", "LEVEL03.RL2"});
    Run([](BriefingWizard& w) {
        Comment(w, 0, QStringLiteral("Get in.\nGet out."));
        Comment(w, 1, QStringLiteral("\nnot shown"));
        // A line break after the last line adds no empty line to the briefing.
        Comment(w, 2, QStringLiteral("Boss level.\n"));
        EXPECT_EQ(w.commentsLabel_->text(), QStringLiteral("LEVEL03.RL2"));
        w.finishWizard();
    });
    EXPECT_EQ(svc.scripted.execLog, QStringList{QStringLiteral("TXBWiz")});
    const std::string text = briefing("MYMSN.txb");
    const std::string start = "$S1\r\n$D1 end01.pcx 0 3 20 22 257 177\r\n$Zend01.pcx\r\n$T 70\r\n$C3\r\n\r\nDeep Trouble\r\n";
    EXPECT_EQ(text.substr(0, start.size()), start);
    EXPECT_NE(text.find("$F\r\n$P\r\n$C1\r\nGet in.\r\nGet out.\r\n$F\r\n\r\n$S3\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("$C1\r\nBoss level.\r\n$F\r\n\r\n\r\n$S50\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("not shown"), std::string::npos);
    EXPECT_NE(text.find("Mission file built on: 12/21/26\r\n"), std::string::npos);
    EXPECT_EQ(svc.directoryRefreshes, 1);
    EXPECT_TRUE(noScratchFiles());

    // The comments outlive the wizard's reset and another archive.
    openArchiveFile({{"level01.rl2", "L1"}}, "OTHER.HOG");
    Run([](BriefingWizard& w) {
        w.levelsList_->setCurrentRow(0);
        EXPECT_EQ(w.commentsEdit_->toPlainText(), QStringLiteral("Get in.\nGet out."));
        w.levelsList_->setCurrentRow(1);
        EXPECT_EQ(w.commentsEdit_->toPlainText(), QStringLiteral("\nnot shown"));
        w.cancelWizard();
    });
    EXPECT_EQ(svc.archive.indexOf("OTHER.txb"), -1);
}

TEST_F(BriefingWizardTest, AnExistingBriefingIsKeptOnNo)
{
    openArchiveFile({{"level01.rl2", "L1"}, {"MYMSN.TXB", encodeTxb("old\r\n")}});
    svc.recorder.answers = {false};
    Run([](BriefingWizard& w) { w.finishWizard(); });
    EXPECT_EQ(svc.recorder.questions,
              std::vector<std::string>{"You already have a briefing file.\nDo you want to overwrite it?"});
    EXPECT_EQ(svc.recorder.messages, std::vector<std::string>{"Auto-creation of briefing file aborted."});
    EXPECT_EQ(briefing("MYMSN.TXB"), "old\r\n");
    EXPECT_EQ(svc.directoryRefreshes, 0);
    EXPECT_TRUE(noScratchFiles());

    svc.recorder.answers = {true};
    Run([](BriefingWizard& w) {
        w.briefingNameBox_->setText(QStringLiteral("a/b"));
        w.finishWizard();
    });
    EXPECT_EQ(svc.scripted.messages.size(), 1);
    EXPECT_EQ(briefing("MYMSN.TXB"), "old\r\n");

    Run([](BriefingWizard& w) { w.finishWizard(); });
    EXPECT_EQ(briefing("MYMSN.TXB").substr(0, 5), "$S1\r\n");
    EXPECT_EQ(svc.directoryRefreshes, 1);
}

TEST_F(BriefingWizardTest, CustomBackgroundFromTheGallery)
{
    writeFile(dir.file("test.tkg"),
              hogBytes({{"BRIEF01.GDX", "d"}, {"BRIEF01.PCX", "low"}, {"BRIEF01B.PCX", "high"}}));
    loadGalleries(backgrounds, {dir.path().string()}, svc.recorder);
    openArchiveFile({{"level01.rl2", "L1"}});

    svc.scripted.execHandlers[QStringLiteral("GalleryForm")] = [](QDialog&) { return QDialog::Accepted; };
    Run([](BriefingWizard& w) {
        w.chooseCustomBackground();
        w.finishWizard();
    });
    const std::string text = briefing("MYMSN.txb");
    EXPECT_NE(text.find("$D1 BRIEF01.pcx 0 3 20 22 257 177\r\n$ZBRIEF01.pcx\r\n"), std::string::npos) << text;
    ASSERT_GT(svc.archive.indexOf("BRIEF01.pcx"), 0);
    ASSERT_GT(svc.archive.indexOf("BRIEF01b.pcx"), 0);
    EXPECT_EQ(svc.archive.entry(svc.archive.indexOf("BRIEF01b.pcx")).size, 4);
    EXPECT_TRUE(svc.scripted.messages.empty());

    // Cancelling the gallery browser falls back to the default picture.
    svc.scripted.execHandlers[QStringLiteral("GalleryForm")] = [](QDialog&) { return QDialog::Rejected; };
    svc.recorder.answers = {true};
    Run([](BriefingWizard& w) {
        w.chooseCustomBackground();
        w.finishWizard();
    });
    EXPECT_EQ(svc.scripted.messages, QStringList{QStringLiteral("Using default background.")});
    EXPECT_NE(briefing("MYMSN.txb").find("$Zend01.pcx\r\n"), std::string::npos);

    // A briefing abandoned at the overwrite question takes its new copies back out and
    // gives the pictures they replaced their names back.
    svc.scripted.execHandlers[QStringLiteral("GalleryForm")] = [](QDialog&) { return QDialog::Accepted; };
    svc.recorder.answers = {false};
    const int before = svc.archive.entryCount();
    Run([](BriefingWizard& w) {
        w.chooseCustomBackground();
        w.finishWizard();
    });
    std::vector<std::string> added;
    for (int i = before + 1; i <= svc.archive.entryCount(); ++i)
        added.push_back(svc.archive.entry(i).name.substr(0, 1));
    EXPECT_EQ(added, (std::vector<std::string>{"?", "?"})); // the two pictures; the briefing was never added
    ASSERT_GT(svc.archive.indexOf("BRIEF01.pcx"), 0);
    ASSERT_GT(svc.archive.indexOf("BRIEF01b.pcx"), 0);
    EXPECT_LE(svc.archive.indexOf("BRIEF01b.pcx"), before);
    const std::string archive = svc.archive.fileName();
    ASSERT_TRUE(svc.archive.openHog(archive)); // the same on disk
    EXPECT_LE(svc.archive.indexOf("BRIEF01.pcx"), before);
    EXPECT_LE(svc.archive.indexOf("BRIEF01b.pcx"), before);
    EXPECT_GT(svc.archive.indexOf("BRIEF01b.pcx"), 0);
}

TEST_F(BriefingWizardTest, MissionWizardHandOff)
{
    openArchiveFile({{"level01.rl2", "L1"}});
    missionWith({"LEVEL01.RL2"});
    svc.session.briefing = {true, "mymsn.txb", false};

    // Not shown: generated straight away under the requested name.
    wiz->runBriefingWizard();
    EXPECT_TRUE(svc.scripted.execLog.isEmpty());
    EXPECT_EQ(briefing("mymsn.txb").substr(0, 5), "$S1\r\n");
    EXPECT_FALSE(wiz->calledFromMissionWizard_);

    // Shown and cancelled: reset, then generated all the same, once.
    svc.recorder.answers = {true};
    svc.session.briefing.showWizard = true;
    svc.scripted.execHandlers[QStringLiteral("TXBWiz")] = [](QDialog& d) {
        auto& w = static_cast<BriefingWizard&>(d);
        EXPECT_TRUE(w.calledFromMissionWizard_);
        EXPECT_EQ(w.briefingNameBox_->text(), QStringLiteral("mymsn.txb"));
        w.timingBox_->button(1)->setChecked(true);
        w.briefingNameBox_->setText(QStringLiteral("lost.txb"));
        w.cancelWizard();
        return d.result();
    };
    wiz->runFromMissionWizard();
    EXPECT_EQ(svc.recorder.questions.size(), 1u);
    EXPECT_EQ(svc.archive.indexOf("lost.txb"), -1);
    EXPECT_EQ(briefing("mymsn.txb").substr(0, 10), "$S1\r\n$D1 e");
    EXPECT_EQ(briefing("mymsn.txb").find("$S2\r\n"), std::string::npos);

    // Shown and finished: Finish leaves the generating to the hand-off, which does it once.
    svc.recorder.answers = {true};
    svc.scripted.execHandlers[QStringLiteral("TXBWiz")] = [](QDialog& d) {
        auto& w = static_cast<BriefingWizard&>(d);
        w.timingBox_->button(1)->setChecked(true);
        w.finishWizard();
        return d.result();
    };
    wiz->runFromMissionWizard();
    EXPECT_EQ(svc.recorder.questions.size(), 2u);
    EXPECT_NE(briefing("mymsn.txb").find("$S2\r\n"), std::string::npos);
    EXPECT_FALSE(wiz->calledFromMissionWizard_);
    EXPECT_TRUE(noScratchFiles());
}

} // namespace
} // namespace tarkun
