#pragma once
// A whole-file check of an archive: every header and every data byte read, with each
// problem named. What the command line's test and repair commands report.

#include <cstdint>
#include <string>
#include <vector>

namespace tarkun {

struct ArchiveCheck {
    bool read = false;          // the file could be opened and holds the signature
    int entries = 0;            // whole entries, deleted ones included
    int deleted = 0;
    int64_t size = 0;
    int64_t wholeEnd = 0;       // end of the last whole entry
    std::vector<std::string> problems; // damage, one line each
    std::vector<std::string> notes;    // worth knowing, not damage (entries beyond the 500th)
    bool busy = false;          // another program held it past the wait: not read at all
    std::vector<std::string> stale; // temporary files a killed run left in its folder
    bool sound() const { return read && problems.empty(); }
};

// Reads the archive at path under a shared lock from its first byte to its last.
ArchiveCheck checkArchive(const std::string& path);

} // namespace tarkun
