#include "briefing/codec/TxbEntry.h"

#include "common/AlignedWriter.h"
#include "common/NameCodec.h"
#include "common/UserText.h"

#include "briefing/codec/TxbCodec.h"
#include "briefing/codec/TxbStreams.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tarkun {

namespace {

constexpr int64_t CountBlockSize = 256 * 1024;

txbdetail::PercentSink gaugeOf(Feedback* shownGauge)
{
    if (shownGauge == nullptr)
        return {};
    return [shownGauge](int percent) { shownGauge->setGauge(percent); };
}

bool validIndex(const HogArchive& hog, int index)
{
    return index >= 1 && index <= hog.entryCount();
}

// Gives use the archive at the entry and the entry's size, checked to be the entry that was
// read, and whole: nothing is used otherwise. A read failure is shown; false when one occurred.
template <class Use>
bool withEntry(HogArchive& hog, int index, Use use)
{
    if (!validIndex(hog, index))
        return false;
    const int32_t size = hog.entry(index).size;
    try {
        std::optional<File> archive = hog.openEntry(index);
        if (!archive)
            return false;
        use(*archive, size);
        return true;
    } catch (const FileError& e) {
        // The codec's own streams know no file: the archive is the one that ended early.
        if (std::string(e.what()) == userText("file.read.short", "Stream read error").arg())
            hog.feedback().error(userText("briefing.read.entryShort", "Stream read error in %1.\nThe entry %2 ended before all its bytes were read.")
                                     .arg(hog.fileName(), cp1252ToUtf8(hog.entry(index).name)));
        else
            hog.feedback().error(e.what());
        return false;
    }
}

template <class Decode>
std::optional<std::string> readWith(HogArchive& hog, int index, Decode decode)
{
    std::string text;
    if (!withEntry(hog, index, [&](File& archive, int64_t size) { decode(archive, text, size); }))
        return std::nullopt;
    return text;
}

} // namespace

std::optional<std::string> readTxbEntryText(HogArchive& hog, int index)
{
    return readWith(hog, index, [&](File& archive, std::string& text, int64_t size) {
        decodeTxbStream(archive, text, size, hog.feedback());
    });
}

std::optional<std::string> readTxbEntryText(HogArchive& hog, int index, ProgressSink* progress)
{
    return readWith(hog, index, [&](File& archive, std::string& text, int64_t size) {
        TxbConverter().Decode(archive, text, progress, size);
    });
}

namespace {

// The name the encoded entry is added under before it takes the briefing's name: of the form
// the temporary files have ("TKM", hexadecimal digits, ".TMP"), and held by no other entry.
std::string interimEntryName(const HogArchive& hog)
{
    for (unsigned n = 1;; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "TKM%X.TMP", n);
        if (hog.indexOf(name) == -1)
            return name;
    }
}

// Adds the encoded bytes under an interim name, renames the added one to `name`, and then
// deletes the first entry of `name`, if any.
// With upTo, size() is the most bytes writeData writes and it returns how many it did (see
// addEntryUpTo); otherwise it writes exactly size() bytes.
bool storeEncoded(HogArchive& hog, const std::string& name, const std::function<int64_t()>& size,
                  const std::function<int64_t(File& archive, int64_t size)>& writeData, bool upTo = false)
{
    // One writer from the lookup of the old entry to the rename of the new one.
    HogArchive::WriteLock lock(hog);
    if (!lock)
        return false;
    const int oldIndex = hog.indexOf(name);
    const int before = hog.entryCount();
    const bool added = upTo ? hog.addEntryUpTo(interimEntryName(hog), size, writeData)
                            : hog.addEntryFrom(interimEntryName(hog), size,
                                               [&](File& archive, int64_t n) { writeData(archive, n); });
    if (!added)
        return false;
    if (hog.entryCount() != before + 1) {
        hog.feedback().error(userText("briefing.add.failed", "The briefing could not be added to %1.").arg(hog.fileName()));
        return false;
    }
    // The new copy takes the name before the old one is marked deleted: a failure on the
    // way leaves the old briefing the one read.
    return hog.replaceWithAdded(hog.entryCount(), oldIndex, name);
}

} // namespace

bool storeTxbText(HogArchive& hog, const std::string& name, std::string_view text, Feedback* shownGauge)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const size_t n = text.size();
    return storeEncoded(
        hog, name, [&] { return txbEncodedSize(bytes, n); },
        [&](File& archive, int64_t size) {
            size_t at = 0;
            txbdetail::encodeStream(
                0, static_cast<int64_t>(n),
                [&](uint8_t* p, size_t want) {
                    const size_t got = std::min(want, n - at);
                    std::memcpy(p, bytes + at, got);
                    at += got;
                    return got;
                },
                [&](const uint8_t* p, size_t k) { archive.write(p, k); }, gaugeOf(shownGauge));
            return size;
        });
}

bool storeTxbFile(HogArchive& hog, const std::string& name, File text, Feedback* shownGauge)
{
    if (!text.isRegular()) {
        // A pipe has no size to count ahead and cannot be read twice: it is read whole.
        std::string whole;
        try {
            std::vector<char> block(CountBlockSize);
            for (size_t got; (got = text.readSome(block.data(), block.size())) > 0;)
                whole.append(block.data(), got);
        } catch (const FileError& e) {
            hog.feedback().message(e.what());
            return false;
        }
        return storeTxbText(hog, name, whole, shownGauge);
    }
    // One pass: the header first says the text's size, the most its encoding can take (it
    // only drops carriage returns), and gets the encoded size once the data is in.
    File* source = &text;
    int64_t count = 0;
    return storeEncoded(
        hog, name,
        [&] {
            count = source->sizeAtOpen() >= 0 ? source->sizeAtOpen() : source->size();
            return count;
        },
        [&](File& archive, int64_t) {
            source->seek(0);
            // Written in blocks that end on the file's large-page boundaries, by a thread
            // behind the encoding.
            AlignedWriter out(archive, archive.position(), AlignedWriter::Behind::Thread);
            txbdetail::encodeStream(
                *source, count, [&](const uint8_t* p, size_t k) { out.write(p, k); }, gaugeOf(shownGauge));
            out.flush();
            return out.taken();
        },
        true);
}

bool decodeTxbEntry(HogArchive& hog, int index, File& dest)
{
    AlignedWriter out(dest, dest.position(), AlignedWriter::Behind::Thread);
    if (!decodeTxbEntry(hog, index, [&](const uint8_t* p, size_t n) { out.write(p, n); }))
        return false;
    out.flush();
    return true;
}

bool decodeTxbEntry(HogArchive& hog, int index, const std::function<void(const uint8_t*, size_t)>& write)
{
    return withEntry(hog, index,
                     [&](File& archive, int64_t size) { decodeTxbStream(archive, write, size, hog.feedback()); });
}

std::vector<std::string> splitTextLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

} // namespace tarkun
