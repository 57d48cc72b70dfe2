#pragma once
// Block-wise stream loops behind the TXB stream operations: they read in blocks, end each
// block where the shown percentage changes, and report every value the byte-at-a-time loop
// would show, in order, each once.

#include "common/TFile.h"

#include <cstdint>
#include <functional>

namespace tarkun::txbdetail {

using TChunkSink = std::function<void(const uint8_t* bytes, size_t n)>;
using TPercentSink = std::function<void(int percent)>;
// Fills up to n bytes; fewer only at the end of the source.
using TChunkSource = std::function<size_t(uint8_t* bytes, size_t n)>;

// Progress: bytes read * 100 / count. No sink, no reports.
void DecodeStream(TFile& source, int64_t count, const TChunkSink& write, const TPercentSink& report);
// Progress: source position * 100 / (start position + count).
void EncodeStream(TFile& source, int64_t count, const TChunkSink& write, const TPercentSink& report);
// The same over any source whose position is start before the first byte read.
void EncodeStream(int64_t start, int64_t count, const TChunkSource& read, const TChunkSink& write,
                  const TPercentSink& report);

} // namespace tarkun::txbdetail
