// Damaged archives: reading the directory, listing it, extracting, describing and checking
// every entry, finding the mission file, and re-writing the archive.

#include "FuzzSupport.h"

#include "briefing/BriefingCheck.h"
#include "hog/ArchiveCheck.h"
#include "hog/HogArchive.h"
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
    fuzz::clearFolder();
    const std::string path = fuzz::writeInput("FUZZ.HOG", data, size);
    SilentFeedback feedback;
    HogArchive hog(feedback);
    hog.fileName = path;
    if (!hog.analyse())
        return 0;
    // The whole-file check and the reader agree on where the last whole entry ends.
    const ArchiveCheck check = checkArchive(path);
    if (check.read && check.wholeEnd != hog.wholeEnd)
        Fail("test and the reader disagree on the last whole entry");
    hog.showDirectory();
    const std::string out = fuzz::Folder() + "out.bin";
    for (int i = 1; i <= hog.count; ++i) {
        hog.extractIndex(i, out, false);
        std::vector<std::string> memo;
        describeEntry(hog, i, &memo);
        propertiesReport(hog, i);
        checkEntry(hog, i);
    }
    if (auto location = findMissionFile(hog)) {
        MissionInfo info;
        readMissionFile(location->path, location->version, info, feedback);
        missionFileText(info, hog, "1/2/2026");
        if (location->temporary)
            removeFile(location->path);
    }
    // A re-write keeps every live entry, name and data, or leaves the archive as it was.
    const std::string before = readWholeFile(path);
    std::multiset<std::pair<std::string, std::string>> live;
    int stale = 0;
    for (int i = 1; i <= hog.count; ++i) {
        const HogEntry& e = hog.entry(i);
        if (!e.name.empty() && e.name[0] == StaleMarker)
            ++stale;
        else
            live.insert({e.name, before.substr(static_cast<size_t>(e.offset), static_cast<size_t>(e.size))});
    }
    const int overflow = hog.overflow;
    const auto key = static_cast<SortKey>(size % 4);
    const auto order = static_cast<SortOrder>((size / 4) % 2);
    const int count = hog.count;
    const bool rewritten = hog.reWriteHog(key, order);
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::Folder()))
        if (entry.path().filename().string().rfind(HogArchive::ReWriteTempName, 0) == 0)
            Fail("the re-write left its temporary file");
    const std::string after = readWholeFile(path);
    if (!rewritten) {
        if (after != before)
            Fail("a failed re-write changed the archive");
        // A damaged archive (a re-write refuses one whose end cuts an entry) is repaired to
        // exactly its whole entries, and is sound then.
        if (hog.isDamaged()) {
            const int64_t whole = hog.wholeEnd;
            if (!hog.repair() || hog.isDamaged())
                Fail("a damaged archive was not repaired");
            if (readWholeFile(path) != before.substr(0, static_cast<size_t>(whole)) || !checkArchive(path).sound())
                Fail("the repair kept other bytes than the whole entries");
        }
        return 0;
    }
    hog.showDirectory();
    if (hog.count + hog.overflow != count - stale + overflow)
        Fail("the re-write changed the number of entries");
    std::multiset<std::pair<std::string, std::string>> now;
    for (int i = 1; i <= hog.count && i <= count - stale; ++i) {
        const HogEntry& e = hog.entry(i);
        now.insert({e.name, after.substr(static_cast<size_t>(e.offset), static_cast<size_t>(e.size))});
    }
    if (hog.overflow == overflow && now != live)
        Fail("the re-write changed an entry");
    return 0;
}
