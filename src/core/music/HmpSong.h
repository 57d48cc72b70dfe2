#pragma once
// HMP songs, the music format of the Descent games: read with the rules the games' reader
// applies, and converted to a standard MIDI file the way the games convert them for their
// MIDI player.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

// What the file holds: the tracks' event bytes (each chunk without its 12-byte header) and the
// ticks-per-second figure that sets the MIDI time division.
struct HmpSong {
    int32_t tempo = 0;
    std::vector<std::string> tracks; // track 0 carries no notes; the games skip it
};

struct HmpResult {
    std::optional<HmpSong> song;
    std::string error; // why the games cannot play it; set when song is not
    explicit operator bool() const { return song.has_value(); }
};

// Reads the header and the track chunks. Fails, with the reason, on what the games refuse: a
// file that does not start "HMIMIDIP", a track count outside 1..32, a track chunk shorter than
// its header or cut by the end of the file.
HmpResult readHmp(const std::string& bytes);

struct MidiResult {
    std::string midi;  // a format 1 standard MIDI file; empty on failure
    std::string error; // why the song cannot be converted (the games cannot play it either)
    explicit operator bool() const { return error.empty(); }
};

// A format 1 MIDI file: a tempo track, then HMP tracks 1..n-1 with their events translated.
// Fails on an event the games' converter rejects: a delta time of more than four bytes, an
// event without a status byte, a system-exclusive or other 0xF0-0xFE event, an event cut by
// the end of its track.
MidiResult hmpToMidi(const std::string& bytes);

// One event of a standard MIDI file, as a reader sees it.
struct MidiEvent {
    int track = 0;      // 0-based
    uint32_t tick = 0;  // absolute, from the track's start
    uint8_t status = 0; // channel status byte or 0xFF for a meta event
    std::string data;   // the bytes after the status (for a meta event: its type, then its data)
    bool operator==(const MidiEvent&) const = default;
};

struct MidiFile {
    int format = 0;
    int division = 0; // ticks per quarter note
    int trackCount = 0;
    std::vector<MidiEvent> events; // in file order, track after track
};

// Reads a standard MIDI file (running status, meta and system-exclusive events); nothing, with
// the reason in error, when it is not one.
std::optional<MidiFile> readMidi(const std::string& bytes, std::string& error);

// "HMP song: 5 tracks, 412 notes, 2 min 31 s" and the like: what the properties tell of a song.
std::vector<std::string> describeHmp(const std::string& bytes);

} // namespace tarkun
