// tarkun-cli mission: the archive's mission file, found and read as the Mission Wizard does.

#include "cli/CliSupport.h"
#include "common/File.h"
#include "hog/HogArchive.h"
#include "mission/MissionFile.h"

#include <cstdio>
#include <iostream>
#include <sstream>

namespace tarkun::cli {

namespace {

// Meant for lines in the stored code page, as jsonString expects them. The separator goes before
// each element but the first, so an empty list gives "[]".
std::string jsonList(const std::vector<std::string>& lines)
{
    std::string out = "[";
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? ", " : "") + jsonString(lines[i]);
    return out + "]";
}

const char* jsonBool(bool value)
{
    return value ? "true" : "false";
}

const char* yesNoText(bool value)
{
    return value ? "yes" : "no";
}

// Ties a mode, which also serves as the index into info.modes, to its two spellings. Both output
// forms walk the one table, so a row added there shows up in both, in table order.
struct ModeName {
    MissionMode mode;
    const char* key;   // JSON
    const char* label; // text
};
const ModeName ModeNames[] = {
    {ModeSinglePlayer, "singlePlayer", "Single player"}, {ModeAnarchy, "anarchy", "Anarchy"},
    {ModeTeamAnarchy, "teamAnarchy", "Team anarchy"},    {ModeRoboAnarchy, "roboAnarchy", "Robo anarchy"},
    {ModeCoOp, "coop", "Co-op"},                         {ModeFlag, "flag", "Flag"},
    {ModeHoard, "hoard", "Hoard"},                       {ModeTeamHoard, "teamHoard", "Team hoard"},
};

// The carried-over lines a write would put after "other_data = yes".
std::vector<std::string> otherLines(const MissionInfo& info)
{
    // A value that is absent is treated as an empty list. Blank lines are left out, so the count
    // shown can be smaller than what was carried over.
    std::vector<std::string> other;
    for (const auto& line : info.carriedOver.value_or(std::vector<std::string>{}))
        if (!line.empty())
            other.push_back(line);
    return other;
}

// Anarchy is the one type tested for; any other value is shown as "normal".
std::string typeText(const MissionInfo& info)
{
    return info.missionType == MissionType::Anarchy ? "anarchy" : "normal";
}

void printJson(const std::string& archive, const MissionFileLocation& where, const MissionInfo& info)
{
    std::ostringstream o;
    o << "{\"archive\": " << jsonUtf8String(archive) << ", \"found\": true";
    if (where.temporary)
        o << ", \"location\": \"inside\", \"entry\": " << jsonString(where.entryName);
    else
        o << ", \"location\": \"beside\", \"path\": " << jsonUtf8String(where.path);
    o << ", \"version\": " << jsonUtf8String(versionName(info.version)) << ", \"name\": " << jsonString(info.longName)
      << ", \"type\": " << jsonUtf8String(typeText(info)) << ", \"author\": " << jsonString(info.author)
      << ", \"email\": " << jsonString(info.eMail) << ", \"webSite\": " << jsonString(info.webSite)
      << ", \"revision\": " << jsonString(info.revision) << ", \"editor\": " << jsonString(info.editors)
      << ", \"wantFeedback\": " << jsonBool(info.wantFeedback) << ", \"multiAuthor\": " << jsonBool(info.multiAuthor)
      << ", \"coopSupported\": " << jsonBool(info.coOpSupported)
      << ", \"flagGamesSupported\": " << jsonBool(info.flagSupported) << ", \"modes\": {";
    for (size_t i = 0; i < std::size(ModeNames); ++i)
        o << (i ? ", " : "") << jsonUtf8String(ModeNames[i].key) << ": " << jsonBool(info.modes[ModeNames[i].mode]);
    o << "}, \"comments\": " << jsonList(info.comments)
      << ", \"otherLines\": " << jsonList(otherLines(info)) << "}\n";
    std::cout << o.str();
}

// Text from the mission file is converted to UTF-8 field by field, while the archive and file
// paths go in as they are. The whole is gathered in a stream first, so that it can be escaped in
// one go at the end.
void printText(const std::string& archive, const MissionFileLocation& where, const MissionInfo& info)
{
    std::ostringstream o;
    if (where.temporary)
        o << "Mission file: " << cp1252ToUtf8(where.entryName) << " (inside " << archive << ")\n";
    else
        o << "Mission file: " << where.path << " (beside the archive)\n";
    // Everything above and below comes from files: no control characters reach the terminal.
    o << "Version: " << versionName(info.version) << "\n"
      << "Name: " << cp1252ToUtf8(info.longName) << "\n"
      << "Type: " << typeText(info) << "\n"
      << "Author: " << cp1252ToUtf8(info.author) << "\n"
      << "E-mail: " << cp1252ToUtf8(info.eMail) << "\n"
      << "Web site: " << cp1252ToUtf8(info.webSite) << "\n"
      << "Revision: " << cp1252ToUtf8(info.revision) << "\n"
      << "Editor: " << cp1252ToUtf8(info.editors) << "\n"
      << "Want feedback: " << yesNoText(info.wantFeedback) << "\n"
      << "Multi author: " << yesNoText(info.multiAuthor) << "\n"
      << "Co-op supported: " << yesNoText(info.coOpSupported) << "\n"
      << "Flag games supported: " << yesNoText(info.flagSupported) << "\n"
      << "Intended for:";
    // Picks the separator and notices an empty list: with Anarchy and Co-op set the line reads
    // "Intended for: Anarchy, Co-op", with none set "Intended for: (none)".
    bool any = false;
    for (const auto& m : ModeNames)
        if (info.modes[m.mode]) {
            o << (any ? ", " : " ") << m.label;
            any = true;
        }
    o << (any ? "" : " (none)") << "\n";
    o << "Comments:" << (info.comments.empty() ? " (none)" : "") << "\n";
    for (const auto& c : info.comments)
        o << "  " << cp1252ToUtf8(c) << "\n";
    const std::vector<std::string> other = otherLines(info);
    o << "Other lines:" << (other.empty() ? " (none)" : "") << "\n";
    for (const auto& line : other)
        o << "  " << cp1252ToUtf8(line) << "\n";
    // plainText runs over the finished text, so a field added above is covered without a call of
    // its own. It must stay the last step before printing.
    std::cout << plainText(o.str(), true);
}

int missionCommand(const CliArgs& parsed)
{
    const std::string& archive = parsed.positional[0];
    const bool json = parsed.has("--json");

    CliFeedback feedback;
    HogArchive hog(feedback);
    if (!openForCommand(hog, archive, false))
        return ExitFailed;

    std::optional<MissionFileLocation> where = findMissionFile(hog);
    if (!where) {
        if (feedback.messageCount() > 0)
            return ExitFailed;
        if (json)
            std::cout << "{\"archive\": " << jsonUtf8String(archive) << ", \"found\": false}\n";
        else
            std::cout << "No mission file beside or inside " << plainText(archive) << "\n";
        return ExitOk;
    }

    MissionInfo info;
    readMissionFile(where->path, where->version, info, feedback);
    if (where->temporary)
        removeFile(where->path);
    if (!info.carriedOver) // the file could not be read; the reason has been shown
        return ExitFailed;
    if (json)
        printJson(archive, *where, info);
    else
        printText(archive, *where, info);
    return ExitOk;
}

} // namespace

void registerMissionCommands(CommandTable& table)
{
    table.push_back({.name = "mission",
                     .summary = "Print the archive's mission file (beside it, or the copy inside) and "
                                "every field read.",
                     .help = "Find the mission file as the Mission Wizard does (beside ARCHIVE, else the copy\n"
                             "inside) and print every field it read.\n"
                             "Example: tarkun-cli mission mymission.hog --json",
                     .operands = "ARCHIVE",
                     .options = {{0, "json", "",
                                  "print one object in UTF-8 (its fields are listed in the manual page, "
                                  "tarkun-cli(1))"}},
                     .run = missionCommand});
}

} // namespace tarkun::cli
