// tarkun-cli archive commands: list, new, add, extract, rename, delete, undelete, rewrite.
// Each opens the archive as the window does and calls the same core operations.

#include "cli/CliSupport.h"
#include "cli/NameMatching.h"
#include "common/NameCodec.h"
#include "common/TFile.h"
#include "hog/NameHelpers.h"
#include "hog/THogFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace tarkun::cli {

namespace {

void Need(const TArgs& args, size_t least, size_t most = static_cast<size_t>(-1))
{
    if (args.Positional.size() < least)
        throw TUsageError(least == 1 ? "an archive is needed" : "too few arguments");
    if (args.Positional.size() > most)
        throw TUsageError("too many arguments");
}

bool IsStale(const THogSubFile& e)
{
    return !e.Name.empty() && e.Name[0] == StaleMarker;
}

// Opens the archive; a damaged one is opened with a warning. A command that writes holds
// the archive's write lock from before it reads until it ends.
bool OpenArchive(THogFile& hog, const std::string& path, bool forWriting = false)
{
    return OpenForCommand(hog, path, forWriting);
}

// The list's mark on an entry the end of the file cuts.
std::string CutMark(const THogFile& hog)
{
    return "  (cut off: " + std::to_string(hog.CutEntryHave) + " of " + std::to_string(hog.CutEntrySize) +
           " bytes)";
}

void ReportNoEntry(TFeedback& fb, const THogFile& hog, const std::string& name)
{
    fb.Message("No entry named " + name + " in " + hog.FileName + ".");
}

// A new name that another live entry already bears would hide one of the two: refused with
// a message, as add refuses it.
bool WouldHide(TFeedback& fb, const THogFile& hog, int index, const std::string& newName)
{
    const std::string refusal = hog.NameTakenText(index, newName);
    if (!refusal.empty())
        fb.Message(refusal);
    return !refusal.empty();
}

int Result(const TCliFeedback& fb, bool ok)
{
    return ok && fb.MessageCount() == 0 && fb.Unasked() == 0 ? ExitOk : ExitFailed;
}

int List(const std::vector<std::string>& argv)
{
    TArgs args = ParseArgs(argv, {"--all", "--json", "--names"}, {});
    Need(args, 1, 1);
    TCliFeedback fb;
    THogFile hog(fb);
    if (!OpenArchive(hog, args.Positional[0]))
        return ExitFailed;
    const bool all = args.Has("--all");
    std::string out;
    if (args.Has("--json")) {
        out = "[";
        bool first = true;
        for (int i = 1; i <= hog.Count; ++i) {
            const THogSubFile& e = hog.Entry(i);
            if (IsStale(e) && !all)
                continue;
            out += first ? "\n" : ",\n";
            first = false;
            out += "  {\"index\": " + std::to_string(i) + ", \"name\": " + JsonString(e.Name) +
                   ", \"size\": " + std::to_string(e.Size) + ", \"offset\": " + std::to_string(e.Offset) +
                   ", \"type\": " + JsonString(e.TypeName) + ", \"code\": " + std::to_string(e.TypeCode) +
                   ", \"deleted\": " + (IsStale(e) ? "true" : "false") +
                   (i == hog.CutEntry ? ", \"cut\": true" : "") + "}";
        }
        out += first ? "]\n" : "\n]\n";
    } else if (args.Has("--names")) {
        for (int i = 1; i <= hog.Count; ++i)
            if (all || !IsStale(hog.Entry(i)))
                out += PlainText(Cp1252ToUtf8(hog.Entry(i).Name)) + "\n";
    } else {
        for (int i = 1; i <= hog.Count; ++i) {
            const THogSubFile& e = hog.Entry(i);
            if (IsStale(e) && !all)
                continue;
            std::string name = PlainText(Cp1252ToUtf8(e.Name));
            // Pad by characters, not bytes, so that the columns line up.
            size_t chars = 0;
            for (unsigned char c : name)
                chars += (c & 0xC0) != 0x80;
            name.append(chars < 13 ? 13 - chars : 0, ' ');
            char size[16];
            std::snprintf(size, sizeof size, "%10d", e.Size);
            out += name + " " + size + "  " + PlainText(Cp1252ToUtf8(e.TypeName)) + (IsStale(e) ? "  (deleted)" : "") +
                   (i == hog.CutEntry ? CutMark(hog) : "") + "\n";
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return Result(fb, !hog.IsDamaged());
}

int New(const std::vector<std::string>& argv)
{
    TArgs args = ParseArgs(argv, {"--force"}, {});
    Need(args, 1, 1);
    const std::string& path = args.Positional[0];
    TCliFeedback fb(args.Has("--force"));
    if (FileExists(path) &&
        !fb.AskYesNo("The file " + path + " already exists.  Do you want to overwrite it?"))
        return ExitFailed;
    THogFile hog(fb);
    return Result(fb, hog.CreateNew(path));
}

int Add(const std::vector<std::string>& argv)
{
    TArgs args = ParseArgs(argv, {"--replace"}, {});
    Need(args, 2);
    TCliFeedback fb;
    THogFile hog(fb);
    if (!OpenArchive(hog, args.Positional[0], true))
        return ExitFailed;
    bool ok = true;
    for (size_t i = 1; i < args.Positional.size(); ++i) {
        const std::string& path = args.Positional[i];
        const std::string entry = AddedEntryName(path);
        // Every live entry of that name: the first would hide the new one.
        std::vector<int> live;
        for (int k = 1; k <= hog.Count; ++k)
            if (!IsStale(hog.Entry(k)) && SameName(hog.Entry(k).Name, entry))
                live.push_back(k);
        if (!live.empty() && !args.Has("--replace")) {
            fb.Message(hog.FileName + " already holds an entry named " + Cp1252ToUtf8(entry) + "; " + path +
                       " was not added. Use --replace to replace it.");
            ok = false;
            continue;
        }
        // The new copy first, then the old one marked deleted: a failure loses neither.
        if (!hog.AddFile(path)) {
            ok = false;
            continue;
        }
        for (int k : live)
            ok = hog.DeleteIndex(k) && ok;
    }
    return Result(fb, ok);
}

// Reports the words that selected nothing; false when there were any.
bool ReportMissing(TFeedback& fb, const TSelection& selection)
{
    for (const auto& message : selection.Missing)
        fb.Message(message);
    return selection.Missing.empty();
}

int Extract(const std::vector<std::string>& argv)
{
    TArgs args = ParseArgs(argv, {"--force"}, {"-C"});
    Need(args, 1);
    TCliFeedback fb(args.Has("--force"));
    THogFile hog(fb);
    if (!OpenArchive(hog, args.Positional[0]))
        return ExitFailed;
    std::string folder = args.Value("-C");
    if (folder.empty()) {
        folder = "./";
    } else {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            fb.Message("Cannot create the folder " + folder + ": " + ec.message() + ".");
            return ExitFailed;
        }
        if (folder.back() != '/')
            folder += '/';
    }

    std::vector<int> wanted;
    bool ok = true;
    // Entries beyond the directory's 500, read from their headers.
    std::vector<THogSubFile> beyond;
    if (args.Positional.size() == 1) {
        for (int i = 1; i <= hog.Count; ++i)
            if (!IsStale(hog.Entry(i)))
                wanted.push_back(i);
        if (auto more = hog.OverflowEntries()) {
            for (const THogSubFile& e : *more)
                if (!IsStale(e))
                    beyond.push_back(e);
        } else {
            ok = false;
        }
    } else {
        const TSelection selection = SelectEntries(
            hog, std::vector<std::string>(args.Positional.begin() + 1, args.Positional.end()), true);
        ok = ReportMissing(fb, selection);
        wanted = selection.Indexes;
    }
    // One open of the archive and one copier for all of them.
    THogFile::TExtraction extraction(hog);
    for (int index : wanted) {
        const std::string name = FileNameForEntry(hog.Entry(index).Name);
        if (!IsSafeEntryFileName(name)) {
            fb.Message(UnsafeEntryNameMessage(Cp1252ToUtf8(hog.Entry(index).Name)));
            ok = false;
            continue;
        }
        fb.SetStatus("Extracting " + name);
        ok = extraction.Extract(index, folder + name, true) && ok;
    }
    for (const THogSubFile& e : beyond) {
        const std::string name = AsciiLower(e.Name);
        if (!IsSafeEntryFileName(name)) {
            fb.Message(UnsafeEntryNameMessage(e.Name));
            ok = false;
            continue;
        }
        fb.SetStatus("Extracting " + name);
        ok = extraction.Extract(e, folder + name, true) && ok;
    }
    fb.SetStatus("");
    return Result(fb, ok);
}

int Rename(const std::vector<std::string>& argv)
{
    TArgs args = ParseArgs(argv, {}, {});
    Need(args, 3, 3);
    TCliFeedback fb;
    THogFile hog(fb);
    if (!OpenArchive(hog, args.Positional[0], true))
        return ExitFailed;
    int index = hog.IndexOf(EntryNameForLookup(args.Positional[1]));
    if (index < 0) {
        ReportNoEntry(fb, hog, args.Positional[1]);
        return ExitFailed;
    }
    const std::string newName = Utf8ToCp1252(args.Positional[2], '_');
    if (WouldHide(fb, hog, index, newName))
        return ExitFailed;
    return Result(fb, hog.RenameIndex(index, newName));
}

int Delete(const std::vector<std::string>& argv)
{
    TArgs args = ParseArgs(argv, {}, {});
    Need(args, 2);
    TCliFeedback fb;
    THogFile hog(fb);
    if (!OpenArchive(hog, args.Positional[0], true))
        return ExitFailed;
    bool ok = true;
    std::vector<int> wanted;
    for (size_t k = 1; k < args.Positional.size(); ++k) {
        const std::string& word = args.Positional[k];
        if (HasWildcards(word)) {
            // A pattern deletes every live copy it matches.
            const TSelection selection = SelectEntries(hog, {word}, false);
            ok = ReportMissing(fb, selection) && ok;
            wanted.insert(wanted.end(), selection.Indexes.begin(), selection.Indexes.end());
            continue;
        }
        int index = hog.IndexOf(EntryNameForLookup(word));
        if (index < 0 || IsStale(hog.Entry(index))) {
            ReportNoEntry(fb, hog, word);
            ok = false;
            continue;
        }
        wanted.push_back(index);
    }
    for (size_t k = 0; k < wanted.size(); ++k)
        if (std::find(wanted.begin(), wanted.begin() + static_cast<long>(k), wanted[k]) == wanted.begin() + static_cast<long>(k))
            ok = hog.DeleteIndex(wanted[k]) && ok;
    return Result(fb, ok);
}

int Undelete(const std::vector<std::string>& argv)
{
    TArgs args = ParseArgs(argv, {}, {});
    Need(args, 3, 3);
    TCliFeedback fb;
    THogFile hog(fb);
    if (!OpenArchive(hog, args.Positional[0], true))
        return ExitFailed;
    const std::string deleted = EntryNameForLookup(args.Positional[1]);
    bool offered = false;
    for (const auto& name : DeletedEntryNames(hog))
        offered = offered || SameName(name, deleted);
    if (!offered) {
        std::string names;
        for (const auto& name : DeletedEntryNames(hog))
            names += "\n  " + Cp1252ToUtf8(name);
        fb.Message("No deleted entry named " + args.Positional[1] + " in " + hog.FileName + "." +
                   (names.empty() ? std::string("\nIt holds no deleted entries.")
                                  : "\nDeleted entries:" + names));
        return ExitFailed;
    }
    const std::string newName = Utf8ToCp1252(args.Positional[2], '_');
    if (WouldHide(fb, hog, hog.IndexOf(deleted), newName))
        return ExitFailed;
    return Result(fb, hog.RenameIndex(hog.IndexOf(deleted), newName));
}

int ReWrite(const std::vector<std::string>& argv)
{
    TArgs args = ParseArgs(argv, {}, {"--sort", "--order"});
    Need(args, 1, 1);
    const std::string sort = args.Value("--sort", "name");
    const std::string order = args.Value("--order", "asc");
    TSortKey key;
    if (sort == "name")
        key = TSortKey::ByName;
    else if (sort == "type")
        key = TSortKey::ByType;
    else if (sort == "size")
        key = TSortKey::BySize;
    else if (sort == "none")
        key = TSortKey::None;
    else
        throw TUsageError("--sort takes name, type, size or none");
    TSortOrder sortOrder;
    if (order == "asc")
        sortOrder = TSortOrder::Ascending;
    else if (order == "desc")
        sortOrder = TSortOrder::Descending;
    else
        throw TUsageError("--order takes asc or desc");

    TCliFeedback fb;
    THogFile hog(fb);
    if (!OpenArchive(hog, args.Positional[0], true))
        return ExitFailed;
    // A cut-off header is dropped by a re-write; an entry the file's end cuts is refused
    // (repair removes it). Warnings from reading do not count against the re-write.
    int before = fb.MessageCount();
    bool ok = hog.ReWriteHog(key, sortOrder);
    return ok && fb.MessageCount() == before ? ExitOk : ExitFailed;
}

} // namespace

void RegisterHogCommands(TCommandTable& table)
{
    table.push_back({"list", "list ARCHIVE [--all] [--json | --names]", "List the entries of an archive.",
                     List,
                     "List the live entries of ARCHIVE in directory order: name, size in bytes and\n"
                     "type. Names are stored in Windows-1252 and shown in UTF-8; control characters\n"
                     "and backslashes in them are shown as C escapes (\\n, \\033, \\\\).\n"
                     "  --all    also list deleted entries, marked (deleted)\n"
                     "  --names  print only the names, one a line\n"
                     "  --json   print one JSON array of objects with the fields index, name, size,\n"
                     "           offset, type, code and deleted, and cut (true) on an entry the end\n"
                     "           of a damaged file cuts (UTF-8, names unescaped)\n"
                     "Example: tarkun-cli list mymission.hog"});
    table.push_back({"new", "new ARCHIVE [--force]", "Create a new, empty archive.",
                     New,
                     "Create ARCHIVE as an empty HOG file. An existing file is replaced only after\n"
                     "a question on a terminal, or with --force.\n"
                     "Example: tarkun-cli new mymission.hog"});
    table.push_back({"add", "add ARCHIVE FILE... [--replace]", "Add files to an archive.",
                     Add,
                     "Append each FILE to ARCHIVE. The entry's name is the file's name in\n"
                     "Windows-1252, as the window names it: spaces and letters the code page lacks\n"
                     "become \"_\" (so does a leading \"?\"), cut to 12 characters. A name already live\n"
                     "in the archive is refused (the first of equal names is the one the games\n"
                     "read); with --replace the new copy is added and the old one marked deleted.\n"
                     "Examples: tarkun-cli add mymission.hog level01.rl2 mymission.txb\n"
                     "          tarkun-cli add --replace mymission.hog level01.rl2"});
    table.push_back({"extract", "extract ARCHIVE [NAME...] [-C DIR] [--force]",
                     "Extract entries (all live ones when no NAME is given).",
                     Extract,
                     "Write entries of ARCHIVE to files named after them in lower case and UTF-8,\n"
                     "the names the window gives them, in DIR (default: the current folder; it is\n"
                     "created when missing). Without NAME, every live entry is extracted. A NAME\n"
                     "may be a pattern: * ? [...] as in the shell, letters without case; quote it\n"
                     "so the shell leaves it alone. A pattern matching nothing is an error; one\n"
                     "starting with \\? matches deleted entries. An existing file is overwritten\n"
                     "only after a question on a terminal, or with --force. Entries whose names\n"
                     "cannot be file names are skipped.\n"
                     "Examples: tarkun-cli extract mymission.hog level01.rl2 -C out\n"
                     "          tarkun-cli extract mymission.hog '*.rl2' '*.txb' -C out"});
    table.push_back({"rename", "rename ARCHIVE OLD NEW", "Rename an entry.",
                     Rename,
                     "Rename the first entry named OLD (case does not matter) to NEW, written as\n"
                     "given (in Windows-1252) and cut to 13 characters. A NEW that another live\n"
                     "entry bears is refused: one of the two would be hidden.\n"
                     "Example: tarkun-cli rename mymission.hog level1.rl2 level01.rl2"});
    table.push_back({"delete", "delete ARCHIVE NAME...", "Delete entries.",
                     Delete,
                     "Mark the first entry of each NAME deleted: its name's first character becomes\n"
                     "\"?\". The bytes stay until the archive is re-written; undelete can bring it back.\n"
                     "A NAME may be a quoted pattern (see extract); it deletes every live entry it\n"
                     "matches.\n"
                     "Examples: tarkun-cli delete mymission.hog old.txb\n"
                     "          tarkun-cli delete mymission.hog 'test*.rl2'"});
    table.push_back({"undelete", "undelete ARCHIVE DELETEDNAME NEWNAME", "Bring back a deleted entry.",
                     Undelete,
                     "Rename the deleted entry DELETEDNAME (as list --all shows it, with its \"?\") to\n"
                     "NEWNAME, which supplies the lost first character. Quote DELETEDNAME: the shell\n"
                     "would take its \"?\" for a wildcard. A NEWNAME that a live entry bears is refused.\n"
                     "Example: tarkun-cli undelete mymission.hog '?evel01.rl2' level01.rl2"});
    table.push_back({"rewrite", "rewrite ARCHIVE [--sort name|type|size|none] [--order asc|desc]",
                     "Re-write an archive compactly, dropping deleted entries.",
                     ReWrite,
                     "Copy the live entries of ARCHIVE into a new file in the chosen order and put\n"
                     "it in the archive's place. The archive is replaced only once the new file is\n"
                     "complete on disk. --sort defaults to name, --order to asc; none keeps the\n"
                     "directory order whichever order is given.\n"
                     "Example: tarkun-cli rewrite mymission.hog --sort type"});
}

} // namespace tarkun::cli
