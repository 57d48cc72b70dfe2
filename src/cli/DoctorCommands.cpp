// tarkun-cli doctor: what the games will trip over in a mission, read as they read it.

#include "cli/CliSupport.h"
#include "doctor/MissionDoctor.h"
#include "hog/THogFile.h"

#include <iostream>
#include <sstream>

namespace tarkun::cli {

namespace {

// "TRIP.MN2:5", an entry name, or the archive itself.
std::string Location(const TFinding& f, const std::string& archive)
{
    if (!f.File.empty())
        return Cp1252ToUtf8(f.File) + (f.Line > 0 ? ":" + std::to_string(f.Line) : std::string());
    if (!f.Entry.empty())
        return Cp1252ToUtf8(f.Entry);
    return archive;
}

void PrintText(const std::vector<TFinding>& findings, const std::string& archive)
{
    std::ostringstream o;
    for (const TFinding& f : findings)
        o << Location(f, archive) << ": " << SeverityName(f.Severity) << ": " << Cp1252ToUtf8(f.Message) << " ["
          << f.Code << "]\n    " << Cp1252ToUtf8(f.Advice) << "\n";
    std::cout << PlainText(o.str(), true); // names from the archive: no control characters
}

void PrintJson(const std::vector<TFinding>& findings)
{
    std::ostringstream o;
    o << "[";
    for (size_t i = 0; i < findings.size(); ++i) {
        const TFinding& f = findings[i];
        o << (i ? ",\n" : "\n") << "  {\"severity\": " << JsonUtf8String(SeverityName(f.Severity))
          << ", \"code\": " << JsonUtf8String(f.Code) << ", \"entry\": " << JsonString(f.Entry)
          << ", \"file\": " << JsonString(f.File) << ", \"line\": " << f.Line
          << ", \"message\": " << JsonString(f.Message) << ", \"advice\": " << JsonString(f.Advice) << "}";
    }
    o << (findings.empty() ? "]\n" : "\n]\n");
    std::cout << o.str();
}

int Doctor(const std::vector<std::string>& args)
{
    TArgs parsed = ParseArgs(args, {"--json", "--fix"}, {});
    if (parsed.Positional.size() != 1)
        throw TUsageError("expected one ARCHIVE");
    const std::string& archive = parsed.Positional[0];

    TCliFeedback feedback;
    THogFile hog(feedback);
    if (!hog.OpenHog(archive))
        return ExitFailed;
    // A damaged archive is read with a warning; its damage is one of the findings.
    const bool damaged = hog.IsDamaged() || feedback.MessageCount() > 0;
    bool fixed = true;
    if (parsed.Has("--fix")) {
        if (damaged) {
            std::cerr << "tarkun-cli doctor: " << archive << " is damaged; nothing is fixed.\n";
            fixed = false;
        } else {
            FixMission(hog, fixed, [](const std::string& sentence) { std::cerr << PlainText(Cp1252ToUtf8(sentence), true) << "\n"; });
        }
    }
    const std::optional<std::vector<TFinding>> findings = CheckMission(hog);
    if (!findings)
        return ExitFailed;
    if (parsed.Has("--json"))
        PrintJson(*findings);
    else
        PrintText(*findings, archive);
    bool error = damaged || !fixed;
    for (const TFinding& f : *findings)
        error = error || f.Severity == TSeverity::Error;
    return error ? ExitFailed : ExitOk;
}

} // namespace

void RegisterDoctorCommands(TCommandTable& table)
{
    table.push_back(
        {"doctor", "doctor ARCHIVE [--json] [--fix]",
         "Check the mission (archive, mission file, briefing) for what the games will trip over.", Doctor,
         "Reads the archive, its mission file (beside it, or the copy inside) and its briefing as the games\n"
         "do and lists each problem: where it is, what is wrong and what to do. Nothing is printed for a\n"
         "sound mission. Exit status 1 when there is an error (the game will misbehave), else 0; warnings\n"
         "(it may) do not change it.\n"
         "  --json  the findings as an array of objects with the fields severity (\"error\" or \"warning\"),\n"
         "          code (a stable identifier such as \"level.missing\"), entry (the archive entry at fault,\n"
         "          or \"\"), file (the mission file, briefing or entry the line refers to, or \"\"), line (1-based,\n"
         "          0 when none), message and advice\n"
         "  --fix   first apply the safe fixes, each told on stderr as it is done: store the briefing under\n"
         "          the name the games load, copy the mission file out beside the archive, re-write away\n"
         "          deleted entries; then report what is left\n"
         "Example: tarkun-cli doctor mymission.hog --fix"});
}

} // namespace tarkun::cli
