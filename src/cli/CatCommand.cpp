// tarkun-cli cat: entries' bytes to stdout, for pipes and scripts.

#include "cli/CliSupport.h"
#include "cli/NameMatching.h"
#include "common/File.h"
#include "hog/HogArchive.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>
#include <vector>

namespace tarkun::cli {

namespace {

int cat(const CliArgs& args)
{
    CliFeedback fb;
    HogArchive hog(fb);
    if (!openForCommand(hog, args.positional[0], false))
        return ExitFailed;
    // A re-write that put a new file in the archive's place before the first byte went out
    // is met by choosing the entries again from the new file's directory (read again by now).
    for (int attempt = 1;; ++attempt) {
        // Entries past the directory's 500 are chosen as the others.
        std::vector<HogEntry> overflow;
        if (hog.overflowCount() > 0) {
            auto more = hog.overflowEntries();
            if (!more)
                return ExitFailed;
            overflow = std::move(*more);
        }
        const NameSelection selection = selectEntries(
            hog, std::vector<std::string>(args.positional.begin() + 1, args.positional.end()), true, overflow);
        // In the order asked for: directory entries by index, the ones beyond with index 0.
        std::vector<std::pair<int, HogEntry>> chosen;
        for (int k : selection.order)
            chosen.emplace_back(std::max(k, 0), k > 0 ? hog.entry(k) : selection.beyond[static_cast<size_t>(-1 - k)]);
        for (const auto& message : selection.missing)
            fb.message(message);
        if (!selection.missing.empty())
            return ExitFailed; // nothing written: a script gets all it asked for or an error
        bool written = false;
        bool again = false;
        try {
            std::vector<char> buffer(1 << 20);
            // Opened once for all the entries: the file whose directory was read stays readable
            // through it when a re-write puts another in its place meanwhile.
            std::optional<File> archive;
            for (const auto& [index, e] : chosen) {
                // The file must still be the one whose directory was read (a re-write may have
                // put another in its place since), and the entry whole.
                if (archive && (!entryHeaderMatches(*archive, e) || archive->size() - e.offset < e.size))
                    archive.reset(); // opened again below, with every check and its message
                const HogArchive::ChangeWatch watch(hog);
                if (!archive)
                    archive = index > 0 ? hog.openEntry(index) : hog.openEntry(e);
                if (!archive) {
                    again = watch.changedOutside() && !written && attempt == 1;
                    if (again)
                        break;
                    if (watch.changedOutside())
                        fb.message("The output stopped after the entries before " + cp1252ToUtf8(e.name) +
                                   ": another program changed " + hog.fileName() + " meanwhile. Run the command again.");
                    return ExitFailed;
                }
                int64_t offset = e.offset;
                int64_t left = e.size;
                while (left > 0) {
                    const size_t want =
                        static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size())));
                    const size_t got = archive->readAt(offset, buffer.data(), want);
                    if (got == 0)
                        throw FileError("Stream read error: the entry " + cp1252ToUtf8(e.name) +
                                         " runs past the end of " + hog.fileName() + ".");
                    if (!writeAll(STDOUT_FILENO, buffer.data(), got)) {
                        fb.message(std::string("Cannot write to the standard output: ") + std::strerror(errno) + ".");
                        return ExitFailed;
                    }
                    written = true;
                    offset += static_cast<int64_t>(got);
                    left -= static_cast<int64_t>(got);
                }
            }
        } catch (const FileError& e) {
            fb.message(e.what());
            return ExitFailed;
        }
        if (!again)
            break;
    }
    return fb.messageCount() == 0 ? ExitOk : ExitFailed;
}

} // namespace

void registerCatCommand(CommandTable& table)
{
    table.push_back({.name = "cat",
                     .summary = "Write entries' bytes to the standard output.",
                     .help = "Write the data of each entry NAME of ARCHIVE, one after the other, to stdout.\n"
                             "A NAME may be a quoted pattern (see extract); of equal names the first, the\n"
                             "one the games read, is written. A NAME that selects nothing is an error, and\n"
                             "then nothing is written.\n"
                             "Examples: tarkun-cli cat mymission.hog mymission.mn2\n"
                             "          tarkun-cli cat mymission.hog '*.txt' | less",
                     .operands = "ARCHIVE NAME...",
                     .run = cat});
}

} // namespace tarkun::cli
