#pragma once
// Reading a briefing entry as text and storing text as a briefing entry: the two patterns
// that the properties view, the checker, the editor and the Briefing Wizard share.

#include "briefing/codec/TxbConverter.h"
#include "hog/HogArchive.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarkun {

// The decoded text of entry index (1..count), with CR LF line ends. The main window's gauge
// (the archive's feedback) shows the progress. Nothing when the archive could not be read:
// the reason has been shown through the archive's feedback.
std::optional<std::string> readTxbEntryText(HogArchive& hog, int index);
// The same with a progress bar of the caller's (or none); the gauge stays untouched.
std::optional<std::string> readTxbEntryText(HogArchive& hog, int index, ProgressSink* progress);

// Encodes text (CR LF line ends; carriage returns are dropped) and stores it as the entry
// name: the encoded bytes are added from a temporary file, the first entry of that name, if
// any, is deleted and the added entry renamed to name. The caller refreshes the file list.
// shownGauge: a gauge the caller has shown, to move while encoding. False after a failure,
// which has been shown through the archive's feedback. Temporary files are removed.
bool storeTxbText(HogArchive& hog, const std::string& name, std::string_view text, Feedback* shownGauge = nullptr);
// The same with the whole of the open file text. Both stream the encoded bytes straight
// into the archive in blocks (under an interim name until the rename); a text that is not a
// regular file (a pipe) is read whole first.
bool storeTxbFile(HogArchive& hog, const std::string& name, File text, Feedback* shownGauge = nullptr);

// Decodes entry index (1..count) in blocks, as readTxbEntryText does, into dest at its
// position or into write. False after a failure, shown through the archive's feedback.
bool decodeTxbEntry(HogArchive& hog, int index, File& dest);
bool decodeTxbEntry(HogArchive& hog, int index, const std::function<void(const uint8_t*, size_t)>& write);

// Lines of a text as a text area loads them: split at CR LF, LF or a lone CR; a final line
// break does not start another line.
std::vector<std::string> splitTextLines(std::string_view text);

// Removes a temporary file when it goes out of scope.
class TempFileGuard {
public:
    explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
    ~TempFileGuard() { removeFile(path_); }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace tarkun
