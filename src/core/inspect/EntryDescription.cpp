#include "inspect/EntryDescription.h"

#include "common/UserText.h"
#include "inspect/CustomDescription.h"

#include "briefing/TXBEntry.h"
#include "gamedata/GameData.h"
#include "hog/NameHelpers.h"
#include "music/HmpSong.h"
#include "music/SongList.h"
#include "level/Level.h"
#include "picture/PictureFile.h"

#include <array>
#include <optional>

namespace tarkun {

namespace {

std::string upperExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : asciiUpper(name.substr(dot));
}

// Bytes at offset within the entry's data; none when they lie outside the entry or the file.
template <size_t N>
std::optional<std::array<uint8_t, N>> readWithin(File& archive, const HogEntry& entry, int64_t offset)
{
    if (offset < 0 || offset + static_cast<int64_t>(N) > entry.size)
        return std::nullopt;
    std::array<uint8_t, N> bytes{};
    archive.seek(entry.offset + offset);
    size_t done = 0;
    while (done < N) {
        const size_t got = archive.readSome(bytes.data() + done, N - done);
        if (got == 0)
            return std::nullopt;
        done += got;
    }
    return bytes;
}

std::optional<int64_t> readInt32(File& archive, const HogEntry& entry, int64_t offset)
{
    const auto b = readWithin<4>(archive, entry, offset);
    if (!b)
        return std::nullopt;
    const uint32_t u = static_cast<uint32_t>((*b)[0]) | (static_cast<uint32_t>((*b)[1]) << 8) |
                       (static_cast<uint32_t>((*b)[2]) << 16) | (static_cast<uint32_t>((*b)[3]) << 24);
    return static_cast<int32_t>(u);
}

std::optional<int64_t> readUInt16(File& archive, const HogEntry& entry, int64_t offset)
{
    const auto b = readWithin<2>(archive, entry, offset);
    if (!b)
        return std::nullopt;
    return static_cast<int64_t>((*b)[0]) | (static_cast<int64_t>((*b)[1]) << 8);
}

std::optional<int64_t> readByte(File& archive, const HogEntry& entry, int64_t offset)
{
    const auto b = readWithin<1>(archive, entry, offset);
    if (!b)
        return std::nullopt;
    return (*b)[0];
}

std::string figure(const std::optional<int64_t>& value, const std::string& unit = "")
{
    return value ? std::to_string(*value) + unit : std::string("unknown");
}

void describeLevel(HogArchive& hog, int index, const HogEntry& entry, std::vector<std::string>& memo)
{
    std::optional<File> archive = hog.openEntry(entry);
    if (!archive)
        return;
    const bool descent1 = upperExtension(entry.name) == ".RDL";
    const auto version = readInt32(*archive, entry, 4);
    memo.push_back(descent1 ? "Descent I Level:" : "Descent II Level:");
    memo.push_back("");
    memo.push_back("Version: " + figure(version));
    const auto geometry = readInt32(*archive, entry, 8);
    std::optional<int64_t> vertices, cubes;
    if (geometry) {
        vertices = readUInt16(*archive, entry, *geometry + 1);
        cubes = readUInt16(*archive, entry, *geometry + 3);
    }
    memo.push_back("Number of vertices: " + figure(vertices));
    memo.push_back("Number of cubes: " + figure(cubes));
    archive.reset();

    // The whole level, read as the games read it.
    std::string error;
    const std::optional<std::string> bytes = readEntryBytes(hog, index, error);
    if (!bytes) {
        memo.push_back("");
        memo.push_back("The level cannot be read: " + error);
        return;
    }
    const LevelResult level = readLevel(*bytes);
    memo.push_back("");
    if (!level) {
        memo.push_back(std::string(hasLevelSignature(*bytes) ? "This level is damaged: " : "This is not a level: ") +
                       level.error + ".");
        return;
    }
    const std::vector<std::string> figures = levelFigureLines(*level.level);
    memo.insert(memo.end(), figures.begin(), figures.end());
}

void describeFont(HogArchive& hog, const HogEntry& entry, std::vector<std::string>& memo)
{
    memo.push_back("This is a font file.");
    memo.push_back("Symbols, letters, numbers, and icons are all stored");
    memo.push_back("in a font file.");
    memo.push_back("");
    std::optional<File> archive = hog.openEntry(entry);
    if (!archive)
        return;
    std::optional<int64_t> characters = readByte(*archive, entry, 17);
    if (characters)
        *characters -= 30;
    memo.push_back("Number of characters: " + figure(characters));
    memo.push_back("Character height: " + figure(readByte(*archive, entry, 10), " pixels"));
    memo.push_back("Widest character: " + figure(readByte(*archive, entry, 8), " pixels"));
}

void describeText(HogArchive& hog, int index, std::vector<std::string>& memo)
{
    TempFileGuard temp(makeTempFile());
    if (!hog.extractIndex(index, temp.path(), false))
        return;
    memo = splitTextLines(readWholeFile(temp.path()));
}

void describeBriefing(HogArchive& hog, int index, std::vector<std::string>& memo)
{
    Feedback& feedback = hog.feedback();
    feedback.setStatus(userText("briefing.load.status", "Loading TXB file..."));
    feedback.processEvents();
    const std::optional<std::string> text = readTXBEntryText(hog, index);
    if (text)
        memo = splitTextLines(*text);
    feedback.setStatus("");
}

// The entry's bytes, or nothing when it is too large to describe or cannot be read.
std::optional<std::string> entryBytes(HogArchive& hog, const HogEntry& entry)
{
    constexpr int32_t MostBytes = 16 * 1024 * 1024;
    if (entry.size < 0 || entry.size > MostBytes)
        return std::nullopt;
    std::optional<File> archive = hog.openEntry(entry);
    if (!archive)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(entry.size), '\0');
    if (archive->readAt(entry.offset, bytes.data(), bytes.size()) < bytes.size())
        return std::nullopt;
    return bytes;
}

