// Mission files of any content, read as either game's and written back as text. What the
// system writes reads back to the same text: nothing a user wrote is lost or altered on a
// second pass.

#include "FuzzSupport.h"

#include "hog/HogArchive.h"
#include "mission/MissionFile.h"

#include <cstdio>
#include <cstdlib>

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeInput("FUZZ.MN2", data, size);
    SilentFeedback feedback;
    HogArchive hog(feedback);
    for (DescentVersion version : {DescentVersion::Descent1, DescentVersion::Descent2}) {
        MissionInfo info;
        readMissionFile(path, version, info, feedback);
        const std::string first = missionFileText(info, hog, "1/2/2026");
        const std::string again = fuzz::writeInput("AGAIN.MN2", first);
        MissionInfo reread;
        readMissionFile(again, version, reread, feedback);
        if (missionFileText(reread, hog, "1/2/2026") != first) {
            std::fprintf(stderr, "mission file text changed on a second pass\n");
            std::abort();
        }
    }
    return 0;
}
