#pragma once
// Name and file helpers shared by the archive operations and the other subsystems.

#include <cstdint>
#include <string>

namespace tarkun {

// Removes characters with codes of 32 or less from both ends.
std::string trimBlanks(const std::string& text);
// ASCII letters a-z to upper case / A-Z to lower case; other bytes unchanged.
std::string asciiUpper(const std::string& text);
std::string asciiLower(const std::string& text);

// Equal after trimming blanks and control characters and folding ASCII case.
bool sameName(const std::string& a, const std::string& b);
std::string spacesToUnderscores(const std::string& text);
// File-name part of path (after the last "/", "\" or ":") without its extension.
std::string hogBaseName(const std::string& path);
// The briefing the games load for the mission file (or archive) at path: the first 8
// characters of its base name and ".txb" ("NINECHARS.MN2" gives "NINECHAR.txb").
std::string gameBriefingName(const std::string& path);
// File-name part of path (after the last "/", "\" or ":").
std::string fileNamePart(const std::string& path);
// Folder part of path including its final separator; empty when there is none.
std::string folderPart(const std::string& path);
// Creates a new empty file "TKMxxxxx.TMP" (five random letters and digits) in the system's
// temporary folder, exclusively and owner-only, and returns its full path. Throws
// FileError when none can be made.
std::string makeTempFile();
// The system's temporary folder (TMPDIR or /tmp), ending with "/".
std::string tempFolder();
std::string beforeSemicolon(const std::string& text);
// "1 entry", "2 entries": a count and the word that fits it.
std::string counted(int64_t n, const char* one, const char* many);
// How many characters of an entry's 13-byte name field the games read: the 13th is the
// terminator. A longer new name is refused, never cut.
constexpr size_t GameNameLength = 12;
// "The name X is N characters long: the games read only 12 characters of an entry's name."
std::string nameTooLongText(const std::string& shownName, size_t length);

// Whether an entry name may become a file name in a chosen folder: not empty, not "." or
// "..", and without "/" or "\". Extraction and dragging out skip names that fail this.
bool isSafeEntryFileName(const std::string& name);
// The message shown for an entry that is skipped because of its name.
std::string unsafeEntryNameMessage(const std::string& name);

} // namespace tarkun
