#pragma once
// One HOG archive: its path and a directory of at most 500 entries, read by walking the
// entry headers. Every operation opens the file, works and closes it before it returns.

#include "common/Copier.h"
#include "common/Feedback.h"
#include "common/File.h"
#include "hog/FileTypes.h"
#include "hog/HogDirectory.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

constexpr char StaleMarker = '?';
constexpr int MaxEntries = 500;


struct HogEntry {
    std::string name;     // as stored, case kept, at most 13 bytes
    std::string typeName; // entryTypeName(name, levelHead)
    int32_t size = 0;     // data size from the header
    int32_t offset = 0;   // file position of the first data byte; 0 = free slot
    int32_t typeCode = 0; // fileTypeCode(name): icon index
    std::string storedName; // the name field on disk (collision names live only in name)
    LevelHead levelHead = LevelHead::Unread; // read for level names only
};

// Re-write order choices, as the sort dialog offers them.
enum class SortKey { ByName = 0, ByType = 1, BySize = 2, None = 3 };
enum class SortOrder { Ascending = 0, Descending = 1 };

class HogArchive {
public:
    explicit HogArchive(Feedback& feedback);
    virtual ~HogArchive() = default;

    // The file this object stands for ("" when none is open).
    const std::string& fileName() const { return fileName_; }
    // Stands for the file at path from now on, with an empty directory: analyse reads it.
    void setFile(const std::string& path);
    // Entries are 1-based: entry(1) .. entry(entryCount()); deleted ones included.
    int entryCount() const { return count_; }
    HogEntry& entry(int index) { return entries_[static_cast<size_t>(index)]; }
    const HogEntry& entry(int index) const { return entries_[static_cast<size_t>(index)]; }
    // Entries found in the file beyond the 500th: kept on disk, not in the directory.
    int overflowCount() const { return overflow_; }

    // What the last analyse found: the file as it was (device, inode, size, modification
    // time; kept up to date by this object's own writes), its size, and where its last whole
    // entry ends. Bytes past wholeEnd() are damage: a cut-off header, or the start of an entry
    // whose data the end of the file cuts (cutEntryIndex(): its index, -1 beyond the 500th,
    // 0 when none).
    const FileIdentity& seenIdentity() const { return seen_; }
    int64_t fileSize() const { return fileSize_; }
    int64_t wholeEnd() const { return wholeEnd_; }
    int cutEntryIndex() const { return cutEntry_; }
    const std::string& cutEntryName() const { return cutEntryName_; }
    int64_t cutEntryBytesHeld() const { return cutEntryHave_; } // data bytes the file still holds
    int64_t cutEntrySize() const { return cutEntrySize_; }      // and the size its header gives
    // A whole entry header whose size is negative: its offset (0 when none). The
    // reading stops there, so the bytes from it on, whatever entries they hold, are damage.
    int64_t negativeSizeOffset() const { return negativeSizeAt_; }
    bool isDamaged() const { return seen_.known() && wholeEnd_ < fileSize_; }
    // "its last entry, X, is cut off: ..." / "its last N bytes ... are no whole entry"; in UTF-8,
    // the entry names too, as every feedback text.
    std::string damageText() const;
    // What a repair removes, in words (UTF-8).
    std::string repairLossText() const;
    // The desktop program: when a write is refused because the archive is damaged, ask
    // whether to repair it and go on. Off for the command line, which has its own command.
    void offerRepairs(bool offer) { offerRepairs_ = offer; }

    // Whether the archive was found changed by another program, and read again, since the
    // watch began: a run of operations stops there, as its indexes may no longer hold.
    class ChangeWatch {
    public:
        explicit ChangeWatch(const HogArchive& hog) : hog_(hog), start_(hog.readsAgain_) {}
        bool changedOutside() const { return hog_.readsAgain_ != start_; }

    private:
        const HogArchive& hog_;
        uint64_t start_;
    };

