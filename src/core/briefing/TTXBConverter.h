#pragma once
// Decoding with a progress display of the caller's choosing instead of the main window's.

#include "common/TFile.h"

#include <cstdint>
#include <string>

namespace tarkun {

// A progress bar from 0 to 100.
class TProgressSink {
public:
    virtual ~TProgressSink() = default;
    virtual void SetPosition(int percent) = 0;
};

class TTXBConverter {
public:
    // As DecodeTXBStream, moving progress (none when null) and touching nothing else.
    void Decode(TFile& source, TFile& dest, TProgressSink* progress, int64_t count) const;
    // The same, appending the plain text to dest.
    void Decode(TFile& source, std::string& dest, TProgressSink* progress, int64_t count) const;
};

} // namespace tarkun
