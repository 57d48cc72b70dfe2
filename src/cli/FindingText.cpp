#include "cli/FindingText.h"

#include "cli/CliSupport.h"
#include "common/NameCodec.h"

#include <sstream>

namespace tarkun::cli {

namespace {

// "TRIP.MN2:5", an entry name, or the archive itself.
std::string locationOf(const Finding& f, const std::string& archive)
{
    if (!f.file.empty())
        return cp1252ToUtf8(f.file) + (f.line > 0 ? ":" + std::to_string(f.line) : std::string());
    if (!f.entry.empty())
        return cp1252ToUtf8(f.entry);
    return archive;
}

} // namespace

std::string findingText(const Finding& f, const std::string& archive)
{
    // Names from the archive: no control characters reach the terminal.
    return plainText(locationOf(f, archive) + ": " + severityName(f.severity) + ": " + cp1252ToUtf8(f.message) +
                         " [" + f.code + "]\n    " + cp1252ToUtf8(f.advice) + "\n",
                     true);
}

std::string findingJsonFields(const Finding& f)
{
    std::ostringstream o;
    o << "\"severity\": " << jsonUtf8String(severityName(f.severity)) << ", \"code\": " << jsonUtf8String(f.code)
      << ", \"entry\": " << jsonString(f.entry) << ", \"file\": " << jsonString(f.file) << ", \"line\": " << f.line
      << ", \"message\": " << jsonString(f.message) << ", \"advice\": " << jsonString(f.advice);
    return o.str();
}

} // namespace tarkun::cli
