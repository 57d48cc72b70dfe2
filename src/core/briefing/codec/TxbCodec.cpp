#include "briefing/codec/TxbCodec.h"

#include "common/UserText.h"
#include "briefing/codec/TxbStreams.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <tmmintrin.h>
#endif

namespace tarkun {

namespace {

constexpr std::array<uint8_t, 256> makeDecodeTable()
{
    std::array<uint8_t, 256> d{};
    std::array<bool, 256> seen{};
    for (int p = 0; p < 256; ++p) {
        const uint8_t e = TxbTable[static_cast<size_t>(p)];
        if (!seen[e]) {
            seen[e] = true;
            d[e] = static_cast<uint8_t>(p);
        }
    }
    return d;
}

constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;
// Bytes read at a time: the blocks read and made stay in the processor's second-level
// cache between the read, the conversion and the write (measured on this kind of machine:
// encoding took a quarter less CPU time with 64 KB blocks than with 128 KB, decoding, which
// makes more bytes than it reads, was fastest with 128 KB).
constexpr size_t EncodeBlockSize = 64 * 1024;
constexpr size_t DecodeBlockSize = 128 * 1024;

size_t encodeScalar(const uint8_t* s, size_t n, uint8_t* d)
{
    size_t j = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t p = s[i];
        d[j] = TxbTable[p];
        j += (p != CR);
    }
    return j;
}

size_t decodeScalar(const uint8_t* s, size_t n, uint8_t* d)
{
    size_t j = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t p = TxbDecodeTable[s[i]];
        d[j] = CR;
        j += (p == LF);
        d[j++] = p;
    }
    return j;
}

// Reads until n bytes or the end of the file.
size_t readUpTo(File& f, uint8_t* buffer, size_t n)
{
    size_t done = 0;
    while (done < n) {
        const size_t got = f.readSome(buffer + done, n - done);
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

// First k whose txbPercent(k, total) exceeds v.
int64_t nextChange(int v, int64_t total)
{
    if (v >= 100)
        return INT64_MAX;
    const int64_t num = (2 * static_cast<int64_t>(v) + 1) * total;
    return (num + 199) / 200;
}

} // namespace

const std::array<uint8_t, 256> TxbDecodeTable = makeDecodeTable();

std::string txbEncodeChar(uint8_t p)
{
    if (p == CR)
        return {};
    return std::string(1, static_cast<char>(TxbTable[p]));
}

uint8_t txbDecodeChar(uint8_t b)
{
    return TxbDecodeTable[b];
}

namespace {

#if defined(__x86_64__) || defined(__i386__)
// The rule on 16 plain bytes, the line feed kept (SSE2 only: used by both vector paths).
__attribute__((target("sse2"))) inline __m128i encodeChunk(__m128i p)
{
    const __m128i q = _mm_xor_si128(p, _mm_set1_epi8(static_cast<char>(0xA7)));
    __m128i e = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(q, 2), _mm_set1_epi8(0x3F)),
                             _mm_and_si128(_mm_slli_epi16(q, 6), _mm_set1_epi8(static_cast<char>(0xC0))));
    const __m128i isLf = _mm_cmpeq_epi8(p, _mm_set1_epi8(LF));
    return _mm_or_si128(_mm_andnot_si128(isLf, e), _mm_and_si128(isLf, _mm_set1_epi8(LF)));
}

// The inverse rule on 16 encoded bytes: 0x00 gives a carriage return, 0x6B and 0xAA give 0.
__attribute__((target("sse2"))) inline __m128i decodeChunk(__m128i b, __m128i isLf)
{
    const __m128i r = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(b, 2), _mm_set1_epi8(static_cast<char>(0xFC))),
                                   _mm_and_si128(_mm_srli_epi16(b, 6), _mm_set1_epi8(0x03)));
    __m128i p = _mm_xor_si128(r, _mm_set1_epi8(static_cast<char>(0xA7)));
    const __m128i none = _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(0x6B)),
                                      _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(0xAA))));
    p = _mm_andnot_si128(none, p);
    const __m128i isZero = _mm_cmpeq_epi8(b, _mm_setzero_si128());
    p = _mm_or_si128(_mm_andnot_si128(isZero, p), _mm_and_si128(isZero, _mm_set1_epi8(CR)));
    return _mm_or_si128(_mm_andnot_si128(isLf, p), _mm_and_si128(isLf, _mm_set1_epi8(LF)));
}

