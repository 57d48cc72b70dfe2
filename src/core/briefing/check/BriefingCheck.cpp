#include "briefing/check/BriefingCheck.h"
#include "common/UserText.h"

#include "briefing/codec/ObjectCodes.h"
#include "briefing/codec/TxbCodec.h"
#include "briefing/codec/TxbEntry.h"
#include "common/NameCodec.h"
#include "hog/NameHelpers.h"

#include <climits>

namespace tarkun {

namespace {

std::string removeFirst(std::string s, const std::string& what)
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
        if (value > (INT_MAX - (c - '0')) / 10)
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

namespace {

// The report is in the archive's code page, as the names in it are.
std::string reportLine(const UserText& text, std::string_view name = {})
{
    return formatText(utf8ToCp1252(text.arg()), &name, name.empty() ? 0 : 1);
}

} // namespace

bool isErrorLine(const std::string& line)
{
    return line.rfind("Error:", 0) == 0 || line.rfind(reportLine(userText("briefing.check.errorPrefix", "Error:")), 0) == 0;
}

std::vector<std::string> analyzeBriefing(const HogArchive& hog, const std::vector<std::string>& lines)
{
    std::vector<std::string> report;
    int sections = 0;
    int pages = 0;
    for (const std::string& line : lines) {
        const std::string s = trimBlanks(withoutMarks(asciiUpper(line)));
        if (s.find("$S") != std::string::npos) {
            const long number = parseWholeNumber(removeFirst(s, "$S")).value_or(0);
            if (number > 0) {
                ++sections;
                ++pages;
                report.push_back(reportLine(userText("briefing.check.section", "Section %1 found."), std::to_string(number)));
            } else {
                report.push_back(reportLine(userText("briefing.check.sectionNumber", "Error: Section found, but section number unattainable.")));
            }
        }
        if (s.find("$P") != std::string::npos)
            ++pages;
        if (s.find("$Z") != std::string::npos) {
            const std::string name = removeFirst(s, "$Z");
            if (isInternalBackground(name)) {
                report.push_back(reportLine(userText("briefing.check.internalBackground", "Internal Descent background used.")));
            } else {
                if (hog.indexOf(name) != -1)
                    report.push_back(reportLine(userText("briefing.check.lowFound", "Low-Res background found.")));
                else
                    report.push_back(reportLine(userText("briefing.check.lowMissing", "Error: Low-Res background %1 not found in hogfile."), name));
                const std::string high = highResName(name);
                if (hog.indexOf(high) != -1)
                    report.push_back(reportLine(userText("briefing.check.highFound", "High-Res background found.")));
                else
                    report.push_back(reportLine(userText("briefing.check.highMissing", "Error: High-Res background %1 not found in hogfile."), high));
            }
        }
    }
    report.push_back(reportLine(userText("briefing.check.sections", "Number of sections: %1"), std::to_string(sections)));
    report.push_back(reportLine(userText("briefing.check.pages", "Total number of pages: %1"), std::to_string(pages)));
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
    add(reportLine(userText("briefing.check.opening", "Opening TXB file...")));
    const std::optional<std::string> text = readTxbEntryText(hog, index);
    if (!text) {
        add(reportLine(userText("briefing.check.unreadable", "Error: TXB file could not be read.")));
        return report;
    }
    add(reportLine(userText("briefing.check.opened", "TXB file opened.")));
    add(reportLine(userText("briefing.check.analyzing", "Analyzing sections...")));
    for (const std::string& line : analyzeBriefing(hog, splitTextLines(*text)))
        add(line);
    return report;
}

std::vector<std::string> checkNamed(HogArchive& hog, const std::string& name, const ReportSink& onLine)
{
    return checkEntry(hog, hog.indexOf(name), onLine);
}

} // namespace tarkun
