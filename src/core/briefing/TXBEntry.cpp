#include "briefing/TXBEntry.h"

#include "briefing/TXBCodec.h"
#include "briefing/TXBStreams.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tarkun {

namespace {

constexpr int64_t CountBlockSize = 256 * 1024;

txbdetail::TPercentSink GaugeOf(TFeedback* shownGauge)
{
    if (shownGauge == nullptr)
        return {};
    return [shownGauge](int percent) { shownGauge->SetGauge(percent); };
}

bool ValidIndex(const THogFile& hog, int index)
{
    return index >= 1 && index <= hog.Count;
}

template <class Decode>
std::optional<std::string> ReadWith(THogFile& hog, int index, Decode decode)
{
    if (!ValidIndex(hog, index))
        return std::nullopt;
    const int32_t size = hog.Entry(index).Size;
    try {
        std::optional<TFile> archive = hog.OpenEntry(index);
        if (!archive)
            return std::nullopt;
        std::string text;
        decode(*archive, text, size);
        return text;
    } catch (const TFileError& e) {
        hog.Feedback().Error(e.what());
        return std::nullopt;
    }
}

} // namespace

std::optional<std::string> ReadTXBEntryText(THogFile& hog, int index)
{
    return ReadWith(hog, index, [&](TFile& archive, std::string& text, int64_t size) {
        DecodeTXBStream(archive, text, size, hog.Feedback());
    });
}

std::optional<std::string> ReadTXBEntryText(THogFile& hog, int index, TProgressSink* progress)
{
    return ReadWith(hog, index, [&](TFile& archive, std::string& text, int64_t size) {
        TTXBConverter().Decode(archive, text, progress, size);
    });
}

namespace {

// The name the encoded entry is added under before it takes the briefing's name: of the form
// the temporary files have ("TKM", hexadecimal digits, ".TMP"), and held by no other entry.
std::string InterimEntryName(const THogFile& hog)
{
    for (unsigned n = 1;; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "TKM%X.TMP", n);
        if (hog.IndexOf(name) == -1)
            return name;
    }
}

// Adds the encoded bytes under an interim name, deletes the first entry of `name`, if any,
// and renames the added one to `name`.
bool StoreEncoded(THogFile& hog, const std::string& name, const std::function<int64_t()>& size,
                  const std::function<void(TFile& archive, int64_t size)>& writeData)
{
    // One writer from the lookup of the old entry to the rename of the new one.
    THogFile::TWriteLock lock(hog);
    if (!lock)
        return false;
    const int oldIndex = hog.IndexOf(name);
    const int before = hog.Count;
    if (!hog.AddEntryFrom(InterimEntryName(hog), size, writeData))
        return false;
    if (hog.Count != before + 1) {
        hog.Feedback().Error("The briefing could not be added to " + hog.FileName + ".");
        return false;
    }
    const int newIndex = hog.Count;
    if (oldIndex != -1 && !hog.DeleteIndex(oldIndex))
        return false;
    return hog.RenameIndex(newIndex, name);
}

} // namespace

bool StoreTXBText(THogFile& hog, const std::string& name, std::string_view text, TFeedback* shownGauge)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const size_t n = text.size();
    return StoreEncoded(
        hog, name, [&] { return TXBEncodedSize(bytes, n); },
        [&](TFile& archive, int64_t) {
            size_t at = 0;
            txbdetail::EncodeStream(
                0, static_cast<int64_t>(n),
                [&](uint8_t* p, size_t want) {
                    const size_t got = std::min(want, n - at);
                    std::memcpy(p, bytes + at, got);
                    at += got;
                    return got;
                },
                [&](const uint8_t* p, size_t k) { archive.Write(p, k); }, GaugeOf(shownGauge));
        });
}

bool StoreTXBFile(THogFile& hog, const std::string& name, TFile text, TFeedback* shownGauge)
{
    if (!text.IsRegular()) {
        // A pipe has no size to count ahead and cannot be read twice: it is read whole.
        std::string whole;
        try {
            std::vector<char> block(CountBlockSize);
            for (size_t got; (got = text.ReadSome(block.data(), block.size())) > 0;)
                whole.append(block.data(), got);
        } catch (const TFileError& e) {
            hog.Feedback().Message(e.what());
            return false;
        }
        return StoreTXBText(hog, name, whole, shownGauge);
    }
    TFile* source = &text;
    int64_t count = 0;
    return StoreEncoded(
        hog, name,
        [&] {
            // The encoded size goes in the header before the data: count the carriage returns.
            count = source->Size();
            std::vector<uint8_t> block(CountBlockSize);
            int64_t size = 0;
            for (int64_t at = 0; at < count;) {
                const size_t got = source->ReadAt(at, block.data(),
                                                  static_cast<size_t>(std::min<int64_t>(count - at, CountBlockSize)));
                if (got == 0)
                    throw TFileError("Stream read error");
                size += TXBEncodedSize(block.data(), got);
                at += static_cast<int64_t>(got);
            }
            return size;
        },
        [&](TFile& archive, int64_t) {
            source->Seek(0);
            EncodeTXBStream(*source, archive, count, shownGauge);
        });
}

bool DecodeTXBEntry(THogFile& hog, int index, TFile& dest)
{
    return DecodeTXBEntry(hog, index, [&](const uint8_t* p, size_t n) { dest.Write(p, n); });
}

bool DecodeTXBEntry(THogFile& hog, int index, const std::function<void(const uint8_t*, size_t)>& write)
{
    if (!ValidIndex(hog, index))
        return false;
    const int32_t size = hog.Entry(index).Size;
    try {
        // Checked to be the entry that was read, and whole: nothing is written otherwise.
        std::optional<TFile> archive = hog.OpenEntry(index);
        if (!archive)
            return false;
        DecodeTXBStream(*archive, write, size, hog.Feedback());
        return true;
    } catch (const TFileError& e) {
        hog.Feedback().Error(e.what());
        return false;
    }
}

std::vector<std::string> SplitTextLines(std::string_view text)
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
