#pragma once
// A file opened for one operation: RAII over a POSIX descriptor. Every failure throws
// FileError with a message naming the path and the system's reason, so the operation
// that met it ends and its caller shows one message.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/types.h>

namespace tarkun {

class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}
    // The system's errno behind the failure; 0 when there was none (a short read).
    int code() const { return code_; }

private:
    int code_;
};

class File {
public:
    enum class Mode {
        Read,            // existing file, read only
        ReadWrite,       // existing file, read and write
        Create,          // create or truncate, read and write
        CreateExclusive, // create a new file (fails if it exists, never follows a link), owner-only
    };

    File() = default;
    File(const std::string& path, Mode mode);
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // A new regular file without a name in folder, mode 0666 less the umask, that linkAs
    // names once it is whole: a failure or a crash before leaves nothing in the folder.
    // Messages name shownPath. Nothing where the file system cannot make one.
    static std::optional<File> createUnnamed(const std::string& folder, const std::string& shownPath);
    // Gives an unnamed file the name path, never replacing what is there. False (errno set)
    // when it cannot: EEXIST, or another reason for which a named file must be used instead.
    bool linkAs(const std::string& path);

    // Opens path for reading as a stream the user named: a FIFO is waited on until a program
    // opens it for writing (as cat does), where Mode::Read would meet no writer and read
    // nothing. Anything else opens as Mode::Read does.
    static File openStream(const std::string& path);

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    // Gives up the descriptor without closing it: the caller closes it.
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    const std::string& path() const { return path_; }
    // The path messages name from now on (a temporary file renamed into its place).
    void setPath(const std::string& path) { path_ = path; }

    int64_t size() const;
    // The size when a file opened by path for reading (Read, ReadWrite) was opened; -1 for
    // other files.
    int64_t sizeAtOpen() const { return sizeAtOpen_; }
    int64_t position() const;
    void seek(int64_t position);

    // Reads up to n bytes; returns how many were read (0 at the end).
    size_t readSome(void* buffer, size_t n);
    // Reads up to n bytes at offset without moving the position; fewer only at the end.
    size_t readAt(int64_t offset, void* buffer, size_t n);
    // Reads exactly n bytes or throws "Stream read error in PATH." (and why).
    void readExact(void* buffer, size_t n);
    // Writes all n bytes or throws "Stream write error" with the reason.
    void write(const void* buffer, size_t n);
    void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }
    // Writes all n bytes at offset without moving the position, or throws as write does.
    void writeAt(int64_t offset, const void* buffer, size_t n);
    // Copies n bytes from source's current position to this file's current position.
    // Throws "Stream read error in SOURCE." when source ends first (what was there is copied).
    void copyFrom(File& source, int64_t n);
    // Copies n bytes from source at from to this file at to, neither position moving: the
    // kernel's copy call where it can, reads and writes through a buffer otherwise.
    void copyRangeFrom(File& source, int64_t from, int64_t to, int64_t n);
    // The same through buffer (size bytes), read and written in turn.
    void copyBuffered(File& source, int64_t n, char* buffer, size_t size);
    // Flushes the file's data to the disk.
    void sync();
    // Asks the kernel to start writing a range to the disk without waiting for it, so that a
    // later Sync has less to wait for. Best effort: Sync reports any write error.
    void startWriteback(int64_t offset, int64_t length);
    // Cuts the file to length bytes.
    void truncate(int64_t length);
    // True when the descriptor is a regular file (not a FIFO, device, folder or socket).
    bool isRegular() const;
    void close();

private:
    [[noreturn]] void fail(const std::string& what, int err) const;
    // After a copy_file_range that moved nothing: true where the kernel cannot copy between
    // these files (the caller goes on through a buffer), false to call it again (interrupted);
    // the end of the source and real errors throw.
    bool kernelCopyRefused(ssize_t moved, const File& source) const;
    int fd_ = -1;
    std::string path_;
    mode_t type_ = 0; // S_IFMT bits, known for files opened by path for reading
    int64_t sizeAtOpen_ = -1;
};

