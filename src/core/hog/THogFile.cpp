#include "hog/THogFile.h"

#include "common/TRandom.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace tarkun {

bool GalleryOpen = false;

const char* const ReaderError = "Reader error: read too few bytes.\nTHogFile.Analyse";

std::string NameFromField(const char* field)
{
    size_t n = 0;
    while (n < static_cast<size_t>(NameFieldSize) && field[n] != '\0')
        ++n;
    return std::string(field, n);
}

int32_t ReadInt32(const unsigned char* p)
{
    uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                 static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(v);
}

namespace {

constexpr int64_t MaxArchiveSize = std::numeric_limits<int32_t>::max();

// The 13-byte field of a name: its first 13 bytes, NUL-filled.
std::string NameField(const std::string& name)
{
    std::string field = name.substr(0, NameFieldSize);
    field.resize(NameFieldSize, '\0');
    return field;
}


std::string Int32Bytes(int32_t value)
{
    auto v = static_cast<uint32_t>(value);
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

} // namespace

int GaugePercent(int64_t part, int64_t whole)
{
    if (whole <= 0)
        return 0;
    return static_cast<int>(std::lround(static_cast<double>(part) * 100.0 / static_cast<double>(whole)));
}

THogFile::THogFile(TFeedback& feedback) : feedback_(&feedback) {}

bool THogFile::HasStaleEntries() const
{
    for (int i = 1; i <= Count; ++i)
        if (!Entry(i).Name.empty() && Entry(i).Name[0] == StaleMarker)
            return true;
    return false;
}

void THogFile::Clear()
{
    for (auto& e : Entries)
        e = THogSubFile{};
    Count = 0;
    Overflow = 0;
    OverflowStart = OverflowEnd = 0;
    FileName.clear();
}

std::optional<TFile> THogFile::Open()
{
    if (!FileExists(FileName)) {
        Feedback().Error("File " + FileName + " does not exist.\nTHogFile.Open");
        return std::nullopt;
    }
    try {
        return TFile(FileName, TFile::Mode::ReadWrite);
    } catch (const TFileError& e) {
        if (e.Code() == EACCES || e.Code() == EPERM || e.Code() == EROFS)
            throw TFileError(std::string(e.what()) +
                                 "\nHOG files are opened for reading and writing, so a read-only file "
                                 "cannot be opened. Make it writable, or work on a copy.",
                             e.Code());
        throw;
    }
}

int THogFile::IndexOf(const std::string& name) const
{
    for (int i = 1; i <= Count; ++i)
        if (SameName(Entry(i).Name, name))
            return i;
    return -1;
}

void THogFile::AddEntry(const std::string& name, int32_t size, int32_t offset)
{
    // Slots 1..Count are always in use (entries are never removed), so the first free
    // slot is found from Count + 1.
    for (int i = Count + 1; i <= MaxEntries; ++i) {
        THogSubFile& e = Entry(i);
        if (e.Offset != 0)
            continue;
        ++Count;
        e.Name = name.substr(0, NameFieldSize);
        e.Size = size;
        e.Offset = offset;
        e.TypeName = FileTypeName(e.Name);
        e.TypeCode = FileTypeCode(e.Name);
        return;
    }
}

bool THogFile::Analyse()
{
    // Gallery test on the file's own name: folders often hold dots here.
    std::string own = FileNamePart(FileName);
    size_t dot = own.find('.');
    GalleryOpen = SameName(dot == std::string::npos ? own.substr(0, 4) : own.substr(dot, 4), ".TKG");

    std::optional<TFile> file;
    try {
        file = Open();
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }
    if (!file) {
        Feedback().Error("Error during THogFile.Analyse calling THogFile.Open");
        return false;
    }
    try {
        char signature[3] = {};
        if (file->ReadAt(0, signature, 3) < 3) {
            Feedback().Error(ReaderError);
            return true;
        }
        if (std::memcmp(signature, "DHF", 3) != 0) {
            std::string shown(signature, 3);
            shown = shown.substr(0, shown.find('\0'));
            Feedback().Error("Not a HOG file. (" + shown + " != DHF)");
            return false;
        }
        const int64_t fileSize = file->Size();
        if (fileSize > MaxArchiveSize) {
            Feedback().Error("The file " + FileName +
                               " is 2 GB or larger, more than a HOG file can describe.\nIt is not opened.");
            return false;
        }

        Count = 0;
        Feedback().SetGaugeMax(100);
        Feedback().SetGauge(0);
        Feedback().ShowGauge(true);
        Feedback().ProcessEvents();
        int64_t pos = 3;
        while (pos < fileSize) {
            Feedback().SetGauge(GaugePercent(pos, fileSize));
            unsigned char header[HeaderSize];
            if (file->ReadAt(pos, header, HeaderSize) < static_cast<size_t>(HeaderSize)) {
                Feedback().Error(ReaderError);
                break;
            }
            const int32_t size = ReadInt32(header + NameFieldSize);
            if (size < 0) {
                // A negative size would walk backwards; the rest of the file cannot be read.
                Feedback().Error(ReaderError);
                break;
            }
            const int64_t dataOffset = pos + HeaderSize;
            if (Count < MaxEntries) {
                AddEntry(NameFromField(reinterpret_cast<const char*>(header)), size,
                         static_cast<int32_t>(dataOffset));
            } else {
                if (Overflow == 0)
                    OverflowStart = pos;
                ++Overflow;
                OverflowEnd = dataOffset + size;
            }
            pos = dataOffset + size;
        }
        Feedback().ShowGauge(false);
        return true;
    } catch (const TFileError& e) {
        Feedback().ShowGauge(false);
        Feedback().Error(e.what());
        return true;
    }
}

bool THogFile::OpenHog(const std::string& path)
{
    if (!FileExists(path)) {
        Feedback().Error("Hog file " + path + " does not exist.");
        return false;
    }
    Feedback().SetStatus("Opening " + path + "...");
    Feedback().SetGaugeMax(100);
    Feedback().SetGauge(0);
    Feedback().ShowGauge(true);
    Feedback().ProcessEvents();
    Clear();
    FileName = path;
    bool read = Analyse();
    if (!read)
        Clear();
    Feedback().ShowGauge(false);
    Feedback().SetStatus("");
    return read;
}

std::vector<TDirectoryRow> THogFile::ShowDirectory()
{
    std::vector<TDirectoryRow> rows;
    for (int i = 1; i <= Count; ++i) {
        THogSubFile& e = Entry(i);
        if (!e.Name.empty() && e.Name[0] == StaleMarker)
            continue;
        e.TypeName = FileTypeName(e.Name);
        e.TypeCode = FileTypeCode(e.Name);
        TDirectoryRow row;
        row.Caption = AsciiLower(e.Name);
        row.SizeText = e.Size > 1024 ? std::to_string(e.Size / 1024) + "KB" : std::to_string(e.Size);
        row.TypeName = e.TypeName;
        row.ImageIndex = e.TypeCode;
        row.EntryIndex = i;
        rows.push_back(std::move(row));
    }
    return rows;
}

bool THogFile::CreateNew(const std::string& path)
{
    Clear();
    FileName = path;
    try {
        WriteFileAtomically(path, "DHF");
        return true;
    } catch (const TFileError& e) {
        Clear();
        Feedback().Error(e.what());
        return false;
    }
}

bool THogFile::AddFromStream(TFile source, const std::string& name)
{
    std::optional<TFile> archive;
    try {
        archive = Open();
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }
    if (!archive)
        return false;

    std::string entryName = FileNamePart(SpacesToUnderscores(name)).substr(0, NameFieldSize - 1);
    if (Count >= MaxEntries) {
        Feedback().Error("Cannot add " + entryName + ": the HOG file already holds " +
                           std::to_string(MaxEntries) +
                           " files, as many as its directory can list.\nNothing was added.");
        return false;
    }

    int64_t end = -1;
    bool entered = false;
    try {
        end = archive->Size();
        // An entry appended after a cut-off header, or inside data that runs past the end,
        // could never be read back.
        const int64_t directoryEnd = Overflow > 0 ? OverflowEnd
                                     : Count == 0 ? 3
                                                  : static_cast<int64_t>(Entry(Count).Offset) + Entry(Count).Size;
        if (end != directoryEnd) {
            Feedback().Error("Cannot add " + entryName + ": the HOG file " + FileName +
                               " does not end where its last entry ends (it is damaged, or it was changed "
                               "since it was read).\nNothing was added. Re-write the HOG or open it again first.");
            return false;
        }
        const int64_t size = source.Size();
        if (end + HeaderSize + size > MaxArchiveSize) {
            Feedback().Error("Cannot add " + entryName +
                               ": the HOG file would grow to 2 GB or more, more than a HOG file can "
                               "describe.\nNothing was added.");
            return false;
        }
        archive->Seek(end);
        source.Seek(0);
        archive->Write(NameField(entryName) + Int32Bytes(static_cast<int32_t>(size)));
        AddEntry(entryName, static_cast<int32_t>(size), static_cast<int32_t>(end + HeaderSize));
        entered = true;
        archive->CopyFrom(source, size);
        archive->Close();
        return true;
    } catch (const TFileError& e) {
        // Take back a half-written entry so the archive stays as it was.
        if (end >= 0) {
            try {
                archive->Truncate(end);
            } catch (const TFileError&) {
            }
        }
        if (entered) {
            Entry(Count) = THogSubFile{};
            --Count;
        }
        Feedback().Error(e.what());
        return false;
    }
}

bool THogFile::AddFile(const std::string& path)
{
    try {
        TFile source(path, TFile::Mode::Read);
        return AddFromStream(std::move(source), path);
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }
}

bool THogFile::CopyEntryTo(int index, TFile& target)
{
    if (index < 1 || index > Count)
        return false;
    try {
        std::optional<TFile> archive = Open();
        if (!archive)
            return false;
        const THogSubFile& e = Entry(index);
        archive->Seek(e.Offset);
        target.CopyFrom(*archive, e.Size);
        return true;
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }
}

bool THogFile::ExtractIndex(int index, const std::string& path, bool ask)
{
    if (index < 1 || index > Count)
        return false;
    // Creating the destination would empty the archive it is read from.
    struct stat target {}, self {};
    if (::stat(path.c_str(), &target) == 0 && ::stat(FileName.c_str(), &self) == 0 &&
        target.st_dev == self.st_dev && target.st_ino == self.st_ino) {
        Feedback().Error("The file " + path + " is the HOG file itself.\nAn entry cannot be extracted over it.");
        return false;
    }
    if (ask && FileExists(path) &&
        !Feedback().AskYesNo("The file " + path + " already exists.  Do you want to overwrite it?"))
        return false;
    try {
        TFile out(path, TFile::Mode::Create);
        if (!CopyEntryTo(index, out))
            return false;
        out.Close();
        return true;
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }
}

bool THogFile::ExtractFile(const std::string& name, const std::string& path, bool ask)
{
    return ExtractIndex(IndexOf(name), path, ask);
}

bool THogFile::WriteNameField(int index, const std::string& bytes)
{
    try {
        std::optional<TFile> archive = Open();
        if (!archive)
            return false;
        archive->Seek(Entry(index).Offset - HeaderSize);
        archive->Write(bytes);
        archive->Close();
        return true;
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }
}

bool THogFile::RenameIndex(int index, const std::string& newName)
{
    if (index < 1 || index > Count || !WriteNameField(index, NameField(newName)))
        return false;
    Entry(index).Name = newName.substr(0, NameFieldSize);
    return true;
}

bool THogFile::RenameEntry(const std::string& oldName, const std::string& newName)
{
    return RenameIndex(IndexOf(oldName), newName);
}

bool THogFile::DeleteIndex(int index)
{
    if (index < 1 || index > Count || !WriteNameField(index, std::string(1, StaleMarker)))
        return false;
    THogSubFile& e = Entry(index);
    if (e.Name.empty())
        e.Name = std::string(1, StaleMarker);
    else
        e.Name[0] = StaleMarker;
    // Older deleted copies of the same name get collision names, in memory only.
    for (int i = 1; i <= Count; ++i) {
        if (i == index || !SameName(Entry(i).Name, e.Name))
            continue;
        Entry(i).Name = std::string(1, StaleMarker) + "UND" + std::to_string(ProgramRandom().Next(9999)) + ".TMP";
    }
    return true;
}

bool THogFile::DeleteEntry(const std::string& name)
{
    return DeleteIndex(IndexOf(name));
}

bool THogFile::ConfirmStale()
{
    if (!HasStaleEntries())
        return true;
    return Feedback().AskOkCancel(
        "Warning!  There are stale files in this HOG.\n"
        "This may be because you deleted files, or because Tarkun has created temporary files\n"
        "as a result of some action or feature you used.  The HOG must be re-written before you use it in "
        "Descent.\n"
        "Re-Writing a HOG will also save space.  Click OK to ignore.");
}

std::vector<std::string> DeletedEntryNames(const THogFile& hog)
{
    std::vector<std::string> names;
    for (int i = 1; i <= hog.Count; ++i) {
        const std::string& name = hog.Entry(i).Name;
        if (name.empty() || name[0] != StaleMarker)
            continue;
        if (AsciiUpper(name.substr(1, 3)) == "UND")
            continue;
        names.push_back(name);
    }
    return names;
}

std::string UndeletePrompt(const std::string& selectedName)
{
    return "Rename " + selectedName + " without the " + std::string(1, StaleMarker) + ".";
}

} // namespace tarkun
