/*
 * Keeps a directory of a HOG archive in memory and carries out reading, adding, renaming,
 * deleting, extracting and repairing against the file on disk. An archive is the signature "DHF"
 * followed by entries, each a 13-byte name, a 4-byte little-endian size and the data; Analyse
 * walks these headers and fills the directory. Analyse also records the file's identity in Seen,
 * and later operations compare the file with it before they rely on stored offsets. Where that
 * comparison finds a difference, the archive is read again and the operation gives up, because its
 * index or offset may no longer fit. Changes to the file go through a counted write lock and end
 * with RecordWrite or a new Analyse, so that the object's own writes are not taken for somebody
 * else's.
 */
#include "hog/THogFile.h"

#include "common/NameCodec.h"
#include "common/TRandom.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace tarkun {

// One flag for the whole program: each Analyse sets it from the name of the file it is given, so
// with several THogFile objects the last one analysed decides.
bool GalleryOpen = false;

const char* const ReaderError = "Reader error: read too few bytes.\nTHogFile.Analyse";
const char* const ChangedOutsideMessage = "The archive was changed by another program and has been read again.";

std::string NameFromField(const char* field)
{
    // A name that fills all 13 bytes has no NUL after it, so the length is bounded by the field as
    // well as by the first NUL.
    size_t n = 0;
    while (n < static_cast<size_t>(NameFieldSize) && field[n] != '\0')
        ++n;
    return std::string(field, n);
}

int32_t ReadInt32(const unsigned char* p)
{
    // Built byte by byte, so the result does not depend on the machine's byte order: 2C 01 00 00
    // gives 300. A set top bit makes the value negative, and the callers that walk headers stop
    // there.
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
    // The counterpart of ReadInt32, lowest byte first. The shifts are done on the unsigned value,
    // so no sign bit is dragged in.
    auto v = static_cast<uint32_t>(value);
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

} // namespace

int GaugePercent(int64_t part, int64_t whole)
{
    // An empty whole gives 0 here and so cannot lead to a division by zero below.
    if (whole <= 0)
        return 0;
    // Halves away from zero, in integers (the same as rounding part * 100.0 / whole).
    if (part < 0)
        return -GaugePercent(-part, whole);
    // Adding half the divisor before dividing does the rounding: 1 of 3 is 203 / 6 = 33, 2 of 3 is
    // 403 / 6 = 67, and 1 of 200 is 400 / 400 = 1.
    return static_cast<int>((part * 200 + whole) / (2 * whole));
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
    // Only slots that hold something are reset. The lock members are left alone, so an archive can
    // be cleared and analysed again while its write lock is held. FileName is emptied at the end,
    // which is why callers that read the same file again save the path first.
    for (auto& e : Entries)
        if (e.Offset != 0 || e.Size != 0 || e.TypeCode != 0 || !e.Name.empty() || !e.TypeName.empty() ||
            !e.StoredName.empty())
            e = THogSubFile{};
    Count = 0;
    Overflow = 0;
    OverflowStart = OverflowEnd = 0;
    Seen = TFileIdentity{};
    FileSize = WholeEnd = 0;
    CutEntry = 0;
    CutEntryName.clear();
    CutEntryHave = CutEntrySize = 0;
    NegativeSizeAt = 0;
    NegativeSizeName.clear();
    FileName.clear();
}

namespace {

std::string ReadOnlyHint(const TFileError& e)
{
    // Only the codes that mean missing permission or a read-only file system get the longer
    // explanation; other errors pass through with their own text.
    if (e.Code() == EACCES || e.Code() == EPERM || e.Code() == EROFS)
        return std::string(e.what()) +
               "\nHOG files are opened for reading and writing, so a read-only file "
               "cannot be opened. Make it writable, or work on a copy.";
    return e.what();
}

void RefuseIrregular(const TFile& file)
{
    // Reported as EINVAL, so ReadOnlyHint adds no advice about permissions to it.
    if (!file.IsRegular())
        throw TFileError("The file " + file.Path() +
                             " is not a regular file (it is a folder, a FIFO or a device).\nIt is not used as a HOG file.",
                         EINVAL);
}

} // namespace

std::optional<TFile> THogFile::Open()
{
    // There are two ways to fail: a missing file is reported here and gives nullopt, while other
    // failures are thrown for the caller to report. A caller that gets nullopt need not explain
    // the missing file again.
    if (!FileExists(FileName)) {
        Feedback().Error("File " + FileName + " does not exist.\nTHogFile.Open");
        return std::nullopt;
    }
    try {
        TFile file(FileName, TFile::Mode::ReadWrite);
        RefuseIrregular(file);
        return file;
    } catch (const TFileError& e) {
        throw TFileError(ReadOnlyHint(e), e.Code());
    }
}

std::optional<TFile> THogFile::OpenForReading(TFile::Mode mode)
{
    if (!FileExists(FileName)) {
        Feedback().Error("File " + FileName + " does not exist.\nTHogFile.Open");
        return std::nullopt;
    }
    try {
        // The write lock this object holds already keeps other writers out.
        TFile file = lockDepth_ > 0 ? TFile(FileName, mode) : OpenLocked(FileName, mode, false);
        // The check is made on the opened file and not on the path, so it holds for the very file
        // that is returned. A shared lock taken above lasts as long as that TFile.
        RefuseIrregular(file);
        return file;
    } catch (const TFileError& e) {
        throw TFileError(ReadOnlyHint(e), e.Code());
    }
}

