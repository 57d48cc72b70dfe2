// tarkun-cli archive commands: list, new, add, extract, rename, delete, undelete, rewrite.
// Each opens the archive as the window does and calls the same core operations.

#include "cli/CliSupport.h"
#include "cli/NameMatching.h"
#include "common/NameCodec.h"
#include "common/File.h"
#include "hog/NameHelpers.h"
#include "hog/HogArchive.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace tarkun::cli {

namespace {

// Deletion lives in the name alone: an entry whose stored name begins with StaleMarker counts as
// deleted in these commands. The empty test comes first so that name[0] is read only when there is
// a first character; an entry with an empty name therefore counts as live.
bool isStale(const HogEntry& e)
{
    return !e.name.empty() && e.name[0] == StaleMarker;
}

// The entries of an archive by name as sameName compares them (blanks trimmed, ASCII letters
// upper-cased), so that adding n files looks each name up once instead of against every entry.
// Entries appended since the last look-up are taken in first; a hit is checked against the
// entry as it is now (deleted or renamed since).
class EntriesByName {
public:
    explicit EntriesByName(const HogArchive& hog) : hog_(hog) {}
    std::vector<int> live(const std::string& name)
    {
        if (indexed_ > hog_.entryCount()) {
            byName_.clear();
            indexed_ = 0;
        }
        for (; indexed_ < hog_.entryCount(); ++indexed_)
            byName_[key(hog_.entry(indexed_ + 1).name)].push_back(indexed_ + 1);
        std::vector<int> found;
        if (auto it = byName_.find(key(name)); it != byName_.end())
            for (int k : it->second)
                if (!isStale(hog_.entry(k)) && sameName(hog_.entry(k).name, name))
                    found.push_back(k);
        return found;
    }

private:
    static std::string key(const std::string& name) { return asciiUpper(trimBlanks(name)); }
    const HogArchive& hog_;
    std::unordered_map<std::string, std::vector<int>> byName_;
    int indexed_ = 0;
};

// The list's mark on an entry the end of the file cuts.
std::string cutMark(const HogArchive& hog)
{
    return "  (cut off: " + std::to_string(hog.cutEntryBytesHeld()) + " of " + std::to_string(hog.cutEntrySize()) +
           " bytes)";
}

void reportNoEntry(Feedback& fb, const HogArchive& hog, const std::string& name)
{
    fb.message("No entry named " + name + " in " + hog.fileName() + ".");
}

// A new name that another live entry already bears would hide one of the two: refused with
// a message, as add refuses it.
bool wouldHide(Feedback& fb, const HogArchive& hog, int index, const std::string& newName)
{
    // An empty text from nameTakenText means the name is free. The index is that of the entry
    // about to be renamed. A true return tells the caller to stop before renameIndex is reached.
    const std::string refusal = hog.nameTakenText(index, newName);
    if (!refusal.empty())
        fb.message(refusal);
    return !refusal.empty();
}

int exitStatus(const CliFeedback& fb, bool ok)
{
    return ok && fb.messageCount() == 0 && fb.unasked() == 0 ? ExitOk : ExitFailed;
}

int list(const CliArgs& args)
{
    CliFeedback fb;
    HogArchive hog(fb);
    if (!openForCommand(hog, args.positional[0], false))
        return ExitFailed;
    const bool all = args.has("--all");
    std::string out;
    if (args.has("--json")) {
        out = "[";
        bool first = true;
        for (int i = 1; i <= hog.entryCount(); ++i) {
            const HogEntry& e = hog.entry(i);
            if (isStale(e) && !all)
                continue;
            out += first ? "\n" : ",\n";
            first = false;
            out += "  {\"index\": " + std::to_string(i) + ", \"name\": " + jsonString(e.name) +
                   ", \"size\": " + std::to_string(e.size) + ", \"offset\": " + std::to_string(e.offset) +
                   ", \"type\": " + jsonString(e.typeName) + ", \"code\": " + std::to_string(e.typeCode) +
                   ", \"deleted\": " + (isStale(e) ? "true" : "false") +
                   (i == hog.cutEntryIndex() ? ", \"cut\": true" : "") + "}";
        }
        out += first ? "]\n" : "\n]\n";
    } else if (args.has("--names")) {
        for (int i = 1; i <= hog.entryCount(); ++i)
            if (all || !isStale(hog.entry(i)))
                out += plainText(cp1252ToUtf8(hog.entry(i).name)) + "\n";
    } else {
        for (int i = 1; i <= hog.entryCount(); ++i) {
            const HogEntry& e = hog.entry(i);
            if (isStale(e) && !all)
                continue;
            std::string name = plainText(cp1252ToUtf8(e.name));
            // Pad by characters, not bytes, so that the columns line up.
            size_t chars = 0;
            for (unsigned char c : name)
                chars += (c & 0xC0) != 0x80;
            name.append(chars < 13 ? 13 - chars : 0, ' ');
            char size[16];
            std::snprintf(size, sizeof size, "%10d", e.size);
            out += name + " " + size + "  " + plainText(cp1252ToUtf8(e.typeName)) + (isStale(e) ? "  (deleted)" : "") +
                   (i == hog.cutEntryIndex() ? cutMark(hog) : "") + "\n";
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return exitStatus(fb, !hog.isDamaged());
}

int newArchive(const CliArgs& args)
{
    const std::string& path = args.positional[0];
    CliFeedback fb(args.has("--force"));
    if (fileExists(path) &&
        !fb.askYesNo("The file " + path + " already exists.  Do you want to overwrite it?"))
        return ExitFailed;
    HogArchive hog(fb);
    return exitStatus(fb, hog.createNew(path));
}

// All of the standard input, for an entry of at most a HOG file's largest size.
std::optional<std::string> readStandardInput(Feedback& fb)
{
    std::string bytes;
    std::vector<char> block(1 << 16);
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            fb.message(std::string("Cannot read the standard input: ") + std::strerror(errno) + ".");
            return std::nullopt;
        }
        if (got == 0)
            return bytes;
        bytes.append(block.data(), static_cast<size_t>(got));
        if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
            fb.message("The standard input holds more than a HOG entry can (2 GiB less one byte): nothing was added.");
            return std::nullopt;
        }
    }
}

