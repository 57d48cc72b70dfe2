/*
 * Passes ranges of an open file to the kernel to be dropped from the page cache, on a worker
 * thread. The constructor starts that thread only when the page counts allow it; release() then
 * queues ranges and run() takes them in order. queue_ and done_ are shared under mutex_. The
 * descriptor is not closed here and must stay open until the destructor has joined the thread.
 */
#include "common/CacheRelease.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tarkun {

namespace {

// Linux 6.5's cachestat call; one number on every architecture.
constexpr long CachestatCall = 451;

struct KernelRange {
    uint64_t offset, length;
};
struct KernelCounts {
    uint64_t cache, dirty, writeback, evicted, recentlyEvicted;
};

// Below this much cache the thread costs more than it saves.
constexpr uint64_t MinimumPages = 256;

} // namespace

bool CacheRelease::pageCounts(int fd, PageCounts& counts)
{
    KernelRange range{0, 0};
    KernelCounts k{};
    if (::syscall(CachestatCall, fd, &range, &k, 0) != 0)
        return false;
    counts.cached = k.cache;
    counts.dirty = k.dirty;
    counts.writeback = k.writeback;
    return true;
}

CacheRelease::CacheRelease(int fd) : fd_(fd)
{
    PageCounts counts;
    if (!pageCounts(fd, counts) || counts.dirty != 0 || counts.writeback != 0 || counts.cached < MinimumPages)
        return;
    try {
        worker_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No thread: the pages go at close, as without this.
    }
}

CacheRelease::~CacheRelease()
{
    if (!worker_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void CacheRelease::release(int64_t offset, int64_t length)
{
    if (!worker_.joinable() || offset < 0 || length < 0)
        return;
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(offset, length);
    }
    wake_.notify_one();
}

void CacheRelease::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return done_ || !queue_.empty(); });
        // Empty after the wait means done_ is set, so queued ranges are finished before the thread
        // ends.
        if (queue_.empty())
            return;
        const auto [offset, length] = queue_.front();
        queue_.pop_front();
        // Unlocked during the kernel call, so release() does not wait for pages to be dropped.
        lock.unlock();
        ::posix_fadvise(fd_, offset, length, POSIX_FADV_DONTNEED);
        lock.lock();
    }
}

} // namespace tarkun
