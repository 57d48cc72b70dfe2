// Damaged archives: reading the directory, listing it, extracting, describing and checking
// every entry, finding the mission file, and re-writing the archive.

#include "FuzzSupport.h"

#include "briefing/BriefingCheck.h"
#include "hog/THogFile.h"
#include "inspect/EntryDescription.h"
#include "mission/MissionFile.h"

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ClearFolder();
    const std::string path = fuzz::WriteInput("FUZZ.HOG", data, size);
    TSilentFeedback feedback;
    THogFile hog(feedback);
    hog.FileName = path;
    if (!hog.Analyse())
        return 0;
    hog.ShowDirectory();
    const std::string out = fuzz::Folder() + "out.bin";
    for (int i = 1; i <= hog.Count; ++i) {
        hog.ExtractIndex(i, out, false);
        std::vector<std::string> memo;
        DescribeEntry(hog, i, &memo);
        PropertiesReport(hog, i);
        CheckEntry(hog, i);
    }
    if (auto location = FindMissionFile(hog)) {
        TMissionInfo info;
        ReadMissionFile(location->Path, location->Version, info, feedback);
        MissionFileText(info, hog, "1/2/2026");
        if (location->Temporary)
            RemoveFile(location->Path);
    }
    const auto key = static_cast<TSortKey>(size % 4);
    const auto order = static_cast<TSortOrder>((size / 4) % 2);
    hog.ReWriteHog(key, order);
    hog.ShowDirectory();
    return 0;
}