int add(const CliArgs& args)
{
    const bool fromInput = std::find(args.positional.begin() + 1, args.positional.end(), "-") != args.positional.end();
    if (fromInput && !args.has("--name"))
        throw UsageError("FILE \"-\" (the standard input) needs --name NAME for its entry");
    if (args.has("--name") && (!fromInput || args.positional.size() != 2))
        throw UsageError("--name names the entry of FILE \"-\", the only FILE then");
    CliFeedback fb;
    HogArchive hog(fb);
    if (!openForCommand(hog, args.positional[0], true))
        return ExitFailed;
    bool ok = true;
    EntriesByName byName(hog);
    // Small files are written together; what is held goes out before anything else writes.
    HogArchive::Appender appender(hog);
    int64_t bytesDone = 0, bytesTotal = 0;
    // Each file's size once, for the progress total and its own share of it (only when the
    // progress is shown).
    std::vector<int64_t> sizes(args.positional.size(), 0);
    for (size_t i = 1; fb.showsProgress() && i < args.positional.size(); ++i) {
        struct stat st {};
        if (args.positional[i] != "-" && ::stat(args.positional[i].c_str(), &st) == 0)
            bytesTotal += sizes[i] = st.st_size;
    }
    for (size_t i = 1; i < args.positional.size(); ++i) {
        const std::string& path = args.positional[i];
        const bool input = path == "-";
        const int64_t size = sizes[i];
        if (fb.showsProgress())
            fb.setStatus("Adding " + path);
        // After this file, whether or not it was added.
        struct Counted {
            CliFeedback& fb_;
            int64_t& done_;
            int64_t total_, size_;
            ~Counted() { fb_.setBytes(done_ += size_, total_); }
        } counted{fb, bytesDone, bytesTotal, size};
        const std::string entry = addedEntryName(input ? args.value("--name") : path);
        // Every live entry of that name: the first would hide the new one.
        const std::vector<int> live = byName.live(entry);
        if (!live.empty() && !args.has("--replace")) {
            fb.message(hog.fileName() + " already holds an entry named " + cp1252ToUtf8(entry) + "; " +
                       (input ? std::string("the standard input") : path) + " was not added. Use --replace to replace it.");
            ok = false;
            continue;
        }
        // The new copy first, then the old one marked deleted: a failure loses neither, and
        // until the old one is deleted it stays the one read.
        const int before = hog.entryCount();
        if (input) {
            const std::optional<std::string> bytes = readStandardInput(fb);
            if (!appender.flush()) {
                ok = false;
                continue;
            }
            if (!bytes || !hog.addEntryFrom(
                              entry, [&] { return static_cast<int64_t>(bytes->size()); },
                              [&](File& archive, int64_t) { archive.write(bytes->data(), bytes->size()); })) {
                ok = false;
                continue;
            }
        } else if (!appender.addFile(path)) {
            ok = false;
            continue;
        }
        if (live.empty() || hog.entryCount() != before + 1)
            continue;
        if (!appender.flush()) {
            ok = false;
            continue;
        }
        const int added = hog.entryCount();
        for (size_t k = 0; k < live.size() && ok; ++k)
            ok = hog.replaceWithAdded(added, live[k], hog.entry(added).name);
    }
    if (!appender.flush())
        ok = false;
    fb.setBytes(0, 0);
    fb.setStatus("");
    return exitStatus(fb, ok);
}

