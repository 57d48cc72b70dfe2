// The mission doctor over an archive built from the input: the input is cut at the first two
// 0xFF bytes into a mission file, a briefing (TXB-encoded) and a run of entries, and the whole
// is checked through the files as the games would read them. Every finding must name its
// code, message and advice, and a line only within its file.

#include "FuzzSupport.h"

#include "briefing/codec/TxbCodec.h"
#include "doctor/MissionDoctor.h"
#include "hog/HogArchive.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace tarkun;

namespace {

std::string_view Take(std::string_view& rest)
{
    const size_t cut = rest.find('\xff');
    std::string_view part = rest.substr(0, cut);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string mission(Take(rest));
    const std::string briefing(Take(rest));
    std::vector<fuzz::FuzzEntry> entries{{"FUZZ.MN2", mission}, {"FUZZ.TXB", encodeTxb(briefing)}};
    // The rest: entries of a one-byte name length, the name, a one-byte data length, the data.
    while (rest.size() >= 2 && entries.size() < 40) {
        const size_t n = std::min<size_t>(static_cast<unsigned char>(rest[0]) % 14, rest.size() - 1);
        std::string name(rest.substr(1, n));
        rest.remove_prefix(1 + n);
        const size_t d = rest.empty() ? 0 : std::min<size_t>(static_cast<unsigned char>(rest[0]), rest.size() - 1);
        entries.push_back({name, std::string(rest.substr(rest.empty() ? 0 : 1, d))});
        rest.remove_prefix(rest.empty() ? 0 : 1 + d);
    }
    fuzz::clearFolder();
    const std::string path = fuzz::writeInput("FUZZ.HOG", fuzz::hogBytes(entries));
    fuzz::writeInput("FUZZ.MN2", mission);
    SilentFeedback feedback;
    HogArchive hog(feedback);
    if (!hog.openHog(path))
        return 0;
    const std::optional<std::vector<Finding>> findings = checkMission(hog);
    if (!findings)
        return 0;
    for (const Finding& f : *findings)
        if (f.code.empty() || f.message.empty() || f.advice.empty() || f.line < 0 ||
            (f.line > 0 && f.file.empty())) {
            std::fprintf(stderr, "finding without its parts: %s\n", f.code.c_str());
            std::abort();
        }
    return 0;
}
