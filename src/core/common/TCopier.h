#pragma once
// Copies ranges between files by the faster of two means, found by timing them on the
// operation's own first copies: the kernel's copy call (no bytes through this process) or
// reads and writes through one 1 MB buffer. Which wins depends on the kernel and the file
// system (on some, the copy call is the slower), so it is measured, not assumed. One
// copier serves one operation (an extraction, a re-write): its choice and buffer last as
// long as the operation.

#include "common/TFile.h"

#include <cstdint>
#include <vector>

namespace tarkun {

class TCopier {
public:
    enum class TMethod { Kernel, Buffered };

    // Copies n bytes from source's position to dest's position; both move on by n. Throws
    // TFileError as TFile::CopyFrom does ("Stream read error" when source ends first).
    void Copy(TFile& source, TFile& dest, int64_t n);

    // The method chosen, once both have been timed on enough bytes.
    bool Decided() const { return decided_; }
    TMethod Chosen() const { return chosen_; }
    // For tests and benchmarks: use one method from now on.
    void Force(TMethod method);

    // Copies shorter than this are not timed (call overheads would decide), and each method
    // is timed on at least TrialBytes before the choice.
    static constexpr int64_t TimedCopy = int64_t{64} << 10;
    static constexpr int64_t TrialBytes = int64_t{4} << 20;

private:
    void CopyBuffered(TFile& source, TFile& dest, int64_t n);
    TMethod NextTrial() const;

    bool decided_ = false;
    TMethod chosen_ = TMethod::Buffered;
    int64_t bytes_[2] = {0, 0};
    double best_[2] = {0, 0}; // nanoseconds per byte; 0 before the first timed copy
    std::vector<char> buffer_;
};

} // namespace tarkun