// Reports the words that selected nothing; false when there were any.
bool reportMissing(Feedback& fb, const NameSelection& selection)
{
    // Each message also counts in Result, so a word that selects nothing makes the command fail
    // even when other entries were extracted or deleted.
    for (const auto& message : selection.missing)
        fb.message(message);
    return selection.missing.empty();
}

int extract(const CliArgs& args)
{
    CliFeedback fb(args.has("--force"));
    HogArchive hog(fb);
    if (!openForCommand(hog, args.positional[0], false))
        return ExitFailed;
    std::string folder = args.value("-C");
    if (folder.empty()) {
        folder = "./";
    } else {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            fb.message("Cannot create the folder " + folder + ": " + ec.message() + ".");
            return ExitFailed;
        }
        if (folder.back() != '/')
            folder += '/';
    }

    // The selection is made from the directory as read. When another program puts a new
    // file in the archive's place before anything is extracted (a re-write), the directory
    // has been read again and the selection is made once more from it; later, the indexes
    // would no longer be the entries chosen, and the extraction stops.
    bool ok = true;
    for (int attempt = 1;; ++attempt) {
        std::vector<int> wanted;
        ok = true;
        // Entries beyond the directory's 500, read from their headers.
        std::vector<HogEntry> beyond;
        const HogArchive::ChangeWatch watch(hog);
        if (args.positional.size() == 1) {
            for (int i = 1; i <= hog.entryCount(); ++i)
                if (!isStale(hog.entry(i)))
                    wanted.push_back(i);
            if (auto more = hog.overflowEntries()) {
                for (const HogEntry& e : *more)
                    if (!isStale(e))
                        beyond.push_back(e);
            } else {
                ok = false;
            }
        } else {
            std::vector<HogEntry> overflow;
            if (hog.overflowCount() > 0) {
                if (auto more = hog.overflowEntries())
                    overflow = std::move(*more);
                else
                    ok = false;
            }
            const NameSelection selection = selectEntries(
                hog, std::vector<std::string>(args.positional.begin() + 1, args.positional.end()), true, overflow);
            ok = reportMissing(fb, selection) && ok;
            wanted = selection.indexes;
            beyond = selection.beyond;
        }
        // One open of the archive and one copier for all of them.
        HogArchive::Extraction extraction(hog);
        int64_t bytesDone = 0, bytesTotal = 0;
        for (int index : wanted)
            bytesTotal += hog.entry(index).size;
        for (const HogEntry& e : beyond)
            bytesTotal += e.size;
        bool extracted = false;
        auto replaced = [&] { return watch.changedOutside() && !extracted && attempt == 1; };
        // One entry out under the file name the window gives it (lower case, UTF-8), entries
        // past the 500th as the others.
        auto take = [&](const HogEntry& e, const auto& extract) {
            const std::string name = fileNameForEntry(e.name);
            if (!isSafeEntryFileName(name)) {
                fb.message(unsafeEntryNameMessage(cp1252ToUtf8(e.name)));
                ok = false;
                return;
            }
            fb.setStatus("Extracting " + name);
            const bool done = extract(folder + name);
            fb.setBytes(bytesDone += e.size, bytesTotal);
            extracted = extracted || done;
            ok = done && ok;
        };
        for (int index : wanted) {
            if (watch.changedOutside())
                break;
            take(hog.entry(index), [&](const std::string& path) { return extraction.extract(index, path, true); });
        }
        for (const HogEntry& e : beyond) {
            if (watch.changedOutside())
                break;
            take(e, [&](const std::string& path) { return extraction.extract(e, path, true); });
        }
        if (replaced())
            continue;
        if (watch.changedOutside()) {
            fb.message("The extraction from " + hog.fileName() +
                       " stopped: another program changed it meanwhile. Check what was extracted, or run the command again.");
            ok = false;
        }
        break;
    }
    // What lies beyond the damage cannot be reached: "every entry" was not extracted.
    if (args.positional.size() == 1 && hog.isDamaged()) {
        fb.message("Not every entry was extracted: " + hog.fileName() + " is damaged (tarkun-cli test names the damage).");
        ok = false;
    }
    fb.setBytes(0, 0);
    fb.setStatus("");
    return exitStatus(fb, ok);
}

