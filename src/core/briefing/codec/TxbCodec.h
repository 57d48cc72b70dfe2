#pragma once
// The TXB encoding of briefing texts: a fixed 256-byte substitution table, line feeds kept,
// carriage returns dropped on encoding and put back in front of every line feed on decoding.
// Bulk work goes through lookup tables in blocks; the results and the progress reported are
// those of working one byte at a time.

#include "common/Feedback.h"
#include "common/File.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tarkun {

namespace txbdetail {

constexpr uint8_t ruleEncode(int p)
{
    const unsigned q = static_cast<unsigned>(p) ^ 0xA7u;
    return static_cast<uint8_t>(((q >> 2) | (q << 6)) & 0xFFu);
}

// The rule turned back: the plain byte whose rule encoding is b.
constexpr uint8_t ruleDecode(uint8_t b)
{
    const unsigned q = ((static_cast<unsigned>(b) << 2) | (static_cast<unsigned>(b) >> 6)) & 0xFFu;
    return static_cast<uint8_t>(q ^ 0xA7u);
}
static_assert(ruleDecode(ruleEncode(0x41)) == 0x41 && ruleDecode(ruleEncode(0x00)) == 0x00);

constexpr std::array<uint8_t, 256> makeTable()
{
    std::array<uint8_t, 256> t{};
    for (int p = 0; p < 256; ++p)
        t[static_cast<size_t>(p)] = ruleEncode(p);
    t[0x0A] = 0x0A; // line feed stays a line feed
    t[0x0D] = 0x00; // carriage return
    return t;
}

} // namespace txbdetail

// Plain byte -> encoded byte. Not one-to-one: 0x0A and 0x8F both give 0x0A, 0x0D and 0xA7
// both give 0x00, and nothing gives 0x6B or 0xAA.
inline constexpr std::array<uint8_t, 256> TxbTable = txbdetail::makeTable();

// Encoded byte -> the smallest plain byte whose table entry equals it; 0 when there is none.
extern const std::array<uint8_t, 256> TxbDecodeTable;

// Zero bytes for a carriage return, otherwise the table entry.
std::string txbEncodeChar(uint8_t p);
uint8_t txbDecodeChar(uint8_t b);

// Block forms. Encode writes at most n bytes; decode writes at most 2 n bytes (a carriage
// return before every line feed). Both return the number of bytes written.
size_t encodeTxbBlock(const uint8_t* source, size_t n, uint8_t* dest);
size_t decodeTxbBlock(const uint8_t* source, size_t n, uint8_t* dest);

// The number of bytes n plain bytes encode to: all but the carriage returns.
int64_t txbEncodedSize(const uint8_t* plain, size_t n);

// Whole texts in memory.
std::string encodeTxb(std::string_view plain);
std::string decodeTxb(std::string_view encoded);

// Rounded percentage done * 100 / total (halves up); total > 0.
constexpr int txbPercent(int64_t done, int64_t total)
{
    return static_cast<int>((done * 200 + total) / (2 * total));
}

// Decodes count bytes from source's position, appending to dest at its position. Shows the
// gauge and lets events run once before, sets the gauge as the bytes go, hides it after
// (also when a read or write fails; the error is thrown on as FileError). A source that ends
// before count bytes gives what was there and then "Stream read error".
void decodeTxbStream(File& source, File& dest, int64_t count, Feedback& feedback);
// The same, appending the plain text to dest.
void decodeTxbStream(File& source, std::string& dest, int64_t count, Feedback& feedback);
// The same, handing each decoded block to write.
void decodeTxbStream(File& source, const std::function<void(const uint8_t*, size_t)>& write, int64_t count,
                     Feedback& feedback);

// Encodes count bytes from source's position, appending to dest. The gauge, when given, is
// one the caller has already shown: it is set to source position * 100 / (start + count) and
// never shown or hidden here.
void encodeTxbStream(File& source, File& dest, int64_t count, Feedback* shownGauge);

// Removes every pilcrow mark (0xB6).
std::string withoutMarks(std::string_view text);

} // namespace tarkun
