// HMP songs and song lists: any input converts or is refused with a reason, and what converts
// is a MIDI file the reader takes back whole.

#include "music/HmpSong.h"
#include "music/SongList.h"

#include <cstdlib>
#include <string>

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An HMP header is 0x308 bytes: grow short inputs into one so that the tracks are reached.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string song = bytes;
    if (song.size() < 0x308 + 12) {
        std::string header(0x308, '\0');
        header.replace(0, 8, "HMIMIDIP");
        header[0x30] = 2;
        header[0x38] = 120;
        std::string track0(12, '\0');
        track0[4] = 12;
        std::string track1(12, '\0');
        const size_t n = bytes.size() + 12;
        for (int i = 0; i < 4; ++i)
            track1[4 + static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
        song = header + track0 + track1 + bytes;
    }
    for (const std::string* input : {&bytes, &song}) {
        const MidiResult midi = hmpToMidi(*input);
        if (midi.error.empty() == midi.midi.empty())
            std::abort();
        if (midi) {
            std::string error;
            if (!readMidi(midi.midi, error))
                std::abort();
        }
        describeHmp(*input);
    }
    std::string error;
    readMidi(bytes, error);
    readSongList(bytes);
    return 0;
}