#define TARKUN_TXB_SSSE3 1

// Shuffle controls for packing 8 bytes without those whose mask bit is set, in order.
constexpr std::array<std::array<uint8_t, 8>, 256> makePackTable()
{
    std::array<std::array<uint8_t, 8>, 256> t{};
    for (unsigned m = 0; m < 256; ++m) {
        unsigned k = 0;
        for (unsigned b = 0; b < 8; ++b)
            if (!(m & (1u << b)))
                t[m][k++] = static_cast<uint8_t>(b);
        for (; k < 8; ++k)
            t[m][k] = 0x80;
    }
    return t;
}

// Shuffle controls for spreading 8 bytes to 8 + (set bits) positions with a gap in front of
// each byte whose mask bit is set, and the carriage returns that fill those gaps.
struct SpreadTableSet {
    std::array<std::array<uint8_t, 16>, 256> shuffle{};
    std::array<std::array<uint8_t, 16>, 256> fill{};
};

constexpr SpreadTableSet makeSpreadTables()
{
    SpreadTableSet t{};
    for (unsigned m = 0; m < 256; ++m) {
        unsigned k = 0;
        for (unsigned b = 0; b < 8; ++b) {
            if (m & (1u << b)) {
                t.shuffle[m][k] = 0x80;
                t.fill[m][k++] = CR;
            }
            t.shuffle[m][k++] = static_cast<uint8_t>(b);
        }
        for (; k < 16; ++k)
            t.shuffle[m][k] = 0x80;
    }
    return t;
}

constexpr std::array<uint8_t, 256> makeBitCounts()
{
    std::array<uint8_t, 256> t{};
    for (unsigned m = 0; m < 256; ++m)
        for (unsigned b = 0; b < 8; ++b)
            t[m] = static_cast<uint8_t>(t[m] + ((m >> b) & 1u));
    return t;
}

constexpr auto PackTable = makePackTable();
// Set bits of a byte (a table: the popcount instruction is not part of SSSE3).
constexpr auto BitCounts = makeBitCounts();
constexpr SpreadTableSet SpreadTables = makeSpreadTables();

// Asked on first use, not at start-up: the compiler's own feature check is a constructor
// that runs before main in every program that links it.
bool hasSsse3()
{
    static const bool has = [] {
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_SSSE3) != 0;
    }();
    return has;
}

// Carriage returns are packed out of each 8-byte half with one shuffle; each store writes
// 8 bytes at or behind the input position, so dest needs no more than n bytes.
__attribute__((target("ssse3"))) size_t encodeSsse3(const uint8_t* s, size_t n, uint8_t* d, size_t& i)
{
    size_t j = 0;
    const __m128i cr = _mm_set1_epi8(CR);
    for (; i + 16 <= n; i += 16) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i e = encodeChunk(p);
        const unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(p, cr)));
        if (crs == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + j), e);
            j += 16;
            continue;
        }
        const unsigned lo = crs & 0xFF, hi = crs >> 8;
        const __m128i control = _mm_add_epi8(
            _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(PackTable[lo].data())),
                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(PackTable[hi].data()))),
            _mm_set_epi8(8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0));
        const __m128i packed = _mm_shuffle_epi8(e, control);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + j), packed);
        j += 8 - BitCounts[lo];
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + j), _mm_unpackhi_epi64(packed, packed));
        j += 8 - BitCounts[hi];
    }
    return j;
}

// A carriage return goes in front of each line feed by spreading each 8-byte half with one
// shuffle; each store writes 16 bytes at or behind twice the input position (dest: 2 n).
__attribute__((target("ssse3"))) size_t decodeSsse3(const uint8_t* s, size_t n, uint8_t* d, size_t& i)
{
    size_t j = 0;
    const __m128i lf = _mm_set1_epi8(LF);
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i isLf = _mm_cmpeq_epi8(b, lf);
        const __m128i p = decodeChunk(b, isLf);
        const unsigned lfs = static_cast<unsigned>(_mm_movemask_epi8(isLf));
        if (lfs == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + j), p);
            j += 16;
            continue;
        }
        const unsigned lo = lfs & 0xFF, hi = lfs >> 8;
        const __m128i outLo = _mm_or_si128(
            _mm_shuffle_epi8(p, _mm_loadu_si128(reinterpret_cast<const __m128i*>(SpreadTables.shuffle[lo].data()))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(SpreadTables.fill[lo].data())));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + j), outLo);
        j += 8 + BitCounts[lo];
        const __m128i outHi = _mm_or_si128(
            _mm_shuffle_epi8(_mm_srli_si128(p, 8),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(SpreadTables.shuffle[hi].data()))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(SpreadTables.fill[hi].data())));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + j), outHi);
        j += 8 + BitCounts[hi];
    }
    return j;
}
#endif

} // namespace