// A new name for an entry, as stored: one that extract could not write, or one that
// would mark the entry deleted, is refused.
std::string newEntryName(const std::string& typed)
{
    const std::string name = utf8ToCp1252(typed, '_');
    if (name.empty() || name == "." || name == ".." || name[0] == StaleMarker ||
        name.find_first_of("/\\") != std::string::npos)
        throw UsageError("the new name must not be empty, \".\" or \"..\", start with \"?\" or hold \"/\" or \"\\\"");
    if (name.size() > GameNameLength)
        throw UsageError(nameTooLongText(typed, name.size()));
    return name;
}

int renameEntry(const CliArgs& args)
{
    const std::string newName = newEntryName(args.positional[2]);
    CliFeedback fb;
    HogArchive hog(fb);
    if (!openForCommand(hog, args.positional[0], true))
        return ExitFailed;
    int index = hog.indexOf(entryNameForLookup(args.positional[1]));
    if (index < 0) {
        reportNoEntry(fb, hog, args.positional[1]);
        return ExitFailed;
    }
    if (wouldHide(fb, hog, index, newName))
        return ExitFailed;
    return exitStatus(fb, hog.renameIndex(index, newName));
}

int deleteEntries(const CliArgs& args)
{
    CliFeedback fb;
    HogArchive hog(fb);
    if (!openForCommand(hog, args.positional[0], true))
        return ExitFailed;
    bool ok = true;
    std::vector<int> wanted;
    for (size_t k = 1; k < args.positional.size(); ++k) {
        const std::string& word = args.positional[k];
        if (hasWildcards(word)) {
            // A pattern deletes every live copy it matches.
            const NameSelection selection = selectEntries(hog, {word}, false);
            ok = reportMissing(fb, selection) && ok;
            wanted.insert(wanted.end(), selection.indexes.begin(), selection.indexes.end());
            continue;
        }
        int index = hog.indexOf(entryNameForLookup(word));
        if (index < 0 || isStale(hog.entry(index))) {
            reportNoEntry(fb, hog, word);
            ok = false;
            continue;
        }
        wanted.push_back(index);
    }
    for (size_t k = 0; k < wanted.size(); ++k)
        if (std::find(wanted.begin(), wanted.begin() + static_cast<long>(k), wanted[k]) == wanted.begin() + static_cast<long>(k))
            ok = hog.deleteIndex(wanted[k]) && ok;
    return exitStatus(fb, ok);
}

// One deleted entry for the candidates' list: index, name, size and offset.
std::string deletedRowText(const DeletedEntry& row)
{
    return "  --index " + std::to_string(row.index) + "  " + cp1252ToUtf8(row.storedName) + ", " +
           counted(row.size, "byte", "bytes") + " at offset " + std::to_string(row.offset);
}

