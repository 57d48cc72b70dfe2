#include "common/AlignedWriter.h"

#include <algorithm>
#include <cstring>

namespace tarkun {

AlignedWriter::AlignedWriter(File& dest, int64_t position, Behind behind)
    : dest_(dest), at_(position), behind_(behind == Behind::Thread)
{
}

AlignedWriter::~AlignedWriter()
{
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            queued_.clear();
        }
        changed_.notify_all();
        worker_.join();
    }
}

void AlignedWriter::write(const void* bytes, size_t n)
{
    if (behind_) {
        writeBehind(bytes, n);
        return;
    }
    const auto* p = static_cast<const char*>(bytes);
    taken_ += static_cast<int64_t>(n);
    constexpr auto A = static_cast<int64_t>(Alignment);
    while (n > 0) {
        if (held_ == 0 && at_ % A == 0 && n >= Alignment) {
            const size_t whole = n - n % Alignment;
            dest_.write(p, whole);
            at_ += static_cast<int64_t>(whole);
            p += whole;
            n -= whole;
            continue;
        }
        if (buffer_.empty())
            buffer_.resize(Alignment);
        if (gather(p, n, A))
            flush();
    }
}

bool AlignedWriter::gather(const char*& p, size_t& n, int64_t block)
{
    const int64_t boundary = (at_ / block + 1) * block;
    const size_t room = static_cast<size_t>(boundary - at_) - held_;
    const size_t take = std::min(n, room);
    std::memcpy(buffer_.data() + held_, p, take);
    held_ += take;
    p += take;
    n -= take;
    return take == room;
}

void AlignedWriter::writeBehind(const void* bytes, size_t n)
{
    const auto* p = static_cast<const char*>(bytes);
    taken_ += static_cast<int64_t>(n);
    constexpr auto B = static_cast<int64_t>(BatchSize);
    while (n > 0) {
        if (buffer_.empty()) {
            buffer_.resize(BatchSize);
            ++allocated_;
        }
        // Each batch ends on a BatchSize boundary of the file, which is also one of Alignment.
        if (gather(p, n, B))
            handOver(false);
    }
}

void AlignedWriter::handOver(bool last)
{
    if (held_ == 0)
        return;
    std::vector<char> batch;
    std::swap(batch, buffer_);
    batch.resize(held_);
    at_ += static_cast<int64_t>(held_);
    held_ = 0;
    if (!worker_.joinable() && last) {
        // All of a short stream: no thread for it.
        dest_.write(batch.data(), batch.size());
        return;
    }
    std::unique_lock lock(mutex_);
    if (failed_)
        std::rethrow_exception(failed_);
    queued_.push_back(std::move(batch));
    if (!worker_.joinable()) {
        lock.unlock();
        worker_ = std::thread(&AlignedWriter::run, this);
        lock.lock();
    } else {
        changed_.notify_all();
    }
    // The next batch in a written one's memory, once there is one; a few are made at most.
    changed_.wait(lock, [&] { return failed_ || !free_.empty() || allocated_ < Batches; });
    if (failed_)
        std::rethrow_exception(failed_);
    if (!free_.empty()) {
        buffer_ = std::move(free_.back());
        free_.pop_back();
    }
}

void AlignedWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || !queued_.empty(); });
        if (stop_ || failed_)
            return;
        std::vector<char> batch = std::move(queued_.front());
        queued_.pop_front();
        writing_ = true;
        lock.unlock();
        std::exception_ptr error;
        try {
            dest_.write(batch.data(), batch.size());
        } catch (...) {
            error = std::current_exception();
        }
        batch.resize(BatchSize);
        lock.lock();
        writing_ = false;
        if (error)
            failed_ = error;
        else
            free_.push_back(std::move(batch));
        changed_.notify_all();
        if (failed_)
            return;
    }
}

void AlignedWriter::flush()
{
    if (!behind_) {
        if (held_ == 0)
            return;
        dest_.write(buffer_.data(), held_);
        at_ += static_cast<int64_t>(held_);
        held_ = 0;
        return;
    }
    handOver(true);
    if (!worker_.joinable())
        return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return failed_ || (queued_.empty() && !writing_); });
    if (failed_)
        std::rethrow_exception(failed_);
}

} // namespace tarkun
