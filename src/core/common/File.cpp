#include "common/File.h"

#include "common/ReplacementFile.h"
#include "common/UserText.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tarkun {

namespace {

std::string reasonText(int err)
{
    return std::strerror(err);
}

// A file that ends before the bytes it was to give: cut or changed while it was read.
FileError endedEarly(const std::string& path)
{
    return FileError(userText("file.read.endedEarly", "Stream read error in %1.\nIt ended before all its bytes were read "
                                                      "(it was cut short, or changed while it was read).")
                         .arg(path));
}

// The static inside the function is built on first use, so the order in which other statics are
// set up does not matter. An empty function tests false, which means no hook.
ReadFault& readFault()
{
    static ReadFault fault;
    return fault;
}

ReadFault& writeFault()
{
    static ReadFault fault;
    return fault;
}

int lockWaitMs = DefaultLockWaitMs;

LockWaitHook& lockWaitHook()
{
    static LockWaitHook hook;
    return hook;
}

} // namespace

void setReadFault(ReadFault fault)
{
    readFault() = std::move(fault);
}

void setWriteFault(ReadFault fault)
{
    writeFault() = std::move(fault);
}

void setLockWait(int milliseconds)
{
    lockWaitMs = milliseconds;
}

int lockWait()
{
    return lockWaitMs;
}

void setLockWaitHook(LockWaitHook hook)
{
    lockWaitHook() = std::move(hook);
}

File::File(const std::string& path, Mode mode) : path_(path)
{
    int flags = O_CLOEXEC;
    mode_t perms = 0666;
    bool creating = false;
    // Opening an existing file never waits: a FIFO or device put at the path must not
    // hang the program (the caller refuses what is not a regular file).
    switch (mode) {
    case Mode::Read: flags |= O_RDONLY | O_NONBLOCK; break;
    case Mode::ReadWrite: flags |= O_RDWR | O_NONBLOCK; break;
    case Mode::Create:
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        creating = true;
        break;
    case Mode::CreateExclusive:
        flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
        perms = 0600;
        creating = true;
        break;
    }
    fd_ = ::open(path.c_str(), flags, perms);
    if (fd_ < 0)
        fail((creating ? userText("file.create.named", "Cannot create file %1") : userText("file.open.named", "Cannot open file %1"))
                 .arg(path),
             errno);
    if (flags & O_NONBLOCK) {
        // One look at what was opened serves isRegular and the size an add copies. Reads and
        // writes of a regular file never wait on O_NONBLOCK; anything else gets blocking
        // reads and writes back.
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            const int err = errno;
            ::close(fd_);
            fd_ = -1;
            fail(userText("file.read.failed", "Cannot read file %1").arg(path_), err);
        }
        type_ = st.st_mode & S_IFMT;
        sizeAtOpen_ = st.st_size;
        if (!S_ISREG(st.st_mode))
            ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    }
}

File File::openStream(const std::string& path)
{
    File file(path, Mode::Read);
    struct stat st {};
    if (::fstat(file.fd_, &st) != 0 || !S_ISFIFO(st.st_mode))
        return file;
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::close(file.fd_);
            file.fd_ = fd;
            return file;
        }
        if (errno != EINTR)
            file.fail(userText("file.open.named", "Cannot open file %1").arg(path), errno);
    }
}

std::optional<File> File::createUnnamed(const std::string& folder, const std::string& shownPath)
{
    // O_EXCL must not be added here: together with O_TMPFILE it would forbid linkAs from naming
    // the file later.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::nullopt;
    File file;
    file.fd_ = fd;
    file.path_ = shownPath;
    return file;
}

