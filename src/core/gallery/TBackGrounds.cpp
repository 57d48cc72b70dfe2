/*
 * Looks up the records of the gallery collection and copies their data out of the gallery files.
 * No gallery file stays open between calls: each read opens the file again, checks that it is
 * still the one whose directory is in memory, and places it at the entry's data. ExtractEntry goes
 * through CopyEntryTo, and that and ReadEntry both go through OpenRecord, which may replace an
 * archive's directory when the file has changed.
 */
#include "gallery/TBackGrounds.h"

#include "gallery/LoadGalleries.h"

#include <algorithm>
#include <optional>

namespace tarkun {

// Destroys the archives, so references and pointers obtained from the collection must not be used
// afterwards.
void TBackGrounds::Clear()
{
    GalleryCount = FileCount = BackgroundCount = 0;
    for (auto& f : Files)
        f = TBackFile{};
    for (auto& g : Galleries)
        g.reset();
}

// The loop runs to the end on purpose, so a later record replaces an earlier match.
const TBackFile* TBackGrounds::FindBackFile(int background, int kind) const
{
    const TBackFile* found = nullptr;
    for (int n = 1; n <= FileCount; ++n)
        if (File(n).BackgroundNo == background && File(n).Kind == kind)
            found = &File(n);
    return found;
}

std::vector<const TBackFile*> TBackGrounds::FilesOf(int background) const
{
    std::vector<const TBackFile*> files;
    // Records that belong to no background carry number 0; without this test they would be
    // returned as if they formed one.
    if (background <= 0)
        return files;
    for (int n = 1; n <= FileCount; ++n)
        if (File(n).BackgroundNo == background)
            files.push_back(&File(n));
    return files;
}

namespace {

// Opens the gallery file of a record at its entry's data, under a shared lock. The file must
// be the one that was read and hold the entry's header where its directory has it; when it
// was changed since, its directory is read again and the entry found again by its name.
// Nothing (after a message) when it is gone.
std::optional<TFile> OpenRecord(THogFile& gallery, const TBackFile& record, THogSubFile& entry, TFeedback& feedback,
                                bool throwErrors)
{
    const std::string name = record.ShortName + record.Suffix;
    // The first pass uses the directory in memory, the second the one read again after a mismatch.
    // Two passes bound the work when the file keeps changing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (record.EntryNo >= 1 && record.EntryNo <= gallery.Count && gallery.Entry(record.EntryNo).Name == name)
            entry = gallery.Entry(record.EntryNo);
        else {
            entry = THogSubFile{};
            // Offset 0 stands for "not found". No real entry has it, since data lies behind the
            // signature and a header.
            for (int i = 1; i <= gallery.Count && entry.Offset == 0; ++i)
                if (gallery.Entry(i).Name == name)
                    entry = gallery.Entry(i);
        }
        if (entry.Offset == 0)
            break;
        TFile file = OpenLocked(gallery.FileName, TFile::Mode::Read, false);
        // Identity alone is not enough when none was recorded, so the header at the entry's place
        // is compared as well.
        if ((!gallery.Seen.Known() || IdentityOf(file) == gallery.Seen) && EntryHeaderMatches(file, entry)) {
            const int64_t have = std::max<int64_t>(0, file.Size() - entry.Offset);
            if (have < entry.Size)
                throw TFileError("Stream read error: " + gallery.FileName + " ends inside " + entry.Name + ".");
            file.Seek(entry.Offset);
            return file;
        }
        // Changed by another program: read its directory again, quietly, and look again.
        const std::string path = gallery.FileName;
        gallery.Clear();
        gallery.FileName = path;
        TSilentFeedback quiet;
        ReadGalleryDirectory(gallery, quiet);
    }
    const std::string text = "The gallery file " + gallery.FileName +
                             " was changed by another program and no longer holds " + name +
                             ".\nNothing was copied from it.";
    if (throwErrors)
        throw TFileError(text);
    feedback.Error(text);
    return std::nullopt;
}

} // namespace

std::string TBackGrounds::ReadEntry(const TBackFile& file) const
{
    TSilentFeedback quiet;
    THogSubFile e;
    // With throwErrors set, OpenRecord either gives a file or throws, so source is used without a
    // test.
    std::optional<TFile> source = OpenRecord(*Galleries[static_cast<size_t>(file.GalleryNo)], file, e, quiet, true);
    std::string bytes(static_cast<size_t>(e.Size), '\0');
    if (!bytes.empty())
        source->ReadExact(bytes.data(), bytes.size());
    return bytes;
}

bool TBackGrounds::CopyEntryTo(const TBackFile& file, TFile& target, TFeedback& feedback) const
{
    try {
        THogSubFile e;
        std::optional<TFile> source =
            OpenRecord(*Galleries[static_cast<size_t>(file.GalleryNo)], file, e, feedback, false);
        if (!source)
            return false;
        target.CopyFrom(*source, e.Size);
        return true;
    } catch (const TFileError& e) {
        feedback.Error(e.what());
        return false;
    }
}

bool TBackGrounds::ExtractEntry(const TBackFile& file, const std::string& path, TFeedback& feedback) const
{
    try {
        TFile out(path, TFile::Mode::Create);
        if (!CopyEntryTo(file, out, feedback))
            return false;
        out.Close();
        return true;
    } catch (const TFileError& e) {
        feedback.Error(e.what());
        return false;
    }
}

TBackGrounds& ProgramBackGrounds()
{
    // Built on the first call and kept until the program ends, so each caller gets the same
    // object.
    static TBackGrounds backgrounds;
    return backgrounds;
}

} // namespace tarkun
