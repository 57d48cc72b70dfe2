#pragma once
// Decoding with a progress display of the caller's choosing instead of the main window's.

#include "common/File.h"

#include <cstdint>
#include <string>

namespace tarkun {

// A progress bar from 0 to 100.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void setPosition(int percent) = 0;
};

class TxbConverter {
public:
    // As decodeTxbStream, moving progress (none when null) and touching nothing else.
    void Decode(File& source, File& dest, ProgressSink* progress, int64_t count) const;
    // The same, appending the plain text to dest.
    void Decode(File& source, std::string& dest, ProgressSink* progress, int64_t count) const;
};

} // namespace tarkun
