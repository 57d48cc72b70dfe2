#pragma once
// One HOG archive: its path and a directory of at most 500 entries, read by walking the
// entry headers. Every operation opens the file, works and closes it before it returns.

#include "common/TCopier.h"
#include "common/TFeedback.h"
#include "common/TFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

constexpr char StaleMarker = '?';
constexpr int MaxEntries = 500;
constexpr int NameFieldSize = 13;
constexpr int HeaderSize = 17;

// True while the archive most recently read by Analyse is a gallery file (".TKG").
extern bool GalleryOpen;

struct THogSubFile {
    std::string Name;     // as stored, case kept, at most 13 bytes
    std::string TypeName; // FileTypeName(Name)
    int32_t Size = 0;     // data size from the header
    int32_t Offset = 0;   // file position of the first data byte; 0 = free slot
    int32_t TypeCode = 0; // FileTypeCode(Name): icon index
    std::string StoredName; // the name field on disk (collision names live only in Name)
};

// One row of the main window's file list.
struct TDirectoryRow {
    std::string Caption;  // Name in lower case
    std::string SizeText; // "1KB" style above 1024 bytes, plain digits otherwise
    std::string TypeName;
    int ImageIndex = 0;   // type code
    int EntryIndex = 0;   // 1-based directory index the row came from
};

// Re-write order choices, as the sort dialog offers them.
enum class TSortKey { ByName = 0, ByType = 1, BySize = 2, None = 3 };
enum class TSortOrder { Ascending = 0, Descending = 1 };

class THogFile {
public:
    explicit THogFile(TFeedback& feedback);
    virtual ~THogFile() = default;

    std::string FileName;
    uint16_t Count = 0;
    // Entries are 1-based: Entry(1) .. Entry(Count).
    THogSubFile& Entry(int index) { return Entries[static_cast<size_t>(index)]; }
    const THogSubFile& Entry(int index) const { return Entries[static_cast<size_t>(index)]; }
    std::array<THogSubFile, MaxEntries + 1> Entries{}; // slot 0 unused

    // Entries found in the file beyond the 500th (kept on disk, not in the directory), and
    // the byte range they fill: a re-write carries it over unchanged after the sorted ones.
    int Overflow = 0;
    int64_t OverflowStart = 0;
    int64_t OverflowEnd = 0;

    // What the last Analyse found: the file as it was (device, inode, size, modification
    // time; kept up to date by this object's own writes), its size, and where its last whole
    // entry ends. Bytes past WholeEnd are damage: a cut-off header, or the start of an entry
    // whose data the end of the file cuts (CutEntry: its index, -1 beyond the 500th).
    TFileIdentity Seen;
    int64_t FileSize = 0;
    int64_t WholeEnd = 0;
    int CutEntry = 0;
    std::string CutEntryName;
    int64_t CutEntryHave = 0; // data bytes the file still holds of the cut entry
    int64_t CutEntrySize = 0; // and the size its header gives
    // A whole entry header whose size is negative: its offset (0 when none) and name. The
    // reading stops there, so the bytes from it on, whatever entries they hold, are damage.
    int64_t NegativeSizeAt = 0;
    std::string NegativeSizeName;
    bool IsDamaged() const { return Seen.Known() && WholeEnd < FileSize; }
    // "its last entry, X, is cut off: ..." / "its last N bytes ... are no whole entry".
    std::string DamageText() const;
    // What a repair removes, in words.
    std::string RepairLossText() const;
    // Set when an operation found the file changed by another program and read it again.
    bool ChangedOutside = false;
    // The desktop program: when a write is refused because the archive is damaged, ask
    // whether to repair it and go on. Off for the command line, which has its own command.
    bool OfferRepairs = false;

    TFeedback& Feedback() { return *feedback_; }
    void SetFeedback(TFeedback& feedback) { feedback_ = &feedback; }

    bool IsOpen() const { return !FileName.empty(); }
    bool HasStaleEntries() const;

