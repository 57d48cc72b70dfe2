/*
 * Owns a POSIX descriptor that can be moved but not copied, and builds whole-file helpers on it.
 * Failed system calls in the methods mostly end in Fail, which turns errno into an exception,
 * while interrupted reads and writes are retried and partial ones continued. The atomic write ties
 * the pieces together: it fills a new file beside the target, syncs and closes it, renames it over
 * the target and then syncs the folder.
 */
#include "common/TFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarkun {

namespace {

std::string Reason(int err)
{
    return std::strerror(err);
}

} // namespace

TFile::TFile(const std::string& path, Mode mode) : path_(path)
{
    int flags = O_CLOEXEC;
    mode_t perms = 0666;
    const char* what = "Cannot open file ";
    switch (mode) {
    case Mode::Read: flags |= O_RDONLY; break;
    case Mode::ReadWrite: flags |= O_RDWR; break;
    case Mode::Create:
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        what = "Cannot create file ";
        break;
    case Mode::CreateExclusive:
        // With O_EXCL an existing name fails with EEXIST, which the retry loop of
        // WriteFileAtomically relies on. Mode 0600 keeps the content private until that function
        // sets the final mode.
        flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
        perms = 0600;
        what = "Cannot create file ";
        break;
    }
    fd_ = ::open(path.c_str(), flags, perms);
    if (fd_ < 0)
        Fail(what + path, errno);
}

TFile::~TFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

TFile::TFile(TFile&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_))
{
    // Giving up the descriptor here leaves one owner, so the two destructors do not both close it.
    other.fd_ = -1;
}

TFile& TFile::operator=(TFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

void TFile::Fail(const std::string& what, int err) const
{
    throw TFileError(what + ".\n" + Reason(err), err);
}

int64_t TFile::Size() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        Fail("Cannot read file " + path_, errno);
    return st.st_size;
}

int64_t TFile::Position() const
{
    off_t pos = ::lseek(fd_, 0, SEEK_CUR);
    if (pos < 0)
        Fail("Stream seek error in " + path_, errno);
    return pos;
}

void TFile::Seek(int64_t position)
{
    if (::lseek(fd_, position, SEEK_SET) < 0)
        Fail("Stream seek error in " + path_, errno);
}

void TFile::SeekEnd()
{
    if (::lseek(fd_, 0, SEEK_END) < 0)
        Fail("Stream seek error in " + path_, errno);
}

size_t TFile::ReadSome(void* buffer, size_t n)
{
    for (;;) {
        ssize_t got = ::read(fd_, buffer, n);
        if (got >= 0)
            return static_cast<size_t>(got);
        if (errno != EINTR)
            Fail("Stream read error in " + path_, errno);
    }
}

size_t TFile::ReadAt(int64_t offset, void* buffer, size_t n)
{
    auto* p = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < n) {
        // pread takes its own offset, so the file's position stays where it was. Short reads are
        // continued until n bytes are in or the end is met.
        ssize_t got = ::pread(fd_, p + done, n - done, offset + static_cast<int64_t>(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail("Stream read error in " + path_, errno);
        }
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

void TFile::ReadExact(void* buffer, size_t n)
{
    auto* p = static_cast<char*>(buffer);
    while (n > 0) {
        size_t got = ReadSome(p, n);
        // Reaching the end early sets no errno, so this exception carries code 0.
        if (got == 0)
            throw TFileError("Stream read error");
        p += got;
        n -= got;
    }
}

void TFile::Write(const void* buffer, size_t n)
{
    const auto* p = static_cast<const char*>(buffer);
    while (n > 0) {
        ssize_t put = ::write(fd_, p, n);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            Fail("Stream write error in " + path_, errno);
        }
        // write may take fewer bytes than asked; the rest goes out in the next round.
        p += put;
        n -= static_cast<size_t>(put);
    }
}

void TFile::CopyFrom(TFile& source, int64_t n)
{
    // Let the kernel move the bytes where it can; fall back to a large buffer.
    while (n > 0) {
        // Null offsets make the kernel use and advance both files' own positions. The buffered
        // loop below can therefore take over at any point with what is left of n.
        ssize_t moved = ::copy_file_range(source.fd_, nullptr, fd_, nullptr,
                                          static_cast<size_t>(std::min<int64_t>(n, 1 << 30)), 0);
        if (moved > 0) {
            n -= moved;
            continue;
        }
        if (moved == 0)
            throw TFileError("Stream read error");
        if (errno == EINTR)
            continue;
        // These errors mean that the call cannot serve this pair of files or this kernel, so the
        // buffered copy does the rest.
        if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
            break;
        // One call covers both files, so the error decides which to name: a full disk, size limit
        // or quota concerns the destination.
        if (errno == ENOSPC || errno == EFBIG || errno == EDQUOT)
            Fail("Stream write error in " + path_, errno);
        Fail("Stream read error in " + source.path_, errno);
    }
    // The buffer holds what is left, at most 1 MB and at least one byte. When the kernel moved
    // everything, n is 0 and the loop is skipped.
    std::vector<char> buffer(static_cast<size_t>(std::min<int64_t>(std::max<int64_t>(n, 1), 1 << 20)));
    while (n > 0) {
        size_t want = static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(buffer.size())));
        size_t got = source.ReadSome(buffer.data(), want);
        if (got == 0)
            throw TFileError("Stream read error");
        Write(buffer.data(), got);
        n -= static_cast<int64_t>(got);
    }
}

