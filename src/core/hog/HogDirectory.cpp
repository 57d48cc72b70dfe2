#include "hog/HogDirectory.h"

#include <algorithm>
#include <cstring>

namespace tarkun {

std::string nameFromField(const char* field)
{
    size_t n = 0;
    while (n < static_cast<size_t>(NameFieldSize) && field[n] != '\0')
        ++n;
    return std::string(field, n);
}

int32_t readInt32(const unsigned char* p)
{
    uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(v);
}

std::string readSignature(File& file)
{
    char bytes[SignatureSize] = {};
    const size_t got = file.readAt(0, bytes, SignatureSize);
    return std::string(bytes, got);
}

bool isHogSignature(std::string_view bytes)
{
    return bytes == "DHF";
}

HogDirectory::HogDirectory(File& file, int64_t end, int64_t start, size_t headBytes)
    : file_(file), end_(end), position_(start), headBytes_(std::min(headBytes, MaxHeadBytes))
{
}

bool HogDirectory::next()
{
    if (stop_ != Stop::None)
        return false;
    if (position_ >= end_) {
        stop_ = Stop::End;
        return false;
    }
    if (position_ + HeaderSize > end_) {
        stop_ = Stop::CutHeader;
        return false;
    }
    const size_t want = HeaderSize + headBytes_;
    const size_t got = file_.readAt(position_, buffer_.data(), want);
    if (got < static_cast<size_t>(HeaderSize)) {
        stop_ = Stop::CutHeader;
        shortRead_ = true;
        return false;
    }
    header_.name = nameFromField(reinterpret_cast<const char*>(buffer_.data()));
    header_.size = readInt32(buffer_.data() + NameFieldSize);
    header_.headerAt = position_;
    header_.dataAt = position_ + HeaderSize;
    header_.cut = false;
    header_.head = {};
    if (header_.size < 0) {
        stop_ = Stop::NegativeSize;
        return false;
    }
    header_.head = std::string_view(reinterpret_cast<const char*>(buffer_.data()) + HeaderSize,
                                    std::min<size_t>(got - HeaderSize, static_cast<size_t>(header_.size)));
    if (header_.dataAt + header_.size > end_) {
        header_.cut = true;
        stop_ = Stop::CutData;
        return true;
    }
    position_ = header_.dataAt + header_.size;
    return true;
}

} // namespace tarkun
