#pragma once
// A file opened for one operation: RAII over a POSIX descriptor. Every failure throws
// TFileError with a message naming the path and the system's reason, so the operation
// that met it ends and its caller shows one message.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace tarkun {

class TFileError : public std::runtime_error {
public:
    explicit TFileError(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}
    // The system's errno behind the failure; 0 when there was none (a short read).
    int Code() const { return code_; }

private:
    int code_;
};

class TFile {
public:
    enum class Mode {
        Read,            // existing file, read only
        ReadWrite,       // existing file, read and write
        Create,          // create or truncate, read and write
        CreateExclusive, // create a new file (fails if it exists, never follows a link), owner-only
    };

    TFile() = default;
    TFile(const std::string& path, Mode mode);
    ~TFile();
    TFile(TFile&& other) noexcept;
    TFile& operator=(TFile&& other) noexcept;
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }

    int64_t Size() const;
    int64_t Position() const;
    void Seek(int64_t position);
    void SeekEnd();

    // Reads up to n bytes; returns how many were read (0 at the end).
    size_t ReadSome(void* buffer, size_t n);
    // Reads up to n bytes at offset without moving the position; fewer only at the end.
    size_t ReadAt(int64_t offset, void* buffer, size_t n);
    // Reads exactly n bytes or throws "Stream read error".
    void ReadExact(void* buffer, size_t n);
    // Writes all n bytes or throws "Stream write error" with the reason.
    void Write(const void* buffer, size_t n);
    void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
    // Copies n bytes from source's current position to this file's current position.
    // Throws "Stream read error" when source ends first (what was there is copied).
    void CopyFrom(TFile& source, int64_t n);
    // Flushes the file's data to the disk.
    void Sync();
    // Asks the kernel to start writing a range to the disk without waiting for it, so that a
    // later Sync has less to wait for. Best effort: Sync reports any write error.
    void StartWriteback(int64_t offset, int64_t length);
    // Cuts the file to length bytes.
    void Truncate(int64_t length);
    void Close();

private:
    [[noreturn]] void Fail(const std::string& what, int err) const;
    int fd_ = -1;
    std::string path_;
};

// True when something (a file, folder or link) exists at path.
bool FileExists(const std::string& path);
// Reads a whole small file; throws TFileError.
std::string ReadWholeFile(const std::string& path);
// Writes bytes to path, replacing it: new file in the same folder (the link's target when path
// is a link), synced, renamed over, the folder synced; mode and owner kept.
void WriteFileAtomically(const std::string& path, const std::string& bytes);
// The same with the content written by write into the new file; an exception from write
// leaves the old file as it was.
void WriteFileAtomically(const std::string& path, const std::function<void(TFile& out)>& write);
// Removes a file, ignoring a missing one.
void RemoveFile(const std::string& path);
// Flushes a folder's entries (a rename in it) to the disk; errors are ignored.
void SyncFolder(const std::string& folder);

} // namespace tarkun
