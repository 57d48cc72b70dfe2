#include "briefing/TXBEntry.h"

#include "briefing/TXBCodec.h"
#include "hog/NameHelpers.h"

namespace tarkun {

namespace {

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

bool StoreTXBText(THogFile& hog, const std::string& name, std::string_view text, TFeedback* shownGauge)
{
    try {
        TTempFileGuard plain(MakeTempFile());
        TTempFileGuard encoded(MakeTempFile());
        {
            TFile source(plain.Path(), TFile::Mode::ReadWrite);
            source.Write(text.data(), text.size());
            source.Seek(0);
            TFile dest(encoded.Path(), TFile::Mode::ReadWrite);
            EncodeTXBStream(source, dest, static_cast<int64_t>(text.size()), shownGauge);
            dest.Close();
        }
        // One writer from the lookup of the old entry to the rename of the new one.
        THogFile::TWriteLock lock(hog);
        if (!lock)
            return false;
        const int oldIndex = hog.IndexOf(name);
        const int before = hog.Count;
        if (!hog.AddFile(encoded.Path()))
            return false;
        if (hog.Count != before + 1) {
            hog.Feedback().Error("The briefing could not be added to " + hog.FileName + ".");
            return false;
        }
        const int newIndex = hog.Count;
        if (oldIndex != -1 && !hog.DeleteIndex(oldIndex))
            return false;
        return hog.RenameIndex(newIndex, name);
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
