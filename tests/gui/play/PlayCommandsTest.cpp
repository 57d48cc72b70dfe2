// Play in game, Install into the game and Release mission in the window, driven through the
// dialogs seam; the engine is a stub script first on PATH.

#include "gui/GuiTestApp.h"
#include "support/LevelWriter.h"
#include "gui/play/InstallDialog.h"
#include "gui/play/PlayCommands.h"
#include "gui/play/PlayWindow.h"
#include "gui/play/ReleaseDialog.h"
#include "release/MissionRelease.h"
#include "settings/Settings.h"
#include "support/FakeMainServices.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace tarkun::test {
namespace {

const std::string Level = test::writeLevel(test::twoSegmentLevel()); // a sound level: the doctor reads levels whole
const std::string Mission = "name = Trip Out\r\nnum_levels = 1\r\nL1.RL2\r\n";

// Records its arguments, waits for the test to say "go" (the game is running meanwhile),
// then prints two level errors as the engine does.
const std::string Stub = R"(#!/bin/sh
prev=""
for a in "$@"; do [ "$prev" = "-add-missions-dir" ] && dir="$a"; prev="$a"; done
printf '%s\n' "$@" > "$STUB_RECORD/args.tmp" && (cd "$dir" && find . -type f | sort) > "$STUB_RECORD/files" && mv "$STUB_RECORD/args.tmp" "$STUB_RECORD/args"
n=0; while [ ! -e "$STUB_RECORD/go" ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done
echo "similar/main/gamesave.cpp:894: segment 1 side 2 wall 3 has no child segment; removing orphan wall.  Please report this to the level author, not to the Rebirth maintainers."
echo "similar/main/gamesave.cpp:1006: Level contains bogus N_save_pof_names 0x99; ignoring  Please report this to the level author, not to the Rebirth maintainers."
)";

template <typename Done>
bool waitFor(Done done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

struct PlayFixture : ::testing::Test {
    QApplication& app = testModeApp("play-test");
    TempDir dir;
    FakeMainServices services;
    Settings settings;
    std::string record = dir.file("record");
    void SetUp() override
    {
        std::filesystem::create_directory(dir.file("bin"));
        std::filesystem::create_directory(record);
        writeFile(dir.file("bin/d2x-rebirth"), Stub);
        ::chmod(dir.file("bin/d2x-rebirth").c_str(), 0755);
        qputenv("PATH", QByteArray::fromStdString(dir.file("bin") + ":/usr/bin:/bin"));
        qputenv("STUB_RECORD", QByteArray::fromStdString(record));
        qunsetenv("TARKUN_ENGINE");
        settings.filePath = dir.file("TARKUN.INI");
        writeFile(dir.file("trip.hog"), hogBytes({{"L1.RL2", Level}}));
        writeFile(dir.file("trip.mn2"), Mission);
        writeFile(dir.file("extra.txt"), "during the game");
        ASSERT_TRUE(services.archive.openHog(dir.file("trip.hog")));
    }
};

TEST_F(PlayFixture, PlaysACopyWhileTheArchiveStaysEditableAndListsTheComplaints)
{
    gui::PlayCommands commands(services, settings, &services.parent);
    commands.playInGame();
    gui::PlayWindow& window = commands.playWindow();
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(record + "/args"); })) << services.recorder.messages.size();
    EXPECT_TRUE(window.isRunning());
    EXPECT_TRUE(window.isVisible());
    const std::string missions = window.missionsFolder();
    const std::string sub = "./tarkun-" + missions.substr(missions.find("tarkun-play.") + 12, 6);
    EXPECT_EQ(readFile(record + "/files"), sub + "/trip.hog\n" + sub + "/trip.mn2\n");
    EXPECT_EQ(readFile(record + "/args"), "-add-missions-dir\n" + missions + "\n-window\n-notitles\n");
    EXPECT_TRUE(window.pickLabel_->text().contains(QStringLiteral("Pick \"Trip Out\"")));
    // The window keeps working while the game runs: the archive can be written.
    EXPECT_TRUE(services.archive.addFile(dir.file("extra.txt")));
    writeFile(record + "/go", "");
    ASSERT_TRUE(waitFor([&] { return !window.isRunning(); }));
    EXPECT_EQ(window.findings().size(), 2u);
    EXPECT_EQ(window.findingList_->topLevelItemCount(), 2);
    EXPECT_TRUE(window.findingList_->topLevelItem(1)->text(1).contains(QStringLiteral("bogus N_save_pof_names")));
    EXPECT_FALSE(std::filesystem::exists(missions));
    EXPECT_TRUE(window.statusLabel_->text().contains(QStringLiteral("It reported 2 error(s)")));
}

