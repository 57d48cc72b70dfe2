#pragma once
// Writes a stream of pieces of any size into a file so that every write but the last ends
// at a multiple of Alignment in the file. The kernel caches a file written that way in large
// pages (folios); writes that end anywhere leave it small ones, and on ext4 those took about
// twice the kernel time for the same bytes (64 MB in 64 KB writes: 21 ms aligned, 40 ms at
// an odd offset). Pieces are gathered in a buffer of Alignment bytes; a run of whole aligned
// blocks goes out straight from the caller's memory.
//
// Made with Behind::Thread, the writes are made by a thread of the writer's own, behind the
// caller, which goes on making the next bytes meanwhile (the kernel's half of a long write,
// the page cache's new pages, is about as long as encoding or decoding them). The pieces are
// then gathered in a few buffers of BatchSize; the thread starts with the second batch, so a
// short stream is written as without it.

#include "common/File.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tarkun {

class AlignedWriter {
public:
    static constexpr size_t Alignment = size_t{64} << 10;
    static constexpr size_t BatchSize = size_t{1} << 20;
    static constexpr size_t Batches = 4;
    enum class Behind { Caller, Thread };

    // position: where dest's position is now (its writes go on from there). dest is not to be
    // used by anyone else until flush has returned.
    AlignedWriter(File& dest, int64_t position, Behind behind = Behind::Caller);
    // Stops the thread; what it had not written stays unwritten.
    ~AlignedWriter();
    AlignedWriter(const AlignedWriter&) = delete;
    AlignedWriter& operator=(const AlignedWriter&) = delete;

    // Throws FileError as File::write does (from the thread: at the next write or flush).
    void write(const void* bytes, size_t n);
    // Writes what is held, and waits for the thread's writes. The destructor does not: a
    // failed stream leaves its tail unwritten.
    void flush();
    // Bytes taken so far.
    int64_t taken() const { return taken_; }

private:
    // Copies into the buffer what of [p, p + n) comes before the file's next multiple of
    // block, moving p and n on; true when that fills the buffer up to it.
    bool gather(const char*& p, size_t& n, int64_t block);
    void writeBehind(const void* bytes, size_t n);
    void handOver(bool last);
    void run();

    File& dest_;
    int64_t at_;  // file position of the first byte held
    size_t held_ = 0;
    int64_t taken_ = 0;
    std::vector<char> buffer_;

    // Behind::Thread
    bool behind_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<char>> queued_; // full batches, oldest first
    std::vector<std::vector<char>> free_;  // written ones, for reuse
    size_t allocated_ = 0;                 // batches made so far (the caller's count)
    bool stop_ = false;
    bool writing_ = false;
    std::exception_ptr failed_;
    std::thread worker_;
};

} // namespace tarkun
