#pragma once
// The gallery collection: every gallery file found at start-up, read once, with one record
// per entry and the backgrounds numbered over all files. The archives stay for the whole
// run so that pictures can be copied out of them later.

#include "common/Feedback.h"
#include "common/File.h"
#include "gallery/BackgroundRecord.h"
#include "hog/HogArchive.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarkun {

constexpr int MaxBackFiles = 100;
constexpr int MaxGalleries = 100;

class BackgroundGallery {
public:
    int32_t galleryCount = 0;    // gallery files read completely
    int32_t fileCount = 0;       // records held: file(1) .. file(fileCount)
    int32_t backgroundCount = 0; // descriptor entries in those files

    // 1-based: file(1) .. file(fileCount), gallery(1) .. gallery(galleryCount).
    BackgroundRecord& file(int n) { return files_[static_cast<size_t>(n)]; }
    const BackgroundRecord& file(int n) const { return files_[static_cast<size_t>(n)]; }
    HogArchive& gallery(int g) { return *galleries_[static_cast<size_t>(g)]; }
    const HogArchive& gallery(int g) const { return *galleries_[static_cast<size_t>(g)]; }
    // Puts an opened gallery file in slot g (1 .. MaxGalleries).
    void setGallery(int g, std::unique_ptr<HogArchive> gallery) { galleries_[static_cast<size_t>(g)] = std::move(gallery); }

    void clear();
    // The last record of the kind that belongs to the background; nullptr when none.
    const BackgroundRecord* findBackFile(int background, int kind) const;
    // The records of a background, in record order.
    std::vector<const BackgroundRecord*> filesOf(int background) const;

    // The bytes of a record's entry, read from its gallery file (opened read-only and
    // closed again). Throws FileError.
    std::string readEntry(const BackgroundRecord& file) const;
    // Copies a record's entry to target's current position; a failure is reported through
    // feedback and gives false.
    bool copyEntryTo(const BackgroundRecord& file, File& target, Feedback& feedback) const;
    // Writes a record's entry to a new file at path (replacing one that is there).
    bool extractEntry(const BackgroundRecord& file, const std::string& path, Feedback& feedback) const;

private:
    std::array<BackgroundRecord, MaxBackFiles + 1> files_{};                   // slot 0 unused
    std::array<std::unique_ptr<HogArchive>, MaxGalleries + 1> galleries_{}; // slot 0 unused
};

// The collection the whole program shares: filled by loadGalleries at start-up, read by
// the gallery browser and the Briefing Wizard.
BackgroundGallery& programBackgrounds();

} // namespace tarkun