THogFile::TWriteLock::TWriteLock(THogFile& hog, bool check) : hog_(hog)
{
    // Only the outermost guard opens and locks the file; nested ones raise the count and share
    // locked_. When opening fails the error has been shown and held_ stays unset, so the caller
    // only has to test the guard and leave.
    if (hog_.lockDepth_ == 0) {
        if (!FileExists(hog_.FileName)) {
            hog_.Feedback().Error("File " + hog_.FileName + " does not exist.\nTHogFile.Open");
            return;
        }
        try {
            TFile file = OpenLocked(hog_.FileName, TFile::Mode::ReadWrite, true);
            RefuseIrregular(file);
            hog_.locked_ = std::move(file);
        } catch (const TFileError& e) {
            hog_.Feedback().Error(ReadOnlyHint(e));
            return;
        }
    }
    // The count goes up before the identity check because ReadAgainChanged ends in Analyse, which
    // reads locked_ only while lockDepth_ is above zero. With the count still at zero it would try
    // to open and lock the path a second time.
    ++hog_.lockDepth_;
    held_ = true;
    // With no known identity there is nothing to compare, and the lock is simply held.
    if (!check || !hog_.Seen.Known())
        return;
    // An identity that cannot be read counts as a change: reading the directory again is preferred
    // to writing at offsets nobody could confirm.
    bool same = false;
    try {
        same = IdentityOf(*hog_.locked_) == hog_.Seen;
    } catch (const TFileError& e) {
        hog_.Feedback().Error(e.what());
        same = false;
    }
    if (!same) {
        // The directory is new now, so an index or offset the caller brought along may mean
        // another entry. The guard therefore reports failure although the lock was obtained, and
        // gives its count back here because the destructor does nothing once held_ is false.
        hog_.ReadAgainChanged();
        held_ = false;
        if (--hog_.lockDepth_ == 0)
            hog_.locked_.reset();
    }
}

THogFile::TWriteLock::~TWriteLock()
{
    // A guard that failed did not keep its count, so only one that holds the lock lowers it; the
    // file is let go when the last holder leaves.
    if (held_ && --hog_.lockDepth_ == 0)
        hog_.locked_.reset();
}

bool THogFile::HoldWriteLock()
{
    // Taken without the identity check, so a changed archive is not read again here. The guard
    // raises the count to at least 1, the line below adds one more, and the guard's end takes only
    // its own away.
    TWriteLock lock(*this, false);
    if (!lock)
        return false;
    ++lockDepth_; // kept past the guard's end until ReleaseWriteLock
    return true;
}

void THogFile::ReleaseWriteLock()
{
    // A call without a matching HoldWriteLock at depth zero does nothing.
    if (lockDepth_ > 0 && --lockDepth_ == 0)
        locked_.reset();
}

void THogFile::RecordWrite(TFile& file)
{
    // Must be worked out before FileSize changes. A whole archive of 100 bytes that gains 37 ends
    // with both values at 137; one whose whole part ended at 80 of 100 keeps WholeEnd at 80 and
    // still counts the rest as unread.
    const bool whole = WholeEnd == FileSize;
    Seen = IdentityOf(file);
    FileSize = Seen.Size;
    if (whole)
        WholeEnd = FileSize;
}

void THogFile::AdoptReplacedFile()
{
    try {
        // After a replacement locked_ still refers to the old file, which no longer has the name.
        // The new file is locked before the assignment lets go of the old one.
        if (lockDepth_ > 0)
            locked_ = OpenLocked(FileName, TFile::Mode::ReadWrite, true, false);
        // No headers are walked here: the directory in memory stays as the caller left it and must
        // already describe the new file. Only identity and sizes are taken over, and the file
        // counts as whole.
        if (std::optional<TFileIdentity> now = IdentityOfPath(FileName)) {
            Seen = *now;
            FileSize = WholeEnd = now->Size;
            CutEntry = 0;
        }
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
    }
}

void THogFile::ReadAgainChanged()
{
    // Clear empties FileName, and Analyse needs it to find the file again.
    const std::string path = FileName;
    Clear();
    FileName = path;
    Analyse();
    // Set after the new reading and whatever its outcome, so the flag tells that old indexes are
    // void, not that the archive could be read.
    ChangedOutside = true;
    Feedback().Warning(ChangedOutsideMessage);
}

bool EntryHeaderMatches(TFile& file, const THogSubFile& entry)
{
    // The comparison uses StoredName, the name as it stands on disk, because Name can differ from
    // it: DeleteIndex gives older deleted entries new names in memory only. An offset below the
    // header size, such as the 0 of an unused slot, would put the header before the file's start
    // and is refused first.
    unsigned char header[HeaderSize];
    if (entry.Offset < HeaderSize ||
        file.ReadAt(entry.Offset - HeaderSize, header, HeaderSize) < static_cast<size_t>(HeaderSize))
        return false;
    return NameFromField(reinterpret_cast<const char*>(header)) == entry.StoredName &&
           ReadInt32(header + NameFieldSize) == entry.Size;
}

std::optional<TFile> THogFile::OpenEntry(int index)
{
    // IndexOf gives -1 for an unknown name, which ends here without a message.
    if (index < 1 || index > Count)
        return std::nullopt;
    return OpenEntry(Entry(index));
}

