#include "music/HmpSong.h"

#include "common/LittleEndian.h"
#include "common/UserText.h"

#include <algorithm>
#include <cstring>

namespace tarkun {

namespace {

constexpr size_t TrackCountAt = 0x30;
constexpr size_t TempoAt = 0x38;
constexpr size_t FirstTrackAt = 0x308;
constexpr size_t TrackHeaderBytes = 12;
constexpr uint32_t MostTracks = 32;
// The microseconds per quarter note of the tempo track the conversion writes; with a time
// division of 1.6 ticks per HMP tick a quarter lasts as long as 1.6 HMP ticks.
constexpr uint32_t MidiTempo = 0x188000;

void putBe32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void putBe16(std::string& out, uint32_t v)
{
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

void putVarNumber(std::string& out, uint32_t v)
{
    char groups[5];
    int n = 0;
    groups[n++] = static_cast<char>(v & 0x7F);
    while ((v >>= 7) != 0)
        groups[n++] = static_cast<char>(0x80 | (v & 0x7F));
    while (n > 0)
        out.push_back(groups[--n]);
}

std::string trackError(size_t track, const std::string& what)
{
    return "track " + std::to_string(track) + " " + what;
}

// One HMP track's events as MIDI track bytes, end-of-track included.
bool convertTrack(const std::string& in, size_t track, std::string& out, std::string& error)
{
    const auto at = [&](size_t i) { return static_cast<uint8_t>(in[i]); };
    size_t p = 0;
    uint8_t runningStatus = 0;
    while (p < in.size()) {
        // Delta time: seven bits a byte, least significant first; the last byte has bit 7 set.
        uint32_t delta = 0;
        int shift = 0;
        size_t n = 0;
        for (;;) {
            if (p >= in.size()) {
                error = trackError(track, "ends inside a delta time");
                return false;
            }
            const uint8_t b = at(p++);
            delta |= static_cast<uint32_t>(b & 0x7F) << shift;
            shift += 7;
            ++n;
            if (b & 0x80)
                break;
            if (n == 4) {
                error = trackError(track, "has a delta time longer than four bytes");
                return false;
            }
        }
        if (p >= in.size()) {
            error = trackError(track, "ends after a delta time, without its event");
            return false;
        }
        const uint8_t status = at(p);
        if (status == 0xFF) {
            if (p + 3 > in.size()) {
                error = trackError(track, "ends inside a meta event");
                return false;
            }
            const uint8_t type = at(p + 1);
            const size_t length = at(p + 2);
            if (p + 3 + length > in.size()) {
                error = trackError(track, "ends inside a meta event");
                return false;
            }
            putVarNumber(out, delta);
            out.push_back(static_cast<char>(0xFF));
            out.push_back(static_cast<char>(type));
            putVarNumber(out, static_cast<uint32_t>(length));
            out.append(in, p + 3, length);
            p += 3 + length;
            // A meta event ends running status in a standard MIDI file.
            runningStatus = 0;
            if (type == 0x2F)
                return true;
            continue;
        }
        if (!(status & 0x80)) {
            error = trackError(track, "has an event without a status byte (running status) at byte " +
                                          std::to_string(p + TrackHeaderBytes));
            return false;
        }
        size_t length = 0;
        switch (status & 0xF0) {
        case 0x80: case 0x90: case 0xA0: case 0xB0: case 0xE0:
            length = 3;
            break;
        case 0xC0: case 0xD0:
            length = 2;
            break;
        default:
            error = trackError(track, "has a system event (0x" + std::string(1, "0123456789ABCDEF"[status >> 4]) +
                                          std::string(1, "0123456789ABCDEF"[status & 15]) +
                                          "), which the games do not play");
            return false;
        }
        if (p + length > in.size()) {
            error = trackError(track, "ends inside an event");
            return false;
        }
        putVarNumber(out, delta);
        if (status != runningStatus)
            out.push_back(static_cast<char>(status));
        out.append(in, p + 1, length - 1);
        runningStatus = status;
        p += length;
    }
    // The games' converter stops at the track's end as well; a MIDI track needs its end marker.
    out.append("\x00\xFF\x2F\x00", 4);
    return true;
}

} // namespace

HmpResult readHmp(const std::string& bytes)
{
    HmpResult r;
    if (bytes.size() < 8 || std::memcmp(bytes.data(), "HMIMIDIP", 8) != 0) {
        r.error = "it does not start with \"HMIMIDIP\": it is no HMP song";
        return r;
    }
    if (bytes.size() < TempoAt + 4) {
        r.error = "its header is cut short (" + std::to_string(bytes.size()) + " bytes)";
        return r;
    }
    const uint32_t count = le32At(bytes, TrackCountAt);
    if (count < 1 || count > MostTracks) {
        r.error = "it has " + std::to_string(count) + " tracks; the games take 1 to 32";
        return r;
    }
    HmpSong song;
    song.tempo = static_cast<int32_t>(le32At(bytes, TempoAt));
    size_t p = FirstTrackAt;
    for (uint32_t t = 0; t < count; ++t) {
        if (p + TrackHeaderBytes > bytes.size()) {
            r.error = "the file ends before track " + std::to_string(t) + " of its " + std::to_string(count);
            return r;
        }
        const uint32_t chunk = le32At(bytes, p + 4);
        if (chunk < TrackHeaderBytes || chunk > 0x7FFFFFFF) {
            r.error = trackError(t, "gives a length of " + std::to_string(static_cast<int32_t>(chunk)) +
                                        " bytes, less than its own 12-byte header");
            return r;
        }
        const size_t length = chunk - TrackHeaderBytes;
        if (length > bytes.size() - p - TrackHeaderBytes) {
            r.error = trackError(t, "is cut short: the file ends inside it");
            return r;
        }
        song.tracks.push_back(bytes.substr(p + TrackHeaderBytes, length));
        p += chunk;
    }
    r.song = std::move(song);
    return r;
}

MidiResult hmpToMidi(const std::string& bytes)
{
    MidiResult r;
    HmpResult hmp = readHmp(bytes);
    if (!hmp) {
        r.error = hmp.error;
        return r;
    }
    const HmpSong& song = *hmp.song;
    // The games write 1.6 times the HMP tempo as the ticks per quarter note, cut to 16 bits.
    const int64_t division = static_cast<int64_t>(static_cast<double>(song.tempo) * 1.6);
    if (division < 1 || division > 0x7FFF) {
        r.error = "its tempo of " + std::to_string(song.tempo) + " ticks a second gives no MIDI time division";
        return r;
    }
    std::string midi = "MThd";
    putBe32(midi, 6);
    putBe16(midi, 1);
    putBe16(midi, static_cast<uint32_t>(song.tracks.size()));
    putBe16(midi, static_cast<uint32_t>(division));
    midi += "MTrk";
    putBe32(midi, 11);
    midi.append("\x00\xFF\x51\x03", 4);
    midi.push_back(static_cast<char>((MidiTempo >> 16) & 0xFF));
    midi.push_back(static_cast<char>((MidiTempo >> 8) & 0xFF));
    midi.push_back(static_cast<char>(MidiTempo & 0xFF));
    midi.append("\x00\xFF\x2F\x00", 4);
    for (size_t t = 1; t < song.tracks.size(); ++t) {
        std::string track;
        if (!convertTrack(song.tracks[t], t, track, r.error))
            return r;
        midi += "MTrk";
        putBe32(midi, static_cast<uint32_t>(track.size()));
        midi += track;
    }
    r.midi = std::move(midi);
    return r;
}

std::optional<MidiFile> readMidi(const std::string& bytes, std::string& error)
{
    const auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const auto be32 = [&](size_t i) {
        return (static_cast<uint32_t>(at(i)) << 24) | (static_cast<uint32_t>(at(i + 1)) << 16) |
               (static_cast<uint32_t>(at(i + 2)) << 8) | at(i + 3);
    };
    if (bytes.size() < 14 || bytes.compare(0, 4, "MThd") != 0 || be32(4) < 6) {
        error = "no MIDI header";
        return std::nullopt;
    }
    MidiFile file;
    file.format = (at(8) << 8) | at(9);
    file.trackCount = (at(10) << 8) | at(11);
    file.division = (at(12) << 8) | at(13);
    size_t p = 8 + be32(4);
    for (int t = 0; t < file.trackCount; ++t) {
        if (p + 8 > bytes.size() || bytes.compare(p, 4, "MTrk") != 0) {
            error = "track " + std::to_string(t) + " is missing";
            return std::nullopt;
        }
        const size_t length = be32(p + 4);
        size_t q = p + 8;
        const size_t end = q + length;
        if (end > bytes.size()) {
            error = "track " + std::to_string(t) + " is cut short";
            return std::nullopt;
        }
        const auto varNumber = [&](uint32_t& v) {
            v = 0;
            for (int i = 0; i < 4; ++i) {
                if (q >= end)
                    return false;
                const uint8_t b = at(q++);
                v = (v << 7) | (b & 0x7F);
                if (!(b & 0x80))
                    return true;
            }
            return false;
        };
        uint32_t tick = 0;
        uint8_t running = 0;
        bool ended = false;
        while (q < end && !ended) {
            uint32_t delta = 0;
            if (!varNumber(delta)) {
                error = "track " + std::to_string(t) + " has a bad delta time";
                return std::nullopt;
            }
            tick += delta;
            if (q >= end) {
                error = "track " + std::to_string(t) + " ends after a delta time";
                return std::nullopt;
            }
            MidiEvent ev;
            ev.track = t;
            ev.tick = tick;
            uint8_t status = at(q);
            if (status & 0x80)
                ++q;
            else if (running)
                status = running;
            else {
                error = "track " + std::to_string(t) + " has running status with nothing to run on";
                return std::nullopt;
            }
            ev.status = status;
            if (status == 0xFF || status == 0xF0 || status == 0xF7) {
                if (status == 0xFF) {
                    if (q >= end) {
                        error = "track " + std::to_string(t) + " ends inside a meta event";
                        return std::nullopt;
                    }
                    ev.data.push_back(static_cast<char>(at(q++)));
                    ended = static_cast<uint8_t>(ev.data[0]) == 0x2F;
                }
                uint32_t n = 0;
                if (!varNumber(n) || n > end - q) {
                    error = "track " + std::to_string(t) + " ends inside an event";
                    return std::nullopt;
                }
                ev.data.append(bytes, q, n);
                q += n;
                running = 0;
            } else {
                const size_t n = ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) ? 1 : 2;
                if (n > end - q) {
                    error = "track " + std::to_string(t) + " ends inside an event";
                    return std::nullopt;
                }
                ev.data.assign(bytes, q, n);
                q += n;
                running = status;
            }
            file.events.push_back(std::move(ev));
        }
        if (!ended) {
            error = "track " + std::to_string(t) + " has no end-of-track event";
            return std::nullopt;
        }
        p = end;
    }
    return file;
}

std::vector<std::string> describeHmp(const std::string& bytes)
{
    std::vector<std::string> lines = {userText("properties.song.heading", "HMP song:").inCodePage(), ""};
    const HmpResult hmp = readHmp(bytes);
    if (!hmp) {
        lines.push_back(userText("music.song.unplayable", "The games cannot play it: %1.").inCodePage().arg(hmp.error));
        return lines;
    }
    const MidiResult midi = hmpToMidi(bytes);
    if (!midi) {
        lines.push_back(userText("music.song.unplayable", "The games cannot play it: %1.").inCodePage().arg(midi.error));
        return lines;
    }
    std::string error;
    const std::optional<MidiFile> file = readMidi(midi.midi, error);
    int notes = 0;
    uint32_t lastTick = 0;
    std::vector<bool> channels(16, false);
    if (file)
        for (const MidiEvent& ev : file->events) {
            lastTick = std::max(lastTick, ev.tick);
            if ((ev.status & 0xF0) == 0x90 && ev.data.size() == 2 && ev.data[1] != 0) {
                ++notes;
                channels[ev.status & 0x0F] = true;
            }
        }
    const int tracks = static_cast<int>(hmp.song->tracks.size());
    const int used = static_cast<int>(std::count(channels.begin(), channels.end(), true));
    // A MIDI quarter note lasts MidiTempo microseconds and holds 1.6 x tempo ticks.
    const int64_t division = static_cast<int64_t>(static_cast<double>(hmp.song->tempo) * 1.6);
    const int64_t seconds = division > 0 ? static_cast<int64_t>(static_cast<double>(lastTick) / static_cast<double>(division) *
                                                                MidiTempo / 1e6 + 0.5)
                                         : 0;
    lines.push_back(userText("music.song.tracks", "Tracks: %1 (the first holds no notes)").inCodePage().arg(tracks));
    lines.push_back(userText("music.song.notes", "Notes: %1 on %2 channel(s)").inCodePage().arg(notes, used));
    lines.push_back(userText("music.song.tempo", "Tempo: %1 ticks a second").inCodePage().arg(hmp.song->tempo));
    lines.push_back(userText("music.song.length", "Length: %1 min %2 s").inCodePage().arg(seconds / 60, seconds % 60));
    lines.push_back("");
    lines.push_back(userText("music.song.playable", "The games play it; render writes it as a standard MIDI file.").inCodePage());
    return lines;
}

} // namespace tarkun
