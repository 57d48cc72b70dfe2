#pragma once
// File-type catalogue: the type code (icon index) and description of a name, by extension.

#include <string>

namespace tarkun {

// Upper-case extension: after the last "." that follows the last "/", "\" or ":"; empty if none.
std::string extensionOf(const std::string& name);
int fileTypeCode(const std::string& name);
std::string fileTypeName(const std::string& name);

// Number of distinct type codes (0..9); the icon library holds one icon per code.
constexpr int FileTypeCodeCount = 10;

} // namespace tarkun