std::optional<TFile> THogFile::OpenEntry(const THogSubFile& entry)
{
    const THogSubFile e = entry; // a re-read below replaces the directory
    try {
        std::optional<TFile> file = OpenForReading(TFile::Mode::Read);
        if (!file)
            return std::nullopt;
        // The identity tells whether the file changed as a whole; the header check then confirms
        // this one entry, and is the only check when no identity is known. The file is closed
        // before the new reading, which opens the path itself.
        if ((Seen.Known() && IdentityOf(*file) != Seen) || !EntryHeaderMatches(*file, e)) {
            file.reset();
            ReadAgainChanged();
            return std::nullopt;
        }
        // How much of the data is really there. With data at offset 1000, a size of 500 and a file
        // of 1200 bytes, have is 200 and the entry is refused. An offset past the end would give a
        // negative number, so it is raised to 0.
        const int64_t have = std::max<int64_t>(0, file->Size() - e.Offset);
        if (have < e.Size) {
            Feedback().Error("The entry " + e.Name + " is cut off: the HOG file " + FileName + " ends after " +
                             std::to_string(have) + " of its " + std::to_string(e.Size) +
                             " bytes.\nIt cannot be read.");
            return std::nullopt;
        }
        // The caller gets the file placed at the first data byte and must read only the entry's
        // size; the next entry's header follows directly.
        file->Seek(e.Offset);
        return file;
    } catch (const TFileError& err) {
        Feedback().Error(err.what());
        return std::nullopt;
    }
}

std::optional<std::vector<THogSubFile>> THogFile::OverflowEntries()
{
    // An empty list means there are no entries beyond the directory; nullopt means they could not
    // be read, or that the archive had changed and was read again.
    std::vector<THogSubFile> found;
    if (Overflow == 0)
        return found;
    try {
        std::optional<TFile> file = OpenForReading(TFile::Mode::Read);
        if (!file)
            return std::nullopt;
        if (Seen.Known() && IdentityOf(*file) != Seen) {
            file.reset();
            ReadAgainChanged();
            return std::nullopt;
        }
        int64_t pos = OverflowStart;
        // OverflowEnd is taken from the sizes in the headers and can lie past the file's end when
        // the last entry is cut. Such an entry is still listed if its header is whole; OpenEntry
        // refuses it later.
        const int64_t end = std::min<int64_t>(OverflowEnd, FileSize);
        while (pos + HeaderSize <= end) {
            unsigned char header[HeaderSize];
            if (file->ReadAt(pos, header, HeaderSize) < static_cast<size_t>(HeaderSize))
                break;
            THogSubFile e;
            e.StoredName = e.Name = NameFromField(reinterpret_cast<const char*>(header));
            e.Size = ReadInt32(header + NameFieldSize);
            e.Offset = static_cast<int32_t>(pos + HeaderSize);
            e.TypeName = FileTypeName(e.Name);
            e.TypeCode = FileTypeCode(e.Name);
            // A negative size would move pos backwards and could repeat the walk without end. A
            // size of 0 is fine, since pos still moves on by the header.
            if (e.Size < 0)
                break;
            found.push_back(e);
            pos = e.Offset + static_cast<int64_t>(e.Size);
        }
        return found;
    } catch (const TFileError& err) {
        Feedback().Error(err.what());
        return std::nullopt;
    }
}

THogFile::TRecheck THogFile::ReadAgainIfChanged()
{
    // While this object holds the write lock its own changes are under way, and an identity that
    // differs from Seen would mean nothing.
    if (!IsOpen() || lockDepth_ > 0 || !Seen.Known())
        return TRecheck::Same;
    const std::optional<TFileIdentity> now = IdentityOfPath(FileName);
    if (!now)
        return TRecheck::Busy; // being replaced, or gone: look again later
    if (*now == Seen)
        return TRecheck::Same;
    try {
        // Only a probe: the opened file is a temporary, so its lock is gone at the end of the
        // statement. A writer still at work shows as EWOULDBLOCK, and because Seen is left alone
        // the next call notices the difference again. Other errors are passed over, since Analyse
        // below meets and reports them.
        OpenLocked(FileName, TFile::Mode::ReadWrite, false, false);
    } catch (const TFileError& e) {
        if (e.Code() == EWOULDBLOCK)
            return TRecheck::Busy;
    }
    const std::string path = FileName;
    Clear();
    FileName = path;
    return Analyse() ? TRecheck::ReadAgain : TRecheck::Failed;
}

std::string THogFile::DamageText() const
{
    // With no whole entry before it, the cut entry is the file's only one.
    const bool noWholeEntry = WholeEnd <= 3;
    // The order of the tests matters, because the last two texts fit just the remaining case: too
    // few bytes at the end for a header. CutEntry is -1 for a cut entry beyond the directory, so
    // the test is for nonzero and not for a valid index.
    if (CutEntry != 0)
        return std::string(noWholeEntry ? "its only entry, " : "its last entry, ") + CutEntryName + ", is cut off: the file ends after " +
               std::to_string(CutEntryHave) + " of its " + std::to_string(CutEntrySize) + " bytes";
    if (NegativeSizeAt != 0)
        return "the entry header at offset " + std::to_string(NegativeSizeAt) + " (" + NegativeSizeName +
               ") gives a negative size, so the " + Counted(FileSize - WholeEnd, "byte", "bytes") +
               " from there on cannot be read";
    if (FileSize - WholeEnd == 1)
        return "its last byte (at offset " + std::to_string(WholeEnd) + ") is not a whole entry";
    return "its last " + std::to_string(FileSize - WholeEnd) + " bytes (from offset " + std::to_string(WholeEnd) +
           ") are not a whole entry";
}