size_t encodeTxbBlock(const uint8_t* source, size_t n, uint8_t* dest)
{
#if defined(TARKUN_TXB_SSSE3)
    if (hasSsse3()) {
        size_t i = 0;
        const size_t j = encodeSsse3(source, n, dest, i);
        return j + encodeScalar(source + i, n - i, dest + j);
    }
#endif
    size_t i = 0, j = 0;
#if defined(__SSE2__)
    // 16 bytes at a time by the rule, the line feed kept; carriage returns are cut out by
    // storing the pieces between them. Each store may write up to 15 bytes past the chunk's
    // output, so this runs only while 32 input bytes remain (dest holds n bytes).
    const __m128i cr = _mm_set1_epi8(CR);
    alignas(16) uint8_t piece[32] = {};
    for (; i + 32 <= n; i += 16) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i e = encodeChunk(p);
        unsigned crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(p, cr)));
        if (crs == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + j), e);
            j += 16;
            continue;
        }
        _mm_store_si128(reinterpret_cast<__m128i*>(piece), e);
        unsigned start = 0;
        while (crs != 0) {
            const unsigned k = static_cast<unsigned>(__builtin_ctz(crs));
            crs &= crs - 1;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + j),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(piece + start)));
            j += k - start;
            start = k + 1;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + j),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(piece + start)));
        j += 16 - start;
    }
#endif
    return j + encodeScalar(source + i, n - i, dest + j);
}

size_t decodeTxbBlock(const uint8_t* source, size_t n, uint8_t* dest)
{
#if defined(TARKUN_TXB_SSSE3)
    if (hasSsse3()) {
        size_t i = 0;
        const size_t j = decodeSsse3(source, n, dest, i);
        return j + decodeScalar(source + i, n - i, dest + j);
    }
#endif
    size_t i = 0, j = 0;
#if defined(__SSE2__)
    // 16 bytes at a time by the inverse rule, 0x00 giving a carriage return and 0x6B, 0xAA
    // (in no table entry) giving 0; a carriage return goes in front of each line feed by
    // storing the pieces between them. Stores may run up to 15 bytes past the chunk's output,
    // so this runs only while 32 input bytes remain (dest holds 2 n bytes).
    const __m128i lf = _mm_set1_epi8(LF);
    alignas(16) uint8_t piece[32] = {};
    for (; i + 32 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i isLf = _mm_cmpeq_epi8(b, lf);
        const __m128i p = decodeChunk(b, isLf);
        unsigned lfs = static_cast<unsigned>(_mm_movemask_epi8(isLf));
        if (lfs == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + j), p);
            j += 16;
            continue;
        }
        _mm_store_si128(reinterpret_cast<__m128i*>(piece), p);
        unsigned start = 0;
        while (lfs != 0) {
            const unsigned k = static_cast<unsigned>(__builtin_ctz(lfs));
            lfs &= lfs - 1;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + j),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(piece + start)));
            j += k - start;
            dest[j++] = CR;
            start = k;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dest + j),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(piece + start)));
        j += 16 - start;
    }
#endif
    return j + decodeScalar(source + i, n - i, dest + j);
}

std::string encodeTxb(std::string_view plain)
{
    std::string out(plain.size(), '\0');
    const size_t n = encodeTxbBlock(reinterpret_cast<const uint8_t*>(plain.data()), plain.size(),
                                    reinterpret_cast<uint8_t*>(out.data()));
    out.resize(n);
    return out;
}

std::string decodeTxb(std::string_view encoded)
{
    std::string out(encoded.size() * 2, '\0');
    const size_t n = decodeTxbBlock(reinterpret_cast<const uint8_t*>(encoded.data()), encoded.size(),
                                    reinterpret_cast<uint8_t*>(out.data()));
    out.resize(n);
    return out;
}