    void Clear();
    // Opens FileName for reading and writing; reports a missing file and returns nothing.
    std::optional<TFile> Open();
    int IndexOf(const std::string& name) const;
    void AddEntry(const std::string& name, int32_t size, int32_t offset);
    // Reads FileName into the cleared directory. False when the file was rejected
    // (not opened, not a HOG file); a short read keeps what was read and returns true.
    bool Analyse();
    // Opens an archive as the Open command does (status, gauge, Analyse). The caller adds
    // it to the recent files and sets the window's commands.
    bool OpenHog(const std::string& path);
    // Rows of the file list; also stores TypeName and TypeCode back into the entries.
    std::vector<TDirectoryRow> ShowDirectory();

    // The write lock: every operation that writes holds it (taking it, or joining the one
    // this object already holds). With check, the file must still be the one that was read;
    // when another program changed it, the directory is read again, the user is told, and
    // the lock is not had. A lock another program holds past the short wait is reported.
    class TWriteLock {
    public:
        explicit TWriteLock(THogFile& hog, bool check = true);
        ~TWriteLock();
        TWriteLock(const TWriteLock&) = delete;
        TWriteLock& operator=(const TWriteLock&) = delete;
        explicit operator bool() const { return held_; }
        TFile& File() { return *hog_.locked_; }

    private:
        THogFile& hog_;
        bool held_ = false;
    };
    // Takes the write lock on FileName until ReleaseWriteLock (for a command that reads and
    // then writes: no other writer comes between). False after reporting why not.
    bool HoldWriteLock();
    void ReleaseWriteLock();
    bool HoldsWriteLock() const { return lockDepth_ > 0; }

    // Read access to one entry: the archive opened under a shared lock, checked to be the
    // file that was read and to hold the entry's header where the directory has it,
    // positioned at the entry's data. When it is not, the directory is read again, the
    // user told, and nothing is returned; an entry the file's end cuts is refused.
    std::optional<TFile> OpenEntry(int index);
    std::optional<TFile> OpenEntry(const THogSubFile& entry);
    // The entries beyond the 500th, read from their headers (the directory does not hold
    // them). Nothing after a reported failure.
    std::optional<std::vector<THogSubFile>> OverflowEntries();
    // For a window that watches the file: when the file at FileName is no longer the one
    // that was read, reads it again. Busy: another program holds it now (try later).
    enum class TRecheck { Same, ReadAgain, Busy, Failed };
    TRecheck ReadAgainIfChanged();
    // Cuts a damaged archive back to the end of its last whole entry and reads it again.
    bool Repair();

    // Editing.
    bool CreateNew(const std::string& path);
    bool AddFromStream(TFile source, const std::string& name);
    // Appends an entry as AddFromStream does, its data written by writeData at the archive's
    // position: exactly size() bytes (asked once the archive is open), or it is taken back.
    bool AddEntryFrom(const std::string& name, const std::function<int64_t()>& size,
                      const std::function<void(TFile& archive, int64_t size)>& writeData);
    bool AddFile(const std::string& path);
    bool CopyEntryTo(int index, TFile& target);
    bool CopyEntryTo(const THogSubFile& entry, TFile& target);
    // Extraction writes a new file beside path and renames it into place: never through a
    // link, FIFO, device or folder at path (a link or regular file there is replaced, after
    // the question when ask; anything else is refused), and nothing is left on failure.
    bool ExtractIndex(int index, const std::string& path, bool ask);
    bool ExtractEntry(const THogSubFile& entry, const std::string& path, bool ask);
    // Several extractions as one: the archive is opened, locked and checked once for all of
    // them (each entry's header still is), and one copier makes their copies, by the faster
    // of the kernel's copy call and buffered copying, timed on the first of them. Extract
    // does what ExtractEntry does. The archive stays open until the object goes.
    class TExtraction {
    public:
        explicit TExtraction(THogFile& hog) : hog_(hog) {}
        bool Extract(int index, const std::string& path, bool ask);
        bool Extract(const THogSubFile& entry, const std::string& path, bool ask);
        TCopier& Copier() { return copier_; }

