#pragma once
// One HOG archive: its path and a directory of at most 500 entries, read by walking the
// entry headers. Every operation opens the file, works and closes it before it returns.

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

    // Editing.
    bool CreateNew(const std::string& path);
    bool AddFromStream(TFile source, const std::string& name);
    // Appends an entry as AddFromStream does, its data written by writeData at the archive's
    // position: exactly size() bytes (asked once the archive is open), or it is taken back.
    bool AddEntryFrom(const std::string& name, const std::function<int64_t()>& size,
                      const std::function<void(TFile& archive, int64_t size)>& writeData);
    bool AddFile(const std::string& path);
    bool CopyEntryTo(int index, TFile& target);
    bool ExtractIndex(int index, const std::string& path, bool ask);
    bool ExtractFile(const std::string& name, const std::string& path, bool ask);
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
    // Name of the re-write's temporary file in the archive's folder.
    static constexpr const char* ReWriteTempName = "$$TEMPAF.TKH";

private:
    // Writes bytes at the start of entry index's name field; reports a failure.
    bool WriteNameField(int index, const std::string& bytes);
    TFeedback* feedback_;
};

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
