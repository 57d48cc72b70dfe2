#pragma once
// Writes a stream of pieces of any size into a file so that every write but the last ends
// at a multiple of Alignment in the file. The kernel caches a file written that way in large
// pages (folios); writes that end anywhere leave it small ones, and on ext4 those took about
// twice the kernel time for the same bytes (64 MB in 64 KB writes: 21 ms aligned, 40 ms at
// an odd offset). Pieces are gathered in a buffer of Alignment bytes; a run of whole aligned
// blocks goes out straight from the caller's memory.

#include "common/File.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarkun {

class AlignedWriter {
public:
    static constexpr size_t Alignment = size_t{64} << 10;

    // position: where dest's position is now (its writes go on from there).
    AlignedWriter(File& dest, int64_t position);
    // Throws FileError as File::write does.
    void write(const void* bytes, size_t n);
    // Writes what is held. The destructor does not: a failed stream leaves its tail unwritten.
    void flush();
    // Bytes taken so far.
    int64_t taken() const { return taken_; }

private:
    File& dest_;
    int64_t at_;  // file position of the first byte held
    size_t held_ = 0;
    int64_t taken_ = 0;
    std::vector<char> buffer_;
};

} // namespace tarkun
