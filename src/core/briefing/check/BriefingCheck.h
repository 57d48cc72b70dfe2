#pragma once
// The briefing checker: sections, pages and whether every background picture a briefing
// names is one of the games' own or in the archive in both resolutions.

#include "hog/HogArchive.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarkun {

using ReportSink = std::function<void(const std::string& line)>;

// Report of the lines of a decoded briefing (no opening lines).
std::vector<std::string> analyzeBriefing(const HogArchive& hog, const std::vector<std::string>& lines);

// Checks entry index of the archive and returns the report; each line also goes to onLine as
// it is made. An index outside the directory gives no report. When the entry cannot be read
// (the reason has been shown through the archive's feedback) the report ends with an error.
std::vector<std::string> checkEntry(HogArchive& hog, int index, const ReportSink& onLine = {});
std::vector<std::string> checkNamed(HogArchive& hog, const std::string& name, const ReportSink& onLine = {});

// True when a report line tells of a fault.
bool isErrorLine(const std::string& line);

// Whole number as the checker reads a section number: leading blanks, an optional sign and
// digits, nothing after; none when it is not such a number or out of range.
std::optional<long> parseWholeNumber(const std::string& text);

} // namespace tarkun
