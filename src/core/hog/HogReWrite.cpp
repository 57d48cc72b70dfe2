// The re-write: order lists and the copy into a new file that replaces the archive.

#include "hog/THogFile.h"

#include "hog/NameHelpers.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tarkun {

namespace {

// A sort key made once per entry: up to 24 bytes, upper-cased, NUL-padded, held as three
// big-endian words so that comparing the words compares the bytes as unsigned characters.
// Names hold no NUL, so the padding makes a name that begins the other the smaller.
struct TSortKeyBytes {
    std::array<uint64_t, 3> Words{};
    auto operator<=>(const TSortKeyBytes&) const = default;
};

TSortKeyBytes KeyOf(const std::string& bytes)
{
    TSortKeyBytes key;
    const size_t n = std::min<size_t>(bytes.size(), 24);
    for (size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        key.Words[i / 8] |= static_cast<uint64_t>(c) << (56 - 8 * (i % 8));
    }
    return key;
}

// Names by entry index (slot 0 unused).
std::vector<TSortKeyBytes> NameKeys(const THogFile& hog)
{
    std::vector<TSortKeyBytes> keys(hog.Count + 1u);
    for (int i = 1; i <= hog.Count; ++i)
        keys[static_cast<size_t>(i)] = KeyOf(hog.Entry(i).Name);
    return keys;
}

// The type key: the (up to) three characters after the first "." (the first three without
// one), a NUL, then the name up to and including that "." (empty without one): the extension
// is compared first, then the stem.
TSortKeyBytes TypeKeyOf(const std::string& name)
{
    const size_t dot = name.find('.');
    if (dot == std::string::npos)
        return KeyOf(name.substr(0, 3));
    return KeyOf(name.substr(dot + 1, 3) + '\0' + name.substr(0, dot + 1));
}

// Inserts each entry, in directory order, before the first listed one that `smaller` says
// is below it: a descending list in which equal entries keep their directory order.
template <class Smaller>
std::vector<int> InsertDescending(const THogFile& hog, TFeedback& feedback, Smaller smaller)
{
    std::vector<int> list;
    list.reserve(hog.Count);
    for (int a = 1; a <= hog.Count; ++a) {
        feedback.SetGauge(GaugePercent(a, hog.Count));
        auto at = list.begin();
        while (at != list.end() && !smaller(*at, a))
            ++at;
        list.insert(at, a);
    }
    return list;
}

std::vector<int> ByName(const THogFile& hog, const std::vector<TSortKeyBytes>& upper, TFeedback& feedback)
{
    return InsertDescending(hog, feedback, [&](int listed, int entry) {
        return upper[static_cast<size_t>(listed)] < upper[static_cast<size_t>(entry)];
    });
}

} // namespace

std::vector<int> ReWriteOrder(const THogFile& hog, TSortKey key, TSortOrder order, TFeedback& feedback)
{
    std::vector<int> list;
    std::vector<TSortKeyBytes> upper;
    if (key != TSortKey::None)
        upper = NameKeys(hog);
    switch (key) {
    case TSortKey::None:
        for (int i = 1; i <= hog.Count; ++i)
            list.push_back(i);
        return list; // directory order whichever order is chosen
    case TSortKey::ByName:
        list = ByName(hog, upper, feedback);
        break;
    case TSortKey::ByType: {
        list = ByName(hog, upper, feedback);
        const size_t n = list.size();
        // The exchange pass on the keys themselves, in list order, moving the indexes along.
        std::vector<TSortKeyBytes> keys(n);
        for (size_t i = 0; i < n; ++i)
            keys[i] = TypeKeyOf(hog.Entry(list[i]).Name);
        for (size_t i = 0; i < n; ++i) {
            feedback.SetGauge(GaugePercent(static_cast<int64_t>(i + 1), static_cast<int64_t>(n)));
            for (size_t j = 0; j < n; ++j)
                if (keys[i] > keys[j]) {
                    std::swap(keys[i], keys[j]);
                    std::swap(list[i], list[j]);
                }
        }
        break;
    }
    case TSortKey::BySize:
        list = InsertDescending(hog, feedback, [&](int listed, int entry) {
            auto ls = static_cast<uint32_t>(hog.Entry(listed).Size);
            auto es = static_cast<uint32_t>(hog.Entry(entry).Size);
            if (ls != es)
                return ls < es;
            return upper[static_cast<size_t>(listed)] < upper[static_cast<size_t>(entry)];
        });
        break;
    }
    if (order == TSortOrder::Ascending) {
        const size_t n = list.size();
        for (size_t i = 0; i < n / 2; ++i) {
            feedback.SetGauge(GaugePercent(static_cast<int64_t>(i), static_cast<int64_t>(n)));
            std::swap(list[i], list[n - 1 - i]);
        }
    }
    return list;
}

bool THogFile::ReWriteHog(TSortKey key, TSortOrder order)
{
    // The archive is had to ourselves from before the order is made until the new file
    // is read again, and it must be the one that was read.
    TWriteLock lock(*this);
    if (!lock)
        return false;
    return ReWriteLocked(key, order);
}

