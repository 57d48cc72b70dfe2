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
    if (index < 1 || index > hog.count) {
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
            error = entry.name + " cannot be read from the archive " + hog.fileName + ".";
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
    for (int i = 1; i <= hog.count; ++i) {
        const std::string ext = asciiUpper(extensionOf(hog.entry(i).name));
        if (ext == "MN2" || ext == "RL2")
            return BriefingGame::Descent2;
        one = one || ext == "MSN" || ext == "RDL";
    }
    return one ? BriefingGame::Descent1 : BriefingGame::Descent2;
}

std::string briefingGameName(BriefingGame game)
{
    return game == BriefingGame::Descent1 ? "Descent I" : "Descent II";
}

BriefingFont briefingFontOf(const EntryReader& read)
{
    if (std::optional<std::string> bytes = read("font3-1.fnt")) {
        std::string error;
        if (std::optional<GameFont> font = parseGameFont(*bytes, error)) {
            font->name = "FONT3-1.FNT";
            return {std::move(*font), "Font: FONT3-1.FNT from the archive"};
        }
        return {builtinFont(), "Font: built-in (FONT3-1.FNT: " + error + ")"};
    }
    return {builtinFont(), "Font: built-in (the archive holds no FONT3-1.FNT)"};
}

} // namespace tarkun