// Which file a descriptor or path is, and the state it was in: a file replaced by a
// re-write has another inode, one written to has another size or modification time.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    int64_t size = -1;
    int64_t modifiedNs = 0;
    bool known() const { return inode != 0 || device != 0; }
    bool sameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity identityOf(const File& file);
// Nothing when no file is at path (a link is followed).
std::optional<FileIdentity> identityOfPath(const std::string& path);

// Creates a new file in folder named prefix, randomChars random letters and digits, and
// suffix: exclusively (never through a link), owner-only, trying new names while one is
// taken. path receives the name made. Throws FileError.
File createUniqueFile(const std::string& folder, const std::string& prefix, const std::string& suffix,
                       std::string& path, int randomChars = 6);

// Advisory locks (flock) between programs that write the same file. openLocked opens path,
// takes the lock (exclusive for writing, shared for reading), waiting up to lockWait() for
// another holder, then checks that path still names the locked file (a re-write puts a new
// file in its place) and starts again on the new one when it does not. A lock not had in
// time throws FileError with code EWOULDBLOCK: "The file ... is being changed by another
// program." With wait false, a lock held elsewhere fails at once.
File openLocked(const std::string& path, File::Mode mode, bool exclusive, bool wait = true);
// Takes the lock on a file already open (a new file before it is renamed into place).
void lockOpenFile(File& file, bool exclusive);
// How long openLocked waits (default DefaultLockWaitMs, for readers and writers alike: longer
// than a re-write of the largest archive takes on a slow disk). 0: not at all.
constexpr int DefaultLockWaitMs = 600000;
void setLockWait(int milliseconds);
int lockWait();
// Asked about every 20 ms while openLocked waits for another program: the path, whether a
// writer waits, and how long it has waited. False gives up at once (the busy failure). The
// window keeps its events running here and offers Cancel; the command line says it waits.
// Once the wait is over (the lock had or given up), the hook is called with waitedMs -1.
using LockWaitHook = std::function<bool(const std::string& path, bool exclusive, int waitedMs)>;
void setLockWaitHook(LockWaitHook hook);
std::string busyMessage(const std::string& path);

// A seam for tests: when set, every read of a file first asks it with the file's path and
// the range to be read; a non-zero answer fails the read with that errno.
using ReadFault = std::function<int(const std::string& path, int64_t offset, size_t length)>;
void setReadFault(ReadFault fault);
// The same for every write (offset: the file's position), as a full disk or a pulled one fails.
void setWriteFault(ReadFault fault);

// True when something (a file, folder or link) exists at path.
bool fileExists(const std::string& path);
// Reads a whole small file; throws FileError.
std::string readWholeFile(const std::string& path);
// Writes bytes to path, replacing it: new file in the same folder (the link's target when path
// is a link), renamed over it once whole; mode and owner kept. When it replaces a file, the
// new one is synced before the rename and the folder after it, so a crash leaves the old or
// the new content, never neither; a file that is new is written as cp writes one. What is at
// path and is not a regular file (a device, a FIFO, a folder) is refused, never replaced.
void writeFileAtomically(const std::string& path, const std::string& bytes);
// The same with the content written by write into the new file; an exception from write
// leaves the old file as it was.
void writeFileAtomically(const std::string& path, const std::function<void(File& out)>& write);
// The file path names with every link followed; path itself when that cannot be found.
std::string resolvedPath(const std::string& path);
// The folder the file system puts path in: up to and including its last "/" ("\\" and ":"
// are ordinary characters in names); empty when there is none.
std::string fileSystemFolder(const std::string& path);
// The mode a new file gets: 0666 less the umask.
mode_t newFileMode();
// Removes a file, ignoring a missing one.
void removeFile(const std::string& path);
// Flushes a folder's entries (a rename in it) to the disk; errors are ignored.
void syncFolder(const std::string& folder);
// The same, throwing FileError naming shownPath when the flush fails (the rename may not
// last); a file system that cannot flush a folder is no failure.
void syncFolderChecked(const std::string& folder, const std::string& shownPath);

} // namespace tarkun
