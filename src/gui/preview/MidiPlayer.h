#pragma once
// Plays a standard MIDI file through the software synthesiser with a General MIDI sound font.
// Without a sound device or a sound font, play fails and says which is missing.

#include <QObject>
#include <QString>
#include <memory>
#include <string>

class QTimer;

namespace tarkun::gui {

class MidiPlayer : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString soundFont;   // empty: the first General MIDI sound font installed
        QString audioDriver; // empty: the synthesiser's default; "file" writes audioFile instead
        QString audioFile;
    };
    explicit MidiPlayer(QObject* parent = nullptr);
    explicit MidiPlayer(Options options, QObject* parent = nullptr);
    ~MidiPlayer() override;

    // The sound font play uses; empty when none is installed.
    QString soundFont() const;
    // Starts midi from its beginning (stopping what plays); false with the reason in why.
    bool play(const std::string& midi, QString& why);
    void stop();
    bool isPlaying() const;

signals:
    // The song played to its end, or stop was called.
    void stopped();

private:
    struct Engine;
    Options options_;
    std::unique_ptr<Engine> engine_;
    std::string midi_; // the player reads the song from this buffer while it plays
    QTimer* poll_ = nullptr;
};

} // namespace tarkun::gui
