#include "cli/CliSupport.h"
#include "cli/GameDataOption.h"
#include "cli/LevelJson.h"
#include "cli/NameMatching.h"

#include "briefing/check/BriefingCheck.h"
#include "briefing/codec/TxbEntry.h"
#include "common/AlignedWriter.h"
#include "hog/HogArchive.h"
#include "hog/NameHelpers.h"
#include "inspect/CustomDescription.h"
#include "inspect/EntryDescription.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace tarkun::cli {

namespace {

// Report texts are Windows-1252; the terminal gets UTF-8 without control characters.
void writeLines(const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
        std::cout << plainText(cp1252ToUtf8(line)) << '\n';
    std::cout.flush();
}

int txbDecode(const CliArgs& a)
{
    CliFeedback feedback;
    HogArchive hog(feedback);
    if (!openForCommand(hog, a.positional[0], false))
        return ExitFailed; // it has said why
    const int index = findEntryOrThrow(hog, a.positional[1]);
    // The text goes out block by block as it is decoded, never whole in memory.
    bool decoded = false;
    const std::string target = a.value("-o", "-");
    if (!isStreamTarget(target)) {
        refuseArchiveAsOutput(hog, target);
        // The file is replaced only by a complete text; the failure has been shown.
        struct NotDecoded {};
        // Only a file that replaces another is synced: the disk then starts writing behind the
        // decoding, so the final sync waits for less. A new file is written as cp writes one.
        const bool replacing = fileExists(target);
        try {
            writeFileAtomically(target, [&](File& out) {
                constexpr int64_t WritebackStep = int64_t{8} << 20;
                int64_t queued = 0;
                // Written in blocks that end on the file's large-page boundaries, by a thread
                // behind the decoding.
                AlignedWriter aligned(out, 0, AlignedWriter::Behind::Thread);
                decoded = decodeTxbEntry(hog, index, [&](const uint8_t* p, size_t n) {
                    aligned.write(p, n);
                    if (replacing && aligned.taken() - queued >= WritebackStep) {
                        out.startWriteback(queued, aligned.taken() - queued);
                        queued = aligned.taken();
                    }
                });
                if (!decoded)
                    throw NotDecoded{};
                aligned.flush();
            });
        } catch (const NotDecoded&) {
        }
    } else {
        // Standard output, a device or a FIFO: written to as the text comes.
        writeToStream(target, [&](const ByteSink& write) { decoded = decodeTxbEntry(hog, index, write); });
    }
    return decoded ? ExitOk : ExitFailed;
}

std::string readAll(File& in)
{
    std::string whole;
    char block[65536];
    for (size_t got; (got = in.readSome(block, sizeof block)) > 0;)
        whole.append(block, got);
    return whole;
}

int txbEncode(const CliArgs& a)
{
    const std::string name = utf8ToCp1252(a.positional[1], '_');
    if (name.empty() || name.size() > GameNameLength || name[0] == StaleMarker ||
        name.find_first_of("/\\") != std::string::npos)
        throw UsageError("NAME must be 1 to 12 characters (the games read no more) without \"/\" or \"\\\", not "
                         "starting with \"?\"");
    // "-" is the standard input.
    const std::string textPath = a.positional[2] == "-" ? std::string("/dev/stdin") : a.positional[2];
    File text(textPath, File::Mode::Read);
    // A pipe or FIFO is read whole before the archive is touched: its size cannot be counted
    // ahead, its writer may take its time (a FIFO's may not have come yet), and no other
    // program waits on the lock meanwhile.
    std::optional<std::string> streamed;
    if (!text.isRegular()) {
        if (::isatty(STDERR_FILENO) && a.positional[2] != "-")
            std::cerr << "tarkun-cli: reading the text from " << plainText(a.positional[2]) << "..." << std::endl;
        text = File::openStream(textPath);
        streamed.emplace(readAll(text));
    }
    CliFeedback feedback;
    HogArchive hog(feedback);
    // Locked before the directory is read: no other writer comes between it and the store.
    if (!openForCommand(hog, a.positional[0], true))
        return ExitFailed;
    const bool replaced = hog.indexOf(name) != -1;
    if (!(streamed ? storeTxbText(hog, name, *streamed) : storeTxbFile(hog, name, std::move(text))))
        return ExitFailed;
    std::cerr << "tarkun-cli: " << (replaced ? "Replaced " : "Added ") << plainText(cp1252ToUtf8(name)) << " in " << hog.fileName() << ".\n";
    return ExitOk;
}

// props --json: an array of one object for each entry.
std::string propsJson(HogArchive& hog, const std::vector<int>& indexes, const GameData* gameData)
{
    std::ostringstream o;
    o << "[";
    for (size_t k = 0; k < indexes.size(); ++k) {
        const int index = indexes[k];
        const HogEntry entry = hog.entry(index);
        std::vector<std::string> comments;
        describeEntry(hog, index, &comments, gameData);
        o << (k ? ",\n" : "\n") << "  {\"name\": " << jsonString(entry.name) << ", \"type\": " << jsonString(entry.typeName)
          << ", \"size\": " << entry.size << ", \"position\": " << jsonUtf8String(entryPositionText(entry))
          << ", \"comments\": [";
        for (size_t i = 0; i < comments.size(); ++i)
            o << (i ? ", " : "") << jsonString(comments[i]);
        o << "]";
        if (CustomDescription custom; describeCustomEntry(hog, index, custom)) {
            o << ", \"custom\": {\"kind\": " << jsonUtf8String(custom.kind) << ", \"format\": " << jsonString(custom.format)
              << ", \"adds\": " << (custom.adds ? "true" : "false") << ", \"rows\": [";
            for (size_t r = 0; r < custom.rows.size(); ++r) {
                o << (r ? ", " : "") << "{\"what\": " << jsonUtf8String(custom.rows[r].what) << ", \"numbers\": [";
                for (size_t n = 0; n < custom.rows[r].numbers.size(); ++n)
                    o << (n ? ", " : "") << custom.rows[r].numbers[n];
                o << "]}";
            }
            o << "], \"textures\": [";
            for (size_t t = 0; t < custom.textures.size(); ++t) {
                const PogTexture& tex = custom.textures[t];
                o << (t ? ", " : "") << "{\"index\": " << tex.index << ", \"name\": " << jsonString(tex.name)
                  << ", \"width\": " << tex.width << ", \"height\": " << tex.height << "}";
            }
            o << "], \"problem\": " << jsonString(custom.problem) << "}";
        }
        o << levelJsonField(hog, index) << "}";
    }
    o << (indexes.empty() ? "]\n" : "\n]\n");
    return o.str();
}

int props(const CliArgs& a)
{
    CliFeedback feedback;
    HogArchive hog(feedback);
    if (!openForCommand(hog, a.positional[0], false))
        return ExitFailed; // it has said why
    const NameSelection selection =
        selectEntries(hog, std::vector<std::string>(a.positional.begin() + 1, a.positional.end()), true);
    for (const auto& message : selection.missing)
        feedback.message(message);
    const GameData gameData = gameDataFor(a);
    if (a.has("--json")) {
        std::cout << propsJson(hog, selection.indexes, &gameData);
        return feedback.messageCount() == 0 ? ExitOk : ExitFailed;
    }
    for (size_t k = 0; k < selection.indexes.size(); ++k) {
        if (k > 0)
            std::cout << '\n';
        writeLines(propertiesReport(hog, selection.indexes[k], &gameData));
    }
    return feedback.messageCount() == 0 ? ExitOk : ExitFailed;
}

int check(const CliArgs& a)
{
    CliFeedback feedback;
    HogArchive hog(feedback);
    if (!openForCommand(hog, a.positional[0], false))
        return ExitFailed; // it has said why
    const std::vector<std::string> report = checkEntry(hog, findEntryOrThrow(hog, a.positional[1]));
    writeLines(report);
    return std::any_of(report.begin(), report.end(), isErrorLine) ? ExitFailed : ExitOk;
}

} // namespace

