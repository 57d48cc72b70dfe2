// Damaged archives: reading the directory, listing it, extracting, describing and checking
// every entry, finding the mission file, and re-writing the archive.

#include "FuzzSupport.h"

#include "briefing/BriefingCheck.h"
#include "hog/ArchiveCheck.h"
#include "hog/THogFile.h"
#include "inspect/EntryDescription.h"
#include "mission/MissionFile.h"

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <set>
#include <utility>

using namespace tarkun;

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ClearFolder();
    const std::string path = fuzz::WriteInput("FUZZ.HOG", data, size);
    TSilentFeedback feedback;
    THogFile hog(feedback);
    hog.FileName = path;
    if (!hog.Analyse())
        return 0;
    // The whole-file check and the reader agree on where the last whole entry ends.
    const TArchiveCheck check = CheckArchive(path);
    if (check.Read && check.WholeEnd != hog.WholeEnd)
        Fail("test and the reader disagree on the last whole entry");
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
    // A re-write keeps every live entry, name and data, or leaves the archive as it was.
    const std::string before = ReadWholeFile(path);
    std::multiset<std::pair<std::string, std::string>> live;
    int stale = 0;
    for (int i = 1; i <= hog.Count; ++i) {
        const THogSubFile& e = hog.Entry(i);
        if (!e.Name.empty() && e.Name[0] == StaleMarker)
            ++stale;
        else
            live.insert({e.Name, before.substr(static_cast<size_t>(e.Offset), static_cast<size_t>(e.Size))});
    }
    const int overflow = hog.Overflow;
    const auto key = static_cast<TSortKey>(size % 4);
    const auto order = static_cast<TSortOrder>((size / 4) % 2);
    const int count = hog.Count;
    const bool rewritten = hog.ReWriteHog(key, order);
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::Folder()))
        if (entry.path().filename().string().rfind(THogFile::ReWriteTempName, 0) == 0)
            Fail("the re-write left its temporary file");
    const std::string after = ReadWholeFile(path);
    if (!rewritten) {
        if (after != before)
            Fail("a failed re-write changed the archive");
        // A damaged archive (a re-write refuses one whose end cuts an entry) is repaired to
        // exactly its whole entries, and is sound then.
        if (hog.IsDamaged()) {
            const int64_t whole = hog.WholeEnd;
            if (!hog.Repair() || hog.IsDamaged())
                Fail("a damaged archive was not repaired");
            if (ReadWholeFile(path) != before.substr(0, static_cast<size_t>(whole)) || !CheckArchive(path).Sound())
                Fail("the repair kept other bytes than the whole entries");
        }
        return 0;
    }
    hog.ShowDirectory();
    if (hog.Count + hog.Overflow != count - stale + overflow)
        Fail("the re-write changed the number of entries");
    std::multiset<std::pair<std::string, std::string>> now;
    for (int i = 1; i <= hog.Count && i <= count - stale; ++i) {
        const THogSubFile& e = hog.Entry(i);
        now.insert({e.Name, after.substr(static_cast<size_t>(e.Offset), static_cast<size_t>(e.Size))});
    }
    if (hog.Overflow == overflow && now != live)
        Fail("the re-write changed an entry");
    return 0;
}
