#include "release/EngineOutput.h"
#include "common/UserText.h"

#include <cctype>

namespace tarkun {

namespace {

const std::string LevelAuthorTail = "  Please report this to the level author, not to the Rebirth maintainers.";

bool startsWith(const std::string& s, const std::string& prefix)
{
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Skips a leading "SOURCE.cpp:LINE: " (where the engine's message was written); false when
// the line has none.
bool skipSourceLocation(const std::string& line, size_t& pos)
{
    const size_t colon = line.find(':', pos);
    if (colon == std::string::npos || colon == pos)
        return false;
    const std::string file = line.substr(pos, colon - pos);
    if (file.find(' ') != std::string::npos || file.find('.') == std::string::npos)
        return false;
    size_t i = colon + 1;
    const size_t digits = i;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])))
        ++i;
    if (i == digits || i + 1 >= line.size() || line[i] != ':' || line[i + 1] != ' ')
        return false;
    pos = i + 2;
    return true;
}

// The log file's lines start with the time, "HH:MM:SS" (perhaps with microseconds, perhaps
// after the date "YYYY-MM-DD "); the output does not.
size_t skipTime(const std::string& line)
{
    size_t pos = 0;
    for (int field = 0; field < 2; ++field) {
        size_t i = pos;
        while (i < line.size() && (std::isdigit(static_cast<unsigned char>(line[i])) || line[i] == ':' ||
                                   line[i] == '.' || line[i] == '-'))
            ++i;
        if (i - pos < 8 || i >= line.size() || line[i] != ' ')
            break;
        pos = i + 1;
    }
    return pos;
}

Finding make(Severity severity, const std::string& code, const std::string& archive, std::string message,
             std::string advice)
{
    Finding f;
    f.severity = severity;
    f.code = code;
    f.file = archive;
    f.message = std::move(message);
    f.advice = std::move(advice);
    return f;
}

} // namespace

std::optional<Finding> parseEngineLine(const std::string& raw, const std::string& archive)
{
    std::string line = raw;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    size_t pos = skipTime(line);
    const bool located = skipSourceLocation(line, pos);
    std::string text = line.substr(pos);

    // A level the engine mended while loading it.
    if (located && text.size() > LevelAuthorTail.size() &&
        text.compare(text.size() - LevelAuthorTail.size(), LevelAuthorTail.size(), LevelAuthorTail) == 0) {
        text.erase(text.size() - LevelAuthorTail.size());
        return make(Severity::Error, "engine.level", archive, userText("engine.reports", "The game reports: %1").arg(text),
                    userText("engine.level.hint", "The game mended the level only for this run: correct it in the level editor."));
    }
    if (located && startsWith(text, "error: failed to open mission "))
        return make(Severity::Error, "engine.mission", archive, userText("engine.reports", "The game reports: %1").arg(text.substr(7)),
                    userText("engine.mission.openHint", "Check the mission file's name and that it sits beside the archive."));
    // The errors the engine stops on: "FUNCTION: error: MESSAGE".
    if (located) {
        if (const size_t e = text.find(": error: "); e != std::string::npos && text.find(' ') > e)
            return make(Severity::Error, "engine.fatal", archive, userText("engine.stopped", "The game stopped: %1").arg(text.substr(e + 9)),
                        userText("engine.fatal.hint", "The game could not go on; the message names what it needed."));
    }
    // Mission-file directives the engine cannot follow.
    if (startsWith(text, "Mission ")) {
        for (const char* tail : {" has no HAM.", " has short HAM ", " has excessive HAM ",
                                 " uses unsupported critical directive "})
            if (text.find(tail) != std::string::npos)
                return make(Severity::Error, "engine.mission", archive, userText("engine.reports", "The game reports: %1").arg(text),
                            userText("engine.mission.lineHint", "Correct the mission file's line the message names."));
    }
    return std::nullopt;
}

std::vector<Finding> EngineOutputParser::feed(const std::string& data)
{
    std::vector<Finding> out;
    pending_ += data;
    size_t start = 0;
    for (size_t nl; (nl = pending_.find('\n', start)) != std::string::npos; start = nl + 1)
        if (auto f = parseEngineLine(pending_.substr(start, nl - start), archive_))
            out.push_back(*f);
    pending_.erase(0, start);
    findings_.insert(findings_.end(), out.begin(), out.end());
    return out;
}

std::vector<Finding> EngineOutputParser::finish()
{
    std::vector<Finding> out;
    if (!pending_.empty())
        if (auto f = parseEngineLine(pending_, archive_))
            out.push_back(*f);
    pending_.clear();
    findings_.insert(findings_.end(), out.begin(), out.end());
    return out;
}

} // namespace tarkun
