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

// Progress: bytes read * 100 / count. No sink, no reports.
void DecodeStream(TFile& source, int64_t count, const TChunkSink& write, const TPercentSink& report);
// Progress: source position * 100 / (start position + count).
void EncodeStream(TFile& source, int64_t count, const TChunkSink& write, const TPercentSink& report);

} // namespace tarkun::txbdetail