void describeSong(HogArchive& hog, const HogEntry& entry, std::vector<std::string>& memo)
{
    if (const std::optional<std::string> bytes = entryBytes(hog, entry))
        memo = describeHmp(*bytes);
    else
        memo = {"HMP song:", "", "It cannot be read from the archive."};
}

void describeSongList(HogArchive& hog, const HogEntry& entry, std::vector<std::string>& memo, const GameData* gameData)
{
    const std::optional<std::string> bytes = entryBytes(hog, entry);
    memo = {"Song list:", ""};
    if (!bytes) {
        memo.push_back("It cannot be read from the archive.");
        return;
    }
    for (const SongListLine& song : readSongList(*bytes)) {
        std::string line = "Line " + std::to_string(song.line) + ": " + song.name;
        if (!song.problem.empty())
            line += " - skipped by the games: " + song.problem;
        else
            line += " (" + song.role + ") - " +
                    (hog.indexOf(song.name) > 0 ? std::string("in this archive")
                                                : "not in this archive, " + gameDataPresence(gameData, song.name));
        memo.push_back(line);
    }
}

} // namespace

std::string entrySizeText(const HogEntry& entry)
{
    return std::to_string(entry.size) + " bytes";
}

std::string entryPositionText(const HogEntry& entry)
{
    return std::to_string(static_cast<int64_t>(entry.offset) - 16) + " bytes";
}

void describeEntry(HogArchive& hog, int index, std::vector<std::string>* memo, const GameData* gameData)
{
    if (memo == nullptr) {
        hog.feedback().error(userText("briefing.comments.nowhere", "Sorry, but you need a place to put comments for\ncomments to be put there (Nil pointer)"));
        return;
    }
    memo->clear();
    if (index < 1 || index > hog.entryCount())
        return;
    const HogEntry entry = hog.entry(index);
    const std::string ext = upperExtension(entry.name);
    try {
        if (ext == ".TXT" || ext == ".MSN" || ext == ".MN2" || ext == ".GDX" || ext == ".AUT") {
            describeText(hog, index, *memo);
        } else if (ext == ".RL2" || ext == ".RDL") {
            describeLevel(hog, index, entry, *memo);
        } else if (ext == ".MID") {
            *memo = {"MIDI File:",
                     "",
                     "Midi files are not normally required for Descent",
                     "levels, but they may be required for D2 for Win 95.",
                     "They appear to have been placed in the original D2",
                     "HOG file as an extra."};
        } else if (ext == ".FNT") {
            describeFont(hog, entry, *memo);
        } else if (ext == ".TXB") {
            describeBriefing(hog, index, *memo);
        } else if (ext == ".POG" || ext == ".HXM" || ext == ".HAM") {
            if (CustomDescription custom; describeCustomEntry(hog, index, custom))
                *memo = customDescriptionLines(custom);
        } else if (ext == ".HMP") {
            describeSong(hog, entry, *memo);
        } else if (ext == ".SNG") {
            describeSongList(hog, entry, *memo, gameData);
        } else {
            *memo = {"File " + entry.name + " is not recognized.",
                     "If you know what kind of file this is, please e-mail tarkun@example.org the",
                     "file specs so that I can add a properties definition."};
        }
    } catch (const FileError& e) {
        hog.feedback().error(e.what());
    }
    if (gameData && gameData->contains(entry.name)) {
        memo->push_back("");
        memo->push_back("This file replaces the game's " + asciiUpper(entry.name) + ".");
    }
}

std::vector<std::string> propertiesReport(HogArchive& hog, int index, const GameData* gameData)
{
    std::vector<std::string> lines;
    if (index < 1 || index > hog.entryCount())
        return lines;
    const HogEntry& entry = hog.entry(index);
    lines.push_back("Filename: " + entry.name);
    lines.push_back("Type: " + entry.typeName);
    lines.push_back("Size: " + entrySizeText(entry));
    lines.push_back("HOG Position: " + entryPositionText(entry));
    lines.push_back("");
    lines.push_back("File comments:");
    std::vector<std::string> memo;
    describeEntry(hog, index, &memo, gameData);
    lines.insert(lines.end(), memo.begin(), memo.end());
    return lines;
}

} // namespace tarkun