int undelete(const CliArgs& args)
{
    const bool byIndex = args.has("--index");
    need(args, byIndex ? 2 : 3, byIndex ? 2 : 3);
    int wantedIndex = 0;
    if (byIndex) {
        const std::string text = args.value("--index");
        char* end = nullptr;
        const long n = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || n < 1 || n > 100000)
            throw UsageError("--index takes the entry's position as list --all --json gives it, not '" + text + "'");
        wantedIndex = static_cast<int>(n);
    }
    const std::string newName = newEntryName(args.positional.back());
    CliFeedback fb;
    HogArchive hog(fb);
    if (!openForCommand(hog, args.positional[0], true))
        return ExitFailed;
    const std::vector<DeletedEntry> rows = deletedEntries(hog);
    std::string listed;
    for (const DeletedEntry& row : rows)
        listed += "\n" + deletedRowText(row);
    const std::string all = rows.empty() ? std::string("\nIt holds no deleted entries.") : "\nDeleted entries:" + listed;
    std::vector<DeletedEntry> chosen;
    for (const DeletedEntry& row : rows)
        if (byIndex ? row.index == wantedIndex : sameName(row.storedName, entryNameForLookup(args.positional[1])))
            chosen.push_back(row);
    if (chosen.empty()) {
        if (byIndex)
            fb.message("Entry " + std::to_string(wantedIndex) + " of " + hog.fileName() +
                       (wantedIndex <= hog.entryCount() ? " is not deleted." : " does not exist" +
                        std::string(wantedIndex > MaxEntries && hog.overflowCount() > 0 ? " in the directory (entries beyond the 500th cannot be undeleted)." : ".")) + all);
        else
            fb.message("No deleted entry named " + args.positional[1] + " in " + hog.fileName() + "." + all);
        return ExitFailed;
    }
    if (chosen.size() > 1) {
        std::string candidates;
        for (const DeletedEntry& row : chosen)
            candidates += "\n" + deletedRowText(row);
        fb.message(std::to_string(chosen.size()) + " deleted entries of " + hog.fileName() + " are named " +
                   cp1252ToUtf8(chosen.front().storedName) + "; nothing was undeleted. Choose one with --index:" +
                   candidates);
        return ExitFailed;
    }
    const int index = chosen.front().index;
    if (wouldHide(fb, hog, index, newName))
        return ExitFailed;
    return exitStatus(fb, hog.renameIndex(index, newName));
}

int reWrite(const CliArgs& args)
{
    const std::string sort = args.value("--sort", "name");
    const std::string order = args.value("--order", "asc");
    SortKey key;
    if (sort == "name")
        key = SortKey::ByName;
    else if (sort == "type")
        key = SortKey::ByType;
    else if (sort == "size")
        key = SortKey::BySize;
    else
        key = SortKey::None;
    const SortOrder sortOrder = order == "desc" ? SortOrder::Descending : SortOrder::Ascending;

    CliFeedback fb;
    HogArchive hog(fb);
    if (!openForCommand(hog, args.positional[0], true))
        return ExitFailed;
    // A cut-off header is dropped by a re-write; an entry the file's end cuts is refused
    // (repair removes it). Warnings from reading do not count against the re-write.
    int before = fb.messageCount();
    bool ok = hog.reWriteHog(key, sortOrder);
    return ok && fb.messageCount() == before ? ExitOk : ExitFailed;
}

} // namespace