void TFile::Sync()
{
    if (::fsync(fd_) != 0)
        Fail("Stream write error in " + path_, errno);
}

void TFile::StartWriteback(int64_t offset, int64_t length)
{
    if (length > 0)
        ::sync_file_range(fd_, offset, length, SYNC_FILE_RANGE_WRITE);
}

void TFile::Truncate(int64_t length)
{
    if (::ftruncate(fd_, length) != 0)
        Fail("Stream write error in " + path_, errno);
}

void TFile::Close()
{
    if (fd_ >= 0) {
        // fd_ is cleared before closing, so neither a second Close nor the destructor closes the
        // same number again after a throw. On Linux an interrupted close has already released the
        // descriptor, hence no error for EINTR.
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            Fail("Stream write error in " + path_, errno);
    }
}

bool FileExists(const std::string& path)
{
    // lstat looks at the link itself, so a link whose target is missing still counts as existing.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string ReadWholeFile(const std::string& path)
{
    TFile file(path, TFile::Mode::Read);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        size_t got = file.ReadSome(buffer, sizeof buffer);
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

void WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    WriteFileAtomically(path, [&](TFile& out) { out.Write(bytes); });
}

void WriteFileAtomically(const std::string& given, const std::function<void(TFile& out)>& write)
{
    // A file reached through a link is replaced where it lies; the link stays.
    std::string path = given;
    // realpath fails for a file that does not exist yet; path then stays as given.
    if (char* real = ::realpath(given.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    // A file that could not be written in place is not replaced either.
    struct stat existing {};
    // rename needs write permission on the folder, not on the file, so without this test a
    // read-only file would be replaced.
    if (::stat(path.c_str(), &existing) == 0 && ::access(path.c_str(), W_OK) != 0) {
        const int err = errno;
        throw TFileError("Cannot create file " + given + ".\n" + Reason(err), err);
    }
    std::string temp;
    TFile out;
    for (int attempt = 0;; ++attempt) {
        temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        try {
            out = TFile(temp, TFile::Mode::CreateExclusive);
            break;
        } catch (const TFileError& e) {
            // A name already taken leads to the next number; another error, or a clash once
            // attempt is past 100, ends the loop.
            if (e.Code() != EEXIST || attempt > 100)
                throw TFileError("Cannot create file " + given + ".\n" + Reason(e.Code()), e.Code());
        }
    }
    try {
        struct stat st {};
        // The owner is set before the mode because a change of owner can clear the set-user-ID and
        // set-group-ID bits. A new file gets 0666 less the umask, which can be read only by
        // setting it and putting it back.
        if (::stat(path.c_str(), &st) == 0) {
            if (::fchown(out.Descriptor(), st.st_uid, st.st_gid) != 0) {
                // Not the owner: the new file stays ours, with the old file's mode.
            }
            ::fchmod(out.Descriptor(), st.st_mode & 07777);
        } else
            ::fchmod(out.Descriptor(), 0666 & ~[] { mode_t m = ::umask(0); ::umask(m); return m; }());
        write(out);
        // The data must be on the disk before the rename, or a crash could leave the new name on
        // an incomplete file.
        out.Sync();
        out.Close();
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            const int err = errno;
            throw TFileError("Cannot create file " + given + ".\n" + Reason(err), err);
        }
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    // The slash is kept, so a file in the root gives "/"; a path without a slash gives an empty
    // folder, which SyncFolder takes as the current one.
    const size_t sep = path.find_last_of('/');
    SyncFolder(sep == std::string::npos ? std::string() : path.substr(0, sep + 1));
}

void RemoveFile(const std::string& path)
{
    ::unlink(path.c_str());
}

void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace tarkun
