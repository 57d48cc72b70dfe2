#include "gallery/LoadGalleries.h"

#include "hog/NameHelpers.h"
#include "hog/THogFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tarkun {

namespace fs = std::filesystem;

std::string ProgramFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return {};
    return exe.parent_path().string() + "/";
}

std::vector<std::string> GalleryFolders(const std::string& programFolder, const TGetEnv& getEnv)
{
    std::vector<fs::path> candidates;
    if (!programFolder.empty()) {
        const fs::path base(programFolder);
        candidates.push_back(base);
        candidates.push_back(base / ".." / "share" / "tarkun");
    }
    auto variable = [&](const char* name) {
        const char* value = getEnv(name);
        return std::string(value ? value : "");
    };
    const std::string dataHome = variable("XDG_DATA_HOME");
    if (!dataHome.empty() && dataHome.front() == '/')
        candidates.push_back(fs::path(dataHome) / "tarkun");
    else if (const std::string home = variable("HOME"); !home.empty() && home.front() == '/')
        candidates.push_back(fs::path(home) / ".local" / "share" / "tarkun");
    std::string dataDirs = variable("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share:/usr/share";
    for (size_t start = 0; start <= dataDirs.size();) {
        size_t colon = dataDirs.find(':', start);
        if (colon == std::string::npos)
            colon = dataDirs.size();
        const std::string dir = dataDirs.substr(start, colon - start);
        if (!dir.empty() && dir.front() == '/')
            candidates.push_back(fs::path(dir) / "tarkun");
        start = colon + 1;
    }

    std::vector<std::string> folders;
    std::vector<fs::path> seen;
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        fs::path canonical = fs::weakly_canonical(candidate, ec);
        if (ec)
            canonical = candidate.lexically_normal();
        if (std::find(seen.begin(), seen.end(), canonical) != seen.end())
            continue;
        seen.push_back(canonical);
        std::string text = canonical.string();
        if (text.empty() || text.back() != '/')
            text += '/';
        folders.push_back(text);
    }
    return folders;
}

std::vector<std::string> GalleryFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || !SameName(name.substr(dot), ".tkg"))
            continue;
        std::error_code statError;
        if (!fs::is_regular_file(it->path(), statError))
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = AsciiUpper(a), ub = AsciiUpper(b);
        return ua != ub ? ua < ub : a < b;
    });
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    for (std::string& name : names)
        name = prefix + name;
    return names;
}


bool ReadGalleryDirectory(THogFile& gallery, TFeedback& feedback)
{
    try {
        TFile file = OpenLocked(gallery.FileName, TFile::Mode::Read, false);
        if (!file.IsRegular())
            throw TFileError("The file " + gallery.FileName + " is not a regular file.\nIt is not read as a gallery.",
                             EINVAL);
        gallery.Seen = IdentityOf(file);
        char signature[3] = {};
        if (file.ReadAt(0, signature, 3) < 3) {
            feedback.Error(ReaderError);
            return true;
        }
        if (std::memcmp(signature, "DHF", 3) != 0) {
            std::string shown(signature, 3);
            shown = shown.substr(0, shown.find('\0'));
            feedback.Error("Not a HOG file. (" + shown + " != DHF)");
            return false;
        }
        const int64_t fileSize = file.Size();
        feedback.SetGaugeMax(100);
        feedback.SetGauge(0);
        feedback.ShowGauge(true);
        feedback.ProcessEvents();
        int64_t pos = 3;
        while (pos < fileSize && gallery.Count < MaxEntries) {
            feedback.SetGauge(GaugePercent(pos, fileSize));
            unsigned char header[HeaderSize];
            if (file.ReadAt(pos, header, HeaderSize) < static_cast<size_t>(HeaderSize)) {
                feedback.Error(ReaderError);
                break;
            }
            const int32_t size = ReadInt32(header + NameFieldSize);
            const int64_t dataOffset = pos + HeaderSize;
            if (size < 0 || dataOffset > INT32_MAX) {
                feedback.Error(ReaderError);
                break;
            }
            gallery.AddEntry(NameFromField(reinterpret_cast<const char*>(header)), size,
                             static_cast<int32_t>(dataOffset));
            pos = dataOffset + size;
        }
        feedback.ShowGauge(false);
        return true;
    } catch (const TFileError& e) {
        feedback.ShowGauge(false);
        feedback.Error(e.what());
        return false;
    }
}

namespace {

// Reads one gallery file into the next slot. False when the records ran out inside it:
// then it contributes nothing and the scan ends.
bool LoadGallery(TBackGrounds& backgrounds, const std::string& path, TFeedback& feedback)
{
    const int g = backgrounds.GalleryCount + 1;
    auto gallery = std::make_unique<THogFile>(feedback);
    gallery->FileName = path;
    ReadGalleryDirectory(*gallery, feedback);
    feedback.ProcessEvents();

    const int32_t firstFile = backgrounds.FileCount;
    const int32_t firstBackground = backgrounds.BackgroundCount;
    for (int i = 1; i <= gallery->Count; ++i) {
        if (backgrounds.FileCount >= MaxBackFiles) {
            for (int n = firstFile + 1; n <= backgrounds.FileCount; ++n)
                backgrounds.File(n) = TBackFile{};
            backgrounds.FileCount = firstFile;
            backgrounds.BackgroundCount = firstBackground;
            return false;
        }
        const TEntrySplit split = SplitEntryName(gallery->Entry(i).Name);
        TBackFile& record = backgrounds.File(++backgrounds.FileCount);
        record.Number = backgrounds.FileCount;
        record.BackgroundNo = 0;
        record.GalleryNo = g;
        record.EntryNo = i;
        record.Kind = split.Kind;
        record.ShortName = split.ShortName;
        record.Suffix = split.Suffix;
        if (split.Kind == BackDescriptor)
            ++backgrounds.BackgroundCount;
    }
    backgrounds.Galleries[static_cast<size_t>(g)] = std::move(gallery);
    backgrounds.GalleryCount = g;
    return true;
}

void NumberBackgrounds(TBackGrounds& backgrounds)
{
    int counter = 0;
    for (int g = 1; g <= backgrounds.GalleryCount; ++g) {
        for (int n = 1; n <= backgrounds.FileCount; ++n) {
            const TBackFile& descriptor = backgrounds.File(n);
            if (descriptor.GalleryNo != g || descriptor.Kind != BackDescriptor)
                continue;
            ++counter;
            for (int m = 1; m <= backgrounds.FileCount; ++m) {
                TBackFile& other = backgrounds.File(m);
                if (other.GalleryNo == g && SameName(other.ShortName, descriptor.ShortName))
                    other.BackgroundNo = counter;
            }
        }
    }
}

} // namespace

void LoadGalleries(TBackGrounds& backgrounds, const std::vector<std::string>& folders, TFeedback& feedback)
{
    const bool galleryOpen = GalleryOpen;
    backgrounds.Clear();
    int taken = 0;
    bool more = true;
    for (const std::string& folder : folders) {
        for (const std::string& path : GalleryFilesIn(folder)) {
            if (taken == MaxGalleries || !more)
                break;
            ++taken;
            more = LoadGallery(backgrounds, path, feedback);
        }
    }
    NumberBackgrounds(backgrounds);
    GalleryOpen = galleryOpen;
}

} // namespace tarkun
