#pragma once
// Shared pieces of the fuzz targets: a private folder per process, where each input is
// written to a file before a reader opens it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarkun::fuzz {

// The process's private folder, ending with "/"; made on first use, removed at exit.
// TMPDIR points into it, so the core's temporary files land there too.
const std::string& scratchFolder();

// Writes the bytes to scratchFolder() + name, replacing what was there; returns the path.
std::string writeInput(const std::string& name, const uint8_t* data, size_t size);
std::string writeInput(const std::string& name, const std::string& bytes);

// Removes everything in scratchFolder() but the folder itself.
void clearFolder();

} // namespace tarkun::fuzz

namespace tarkun::fuzz {

// An archive: the signature, then for each entry its 13-byte name field, size and data.
struct FuzzEntry {
    std::string name;
    std::string data;
};
std::string hogBytes(const std::vector<FuzzEntry>& entries);

} // namespace tarkun::fuzz
