/*
 * Keeps one text per level as an entry of a temporary archive, named by the level number in
 * decimal. Storing deletes the level's old entry, writes the lines to a scratch file, adds that
 * file and renames the new last entry; loading extracts the entry and splits it into lines again.
 * When the directory is full, the archive is first rewritten without its stale entries. If the
 * constructor fails, no file is open, which storing and loading check before they use the archive.
 */
#include "mission/TTextMan.h"

#include "briefing/TXBEntry.h"
#include "hog/NameHelpers.h"

#include <utility>

namespace tarkun {

namespace {

// Shifting gives the same byte order on every host: 258 becomes 02 01 00 00.
void PutLittleEndian32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

} // namespace

TTextMan::TTextMan(TFeedback& feedback) : THogFile(feedback)
{
    try {
        const std::string path = MakeTempFile();
        if (!CreateNew(path))
            RemoveFile(path);
    } catch (const TFileError& e) {
        Clear();
        Feedback().Error(e.what());
    }
}

TTextMan::~TTextMan()
{
    if (IsOpen())
        RemoveFile(FileName);
}

bool TTextMan::StoreText(int level, const std::vector<std::string>& lines)
{
    if (level <= 0)
        return true;
    if (!IsOpen())
        return false;
    TWriteLock lock(*this);
    if (!lock)
        return false;
    const std::string name = std::to_string(level);
    for (int i = 1; i <= Count; ++i)
        if (Entry(i).Name == name && !DeleteIndex(i))
            return false;
    if (Count >= MaxEntries && !Compact())
        return false;

    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    try {
        TTempFileGuard temp(MakeTempFile());
        {
            TFile file(temp.Path(), TFile::Mode::ReadWrite);
            file.Write(text);
            // Closed before AddFile reads the file, so that no written text is still pending.
            file.Close();
        }
        const int before = Count;
        // The rename goes by position, so it is right only if exactly one entry was added at the
        // end.
        if (!AddFile(temp.Path()) || Count != before + 1)
            return false;
        return RenameIndex(Count, name);
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }
}

bool TTextMan::LoadText(int level, std::vector<std::string>& lines)
{
    // Set before any check, so it changes even when the level has no text.
    CurrentLevel = level;
    if (level <= 0 || !IsOpen())
        return false;
    const std::string name = std::to_string(level);
    for (int i = 1; i <= Count; ++i) {
        if (Entry(i).Name != name)
            continue;
        try {
            TTempFileGuard temp(MakeTempFile());
            if (!ExtractIndex(i, temp.Path(), false))
                return false;
            lines = SplitTextLines(ReadWholeFile(temp.Path()));
            return true;
        } catch (const TFileError& e) {
            Feedback().Error(e.what());
            return false;
        }
    }
    return false;
}

bool TTextMan::Compact()
{
    std::vector<std::pair<std::string, std::string>> live;
    try {
        std::optional<TFile> archive = Open();
        if (!archive)
            return false;
        for (int i = 1; i <= Count; ++i) {
            const THogSubFile& e = Entry(i);
            if (!e.Name.empty() && e.Name[0] == StaleMarker)
                continue;
            std::string data(static_cast<size_t>(e.Size), '\0');
            archive->Seek(e.Offset);
            archive->ReadExact(data.data(), data.size());
            live.emplace_back(e.Name, std::move(data));
        }
        // Closed before the file under this name is replaced below.
        archive->Close();

        std::string bytes = "DHF";
        for (const auto& [name, data] : live) {
            std::string field = name.substr(0, NameFieldSize);
            field.resize(NameFieldSize, '\0');
            bytes += field;
            PutLittleEndian32(bytes, static_cast<uint32_t>(data.size()));
            bytes += data;
        }
        WriteFileAtomically(FileName, bytes);
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }

    // The directory in memory is rebuilt only once the new file is written, so a failed write
    // leaves it as it was.
    const std::string path = FileName;
    Clear();
    FileName = path;
    // The 3 signature bytes come first, then a header before each entry's data. With 10 bytes in
    // the first entry, the second one's data starts at 3 + HeaderSize + 10 + HeaderSize.
    int64_t offset = 3;
    for (const auto& [name, data] : live) {
        offset += HeaderSize;
        AddEntry(name, static_cast<int32_t>(data.size()), static_cast<int32_t>(offset));
        offset += static_cast<int64_t>(data.size());
    }
    AdoptReplacedFile();
    return true;
}

} // namespace tarkun
