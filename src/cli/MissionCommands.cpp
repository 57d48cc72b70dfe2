// tarkun-cli mission: the archive's mission file, found and read as the Mission Wizard does.

#include "cli/CliSupport.h"
#include "common/TFile.h"
#include "hog/THogFile.h"
#include "mission/MissionFile.h"

#include <cstdio>
#include <iostream>
#include <sstream>

namespace tarkun::cli {

namespace {

std::string JsonList(const std::vector<std::string>& lines)
{
    std::string out = "[";
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? ", " : "") + JsonString(lines[i]);
    return out + "]";
}

const char* Bool(bool value)
{
    return value ? "true" : "false";
}

const char* YesNoText(bool value)
{
    return value ? "yes" : "no";
}

struct TModeName {
    TMissionMode Mode;
    const char* Key;   // JSON
    const char* Label; // text
};
const TModeName ModeNames[] = {
    {ModeSinglePlayer, "singlePlayer", "Single player"}, {ModeAnarchy, "anarchy", "Anarchy"},
    {ModeTeamAnarchy, "teamAnarchy", "Team anarchy"},    {ModeRoboAnarchy, "roboAnarchy", "Robo anarchy"},
    {ModeCoOp, "coop", "Co-op"},                         {ModeFlag, "flag", "Flag"},
    {ModeHoard, "hoard", "Hoard"},                       {ModeTeamHoard, "teamHoard", "Team hoard"},
};

// The carried-over lines a write would put after "other_data = yes".
std::vector<std::string> OtherLines(const TMissionInfo& info)
{
    std::vector<std::string> other;
    for (const auto& line : info.CarriedOver.value_or(std::vector<std::string>{}))
        if (!line.empty())
            other.push_back(line);
    return other;
}

std::string TypeText(const TMissionInfo& info)
{
    return info.MissionType == TMissionType::Anarchy ? "anarchy" : "normal";
}

void PrintJson(const std::string& archive, const TMissionFileLocation& where, const TMissionInfo& info)
{
    std::ostringstream o;
    o << "{\"archive\": " << JsonUtf8String(archive) << ", \"found\": true";
    if (where.Temporary)
        o << ", \"location\": \"inside\", \"entry\": " << JsonString(where.EntryName);
    else
        o << ", \"location\": \"beside\", \"path\": " << JsonUtf8String(where.Path);
    o << ", \"version\": " << JsonUtf8String(VersionName(info.Version)) << ", \"name\": " << JsonString(info.LongName)
      << ", \"type\": " << JsonUtf8String(TypeText(info)) << ", \"author\": " << JsonString(info.Author)
      << ", \"email\": " << JsonString(info.EMail) << ", \"webSite\": " << JsonString(info.WebSite)
      << ", \"revision\": " << JsonString(info.Revision) << ", \"editor\": " << JsonString(info.Editors)
      << ", \"wantFeedback\": " << Bool(info.WantFeedback) << ", \"multiAuthor\": " << Bool(info.MultiAuthor)
      << ", \"coopSupported\": " << Bool(info.CoOpSupported)
      << ", \"flagGamesSupported\": " << Bool(info.FlagSupported) << ", \"modes\": {";
    for (size_t i = 0; i < std::size(ModeNames); ++i)
        o << (i ? ", " : "") << JsonUtf8String(ModeNames[i].Key) << ": " << Bool(info.Modes[ModeNames[i].Mode]);
    o << "}, \"comments\": " << JsonList(info.Comments)
      << ", \"otherLines\": " << JsonList(OtherLines(info)) << "}\n";
    std::cout << o.str();
}

void PrintText(const std::string& archive, const TMissionFileLocation& where, const TMissionInfo& info)
{
    std::ostringstream o;
    if (where.Temporary)
        o << "Mission file: " << Cp1252ToUtf8(where.EntryName) << " (inside " << archive << ")\n";
    else
        o << "Mission file: " << where.Path << " (beside the archive)\n";
    // Everything above and below comes from files: no control characters reach the terminal.
    o << "Version: " << VersionName(info.Version) << "\n"
      << "Name: " << Cp1252ToUtf8(info.LongName) << "\n"
      << "Type: " << TypeText(info) << "\n"
      << "Author: " << Cp1252ToUtf8(info.Author) << "\n"
      << "E-mail: " << Cp1252ToUtf8(info.EMail) << "\n"
      << "Web site: " << Cp1252ToUtf8(info.WebSite) << "\n"
      << "Revision: " << Cp1252ToUtf8(info.Revision) << "\n"
      << "Editor: " << Cp1252ToUtf8(info.Editors) << "\n"
      << "Want feedback: " << YesNoText(info.WantFeedback) << "\n"
      << "Multi author: " << YesNoText(info.MultiAuthor) << "\n"
      << "Co-op supported: " << YesNoText(info.CoOpSupported) << "\n"
      << "Flag games supported: " << YesNoText(info.FlagSupported) << "\n"
      << "Intended for:";
    bool any = false;
    for (const auto& m : ModeNames)
        if (info.Modes[m.Mode]) {
            o << (any ? ", " : " ") << m.Label;
            any = true;
        }
    o << (any ? "" : " (none)") << "\n";
    o << "Comments:" << (info.Comments.empty() ? " (none)" : "") << "\n";
    for (const auto& c : info.Comments)
        o << "  " << Cp1252ToUtf8(c) << "\n";
    const std::vector<std::string> other = OtherLines(info);
    o << "Other lines:" << (other.empty() ? " (none)" : "") << "\n";
    for (const auto& line : other)
        o << "  " << Cp1252ToUtf8(line) << "\n";
    std::cout << PlainText(o.str(), true);
}

int MissionCommand(const std::vector<std::string>& args)
{
    TArgs parsed = ParseArgs(args, {"--json"}, {});
    if (parsed.Positional.size() != 1)
        throw TUsageError("expected one ARCHIVE");
    const std::string& archive = parsed.Positional[0];
    const bool json = parsed.Has("--json");

    TCliFeedback feedback;
    THogFile hog(feedback);
    if (!hog.OpenHog(archive))
        return ExitFailed;

    std::optional<TMissionFileLocation> where = FindMissionFile(hog);
    if (!where) {
        if (feedback.MessageCount() > 0)
            return ExitFailed;
        if (json)
            std::cout << "{\"archive\": " << JsonUtf8String(archive) << ", \"found\": false}\n";
        else
            std::cout << "No mission file beside or inside " << PlainText(archive) << "\n";
        return ExitOk;
    }

    TMissionInfo info;
    ReadMissionFile(where->Path, where->Version, info, feedback);
    if (where->Temporary)
        RemoveFile(where->Path);
    if (!info.CarriedOver) // the file could not be read; the reason has been shown
        return ExitFailed;
    if (json)
        PrintJson(archive, *where, info);
    else
        PrintText(archive, *where, info);
    return ExitOk;
}

} // namespace

void RegisterMissionCommands(TCommandTable& table)
{
    table.push_back({"mission", "mission ARCHIVE [--json]",
                     "Print the archive's mission file (beside it, or the copy inside) and every field read.",
                     MissionCommand,
                     "Find the mission file as the Mission Wizard does (beside ARCHIVE, else the copy\n"
                     "inside) and print every field it read. With --json, one object in UTF-8 (its\n"
                     "fields are listed in the manual page, tarkun-cli(1)).\n"
                     "Example: tarkun-cli mission mymission.hog --json"});
}

} // namespace tarkun::cli
