#include "common/AlignedWriter.h"

#include <algorithm>
#include <cstring>

namespace tarkun {

AlignedWriter::AlignedWriter(File& dest, int64_t position) : dest_(dest), at_(position) {}

void AlignedWriter::write(const void* bytes, size_t n)
{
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
        const int64_t boundary = (at_ / A + 1) * A;
        const size_t room = static_cast<size_t>(boundary - at_) - held_;
        const size_t take = std::min(n, room);
        std::memcpy(buffer_.data() + held_, p, take);
        held_ += take;
        p += take;
        n -= take;
        if (take == room)
            flush();
    }
}

void AlignedWriter::flush()
{
    if (held_ == 0)
        return;
    dest_.write(buffer_.data(), held_);
    at_ += static_cast<int64_t>(held_);
    held_ = 0;
}

} // namespace tarkun