TEST_F(PlayFixture, AsksForTheEngineOnceAndRemembersIt)
{
    qputenv("PATH", "/usr/bin:/bin");
    std::filesystem::rename(dir.file("bin/d2x-rebirth"), dir.file("bin/my-engine"));
    services.scripted.openAnswers.push_back(QString::fromStdString(dir.file("bin/my-engine")));
    gui::PlayCommands commands(services, settings, &services.parent);
    commands.playInGame();
    EXPECT_EQ(settings.engine2, dir.file("bin/my-engine"));
    Settings reread;
    reread.filePath = settings.filePath;
    reread.loadSettings();
    EXPECT_EQ(reread.engine2, dir.file("bin/my-engine"));
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(record + "/args"); }));
    writeFile(record + "/go", "");
    ASSERT_TRUE(waitFor([&] { return !commands.playWindow().isRunning(); }));
    // The second time nobody is asked.
    std::filesystem::remove(record + "/args");
    commands.playInGame();
    ASSERT_TRUE(waitFor([&] { return !commands.playWindow().isRunning(); }));
    EXPECT_TRUE(std::filesystem::exists(record + "/args"));
    EXPECT_TRUE(services.scripted.openAnswers.empty());
}

TEST_F(PlayFixture, ReleaseWritesTheEditedReadmeAndInstallGoesIntoTheFolder)
{
    gui::PlayCommands commands(services, settings, &services.parent);
    services.scripted.execHandlers[QStringLiteral("ReleaseDialog")] = [&](QDialog& d) {
        auto& dialog = static_cast<gui::ReleaseDialog&>(d);
        EXPECT_TRUE(dialog.summaryLabel_->text().contains(QStringLiteral("trip.hog")));
        EXPECT_TRUE(dialog.readmeEdit_->toPlainText().contains(QStringLiteral("Trip Out\n")));
        dialog.readmeEdit_->setPlainText(QStringLiteral("My own words, café"));
        dialog.zipEdit_->setText(QString::fromStdString(dir.file("out.zip")));
        dialog.writeZip();
        return dialog.result();
    };
    commands.releaseMission();
    ASSERT_TRUE(std::filesystem::exists(dir.file("out.zip"))) << services.scripted.messages.join("\n").toStdString();
    std::filesystem::create_directory(dir.file("unzipped"));
    unpackZip(dir.file("out.zip"), dir.file("unzipped"));
    EXPECT_EQ(readFile(dir.file("unzipped/trip.txt")), "My own words, caf\xe9\r\n");
    EXPECT_EQ(readFile(dir.file("unzipped/trip.mn2")), Mission);

    services.scripted.execHandlers[QStringLiteral("InstallDialog")] = [&](QDialog& d) {
        auto& dialog = static_cast<gui::InstallDialog&>(d);
        dialog.folderEdit_->setText(QString::fromStdString(dir.file("missions")));
        dialog.install();
        return dialog.result();
    };
    commands.installIntoGame();
    EXPECT_EQ(readFile(dir.file("missions/trip.mn2")), Mission);
    EXPECT_TRUE(services.scripted.messages.last().startsWith(QStringLiteral("Installed trip.hog and trip.mn2 in ")));
}

TEST_F(PlayFixture, ReleaseNamesMembersAsFilesAndNeverWritesOverTheArchive)
{
    const std::string archive = dir.file("Caf\u00e9.hog");
    writeFile(archive, readFile(dir.file("trip.hog")));
    writeFile(dir.file("Caf\u00e9.mn2"), Mission);
    ASSERT_TRUE(services.archive.openHog(archive));
    gui::PlayCommands commands(services, settings, &services.parent);
    const std::string before = readFile(archive);
    services.scripted.execHandlers[QStringLiteral("ReleaseDialog")] = [&](QDialog& d) {
        auto& dialog = static_cast<gui::ReleaseDialog&>(d);
        EXPECT_TRUE(dialog.summaryLabel_->text().contains(QString::fromUtf8("Caf\u00e9.hog (")))
            << dialog.summaryLabel_->text().toStdString();
        dialog.zipEdit_->setText(QString::fromStdString(archive));
        dialog.writeZip();
        return dialog.result();
    };
    services.scripted.answers.push_back(true);
    commands.releaseMission();
    EXPECT_EQ(readFile(archive), before);
    ASSERT_FALSE(services.scripted.messages.isEmpty());
    EXPECT_TRUE(services.scripted.messages.last().contains(QStringLiteral("is the archive itself")))
        << services.scripted.messages.last().toStdString();
}

} // namespace
} // namespace tarkun::test
