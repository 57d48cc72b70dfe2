#include "common/Copier.h"

#include <algorithm>
#include <chrono>
#include <sys/vfs.h>

namespace tarkun {

namespace {

constexpr size_t BufferSize = size_t{1} << 20;

size_t slot(Copier::Method m)
{
    return m == Copier::Method::Kernel ? 0 : 1;
}

Copier::Method other(Copier::Method m)
{
    return m == Copier::Method::Kernel ? Copier::Method::Buffered : Copier::Method::Kernel;
}

} // namespace

void Copier::force(Method method)
{
    forced_ = true;
    forcedMethod_ = method;
}

bool Copier::sharesBlocks(const File& dest)
{
    if (fileSystemKnown_ < 0) {
        // File systems whose copy call clones blocks or copies on the server.
        constexpr long Btrfs = 0x9123683E, Xfs = 0x58465342, Nfs = 0x6969, Smb2 = 0xFE534D42, Cifs = 0xFF534D42,
                       Bcachefs = 0xCA451A4E, Ocfs2 = 0x7461636F;
        struct statfs fs {};
        fileSystemKnown_ = 0;
        if (::fstatfs(dest.descriptor(), &fs) == 0) {
            const long type = static_cast<long>(fs.f_type) & 0xFFFFFFFFL;
            for (long t : {Btrfs, Xfs, Nfs, Smb2, Cifs, Bcachefs, Ocfs2})
                if (type == t)
                    fileSystemKnown_ = 1;
        }
    }
    return fileSystemKnown_ == 1;
}

void Copier::run(Method method, File& source, File& dest, int64_t n)
{
    if (method == Method::Kernel)
        dest.copyFrom(source, n);
    else
        copyBuffered(source, dest, n);
}

void Copier::copy(File& source, File& dest, int64_t n)
{
    if (n <= 0)
        return;
    if (forced_) {
        run(forcedMethod_, source, dest, n);
        return;
    }
    if (n < KernelCopyFrom) {
        run(n >= (int64_t{64} << 10) && sharesBlocks(dest) ? Method::Kernel : Method::Buffered, source, dest, n);
        return;
    }
    if (n < TimedCopy || sharesBlocks(dest)) {
        run(large_, source, dest, n);
        return;
    }
    // A large range: timed, and now and then copied the other way to compare.
    const Method method = ++timed_ % RecheckEvery == 0 ? other(large_) : large_;
    const auto start = std::chrono::steady_clock::now();
    run(method, source, dest, n);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    // The best time per byte each method showed: a copy slowed by other work on the machine
    // does not decide.
    const double perByte = static_cast<double>(std::max<int64_t>(1, ns.count())) / static_cast<double>(n);
    double& best = best_[slot(method)];
    if (best == 0 || perByte < best)
        best = perByte;
    // The other method takes over only when clearly faster (a quarter less time a byte).
    const double current = best_[slot(large_)], alternative = best_[slot(other(large_))];
    if (current > 0 && alternative > 0 && alternative < 0.75 * current)
        large_ = other(large_);
}

void Copier::copyBuffered(File& source, File& dest, int64_t n)
{
    if (buffer_.empty())
        buffer_.resize(BufferSize);
    dest.copyBuffered(source, n, buffer_.data(), buffer_.size());
}

} // namespace tarkun
