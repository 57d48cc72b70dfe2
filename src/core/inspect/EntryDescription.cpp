#include "inspect/EntryDescription.h"

#include "common/UserText.h"
#include "inspect/CustomDescription.h"

#include "briefing/codec/TxbEntry.h"
#include "gamedata/GameData.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"
#include "music/HmpSong.h"
#include "music/SongList.h"
#include "level/Level.h"
#include "picture/PictureFile.h"

#include <array>
#include <optional>

namespace tarkun {

namespace {

// Bytes at offset within the entry's data; none when they lie outside the entry or the file.
template <size_t N>
std::optional<std::array<uint8_t, N>> readWithin(File& archive, const HogEntry& entry, int64_t offset)
{
    // The last byte wanted must still lie in the entry: with 100 bytes, a 4-byte read may start at
    // 96 but not at 97. Without this test a bad offset would show a neighbouring entry's bytes.
    if (offset < 0 || offset + static_cast<int64_t>(N) > entry.size)
        return std::nullopt;
    std::array<uint8_t, N> bytes{};
    archive.seek(entry.offset + offset);
    size_t done = 0;
    // readSome may deliver fewer bytes than asked for, so it is repeated until N have arrived.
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
    // Built low byte first, whatever the host's byte order, and unsigned so that the shift into
    // bit 31 is well defined. The cast to int32_t brings the sign back: FF FF FF FF reads as -1.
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

// A type's name from the type table as the report shows it, in the user's language; one made
// from an entry's extension ("DAT file") as it is, in the entry's code page.
std::string shownTypeName(const std::string& english)
{
    for (const char c : english)
        if (static_cast<unsigned char>(c) >= 0x80)
            return english;
    return UserText("file.type", english.c_str()).inCodePage();
}

std::string figure(const std::optional<int64_t>& value)
{
    return value ? std::to_string(*value) : userText("properties.figure.unknown", "unknown").inCodePage().arg();
}

std::string pixels(const std::optional<int64_t>& value)
{
    return value ? userText("properties.figure.pixels", "%1 pixels").inCodePage().arg(*value) : figure(value);
}

void describeLevel(HogArchive& hog, int index, const HogEntry& entry, std::vector<std::string>& lines)
{
    std::optional<File> archive = hog.openEntry(entry);
    if (!archive)
        return;
    const bool descent1 = extensionOf(entry.name) == "RDL";
    const auto version = readInt32(*archive, entry, 4);
    lines.push_back(descent1 ? userText("properties.level.heading1", "Descent I Level:").inCodePage()
                            : userText("properties.level.heading2", "Descent II Level:").inCodePage());
    lines.push_back("");
    lines.push_back(userText("properties.level.version", "Version: %1").inCodePage().arg(figure(version)));
    const auto geometry = readInt32(*archive, entry, 8);
    std::optional<int64_t> vertices, cubes;
    if (geometry) {
        vertices = readUInt16(*archive, entry, *geometry + 1);
        cubes = readUInt16(*archive, entry, *geometry + 3);
    }
    lines.push_back(userText("properties.level.vertices", "Number of vertices: %1").inCodePage().arg(figure(vertices)));
    lines.push_back(userText("properties.level.cubes", "Number of cubes: %1").inCodePage().arg(figure(cubes)));
    archive.reset();

    // The whole level, read as the games read it.
    std::string error;
    const std::optional<std::string> bytes = readEntryBytes(hog, index, error);
    if (!bytes) {
        lines.push_back("");
        lines.push_back(userText("properties.level.unreadable", "The level cannot be read: %1").inCodePage().arg(error));
        return;
    }
    const LevelResult level = readLevel(*bytes);
    lines.push_back("");
    if (!level) {
        lines.push_back(hasLevelSignature(*bytes)
                           ? userText("properties.level.damaged", "This level is damaged: %1.").inCodePage().arg(level.error)
                           : userText("properties.level.notlevel", "This is not a level: %1.").inCodePage().arg(level.error));
        return;
    }
    const std::vector<std::string> figures = levelFigureLines(*level.level);
    lines.insert(lines.end(), figures.begin(), figures.end());
}

void describeFont(HogArchive& hog, const HogEntry& entry, std::vector<std::string>& lines)
{
    lines.push_back(userText("properties.font.line1", "This is a font file.").inCodePage());
    lines.push_back(userText("properties.font.line2", "Symbols, letters, numbers, and icons are all stored").inCodePage());
    lines.push_back(userText("properties.font.line3", "in a font file.").inCodePage());
    lines.push_back("");
    std::optional<File> archive = hog.openEntry(entry);
    if (!archive)
        return;
    std::optional<int64_t> characters = readByte(*archive, entry, 17);
    if (characters)
        *characters -= 30;
    lines.push_back(userText("properties.font.characters", "Number of characters: %1").inCodePage().arg(figure(characters)));
    lines.push_back(userText("properties.font.height", "Character height: %1").inCodePage().arg(pixels(readByte(*archive, entry, 10))));
    lines.push_back(userText("properties.font.widest", "Widest character: %1").inCodePage().arg(pixels(readByte(*archive, entry, 8))));
}

void describeText(HogArchive& hog, int index, std::vector<std::string>& lines)
{
    TempFileGuard temp(makeTempFile());
    if (!hog.extractIndex(index, temp.path(), false))
        return;
    lines = splitTextLines(readWholeFile(temp.path()));
}

void describeBriefing(HogArchive& hog, int index, std::vector<std::string>& lines)
{
    Feedback& feedback = hog.feedback();
    feedback.setStatus(userText("briefing.load.status", "Loading TXB file..."));
    feedback.processEvents();
    const std::optional<std::string> text = readTxbEntryText(hog, index);
    if (text)
        lines = splitTextLines(*text);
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

void describeSong(HogArchive& hog, const HogEntry& entry, std::vector<std::string>& lines)
{
    if (const std::optional<std::string> bytes = entryBytes(hog, entry))
        lines = describeHmp(*bytes);
    else
        lines = {userText("properties.song.heading", "HMP song:").inCodePage(), "",
                userText("properties.entry.unreadable", "It cannot be read from the archive.").inCodePage()};
}

void describeSongList(HogArchive& hog, const HogEntry& entry, std::vector<std::string>& lines, const GameData* gameData)
{
    const std::optional<std::string> bytes = entryBytes(hog, entry);
    lines = {userText("properties.songlist.heading", "Song list:").inCodePage(), ""};
    if (!bytes) {
        lines.push_back(userText("properties.entry.unreadable", "It cannot be read from the archive.").inCodePage());
        return;
    }
    for (const SongListLine& song : readSongList(*bytes)) {
        if (!song.problem.empty())
            lines.push_back(userText("properties.songlist.skipped", "Line %1: %2 - skipped by the games: %3").inCodePage()
                               .arg(song.line, song.name, song.problem));
        else if (hog.indexOf(song.name) > 0)
            lines.push_back(userText("properties.songlist.here", "Line %1: %2 (%3) - in this archive").inCodePage()
                               .arg(song.line, song.name, song.role));
        else
            lines.push_back(userText("properties.songlist.elsewhere", "Line %1: %2 (%3) - not in this archive, %4").inCodePage()
                               .arg(song.line, song.name, song.role, gameDataPresence(gameData, song.name)));
    }
}

// A picture or palette: what its decoder makes of it.
void describePicture(HogArchive& hog, int index, const HogEntry& entry, std::vector<std::string>& lines)
{
    lines = {shownTypeName(fileTypeName(entry.name)) + ":", ""};
    std::string error;
    const std::optional<std::string> bytes = readEntryBytes(hog, index, error);
    if (!bytes) {
        lines.push_back(userText("properties.picture.unreadable", "It cannot be read from the archive: %1").inCodePage().arg(error));
        return;
    }
    const PictureResult picture = decodePicture(entry.name, *bytes);
    lines.push_back(picture ? picture.description
                           : userText("properties.picture.undecodable", "It cannot be decoded: %1").inCodePage().arg(picture.error));
}

} // namespace

std::string entrySizeText(const HogEntry& entry)
{
    return userText("properties.bytes", "%1 bytes").arg(entry.size);
}

std::string entryPositionText(const HogEntry& entry)
{
    return userText("properties.bytes", "%1 bytes").arg(static_cast<int64_t>(entry.offset) - 16);
}

void describeEntry(HogArchive& hog, int index, std::vector<std::string>* lines, const GameData* gameData)
{
    if (lines == nullptr) {
        hog.feedback().error(userText("briefing.comments.nowhere", "Sorry, but you need a place to put comments for\ncomments to be put there (Nil pointer)"));
        return;
    }
    lines->clear();
    if (index < 1 || index > hog.entryCount())
        return;
    const HogEntry entry = hog.entry(index);
    try {
        switch (propertiesKindOf(entry.name)) {
        case PropertiesKind::Text:
            describeText(hog, index, *lines);
            break;
        case PropertiesKind::Level:
            describeLevel(hog, index, entry, *lines);
            break;
        case PropertiesKind::Midi:
            *lines = {userText("properties.midi.line1", "MIDI File:").inCodePage(),
                     "",
                     userText("properties.midi.line2", "Midi files are not normally required for Descent").inCodePage(),
                     userText("properties.midi.line3", "levels, but they may be required for D2 for Win 95.").inCodePage(),
                     userText("properties.midi.line4", "They appear to have been placed in the original D2").inCodePage(),
                     userText("properties.midi.line5", "HOG file as an extra.").inCodePage()};
            break;
        case PropertiesKind::Font:
            describeFont(hog, entry, *lines);
            break;
        case PropertiesKind::Briefing:
            describeBriefing(hog, index, *lines);
            break;
        case PropertiesKind::TextureReplacements:
        case PropertiesKind::RobotReplacements:
        case PropertiesKind::MissionRobots:
            if (CustomDescription custom; describeCustomEntry(hog, index, custom))
                *lines = customDescriptionLines(custom);
            break;
        case PropertiesKind::Song:
            describeSong(hog, entry, *lines);
            break;
        case PropertiesKind::SongList:
            describeSongList(hog, entry, *lines, gameData);
            break;
        case PropertiesKind::Picture:
            describePicture(hog, index, entry, *lines);
            break;
        case PropertiesKind::TypeOnly:
            *lines = {shownTypeName(fileTypeName(entry.name)) + ":", "",
                     userText("properties.typeonly", "Its contents are not described here.").inCodePage()};
            break;
        case PropertiesKind::Unknown:
            *lines = {userText("properties.unknown.line1", "File %1 is not recognized.").inCodePage().arg(entry.name),
                     userText("properties.unknown.line2",
                              "If you know what kind of file this is, please e-mail tarkun@example.org the").inCodePage(),
                     userText("properties.unknown.line3", "file specs so that I can add a properties definition.").inCodePage()};
            break;
        }
    } catch (const FileError& e) {
        hog.feedback().error(e.what());
    }
    if (gameData && gameData->contains(entry.name)) {
        lines->push_back("");
        lines->push_back(userText("properties.replaces", "This file replaces the game's %1.").inCodePage().arg(asciiUpper(entry.name)));
    }
}

std::vector<std::string> propertiesReport(HogArchive& hog, int index, const GameData* gameData)
{
    std::vector<std::string> lines;
    if (index < 1 || index > hog.entryCount())
        return lines;
    const HogEntry& entry = hog.entry(index);
    lines.push_back(userText("properties.report.name", "Filename: %1").inCodePage().arg(entry.name));
    lines.push_back(userText("properties.report.type", "Type: %1").inCodePage().arg(shownTypeName(entry.typeName)));
    lines.push_back(userText("properties.report.size", "Size: %1").inCodePage().arg(entrySizeText(entry)));
    lines.push_back(userText("properties.report.position", "HOG Position: %1").inCodePage().arg(entryPositionText(entry)));
    lines.push_back("");
    lines.push_back(userText("properties.report.comments", "File comments:").inCodePage());
    std::vector<std::string> comments;
    describeEntry(hog, index, &comments, gameData);
    lines.insert(lines.end(), comments.begin(), comments.end());
    return lines;
}

} // namespace tarkun
