// The re-write: order lists and the copy into a new file that replaces the archive.

#include "hog/HogArchive.h"

#include "hog/NameHelpers.h"

#include "common/CacheRelease.h"
#include "common/LateClose.h"
#include "common/ReplacementFile.h"
#include "common/UserText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tarkun {

namespace {

// A sort key made once per entry: up to 24 bytes, upper-cased, NUL-padded, held as three
// big-endian words so that comparing the words compares the bytes as unsigned characters.
// Names hold no NUL, so the padding makes a name that begins the other the smaller.
struct SortKeyBytes {
    std::array<uint64_t, 3> words{};
    auto operator<=>(const SortKeyBytes&) const = default;
};

SortKeyBytes keyOf(const std::string& bytes)
{
    SortKeyBytes key;
    const size_t n = std::min<size_t>(bytes.size(), 24);
    for (size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 'a' + 'A');
        key.words[i / 8] |= static_cast<uint64_t>(c) << (56 - 8 * (i % 8));
    }
    return key;
}

// Names by entry index (slot 0 unused).
std::vector<SortKeyBytes> nameKeys(const HogArchive& hog)
{
    std::vector<SortKeyBytes> keys(hog.entryCount() + 1u);
    for (int i = 1; i <= hog.entryCount(); ++i)
        keys[static_cast<size_t>(i)] = keyOf(hog.entry(i).name);
    return keys;
}

// The type key: the (up to) three characters after the first "." (the first three without
// one), a NUL, then the name up to and including that "." (empty without one): the extension
// is compared first, then the stem.
SortKeyBytes typeKeyOf(const std::string& name)
{
    const size_t dot = name.find('.');
    if (dot == std::string::npos)
        return keyOf(name.substr(0, 3));
    return keyOf(name.substr(dot + 1, 3) + '\0' + name.substr(0, dot + 1));
}

// Inserts each entry, in directory order, before the first listed one that `smaller` says
// is below it: a descending list in which equal entries keep their directory order.
template <class Smaller>
std::vector<int> insertDescending(const HogArchive& hog, Feedback& feedback, Smaller smaller)
{
    std::vector<int> list;
    list.reserve(hog.entryCount());
    for (int a = 1; a <= hog.entryCount(); ++a) {
        feedback.setGauge(gaugePercent(a, hog.entryCount()));
        auto at = list.begin();
        while (at != list.end() && !smaller(*at, a))
            ++at;
        list.insert(at, a);
    }
    return list;
}

std::vector<int> byNameOrder(const HogArchive& hog, const std::vector<SortKeyBytes>& upper, Feedback& feedback)
{
    return insertDescending(hog, feedback, [&](int listed, int entry) {
        return upper[static_cast<size_t>(listed)] < upper[static_cast<size_t>(entry)];
    });
}

} // namespace

std::vector<int> reWriteOrder(const HogArchive& hog, SortKey key, SortOrder order, Feedback& feedback)
{
    std::vector<int> list;
    std::vector<SortKeyBytes> upper;
    if (key != SortKey::None)
        upper = nameKeys(hog);
    switch (key) {
    case SortKey::None:
        for (int i = 1; i <= hog.entryCount(); ++i)
            list.push_back(i);
        return list; // directory order whichever order is chosen
    case SortKey::ByName:
        list = byNameOrder(hog, upper, feedback);
        break;
    case SortKey::ByType: {
        list = byNameOrder(hog, upper, feedback);
        const size_t n = list.size();
        // The exchange pass on the keys themselves, in list order, moving the indexes along.
        std::vector<SortKeyBytes> keys(n);
        for (size_t i = 0; i < n; ++i)
            keys[i] = typeKeyOf(hog.entry(list[i]).name);
        for (size_t i = 0; i < n; ++i) {
            feedback.setGauge(gaugePercent(static_cast<int64_t>(i + 1), static_cast<int64_t>(n)));
            for (size_t j = 0; j < n; ++j)
                if (keys[i] > keys[j]) {
                    std::swap(keys[i], keys[j]);
                    std::swap(list[i], list[j]);
                }
        }
        break;
    }
    case SortKey::BySize:
        list = insertDescending(hog, feedback, [&](int listed, int entry) {
            auto ls = static_cast<uint32_t>(hog.entry(listed).size);
            auto es = static_cast<uint32_t>(hog.entry(entry).size);
            if (ls != es)
                return ls < es;
            return upper[static_cast<size_t>(listed)] < upper[static_cast<size_t>(entry)];
        });
        break;
    }
    if (order == SortOrder::Ascending) {
        const size_t n = list.size();
        for (size_t i = 0; i < n / 2; ++i) {
            feedback.setGauge(gaugePercent(static_cast<int64_t>(i), static_cast<int64_t>(n)));
            std::swap(list[i], list[n - 1 - i]);
        }
    }
    return list;
}

