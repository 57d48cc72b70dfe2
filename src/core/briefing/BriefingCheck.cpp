#include "briefing/BriefingCheck.h"

#include "briefing/ObjectCodes.h"
#include "briefing/TXBCodec.h"
#include "briefing/TXBEntry.h"
#include "hog/NameHelpers.h"

#include <climits>

namespace tarkun {

namespace {

std::string RemoveFirst(std::string s, const std::string& what)
{
    const size_t at = s.find(what);
    if (at != std::string::npos)
        s.erase(at, what.size());
    return s;
}

bool isInternalBackground(const std::string& name)
{
    for (std::string_view own : InternalBackgrounds)
        if (sameName(name, std::string(own)))
            return true;
    return false;
}

// "MYPIC.PCX" becomes "MYPICB.PCX": the first dot and the three characters after it go, then the
// ending is added. A name without a dot just gets the ending.
std::string highResName(std::string name)
{
    const size_t dot = name.find('.');
    if (dot != std::string::npos)
        name.erase(dot, 4);
    return name + "B.PCX";
}

} // namespace

std::optional<long> parseWholeNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    long value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        // Tested before multiplying, so value cannot overflow even where long has 32 bits. With
        // value 214748364 a next digit 7 passes and gives 2147483647; an 8 gives none. The sign is
        // applied last, so the lowest result is -2147483647.
        if (value > (INT_MAX - (c - '0')) / 10)
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

bool isErrorLine(const std::string& line)
{
    return line.rfind("Error:", 0) == 0;
}

std::vector<std::string> analyzeBriefing(const HogArchive& hog, const std::vector<std::string>& lines)
{
    std::vector<std::string> report;
    int sections = 0;
    int pages = 0;
    for (const std::string& line : lines) {
        // Upper case lets "$s" and "$z" count as codes too, and background names come out in upper
        // case in the report.
        const std::string s = trimBlanks(StripMarks(asciiUpper(line)));
        if (s.find("$S") != std::string::npos) {
            // What is left of the line has to be the number alone: "$S1" gives 1, while "$S1 X"
            // gives none and so 0, which is reported like a number below 1.
            const long number = parseWholeNumber(RemoveFirst(s, "$S")).value_or(0);
            if (number > 0) {
                ++sections;
                // A section brings its first page with it, and each line with "$P" adds one:
                // "$S1", "$P", "$S2" make 2 sections and 3 pages. A section without a usable
                // number adds neither.
                ++pages;
                report.push_back("Section " + std::to_string(number) + " found.");
            } else {
                report.push_back("Error: Section found, but section number unattainable.");
            }
        }
        if (s.find("$P") != std::string::npos)
            ++pages;
        if (s.find("$Z") != std::string::npos) {
            const std::string name = RemoveFirst(s, "$Z");
            if (isInternalBackground(name)) {
                report.push_back("Internal Descent background used.");
            } else {
                if (hog.indexOf(name) != -1)
                    report.push_back("Low-Res background found.");
                else
                    report.push_back("Error: Low-Res background " + name + " not found in hogfile.");
                const std::string high = highResName(name);
                if (hog.indexOf(high) != -1)
                    report.push_back("High-Res background found.");
                else
                    report.push_back("Error: High-Res background " + high + " not found in hogfile.");
            }
        }
    }
    report.push_back("Number of sections: " + std::to_string(sections));
    report.push_back("Total number of pages: " + std::to_string(pages));
    return report;
}

std::vector<std::string> checkEntry(HogArchive& hog, int index, const ReportSink& onLine)
{
    std::vector<std::string> report;
    if (index < 1 || index > hog.entryCount())
        return report;
    auto add = [&](const std::string& line) {
        report.push_back(line);
        if (onLine)
            onLine(line);
    };
    add("Opening TXB file...");
    const std::optional<std::string> text = readTXBEntryText(hog, index);
    if (!text) {
        add("Error: TXB file could not be read.");
        return report;
    }
    add("TXB file opened.");
    add("Analyzing sections...");
    for (const std::string& line : analyzeBriefing(hog, splitTextLines(*text)))
        add(line);
    return report;
}

std::vector<std::string> checkNamed(HogArchive& hog, const std::string& name, const ReportSink& onLine)
{
    return checkEntry(hog, hog.indexOf(name), onLine);
}

} // namespace tarkun
