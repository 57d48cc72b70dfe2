#include "gui/preview/MidiPlayer.h"

#include <QFileInfo>
#include <QTimer>

#include <dlfcn.h>
#include <fluidsynth.h>

namespace tarkun::gui {

namespace {

// Where Debian's General MIDI sound fonts lie, the best first.
const char* const SoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf3/MuseScore_General.sf3",
};

void quiet(int, const char*, void*) {}

// The synthesiser and the sound libraries it needs (about forty) are loaded on the first
// song played, not with the program: most sessions play none.
#define TARKUN_SYNTH_CALLS(X)                                                                  \
    X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setstr) X(fluid_settings_setint) \
    X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(new_fluid_player)        \
    X(delete_fluid_player) X(fluid_player_add_mem) X(fluid_player_play) X(fluid_player_stop)  \
    X(fluid_player_get_status) X(new_fluid_audio_driver) X(delete_fluid_audio_driver)         \
    X(fluid_set_log_function)

struct SynthCalls {
#define TARKUN_SYNTH_POINTER(name) decltype(&::name) name = nullptr;
    TARKUN_SYNTH_CALLS(TARKUN_SYNTH_POINTER)
#undef TARKUN_SYNTH_POINTER
};

// Null when the library or one of its calls is missing.
const SynthCalls* synthCalls()
{
    static const SynthCalls* const calls = []() -> const SynthCalls* {
        void* library = ::dlopen("libfluidsynth.so." TARKUN_FLUIDSYNTH_SOVERSION, RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return nullptr;
        static SynthCalls loaded;
        bool complete = true;
#define TARKUN_SYNTH_LOOKUP(name)                                                     \
    loaded.name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name));      \
    complete = complete && loaded.name != nullptr;
        TARKUN_SYNTH_CALLS(TARKUN_SYNTH_LOOKUP)
#undef TARKUN_SYNTH_LOOKUP
        if (!complete)
            return nullptr;
        // It reports to stderr by default; failures reach the user through play.
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            loaded.fluid_set_log_function(level, quiet, nullptr);
        return &loaded;
    }();
    return calls;
}

} // namespace

struct MidiPlayer::Engine {
    explicit Engine(const SynthCalls& calls) : fs(calls) {}
    const SynthCalls& fs;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    ~Engine()
    {
        if (player)
            fs.fluid_player_stop(player);
        // The driver first: it calls into the synthesiser from its own thread.
        if (driver)
            fs.delete_fluid_audio_driver(driver);
        if (player)
            fs.delete_fluid_player(player);
        if (synth)
            fs.delete_fluid_synth(synth);
        if (settings)
            fs.delete_fluid_settings(settings);
    }
};

MidiPlayer::MidiPlayer(QObject* parent) : MidiPlayer(Options{}, parent) {}

MidiPlayer::MidiPlayer(Options options, QObject* parent) : QObject(parent), options_(std::move(options))
{
    poll_ = new QTimer(this);
    poll_->setInterval(200);
    connect(poll_, &QTimer::timeout, this, [this] {
        if (!isPlaying())
            stop();
    });
}

MidiPlayer::~MidiPlayer() = default;

QString MidiPlayer::soundFont() const
{
    if (!options_.soundFont.isEmpty())
        return QFileInfo(options_.soundFont).isFile() ? options_.soundFont : QString();
    for (const char* path : SoundFonts)
        if (QFileInfo(QString::fromUtf8(path)).isFile())
            return QString::fromUtf8(path);
    return {};
}

bool MidiPlayer::play(const std::string& midi, QString& why)
{
    const bool wasPlaying = engine_ != nullptr;
    engine_.reset();
    poll_->stop();
    if (wasPlaying)
        emit stopped();
    const QString font = soundFont();
    if (font.isEmpty()) {
        why = options_.soundFont.isEmpty()
                  ? tr("No General MIDI sound font is installed (the package fluid-soundfont-gm has one).")
                  : tr("The sound font %1 is not there.").arg(options_.soundFont);
        return false;
    }
    const SynthCalls* fs = synthCalls();
    if (!fs) {
        why = tr("The synthesiser cannot start.");
        return false;
    }
    auto engine = std::make_unique<Engine>(*fs);
    engine->settings = fs->new_fluid_settings();
    if (!engine->settings) {
        why = tr("The synthesiser cannot start.");
        return false;
    }
    if (!options_.audioDriver.isEmpty())
        fs->fluid_settings_setstr(engine->settings, "audio.driver", options_.audioDriver.toUtf8().constData());
    if (!options_.audioFile.isEmpty())
        fs->fluid_settings_setstr(engine->settings, "audio.file.name", options_.audioFile.toUtf8().constData());
    // The song is played once: no MIDI input, no shell, no server.
    fs->fluid_settings_setint(engine->settings, "player.reset-synth", 1);
    engine->synth = fs->new_fluid_synth(engine->settings);
    if (!engine->synth) {
        why = tr("The synthesiser cannot start.");
        return false;
    }
    if (fs->fluid_synth_sfload(engine->synth, font.toUtf8().constData(), 1) == FLUID_FAILED) {
        why = tr("The sound font %1 cannot be read.").arg(font);
        return false;
    }
    midi_ = midi;
    engine->player = fs->new_fluid_player(engine->synth);
    if (!engine->player || fs->fluid_player_add_mem(engine->player, midi_.data(), midi_.size()) != FLUID_OK) {
        why = tr("The synthesiser does not take this song.");
        return false;
    }
    engine->driver = fs->new_fluid_audio_driver(engine->settings, engine->synth);
    if (!engine->driver) {
        why = tr("No sound device can be opened: nothing can be played here. Export as MIDI still works.");
        return false;
    }
    if (fs->fluid_player_play(engine->player) != FLUID_OK) {
        why = tr("The synthesiser does not play this song.");
        return false;
    }
    engine_ = std::move(engine);
    poll_->start();
    return true;
}

void MidiPlayer::stop()
{
    if (!engine_)
        return;
    engine_.reset();
    poll_->stop();
    emit stopped();
}

bool MidiPlayer::isPlaying() const
{
    return engine_ && engine_->fs.fluid_player_get_status(engine_->player) != FLUID_PLAYER_DONE;
}

} // namespace tarkun::gui