std::string THogFile::RepairLossText() const
{
    // Counted from the start of the damaged entry's header: a header at 100 in a file of 150 bytes
    // makes 50 bytes lost, 17 of header and 33 of data.
    const std::string bytes = Counted(FileSize - WholeEnd, "byte", "bytes");
    std::string lost = CutEntry != 0         ? "the cut entry " + CutEntryName + " (" + bytes + " with its header) is lost"
                       : NegativeSizeAt != 0 ? "those " + bytes + ", with any entries they hold, are lost"
                                             : (FileSize - WholeEnd == 1 ? "that byte is lost" : "those " + bytes + " are lost");
    if (WholeEnd <= 3)
        return "Repairing cuts the file back to its signature (offset " + std::to_string(WholeEnd) + "): " + lost +
               "; the archive is left with no entries.";
    return "Repairing cuts the file back to the end of its last whole entry (offset " + std::to_string(WholeEnd) +
           "): " + lost + "; every whole entry stays.";
}

bool THogFile::Repair()
{
    // The guard also checks that the file is still the one analysed; WholeEnd of another state
    // would cut it at the wrong place.
    TWriteLock lock(*this);
    if (!lock)
        return false;
    return RepairLocked();
}

bool THogFile::RepairLocked()
{
    // Needs the write lock to be held already, since it works on locked_. An undamaged archive is
    // a success with nothing written.
    if (!IsDamaged())
        return true;
    try {
        // Cutting at WholeEnd removes the damaged entry together with its header. That entry may
        // already be in the directory, so the file is analysed again below instead of correcting
        // the counts by hand.
        locked_->Truncate(WholeEnd);
        locked_->Sync();
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }
    const std::string path = FileName;
    Clear();
    FileName = path;
    return Analyse();
}

bool THogFile::OfferRepair(const std::string& refused)
{
    const std::string damage = "The HOG file " + FileName + " is damaged: " + DamageText() + ".";
    // True means the archive has been repaired and read again, so the caller may carry on, but
    // with a new directory: references and values taken from it earlier must be fetched afresh. On
    // refusal the user is told what a repair would cost.
    if (OfferRepairs && Feedback().AskYesNo(refused + "\n" + damage + "\n" + RepairLossText() + "\nRepair it now?"))
        return RepairLocked();
    Feedback().Error(refused + "\n" + damage + "\nNothing was written. Repair the HOG file first: " + RepairLossText());
    return false;
}

int THogFile::IndexOf(const std::string& name) const
{
    // The first match in directory order wins, without regard to case or outer blanks. Entries
    // beyond the directory's limit are not searched.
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
        // Offset 0 marks a free slot. A real entry cannot have it, because the earliest data lies
        // at 20, after the 3-byte signature and a 17-byte header.
        if (e.Offset != 0)
            continue;
        ++Count;
        // Name and StoredName start out equal; later they part when a name is changed in memory
        // only.
        e.Name = name.substr(0, NameFieldSize);
        e.StoredName = e.Name;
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
    // The first dot counts: "MINE.TKG" is a gallery, while "A.B.TKG" compares ".B.T" and is not.
    size_t dot = own.find('.');
    GalleryOpen = SameName(dot == std::string::npos ? own.substr(0, 4) : own.substr(dot, 4), ".TKG");

    // Under this object's write lock the locked file is read; otherwise a shared lock keeps
    // writers out while the headers are walked.
    std::optional<TFile> opened;
    try {
        if (lockDepth_ == 0)
            opened = OpenForReading(TFile::Mode::ReadWrite);
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }
    if (lockDepth_ == 0 && !opened) {
        Feedback().Error("Error during THogFile.Analyse calling THogFile.Open");
        return false;
    }
    TFile& file = lockDepth_ > 0 ? *locked_ : *opened;
    try {
        // Taken before the walk and compared again after it, so that a directory put together from
        // two states of the file is not kept.
        const TFileIdentity before = IdentityOf(file);
        Seen = before;
        FileSize = WholeEnd = before.Size;
        char signature[3] = {};
        // A file too short for the signature is warned about but not refused; it stays the current
        // archive, without entries.
        if (file.ReadAt(0, signature, 3) < 3) {
            Feedback().Warning(ReaderError);
            return true;
        }
        if (std::memcmp(signature, "DHF", 3) != 0) {
            std::string shown(signature, 3);
            // Cut at the first NUL so that a binary file's bytes do not end the message early.
            shown = shown.substr(0, shown.find('\0'));
            Feedback().Error("Not a HOG file. (" + shown + " != DHF)");
            // Without this the refused file would pass as the one that was read.
            Seen = TFileIdentity{};
            return false;
        }
        const int64_t fileSize = before.Size;
        // Offsets are stored as signed 32-bit numbers. Refusing larger files here is what makes
        // the narrowing of dataOffset below lossless, because the header it follows was read from
        // within the file.
        if (fileSize > MaxArchiveSize) {
            Feedback().Error("The file " + FileName +
                               " is 2 GB or larger, more than a HOG file can describe.\nIt is not opened.");
            Seen = TFileIdentity{};
            return false;
        }

        Count = 0;
        Feedback().SetGaugeMax(100);
        Feedback().SetGauge(0);
        Feedback().ShowGauge(true);
        Feedback().ProcessEvents();
        // The walk steps from header to header. An entry of 10 bytes at 3 has its data at 20 and
        // the next header at 30, and WholeEnd moves to 30 once that data proves complete.
        int64_t pos = 3;
        WholeEnd = 3;
        bool cutHeader = false;
        while (pos < fileSize) {
            Feedback().SetGauge(GaugePercent(pos, fileSize));
            unsigned char header[HeaderSize];
            // Fewer than 17 bytes are left. WholeEnd stays at pos, so the remainder is what
            // DamageText describes and a repair removes.
            if (file.ReadAt(pos, header, HeaderSize) < static_cast<size_t>(HeaderSize)) {
                cutHeader = true;
                break;
            }
            const int32_t size = ReadInt32(header + NameFieldSize);
            const std::string name = NameFromField(reinterpret_cast<const char*>(header));
            if (size < 0) {
                // A negative size would walk backwards; the rest of the file cannot be read.
                NegativeSizeAt = pos;
                NegativeSizeName = name;
                break;
            }
            const int64_t dataOffset = pos + HeaderSize;
            // Entries past the limit are only counted, with the range they cover; OverflowEntries
            // walks that range again when they are needed.
            if (Count < MaxEntries) {
                AddEntry(name, size, static_cast<int32_t>(dataOffset));
            } else {
                if (Overflow == 0)
                    OverflowStart = pos;
                ++Overflow;
                // Computed in 64 bits. For a cut entry it points past the end of the file.
                OverflowEnd = dataOffset + size;
            }
            if (dataOffset + size > fileSize) {
                // The end of the file cuts this entry's data: what a write broken off leaves.
                CutEntry = Overflow > 0 ? -1 : Count;
                CutEntryName = name;
                CutEntryHave = fileSize - dataOffset;
                CutEntrySize = size;
                // The cut entry has been added above and so appears in the listing, but WholeEnd
                // still points at its header, where a repair would cut.
                break;
            }
            pos = dataOffset + size;
            WholeEnd = pos;
        }
        // Writers that take no lock can still change the file under the reader.
        if (IdentityOf(file) != before)
            throw TFileError("The file " + FileName + " changed while it was read.\nIt was not read; open it again.");
        Feedback().ShowGauge(false);
        if (cutHeader)
            Feedback().Warning(ReaderError);
        if (CutEntry != 0 || NegativeSizeAt != 0)
            Feedback().Warning("The HOG file " + FileName + " is damaged: " + DamageText() +
                               (WholeEnd <= 3 ? ".\nThere is no whole entry before it. " : ".\nThe entries before it are whole. ") +
                               RepairLossText());
        return true;
    } catch (const TFileError& e) {
        Feedback().ShowGauge(false);
        Feedback().Error(e.what());
        // A directory that was only partly read is thrown away. The name is kept so that the
        // archive can be tried again.
        const std::string path = FileName;
        Clear();
        FileName = path;
        return false;
    }
}

