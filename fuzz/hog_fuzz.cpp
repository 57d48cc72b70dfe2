// Damaged archives: walking the directory, reading it, listing it, extracting, describing and checking
// every entry, finding the mission file, and re-writing the archive.

#include "FuzzSupport.h"

#include "briefing/check/BriefingCheck.h"
#include "hog/ArchiveCheck.h"
#include "hog/HogArchive.h"
#include "hog/HogDirectory.h"
#include "inspect/EntryDescription.h"
#include "mission/MissionFile.h"

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <set>
#include <utility>

using namespace tarkun;

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Walks the directory of bytes (in the file at path) from start to end and checks the walk
// against the bytes themselves: headers back to back from start, every one inside end,
// every entry but a cut last one whole, and the stop as the bytes say. Returns the end of
// the last whole entry and the number of entries taken.
std::pair<int64_t, int> walkDirectory(const std::string& path, const std::string& bytes, int64_t start, int64_t end,
                                      size_t headBytes)
{
    File file(path, File::Mode::Read);
    HogDirectory directory(file, end, start, headBytes);
    int64_t expect = start;
    int taken = 0;
    while (directory.next()) {
        const HogHeader& h = directory.header();
        if (h.headerAt != expect || h.dataAt != expect + HeaderSize || h.dataAt > end || h.size < 0)
            fail("a header out of place");
        if (h.name != nameFromField(bytes.data() + expect) || h.name.size() > static_cast<size_t>(NameFieldSize))
            fail("a name other than its field's");
        if (h.cut != (h.dataAt + h.size > end))
            fail("an entry cut or whole against its size");
        if (h.head.size() > headBytes || h.head.size() > static_cast<size_t>(h.size) ||
            h.head != std::string_view(bytes).substr(static_cast<size_t>(h.dataAt), h.head.size()))
            fail("the head is not the entry's first bytes");
        ++taken;
        if (h.cut) {
            if (directory.next() || directory.stop() != HogDirectory::Stop::CutData)
                fail("the walk went on after a cut entry");
            break;
        }
        expect = h.dataAt + h.size;
        if (directory.position() != expect)
            fail("the walk skipped bytes");
    }
    using Stop = HogDirectory::Stop;
    const int64_t left = end - directory.position();
    const bool headerRead = directory.stop() == Stop::CutData || directory.stop() == Stop::NegativeSize;
    if (directory.stop() == Stop::None || (directory.stop() == Stop::End && left > 0) ||
        (directory.stop() == Stop::CutHeader && (left <= 0 || left >= HeaderSize)) || (headerRead && left < HeaderSize))
        fail("the walk stopped for the wrong reason");
    if (directory.stop() == Stop::NegativeSize &&
        readInt32(reinterpret_cast<const unsigned char*>(bytes.data()) + directory.position() + NameFieldSize) >= 0)
        fail("a size taken as negative");
    return {directory.position(), taken};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::clearFolder();
    const std::string path = fuzz::writeInput("FUZZ.HOG", data, size);
    SilentFeedback feedback;
    HogArchive hog(feedback);
    hog.setFile(path);
    const bool read = hog.analyse();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size >= static_cast<size_t>(SignatureSize)) {
        // The whole file, a part short of its end, and the rest from where that part stopped.
        const auto [whole, entries] = walkDirectory(path, bytes, SignatureSize, static_cast<int64_t>(size), LevelHeadBytes);
        if (read && (whole != hog.wholeEnd() || entries != hog.entryCount() + hog.overflowCount()))
            fail("the walk and the reader disagree");
        const auto part = static_cast<int64_t>(size) - static_cast<int64_t>(data[0] % 32);
        const auto [at, n] = walkDirectory(path, bytes, SignatureSize, std::max<int64_t>(part, SignatureSize), 0);
        if (n > 0)
            walkDirectory(path, bytes, at, static_cast<int64_t>(size), static_cast<size_t>(data[1] % 40));
    }
    if (!read)
        return 0;
    // The whole-file check and the reader agree on where the last whole entry ends.
    const ArchiveCheck check = checkArchive(path);
    if (check.read && check.wholeEnd != hog.wholeEnd())
        fail("test and the reader disagree on the last whole entry");
    hog.refreshTypes();
    const std::string out = fuzz::scratchFolder() + "out.bin";
    for (int i = 1; i <= hog.entryCount(); ++i) {
        hog.extractIndex(i, out, false);
        std::vector<std::string> lines;
        describeEntry(hog, i, &lines);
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
    for (int i = 1; i <= hog.entryCount(); ++i) {
        const HogEntry& e = hog.entry(i);
        if (!e.name.empty() && e.name[0] == StaleMarker)
            ++stale;
        else
            live.insert({e.name, before.substr(static_cast<size_t>(e.offset), static_cast<size_t>(e.size))});
    }
    const int overflow = hog.overflowCount();
    const auto key = static_cast<SortKey>(size % 4);
    const auto order = static_cast<SortOrder>((size / 4) % 2);
    const int count = hog.entryCount();
    const bool rewritten = hog.reWriteHog(key, order);
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::scratchFolder()))
        if (entry.path().filename().string().rfind(HogArchive::ReWriteTempName, 0) == 0)
            fail("the re-write left its temporary file");
    const std::string after = readWholeFile(path);
    if (!rewritten) {
        if (after != before)
            fail("a failed re-write changed the archive");
        // A damaged archive (a re-write refuses one whose end cuts an entry) is repaired to
        // exactly its whole entries, and is sound then.
        if (hog.isDamaged()) {
            const int64_t whole = hog.wholeEnd();
            if (!hog.repair() || hog.isDamaged())
                fail("a damaged archive was not repaired");
            if (readWholeFile(path) != before.substr(0, static_cast<size_t>(whole)) || !checkArchive(path).sound())
                fail("the repair kept other bytes than the whole entries");
        }
        return 0;
    }
    hog.refreshTypes();
    if (hog.entryCount() + hog.overflowCount() != count - stale + overflow)
        fail("the re-write changed the number of entries");
    std::multiset<std::pair<std::string, std::string>> now;
    for (int i = 1; i <= hog.entryCount() && i <= count - stale; ++i) {
        const HogEntry& e = hog.entry(i);
        now.insert({e.name, after.substr(static_cast<size_t>(e.offset), static_cast<size_t>(e.size))});
    }
    if (hog.overflowCount() == overflow && now != live)
        fail("the re-write changed an entry");
    return 0;
}