    private:
        friend class THogFile;
        THogFile& hog_;
        std::optional<TFile> archive_;
        int64_t size_ = 0;
        int newFileMode_ = -1;
        bool unnamedFiles_ = true;
        TCopier copier_;
    };
    bool ExtractFile(const std::string& name, const std::string& path, bool ask);
    // Why entry `index` may not be renamed to newName, or "" when it may: a name another live
    // entry already bears would hide one of the two (the first of equal names is the one read,
    // here and in the games). The text names the other entry in UTF-8.
    std::string NameTakenText(int index, const std::string& newName) const;
    bool RenameIndex(int index, const std::string& newName);
    bool RenameEntry(const std::string& oldName, const std::string& newName);
    bool DeleteIndex(int index);
    bool DeleteEntry(const std::string& name);
    bool ConfirmStale();

    // Re-write in the chosen order (the sort dialog has already been answered). The new
    // file is made beside the archive, synced and renamed over it; on any failure the
    // archive is untouched and the temporary file removed. Afterwards the directory is
    // read again; the caller then shows it.
    bool ReWriteHog(TSortKey key, TSortOrder order);
    // Start of the name of the re-write's temporary file in the archive's folder (random
    // letters follow).
    static constexpr const char* ReWriteTempName = "$$TEMPAF.TKH";

protected:
    // After the file at FileName was replaced by a new one of this object's making: the
    // write lock, when held, moves to it, and it becomes the file that was read.
    void AdoptReplacedFile();

private:
    // The session's archive positioned at the entry's data, opened and checked on first use;
    // nothing after a reported failure.
    TFile* PrepareEntry(TExtraction& session, const THogSubFile& entry);
    bool ExtractWith(TExtraction& session, const THogSubFile& entry, const std::string& path, bool ask);
    // Writes bytes at the start of entry index's name field; reports a failure.
    bool WriteNameField(int index, const std::string& bytes);
    // Opens FileName for Analyse: reports a missing file (nothing returned) and throws the
    // rest; refuses what is not a regular file.
    std::optional<TFile> OpenForReading(TFile::Mode mode);
    // The file as this object's write left it.
    void RecordWrite(TFile& file);
    // Reads the directory again after another program changed the file, and says so.
    void ReadAgainChanged();
    bool RepairLocked();
    // Asks (OfferRepairs) whether to repair a damaged archive; false when it stays damaged.
    bool OfferRepair(const std::string& refused);
    bool ReWriteLocked(TSortKey key, TSortOrder order);
    TFeedback* feedback_;
    int lockDepth_ = 0;
    std::optional<TFile> locked_;
};

// "The archive was changed by another program and has been read again."
extern const char* const ChangedOutsideMessage;
// Whether the header at the entry's offset still holds its stored name and size.
bool EntryHeaderMatches(TFile& file, const THogSubFile& entry);

// Entry header pieces: the name held in a 13-byte field (up to its first NUL), the signed
// little-endian size after it, and the message of a header cut short.
std::string NameFromField(const char* field);
int32_t ReadInt32(const unsigned char* p);
extern const char* const ReaderError;

// Undelete dialog helpers: the names it offers, and its rename prompt.
std::vector<std::string> DeletedEntryNames(const THogFile& hog);
std::string UndeletePrompt(const std::string& selectedName);

// A gauge position: part * 100 / whole, rounded (0 when whole is 0).
int GaugePercent(int64_t part, int64_t whole);

// The order list of a re-write (1-based indexes into the directory, every entry once).
std::vector<int> ReWriteOrder(const THogFile& hog, TSortKey key, TSortOrder order, TFeedback& feedback);

} // namespace tarkun