bool File::linkAs(const std::string& path)
{
    // Through /proc, as any user may; AT_EMPTY_PATH needs a capability.
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    // The /proc entry is itself a symbolic link, so AT_SYMLINK_FOLLOW is needed to reach the open
    // file behind it.
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    // A taken name is final, so the second way is not tried and errno stays EEXIST for the caller.
    if (errno == EEXIST)
        return false;
    return ::linkat(fd_, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0;
}

File::~File()
{
    if (fd_ >= 0)
        ::close(fd_);
}

File::File(File&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), type_(other.type_), sizeAtOpen_(other.sizeAtOpen_)
{
    other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        type_ = other.type_;
        sizeAtOpen_ = other.sizeAtOpen_;
        other.fd_ = -1;
    }
    return *this;
}

void File::fail(const std::string& what, int err) const
{
    throw FileError(what + ".\n" + reasonText(err), err);
}

int64_t File::size() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        fail(userText("file.read.failed", "Cannot read file %1").arg(path_), errno);
    return st.st_size;
}

int64_t File::position() const
{
    off_t pos = ::lseek(fd_, 0, SEEK_CUR);
    if (pos < 0)
        fail(userText("file.seek.error", "Stream seek error in %1").arg(path_), errno);
    return pos;
}

void File::seek(int64_t position)
{
    if (::lseek(fd_, position, SEEK_SET) < 0)
        fail(userText("file.seek.error", "Stream seek error in %1").arg(path_), errno);
}

size_t File::readSome(void* buffer, size_t n)
{
    if (readFault()) {
        const off_t at = ::lseek(fd_, 0, SEEK_CUR);
        if (int err = readFault()(path_, at, n))
            fail(userText("file.read.error", "Stream read error in %1").arg(path_), err);
    }
    for (;;) {
        ssize_t got = ::read(fd_, buffer, n);
        if (got >= 0)
            return static_cast<size_t>(got);
        if (errno != EINTR)
            fail(userText("file.read.error", "Stream read error in %1").arg(path_), errno);
    }
}

size_t File::readAt(int64_t offset, void* buffer, size_t n)
{
    if (readFault())
        if (int err = readFault()(path_, offset, n))
            fail(userText("file.read.error", "Stream read error in %1").arg(path_), err);
    auto* p = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < n) {
        ssize_t got = ::pread(fd_, p + done, n - done, offset + static_cast<int64_t>(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(userText("file.read.error", "Stream read error in %1").arg(path_), errno);
        }
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

void File::readExact(void* buffer, size_t n)
{
    auto* p = static_cast<char*>(buffer);
    while (n > 0) {
        size_t got = readSome(p, n);
        if (got == 0)
            throw endedEarly(path_);
        p += got;
        n -= got;
    }
}

void File::write(const void* buffer, size_t n)
{
    if (writeFault()) {
        const off_t at = ::lseek(fd_, 0, SEEK_CUR);
        if (int err = writeFault()(path_, at, n))
            fail(userText("file.write.error", "Stream write error in %1").arg(path_), err);
    }
    const auto* p = static_cast<const char*>(buffer);
    while (n > 0) {
        ssize_t put = ::write(fd_, p, n);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            fail(userText("file.write.error", "Stream write error in %1").arg(path_), errno);
        }
        p += put;
        n -= static_cast<size_t>(put);
    }
}

bool File::kernelCopyRefused(ssize_t moved, const File& source) const
{
    if (moved == 0)
        throw endedEarly(source.path_);
    if (errno == EINTR)
        return false;
    if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
        return true;
    if (errno == ENOSPC || errno == EFBIG || errno == EDQUOT)
        fail(userText("file.write.error", "Stream write error in %1").arg(path_), errno);
    fail(userText("file.read.error", "Stream read error in %1").arg(source.path_), errno);
}

void File::copyFrom(File& source, int64_t n)
{
    // Let the kernel move the bytes where it can; fall back to a large buffer.
    while (n > 0 && !readFault()) {
        ssize_t moved = ::copy_file_range(source.fd_, nullptr, fd_, nullptr,
                                          static_cast<size_t>(std::min<int64_t>(n, 1 << 30)), 0);
        if (moved > 0) {
            n -= moved;
            continue;
        }
        if (kernelCopyRefused(moved, source))
            break;
    }
    std::vector<char> buffer(static_cast<size_t>(std::min<int64_t>(std::max<int64_t>(n, 1), 1 << 20)));
    copyBuffered(source, n, buffer.data(), buffer.size());
}

void File::writeAt(int64_t offset, const void* buffer, size_t n)
{
    if (writeFault())
        if (int err = writeFault()(path_, offset, n))
            fail(userText("file.write.error", "Stream write error in %1").arg(path_), err);
    const auto* p = static_cast<const char*>(buffer);
    while (n > 0) {
        ssize_t put = ::pwrite(fd_, p, n, offset);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            fail(userText("file.write.error", "Stream write error in %1").arg(path_), errno);
        }
        p += put;
        offset += put;
        n -= static_cast<size_t>(put);
    }
}

