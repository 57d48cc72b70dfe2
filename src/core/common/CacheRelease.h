#pragma once
// Drops a file's cached pages on a thread of its own, range by range, while the caller goes
// on. Used on an archive that is about to be replaced: when its last descriptor closes, the
// kernel would otherwise drop every cached page of it then, on the caller's time.
//
// Nothing is dropped when the file has pages not yet written (dropping would start writing
// them, for a file whose data is about to be freed) or when the kernel cannot say (no
// cachestat call): then release() does nothing and the pages go at close as before.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace tarkun {

class CacheRelease {
public:
    explicit CacheRelease(int fd);
    // Finishes the ranges queued, then returns.
    ~CacheRelease();
    CacheRelease(const CacheRelease&) = delete;
    CacheRelease& operator=(const CacheRelease&) = delete;

    bool active() const { return worker_.joinable(); }
    // Queues [offset, offset + length); a length of 0 means to the end of the file.
    void release(int64_t offset, int64_t length);

    // What the kernel says of the file's pages; false when it cannot say.
    struct PageCounts {
        uint64_t cached = 0, dirty = 0, writeback = 0;
    };
    static bool pageCounts(int fd, PageCounts& counts);

private:
    void run();

    int fd_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<int64_t, int64_t>> queue_;
    bool done_ = false;
    std::thread worker_;
};

} // namespace tarkun
