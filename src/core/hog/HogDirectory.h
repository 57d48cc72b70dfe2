#pragma once
// The directory of a HOG file as it lies on disk, and the one walk over it.
//
// Layout: the signature "DHF" (3 bytes), then the entries back to back, each a header of
// NameFieldSize + 4 bytes and its data:
//
//     offset 0   name, NUL-padded to 13 bytes (no NUL when it fills them)
//     offset 13  data size, a signed 32-bit little-endian number
//     offset 17  size bytes of data; the next header follows them
//
// There is no count and no table: the walk goes from header to header until the end of the
// file. It ends early at a header the end cuts, at a negative size (that would walk
// backwards) and after an entry whose data the end cuts.

#include "common/File.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarkun {

constexpr int NameFieldSize = 13;
constexpr int HeaderSize = 17;
constexpr int64_t SignatureSize = 3;

// The name held in a 13-byte field (up to its first NUL), and the signed little-endian
// size after it.
std::string nameFromField(const char* field);
int32_t readInt32(const unsigned char* p);

// The file's first bytes, at most SignatureSize of them (fewer when the file is shorter).
std::string readSignature(File& file);
bool isHogSignature(std::string_view bytes);

// One entry header as read.
struct HogHeader {
    std::string name;
    int32_t size = 0;
    int64_t headerAt = 0; // file position of the header
    int64_t dataAt = 0;   // of the first data byte
    bool cut = false;     // the end cuts the data: the walk ends after this entry
    std::string_view head; // the first data bytes read with the header (see HogDirectory)
};

class HogDirectory {
public:
    // Why the walk ended.
    enum class Stop {
        None,         // not yet
        End,          // at the end: every entry whole
        CutHeader,    // fewer than HeaderSize bytes left for the next header
        NegativeSize, // header() holds the header whose size is negative
        CutData,      // header() holds the entry the end cuts
    };

    // Walks file from the header at start up to end (the file's size, or less to walk part of
    // it). With each header come up to headBytes (at most MaxHeadBytes) of the entry's data,
    // no more than its size, at no extra read.
    static constexpr size_t MaxHeadBytes = 32;
    HogDirectory(File& file, int64_t end, int64_t start = SignatureSize, size_t headBytes = 0);

    // Reads the next header. True when there is one to take (a cut entry is one, and the
    // last); false at the end, stop() saying why.
    bool next();
    const HogHeader& header() const { return header_; }
    // Where the next header would start: the end of the last whole entry.
    int64_t position() const { return position_; }
    Stop stop() const { return stop_; }
    // Whether the last header read failed short of end (a read error, or the file shrank),
    // rather than lying past it.
    bool shortRead() const { return shortRead_; }

private:
    File& file_;
    int64_t end_;
    int64_t position_;
    size_t headBytes_;
    Stop stop_ = Stop::None;
    bool shortRead_ = false;
    HogHeader header_;
    std::array<unsigned char, HeaderSize + MaxHeadBytes> buffer_{};
};

} // namespace tarkun
