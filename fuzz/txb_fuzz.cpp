// TXB decoding: the block forms and the stream form must give what decoding one byte at a
// time gives.

#include "FuzzSupport.h"

#include "briefing/codec/TxbCodec.h"
#include "common/File.h"

#include <cstdlib>
#include <string_view>

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view encoded(reinterpret_cast<const char*>(data), size);
    std::string expected;
    for (uint8_t b : encoded) {
        if (b == 0x0A)
            expected += "\r\n";
        else
            expected.push_back(static_cast<char>(txbDecodeChar(b)));
    }
    if (decodeTxb(encoded) != expected)
        std::abort();

    const std::string path = fuzz::writeInput("FUZZ.TXB", data, size);
    SilentFeedback feedback;
    File source(path, File::Mode::Read);
    std::string streamed;
    decodeTxbStream(source, streamed, static_cast<int64_t>(size), feedback);
    if (streamed != expected)
        std::abort();

    encodeTxb(withoutMarks(expected));
    return 0;
}
