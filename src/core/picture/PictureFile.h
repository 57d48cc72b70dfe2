#pragma once
// Decoding the entries the preview draws (pictures, palettes, fonts), reading an entry's bytes,
// and the briefing font and game of an archive.

#include "hog/FileTypes.h"
#include "hog/HogArchive.h"
#include "picture/BriefingRender.h"
#include "picture/GameFont.h"
#include "picture/Picture.h"

#include <optional>
#include <string>

namespace tarkun {

// A picture, a palette's swatches or a font's glyph sheet, as previewKindOf (FileTypes.h) names
// the kind.
PictureResult decodePicture(const std::string& name, const std::string& bytes);

// Entries larger than this are not read for a preview.
constexpr int32_t MaxPreviewBytes = 32 * 1024 * 1024;

// The data of entry index (1..count); nothing with the reason in error (an unreadable
// archive has also been reported through its feedback). The entry is read as openEntry
// reads it: from the file that was read, or not at all (the directory is read again).
std::optional<std::string> readEntryBytes(HogArchive& hog, int index, std::string& error);
// Reads entries by name (the first entry of that name, as indexOf finds it).
EntryReader archiveEntryReader(HogArchive& hog);

// The game an archive is made for, as far as its entries tell: Descent I when it holds a
// ".msn" mission or ".rdl" levels and no ".mn2" or ".rl2", Descent II otherwise.
BriefingGame briefingGameOf(const HogArchive& hog);
// "Descent I" or "Descent II".
std::string briefingGameName(BriefingGame game);

// The font a briefing is drawn with: the archive's FONT3-1.FNT (the games' briefing font)
// when it holds a readable one, the built-in font otherwise; Note says which.
struct BriefingFont {
    GameFont font;
    std::string note;
    bool exact = true; // false: not the game's own font, so its lines may break elsewhere
};
// gameRead: the player's game data, looked in when the archive lacks the font.
BriefingFont briefingFontOf(const EntryReader& read, const EntryReader& gameRead = {});
// The font the game draws a briefing with at that resolution: at 640 x 480 FONT3-1H.FNT, or
// (inexact) the low-resolution font drawn twice as large when it is not at hand.
BriefingFont briefingFontOf(const EntryReader& read, BriefingResolution resolution,
                            const EntryReader& gameRead = {});

} // namespace tarkun