int64_t txbEncodedSize(const uint8_t* plain, size_t n)
{
    size_t crs = 0, i = 0;
#if defined(__SSE2__)
    // Byte counters summed every 255 chunks, before one of them could overflow.
    const __m128i cr = _mm_set1_epi8(CR), zero = _mm_setzero_si128();
    while (i + 16 <= n) {
        __m128i counts = zero;
        for (size_t k = 0; k < 255 && i + 16 <= n; ++k, i += 16)
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(plain + i)), cr));
        const __m128i sums = _mm_sad_epu8(counts, zero);
        crs += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; i < n; ++i)
        crs += plain[i] == CR;
    return static_cast<int64_t>(n - crs);
}

std::string withoutMarks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (static_cast<uint8_t>(c) != 0xB6)
            out.push_back(c);
    return out;
}

namespace txbdetail {

namespace {

// Converts the bytes start to start + count that read gives, block by block, with the
// gauge's value reported each time it changes (percent of the end position). outFactor:
// the most output bytes one input byte makes.
void convertStream(size_t (*convert)(const uint8_t*, size_t, uint8_t*), size_t outFactor, size_t blockSize,
                   int64_t start, int64_t count, const ChunkSource& read, const ChunkSink& write, const PercentSink& report)
{
    if (count <= 0)
        return;
    const int64_t end = start + count;
    std::vector<uint8_t> in(blockSize), out(outFactor * blockSize);
    int64_t pos = start;
    int64_t next = report ? pos + 1 : INT64_MAX; // where the shown value changes next
    while (pos < end) {
        const int64_t limit = std::min({end, pos + static_cast<int64_t>(blockSize), next});
        const size_t want = static_cast<size_t>(limit - pos);
        const size_t got = read(in.data(), want);
        write(out.data(), convert(in.data(), got, out.data()));
        pos += static_cast<int64_t>(got);
        if (got < want)
            throw FileError(userText("file.read.short", "Stream read error"));
        if (pos >= next) {
            const int v = txbPercent(pos, end);
            report(v);
            next = std::max(nextChange(v, end), pos + 1);
        }
    }
}

} // namespace

void decodeStream(File& source, int64_t count, const ChunkSink& write, const PercentSink& report)
{
    convertStream(
        decodeTxbBlock, 2, DecodeBlockSize, 0, count, [&](uint8_t* p, size_t n) { return readUpTo(source, p, n); }, write, report);
}

void encodeStream(File& source, int64_t count, const ChunkSink& write, const PercentSink& report)
{
    if (count <= 0)
        return;
    encodeStream(source.position(), count, [&](uint8_t* p, size_t n) { return readUpTo(source, p, n); }, write,
                 report);
}

void encodeStream(int64_t start, int64_t count, const ChunkSource& read, const ChunkSink& write,
                  const PercentSink& report)
{
    convertStream(encodeTxbBlock, 1, EncodeBlockSize, start, count, read, write, report);
}

} // namespace txbdetail

namespace {

void decodeWithGauge(File& source, int64_t count, Feedback& feedback, const txbdetail::ChunkSink& write)
{
    feedback.showGauge(true);
    feedback.setGaugeMax(100);
    feedback.processEvents();
    try {
        txbdetail::decodeStream(source, count, write, [&](int percent) { feedback.setGauge(percent); });
    } catch (...) {
        feedback.showGauge(false);
        throw;
    }
    feedback.showGauge(false);
}

} // namespace

void decodeTxbStream(File& source, File& dest, int64_t count, Feedback& feedback)
{
    decodeWithGauge(source, count, feedback, [&](const uint8_t* p, size_t n) { dest.write(p, n); });
}

void decodeTxbStream(File& source, std::string& dest, int64_t count, Feedback& feedback)
{
    decodeWithGauge(source, count, feedback,
                    [&](const uint8_t* p, size_t n) { dest.append(reinterpret_cast<const char*>(p), n); });
}

void decodeTxbStream(File& source, const std::function<void(const uint8_t*, size_t)>& write, int64_t count,
                     Feedback& feedback)
{
    decodeWithGauge(source, count, feedback, write);
}

void encodeTxbStream(File& source, File& dest, int64_t count, Feedback* shownGauge)
{
    txbdetail::PercentSink report;
    if (shownGauge != nullptr)
        report = [shownGauge](int percent) { shownGauge->setGauge(percent); };
    txbdetail::encodeStream(source, count, [&](const uint8_t* p, size_t n) { dest.write(p, n); }, report);
}

} // namespace tarkun