void File::copyRangeFrom(File& source, int64_t from, int64_t to, int64_t n)
{
    while (n > 0 && !readFault()) {
        loff_t in = from, out = to;
        ssize_t moved = ::copy_file_range(source.fd_, &in, fd_, &out,
                                          static_cast<size_t>(std::min<int64_t>(n, 1 << 30)), 0);
        if (moved > 0) {
            from += moved;
            to += moved;
            n -= moved;
            continue;
        }
        if (kernelCopyRefused(moved, source))
            break;
    }
    std::vector<char> buffer(static_cast<size_t>(std::min<int64_t>(std::max<int64_t>(n, 1), 1 << 20)));
    while (n > 0) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(buffer.size())));
        const size_t got = source.readAt(from, buffer.data(), want);
        if (got == 0)
            throw endedEarly(source.path_);
        writeAt(to, buffer.data(), got);
        from += static_cast<int64_t>(got);
        to += static_cast<int64_t>(got);
        n -= static_cast<int64_t>(got);
    }
}

void File::copyBuffered(File& source, int64_t n, char* buffer, size_t size)
{
    // Each write but the last ends on a 64 KB boundary of this file, where the kernel then
    // caches it in large pages (writes ending anywhere made small ones: about twice the
    // kernel time). Not for a file without positions (a pipe).
    constexpr int64_t Boundary = int64_t{64} << 10;
    int64_t at = ::lseek(fd_, 0, SEEK_CUR);
    while (n > 0) {
        size_t want = static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(size)));
        if (at >= 0 && n > static_cast<int64_t>(want)) {
            const auto over = static_cast<size_t>((at + static_cast<int64_t>(want)) % Boundary);
            if (over < want)
                want -= over;
        }
        const size_t got = source.readSome(buffer, want);
        if (got == 0)
            throw endedEarly(source.path_);
        write(buffer, got);
        n -= static_cast<int64_t>(got);
        if (at >= 0)
            at += static_cast<int64_t>(got);
    }
}

void File::sync()
{
    if (::fsync(fd_) != 0)
        fail(userText("file.write.error", "Stream write error in %1").arg(path_), errno);
}

void File::startWriteback(int64_t offset, int64_t length)
{
    // To sync_file_range a length of 0 means up to the end of the file, so an empty range has to
    // be stopped here.
    if (length > 0)
        ::sync_file_range(fd_, offset, length, SYNC_FILE_RANGE_WRITE);
}

void File::truncate(int64_t length)
{
    if (::ftruncate(fd_, length) != 0)
        fail(userText("file.write.error", "Stream write error in %1").arg(path_), errno);
}

bool File::isRegular() const
{
    if (type_ != 0)
        return S_ISREG(type_);
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        fail(userText("file.read.failed", "Cannot read file %1").arg(path_), errno);
    return S_ISREG(st.st_mode);
}

void File::close()
{
    if (fd_ >= 0) {
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            fail(userText("file.write.error", "Stream write error in %1").arg(path_), errno);
    }
}

