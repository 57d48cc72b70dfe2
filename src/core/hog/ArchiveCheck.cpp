#include "hog/ArchiveCheck.h"

#include "common/UserText.h"
#include "common/File.h"
#include "common/ReplacementFile.h"
#include "hog/NameHelpers.h"
#include "hog/HogArchive.h"
#include "hog/HogDirectory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tarkun {

namespace {

// Offsets and sizes in the directory are signed 32-bit numbers, so 2,147,483,647 is the largest
// position they can express.
constexpr int64_t MaxArchiveBytes = INT32_MAX;

} // namespace

ArchiveCheck checkArchive(const std::string& path)
{
    ArchiveCheck check;
    try {
        File file = openLocked(path, File::Mode::Read, false);
        if (!file.isRegular()) {
            check.problems.push_back("It is not a regular file (it is a folder, a FIFO or a device).");
            return check;
        }
        check.size = file.size();
        const std::string signature = readSignature(file);
        if (signature.size() < SignatureSize) {
            check.problems.push_back("It is " + std::to_string(check.size) + (check.size == 1 ? " byte" : " bytes") +
                                     " long, too short to hold the signature \"DHF\": it is not a HOG file.");
            return check;
        }
        if (!isHogSignature(signature)) {
            check.problems.push_back("It does not begin with the signature \"DHF\": it is not a HOG file.");
            return check;
        }
        check.read = true;
        if (check.size > MaxArchiveBytes)
            check.problems.push_back("It is 2 GB or larger, more than a HOG file can describe.");
        std::vector<char> buffer; // as large as the largest entry read, up to 1 MB
        HogDirectory directory(file, check.size);
        check.wholeEnd = SignatureSize;
        while (directory.next()) {
            const HogHeader& h = directory.header();
            const std::string& name = h.name;
            const int64_t pos = h.headerAt;
            const int64_t data = h.dataAt;
            const int32_t size = h.size;
            if (h.cut) {
                check.problems.push_back("The entry " + name + " (offset " + std::to_string(pos) +
                                         ") is cut off: the file ends after " + std::to_string(check.size - data) +
                                         " of its " + std::to_string(size) + " bytes.");
                break;
            }
            // Every byte of the data is read: a failing disk shows here.
            int64_t at = data;
            if (static_cast<int64_t>(buffer.size()) < std::min<int64_t>(size, 1 << 20))
                buffer.resize(static_cast<size_t>(std::min<int64_t>(size, 1 << 20)));
            try {
                while (at < data + size) {
                    const size_t want = static_cast<size_t>(std::min<int64_t>(data + size - at, 1 << 20));
                    const size_t n = file.readAt(at, buffer.data(), want);
                    if (n == 0)
                        throw FileError(userText("file.read.error", "Stream read error in %1").arg(path));
                    at += static_cast<int64_t>(n);
                }
            } catch (const FileError& e) {
                std::string reason = e.what();
                std::replace(reason.begin(), reason.end(), '\n', ' ');
                check.problems.push_back("The entry " + name + " (offset " + std::to_string(pos) +
                                         ") cannot be read: " + reason);
            }
            ++check.entries;
            if (!name.empty() && name[0] == StaleMarker)
                ++check.deleted;
            check.wholeEnd = directory.position();
        }
        if (directory.stop() == HogDirectory::Stop::CutHeader) {
            const int64_t pos = directory.position();
            check.problems.push_back(check.size - pos == 1
                                         ? "The last byte (at offset " + std::to_string(pos) + ") is a cut-off entry header."
                                         : "The last " + std::to_string(check.size - pos) + " bytes (from offset " +
                                               std::to_string(pos) + ") are a cut-off entry header.");
        } else if (directory.stop() == HogDirectory::Stop::NegativeSize) {
            const HogHeader& h = directory.header();
            check.problems.push_back("The entry header at offset " + std::to_string(h.headerAt) + " (" + h.name +
                                     ") gives a negative size; the " + std::to_string(check.size - h.headerAt) +
                                     " bytes from there on cannot be read.");
        }
        if (check.entries > MaxEntries)
            check.notes.push_back(counted(check.entries - MaxEntries, "entry lies", "entries lie") +
                                  " beyond the 500th: the desktop program lists only the first 500 "
                                  "(extract and rewrite take them all).");
    } catch (const FileError& e) {
        check.busy = !check.read && e.code() == EWOULDBLOCK;
        std::string reason = e.what();
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        check.problems.push_back(reason);
    }
    check.stale = staleTemporaries(fileSystemFolder(resolvedPath(path)));
    return check;
}

} // namespace tarkun