void registerHogCommands(CommandTable& table)
{
    table.push_back({.name = "list",
                     .summary = "List the entries of an archive.",
                     .help = "List the live entries of ARCHIVE in directory order: name, size in bytes and\n"
                             "type. Names are stored in Windows-1252 and shown in UTF-8; control characters\n"
                             "and backslashes in them are shown as C escapes (\\n, \\033, \\\\).\n"
                             "Example: tarkun-cli list mymission.hog",
                     .operands = "ARCHIVE",
                     .options = {
                         {'a', "all", "", "also list deleted entries, marked (deleted)"},
                         {0, "names", "", "print only the names, one a line"},
                         {0, "json", "",
                          "print one JSON array of objects with the fields index, name, size, offset, type, "
                          "code and deleted, and cut (true) on an entry the end of a damaged file cuts "
                          "(UTF-8, names unescaped)",
                          {"--names"}},
                     },
                     .run = list});
    table.push_back({.name = "new",
                     .summary = "Create a new, empty archive.",
                     .help = "Create ARCHIVE as an empty HOG file. An existing file is replaced only after\n"
                             "a question on a terminal, or with --force.\n"
                             "Example: tarkun-cli new mymission.hog",
                     .operands = "ARCHIVE",
                     .options = {{'f', "force", "", "replace an existing file without asking"}},
                     .run = newArchive});
    table.push_back({.name = "add",
                     .summary = "Add files to an archive.",
                     .help = "Append each FILE to ARCHIVE. The entry's name is the file's name in\n"
                             "Windows-1252, as the window names it: spaces and letters the code page lacks\n"
                             "become \"_\" (so does a leading \"?\"), cut to 12 characters. A name already live\n"
                             "in the archive is refused (the first of equal names is the one the games\n"
                             "read); with --replace the new copy is added and the old one marked deleted.\n"
                             "FILE \"-\" reads the standard input, stored under the --name given.\n"
                             "Examples: tarkun-cli add mymission.hog level01.rl2 mymission.txb\n"
                             "          tarkun-cli add --replace mymission.hog level01.rl2\n"
                             "          tarkun-cli txb decode a.hog a.txb | tarkun-cli add -n b.txt b.hog -",
                     .operands = "ARCHIVE FILE...",
                     .options = {
                         {'r', "replace", "", "replace a live entry of the same name"},
                         {'n', "name", "NAME", "the entry's name for FILE \"-\" (the standard input)"},
                     },
                     .run = add});
    table.push_back({.name = "extract",
                     .summary = "Extract entries (all live ones when no NAME is given).",
                     .help = "Write entries of ARCHIVE to files named after them in lower case and UTF-8,\n"
                             "the names the window gives them, in DIR (default: the current folder; it is\n"
                             "created when missing). Without NAME, every live entry is extracted. A NAME\n"
                             "may be a pattern: * ? [...] as in the shell, letters without case; quote it\n"
                             "so the shell leaves it alone. A pattern matching nothing is an error; one\n"
                             "starting with \\? matches deleted entries. An existing file is overwritten\n"
                             "only after a question on a terminal, or with --force. Entries whose names\n"
                             "cannot be file names are skipped. (tarkun-cli cat writes to stdout.)\n"
                             "Examples: tarkun-cli extract mymission.hog level01.rl2 -C out\n"
                             "          tarkun-cli extract mymission.hog '*.rl2' '*.txb' -C out",
                     .operands = "ARCHIVE [NAME...]",
                     .options = {
                         {'C', "directory", "DIR", "write the files into DIR (created when missing)"},
                         {'f', "force", "", "overwrite existing files without asking"},
                     },
                     .run = extract});
    table.push_back({.name = "rename",
                     .summary = "Rename an entry.",
                     .help = "Rename the first entry named OLD (case does not matter) to NEW, written as\n"
                             "given (in Windows-1252). A NEW longer than the 12 characters the games read is\n"
                             "refused, and so is one that another live entry bears: one of the two would be\n"
                             "hidden.\n"
                             "Example: tarkun-cli rename mymission.hog level1.rl2 level01.rl2",
                     .operands = "ARCHIVE OLD NEW",
                     .run = renameEntry});
    table.push_back({.name = "delete",
                     .summary = "Delete entries.",
                     .help = "Mark the first entry of each NAME deleted: its name's first character becomes\n"
                             "\"?\". The bytes stay until the archive is re-written; undelete can bring it\n"
                             "back. A NAME may be a quoted pattern (see extract); it deletes every live\n"
                             "entry it matches.\n"
                             "Examples: tarkun-cli delete mymission.hog old.txb\n"
                             "          tarkun-cli delete mymission.hog 'test*.rl2'",
                     .operands = "ARCHIVE NAME...",
                     .run = deleteEntries});
    table.push_back({.name = "undelete",
                     .summary = "Bring back a deleted entry.",
                     .help = "Rename the deleted entry DELETEDNAME (as list --all shows it, with its \"?\")\n"
                             "to NEWNAME, which supplies the lost first character. Quote DELETEDNAME: the\n"
                             "shell would take its \"?\" for a wildcard. A NEWNAME that a live entry bears\n"
                             "is refused. When several deleted entries bear the name (every replace leaves\n"
                             "one), nothing is done and they are listed: choose one with --index N instead\n"
                             "of DELETEDNAME, the position list --all --json gives (the oldest copy has the\n"
                             "smallest).\n"
                             "Examples: tarkun-cli undelete mymission.hog '?evel01.rl2' level01.rl2\n"
                             "          tarkun-cli undelete mymission.hog --index 7 level01.rl2",
                     .operands = "ARCHIVE [DELETEDNAME] NEWNAME",
                     .options = {{'i', "index", "N", "the deleted entry at position N, as list --all --json gives it"}},
                     .run = undelete});
    table.push_back({.name = "rewrite",
                     .summary = "Re-write an archive compactly, dropping deleted entries.",
                     .help = "Copy the live entries of ARCHIVE into a new file in the chosen order and put\n"
                             "it in the archive's place. The archive is replaced only once the new file is\n"
                             "complete on disk. none keeps the directory order whichever order is given.\n"
                             "Example: tarkun-cli rewrite mymission.hog --sort type",
                     .operands = "ARCHIVE",
                     .options = {
                         {'s', "sort", "name|type|size|none", "the order of the entries (default: name)"},
                         {0, "order", "asc|desc", "ascending or descending (default: asc)"},
                     },
                     .run = reWrite});
}

} // namespace tarkun::cli
