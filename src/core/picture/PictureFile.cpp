#include "picture/PictureFile.h"

#include "common/UserText.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "picture/IffPicture.h"
#include "picture/PcxPicture.h"
#include "picture/VgaPalette.h"

namespace tarkun {

PictureResult decodePicture(const std::string& name, const std::string& bytes)
{
    switch (previewKindOf(name)) {
    case PreviewKind::Picture:
        if (asciiUpper(extensionOf(name)) == "POG")
            return pictureError(userText("picture.pog.palette",
                                         "A texture pack is drawn in its level's palette: decodeEntryPicture draws it."));
        return asciiUpper(extensionOf(name)) == "PCX" ? readPcx(bytes) : readIff(bytes);
    case PreviewKind::Palette:
        return readVgaPalette(bytes);
    case PreviewKind::Font: {
        std::string error;
        std::optional<GameFont> font = parseGameFont(bytes, error);
        if (!font)
            return pictureError(error);
        PictureResult r;
        r.image = fontSheet(*font);
        r.description = ((font->flags & GameFont::Colour)
                             ? userText("picture.font.colourDescription", "Font, characters %1 to %2, %3 pixels high, in colour").inCodePage()
                             : userText("picture.font.description", "Font, characters %1 to %2, %3 pixels high").inCodePage())
                            .arg(font->minChar, font->maxChar, font->height);
        return r;
    }
    default:
        return pictureError(userText("picture.notPicture", "%1 is not a picture, a palette or a font.").inCodePage().arg(name));
    }
}

std::optional<std::string> readEntryBytes(HogArchive& hog, int index, std::string& error)
{
    if (index < 1 || index > hog.entryCount()) {
        error = userText("picture.entry.none", "There is no such entry.").inCodePage();
        return std::nullopt;
    }
    // A copy: a changed archive is read again below, which replaces the directory.
    const HogEntry entry = hog.entry(index);
    if (entry.size < 0 || entry.size > MaxPreviewBytes) {
        error = userText("picture.entry.tooLarge", "%1 is too large to preview.").inCodePage().arg(entry.name);
        return std::nullopt;
    }
    try {
        // Checked against the file that was read: after an outside re-write the offset
        // may hold another entry's data.
        std::optional<File> file = hog.openEntry(entry);
        if (!file) {
            error = userText("picture.entry.unreadable", "%1 cannot be read from the archive %2.").inCodePage().arg(entry.name, hog.fileName());
            return std::nullopt;
        }
        std::string bytes(static_cast<size_t>(entry.size), '\0');
        const size_t got = file->readAt(entry.offset, bytes.data(), bytes.size());
        if (got < bytes.size()) {
            error = userText("picture.entry.cut", "%1 is cut short: the archive ends after %2 of its %3 bytes.").inCodePage()
                        .arg(entry.name, got, bytes.size());
            return std::nullopt;
        }
        return bytes;
    } catch (const FileError& e) {
        error = e.what();
        return std::nullopt;
    }
}

EntryReader archiveEntryReader(HogArchive& hog)
{
    // The reader holds a reference to the archive, so hog must outlive every copy of it.
    return [&hog](const std::string& name) -> std::optional<std::string> {
        const int index = hog.indexOf(name);
        if (index == -1)
            return std::nullopt;
        // The reason stays in this local, so the caller sees the same nullopt for a missing entry
        // and an unreadable one.
        std::string error;
        return readEntryBytes(hog, index, error);
    };
}

BriefingGame briefingGameOf(const HogArchive& hog)
{
    bool one = false;
    for (int i = 1; i <= hog.entryCount(); ++i) {
        const std::string ext = asciiUpper(extensionOf(hog.entry(i).name));
        if (ext == "MN2" || ext == "RL2")
            return BriefingGame::Descent2;
        one = one || ext == "MSN" || ext == "RDL";
    }
    return one ? BriefingGame::Descent1 : BriefingGame::Descent2;
}

std::string briefingGameName(BriefingGame game)
{
    switch (game) {
    case BriefingGame::Descent1:
        return "Descent I";
    case BriefingGame::Descent1InDescent2:
        return userText("briefing.game.d1InD2", "Descent II (playing a Descent I mission)");
    default:
        return "Descent II";
    }
}

BriefingFont briefingFontOf(const EntryReader& read, const EntryReader& gameRead)
{
    bool fromGame = false;
    std::optional<std::string> bytes = read("font3-1.fnt");
    if (!bytes && gameRead) {
        bytes = gameRead("font3-1.fnt");
        fromGame = true;
    }
    if (bytes) {
        std::string error;
        if (std::optional<GameFont> font = parseGameFont(*bytes, error)) {
            font->name = "FONT3-1.FNT";
            return {std::move(*font),
                    fromGame ? userText("briefing.font.fromGame", "Font: %1 from the game's data").inCodePage().arg("FONT3-1.FNT")
                             : userText("briefing.font.fromArchive", "Font: %1 from the archive").inCodePage().arg("FONT3-1.FNT"),
                    true};
        }
        return {builtinFont(), userText("briefing.font.unreadable", "Font: built-in (%1: %2)").inCodePage().arg("FONT3-1.FNT", error), false};
    }
    return {builtinFont(),
            gameRead ? userText("briefing.font.nowhere", "Font: built-in (neither the archive nor the game's data holds %1)").inCodePage().arg("FONT3-1.FNT")
                     : userText("briefing.font.notInArchive", "Font: built-in (the archive holds no %1, and the game's data was not found)").inCodePage()
                           .arg("FONT3-1.FNT"),
            false};
}

BriefingFont briefingFontOf(const EntryReader& read, BriefingResolution resolution, const EntryReader& gameRead)
{
    if (resolution == BriefingResolution::Low)
        return briefingFontOf(read, gameRead);
    std::string why = gameRead ? userText("briefing.font.high.nowhere", "in neither the archive nor the game's data").inCodePage()
                               : userText("briefing.font.high.notInArchive", "not in the archive (and the game's data was not found)").inCodePage();
    bool fromGame = false;
    std::optional<std::string> bytes = read("font3-1h.fnt");
    if (!bytes && gameRead) {
        bytes = gameRead("font3-1h.fnt");
        fromGame = true;
    }
    if (bytes) {
        std::string error;
        if (std::optional<GameFont> font = parseGameFont(*bytes, error)) {
            font->name = "FONT3-1H.FNT";
            return {std::move(*font),
                    fromGame ? userText("briefing.font.fromGame", "Font: %1 from the game's data").inCodePage().arg("FONT3-1H.FNT")
                             : userText("briefing.font.fromArchive", "Font: %1 from the archive").inCodePage().arg("FONT3-1H.FNT"),
                    true};
        }
        while (!error.empty() && error.back() == '.')
            error.pop_back();
        why = userText("briefing.font.high.unreadable", "unreadable (%1)").inCodePage().arg(error);
    }
    BriefingFont low = briefingFontOf(read, gameRead);
    low.font = scaledFont(low.font, 2);
    low.note = (low.exact ? userText("briefing.font.high.lowStandsIn", "Font: the high-resolution FONT3-1H.FNT is %1; FONT3-1.FNT "
                                                                        "drawn twice as large stands in, so the lines may break elsewhere in the game").inCodePage()
                          : userText("briefing.font.high.builtinStandsIn", "Font: the high-resolution FONT3-1H.FNT is %1; the built-in font "
                                                                            "drawn twice as large stands in, so the lines may break elsewhere in the game").inCodePage())
                   .arg(why);
    low.exact = false;
    return low;
}

} // namespace tarkun
