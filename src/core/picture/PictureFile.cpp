#include "picture/PictureFile.h"

#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "picture/IffPicture.h"
#include "picture/PcxPicture.h"
#include "picture/VgaPalette.h"

namespace tarkun {

TPreviewKind PreviewKindOf(const std::string& name)
{
    const std::string ext = AsciiUpper(ExtensionOf(name));
    if (ext == "PCX" || ext == "BBM" || ext == "LBM" || ext == "IFF")
        return TPreviewKind::Picture;
    if (ext == "256")
        return TPreviewKind::Palette;
    if (ext == "FNT")
        return TPreviewKind::Font;
    if (ext == "TXB")
        return TPreviewKind::Briefing;
    for (const char* text : {"TXT", "MSN", "MN2", "GDX", "AUT", "INI", "LOG"})
        if (ext == text)
            return TPreviewKind::Text;
    return TPreviewKind::None;
}

TPictureResult DecodePicture(const std::string& name, const std::string& bytes)
{
    switch (PreviewKindOf(name)) {
    case TPreviewKind::Picture:
        return AsciiUpper(ExtensionOf(name)) == "PCX" ? ReadPcx(bytes) : ReadIff(bytes);
    case TPreviewKind::Palette:
        return ReadVgaPalette(bytes);
    case TPreviewKind::Font: {
        std::string error;
        std::optional<TGameFont> font = ParseGameFont(bytes, error);
        if (!font)
            return PictureError(error);
        TPictureResult r;
        r.Image = FontSheet(*font);
        r.Description = "Font, characters " + std::to_string(font->MinChar) + " to " + std::to_string(font->MaxChar) +
                        ", " + std::to_string(font->Height) + " pixels high" +
                        ((font->Flags & TGameFont::Colour) ? ", in colour" : "");
        return r;
    }
    default:
        return PictureError(name + " is not a picture, a palette or a font.");
    }
}

std::optional<std::string> ReadEntryBytes(THogFile& hog, int index, std::string& error)
{
    if (index < 1 || index > hog.Count) {
        error = "There is no such entry.";
        return std::nullopt;
    }
    // A copy: a changed archive is read again below, which replaces the directory.
    const THogSubFile entry = hog.Entry(index);
    if (entry.Size < 0 || entry.Size > MaxPreviewBytes) {
        error = entry.Name + " is too large to preview.";
        return std::nullopt;
    }
    try {
        // Checked against the file that was read: after an outside re-write the offset
        // may hold another entry's data.
        std::optional<TFile> file = hog.OpenEntry(entry);
        if (!file) {
            error = entry.Name + " cannot be read from the archive " + hog.FileName + ".";
            return std::nullopt;
        }
        std::string bytes(static_cast<size_t>(entry.Size), '\0');
        const size_t got = file->ReadAt(entry.Offset, bytes.data(), bytes.size());
        if (got < bytes.size()) {
            error = entry.Name + " is cut short: the archive ends after " + std::to_string(got) + " of its " +
                    std::to_string(bytes.size()) + " bytes.";
            return std::nullopt;
        }
        return bytes;
    } catch (const TFileError& e) {
        error = e.what();
        return std::nullopt;
    }
}

TEntryReader ArchiveEntryReader(THogFile& hog)
{
    return [&hog](const std::string& name) -> std::optional<std::string> {
        const int index = hog.IndexOf(name);
        if (index == -1)
            return std::nullopt;
        std::string error;
        return ReadEntryBytes(hog, index, error);
    };
}

TBriefingGame BriefingGameOf(const THogFile& hog)
{
    bool one = false;
    for (int i = 1; i <= hog.Count; ++i) {
        const std::string ext = AsciiUpper(ExtensionOf(hog.Entry(i).Name));
        if (ext == "MN2" || ext == "RL2")
            return TBriefingGame::Descent2;
        one = one || ext == "MSN" || ext == "RDL";
    }
    return one ? TBriefingGame::Descent1 : TBriefingGame::Descent2;
}

std::string BriefingGameName(TBriefingGame game)
{
    return game == TBriefingGame::Descent1 ? "Descent I" : "Descent II";
}

TBriefingFont BriefingFontOf(const TEntryReader& read)
{
    if (std::optional<std::string> bytes = read("font3-1.fnt")) {
        std::string error;
        if (std::optional<TGameFont> font = ParseGameFont(*bytes, error)) {
            font->Name = "FONT3-1.FNT";
            return {std::move(*font), "Font: FONT3-1.FNT from the archive"};
        }
        return {BuiltinFont(), "Font: built-in (FONT3-1.FNT: " + error + ")"};
    }
    return {BuiltinFont(), "Font: built-in (the archive holds no FONT3-1.FNT)"};
}

} // namespace tarkun
