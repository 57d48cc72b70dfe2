#pragma once
// Entry names and other 8-bit texts are Windows-1252; file names, the terminal and JSON are
// UTF-8. This is the one place that converts between them.

#include <cstddef>
#include <string>

namespace tarkun {

// The code point of a Windows-1252 byte. The five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the same value.
char32_t cp1252CodePoint(unsigned char byte);
// Windows-1252 bytes as UTF-8.
std::string cp1252ToUtf8(const std::string& bytes);
// The length (1 to 4) of the valid UTF-8 sequence that starts at text[i], and its code
// point; 0 when the byte there starts none (overlong forms and surrogates are not valid).
size_t utf8SequenceLength(const std::string& text, size_t i, char32_t* codePoint = nullptr);
// UTF-8 text as Windows-1252. A character the code page cannot hold, and each byte that is
// not part of valid UTF-8, becomes unmapped.
std::string utf8ToCp1252(const std::string& text, char unmapped = '?');

// The entry name for a file: the file-name part of a UTF-8 path in Windows-1252, a letter
// the code page lacks as "_", and a leading "?" (which would make the entry look deleted)
// as "_". Adding then turns spaces into "_" and cuts the name to 12 characters.
std::string entryNameForFile(const std::string& path);
// The name adding the file stores: entryNameForFile with spaces as "_", at most 12 characters.
std::string addedEntryName(const std::string& path);
// A name typed by the user (command line, input box) in Windows-1252 for lookups: a letter
// the code page lacks becomes "_", as it did when the entry was added.
std::string entryNameForLookup(const std::string& text);
// The UTF-8 file name an entry is extracted to: its name with ASCII letters in lower case.
std::string fileNameForEntry(const std::string& entryName);

} // namespace tarkun
