// Mission files of any content, read as either game's and written back as text. What the
// system writes reads back to the same text: nothing a user wrote is lost or altered on a
// second pass.

#include "FuzzSupport.h"

#include "hog/THogFile.h"
#include "mission/MissionFile.h"

#include <cstdio>
#include <cstdlib>

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteInput("FUZZ.MN2", data, size);
    TSilentFeedback feedback;
    THogFile hog(feedback);
    for (TDescentVersion version : {TDescentVersion::Descent1, TDescentVersion::Descent2}) {
        TMissionInfo info;
        ReadMissionFile(path, version, info, feedback);
        const std::string first = MissionFileText(info, hog, "1/2/2026");
        const std::string again = fuzz::WriteInput("AGAIN.MN2", first);
        TMissionInfo reread;
        ReadMissionFile(again, version, reread, feedback);
        if (MissionFileText(reread, hog, "1/2/2026") != first) {
            std::fprintf(stderr, "mission file text changed on a second pass\n");
            std::abort();
        }
    }
    return 0;
}
