#include "picture/PictureFile.h"

#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "picture/IffPicture.h"
#include "picture/PcxPicture.h"
#include "picture/VgaPalette.h"

namespace tarkun {

PreviewKind previewKindOf(const std::string& name)
{
    const std::string ext = asciiUpper(extensionOf(name));
    if (ext == "PCX" || ext == "BBM" || ext == "LBM" || ext == "IFF")
        return PreviewKind::Picture;
    if (ext == "256")
        return PreviewKind::Palette;
    if (ext == "POG")
        return PreviewKind::Picture; // drawn as a grid of its textures (TexturePack.h)
    if (ext == "FNT")
        return PreviewKind::Font;
    if (ext == "TXB")
        return PreviewKind::Briefing;
    if (ext == "RDL" || ext == "RL2")
        return PreviewKind::Level;
    for (const char* text : {"TXT", "MSN", "MN2", "GDX", "AUT", "INI", "LOG"})
        if (ext == text)
            return PreviewKind::Text;
    return PreviewKind::None;
}

PictureResult decodePicture(const std::string& name, const std::string& bytes)
{
    switch (previewKindOf(name)) {
    case PreviewKind::Picture:
        if (asciiUpper(extensionOf(name)) == "POG")
            return pictureError("A texture pack is drawn in its level's palette: decodeEntryPicture draws it.");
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
        r.description = "Font, characters " + std::to_string(font->minChar) + " to " + std::to_string(font->maxChar) +
                        ", " + std::to_string(font->height) + " pixels high" +
                        ((font->flags & GameFont::Colour) ? ", in colour" : "");
        return r;
    }
    default:
        return pictureError(name + " is not a picture, a palette or a font.");
    }
}

std::optional<std::string> readEntryBytes(HogArchive& hog, int index, std::string& error)
{
    if (index < 1 || index > hog.entryCount()) {
        error = "There is no such entry.";
        return std::nullopt;
    }
    // A copy: a changed archive is read again below, which replaces the directory.
    const HogEntry entry = hog.entry(index);
    if (entry.size < 0 || entry.size > MaxPreviewBytes) {
        error = entry.name + " is too large to preview.";
        return std::nullopt;
    }
    try {
        // Checked against the file that was read: after an outside re-write the offset
        // may hold another entry's data.
        std::optional<File> file = hog.openEntry(entry);
        if (!file) {
            error = entry.name + " cannot be read from the archive " + hog.fileName() + ".";
            return std::nullopt;
        }
        std::string bytes(static_cast<size_t>(entry.size), '\0');
        const size_t got = file->readAt(entry.offset, bytes.data(), bytes.size());
        if (got < bytes.size()) {
            error = entry.name + " is cut short: the archive ends after " + std::to_string(got) + " of its " +
                    std::to_string(bytes.size()) + " bytes.";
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
    return [&hog](const std::string& name) -> std::optional<std::string> {
        const int index = hog.indexOf(name);
        if (index == -1)
            return std::nullopt;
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
        return "Descent II (playing a Descent I mission)";
    default:
        return "Descent II";
    }
}

BriefingFont briefingFontOf(const EntryReader& read, const EntryReader& gameRead)
{
    const char* from = "the archive";
    std::optional<std::string> bytes = read("font3-1.fnt");
    if (!bytes && gameRead) {
        bytes = gameRead("font3-1.fnt");
        from = "the game's data";
    }
    if (bytes) {
        std::string error;
        if (std::optional<GameFont> font = parseGameFont(*bytes, error)) {
            font->name = "FONT3-1.FNT";
            return {std::move(*font), std::string("Font: FONT3-1.FNT from ") + from, true};
        }
        return {builtinFont(), "Font: built-in (FONT3-1.FNT: " + error + ")", false};
    }
    return {builtinFont(),
            gameRead ? "Font: built-in (neither the archive nor the game's data holds FONT3-1.FNT)"
                     : "Font: built-in (the archive holds no FONT3-1.FNT, and the game's data was not found)",
            false};
}

BriefingFont briefingFontOf(const EntryReader& read, BriefingResolution resolution, const EntryReader& gameRead)
{
    if (resolution == BriefingResolution::Low)
        return briefingFontOf(read, gameRead);
    std::string why = gameRead ? "in neither the archive nor the game's data"
                               : "not in the archive (and the game's data was not found)";
    const char* from = "the archive";
    std::optional<std::string> bytes = read("font3-1h.fnt");
    if (!bytes && gameRead) {
        bytes = gameRead("font3-1h.fnt");
        from = "the game's data";
    }
    if (bytes) {
        std::string error;
        if (std::optional<GameFont> font = parseGameFont(*bytes, error)) {
            font->name = "FONT3-1H.FNT";
            return {std::move(*font), std::string("Font: FONT3-1H.FNT from ") + from, true};
        }
        while (!error.empty() && error.back() == '.')
            error.pop_back();
        why = "unreadable (" + error + ")";
    }
    BriefingFont low = briefingFontOf(read, gameRead);
    low.Font = scaledFont(low.Font, 2);
    low.note = "Font: the high-resolution FONT3-1H.FNT is " + why + "; " +
               (low.exact ? std::string("FONT3-1.FNT") : std::string("the built-in font")) +
               " drawn twice as large stands in, so the lines may break elsewhere in the game";
    low.exact = false;
    return low;
}

} // namespace tarkun
