#include "hog/ArchiveCheck.h"

#include "common/TFile.h"
#include "hog/NameHelpers.h"
#include "hog/THogFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tarkun {

namespace {

constexpr int64_t MaxArchiveBytes = INT32_MAX;

} // namespace

TArchiveCheck CheckArchive(const std::string& path)
{
    TArchiveCheck check;
    try {
        TFile file = OpenLocked(path, TFile::Mode::Read, false);
        if (!file.IsRegular()) {
            check.Problems.push_back("It is not a regular file (it is a folder, a FIFO or a device).");
            return check;
        }
        check.Size = file.Size();
        char signature[3] = {};
        if (file.ReadAt(0, signature, 3) < 3) {
            check.Problems.push_back("It is " + std::to_string(check.Size) +
                                     " bytes long, too short to hold the signature \"DHF\".");
            return check;
        }
        if (std::memcmp(signature, "DHF", 3) != 0) {
            check.Problems.push_back("It does not begin with the signature \"DHF\": it is not a HOG file.");
            return check;
        }
        check.Read = true;
        if (check.Size > MaxArchiveBytes)
            check.Problems.push_back("It is 2 GB or larger, more than a HOG file can describe.");
        std::vector<char> buffer; // as large as the largest entry read, up to 1 MB
        int64_t pos = 3;
        check.WholeEnd = 3;
        while (pos < check.Size) {
            unsigned char header[HeaderSize];
            const size_t got = file.ReadAt(pos, header, HeaderSize);
            if (got < static_cast<size_t>(HeaderSize)) {
                check.Problems.push_back(check.Size - pos == 1
                                             ? "The last byte (at offset " + std::to_string(pos) +
                                                   ") is a cut-off entry header."
                                             : "The last " + std::to_string(check.Size - pos) + " bytes (from offset " +
                                                   std::to_string(pos) + ") are a cut-off entry header.");
                break;
            }
            const std::string name = NameFromField(reinterpret_cast<const char*>(header));
            const int32_t size = ReadInt32(header + NameFieldSize);
            if (size < 0) {
                check.Problems.push_back("The entry header at offset " + std::to_string(pos) + " (" + name +
                                         ") gives a negative size; the " + std::to_string(check.Size - pos) +
                                         " bytes from there on cannot be read.");
                break;
            }
            const int64_t data = pos + HeaderSize;
            if (data + size > check.Size) {
                check.Problems.push_back("The entry " + name + " (offset " + std::to_string(pos) +
                                         ") is cut off: the file ends after " + std::to_string(check.Size - data) +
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
                    const size_t n = file.ReadAt(at, buffer.data(), want);
                    if (n == 0)
                        throw TFileError("Stream read error in " + path);
                    at += static_cast<int64_t>(n);
                }
            } catch (const TFileError& e) {
                std::string reason = e.what();
                std::replace(reason.begin(), reason.end(), '\n', ' ');
                check.Problems.push_back("The entry " + name + " (offset " + std::to_string(pos) +
                                         ") cannot be read: " + reason);
            }
            ++check.Entries;
            if (!name.empty() && name[0] == StaleMarker)
                ++check.Deleted;
            pos = data + size;
            check.WholeEnd = pos;
        }
        if (check.Entries > MaxEntries)
            check.Notes.push_back(Counted(check.Entries - MaxEntries, "entry lies", "entries lie") +
                                  " beyond the 500th: the desktop program lists only the first 500 "
                                  "(extract and rewrite take them all).");
    } catch (const TFileError& e) {
        std::string reason = e.what();
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        check.Problems.push_back(reason);
    }
    return check;
}

} // namespace tarkun
