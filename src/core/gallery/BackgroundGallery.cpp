#include "gallery/BackgroundGallery.h"

#include "common/UserText.h"
#include "gallery/LoadGalleries.h"

#include <algorithm>
#include <optional>

namespace tarkun {

void BackgroundGallery::clear()
{
    galleryCount = fileCount = backgroundCount = 0;
    for (auto& f : files_)
        f = BackgroundRecord{};
    for (auto& g : galleries_)
        g.reset();
}

const BackgroundRecord* BackgroundGallery::findBackFile(int background, int kind) const
{
    const BackgroundRecord* found = nullptr;
    // No early exit: with records 3 and 8 both matching, record 8 is returned.
    for (int n = 1; n <= fileCount; ++n)
        if (file(n).backgroundNo == background && file(n).kind == kind)
            found = &file(n);
    return found;
}

std::vector<const BackgroundRecord*> BackgroundGallery::filesOf(int background) const
{
    std::vector<const BackgroundRecord*> files;
    // Entries that belong to no background carry number 0, so a request for 0 would otherwise
    // collect them.
    if (background <= 0)
        return files;
    for (int n = 1; n <= fileCount; ++n)
        if (file(n).backgroundNo == background)
            files.push_back(&file(n));
    return files;
}

namespace {

// Opens the gallery file of a record at its entry's data, under a shared lock. The file must
// be the one that was read and hold the entry's header where its directory has it; when it
// was changed since, its directory is read again and the entry found again by its name.
// Nothing (after a message) when it is gone.
std::optional<File> openRecord(HogArchive& gallery, const BackgroundRecord& record, HogEntry& entry, Feedback& feedback,
                                bool throwErrors)
{
    const std::string name = record.shortName + record.suffix;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (record.entryNo >= 1 && record.entryNo <= gallery.entryCount() && gallery.entry(record.entryNo).name == name)
            entry = gallery.entry(record.entryNo);
        else {
            entry = HogEntry{};
            for (int i = 1; i <= gallery.entryCount() && entry.offset == 0; ++i)
                if (gallery.entry(i).name == name)
                    entry = gallery.entry(i);
        }
        if (entry.offset == 0)
            break;
        File file = openLocked(gallery.fileName(), File::Mode::Read, false);
        if ((!gallery.seenIdentity().known() || identityOf(file) == gallery.seenIdentity()) && entryHeaderMatches(file, entry)) {
            const int64_t have = std::max<int64_t>(0, file.size() - entry.offset);
            if (have < entry.size)
                throw FileError(userText("gallery.read.cut", "Stream read error: %1 ends inside %2.").arg(gallery.fileName(), entry.name));
            file.seek(entry.offset);
            return file;
        }
        // Changed by another program: read its directory again, quietly, and look again.
        gallery.clearKeepingName();
        SilentFeedback quiet;
        readGalleryDirectory(gallery, quiet);
    }
    const std::string text = userText("gallery.changed", "The gallery file %1 was changed by another program and no longer holds %2.\n"
                                                         "Nothing was copied from it.")
                                 .arg(gallery.fileName(), name);
    if (throwErrors)
        throw FileError(text);
    feedback.error(text);
    return std::nullopt;
}

} // namespace

std::string BackgroundGallery::readEntry(const BackgroundRecord& file) const
{
    SilentFeedback quiet;
    HogEntry e;
    std::optional<File> source = openRecord(*galleries_[static_cast<size_t>(file.galleryNo)], file, e, quiet, true);
    std::string bytes(static_cast<size_t>(e.size), '\0');
    if (!bytes.empty())
        source->readExact(bytes.data(), bytes.size());
    return bytes;
}

bool BackgroundGallery::copyEntryTo(const BackgroundRecord& file, File& target, Feedback& feedback) const
{
    try {
        HogEntry e;
        std::optional<File> source =
            openRecord(*galleries_[static_cast<size_t>(file.galleryNo)], file, e, feedback, false);
        if (!source)
            return false;
        target.copyFrom(*source, e.size);
        return true;
    } catch (const FileError& e) {
        feedback.error(e.what());
        return false;
    }
}

bool BackgroundGallery::extractEntry(const BackgroundRecord& file, const std::string& path, Feedback& feedback) const
{
    try {
        File out(path, File::Mode::Create);
        if (!copyEntryTo(file, out, feedback))
            return false;
        out.close();
        return true;
    } catch (const FileError& e) {
        feedback.error(e.what());
        return false;
    }
}

BackgroundGallery& programBackgrounds()
{
    static BackgroundGallery backgrounds;
    return backgrounds;
}

} // namespace tarkun