bool HogArchive::reWriteHog(SortKey key, SortOrder order)
{
    // The archive is had to ourselves from before the order is made until the new file
    // is read again, and it must be the one that was read.
    WriteLock lock(*this);
    if (!lock)
        return false;
    return reWriteLocked(key, order);
}

bool HogArchive::reWriteLocked(SortKey key, SortOrder order)
{
    Feedback& fb = feedback();
    auto finish = [&] {
        fb.setBytes(0, 0);
        fb.showGauge(false);
        fb.setStatus("");
    };
    if (cutEntry_ != 0 && !offerRepair(userText("hog.rewrite.cutEntry", "Cannot re-write %1: the entry %2 cannot be read, the file ends inside it.").arg(fileName_, cutEntryName_)))
        return false;
    // The entries behind a header with a negative size cannot be found: a re-write would drop them.
    if (negativeSizeAt_ != 0 && !offerRepair(userText("hog.rewrite.negativeSize", "Cannot re-write %1: the entries after offset %2 cannot be read.").arg(fileName_, negativeSizeAt_)))
        return false;

    fb.setStatus(userText("hog.rewrite.sorting", "Sorting..."));
    fb.setGaugeMax(100);
    fb.setGauge(0);
    fb.showGauge(true);
    fb.processEvents();
    const std::vector<int> list = reWriteOrder(*this, key, order, fb);
    fb.setStatus(userText("hog.rewrite.status", "Re-Writing..."));
    fb.processEvents();

    // Replace the file a link points to, not the link.
    const std::string target = resolvedPath(fileName_);
    const std::string folder = fileSystemFolder(target);

    // What a killed run left here goes first: it may be as large as the archive.
    removeStaleTemporaries(folder);
    std::optional<ReplacementFile> replacement;
    try {
        File& archive = *locked_;
        // A new file of our own, without a name until it is whole where the file system
        // allows, else under one no other program has or can guess; locked before it takes
        // the archive's place, so that no writer comes between.
        replacement.emplace(folder, std::string(ReWriteTempName) + ".", "", fileName_);
        File& out = replacement->file();
        struct stat st {};
        if (::fstat(archive.descriptor(), &st) == 0) {
            if (::fchown(out.descriptor(), st.st_uid, st.st_gid) != 0) {
                // Not the owner: the new file stays ours, with the archive's mode below.
            }
            ::fchmod(out.descriptor(), st.st_mode & 07777);
        }
        out.write("DHF", 3);
        // Entries that follow each other in the archive are copied as one range.
        int64_t runStart = 0, runLength = 0;
        std::string runFirst, runLast;
        // Writing to the disk starts behind the copy, in steps of a few MB, so the final
        // sync waits for less.
        int64_t written = 3, queued = 0;
        constexpr int64_t WritebackStep = int64_t{8} << 20;
        // What the new file will hold, for the display of bytes done (entries past the
        // 500th come on top).
        int64_t expected = 3;
        for (int k : list)
            if (entry(k).name.empty() || entry(k).name[0] != StaleMarker)
                expected += static_cast<int64_t>(HeaderSize) + entry(k).size;
        // The faster of the kernel's copy call and buffered copying, timed on the first runs.
        Copier copier;
        // The old file's cached pages are dropped behind the copy, on another thread, so
        // that closing it after the rename does not drop them all on our time.
        std::optional<CacheRelease> oldPages(std::in_place, archive.descriptor());
        auto flush = [&] {
            if (runLength > 0) {
                try {
                    archive.seek(runStart);
                    copier.copy(archive, out, runLength);
                } catch (const FileError& e) {
                    // Name what could not be copied.
                    throw FileError(std::string(e.what()) + "\nThe re-write stopped at " +
                                         (runFirst == runLast ? "the entry " + runFirst
                                                              : "the entries " + runFirst + " to " + runLast) +
                                         "; the HOG file is unchanged.",
                                     e.code());
                }
                oldPages->release(runStart, runLength);
                written += runLength;
                fb.setBytes(written, std::max(written, expected));
                if (written - queued >= WritebackStep) {
                    out.startWriteback(queued, written - queued);
                    queued = written;
                }
            }
            runLength = 0;
        };
        constexpr int64_t MaxRun = int64_t{8} << 20;
        auto take = [&](const HogEntry& e) {
            const int64_t start = static_cast<int64_t>(e.offset) - HeaderSize;
            const int64_t length = static_cast<int64_t>(HeaderSize) + e.size;
            if ((!e.storedName.empty() && e.storedName[0] == StaleMarker) ||
                (!e.name.empty() && e.name[0] == StaleMarker)) {
                oldPages->release(start, length);
                return;
            }
            if (runLength == 0 || runStart + runLength != start || runLength >= MaxRun) {
                flush();
                runStart = start;
                runFirst = e.name;
            }
            runLast = e.name;
            runLength += length;
        };
        for (size_t k = 0; k < list.size(); ++k) {
            const HogEntry& e = entry(list[k]);
            take(e);
            fb.setGauge(gaugePercent(static_cast<int64_t>(k), count_));
            fb.setStatus(userText("hog.rewrite.entry", "Re-Writing %1, %2/%3").arg(e.name, k, count_));
            fb.processEvents();
        }
        // The entries beyond the directory's 500 follow in file order; deleted ones are
        // dropped as within.
        if (overflow_ > 0) {
            HogDirectory directory(archive, overflowEnd_, overflowStart_);
            while (directory.next()) {
                const HogHeader& h = directory.header();
                HogEntry e;
                e.storedName = e.name = h.name;
                e.size = h.size;
                e.offset = static_cast<int32_t>(h.dataAt);
                take(e);
            }
            if (directory.shortRead())
                throw FileError(userText("hog.rewrite.shortRead", "Stream read error in %1").arg(fileName_));
        }
        flush();
        // Whatever is left (headers past the entries, bytes after the last) goes while the
        // new file is synced.
        oldPages->release(0, 0);
        replacement->commit(target, true);
        // Done with the old file's descriptor before it closes.
        oldPages.reset();
        // The lock now stays on the new file; the old one is closed without waiting for the
        // kernel to free it.
        File replaced = std::move(*locked_);
        locked_ = std::move(out);
        closeReplaced(std::move(replaced));
    } catch (const FileError& e) {
        finish();
        if (replacement && replacement->committed()) {
            // In place, but the folder's flush failed: the new archive may not last a crash.
            locked_ = std::move(replacement->file());
            clearKeepingName();
            analyse();
        }
        fb.error(e.what());
        return false;
    }

    clearKeepingName();
    fb.setGauge(0);
    fb.setStatus(userText("hog.rewrite.reading", "Re-Assessing HOG file..."));
    fb.processEvents();
    readBackReplaced("re-written");
    finish();
    return true;
}

