#pragma once
// A whole-file check of an archive: every header and every data byte read, with each
// problem named. What the command line's test and repair commands report.

#include <cstdint>
#include <string>
#include <vector>

namespace tarkun {

struct TArchiveCheck {
    bool Read = false;          // the file could be opened and holds the signature
    int Entries = 0;            // whole entries, deleted ones included
    int Deleted = 0;
    int64_t Size = 0;
    int64_t WholeEnd = 0;       // end of the last whole entry
    std::vector<std::string> Problems; // damage, one line each
    std::vector<std::string> Notes;    // worth knowing, not damage (entries beyond the 500th)
    bool Sound() const { return Read && Problems.empty(); }
};

// Reads the archive at path under a shared lock from its first byte to its last.
TArchiveCheck CheckArchive(const std::string& path);

} // namespace tarkun
