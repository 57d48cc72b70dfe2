#include "common/Copier.h"

#include <algorithm>
#include <chrono>

namespace tarkun {

namespace {

constexpr size_t BufferSize = size_t{1} << 20;

size_t Slot(Copier::Method m)
{
    return m == Copier::Method::Kernel ? 0 : 1;
}

} // namespace

void Copier::force(Method method)
{
    decided_ = true;
    chosen_ = method;
}

Copier::Method Copier::nextTrial() const
{
    // The one with fewer bytes timed so far, the kernel's call first.
    return bytes_[0] <= bytes_[1] ? Method::Kernel : Method::Buffered;
}

void Copier::copy(File& source, File& dest, int64_t n)
{
    if (n <= 0)
        return;
    if (decided_) {
        if (chosen_ == Method::Kernel)
            dest.copyFrom(source, n);
        else
            copyBuffered(source, dest, n);
        return;
    }
    if (n < TimedCopy) {
        copyBuffered(source, dest, n);
        return;
    }
    const Method trial = nextTrial();
    const auto start = std::chrono::steady_clock::now();
    if (trial == Method::Kernel)
        dest.copyFrom(source, n);
    else
        copyBuffered(source, dest, n);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    const size_t slot = Slot(trial);
    bytes_[slot] += n;
    // The best time per byte each method showed: a copy slowed by other work on the machine
    // does not decide.
    const double perByte = static_cast<double>(std::max<int64_t>(1, ns.count())) / static_cast<double>(n);
    if (best_[slot] == 0 || perByte < best_[slot])
        best_[slot] = perByte;
    if (bytes_[0] >= TrialBytes && bytes_[1] >= TrialBytes)
        force(best_[0] < best_[1] ? Method::Kernel : Method::Buffered);
}

void Copier::copyBuffered(File& source, File& dest, int64_t n)
{
    if (buffer_.empty())
        buffer_.resize(BufferSize);
    dest.copyBuffered(source, n, buffer_.data(), buffer_.size());
}

} // namespace tarkun
