#include "inspect/EntryDescription.h"

#include "briefing/TXBEntry.h"
#include "hog/NameHelpers.h"

#include <array>
#include <optional>

namespace tarkun {

namespace {

std::string UpperExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : AsciiUpper(name.substr(dot));
}

// Bytes at offset within the entry's data; none when they lie outside the entry or the file.
template <size_t N>
std::optional<std::array<uint8_t, N>> ReadWithin(TFile& archive, const THogSubFile& entry, int64_t offset)
{
    if (offset < 0 || offset + static_cast<int64_t>(N) > entry.Size)
        return std::nullopt;
    std::array<uint8_t, N> bytes{};
    archive.Seek(entry.Offset + offset);
    size_t done = 0;
    while (done < N) {
        const size_t got = archive.ReadSome(bytes.data() + done, N - done);
        if (got == 0)
            return std::nullopt;
        done += got;
    }
    return bytes;
}

std::optional<int64_t> ReadInt32(TFile& archive, const THogSubFile& entry, int64_t offset)
{
    const auto b = ReadWithin<4>(archive, entry, offset);
    if (!b)
        return std::nullopt;
    const uint32_t u = static_cast<uint32_t>((*b)[0]) | (static_cast<uint32_t>((*b)[1]) << 8) |
                       (static_cast<uint32_t>((*b)[2]) << 16) | (static_cast<uint32_t>((*b)[3]) << 24);
    return static_cast<int32_t>(u);
}

std::optional<int64_t> ReadUInt16(TFile& archive, const THogSubFile& entry, int64_t offset)
{
    const auto b = ReadWithin<2>(archive, entry, offset);
    if (!b)
        return std::nullopt;
    return static_cast<int64_t>((*b)[0]) | (static_cast<int64_t>((*b)[1]) << 8);
}

std::optional<int64_t> ReadByte(TFile& archive, const THogSubFile& entry, int64_t offset)
{
    const auto b = ReadWithin<1>(archive, entry, offset);
    if (!b)
        return std::nullopt;
    return (*b)[0];
}

std::string Figure(const std::optional<int64_t>& value, const std::string& unit = "")
{
    return value ? std::to_string(*value) + unit : std::string("unknown");
}

void DescribeLevel(THogFile& hog, const THogSubFile& entry, std::vector<std::string>& memo)
{
    std::optional<TFile> archive = hog.OpenEntry(entry);
    if (!archive)
        return;
    const auto version = ReadInt32(*archive, entry, 4);
    memo.push_back("Descent II Level:");
    memo.push_back("");
    memo.push_back("Version: " + Figure(version));
    const auto geometry = ReadInt32(*archive, entry, 8);
    std::optional<int64_t> vertices, cubes;
    if (geometry) {
        vertices = ReadUInt16(*archive, entry, *geometry + 1);
        cubes = ReadUInt16(*archive, entry, *geometry + 3);
    }
    memo.push_back("Number of verticies: " + Figure(vertices));
    memo.push_back("Number of cubes: " + Figure(cubes));
}

void DescribeFont(THogFile& hog, const THogSubFile& entry, std::vector<std::string>& memo)
{
    memo.push_back("This is a font file.");
    memo.push_back("Symbols, letters, numbers, and icons are all stored");
    memo.push_back("in a font file.");
    memo.push_back("");
    std::optional<TFile> archive = hog.OpenEntry(entry);
    if (!archive)
        return;
    std::optional<int64_t> characters = ReadByte(*archive, entry, 17);
    if (characters)
        *characters -= 30;
    memo.push_back("Number of characters: " + Figure(characters));
    memo.push_back("Character height: " + Figure(ReadByte(*archive, entry, 10), " pixels"));
    memo.push_back("Widest character: " + Figure(ReadByte(*archive, entry, 8), " pixels"));
}

void DescribeText(THogFile& hog, int index, std::vector<std::string>& memo)
{
    TTempFileGuard temp(MakeTempFile());
    if (!hog.ExtractIndex(index, temp.Path(), false))
        return;
    memo = SplitTextLines(ReadWholeFile(temp.Path()));
}

void DescribeBriefing(THogFile& hog, int index, std::vector<std::string>& memo)
{
    TFeedback& feedback = hog.Feedback();
    feedback.SetStatus("Loading TXB file...");
    feedback.ProcessEvents();
    const std::optional<std::string> text = ReadTXBEntryText(hog, index);
    if (text)
        memo = SplitTextLines(*text);
    feedback.SetStatus("");
}

} // namespace

std::string EntrySizeText(const THogSubFile& entry)
{
    return std::to_string(entry.Size) + " bytes";
}

std::string EntryPositionText(const THogSubFile& entry)
{
    return std::to_string(static_cast<int64_t>(entry.Offset) - 16) + " bytes";
}

void DescribeEntry(THogFile& hog, int index, std::vector<std::string>* memo)
{
    if (memo == nullptr) {
        hog.Feedback().Error("Sorry, but you need a place to put comments for\ncomments to be put there (Nil pointer)");
        return;
    }
    memo->clear();
    if (index < 1 || index > hog.Count)
        return;
    const THogSubFile entry = hog.Entry(index);
    const std::string ext = UpperExtension(entry.Name);
    try {
        if (ext == ".TXT" || ext == ".MSN" || ext == ".MN2" || ext == ".GDX" || ext == ".AUT") {
            DescribeText(hog, index, *memo);
        } else if (ext == ".RL2") {
            DescribeLevel(hog, entry, *memo);
        } else if (ext == ".MID") {
            *memo = {"MIDI File:",
                     "",
                     "Midi files are not normally required for Descent",
                     "levels, but they may be required for D2 for Win 95.",
                     "They appear to have been placed in the original D2",
                     "HOG file as an extra."};
        } else if (ext == ".FNT") {
            DescribeFont(hog, entry, *memo);
        } else if (ext == ".TXB") {
            DescribeBriefing(hog, index, *memo);
        } else {
            *memo = {"File " + entry.Name + " is not recognized.",
                     "If you know what kind of file this is, please e-mail tarkun@example.org the",
                     "file specs so that I can add a properties definition."};
        }
    } catch (const TFileError& e) {
        hog.Feedback().Error(e.what());
    }
}

std::vector<std::string> PropertiesReport(THogFile& hog, int index)
{
    std::vector<std::string> lines;
    if (index < 1 || index > hog.Count)
        return lines;
    const THogSubFile& entry = hog.Entry(index);
    lines.push_back("Filename: " + entry.Name);
    lines.push_back("Type: " + entry.TypeName);
    lines.push_back("Size: " + EntrySizeText(entry));
    lines.push_back("HOG Position: " + EntryPositionText(entry));
    lines.push_back("");
    lines.push_back("File comments:");
    std::vector<std::string> memo;
    DescribeEntry(hog, index, &memo);
    lines.insert(lines.end(), memo.begin(), memo.end());
    return lines;
}

} // namespace tarkun