bool THogFile::ReWriteLocked(TSortKey key, TSortOrder order)
{
    TFeedback& fb = Feedback();
    auto finish = [&] {
        fb.ShowGauge(false);
        fb.SetStatus("");
    };
    if (CutEntry != 0 && !OfferRepair("Cannot re-write " + FileName + ": the entry " + CutEntryName +
                                      " cannot be read, the file ends inside it."))
        return false;
    // The entries behind a header with a negative size cannot be found: a re-write would drop them.
    if (NegativeSizeAt != 0 && !OfferRepair("Cannot re-write " + FileName + ": the entries after offset " +
                                            std::to_string(NegativeSizeAt) + " cannot be read."))
        return false;

    fb.SetStatus("Sorting...");
    fb.SetGaugeMax(100);
    fb.SetGauge(0);
    fb.ShowGauge(true);
    fb.ProcessEvents();
    const std::vector<int> list = ReWriteOrder(*this, key, order, fb);
    fb.SetStatus("Re-Writing...");
    fb.ProcessEvents();

    // Replace the file a link points to, not the link.
    std::string target = FileName;
    if (char* real = ::realpath(FileName.c_str(), nullptr)) {
        target = real;
        std::free(real);
    }
    const std::string folder = FolderPart(target);

    std::string temp;
    bool tempMade = false;
    try {
        TFile& archive = *locked_;
        // A new file of our own under a name no other program has or can guess; locked
        // before it takes the archive's place, so that no writer comes between.
        TFile out = CreateUniqueFile(folder, std::string(ReWriteTempName) + ".", "", temp);
        tempMade = true;
        LockOpenFile(out, true);
        struct stat st {};
        if (::fstat(archive.Descriptor(), &st) == 0) {
            if (::fchown(out.Descriptor(), st.st_uid, st.st_gid) != 0) {
                // Not the owner: the new file stays ours, with the archive's mode below.
            }
            ::fchmod(out.Descriptor(), st.st_mode & 07777);
        }
        out.Write("DHF", 3);
        // Entries that follow each other in the archive are copied as one range.
        int64_t runStart = 0, runLength = 0;
        std::string runFirst, runLast;
        // Writing to the disk starts behind the copy, in steps of a few MB, so the final
        // sync waits for less.
        int64_t written = 3, queued = 0;
        constexpr int64_t WritebackStep = int64_t{8} << 20;
        // The faster of the kernel's copy call and buffered copying, timed on the first runs.
        TCopier copier;
        auto flush = [&] {
            if (runLength > 0) {
                try {
                    archive.Seek(runStart);
                    copier.Copy(archive, out, runLength);
                } catch (const TFileError& e) {
                    // Name what could not be copied.
                    throw TFileError(std::string(e.what()) + "\nThe re-write stopped at " +
                                         (runFirst == runLast ? "the entry " + runFirst
                                                              : "the entries " + runFirst + " to " + runLast) +
                                         "; the HOG file is unchanged.",
                                     e.Code());
                }
                written += runLength;
                if (written - queued >= WritebackStep) {
                    out.StartWriteback(queued, written - queued);
                    queued = written;
                }
            }
            runLength = 0;
        };
        constexpr int64_t MaxRun = int64_t{8} << 20;
        auto take = [&](const THogSubFile& e) {
            if (!e.StoredName.empty() && e.StoredName[0] == StaleMarker)
                return;
            if (!e.Name.empty() && e.Name[0] == StaleMarker)
                return;
            const int64_t start = static_cast<int64_t>(e.Offset) - HeaderSize;
            const int64_t length = static_cast<int64_t>(HeaderSize) + e.Size;
            if (runLength == 0 || runStart + runLength != start || runLength >= MaxRun) {
                flush();
                runStart = start;
                runFirst = e.Name;
            }
            runLast = e.Name;
            runLength += length;
        };
        for (size_t k = 0; k < list.size(); ++k) {
            const THogSubFile& e = Entry(list[k]);
            take(e);
            fb.SetGauge(GaugePercent(static_cast<int64_t>(k), Count));
            fb.SetStatus("Re-Writing " + e.Name + ", " + std::to_string(k) + "/" + std::to_string(Count));
            fb.ProcessEvents();
        }
        // The entries beyond the directory's 500 follow in file order; deleted ones are
        // dropped as within.
        if (Overflow > 0) {
            int64_t pos = OverflowStart;
            while (pos + HeaderSize <= OverflowEnd) {
                unsigned char header[HeaderSize];
                if (archive.ReadAt(pos, header, HeaderSize) < static_cast<size_t>(HeaderSize))
                    throw TFileError("Stream read error in " + FileName);
                THogSubFile e;
                e.StoredName = e.Name = NameFromField(reinterpret_cast<const char*>(header));
                e.Size = ReadInt32(header + NameFieldSize);
                e.Offset = static_cast<int32_t>(pos + HeaderSize);
                if (e.Size < 0)
                    break;
                take(e);
                pos = e.Offset + static_cast<int64_t>(e.Size);
            }
        }
        flush();
        out.Sync();
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            int err = errno;
            throw TFileError("Cannot rename file " + temp + " to " + target + ".\n" + std::strerror(err), err);
        }
        tempMade = false;
        SyncFolder(folder);
        // The lock now stays on the new file; the old one is gone.
        locked_ = std::move(out);
    } catch (const TFileError& e) {
        if (tempMade)
            ::unlink(temp.c_str());
        finish();
        fb.Error(e.what());
        return false;
    }

    std::string path = FileName;
    Clear();
    FileName = path;
    fb.SetGauge(0);
    fb.SetStatus("Re-Assessing HOG file...");
    fb.ProcessEvents();
    Analyse();
    finish();
    return true;
}

} // namespace tarkun
