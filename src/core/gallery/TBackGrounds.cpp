#include "gallery/TBackGrounds.h"

#include <algorithm>

namespace tarkun {

void TBackGrounds::Clear()
{
    GalleryCount = FileCount = BackgroundCount = 0;
    for (auto& f : Files)
        f = TBackFile{};
    for (auto& g : Galleries)
        g.reset();
}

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
    if (background <= 0)
        return files;
    for (int n = 1; n <= FileCount; ++n)
        if (File(n).BackgroundNo == background)
            files.push_back(&File(n));
    return files;
}

namespace {

// The entry's byte range, cut to what the file holds: a damaged size cannot make us
// allocate or copy past the end.
int64_t EntryLength(const THogSubFile& e, const TFile& file)
{
    const int64_t available = std::max<int64_t>(0, file.Size() - e.Offset);
    return std::min<int64_t>(e.Size, available);
}

} // namespace

std::string TBackGrounds::ReadEntry(const TBackFile& file) const
{
    const THogFile& gallery = Gallery(file.GalleryNo);
    const THogSubFile& e = gallery.Entry(file.EntryNo);
    TFile source(gallery.FileName, TFile::Mode::Read);
    std::string bytes(static_cast<size_t>(EntryLength(e, source)), '\0');
    source.Seek(e.Offset);
    if (!bytes.empty())
        source.ReadExact(bytes.data(), bytes.size());
    if (static_cast<int64_t>(bytes.size()) < e.Size)
        throw TFileError("Stream read error: " + gallery.FileName + " ends inside " + e.Name + ".");
    return bytes;
}

bool TBackGrounds::CopyEntryTo(const TBackFile& file, TFile& target, TFeedback& feedback) const
{
    try {
        const THogFile& gallery = Gallery(file.GalleryNo);
        const THogSubFile& e = gallery.Entry(file.EntryNo);
        TFile source(gallery.FileName, TFile::Mode::Read);
        source.Seek(e.Offset);
        target.CopyFrom(source, e.Size);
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
    static TBackGrounds backgrounds;
    return backgrounds;
}

} // namespace tarkun
