#pragma once
// One entry of a gallery file: which background it belongs to and what part of it it is.

#include <cstdint>
#include <string>

namespace tarkun {

// Kinds of gallery entry, from the entry name's suffix.
enum BackgroundPart : uint8_t {
    BackOther = 0,      // not part of a background
    BackDescriptor = 1, // S.GDX
    BackPreview = 2,    // S.BMP
    BackLowRes = 3,     // S.PCX
    BackHighRes = 4,    // SB.PCX
};

struct BackgroundRecord {
    int32_t number = 0;       // running number over all gallery files, 1-based
    int32_t backgroundNo = 0; // background the entry belongs to, 1-based; 0 when none
    int32_t galleryNo = 0;    // gallery file it lies in, 1-based
    int32_t entryNo = 0;      // index in that gallery's directory, 1-based
    uint8_t kind = BackOther;
    std::string shortName;
    std::string suffix;
};

struct EntrySplit {
    std::string shortName;
    std::string suffix;
    uint8_t kind = BackOther;
};

// Splits an entry name at its first "." (one earlier when a "B" or "b" stands before it)
// into short name and suffix, and tells the kind from the suffix.
EntrySplit splitEntryName(const std::string& name);

} // namespace tarkun
