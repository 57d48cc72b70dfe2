#pragma once
// A new file that is to take another's place in the same folder. Where the file system
// allows it the file has no name until it is whole (a crash leaves nothing); elsewhere it
// has a private name (prefix, random letters, suffix) and is locked while it is written,
// so that one left by a killed run can be told from one a live writer holds and removed
// by the next write in that folder.

#include "common/File.h"

#include <string>
#include <vector>

namespace tarkun {

class ReplacementFile {
public:
    // folder: where the file it replaces lies (fileSystemFolder of it). Messages name shownPath.
    // Throws FileError when no file can be made.
    ReplacementFile(const std::string& folder, const std::string& prefix, const std::string& suffix,
                    const std::string& shownPath);
    // A file not put in place is removed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // The new file, locked (exclusive) from its making on.
    File& file() { return file_; }
    // Flushes the file to the disk when sync, puts it at target (replacing what is there),
    // then flushes the folder when sync. Throws FileError; committed() says whether the file
    // was in place by then (only the folder's flush failed).
    void commit(const std::string& target, bool sync);
    bool committed() const { return committed_; }
    // The file's name while it has one of its own ("" when it has none or is in place).
    const std::string& tempPath() const { return temp_; }

private:
    std::string folder_;
    std::string prefix_;
    std::string suffix_;
    std::string shownPath_;
    std::string temp_;
    File file_;
    bool unnamed_ = false;
    bool committed_ = false;
};

// Makes a new file in folder as createUniqueFile does, and locks it (exclusive) before any
// other look for stale files in that folder can see it: while it is open it is never taken
// for one a killed run left. Throws FileError.
File createLockedTemporary(const std::string& folder, const std::string& prefix, const std::string& suffix,
                           std::string& path);

// Names (in folder) of this program's temporary files that a killed run left there: our
// names, owned by this user, regular files that no live writer holds locked. Never one that
// another process is writing.
std::vector<std::string> staleTemporaries(const std::string& folder);
// Removes them; returns the names removed. Errors are ignored (a file that cannot be
// removed is left, and reported by the next look).
std::vector<std::string> removeStaleTemporaries(const std::string& folder);
// Whether a file name is one of ours: "$$TEMPAF.TKH.xxxxxx" or ".NAME.xxxxxx.tmp" (six
// letters or digits).
bool isTemporaryName(const std::string& name);
// A seam for tests: false makes every replacement file a named one, as on a file system
// without unnamed files.
void setUnnamedFilesAllowed(bool allowed);

} // namespace tarkun
