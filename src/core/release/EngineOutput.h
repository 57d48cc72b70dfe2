#pragma once
// What the game engine says while it runs, turned into the doctor's findings: its level
// errors (a level the engine had to mend as it loaded it), its mission errors (a mission
// file it could not open, a HAM it lacks) and the errors it stops on.

#include "doctor/MissionDoctor.h"

#include <optional>
#include <string>
#include <vector>

namespace tarkun {

// One line of the engine's output (its log file's lines carry a time first, which is
// skipped); nothing when the line is no complaint about the mission. Texts are as the
// engine wrote them; archive names the mission's archive the findings are about.
std::optional<Finding> parseEngineLine(const std::string& line, const std::string& archive);

// Output arriving in pieces: complete lines are parsed as they come.
class EngineOutputParser {
public:
    explicit EngineOutputParser(std::string archive) : archive_(std::move(archive)) {}
    // The findings of the lines that data completes.
    std::vector<Finding> feed(const std::string& data);
    // The findings of a last line without its line feed.
    std::vector<Finding> finish();
    // Every finding so far, in the order the engine gave them.
    const std::vector<Finding>& findings() const { return findings_; }

private:
    std::string archive_;
    std::string pending_;
    std::vector<Finding> findings_;
};

} // namespace tarkun