    // Who is told when the archive is opened or closed and when its entries change (a write
    // of this object's, or the directory read again); while the write lock is held the news
    // waits until it is released. Observers outlive their registration.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void archiveOpened(HogArchive& hog) { entriesChanged(hog); }
        virtual void archiveClosed(HogArchive& hog) { entriesChanged(hog); }
        virtual void entriesChanged(HogArchive& hog) = 0;
    };
    void addObserver(Observer& observer);
    void removeObserver(Observer& observer);

    Feedback& feedback() { return *feedback_; }
    void setFeedback(Feedback& feedback) { feedback_ = &feedback; }

    bool isOpen() const { return !fileName_.empty(); }
    bool hasStaleEntries() const;
    // True when the archive analyse read last is a gallery file (".TKG").
    bool isGallery() const { return isGallery_; }

    void clear();
    // The same, keeping fileName(): before the file is read again.
    void clearKeepingName();
    int indexOf(const std::string& name) const;
    void addEntry(const std::string& name, int32_t size, int32_t offset);
    // Reads fileName() into the cleared directory. False when the file was rejected
    // (not opened, not a HOG file); a short read keeps what was read and returns true.
    bool analyse();
    // Opens an archive as the Open command does (status, gauge, analyse). The caller adds
    // it to the recent files and sets the window's commands.
    bool openHog(const std::string& path);
    // Types every live entry again from its name and level head (typeName, typeCode): what
    // the list shows after an add or a rename.
    void refreshTypes();

    // The write lock: every operation that writes holds it (taking it, or joining the one
    // this object already holds). With check, the file must still be the one that was read;
    // when another program changed it, the directory is read again, the user is told, and
    // the lock is not had. A lock another program holds past the short wait is reported.
    class WriteLock {
    public:
        explicit WriteLock(HogArchive& hog, bool check = true);
        ~WriteLock();
        WriteLock(const WriteLock&) = delete;
        WriteLock& operator=(const WriteLock&) = delete;
        explicit operator bool() const { return held_; }
        File& file() { return *hog_.locked_; }

    private:
        HogArchive& hog_;
        bool held_ = false;
    };
    // Takes the write lock on fileName() until releaseWriteLock (for a command that reads and
    // then writes: no other writer comes between). False after reporting why not.
    bool holdWriteLock();
    void releaseWriteLock();
    bool holdsWriteLock() const { return lockDepth_ > 0; }
    // For commands that only read: a file that cannot be opened for writing (read-only, or
    // on a read-only mount) is then opened for reading, and only a write is refused.
    void allowReadOnly(bool allow) { readOnlyAllowed_ = allow; }

    // Read access to one entry: the archive opened under a shared lock, checked to be the
    // file that was read and to hold the entry's header where the directory has it,
    // positioned at the entry's data. When it is not, the directory is read again, the
    // user told, and nothing is returned; an entry the file's end cuts is refused.
    std::optional<File> openEntry(int index);
    std::optional<File> openEntry(const HogEntry& entry);
    // The entries beyond the 500th, read from their headers (the directory does not hold
    // them). Nothing after a reported failure.
    std::optional<std::vector<HogEntry>> overflowEntries();
    // For a window that watches the file: when the file at fileName() is no longer the one
    // that was read, reads it again. Busy: another program holds it now (try later).
    enum class Recheck { Same, ReadAgain, Busy, Failed };
    Recheck readAgainIfChanged();
    // Cuts a damaged archive back to the end of its last whole entry and reads it again.
    bool repair();

    // Editing.
    bool createNew(const std::string& path);
    bool addFromStream(File source, const std::string& name);
    // Appends an entry as addFromStream does, its data written by writeData at the archive's
    // position: exactly size() bytes (asked once the archive is open), or it is taken back.
    bool addEntryFrom(const std::string& name, const std::function<int64_t()>& size,
                      const std::function<void(File& archive, int64_t size)>& writeData);
    // The same for data whose size is known once it is written: at most most() bytes. The
    // header says most() until writeData, which returns how many it wrote, is done, and is then
    // set to that: an entry cut short on the way is left cut off (repair removes it).
    bool addEntryUpTo(const std::string& name, const std::function<int64_t()>& most,
                      const std::function<int64_t(File& archive, int64_t most)>& writeData);
    bool addFile(const std::string& path);
    // Adds files as addFile does, the small ones (under HeldBelow bytes) gathered and written
    // together in one positioned write when Capacity is reached, at flush() and at the
    // object's end; larger ones go through addFile at once, after what is held. A held entry
    // is in the directory at once, its data in the file only after the write; a failed write
    // takes back every entry it held (the file is cut back, the failure reported). Holds the
    // write lock while it holds entries.
    class Appender {
    public:
        explicit Appender(HogArchive& hog) : hog_(hog) {}
        ~Appender();
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;
        bool addFile(const std::string& path);
        // Writes what is held; false after reporting the failure.
        bool flush();
        static constexpr int64_t HeldBelow = int64_t{64} << 10;
        static constexpr size_t Capacity = size_t{256} << 10;

    private:
        HogArchive& hog_;
        std::optional<WriteLock> lock_;
        std::string held_; // headers and data from start_ on
        int64_t start_ = 0;
        int first_ = 0; // index of the first held entry
    };
    bool copyEntryTo(int index, File& target);
    bool copyEntryTo(const HogEntry& entry, File& target);
    // Extraction writes a new file beside path and renames it into place: never through a
    // link, FIFO, device or folder at path (a link or regular file there is replaced, after
    // the question when ask; anything else is refused), and nothing is left on failure.
    bool extractIndex(int index, const std::string& path, bool ask);
    bool extractEntry(const HogEntry& entry, const std::string& path, bool ask);
    // Several extractions as one: the archive is opened, locked and checked once for all of
    // them (each entry's header still is), and one copier makes their copies, by the faster
    // of the kernel's copy call and buffered copying, timed on the first of them. extract
    // does what extractEntry does. The archive stays open until the object goes.
    class Extraction {
    public:
        explicit Extraction(HogArchive& hog) : hog_(hog) {}
        bool extract(int index, const std::string& path, bool ask);
        bool extract(const HogEntry& entry, const std::string& path, bool ask);
        Copier& copier() { return copier_; }

    private:
        friend class HogArchive;
        HogArchive& hog_;
        std::optional<File> archive_;
        int64_t size_ = 0;
        int newFileMode_ = -1;
        bool unnamedFiles_ = true;
        Copier copier_;
    };
    bool extractFile(const std::string& name, const std::string& path, bool ask);
    // Why entry `index` may not be renamed to newName, or "" when it may: a name another live
    // entry already bears would hide one of the two (the first of equal names is the one read,
    // here and in the games). The text names the other entry in UTF-8.
    std::string nameTakenText(int index, const std::string& newName) const;
    bool renameIndex(int index, const std::string& newName);
    bool renameEntry(const std::string& oldName, const std::string& newName);
    bool deleteIndex(int index);
    // The second half of a replace: gives the entry just added (index added, under an
    // interim name or already under name) the name, then marks the old entry (index old;
    // -1 when there is none) deleted. Until the last step the old entry stays the first
    // live one of that name, the one read; at a failure the added copy is marked deleted
    // again, and the message says what was done and what was not.
    bool replaceWithAdded(int added, int old, const std::string& name);
    bool deleteEntry(const std::string& name);
    // The warning given before an archive with deleted entries is left.
    static std::string staleWarning();

    // Re-write in the chosen order (the sort dialog has already been answered). The new
    // file is made beside the archive, synced and renamed over it; on any failure the
    // archive is untouched and the temporary file removed. Afterwards the directory is
    // read again; the caller then shows it.
    bool reWriteHog(SortKey key, SortOrder order);
    // Start of the name of the re-write's temporary file in the archive's folder (random
    // letters follow).
    static constexpr const char* ReWriteTempName = "$$TEMPAF.TKH";