void HogArchive::readBackReplaced(const std::string& done)
{
    // The new archive is in place whatever reading it finds: a failure there is a warning.
    class AsWarnings : public Feedback {
    public:
        AsWarnings(Feedback& to, std::string intro) : to_(to), intro_(std::move(intro)) {}
        void setStatus(const std::string& text) override { to_.setStatus(text); }
        void showGauge(bool visible) override { to_.showGauge(visible); }
        void setGaugeMax(int max) override { to_.setGaugeMax(max); }
        void setGauge(int position) override { to_.setGauge(position); }
        void processEvents() override { to_.processEvents(); }
        void message(const std::string& text) override { to_.message(text); }
        void error(const std::string& text) override { to_.warning(intro_ + text); }
        void warning(const std::string& text) override { to_.warning(text); }
        bool askYesNo(const std::string& text) override { return to_.askYesNo(text); }
        bool askOkCancel(const std::string& text) override { return to_.askOkCancel(text); }
        std::string inputBox(const std::string& caption, const std::string& prompt,
                             const std::string& proposal) override
        {
            return to_.inputBox(caption, prompt, proposal);
        }

    private:
        Feedback& to_;
        std::string intro_;
    };
    Feedback& fb = feedback();
    AsWarnings warnings(fb, "The archive " + fileName_ + " was " + done + ", but reading it back failed:\n");
    setFeedback(warnings);
    try {
        analyse();
    } catch (...) {
        setFeedback(fb);
        throw;
    }
    setFeedback(fb);
}

} // namespace tarkun
