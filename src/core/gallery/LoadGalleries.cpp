#include "gallery/LoadGalleries.h"

#include "common/UserText.h"
#include "hog/NameHelpers.h"
#include "hog/HogArchive.h"
#include "hog/HogDirectory.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tarkun {

namespace fs = std::filesystem;

std::string programFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return {};
    return exe.parent_path().string() + "/";
}

// Gathers candidates in order of preference first and drops duplicates in a second pass, so the
// earliest mention of a folder decides its place. Folders need not exist; galleryFilesIn finds
// nothing in a missing one.
std::vector<std::string> galleryFolders(const std::string& programFolder, const EnvironmentReader& getEnv)
{
    std::vector<fs::path> candidates;
    if (!programFolder.empty()) {
        const fs::path base(programFolder);
        candidates.push_back(base);
        candidates.push_back(base / ".." / "share" / "tarkun");
    }
    // An unset variable and an empty one both come out as an empty string, so the tests below
    // treat them alike.
    auto variable = [&](const char* name) {
        const char* value = getEnv(name);
        return std::string(value ? value : "");
    };
    const std::string dataHome = variable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME fails this test just as an empty one does, and the default under
    // HOME is tried instead.
    if (!dataHome.empty() && dataHome.front() == '/')
        candidates.push_back(fs::path(dataHome) / "tarkun");
    else if (const std::string home = variable("HOME"); !home.empty() && home.front() == '/')
        candidates.push_back(fs::path(home) / ".local" / "share" / "tarkun");
    std::string dataDirs = variable("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share:/usr/share";
    // The bound is <= so that the piece after the last colon is taken too. For "/a:/b" (5
    // characters) the first pass takes 0 to 2 and sets start to 3, the second takes 3 to 5 and
    // sets start to 6, which ends the loop. Empty pieces fail the test for a leading slash.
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
        // The weak form also resolves paths whose last parts do not exist. Links and ".." are gone
        // before the comparison, so "/usr/bin/../share/tarkun" and "/usr/share/tarkun" count as
        // one folder.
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

// Returns full paths. A folder that is missing or cannot be listed sets ec, which ends the loop
// and leaves an empty list or the names found so far; nothing is thrown for it.
std::vector<std::string> galleryFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || !sameName(name.substr(dot), ".tkg"))
            continue;
        std::error_code statError;
        // This follows links, so a link to a regular file passes while a folder named "x.tkg" or a
        // broken link does not. It has an error code of its own so that one bad file does not end
        // the loop, which watches ec.
        if (!fs::is_regular_file(it->path(), statError))
            continue;
        names.push_back(name);
    }
    // Directory order is arbitrary, and gallery numbers follow this order, so the sort must give
    // the same result each run. Names that differ only in case, such as "A.tkg" and "a.tkg", are
    // told apart by the exact comparison.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = asciiUpper(a), ub = asciiUpper(b);
        return ua != ub ? ua < ub : a < b;
    });
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    for (std::string& name : names)
        name = prefix + name;
    return names;
}


bool readGalleryDirectory(HogArchive& gallery, Feedback& feedback)
{
    try {
        File file = openLocked(gallery.fileName(), File::Mode::Read, false);
        if (!file.isRegular())
            throw FileError(userText("gallery.notRegular", "The file %1 is not a regular file.\nIt is not read as a gallery.").arg(gallery.fileName()),
                             EINVAL);
        gallery.seen_ = identityOf(file);
        const std::string signature = readSignature(file);
        if (signature.size() < SignatureSize) {
            feedback.error(ReaderError);
            return true;
        }
        if (!isHogSignature(signature)) {
            feedback.error(userText("hog.open.notHog", "Not a HOG file. (%1 != DHF)").arg(signature.substr(0, signature.find('\0'))));
            return false;
        }
        const int64_t fileSize = file.size();
        feedback.setGaugeMax(100);
        feedback.setGauge(0);
        feedback.showGauge(true);
        feedback.processEvents();
        HogDirectory directory(file, fileSize);
        while (directory.position() < fileSize && gallery.entryCount() < MaxEntries) {
            feedback.setGauge(gaugePercent(directory.position(), fileSize));
            if (!directory.next()) {
                feedback.error(ReaderError); // a cut-off header or a negative size
                break;
            }
            const HogHeader& h = directory.header();
            if (h.dataAt > INT32_MAX) {
                feedback.error(ReaderError);
                break;
            }
            gallery.addEntry(h.name, h.size, static_cast<int32_t>(h.dataAt));
            if (h.cut)
                break;
        }
        feedback.showGauge(false);
        return true;
    } catch (const FileError& e) {
        feedback.showGauge(false);
        feedback.error(e.what());
        return false;
    }
}

namespace {

// Reads one gallery file into the next slot. False when the records ran out inside it:
// then it contributes nothing and the scan ends.
bool loadGallery(BackgroundGallery& backgrounds, const std::string& path, Feedback& feedback)
{
    const int g = backgrounds.galleryCount + 1;
    auto gallery = std::make_unique<HogArchive>(feedback);
    gallery->setFile(path);
    readGalleryDirectory(*gallery, feedback);
    feedback.processEvents();

    const int32_t firstFile = backgrounds.fileCount;
    const int32_t firstBackground = backgrounds.backgroundCount;
    for (int i = 1; i <= gallery->entryCount(); ++i) {
        if (backgrounds.fileCount >= MaxBackFiles) {
            for (int n = firstFile + 1; n <= backgrounds.fileCount; ++n)
                backgrounds.file(n) = BackgroundRecord{};
            backgrounds.fileCount = firstFile;
            backgrounds.backgroundCount = firstBackground;
            return false;
        }
        const EntrySplit split = splitEntryName(gallery->entry(i).name);
        BackgroundRecord& record = backgrounds.file(++backgrounds.fileCount);
        record.number = backgrounds.fileCount;
        record.backgroundNo = 0;
        record.galleryNo = g;
        record.entryNo = i;
        record.kind = split.kind;
        record.shortName = split.shortName;
        record.suffix = split.suffix;
        if (split.kind == BackDescriptor)
            ++backgrounds.backgroundCount;
    }
    backgrounds.setGallery(g, std::move(gallery));
    backgrounds.galleryCount = g;
    return true;
}

// Each descriptor gets the next number and passes it to the records of the same gallery that share
// its short name, itself included. Records without a descriptor keep 0. Equal short names in
// different galleries stay apart.
void numberBackgrounds(BackgroundGallery& backgrounds)
{
    int counter = 0;
    for (int g = 1; g <= backgrounds.galleryCount; ++g) {
        for (int n = 1; n <= backgrounds.fileCount; ++n) {
            const BackgroundRecord& descriptor = backgrounds.file(n);
            if (descriptor.galleryNo != g || descriptor.kind != BackDescriptor)
                continue;
            ++counter;
            for (int m = 1; m <= backgrounds.fileCount; ++m) {
                BackgroundRecord& other = backgrounds.file(m);
                if (other.galleryNo == g && sameName(other.shortName, descriptor.shortName))
                    other.backgroundNo = counter;
            }
        }
    }
}

} // namespace

void loadGalleries(BackgroundGallery& backgrounds, const std::vector<std::string>& folders, Feedback& feedback)
{
    backgrounds.clear();
    int taken = 0;
    bool more = true;
    for (const std::string& folder : folders) {
        for (const std::string& path : galleryFilesIn(folder)) {
            if (taken == MaxGalleries || !more)
                break;
            ++taken;
            more = loadGallery(backgrounds, path, feedback);
        }
    }
    numberBackgrounds(backgrounds);
}

} // namespace tarkun
