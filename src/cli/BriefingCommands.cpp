#include "cli/CliSupport.h"
#include "cli/NameMatching.h"

#include "briefing/BriefingCheck.h"
#include "briefing/TXBEntry.h"
#include "hog/THogFile.h"
#include "inspect/EntryDescription.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace tarkun::cli {

namespace {

void OpenArchive(THogFile& hog, const std::string& path)
{
    if (!hog.OpenHog(path))
        throw std::runtime_error("cannot read the archive " + path);
}

int FindEntry(const THogFile& hog, const std::string& name)
{
    const int index = hog.IndexOf(EntryNameForLookup(name));
    if (index == -1)
        throw std::runtime_error("no entry " + name + " in " + hog.FileName);
    return index;
}

// Report texts are Windows-1252; the terminal gets UTF-8 without control characters.
void WriteLines(const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        std::cout << PlainText(Cp1252ToUtf8(line)) << '\n';
    std::cout.flush();
}

int TxbDecode(const TArgs& a)
{
    if (a.Positional.size() != 3)
        throw TUsageError("txb decode needs ARCHIVE and NAME");
    TCliFeedback feedback;
    THogFile hog(feedback);
    OpenArchive(hog, a.Positional[1]);
    const int index = FindEntry(hog, a.Positional[2]);
    // The text goes out block by block as it is decoded, never whole in memory.
    bool decoded = false;
    const std::string target = a.Value("-o", "-");
    if (!IsStreamTarget(target)) {
        // The file is replaced only by a complete text; the failure has been shown.
        struct TNotDecoded {};
        try {
            WriteFileAtomically(target, [&](TFile& out) {
                // The disk starts writing behind the decoding, so the final sync waits for less.
                constexpr int64_t WritebackStep = int64_t{8} << 20;
                int64_t written = 0, queued = 0;
                decoded = DecodeTXBEntry(hog, index, [&](const uint8_t* p, size_t n) {
                    out.Write(p, n);
                    written += static_cast<int64_t>(n);
                    if (written - queued >= WritebackStep) {
                        out.StartWriteback(queued, written - queued);
                        queued = written;
                    }
                });
                if (!decoded)
                    throw TNotDecoded{};
            });
        } catch (const TNotDecoded&) {
        }
    } else {
        // Standard output, a device or a FIFO: written to as the text comes.
        WriteToStream(target, [&](const TByteSink& write) { decoded = DecodeTXBEntry(hog, index, write); });
    }
    return decoded ? ExitOk : ExitFailed;
}

int TxbEncode(const TArgs& a)
{
    if (a.Positional.size() != 4)
        throw TUsageError("txb encode needs ARCHIVE, NAME and TEXTFILE");
    const std::string name = Utf8ToCp1252(a.Positional[2], '_');
    if (name.empty() || name.size() > NameFieldSize || name[0] == StaleMarker ||
        name.find_first_of("/\\") != std::string::npos)
        throw TUsageError("NAME must be 1 to 13 characters without \"/\" or \"\\\", not starting with \"?\"");
    TFile text(a.Positional[3], TFile::Mode::Read);
    TCliFeedback feedback;
    THogFile hog(feedback);
    OpenArchive(hog, a.Positional[1]);
    const bool replaced = hog.IndexOf(name) != -1;
    if (!StoreTXBFile(hog, name, std::move(text)))
        return ExitFailed;
    std::cerr << (replaced ? "Replaced " : "Added ") << PlainText(Cp1252ToUtf8(name)) << " in " << hog.FileName << ".\n";
    return ExitOk;
}

int Txb(const std::vector<std::string>& args)
{
    const TArgs a = ParseArgs(args, {}, {"-o"});
    if (a.Positional.empty())
        throw TUsageError("txb needs decode or encode");
    if (a.Positional[0] == "decode")
        return TxbDecode(a);
    if (a.Positional[0] == "encode") {
        if (a.Has("-o"))
            throw TUsageError("-o belongs to txb decode");
        return TxbEncode(a);
    }
    throw TUsageError("unknown txb command '" + a.Positional[0] + "'");
}

int Props(const std::vector<std::string>& args)
{
    const TArgs a = ParseArgs(args, {}, {});
    if (a.Positional.size() < 2)
        throw TUsageError("props needs ARCHIVE and NAME");
    TCliFeedback feedback;
    THogFile hog(feedback);
    OpenArchive(hog, a.Positional[0]);
    const TSelection selection =
        SelectEntries(hog, std::vector<std::string>(a.Positional.begin() + 1, a.Positional.end()), true);
    for (const auto& message : selection.Missing)
        feedback.Message(message);
    for (size_t k = 0; k < selection.Indexes.size(); ++k) {
        if (k > 0)
            std::cout << '\n';
        WriteLines(PropertiesReport(hog, selection.Indexes[k]));
    }
    return feedback.MessageCount() == 0 ? ExitOk : ExitFailed;
}

int Check(const std::vector<std::string>& args)
{
    const TArgs a = ParseArgs(args, {}, {});
    if (a.Positional.size() != 2)
        throw TUsageError("check needs ARCHIVE and NAME");
    TCliFeedback feedback;
    THogFile hog(feedback);
    OpenArchive(hog, a.Positional[0]);
    const std::vector<std::string> report = CheckEntry(hog, FindEntry(hog, a.Positional[1]));
    WriteLines(report);
    return std::any_of(report.begin(), report.end(), IsErrorLine) ? ExitFailed : ExitOk;
}

} // namespace

void RegisterBriefingCommands(TCommandTable& table)
{
    table.push_back({"txb", "txb decode ARCHIVE NAME [-o FILE] | txb encode ARCHIVE NAME TEXTFILE",
                     "Decode a briefing entry to text, or store a text file as one.", Txb,
                     "decode writes the plain text of the entry NAME, with CR LF line ends, to stdout\n"
                     "or to FILE (\"-o -\" is stdout). encode stores TEXTFILE encoded as the entry NAME; an entry of that\n"
                     "name is replaced: the new one is added, the old one deleted (until a re-write).\n"
                     "Example: tarkun-cli txb decode mymission.hog mymiss.txb -o brief.txt\n"
                     "         tarkun-cli txb encode mymission.hog mymiss.txb brief.txt"});
    table.push_back({"props", "props ARCHIVE NAME...", "Show the properties of entries.", Props,
                     "Print the entry's name, type, size and position, then what the properties view\n"
                     "tells about it: a text file's lines, a decoded briefing, level or font figures.\n"
                     "A NAME may be a quoted pattern (see extract); reports are separated by a blank\n"
                     "line.\n"
                     "Examples: tarkun-cli props mymission.hog level01.rl2\n"
                     "          tarkun-cli props mymission.hog '*.txb'"});
    table.push_back({"check", "check ARCHIVE NAME", "Check a briefing's sections and backgrounds.", Check,
                     "Print the briefing checker's report for the entry NAME: the sections found, the\n"
                     "page count, and whether each background picture is available in both\n"
                     "resolutions. Exit status 1 when the report holds an \"Error:\" line.\n"
                     "Example: tarkun-cli check mymission.hog mymiss.txb"});
}

} // namespace tarkun::cli
