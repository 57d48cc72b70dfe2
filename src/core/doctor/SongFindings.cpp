#include "doctor/SongFindings.h"

#include "common/UserText.h"
#include "hog/FileTypes.h"
#include "music/HmpSong.h"

#include <algorithm>

namespace tarkun {

namespace {

constexpr int32_t MostSongBytes = 8 * 1024 * 1024;

} // namespace

std::vector<DoctorSong> gatherSongs(HogArchive& hog, File& archive)
{
    std::vector<DoctorSong> songs;
    for (int i = 1; i <= hog.entryCount(); ++i) {
        const HogEntry& e = hog.entry(i);
        if (e.name.empty() || e.name[0] == StaleMarker || extensionOf(e.name) != "HMP")
            continue;
        DoctorSong song{e.name, {}};
        // A song larger than any the games ship is not read: nothing is said about it.
        if (e.size <= MostSongBytes) {
            std::string bytes(static_cast<size_t>(std::max<int32_t>(0, e.size)), '\0');
            bytes.resize(archive.readAt(e.offset, bytes.data(), bytes.size()));
            const MidiResult midi = hmpToMidi(bytes);
            song.fault = midi.error;
        }
        songs.push_back(std::move(song));
    }
    return songs;
}

void diagnoseSongs(const std::vector<DoctorSong>& songs, std::vector<Finding>& out)
{
    for (const DoctorSong& song : songs)
        if (!song.fault.empty())
            out.push_back({Severity::Error, "music.hmp-faulty", song.name, song.name, 0,
                           userText("doctor.music.hmp-faulty",
                                    "The song %1 is faulty: %2. The games' reader refuses it and the level plays "
                                    "without music.")
                               .inCodePage()
                               .arg(song.name, song.fault),
                           userText("doctor.music.hmp-faulty.advice",
                                    "Convert the song again with a tool that writes HMP files, or leave it out.")
                               .inCodePage()});
}

} // namespace tarkun
