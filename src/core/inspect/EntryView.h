#pragma once
// What the preview shows of an entry, read and decoded in one call: the kind of view and its
// contents (an image, lines of text, a level, a song), or why there is nothing to show. The
// window only lays it out and words it.

#include "hog/HogArchive.h"
#include "level/Level.h"
#include "picture/Picture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

class GameData;

struct EntryView {
    enum class Kind : uint8_t {
        Nothing,      // no such entry: an empty view
        NoPreview,    // the entry's type has no preview
        Failed,       // message: why it cannot be shown, complete (the archive's code page)
        Unreadable,   // a briefing its decoder could not read
        Picture,      // image and the decoder's description (a picture, palette, font or texture pack)
        Bitmap,       // bytes: a Windows bitmap, for the window's image reader
        Text,         // lines; firstMegabyteOnly when the entry is longer
        Briefing,     // image: its first page; sections, pages, firstSection
        BriefingText, // text: a briefing without sections
        Level,        // level and figures
        NotLevel,     // message: readLevel's reason; damaged when it has a level's signature
        Song,         // bytes: the HMP song
        SongList,     // lines: the song list as the properties view tells it
    };

    // Entries shown as text are cut after this many bytes: a text area slows down on many
    // megabytes, and the first one is plenty to see what it is.
    static constexpr size_t TextBytes = 1024 * 1024;

    Kind kind = Kind::Nothing;
    std::string name; // the entry's name (the archive's code page)
    std::string message;
    std::string description;
    std::optional<RgbaImage> image;
    std::string bytes;
    std::string text;
    std::vector<std::string> lines;
    bool firstMegabyteOnly = false;
    int sections = 0, pages = 0, firstSection = 0;
    std::optional<Level> level;
    LevelFigures figures;
    bool damaged = false;
};

// Entry index (1..count) of the archive as the preview shows it. gameData: the player's game
// data, where fonts, palettes and backgrounds the archive lacks are looked for.
EntryView viewEntry(HogArchive& hog, int index, const GameData* gameData = nullptr);

} // namespace tarkun
