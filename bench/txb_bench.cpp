// TXB codec throughput over a 64 MB buffer: the block forms against the byte-at-a-time form
// and against memcpy as the floor.
#include "briefing/codec/TxbCodec.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// 64 shifted left by 20 bits is 67108864 bytes.
constexpr size_t BufferSize = 64u << 20;

// Briefing-like text: short lines with CR LF, codes and words.
const std::string& plainText()
{
    // Built on the first call and shared after that. The benchmarks fetch it before their loops,
    // so making it is never timed.
    static const std::string text = [] {
        const char* lines[] = {"$S1", "$D1 end01.pcx 0 3 20 22 257 177", "$Zend01.pcx", "$T 70",
                               "$C1Welcome to the mission, pilot.", "$C2Clear the reactor and reach the exit",
                               "before the countdown ends.", "$P"};
        std::string s;
        // The last line may run past BufferSize. The 64 spare bytes hold the longest line with its
        // CR LF, so the string never reallocates, and the resize below cuts off the excess.
        s.reserve(BufferSize + 64);
        for (size_t i = 0; s.size() < BufferSize; ++i) {
            s += lines[i % 8];
            s += "\r\n";
        }
        s.resize(BufferSize);
        return s;
    }();
    return text;
}

// Random bytes: few line breaks, the worst case for nothing.
const std::string& randomBytes()
{
    static const std::string bytes = [] {
        // A fixed seed makes the bytes the same in each process, so results can be compared
        // between runs.
        std::mt19937 gen(1);
        std::string s(BufferSize, '\0');
        for (auto& c : s)
            c = static_cast<char>(gen() >> 24);
        return s;
    }();
    return bytes;
}

const std::string& encodedText()
{
    static const std::string enc = tarkun::encodeTxb(plainText());
    return enc;
}

const uint8_t* U8(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

void encode(benchmark::State& state, const std::string& in)
{
    std::vector<uint8_t> out(in.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarkun::encodeTxbBlock(U8(in), in.size(), out.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void Decode(benchmark::State& state, const std::string& in)
{
    std::vector<uint8_t> out(in.size() * 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarkun::decodeTxbBlock(U8(in), in.size(), out.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void bm_EncodeBlockText(benchmark::State& state) { encode(state, plainText()); }
void bm_EncodeBlockRandom(benchmark::State& state) { encode(state, randomBytes()); }
void bm_DecodeBlockText(benchmark::State& state) { Decode(state, encodedText()); }
void bm_DecodeBlockRandom(benchmark::State& state) { Decode(state, randomBytes()); }

// One byte at a time through the per-byte operations, as the format is described.
void bm_EncodeByteAtATime(benchmark::State& state)
{
    const std::string& in = plainText();
    std::string out;
    out.reserve(in.size());
    for (auto _ : state) {
        // Clearing keeps the reserved capacity, so the passes measure the conversion and appending
        // rather than allocation.
        out.clear();
        for (unsigned char c : in)
            out += tarkun::txbEncodeChar(c);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void bm_DecodeByteAtATime(benchmark::State& state)
{
    const std::string& in = encodedText();
    std::string out;
    out.reserve(in.size() * 2);
    for (auto _ : state) {
        out.clear();
        for (unsigned char c : in) {
            const uint8_t d = tarkun::txbDecodeChar(c);
            // The encoded form holds one byte for a line break, so the carriage return is put back
            // here: one input byte becomes two output bytes.
            if (d == 0x0A)
                out.push_back('\r');
            out.push_back(static_cast<char>(d));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

// Copies the same plain text that the encoders read, into a buffer made beforehand, so its rate
// can be set directly beside theirs.
void bm_Memcpy(benchmark::State& state)
{
    const std::string& in = plainText();
    std::vector<char> out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

} // namespace

BENCHMARK(bm_EncodeBlockText)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_EncodeBlockRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_DecodeBlockText)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_DecodeBlockRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_EncodeByteAtATime)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_DecodeByteAtATime)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_Memcpy)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
