// Songs in the real main window's preview pane: what a song holds, Export as MIDI, the
// play/stop bar (played into a file: no sound device is needed), and a song list.

#include "gui/common/InstalledGameData.h"
#include "gui/main/MainWindowFixture.h"
#include "gui/preview/EntryPreview.h"
#include "gui/preview/MidiPlayer.h"
#include "gui/preview/SongPanel.h"
#include "music/HmpSong.h"
#include "settings/Settings.h"

#include <QDockWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

namespace tarkun::test {
namespace {

// Two tracks at 60 ticks a second: one note of 30 ticks on channel 0.
std::string shortSong()
{
    std::string s(0x308, '\0');
    s.replace(0, 8, "HMIMIDIP");
    s[0x30] = 2;
    s[0x38] = 60;
    const std::string tracks[] = {std::string("\x80\xFF\x2F\x00", 4),
                                  std::string("\x80\x90\x3C\x64\x9E\x80\x3C\x00\x80\xFF\x2F\x00", 12)};
    for (const std::string& t : tracks) {
        std::string header(12, '\0');
        header[4] = static_cast<char>(t.size() + 12);
        s += header + t;
    }
    return s;
}

class SongPreview : public MainWindowTest {
protected:
    void openSongs()
    {
        start();
        path = archive("m.hog", {{"GAME01.HMP", shortSong()},
                                 {"BAD.HMP", "HMIMIDIP"},
                                 {"DESCENT.SNG", "descent.hmp\r\ngame01.hmp\r\n"}});
        open(path);
        actionNamed(*form, "PreviewPane1")->trigger();
    }
    std::string path;
};

TEST_F(SongPreview, SongsAreDescribedExportedAndListed)
{
    openSongs();
    gui::EntryPreview& pane = *form->entryPreview();
    select({0});
    ASSERT_EQ(pane.pages_->currentWidget(), pane.song_);
    EXPECT_EQ(pane.description_->text(), "HMP song");
    EXPECT_TRUE(pane.song_->text_->toPlainText().contains("Tracks: 2")) << pane.song_->text_->toPlainText().toStdString();
    ASSERT_TRUE(pane.song_->exportButton_->isVisible());
    EXPECT_TRUE(pane.song_->playButton_->isVisible());

    const std::string out = dir.file("song.mid");
    dialogs.saveAnswers.push_back(gui::SaveChoice{QString::fromStdString(out), 0});
    pane.song_->exportButton_->click();
    std::string error;
    const std::optional<MidiFile> midi = readMidi(readFile(out), error);
    ASSERT_TRUE(midi) << error;
    EXPECT_EQ(midi->trackCount, 2);
    EXPECT_TRUE(pane.song_->status_->text().startsWith("Written to")) << pane.song_->status_->text().toStdString();

    // Never over the archive it came from.
    const std::string before = readFile(path);
    dialogs.saveAnswers.push_back(gui::SaveChoice{QString::fromStdString(path), 0});
    pane.song_->exportButton_->click();
    EXPECT_EQ(readFile(path), before);
    EXPECT_TRUE(dialogs.messages.last().contains("is the archive itself")) << dialogs.messages.last().toStdString();

    // A folder that is not there: the message names it as the user typed it (UTF-8).
    const QString missing = QString::fromStdString(dir.file("Caf\u00e9 \u00fcber/song.mid"));
    dialogs.saveAnswers.push_back(gui::SaveChoice{missing, 0});
    pane.song_->exportButton_->click();
    EXPECT_TRUE(dialogs.messages.last().contains(QString::fromUtf8("Caf\u00e9 \u00fcber")))
        << dialogs.messages.last().toStdString();
    EXPECT_TRUE(pane.song_->status_->text().contains(QString::fromUtf8("Caf\u00e9 \u00fcber")))
        << pane.song_->status_->text().toStdString();

    select({1}); // what the games refuse is said, and neither played nor exported
    EXPECT_TRUE(pane.song_->text_->toPlainText().contains("The games cannot play it"));
    EXPECT_FALSE(pane.song_->exportButton_->isVisible());
    EXPECT_FALSE(pane.song_->playButton_->isVisible());

    select({2});
    EXPECT_EQ(pane.description_->text(), "Song list");
    const QString list = pane.song_->text_->toPlainText();
    EXPECT_TRUE(list.contains("Line 1: descent.hmp (title) - not in this archive")) << list.toStdString();
    EXPECT_TRUE(list.contains("Line 2: game01.hmp (briefing) - in this archive")) << list.toStdString();
}

TEST_F(SongPreview, PlayerPlaysToTheEndOrSaysWhyNot)
{
    const std::string midi = hmpToMidi(shortSong()).midi;
    QString why;
    gui::MidiPlayer noFont({QString::fromStdString(dir.file("none.sf2")), {}, {}});
    EXPECT_FALSE(noFont.play(midi, why));
    EXPECT_TRUE(why.contains("is not there")) << why.toStdString();

    gui::MidiPlayer noDevice({{}, QStringLiteral("no-such-driver"), {}});
    if (noDevice.soundFont().isEmpty())
        GTEST_SKIP() << "no General MIDI sound font installed";
    EXPECT_FALSE(noDevice.play(midi, why));
    EXPECT_TRUE(why.contains("No sound device")) << why.toStdString();

    const std::string sound = dir.file("out.raw");
    gui::MidiPlayer player({{}, QStringLiteral("file"), QString::fromStdString(sound)});
    QSignalSpy stopped(&player, &gui::MidiPlayer::stopped);
    ASSERT_TRUE(player.play(midi, why)) << why.toStdString();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(stopped.wait(10000)); // half a second of music
    EXPECT_FALSE(player.isPlaying());
    EXPECT_GT(std::filesystem::file_size(sound), 1000u);
}

// With the player's game data (here a folder named by TARKUN_GAME_DATA), the song list tells
// which songs the game has, and a file the game also has is said to replace the game's.
TEST_F(SongPreview, GameDataTellsWhatTheGameHas)
{
    const std::string data = dir.file("d2");
    std::filesystem::create_directories(data);
    writeFile(data + "/descent2.hog", hogBytes({{"DESCENT.HMP", shortSong()}, {"DESCENT.SNG", "x"}}));
    qputenv("TARKUN_GAME_DATA", QByteArray::fromStdString(data));
    openSongs();
    qunsetenv("TARKUN_GAME_DATA");
    gui::EntryPreview& pane = *form->entryPreview();
    select({2});
    const QString list = pane.song_->text_->toPlainText();
    EXPECT_TRUE(list.contains("Line 1: descent.hmp (title) - not in this archive, present in the game's own data"))
        << list.toStdString();
    EXPECT_TRUE(list.contains("This file replaces the game's DESCENT.SNG.")) << list.toStdString();
    gui::findInstalledGameData(Settings{});
}

} // namespace
} // namespace tarkun::test
