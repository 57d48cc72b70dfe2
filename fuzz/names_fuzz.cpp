// The name codec: every Windows-1252 text survives UTF-8 and back; any input, UTF-8 or not,
// gives a code-page text that converts stably, and an entry name that fits and is live.

#include "common/NameCodec.h"

#include <cstdlib>
#include <string>

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = cp1252ToUtf8(input);
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = utf8SequenceLength(utf8, i);
        if (n == 0)
            std::abort();
        i += n;
    }
    if (utf8ToCp1252(utf8) != input)
        std::abort();

    const std::string bytes = utf8ToCp1252(input, '_');
    if (bytes.size() > input.size() || utf8ToCp1252(cp1252ToUtf8(bytes), '_') != bytes)
        std::abort();

    const std::string entry = addedEntryName(input);
    if (entry.size() > 12 || (!entry.empty() && entry[0] == '?') || entry.find(' ') != std::string::npos ||
        entry.find_first_of("/\\:") != std::string::npos)
        std::abort();
    return 0;
}
