#pragma once
// Copies ranges between files for one operation (an extraction, a re-write, an add): by the
// kernel's copy call (no bytes through this process) or by reads and writes through one 1 MB
// buffer, chosen by the range's size and the file system. Below KernelCopyFrom both take the
// same time on ext4 and the buffer is used; above it the kernel's call, which leaves this
// process's memory out and on file systems that share or copy blocks themselves (btrfs, XFS,
// network file systems) does not move the bytes at all. Where the kernel's call proves
// slower on large ranges (timed ones against an occasional buffered one), the buffer takes
// over, and the choice is looked at again as the operation goes on.

#include "common/File.h"

#include <cstdint>
#include <vector>

namespace tarkun {

class Copier {
public:
    enum class Method { Kernel, Buffered };

    // Copies n bytes from source's position to dest's position; both move on by n. Throws
    // FileError as File::copyFrom does ("Stream read error" when source ends first).
    void copy(File& source, File& dest, int64_t n);

    // The method used for large ranges now.
    Method chosen() const { return forced_ ? forcedMethod_ : large_; }
    // For tests and benchmarks: use one method for every range from now on.
    void force(Method method);

    // Ranges from this size go through the kernel's copy call (where it proves no slower).
    static constexpr int64_t KernelCopyFrom = int64_t{1} << 20;
    // Ranges from this size are timed, and one such range in every RecheckEvery is copied
    // by the other method to see whether it has become the faster.
    static constexpr int64_t TimedCopy = int64_t{8} << 20;
    static constexpr int RecheckEvery = 16;

private:
    void copyBuffered(File& source, File& dest, int64_t n);
    void run(Method method, File& source, File& dest, int64_t n);
    bool sharesBlocks(const File& dest);

    bool forced_ = false;
    Method forcedMethod_ = Method::Kernel;
    Method large_ = Method::Kernel;
    int fileSystemKnown_ = -1; // -1 not looked at; 0 copies bytes; 1 shares or copies blocks itself
    int timed_ = 0;
    double best_[2] = {0, 0}; // nanoseconds per byte on timed ranges; 0 before the first
    std::vector<char> buffer_;
};

} // namespace tarkun
