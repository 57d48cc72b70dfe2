// One entry of any content inside a sound archive: its properties text and, for briefings,
// the checker. The first byte picks the entry's kind; a gallery-style pair of background
// pictures sits beside it so that the checker's look-ups find something.

#include "FuzzSupport.h"

#include "briefing/check/BriefingCheck.h"
#include "briefing/codec/TxbCodec.h"
#include "hog/HogArchive.h"
#include "inspect/EntryDescription.h"

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const Names[] = {"BRIEF.TXB", "ENDING.TXB", "README.TXT", "MISSION.MSN", "MISSION.MN2",
                                        "BACK.GDX", "LEVEL.RL2", "SONG.MID", "FONT.FNT", "PIC.PCX"};
    const char* name = Names[data[0] % (sizeof Names / sizeof Names[0])];
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    // Briefings are fuzzed as plain text, which reaches the checker's parser directly.
    if (data[0] % 2 == 0 && std::string(name).ends_with(".TXB"))
        body = encodeTxb(body);
    fuzz::clearFolder();
    const std::string path = fuzz::writeInput(
        "FUZZ.HOG", fuzz::hogBytes({{"MYBACK.PCX", "x"}, {"MYBACKB.PCX", "y"}, {name, body}}));
    SilentFeedback feedback;
    HogArchive hog(feedback);
    hog.setFile(path);
    if (!hog.analyse())
        return 0;
    hog.refreshTypes();
    std::vector<std::string> lines;
    describeEntry(hog, 3, &lines);
    propertiesReport(hog, 3);
    checkEntry(hog, 3);
    return 0;
}
