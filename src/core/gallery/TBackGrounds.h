#pragma once
// The gallery collection: every gallery file found at start-up, read once, with one record
// per entry and the backgrounds numbered over all files. The archives stay for the whole
// run so that pictures can be copied out of them later.

#include "common/TFeedback.h"
#include "common/TFile.h"
#include "gallery/TBackFile.h"
#include "hog/THogFile.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace tarkun {

constexpr int MaxBackFiles = 100;
constexpr int MaxGalleries = 100;

class TBackGrounds {
public:
    int32_t GalleryCount = 0;    // gallery files read completely
    int32_t FileCount = 0;       // records in Files
    int32_t BackgroundCount = 0; // descriptor entries in those files

    // 1-based: File(1) .. File(FileCount), Gallery(1) .. Gallery(GalleryCount).
    TBackFile& File(int n) { return Files[static_cast<size_t>(n)]; }
    const TBackFile& File(int n) const { return Files[static_cast<size_t>(n)]; }
    THogFile& Gallery(int g) { return *Galleries[static_cast<size_t>(g)]; }
    const THogFile& Gallery(int g) const { return *Galleries[static_cast<size_t>(g)]; }

    std::array<TBackFile, MaxBackFiles + 1> Files{};                   // slot 0 unused
    std::array<std::unique_ptr<THogFile>, MaxGalleries + 1> Galleries{}; // slot 0 unused

    void Clear();
    // The last record of the kind that belongs to the background; nullptr when none.
    const TBackFile* FindBackFile(int background, int kind) const;
    // The records of a background, in record order.
    std::vector<const TBackFile*> FilesOf(int background) const;

    // The bytes of a record's entry, read from its gallery file (opened read-only and
    // closed again). Throws TFileError.
    std::string ReadEntry(const TBackFile& file) const;
    // Copies a record's entry to target's current position; a failure is reported through
    // feedback and gives false.
    bool CopyEntryTo(const TBackFile& file, TFile& target, TFeedback& feedback) const;
    // Writes a record's entry to a new file at path (replacing one that is there).
    bool ExtractEntry(const TBackFile& file, const std::string& path, TFeedback& feedback) const;
};

// The collection the whole program shares: filled by LoadGalleries at start-up, read by
// the gallery browser and the Briefing Wizard.
TBackGrounds& ProgramBackGrounds();

} // namespace tarkun
