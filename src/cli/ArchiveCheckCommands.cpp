// tarkun-cli test and repair: the whole-file check of an archive, and cutting a damaged
// archive back to its last whole entry.

#include "cli/CliSupport.h"
#include "common/File.h"
#include "hog/ArchiveCheck.h"
#include "hog/NameHelpers.h"
#include "hog/HogArchive.h"

#include <iostream>

namespace tarkun::cli {

namespace {

int test(const CliArgs& args)
{
    const std::string& path = args.positional[0];
    if (!fileExists(path)) {
        std::cerr << "tarkun-cli: Hog file " << path << " does not exist.\n";
        return ExitFailed;
    }
    const ArchiveCheck check = checkArchive(path);
    for (const std::string& problem : check.problems)
        std::cout << path << ": " << plainText(problem, true) << "\n";
    for (const std::string& note : check.notes)
        std::cout << path << ": note: " << plainText(note, true) << "\n";
    for (const std::string& name : check.stale)
        std::cout << path << ": note: " << plainText(name)
                  << " beside it is a temporary file a broken-off write left; the next write in that folder removes it.\n";
    if (check.busy)
        return ExitBusy;
    if (check.read) {
        std::cout << path << ": " << counted(check.entries, "entry", "entries") << " (" << check.deleted
                  << " deleted), " << counted(check.size, "byte", "bytes") << ": " << (check.sound() ? "sound" : "damaged") << ".\n";
        if (!check.sound() && check.wholeEnd < check.size) {
            if (check.wholeEnd <= 3)
                std::cout << path << ": tarkun-cli repair cuts it back to its signature (offset " << check.wholeEnd
                          << "), leaving no entries.\n";
            else
                std::cout << path << ": tarkun-cli repair cuts it back to its last whole entry (offset "
                          << check.wholeEnd << ").\n";
        }
    }
    return check.sound() ? ExitOk : ExitFailed;
}

int repair(const CliArgs& args)
{
    const std::string& path = args.positional[0];
    CliFeedback fb;
    HogArchive hog(fb);
    if (!openForCommand(hog, path, true) || fb.messageCount() > 0)
        return ExitFailed;
    if (!hog.isDamaged()) {
        std::cout << path << " is not damaged: nothing to repair.\n";
        return ExitOk;
    }
    // Reading it has said what is wrong, and for a cut entry or a negative size what a repair
    // loses; for a cut-off header it says so here.
    if (hog.cutEntryIndex() == 0 && hog.negativeSizeOffset() == 0)
        std::cerr << "tarkun-cli: " << plainText(hog.repairLossText(), true) << std::endl;
    std::cerr << "tarkun-cli: repairing " << path << ": cutting it to " << hog.wholeEnd() << " bytes." << std::endl;
    if (!hog.repair() || fb.messageCount() > 0)
        return ExitFailed;
    std::cout << path << " repaired: " << counted(hog.entryCount() + hog.overflowCount(), "entry", "entries") << ", "
              << counted(hog.fileSize(), "byte", "bytes") << ".\n";
    return ExitOk;
}

} // namespace

void registerArchiveCheckCommands(CommandTable& table)
{
    table.push_back({.name = "test",
                     .summary = "Check a whole archive and name each problem.",
                     .help = "Read every header and every data byte of ARCHIVE and print each problem found:\n"
                             "a cut-off header or entry at the end, a negative size, bytes that cannot be\n"
                             "read. Entries beyond the 500th are checked too (and noted), and so are temporary\n"
                             "files a broken-off write left beside it. Exit status 0 when the archive is\n"
                             "sound, 1 when it is damaged or not an archive, 3 when another program kept it\n"
                             "busy past the wait (see --wait): nothing was checked.\n"
                             "Example: tarkun-cli test mymission.hog",
                     .operands = "ARCHIVE",
                     .run = test});
    table.push_back({.name = "repair",
                     .summary = "Cut a damaged archive back to its last whole entry.",
                     .help = "When ARCHIVE ends inside an entry (what a write broken off leaves) or inside an\n"
                             "entry header, cut it back to the end of its last whole entry. What is lost is\n"
                             "said first; every whole entry stays. An archive that is not damaged is left\n"
                             "as it is.\n"
                             "Example: tarkun-cli repair mymission.hog",
                     .operands = "ARCHIVE",
                     .run = repair});
}

} // namespace tarkun::cli