namespace {

FileIdentity identityFromStat(const struct stat& st)
{
    FileIdentity id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    // Seconds are widened before the multiplication; 2 s and 5 ns become 2000000005.
    id.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return id;
}

} // namespace

FileIdentity identityOf(const File& file)
{
    struct stat st {};
    if (::fstat(file.descriptor(), &st) != 0) {
        const int err = errno;
        throw FileError(userText("file.read.failedWhy", "Cannot read file %1.\n%2").arg(file.path(), reasonText(err)), err);
    }
    return identityFromStat(st);
}

std::optional<FileIdentity> identityOfPath(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityFromStat(st);
}

File createUniqueFile(const std::string& folder, const std::string& prefix, const std::string& suffix,
                       std::string& path, int randomChars)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string dir = folder;
    // An empty folder stays empty, which makes the name relative to the current directory.
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    for (int attempt = 0;; ++attempt) {
        std::string name = prefix;
        std::vector<unsigned char> noise(static_cast<size_t>(randomChars));
        if (!noise.empty() && ::getrandom(noise.data(), noise.size(), 0) != static_cast<ssize_t>(noise.size())) {
            // No random source: fall back on the clock and the process.
            uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (static_cast<uint64_t>(::getpid()) << 32) ^ static_cast<uint64_t>(attempt) * 0x9E3779B97F4A7C15u;
            for (auto& c : noise) {
                x ^= x >> 33;
                x *= 0xff51afd7ed558ccdu;
                c = static_cast<unsigned char>(x >> 56);
            }
        }
        // The size less one leaves out the terminating null, giving 62 characters: a byte of 200
        // picks index 200 % 62 = 14, the letter O.
        for (unsigned char c : noise)
            name += Letters[c % (sizeof Letters - 1)];
        name += suffix;
        path = dir + name;
        try {
            return File(path, File::Mode::CreateExclusive);
        } catch (const FileError& e) {
            // Only a taken name is worth another try; other errors pass on at once. The attempts
            // run from 0 to 1000, so at most 1001 names are tried.
            if (e.code() != EEXIST || attempt >= 1000)
                throw;
        }
    }
}

std::string busyMessage(const std::string& path)
{
    return userText("file.busy", "The file %1 is being changed by another program.\nNothing was done: try again when it has finished.").arg(path);
}

