// tarkun-cli archive commands: list, new, add, extract, rename, delete, undelete, rewrite.
// Each opens the archive as the window does and calls the same core operations.

#include "cli/CliSupport.h"
#include "common/TFile.h"
#include "hog/NameHelpers.h"
#include "hog/THogFile.h"

#include <cstdio>
#include <iostream>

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

int Result(const TCliFeedback& fb, bool ok)
{
    return ok && fb.MessageCount() == 0 && fb.Unasked() == 0 ? ExitOk : ExitFailed;
}

int List(const std::vector<std::string>& argv)
{
    TArgs args = ParseArgs(argv, {"--all", "--json"}, {});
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
    } else {
        for (int i = 1; i <= hog.Count; ++i) {
            const THogSubFile& e = hog.Entry(i);
            if (IsStale(e) && !all)
                continue;
            std::string name = Cp1252ToUtf8(e.Name);
            // Pad by characters, not bytes, so that the columns line up.
            size_t chars = 0;
            for (unsigned char c : name)
                chars += (c & 0xC0) != 0x80;
            name.append(chars < 13 ? 13 - chars : 0, ' ');
            char size[16];
            std::snprintf(size, sizeof size, "%10d", e.Size);
            out += name + " " + size + "  " + e.TypeName + (IsStale(e) ? "  (deleted)" : "") +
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
    TArgs args = ParseArgs(argv, {}, {});
    Need(args, 2);
    TCliFeedback fb;
    THogFile hog(fb);
    if (!OpenArchive(hog, args.Positional[0], true))
        return ExitFailed;
    bool ok = true;
    for (size_t i = 1; i < args.Positional.size(); ++i)
        ok = hog.AddFile(args.Positional[i]) && ok;
    return Result(fb, ok);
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
    if (folder.empty())
        folder = "./";
    else if (folder.back() != '/')
        folder += '/';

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
        for (size_t k = 1; k < args.Positional.size(); ++k) {
            int index = hog.IndexOf(args.Positional[k]);
            if (index < 0) {
                ReportNoEntry(fb, hog, args.Positional[k]);
                ok = false;
                continue;
            }
            wanted.push_back(index);
        }
    }
    for (int index : wanted) {
        const std::string name = AsciiLower(hog.Entry(index).Name);
        if (!IsSafeEntryFileName(name)) {
            fb.Message(UnsafeEntryNameMessage(hog.Entry(index).Name));
            ok = false;
            continue;
        }
        fb.SetStatus("Extracting " + name);
        ok = hog.ExtractIndex(index, folder + name, true) && ok;
    }
    for (const THogSubFile& e : beyond) {
        const std::string name = AsciiLower(e.Name);
        if (!IsSafeEntryFileName(name)) {
            fb.Message(UnsafeEntryNameMessage(e.Name));
            ok = false;
            continue;
        }
        fb.SetStatus("Extracting " + name);
        ok = hog.ExtractEntry(e, folder + name, true) && ok;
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
    int index = hog.IndexOf(args.Positional[1]);
    if (index < 0) {
        ReportNoEntry(fb, hog, args.Positional[1]);
        return ExitFailed;
    }
    return Result(fb, hog.RenameIndex(index, args.Positional[2]));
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
    for (size_t k = 1; k < args.Positional.size(); ++k) {
        int index = hog.IndexOf(args.Positional[k]);
        if (index < 0 || IsStale(hog.Entry(index))) {
            ReportNoEntry(fb, hog, args.Positional[k]);
            ok = false;
            continue;
        }
        ok = hog.DeleteIndex(index) && ok;
    }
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
    const std::string& deleted = args.Positional[1];
    bool offered = false;
    for (const auto& name : DeletedEntryNames(hog))
        offered = offered || SameName(name, deleted);
    if (!offered) {
        std::string names;
        for (const auto& name : DeletedEntryNames(hog))
            names += "\n  " + name;
        fb.Message("No deleted entry named " + deleted + " in " + hog.FileName + "." +
                   (names.empty() ? std::string("\nIt holds no deleted entries.")
                                  : "\nDeleted entries:" + names));
        return ExitFailed;
    }
    return Result(fb, hog.RenameEntry(deleted, args.Positional[2]));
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
    table.push_back({"list", "list ARCHIVE [--all] [--json]", "List the entries of an archive.",
                     List,
                     "List the live entries of ARCHIVE in directory order: stored name, size in bytes\n"
                     "and type.\n"
                     "  --all   also list deleted entries, marked (deleted)\n"
                     "  --json  print one JSON array of objects with the fields index, name, size,\n"
                     "          offset, type, code and deleted\n"
                     "Example: tarkun-cli list mymission.hog"});
    table.push_back({"new", "new ARCHIVE [--force]", "Create a new, empty archive.",
                     New,
                     "Create ARCHIVE as an empty HOG file. An existing file is replaced only after\n"
                     "a question on a terminal, or with --force.\n"
                     "Example: tarkun-cli new mymission.hog"});
    table.push_back({"add", "add ARCHIVE FILE...", "Add files to an archive.",
                     Add,
                     "Append each FILE to ARCHIVE. The entry's name is the file's name with spaces\n"
                     "turned into \"_\", cut to 12 characters. A name already in the archive is added\n"
                     "again (the first of equal names is the one the game and tarkun use).\n"
                     "Example: tarkun-cli add mymission.hog level01.rl2 mymission.txb"});
    table.push_back({"extract", "extract ARCHIVE [NAME...] [-C DIR] [--force]",
                     "Extract entries (all live ones when no NAME is given).",
                     Extract,
                     "Write entries of ARCHIVE to files named after them in lower case, in DIR\n"
                     "(default: the current folder). Without NAME, every live entry is extracted.\n"
                     "An existing file is overwritten only after a question on a terminal, or with\n"
                     "--force. Entries whose names cannot be file names are skipped.\n"
                     "Example: tarkun-cli extract mymission.hog level01.rl2 -C out"});
    table.push_back({"rename", "rename ARCHIVE OLD NEW", "Rename an entry.",
                     Rename,
                     "Rename the first entry named OLD (case does not matter) to NEW, written as\n"
                     "given and cut to 13 characters.\n"
                     "Example: tarkun-cli rename mymission.hog level1.rl2 level01.rl2"});
    table.push_back({"delete", "delete ARCHIVE NAME...", "Delete entries.",
                     Delete,
                     "Mark the first entry of each NAME deleted: its name's first character becomes\n"
                     "\"?\". The bytes stay until the archive is re-written; undelete can bring it back.\n"
                     "Example: tarkun-cli delete mymission.hog old.txb"});
    table.push_back({"undelete", "undelete ARCHIVE DELETEDNAME NEWNAME", "Bring back a deleted entry.",
                     Undelete,
                     "Rename the deleted entry DELETEDNAME (as list --all shows it, with its \"?\") to\n"
                     "NEWNAME, which supplies the lost first character.\n"
                     "Example: tarkun-cli undelete mymission.hog ?evel01.rl2 level01.rl2"});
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
