#include "common/ReplacementFile.h"
#include "common/UserText.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarkun {

namespace {

bool unnamedAllowed = true;

// The folder's own descriptor, for the lock that keeps a look for stale files from coming
// between the making of a named temporary file and its lock.
class FolderLock {
public:
    FolderLock(const std::string& folder, int operation)
    {
        fd_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        for (;;) {
            if (::flock(fd_, operation) == 0) {
                held_ = true;
                return;
            }
            if (errno != EINTR)
                return;
        }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return held_; }
    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

bool isRandomPart(const std::string& s)
{
    if (s.size() != 6)
        return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

bool endsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

constexpr const char* ReWritePrefix = "$$TEMPAF.TKH.";

} // namespace

void setUnnamedFilesAllowed(bool allowed)
{
    unnamedAllowed = allowed;
}

bool isTemporaryName(const std::string& name)
{
    const std::string rewrite = ReWritePrefix;
    if (name.size() == rewrite.size() + 6 && name.compare(0, rewrite.size(), rewrite) == 0)
        return isRandomPart(name.substr(rewrite.size()));
    // "." NAME "." xxxxxx ".tmp", NAME not empty. (Extraction's ".part" files are not locked
    // while they are written, so they are never taken for stale.)
    const std::string suffix = ".tmp";
    if (name.size() < 1 + 1 + 1 + 6 + suffix.size() || name[0] != '.' || !endsWith(name, suffix))
        return false;
    const size_t randomAt = name.size() - suffix.size() - 6;
    return name[randomAt - 1] == '.' && isRandomPart(name.substr(randomAt, 6));
}

File createLockedTemporary(const std::string& folder, const std::string& prefix, const std::string& suffix,
                           std::string& path)
{
    // Shared: writers do not keep each other out, only a look for stale files.
    FolderLock folderLock(folder, LOCK_SH);
    File file = createUniqueFile(folder, prefix, suffix, path);
    try {
        lockOpenFile(file, true);
    } catch (const FileError& e) {
        // A file system without locks: the file is still ours, but never taken for stale
        // by anyone who cannot lock it either.
        if (e.code() != ENOLCK && e.code() != EOPNOTSUPP && e.code() != ENOSYS) {
            ::unlink(path.c_str());
            throw;
        }
    }
    return file;
}

ReplacementFile::ReplacementFile(const std::string& folder, const std::string& prefix, const std::string& suffix,
                                 const std::string& shownPath)
    : folder_(folder), prefix_(prefix), suffix_(suffix), shownPath_(shownPath)
{
    if (unnamedAllowed) {
        if (std::optional<File> unnamed = File::createUnnamed(folder, shownPath)) {
            file_ = std::move(*unnamed);
            unnamed_ = true;
            // Locked before it ever has a name: between the link and the rename it is live.
            ::flock(file_.descriptor(), LOCK_EX | LOCK_NB);
            // An unnamed file gets 0666 less the umask; owner-only until its mode is set.
            ::fchmod(file_.descriptor(), 0600);
            return;
        }
    }
    file_ = createLockedTemporary(folder, prefix, suffix, temp_);
}

ReplacementFile::~ReplacementFile()
{
    if (!committed_ && !temp_.empty())
        ::unlink(temp_.c_str());
}

void ReplacementFile::commit(const std::string& target, bool sync)
{
    if (sync)
        file_.sync();
    if (unnamed_) {
        // A private name first (a link cannot replace), then the rename over the target.
        for (int attempt = 0; temp_.empty(); ++attempt) {
            std::string name;
            // createUniqueFile's names, made and given up at once, are the ones no one else takes.
            {
                FolderLock folderLock(folder_, LOCK_SH);
                File probe = createUniqueFile(folder_, prefix_, suffix_, name);
                ::unlink(name.c_str());
                if (file_.linkAs(name)) {
                    temp_ = name;
                    break;
                }
            }
            if (errno != EEXIST || attempt >= 100) {
                // Cannot be linked here (no /proc): copied into a named file instead.
                std::string named;
                File copy = createLockedTemporary(folder_, prefix_, suffix_, named);
                temp_ = named;
                struct stat st {};
                if (::fstat(file_.descriptor(), &st) == 0)
                    ::fchmod(copy.descriptor(), st.st_mode & 07777);
                file_.seek(0);
                copy.copyFrom(file_, file_.size());
                if (sync)
                    copy.sync();
                file_ = std::move(copy);
                unnamed_ = false;
            }
        }
    }
    if (::rename(temp_.c_str(), target.c_str()) != 0) {
        const int err = errno;
        throw FileError(userText("file.rename.failed", "Cannot rename file %1 to %2.\n%3").arg(temp_, target, std::strerror(err)), err);
    }
    committed_ = true;
    temp_.clear();
    file_.setPath(shownPath_);
    if (sync)
        syncFolderChecked(folder_, shownPath_);
}

std::vector<std::string> staleTemporaries(const std::string& folder)
{
    std::vector<std::string> stale;
    const std::string dir = folder.empty() ? "./" : (folder.back() == '/' ? folder : folder + "/");
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return stale;
    const uid_t me = ::geteuid();
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (!isTemporaryName(name))
            continue;
        const std::string path = dir + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != me)
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A live writer holds its file locked: only one nobody holds is left over.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            stale.push_back(name);
        ::close(fd);
    }
    ::closedir(d);
    return stale;
}

std::vector<std::string> removeStaleTemporaries(const std::string& folder)
{
    std::vector<std::string> removed;
    // Exclusive and at once: a writer making its file now (it holds the folder shared until
    // its file is locked) is not waited for; the next write looks again.
    FolderLock folderLock(folder, LOCK_EX | LOCK_NB);
    if (!folderLock.held())
        return removed;
    const std::string dir = folder.empty() ? "./" : (folder.back() == '/' ? folder : folder + "/");
    const uid_t me = ::geteuid();
    for (const std::string& name : staleTemporaries(folder)) {
        const std::string path = dir + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {}, now {};
        // Locked by us while it is removed, and still the file the name gives.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_uid == me &&
            S_ISREG(held.st_mode) && ::lstat(path.c_str(), &now) == 0 && now.st_ino == held.st_ino &&
            now.st_dev == held.st_dev && ::unlink(path.c_str()) == 0)
            removed.push_back(name);
        ::close(fd);
    }
    return removed;
}

} // namespace tarkun
