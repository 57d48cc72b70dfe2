// tarkun-cli test and repair: the whole-file check of an archive, and cutting a damaged
// archive back to its last whole entry.

#include "cli/CliSupport.h"
#include "common/TFile.h"
#include "hog/ArchiveCheck.h"
#include "hog/NameHelpers.h"
#include "hog/THogFile.h"

#include <iostream>

namespace tarkun::cli {

namespace {

int Test(const std::vector<std::string>& argv)
{
    TArgs args = ParseArgs(argv, {}, {});
    if (args.Positional.size() != 1)
        throw TUsageError(args.Positional.empty() ? "an archive is needed" : "too many arguments");
    const std::string& path = args.Positional[0];
    if (!FileExists(path)) {
        std::cerr << "tarkun-cli: Hog file " << path << " does not exist.\n";
        return ExitFailed;
    }
    const TArchiveCheck check = CheckArchive(path);
    for (const std::string& problem : check.Problems)
        std::cout << path << ": " << PlainText(problem, true) << "\n";
    for (const std::string& note : check.Notes)
        std::cout << path << ": note: " << PlainText(note, true) << "\n";
    if (check.Read) {
        std::cout << path << ": " << Counted(check.Entries, "entry", "entries") << " (" << check.Deleted
                  << " deleted), " << Counted(check.Size, "byte", "bytes") << ": " << (check.Sound() ? "sound" : "damaged") << ".\n";
        if (!check.Sound() && check.WholeEnd < check.Size) {
            if (check.WholeEnd <= 3)
                std::cout << path << ": tarkun-cli repair cuts it back to its signature (offset " << check.WholeEnd
                          << "), leaving no entries.\n";
            else
                std::cout << path << ": tarkun-cli repair cuts it back to its last whole entry (offset "
                          << check.WholeEnd << ").\n";
        }
    }
    return check.Sound() ? ExitOk : ExitFailed;
}

int Repair(const std::vector<std::string>& argv)
{
    TArgs args = ParseArgs(argv, {}, {});
    if (args.Positional.size() != 1)
        throw TUsageError(args.Positional.empty() ? "an archive is needed" : "too many arguments");
    const std::string& path = args.Positional[0];
    TCliFeedback fb;
    THogFile hog(fb);
    if (!OpenForCommand(hog, path, true) || fb.MessageCount() > 0)
        return ExitFailed;
    if (!hog.IsDamaged()) {
        std::cout << path << " is not damaged: nothing to repair.\n";
        return ExitOk;
    }
    // Reading it has said what is wrong, and for a cut entry or a negative size what a repair
    // loses; for a cut-off header it says so here.
    if (hog.CutEntry == 0 && hog.NegativeSizeAt == 0)
        std::cerr << "tarkun-cli: " << PlainText(hog.RepairLossText(), true) << std::endl;
    std::cerr << "tarkun-cli: repairing " << path << ": cutting it to " << hog.WholeEnd << " bytes." << std::endl;
    if (!hog.Repair() || fb.MessageCount() > 0)
        return ExitFailed;
    std::cout << path << " repaired: " << Counted(hog.Count + hog.Overflow, "entry", "entries") << ", "
              << Counted(hog.FileSize, "byte", "bytes") << ".\n";
    return ExitOk;
}

} // namespace

void RegisterArchiveCheckCommands(TCommandTable& table)
{
    table.push_back({"test", "test ARCHIVE", "Check a whole archive and name each problem.", Test,
                     "Read every header and every data byte of ARCHIVE and print each problem found:\n"
                     "a cut-off header or entry at the end, a negative size, bytes that cannot be\n"
                     "read. Entries beyond the 500th are checked too (and noted). Exit status 0 when\n"
                     "the archive is sound, 1 when it is damaged.\n"
                     "Example: tarkun-cli test mymission.hog"});
    table.push_back({"repair", "repair ARCHIVE", "Cut a damaged archive back to its last whole entry.", Repair,
                     "When ARCHIVE ends inside an entry (what a write broken off leaves) or inside an\n"
                     "entry header, cut it back to the end of its last whole entry. What is lost is\n"
                     "said first; every whole entry stays. An archive that is not damaged is left\n"
                     "as it is.\n"
                     "Example: tarkun-cli repair mymission.hog"});
}

} // namespace tarkun::cli