void registerBriefingCommands(CommandTable& table)
{
    table.push_back({.name = "txb decode",
                     .summary = "Decode a briefing entry to text.",
                     .help = "Write the plain text of the entry NAME, with CR LF line ends, to stdout or to\n"
                             "FILE (\"-o -\" is stdout too).\n"
                             "Example: tarkun-cli txb decode mymission.hog mymiss.txb -o brief.txt",
                     .operands = "ARCHIVE NAME",
                     .options = {{'o', "output", "FILE", "write the text to FILE instead of stdout"}},
                     .run = txbDecode});
    table.push_back({.name = "txb encode",
                     .summary = "Store a text file as a briefing entry.",
                     .help = "Store TEXTFILE (\"-\": the standard input) encoded as the entry NAME; an entry\n"
                             "of that name is replaced: the new one is added, the old one deleted (until a\n"
                             "re-write).\n"
                             "Example: tarkun-cli txb encode mymission.hog mymiss.txb brief.txt",
                     .operands = "ARCHIVE NAME TEXTFILE",
                     .run = txbEncode});
    table.push_back({.name = "props",
                     .summary = "Show the properties of entries.",
                     .help = "Print the entry's name, type, size and position, then what the properties view\n"
                             "tells about it: a text file's lines, a decoded briefing, level or font figures,\n"
                             "an HMP song's tracks and length, a song list's songs and where each one is.\n"
                             "With the player's game data (--game-data DIR, TARKUN_GAME_DATA, the settings, or\n"
                             "where the engines look) a file the game also has is said to replace the game's.\n"
                             "A NAME may be a quoted pattern (see extract); reports are separated by a blank\n"
                             "line. A level (.rdl, .rl2) is read whole: its game, palette, segments,\n"
                             "vertices, walls, triggers, objects by kind, robot generators, exits and size,\n"
                             "or what is damaged and where.\n"
                             "Examples: tarkun-cli props mymission.hog level01.rl2\n"
                             "          tarkun-cli props --json mymission.hog '*.rl2'",
                     .operands = "ARCHIVE NAME...",
                     .options = {{0, "json", "",
                                  "the reports as an array of objects: name, type, size, position, comments "
                                  "(the lines above); for .pog, .hxm and .ham files custom: what they "
                                  "replace or add (kind, format, rows of what and numbers, textures, problem); "
                                  "for a level, level with its figures (or its error)"},
                                 {0, "game-data", "DIR", "a folder of the player's installed game data (may be repeated)"}},
                     .run = props});
    table.push_back({.name = "check",
                     .summary = "Check a briefing's sections and backgrounds.",
                     .help = "Print the briefing checker's report for the entry NAME: the sections found, the\n"
                             "page count, and whether each background picture is available in both\n"
                             "resolutions. Exit status 1 when the report holds an \"Error:\" line.\n"
                             "Example: tarkun-cli check mymission.hog mymiss.txb",
                     .operands = "ARCHIVE NAME",
                     .run = check});
}

} // namespace tarkun::cli
