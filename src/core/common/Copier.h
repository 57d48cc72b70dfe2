#pragma once
// Copies ranges between files by the faster of two means, found by timing them on the
// operation's own first copies: the kernel's copy call (no bytes through this process) or
// reads and writes through one 1 MB buffer. Which wins depends on the kernel and the file
// system (on some, the copy call is the slower), so it is measured, not assumed. One
// copier serves one operation (an extraction, a re-write): its choice and buffer last as
// long as the operation.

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

    // The method chosen, once both have been timed on enough bytes.
    bool decided() const { return decided_; }
    Method chosen() const { return chosen_; }
    // For tests and benchmarks: use one method from now on.
    void force(Method method);

    // Copies shorter than this are not timed (call overheads would decide), and each method
    // is timed on at least TrialBytes before the choice.
    static constexpr int64_t TimedCopy = int64_t{64} << 10;
    static constexpr int64_t TrialBytes = int64_t{4} << 20;

private:
    void copyBuffered(File& source, File& dest, int64_t n);
    Method nextTrial() const;

    bool decided_ = false;
    Method chosen_ = Method::Buffered;
    int64_t bytes_[2] = {0, 0};
    double best_[2] = {0, 0}; // nanoseconds per byte; 0 before the first timed copy
    std::vector<char> buffer_;
};

} // namespace tarkun
