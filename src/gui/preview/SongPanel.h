#pragma once
// A song in the preview: what it holds, Export as MIDI, and a play/stop bar.

#include <QWidget>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tarkun::gui {

class Dialogs;
class MidiPlayer;

class SongPanel : public QWidget {
    Q_OBJECT
public:
    explicit SongPanel(QWidget* parent = nullptr);
    // Export asks for the file through dialogs; without them it is not offered.
    void setDialogs(Dialogs* dialogs);
    // An HMP song: its description; export and play when it converts.
    // archivePath: the archive it comes from, which an export never replaces.
    void showSong(const std::string& name, const std::string& bytes, const std::string& archivePath = {});
    // Lines only (a song list): no export, no play.
    void showLines(const std::vector<std::string>& lines);
    // Writes the song shown as MIDI to path; false, with the reason shown, when it cannot.
    bool exportMidi(const QString& path);
    void stop();

    QPlainTextEdit* text_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QLabel* status_ = nullptr;
    MidiPlayer* player_ = nullptr;

private:
    void askAndExport();
    void togglePlay();
    Dialogs* dialogs_ = nullptr;
    std::string name_;
    std::string archivePath_;
    std::string midi_;
};

} // namespace tarkun::gui
