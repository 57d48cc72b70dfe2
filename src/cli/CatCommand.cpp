// tarkun-cli cat: entries' bytes to stdout, for pipes and scripts.

#include "cli/CliSupport.h"
#include "cli/NameMatching.h"
#include "common/TFile.h"
#include "hog/THogFile.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>
#include <vector>

namespace tarkun::cli {

namespace {

// Writes all bytes to a descriptor; false with errno set when it cannot.
bool WriteAll(int fd, const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t done = ::write(fd, data, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}

int Cat(const std::vector<std::string>& argv)
{
    TArgs args = ParseArgs(argv, {}, {});
    if (args.Positional.size() < 2)
        throw TUsageError(args.Positional.empty() ? "an archive is needed" : "a NAME is needed");
    TCliFeedback fb;
    THogFile hog(fb);
    if (!hog.OpenHog(args.Positional[0]))
        return ExitFailed;
    const TSelection selection =
        SelectEntries(hog, std::vector<std::string>(args.Positional.begin() + 1, args.Positional.end()), true);
    for (const auto& message : selection.Missing)
        fb.Message(message);
    if (!selection.Missing.empty())
        return ExitFailed; // nothing written: a script gets all it asked for or an error
    try {
        std::vector<char> buffer(1 << 20);
        for (int index : selection.Indexes) {
            const THogSubFile e = hog.Entry(index);
            // The file must still be the one whose directory was read (a re-write may have
            // put another in its place since), and the entry whole.
            std::optional<TFile> archive = hog.OpenEntry(index);
            if (!archive)
                return ExitFailed;
            int64_t offset = e.Offset;
            int64_t left = e.Size;
            while (left > 0) {
                const size_t want = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size())));
                const size_t got = archive->ReadAt(offset, buffer.data(), want);
                if (got == 0)
                    throw TFileError("Stream read error: the entry " + Cp1252ToUtf8(e.Name) +
                                     " runs past the end of " + hog.FileName + ".");
                if (!WriteAll(STDOUT_FILENO, buffer.data(), got)) {
                    fb.Message(std::string("Cannot write to the standard output: ") + std::strerror(errno) + ".");
                    return ExitFailed;
                }
                offset += static_cast<int64_t>(got);
                left -= static_cast<int64_t>(got);
            }
        }
    } catch (const TFileError& e) {
        fb.Message(e.what());
        return ExitFailed;
    }
    return fb.MessageCount() == 0 ? ExitOk : ExitFailed;
}

} // namespace

void RegisterCatCommand(TCommandTable& table)
{
    table.push_back({"cat", "cat ARCHIVE NAME...", "Write entries' bytes to the standard output.", Cat,
                     "Write the data of each entry NAME of ARCHIVE, one after the other, to stdout.\n"
                     "A NAME may be a quoted pattern (see extract); of equal names the first, the one\n"
                     "the games read, is written. A NAME that selects nothing is an error, and then\n"
                     "nothing is written.\n"
                     "Examples: tarkun-cli cat mymission.hog mymission.mn2\n"
                     "          tarkun-cli cat mymission.hog '*.txt' | less"});
}

} // namespace tarkun::cli
