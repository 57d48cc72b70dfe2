#pragma once
// The doctor's findings as tarkun-cli prints them: doctor, play and release say them alike.

#include "doctor/MissionDoctor.h"

#include <string>

namespace tarkun::cli {

// "TRIP.MN2:5: error: message [code]\n    advice\n", plain for the terminal; the place is
// the finding's file and line, else its entry, else archive.
std::string findingText(const Finding& f, const std::string& archive);
// The JSON fields of a finding, without braces: "\"severity\": \"error\", ... \"advice\": ...".
std::string findingJsonFields(const Finding& f);

} // namespace tarkun::cli