bool THogFile::OpenHog(const std::string& path)
{
    // Tested before Clear, so a wrong path leaves the archive that is open now untouched.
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
    // After a failure the object holds nothing, not even the path that Analyse keeps for a second
    // try.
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
        // Deleted entries are skipped, so a row's place in the list is not its entry number;
        // EntryIndex below carries the number that the other methods take.
        if (!e.Name.empty() && e.Name[0] == StaleMarker)
            continue;
        // Worked out again because RenameIndex changes the name and leaves the type as it was.
        e.TypeName = FileTypeName(e.Name);
        e.TypeCode = FileTypeCode(e.Name);
        TDirectoryRow row;
        row.Caption = AsciiLower(e.Name);
        // Whole kilobytes, rounded down, and only above 1024: 1024 is shown as "1024" and 2047 as
        // "1KB".
        row.SizeText = e.Size > 1024 ? std::to_string(e.Size / 1024) + "KB" : std::to_string(e.Size);
        row.TypeName = e.TypeName;
        // The end of the file cuts this one's data: said where the size is read.
        if (i == CutEntry)
            row.TypeName += " (cut off: " + std::to_string(CutEntryHave) + " of " + std::to_string(CutEntrySize) +
                            " bytes)";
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
        // A file being replaced is first had to ourselves: its writer finishes first.
        std::optional<TFile> old;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            // Only a file locked by somebody else stops the creation. Other failures to open it
            // are passed over and the write below decides. The lock lives in old until the end of
            // the try block, so it also covers the replacement.
            try {
                old = OpenLocked(path, TFile::Mode::Read, true);
            } catch (const TFileError& e) {
                if (e.Code() == EWOULDBLOCK)
                    throw;
            }
        }
        WriteFileAtomically(path, "DHF");
        if (std::optional<TFileIdentity> made = IdentityOfPath(path))
            Seen = *made;
        // Just the signature: the first entry added will have its header at 3.
        FileSize = WholeEnd = 3;
        return true;
    } catch (const TFileError& e) {
        Clear();
        Feedback().Error(e.what());
        return false;
    }
}

bool THogFile::AddFromStream(TFile source, const std::string& name)
{
    // Both callbacks run inside AddEntryFrom, after the archive is locked. What they throw is
    // caught and reported there, and anything already appended is taken back.
    return AddEntryFrom(
        name,
        [&] {
            if (!source.IsRegular())
                throw TFileError("The file " + source.Path() + " is not a regular file.\nIt cannot be added.", EINVAL);
            return source.Size();
        },
        [&](TFile& archive, int64_t size) {
            // Copies from the beginning wherever the source's position was, since the size given
            // is that of the whole file.
            source.Seek(0);
            archive.CopyFrom(source, size);
        });
}

