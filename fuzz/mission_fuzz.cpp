// Mission files of any content, read as either game's and written back as text.

#include "FuzzSupport.h"

#include "hog/THogFile.h"
#include "mission/MissionFile.h"

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteInput("FUZZ.MN2", data, size);
    TSilentFeedback feedback;
    THogFile hog(feedback);
    for (TDescentVersion version : {TDescentVersion::Descent1, TDescentVersion::Descent2}) {
        TMissionInfo info;
        ReadMissionFile(path, version, info, feedback);
        info.RestoreInvariants();
        MissionFileText(info, hog, "1/2/2026");
    }
    return 0;
}
