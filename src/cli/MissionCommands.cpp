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

// Windows-1252 bytes as UTF-8 (the five unassigned codes map to themselves).
std::string Utf8(const std::string& bytes)
{
    static const char16_t High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    for (unsigned char c : bytes) {
        char32_t u = c >= 0x80 && c < 0xA0 ? High[c - 0x80] : c;
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// A JSON string of UTF-8 text.
std::string Json(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

std::string JsonList(const std::vector<std::string>& lines)
{
    std::string out = "[";
    for (size_t i = 0; i < lines.size(); ++i)
        out += (i ? ", " : "") + Json(Utf8(lines[i]));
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
    o << "{\"archive\": " << Json(archive) << ", \"found\": true";
    if (where.Temporary)
        o << ", \"location\": \"inside\", \"entry\": " << Json(Utf8(where.EntryName));
    else
        o << ", \"location\": \"beside\", \"path\": " << Json(where.Path);
    o << ", \"version\": " << Json(VersionName(info.Version)) << ", \"name\": " << Json(Utf8(info.LongName))
      << ", \"type\": " << Json(TypeText(info)) << ", \"author\": " << Json(Utf8(info.Author))
      << ", \"email\": " << Json(Utf8(info.EMail)) << ", \"webSite\": " << Json(Utf8(info.WebSite))
      << ", \"revision\": " << Json(Utf8(info.Revision)) << ", \"editor\": " << Json(Utf8(info.Editors))
      << ", \"wantFeedback\": " << Bool(info.WantFeedback) << ", \"multiAuthor\": " << Bool(info.MultiAuthor)
      << ", \"coopSupported\": " << Bool(info.CoOpSupported)
      << ", \"flagGamesSupported\": " << Bool(info.FlagSupported) << ", \"modes\": {";
    for (size_t i = 0; i < std::size(ModeNames); ++i)
        o << (i ? ", " : "") << Json(ModeNames[i].Key) << ": " << Bool(info.Modes[ModeNames[i].Mode]);
    o << "}, \"comments\": " << JsonList(info.Comments)
      << ", \"otherLines\": " << JsonList(OtherLines(info)) << "}\n";
    std::cout << o.str();
}

void PrintText(const std::string& archive, const TMissionFileLocation& where, const TMissionInfo& info)
{
    std::ostringstream o;
    if (where.Temporary)
        o << "Mission file: " << Utf8(where.EntryName) << " (inside " << archive << ")\n";
    else
        o << "Mission file: " << where.Path << " (beside the archive)\n";
    o << "Version: " << VersionName(info.Version) << "\n"
      << "Name: " << Utf8(info.LongName) << "\n"
      << "Type: " << TypeText(info) << "\n"
      << "Author: " << Utf8(info.Author) << "\n"
      << "E-mail: " << Utf8(info.EMail) << "\n"
      << "Web site: " << Utf8(info.WebSite) << "\n"
      << "Revision: " << Utf8(info.Revision) << "\n"
      << "Editor: " << Utf8(info.Editors) << "\n"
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
        o << "  " << Utf8(c) << "\n";
    const std::vector<std::string> other = OtherLines(info);
    o << "Other lines:" << (other.empty() ? " (none)" : "") << "\n";
    for (const auto& line : other)
        o << "  " << Utf8(line) << "\n";
    std::cout << o.str();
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
            std::cout << "{\"archive\": " << Json(archive) << ", \"found\": false}\n";
        else
            std::cout << "No mission file beside or inside " << archive << "\n";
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
                     "print the archive's mission file (beside it, or the copy inside) and every field read",
                     MissionCommand});
}

} // namespace tarkun::cli
