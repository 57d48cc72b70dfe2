// The doctor names the songs the games' reader refuses, and only those.

#include "doctor/MissionDoctor.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

std::string hmp(const std::string& track)
{
    std::string s(0x308, '\0');
    s.replace(0, 8, "HMIMIDIP");
    s[0x30] = 2;
    s[0x38] = 120;
    for (const std::string& t : {std::string(), track}) {
        std::string header(12, '\0');
        header[4] = static_cast<char>(t.size() + 12);
        s += header + t;
    }
    return s;
}

TEST(SongFindings, FaultySongsAreNamed)
{
    test::TempDir dir;
    const std::string path = dir.file("trip.hog");
    test::writeFile(path, test::hogBytes({{"GOOD.HMP", hmp(std::string("\x80\x90\x3C\x64\x80\xFF\x2F\x00", 8))},
                                          {"NOSTATUS.HMP", hmp(std::string("\x80\x3C\x64", 3))},
                                          {"EMPTY.HMP", ""},
                                          {"?GONE.HMP", ""}}));
    test::RecordingFeedback feedback;
    HogArchive hog(feedback);
    ASSERT_TRUE(hog.openHog(path));
    const std::optional<std::vector<Finding>> findings = checkMission(hog);
    ASSERT_TRUE(findings);
    std::vector<std::string> named;
    for (const Finding& f : *findings)
        if (f.code == "music.hmp-faulty") {
            named.push_back(f.entry);
            EXPECT_EQ(f.severity, Severity::Error);
            EXPECT_NE(f.message.find("The games' reader refuses it"), std::string::npos) << f.message;
        }
    EXPECT_EQ(named, (std::vector<std::string>{"NOSTATUS.HMP", "EMPTY.HMP"}));
}

} // namespace
} // namespace tarkun
