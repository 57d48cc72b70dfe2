#include "briefing/check/BriefingCheck.h"
#include "core/briefing/BriefingFixtures.h"

#include <gtest/gtest.h>

namespace tarkun {
namespace {

using test::Encoded;
using test::ArchiveFixture;
using Lines = std::vector<std::string>;

Lines analyze(const Lines& briefing, const std::vector<test::EntrySpec>& others = {})
{
    std::string text;
    for (const auto& l : briefing)
        text += l + "\r\n";
    std::vector<test::EntrySpec> entries = {{"B.TXB", Encoded(text)}};
    entries.insert(entries.end(), others.begin(), others.end());
    ArchiveFixture a(entries);
    Lines report = checkEntry(a.hog, 1);
    EXPECT_TRUE(a.feedback.messages.empty());
    // Drop the three opening lines; every test below checks them once.
    EXPECT_GE(report.size(), 3u);
    return Lines(report.begin() + 3, report.end());
}

const std::string SectionError = "Error: Section found, but section number unattainable.";

TEST(CheckEntry, ReportsOpeningSectionsAndPagesInOrder)
{
    ArchiveFixture a({{"B.TXB", Encoded("$S1\r\n$P\r\n$P\r\n$S50\r\n")}});
    Lines seen;
    const Lines report = checkEntry(a.hog, 1, [&](const std::string& l) { seen.push_back(l); });
    EXPECT_EQ(report, (Lines{"Opening TXB file...", "TXB file opened.", "Analyzing sections...", "Section 1 found.",
                             "Section 50 found.", "Number of sections: 2", "Total number of pages: 4"}));
    EXPECT_EQ(seen, report);
    EXPECT_EQ(a.feedback.gaugeShown, (std::vector<bool>{true, false}));
}

TEST(CheckEntry, SectionNumbers)
{
    struct Case {
        Lines briefing;
        Lines report;
    } cases[] = {
        {{"$S0", "$S", "$S12 ;x"},
         {SectionError, SectionError, SectionError, "Number of sections: 0", "Total number of pages: 0"}},
        {{"  $s007  ", "$S -3", "$S 4", "\xB6$S\xB6"
                                        "5"},
         {"Section 7 found.", SectionError, "Section 4 found.", "Section 5 found.", "Number of sections: 3",
          "Total number of pages: 3"}},
        {{"x$S2", "$S99999999999"}, {SectionError, SectionError, "Number of sections: 0", "Total number of pages: 0"}},
        {{}, {"Number of sections: 0", "Total number of pages: 0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(analyze(c.briefing), c.report);
}

TEST(CheckEntry, Backgrounds)
{
    const std::vector<test::EntrySpec> both = {{"BRIEF01.PCX", "l"}, {"brief01b.pcx", "h"}};
    const std::vector<test::EntrySpec> lowOnly = {{"BRIEF01.PCX", "l"}};
    const std::vector<test::EntrySpec> deleted = {{"?RIEF01.PCX", "l"}, {"?RIEF01B.PCX", "h"}};
    const Lines end = {"Number of sections: 0", "Total number of pages: 0"};
    auto with = [&](Lines head) {
        head.insert(head.end(), end.begin(), end.end());
        return head;
    };
    EXPECT_EQ(analyze({"$Z end01.pcx", "$ZDESCENT.PCX", "$zStars.pcx"}),
              with({"Internal Descent background used.", "Internal Descent background used.",
                    "Internal Descent background used."}));
    EXPECT_EQ(analyze({"$ZBRIEF01.PCX"}, both), with({"Low-Res background found.", "High-Res background found."}));
    EXPECT_EQ(analyze({"$zbrief01.pcx"}, lowOnly),
              with({"Low-Res background found.", "Error: High-Res background BRIEF01B.PCX not found in hogfile."}));
    EXPECT_EQ(analyze({"$ZBRIEF"}, both),
              with({"Error: Low-Res background BRIEF not found in hogfile.",
                    "Error: High-Res background BRIEFB.PCX not found in hogfile."}));
    EXPECT_EQ(analyze({"$ZBRIEF01.PCX"}, deleted),
              with({"Error: Low-Res background BRIEF01.PCX not found in hogfile.",
                    "Error: High-Res background BRIEF01B.PCX not found in hogfile."}));
    // A line can be a section, a page and a background at once; the picture name is the
    // whole line less its "$Z".
    EXPECT_EQ(analyze({"$S3 $P $ZSTARS.PCX"}),
              (Lines{SectionError, "Error: Low-Res background $S3 $P STARS.PCX not found in hogfile.",
                     "Error: High-Res background $S3 $P STARSB.PCX not found in hogfile.", "Number of sections: 0",
                     "Total number of pages: 1"}));
    EXPECT_EQ(analyze({"$S2", "$P", "$ZSTARS.PCX"}),
              (Lines{"Section 2 found.", "Internal Descent background used.", "Number of sections: 1",
                     "Total number of pages: 2"}));
}

TEST(CheckEntry, UnreadableEntriesEndTheReportWithAnError)
{
    ArchiveFixture a({{"B.TXB", Encoded("$S1")}});
    a.hog.entry(1).size = 1000;
    const Lines report = checkEntry(a.hog, 1);
    EXPECT_EQ(report, (Lines{"Opening TXB file...", "Error: TXB file could not be read."}));
    EXPECT_EQ(a.feedback.messages.size(), 1u);
    EXPECT_TRUE(isErrorLine(report.back()));
    EXPECT_FALSE(isErrorLine(report.front()));

    EXPECT_TRUE(checkEntry(a.hog, -1).empty());
    EXPECT_TRUE(checkNamed(a.hog, "NONE.TXB").empty());
}

} // namespace
} // namespace tarkun