protected:
    // After the file at fileName() was replaced by a new one of this object's making: the
    // write lock, when held, moves to it, and it becomes the file that was read.
    void adoptReplacedFile();
    // Opens fileName() (without a new lock while this object holds the write lock): reports a
    // missing file (nothing returned) and throws the rest; refuses what is not a regular file.
    std::optional<File> openForReading(File::Mode mode);

private:
    // The session's archive positioned at the entry's data, opened and checked on first use;
    // nothing after a reported failure.
    File* prepareEntry(Extraction& session, const HogEntry& entry);
    bool extractWith(Extraction& session, const HogEntry& entry, const std::string& path, bool ask);
    // Writes bytes at the start of entry index's name field; reports a failure.
    bool writeNameField(int index, const std::string& bytes);
    // The file as this object's write left it.
    void recordWrite(File& file);
    // addEntryUpTo with the header and the data written by writeEntry itself at offset; it
    // returns the data's size.
    // Where an entry named entryName would be appended (the end the lock found), or -1
    // after reporting why nothing may be added (a full directory, damage not repaired, a
    // file that does not end where its last entry ends).
    int64_t appendStart(File& archive, const std::string& entryName);
    bool appendEntry(const std::string& name, const std::function<int64_t()>& size,
                     const std::function<int64_t(File& archive, int64_t offset, const std::string& header,
                                                 int64_t size)>& writeEntry);
    // Reads the directory again after another program changed the file, and says so; while
    // the write lock is held the message waits until it is released, so that no other
    // program is kept waiting on a message box.
    void readAgainChanged();
    // One level of the write lock given back; the file is unlocked at the last.
    void unlockOnce();
    bool repairLocked();
    // Asks (offerRepairs) whether to repair a damaged archive; false when it stays damaged.
    bool offerRepair(const std::string& refused);
    bool reWriteLocked(SortKey key, SortOrder order);
    // Reads the directory of a file this object just put in place (done: "re-written",
    // "repaired"); what fails there is reported as a warning naming the archive.
    void readBackReplaced(const std::string& done);
    // For an entry with a level's name not looked at yet: reads its first bytes from file (the
    // archive, under a lock already held) into levelHead and typeName. An entry the archive's
    // end cuts, or one that cannot be read, is left unread.
    void readLevelHead(File& file, int index);
    // The same from the entry's first bytes (at most LevelHeadBytes, no more than its size).
    void setLevelHead(HogEntry& e, std::string_view head);
    enum class News { None, EntriesChanged, Opened, Closed };
    // Tells the observers now, or when the write lock is released.
    void announce(News news);
    void announceDue();
    // analyse without the news.
    bool readDirectory();
    friend bool readGalleryDirectory(HogArchive& gallery, Feedback& feedback);

    std::string fileName_;
    uint16_t count_ = 0;
    std::array<HogEntry, MaxEntries + 1> entries_{}; // slot 0 unused
    // The entries beyond the 500th and the byte range they fill: a re-write carries it over
    // unchanged after the sorted ones.
    int overflow_ = 0;
    int64_t overflowStart_ = 0;
    int64_t overflowEnd_ = 0;
    FileIdentity seen_;
    int64_t fileSize_ = 0;
    int64_t wholeEnd_ = 0;
    int cutEntry_ = 0;
    std::string cutEntryName_;
    int64_t cutEntryHave_ = 0;
    int64_t cutEntrySize_ = 0;
    int64_t negativeSizeAt_ = 0;
    std::string negativeSizeName_;
    bool offerRepairs_ = false;
    uint64_t readsAgain_ = 0; // times the file was read again after another program's change
    std::vector<Observer*> observers_;
    News due_ = News::None;
    bool opening_ = false; // openHog tells once, at its end
    Feedback* feedback_;
    bool isGallery_ = false;
    int lockDepth_ = 0;
    bool readOnlyAllowed_ = false;
    std::optional<File> locked_;
    // Seen was taken from the locked file while the write lock has been held without a break:
    // no other writer can have come since, and a nested lock need not look at the file again.
    bool seenWhileLocked_ = false;
    bool changedMessageDue_ = false;
};