bool THogFile::AddEntryFrom(const std::string& name, const std::function<int64_t()>& size,
                            const std::function<void(TFile& archive, int64_t size)>& writeData)
{
    TWriteLock lock(*this);
    if (!lock)
        return false;
    TFile& archive = lock.File();

    // Cut to 12 characters so that the 13-byte field still ends with a NUL: "my level file.rdl"
    // becomes "my_level_fil".
    std::string entryName = FileNamePart(SpacesToUnderscores(name)).substr(0, NameFieldSize - 1);
    if (Count >= MaxEntries) {
        Feedback().Error("Cannot add " + entryName + ": the HOG file already holds " +
                           std::to_string(MaxEntries) +
                           " files, as many as its directory can list.\nNothing was added.");
        return false;
    }

    // These two tell the handler how far things got: an end of -1 means the archive's length was
    // not yet read and nothing was appended, and entered means the directory already has the new
    // entry.
    int64_t end = -1;
    bool entered = false;
    try {
        // An entry appended after a cut-off header, or inside data that runs past the end,
        // could never be read back.
        if (IsDamaged() && !OfferRepair("Cannot add " + entryName + "."))
            return false;
        end = archive.Size();
        // Where the last known entry ends, or the signature if there is none: data at 20 with 10
        // bytes gives 30. A new header must start exactly there, because a reader finds entries
        // only by adding up the sizes before them.
        const int64_t directoryEnd = Overflow > 0 ? OverflowEnd
                                     : Count == 0 ? 3
                                                  : static_cast<int64_t>(Entry(Count).Offset) + Entry(Count).Size;
        if (end != directoryEnd) {
            Feedback().Error("Cannot add " + entryName + ": the HOG file " + FileName +
                             " does not end where its last entry ends (it is damaged, or it was changed "
                             "since it was read).\nNothing was added. Re-write the HOG or open it again first.");
            return false;
        }
        const int64_t dataSize = size();
        // Summed in 64 bits before anything is written, which keeps the casts of size and offset
        // below within their range.
        if (end + HeaderSize + dataSize > MaxArchiveSize) {
            Feedback().Error("Cannot add " + entryName +
                             ": the HOG file would grow to 2 GB or more, more than a HOG file can "
                             "describe.\nNothing was added.");
            return false;
        }
        archive.Seek(end);
        // The header goes out first with the size promised by the callback, and the position test
        // after writeData holds the callback to it. A byte more or less would shift every later
        // header.
        archive.Write(NameField(entryName) + Int32Bytes(static_cast<int32_t>(dataSize)));
        AddEntry(entryName, static_cast<int32_t>(dataSize), static_cast<int32_t>(end + HeaderSize));
        entered = true;
        writeData(archive, dataSize);
        if (archive.Position() != end + HeaderSize + dataSize)
            throw TFileError("Stream write error in " + FileName +
                             ".\nThe entry's data did not come out at its stated size.");
        // Takes over the new identity and size; otherwise the next operation would see this write
        // as a change from outside.
        RecordWrite(archive);
        return true;
    } catch (const TFileError& e) {
        // Take back a half-written entry so the archive stays as it was.
        if (end >= 0) {
            // An error while cutting back is passed over, because the message shown should be the
            // first one, which says why the adding failed.
            try {
                archive.Truncate(end);
                RecordWrite(archive);
            } catch (const TFileError&) {
            }
        }
        if (entered) {
            // The whole slot is reset, not just the count lowered: AddEntry takes only slots whose
            // offset is 0 and would pass this one by.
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
        // The source is handed over and closes with the call, whether the adding worked or not.
        return AddFromStream(std::move(source), EntryNameForFile(path));
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }
}

bool THogFile::CopyEntryTo(int index, TFile& target)
{
    if (index < 1 || index > Count)
        return false;
    return CopyEntryTo(Entry(index), target);
}

bool THogFile::CopyEntryTo(const THogSubFile& entry, TFile& target)
{
    const int32_t size = entry.Size;
    std::optional<TFile> archive = OpenEntry(entry);
    if (!archive)
        return false;
    try {
        // OpenEntry has checked that all the bytes are there and left the position at the first of
        // them. The data is written at the target's current position.
        target.CopyFrom(*archive, size);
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
    // A session for a single entry. For many entries a caller keeps one TExtraction, so the open
    // archive, the copier and what was learnt about the file system are used again.
    TExtraction session(*this);
    return ExtractWith(session, Entry(index), path, ask);
}

bool THogFile::ExtractEntry(const THogSubFile& entry, const std::string& path, bool ask)
{
    TExtraction session(*this);
    return ExtractWith(session, entry, path, ask);
}

bool THogFile::TExtraction::Extract(int index, const std::string& path, bool ask)
{
    if (index < 1 || index > hog_.Count)
        return false;
    return hog_.ExtractWith(*this, hog_.Entry(index), path, ask);
}

bool THogFile::TExtraction::Extract(const THogSubFile& entry, const std::string& path, bool ask)
{
    return hog_.ExtractWith(*this, entry, path, ask);
}

namespace {

mode_t NewFileMode()
{
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

TFile* THogFile::PrepareEntry(TExtraction& session, const THogSubFile& entry)
{
    const THogSubFile e = entry; // a re-read below replaces the directory
    try {
        // The archive is opened for the session's first entry and stays open, with its shared
        // lock, for the following ones. The pointer returned belongs to the session and is valid
        // until archive_ is reset.
        if (!session.archive_) {
            std::optional<TFile> file = OpenForReading(TFile::Mode::Read);
            if (!file)
                return nullptr;
            session.size_ = file->Size();
            session.archive_ = std::move(file);
        }
        // Still the file as it was read: another program may write into it without a lock
        // (one that puts another file at the path does not change what is read here).
        TFile& file = *session.archive_;
        // Repeated for each entry, even when the archive was open already.
        if ((Seen.Known() && IdentityOf(file) != Seen) || !EntryHeaderMatches(file, e)) {
            // Closed before the new reading, so that a later entry of this session opens the
            // archive again and does not go on with the old file.
            session.archive_.reset();
            ReadAgainChanged();
            return nullptr;
        }
        const int64_t have = std::max<int64_t>(0, session.size_ - e.Offset);
        if (have < e.Size) {
            Feedback().Error("The entry " + e.Name + " is cut off: the HOG file " + FileName + " ends after " +
                             std::to_string(have) + " of its " + std::to_string(e.Size) +
                             " bytes.\nIt cannot be read.");
            return nullptr;
        }
        // Set anew each time, because the previous entry's copy left the position elsewhere.
        file.Seek(e.Offset);
        return &file;
    } catch (const TFileError& err) {
        session.archive_.reset();
        Feedback().Error(err.what());
        return nullptr;
    }
}

bool THogFile::ExtractWith(TExtraction& session, const THogSubFile& entry, const std::string& path, bool ask)
{
    // One look at what is at path. Creating the destination would empty the archive it is
    // read from: a file there (or a link's target) must not be the archive itself.
    struct stat target {};
    // lstat looks at the link itself, so a link whose target is missing still counts as something
    // that exists.
    const bool exists = ::lstat(path.c_str(), &target) == 0;
    const bool link = exists && S_ISLNK(target.st_mode);
    if (exists && (S_ISREG(target.st_mode) || link)) {
        struct stat seen {};
        bool same = false;
        struct stat followed = target;
        if (!link || ::stat(path.c_str(), &followed) == 0) {
            // Device and inode are compared instead of the paths, so a link, a second hard link or
            // another spelling of the archive's path is recognised too. Without a known identity
            // the archive's path is looked up for the same test. A link that leads nowhere cannot
            // be the archive and skips it.
            if (Seen.Known())
                same = followed.st_dev == Seen.Device && followed.st_ino == Seen.Inode;
            else if (::stat(FileName.c_str(), &seen) == 0)
                same = followed.st_dev == seen.st_dev && followed.st_ino == seen.st_ino;
        }
        if (same) {
            Feedback().Error("The file " + path + " is the HOG file itself.\nAn entry cannot be extracted over it.");
            return false;
        }
    }
    // Only a regular file or a link is ever replaced, and never written through.
    if (exists && !S_ISREG(target.st_mode) && !link) {
        Feedback().Error("The file " + path +
                         " is not a regular file (it is a folder, a FIFO or a device).\nThe entry " + entry.Name +
                         " was not extracted to it.");
        return false;
    }
    if (ask && exists) {
        // No lock is held while the user is asked: other programs may write meanwhile.
        session.archive_.reset();
        if (!Feedback().AskYesNo("The file " + path + " already exists.  Do you want to overwrite it?"))
            return false;
    }

    const int32_t size = entry.Size;
    const int32_t offset = entry.Offset;
    // Done before anything is created, so an entry that is refused leaves no file behind at the
    // destination.
    TFile* archive = PrepareEntry(session, entry);
    if (!archive)
        return false;
    const std::string folder = FolderPart(path);
    // A new file is made without a name in the target folder and linked under its name
    // once whole: a failure or a crash leaves nothing, and a name that appeared meanwhile
    // is not replaced. One directory change, where a named temporary file takes two.
    if (!exists && session.unnamedFiles_) {
        std::optional<TFile> out = TFile::CreateUnnamed(folder, path);
        // These codes say that unnamed files are not supported, and the session stops trying.
        // After any other error this entry still gets its chance with a named file, and the next
        // one tries the unnamed way again.
        if (!out && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOSYS))
            session.unnamedFiles_ = false; // not on this file system: named files from now on
        if (out) {
            try {
                session.copier_.Copy(*archive, *out, size);
                if (out->LinkAs(path)) {
                    out->Close();
                    return true;
                }
                const int err = errno;
                // A name that appeared in the meantime ends the extraction. Other reasons mean
                // only that linking does not work here, so the entry is copied again into a named
                // file.
                if (err == EEXIST)
                    throw TFileError("Cannot create file " + path + ".\n" + std::strerror(err), err);
                session.unnamedFiles_ = false;
                archive->Seek(offset); // again, into a named file
            } catch (const TFileError& e) {
                Feedback().Error(e.what());
                return false;
            }
        }
    }
    std::string temp;
    try {
        TFile out;
        try {
            // Made in the destination's own folder, because a rename cannot cross file systems.
            out = CreateUniqueFile(folder, "." + FileNamePart(path) + ".", ".part", temp);
        } catch (const TFileError& e) {
            // Nothing was made, and the message names the file the user asked for, not the
            // temporary one.
            temp.clear();
            throw TFileError("Cannot create file " + path + ".\n" + std::strerror(e.Code()), e.Code());
        }
        try {
            // A file replaced keeps its mode (a private temporary copy stays private); a new
            // one gets the umask's, read once for the session (reading it is two calls).
            if (session.newFileMode_ < 0 && !(exists && S_ISREG(target.st_mode)))
                session.newFileMode_ = static_cast<int>(NewFileMode());
            ::fchmod(out.Descriptor(), exists && S_ISREG(target.st_mode) ? (target.st_mode & 07777)
                                                                          : static_cast<mode_t>(session.newFileMode_));
            session.copier_.Copy(*archive, out, size);
            if (exists)
                out.Sync(); // it replaces a file: the new bytes are on disk first
            out.Close();
            // A new name must stay new: what appeared there meanwhile is not replaced.
            int rc = exists ? ::rename(temp.c_str(), path.c_str())
                            : ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
            // These codes mean the kernel or the file system has no rename that refuses an
            // existing name. link also fails on an existing name and so keeps the same promise;
            // the temporary name is removed afterwards.
            if (rc != 0 && !exists && (errno == EINVAL || errno == ENOSYS)) {
                rc = ::link(temp.c_str(), path.c_str());
                if (rc == 0)
                    ::unlink(temp.c_str());
            }
            if (rc != 0) {
                // Saved first, since building the message can change errno.
                const int err = errno;
                throw TFileError("Cannot create file " + path + ".\n" + std::strerror(err), err);
            }
        } catch (...) {
            ::unlink(temp.c_str());
            // The temporary file is gone by now whatever was thrown; the outer handler reports the
            // file errors.
            throw;
        }
        return true;
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }
}

bool THogFile::ExtractFile(const std::string& name, const std::string& path, bool ask)
{
    // For an unknown name the index is -1 and the result is false, without a message.
    return ExtractIndex(IndexOf(name), path, ask);
}

bool THogFile::WriteNameField(int index, const std::string& bytes)
{
    // The guard may find the archive changed and read it again; it then fails, so an index checked
    // by the caller is not applied to the new directory.
    TWriteLock lock(*this);
    if (!lock)
        return false;
    try {
        TFile& archive = lock.File();
        // The name and size at the entry's place must still be the ones read.
        if (!EntryHeaderMatches(archive, Entry(index))) {
            ReadAgainChanged();
            return false;
        }
        // Steps back from the data to the header, for example from 20 to 3. The bytes may be fewer
        // than the field: a rename passes all 13, a deletion only the first one, and the rest of
        // the header stays as it is.
        archive.Seek(Entry(index).Offset - HeaderSize);
        archive.Write(bytes);
        RecordWrite(archive);
        return true;
    } catch (const TFileError& e) {
        Feedback().Error(e.what());
        return false;
    }
}

std::string THogFile::NameTakenText(int index, const std::string& newName) const
{
    // Compared as RenameIndex would store it, so two long names that differ only after the 13th
    // byte count as the same.
    const std::string name = newName.substr(0, NameFieldSize);
    for (int k = 1; k <= Count; ++k) {
        const std::string& other = Entry(k).Name;
        // The entry itself is skipped, which allows a change of case alone, and deleted entries do
        // not block a name. An empty result means the name is free. RenameIndex does not ask this
        // itself; a caller that wants the test makes it first.
        if (k != index && !(!other.empty() && other[0] == StaleMarker) && SameName(other, name))
            return FileName + " already holds an entry named " + Cp1252ToUtf8(other) +
                   "; two entries of one name would hide one of them. Nothing was renamed.";
    }
    return {};
}

bool THogFile::RenameIndex(int index, const std::string& newName)
{
    const std::string field = NameField(newName);
    if (index < 1 || index > Count || !WriteNameField(index, field))
        return false;
    // Memory follows only after the write succeeded, so the directory does not get ahead of the
    // disk. StoredName is taken from the written field, so that the next header check matches.
    Entry(index).Name = newName.substr(0, NameFieldSize);
    Entry(index).StoredName = NameFromField(field.data());
    return true;
}

bool THogFile::RenameEntry(const std::string& oldName, const std::string& newName)
{
    return RenameIndex(IndexOf(oldName), newName);
}

bool THogFile::DeleteIndex(int index)
{
    // Only the first byte of the name on disk is overwritten. Size and data stay in place, so the
    // walk over the headers still works and the file gets no smaller.
    if (index < 1 || index > Count || !WriteNameField(index, std::string(1, StaleMarker)))
        return false;
    THogSubFile& e = Entry(index);
    if (e.Name.empty())
        e.Name = std::string(1, StaleMarker);
    else
        e.Name[0] = StaleMarker;
    // Kept in step with the byte just written; otherwise EntryHeaderMatches would take the archive
    // for changed.
    if (e.StoredName.empty())
        e.StoredName = std::string(1, StaleMarker);
    else
        e.StoredName[0] = StaleMarker;
    // Older deleted copies of the same name get collision names, in memory only.
    for (int i = 1; i <= Count; ++i) {
        // The marker replaces the first character, so different names can meet: "AB.TXT" and
        // "CB.TXT" look alike once both are deleted. The entry just deleted keeps the readable
        // name.
        if (i == index || !SameName(Entry(i).Name, e.Name))
            continue;
        // StoredName keeps the name on disk, so the entry's header can still be matched.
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
    // OK means to go on in spite of the deleted entries, so true tells the caller to continue.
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
        // Leaves out the names DeleteIndex made up for older deleted copies; they say nothing
        // about the original name.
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
