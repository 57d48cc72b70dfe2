#pragma once
// Block-wise stream loops behind the TXB stream operations: they read in blocks, end each
// block where the shown percentage changes, and report every value the byte-at-a-time loop
// would show, in order, each once.

#include "common/File.h"

#include <cstdint>
#include <functional>

namespace tarkun::txbdetail {

using ChunkSink = std::function<void(const uint8_t* bytes, size_t n)>;
using PercentSink = std::function<void(int percent)>;
// Fills up to n bytes; fewer only at the end of the source.
using ChunkSource = std::function<size_t(uint8_t* bytes, size_t n)>;

// Progress: bytes read * 100 / count. No sink, no reports.
void decodeStream(File& source, int64_t count, const ChunkSink& write, const PercentSink& report);
// Progress: source position * 100 / (start position + count).
void encodeStream(File& source, int64_t count, const ChunkSink& write, const PercentSink& report);
// The same over any source whose position is start before the first byte read.
void encodeStream(int64_t start, int64_t count, const ChunkSource& read, const ChunkSink& write,
                  const PercentSink& report);

} // namespace tarkun::txbdetail