// "The archive was changed by another program and has been read again."
extern const char* const ChangedOutsideMessage;
// Whether the header at the entry's offset still holds its stored name and size.
bool entryHeaderMatches(File& file, const HogEntry& entry);

// The message of a header cut short.
extern const char* const ReaderError;
// "The file PATH is N bytes long, too short to hold the signature "DHF": it is not a HOG file."
std::string tooShortText(const std::string& path, int64_t size);

// Undelete dialog helpers: the names it offers, and its rename prompt.
std::vector<std::string> deletedEntryNames(const HogArchive& hog);
// Every deleted entry of the directory, oldest first (directory order): its index (the
// position list --all --json gives), its name as stored on disk ("?" first), size and offset.
// Two deleted copies of one name are two rows, told apart by index, size and offset.
struct DeletedEntry {
    int index = 0;
    std::string storedName;
    int32_t size = 0;
    int32_t offset = 0;
};
std::vector<DeletedEntry> deletedEntries(const HogArchive& hog);
std::string undeletePrompt(const std::string& selectedName);

// A gauge position: part * 100 / whole, rounded (0 when whole is 0).
int gaugePercent(int64_t part, int64_t whole);

// The order list of a re-write (1-based indexes into the directory, every entry once).
std::vector<int> reWriteOrder(const HogArchive& hog, SortKey key, SortOrder order, Feedback& feedback);

} // namespace tarkun