void lockOpenFile(File& file, bool exclusive)
{
    if (::flock(file.descriptor(), (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        const int err = errno;
        throw FileError(userText("file.lock.failed", "Cannot lock file %1.\n%2").arg(file.path(), reasonText(err)), err);
    }
}

File openLocked(const std::string& path, File::Mode mode, bool exclusive, bool wait)
{
    // A hook asked during the wait hears its end (waited -1), however it ends.
    struct WaitEnd {
        const std::string& path;
        bool exclusive;
        bool asked = false;
        ~WaitEnd()
        {
            if (asked && lockWaitHook())
                lockWaitHook()(path, exclusive, -1);
        }
    } waitEnd{path, exclusive};
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + std::chrono::milliseconds(wait ? lockWaitMs : 0);
    for (;;) {
        File file(path, mode);
        bool locked = false;
        for (;;) {
            if (::flock(file.descriptor(), (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
                locked = true;
                break;
            }
            const int err = errno;
            if (err == EINTR)
                continue;
            if (err != EWOULDBLOCK) {
                // A file system without locks: go on unlocked rather than refuse all work.
                if (err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS)
                    return file;
                throw FileError(userText("file.lock.failed", "Cannot lock file %1.\n%2").arg(path, reasonText(err)), err);
            }
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                throw FileError(busyMessage(path), EWOULDBLOCK);
            if (lockWaitHook()) {
                waitEnd.asked = true;
                const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - started).count();
                if (!lockWaitHook()(path, exclusive, static_cast<int>(waited)))
                    throw FileError(busyMessage(path), EWOULDBLOCK);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The holder may have put a new file in this one's place: lock that instead.
        const std::optional<FileIdentity> now = identityOfPath(path);
        if (locked && now && now->sameFile(identityOf(file)))
            return file;
        if (!now)
            throw FileError(userText("file.open.failed", "Cannot open file %1.\n%2").arg(path, reasonText(ENOENT)), ENOENT);
        if (std::chrono::steady_clock::now() >= deadline)
            throw FileError(busyMessage(path), EWOULDBLOCK);
    }
}

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool fileExists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string readWholeFile(const std::string& path)
{
    File file(path, File::Mode::Read);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        // Reads until nothing comes, without relying on a size taken beforehand, which may be out
        // of date.
        size_t got = file.readSome(buffer, sizeof buffer);
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

void writeFileAtomically(const std::string& path, const std::string& bytes)
{
    writeFileAtomically(path, [&](File& out) { out.write(bytes); });
}

void writeFileAtomically(const std::string& given, const std::function<void(File& out)>& write)
{
    // A file reached through a link is replaced where it lies; the link stays.
    const std::string path = resolvedPath(given);
    // Only a regular file is ever replaced: a device (/dev/null), a FIFO or a folder at the
    // path stays what it is.
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        throw FileError(userText("file.replace.notRegular", "The file %1 is not a regular file (it is a folder, a FIFO or a device).\n"
                                 "It was not replaced.").arg(given),
                         EINVAL);
    // A file that could not be written in place is not replaced either.
    if (exists && ::access(path.c_str(), W_OK) != 0) {
        const int err = errno;
        throw FileError(userText("file.create.failed", "Cannot create file %1.\n%2").arg(given, reasonText(err)), err);
    }
    const std::string folder = fileSystemFolder(path);
    removeStaleTemporaries(folder);
    std::optional<ReplacementFile> replacement;
    try {
        replacement.emplace(folder, "." + path.substr(folder.size()) + ".", ".tmp", given);
    } catch (const FileError& e) {
        throw FileError(userText("file.create.failed", "Cannot create file %1.\n%2").arg(given, reasonText(e.code())), e.code());
    }
    File& out = replacement->file();
    if (exists) {
        if (::fchown(out.descriptor(), existing.st_uid, existing.st_gid) != 0) {
            // Not the owner: the new file stays ours, with the old file's mode.
        }
        ::fchmod(out.descriptor(), existing.st_mode & 07777);
    } else
        ::fchmod(out.descriptor(), newFileMode());
    write(out);
    try {
        // It replaces a file: the new bytes are on disk first, and the folder after the rename.
        replacement->commit(path, exists);
    } catch (const FileError& e) {
        if (replacement->committed())
            throw;
        throw FileError(userText("file.create.failed", "Cannot create file %1.\n%2").arg(given, reasonText(e.code())), e.code());
    }
    // A failed close can mean bytes that never reached the file.
    out.close();
}

// /a/b.txt gives /a/ and b.txt gives an empty string, which syncFolder takes as the current
// directory.
std::string fileSystemFolder(const std::string& path)
{
    const size_t sep = path.rfind('/');
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

std::string resolvedPath(const std::string& path)
{
    std::string resolved = path;
    // Given no buffer, realpath allocates the result, which must be freed. It fails for a file
    // that does not exist yet, and the path is then used as given.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        resolved = real;
        std::free(real);
    }
    return resolved;
}

mode_t newFileMode()
{
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives mode
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void removeFile(const std::string& path)
{
    ::unlink(path.c_str());
}

void syncFolderChecked(const std::string& folder, const std::string& shownPath)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0 && err != EINVAL && err != EROFS && err != ENOTSUP)
        throw FileError(userText("file.sync.folder", "Stream write error in %1 (its folder could not be written to the disk).\n%2")
                            .arg(shownPath, reasonText(err)),
                        err);
}

void syncFolder(const std::string& folder)
{
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace tarkun
