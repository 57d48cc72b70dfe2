// Briefings stored from a file and decoded into a file block by block: the bytes are those
// of the whole-text forms, at sizes that span many blocks, and a failure leaves nothing
// half-done.
#include "briefing/codec/TxbEntry.h"
#include "core/briefing/BriefingFixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace tarkun {
namespace {

using test::Encoded;
using test::ArchiveFixture;
using test::ScopedTempFolder;

// A few hundred KB of briefing-like text: CR LF line ends, some lone carriage returns and
// line feeds, and every byte value somewhere.
std::string longText()
{
    std::mt19937 gen(7);
    std::string text;
    while (text.size() < 700 * 1024) {
        text += "$C1Line " + std::to_string(text.size()) + " of the briefing";
        switch (gen() % 8) {
        case 0: text += "\r"; break;
        case 1: text += "\n"; break;
        case 2: text += static_cast<char>(gen() & 0xFF); [[fallthrough]];
        default: text += "\r\n";
        }
    }
    for (int b = 0; b < 256; ++b)
        text += static_cast<char>(b);
    return text;
}

TEST(StoreTxbFile, StoresTheEncodedFileAsStoreTxbTextDoes)
{
    const std::string text = longText();
    ArchiveFixture fromFile({{"BRIEF.TXB", Encoded("old\r\n")}, {"A.PCX", "p"}});
    ArchiveFixture fromText({{"BRIEF.TXB", Encoded("old\r\n")}, {"A.PCX", "p"}});
    ScopedTempFolder temp;
    const std::string path = fromFile.dir.file("brief.txt");
    test::writeFile(path, text);

    test::RecordingFeedback gauge;
    ASSERT_TRUE(storeTxbFile(fromFile.hog, "BRIEF.TXB", File(path, File::Mode::Read), &gauge));
    ASSERT_TRUE(storeTxbText(fromText.hog, "BRIEF.TXB", text));
    EXPECT_TRUE(fromFile.feedback.messages.empty());
    EXPECT_EQ(temp.fileCount(), 0u); // no temporary files at all
    EXPECT_EQ(test::readFile(fromFile.path), test::readFile(fromText.path));
    EXPECT_EQ(test::readFile(path), text);

    const auto disk = fromFile.reread();
    ASSERT_EQ(disk->entryCount(), 3);
    EXPECT_EQ(disk->entry(1).name, "?RIEF.TXB");
    EXPECT_EQ(disk->entry(3).name, "BRIEF.TXB");
    EXPECT_EQ(test::readFile(fromFile.path).substr(static_cast<size_t>(disk->entry(3).offset)), encodeTxb(text));

    // The gauge shows the byte-at-a-time values: rising, each once, ending at 100.
    ASSERT_FALSE(gauge.gaugePositions.empty());
    for (size_t k = 1; k < gauge.gaugePositions.size(); ++k)
        EXPECT_LT(gauge.gaugePositions[k - 1], gauge.gaugePositions[k]);
    EXPECT_EQ(gauge.gaugePositions.back(), 100);
}

TEST(StoreTxbFile, TheInterimNameIsOneTheArchiveDoesNotHold)
{
    ArchiveFixture a({{"TKM1.TMP", "mine"}, {"TKM2.TMP", "mine too"}});
    ASSERT_TRUE(storeTxbText(a.hog, "B.TXB", "hello\r\n"));
    const auto disk = a.reread();
    ASSERT_EQ(disk->entryCount(), 3);
    EXPECT_EQ(disk->entry(1).name, "TKM1.TMP");
    EXPECT_EQ(disk->entry(2).name, "TKM2.TMP");
    EXPECT_EQ(disk->entry(3).name, "B.TXB");
    EXPECT_EQ(test::readFile(a.path), test::hogBytes({{"TKM1.TMP", "mine"},
                                                      {"TKM2.TMP", "mine too"},
                                                      {"B.TXB", encodeTxb("hello\n")}}));
}

// A gauge that kills the process when it reaches a value.
class KillingGauge : public SilentFeedback {
public:
    explicit KillingGauge(int at) : at_(at) {}
    void setGauge(int position) override
    {
        if (position >= at_)
            ::raise(SIGKILL);
    }

private:
    int at_;
};

// An encode killed on the way, even with all its data written (at 100, before the header
// gets the encoded size), leaves a cut-off entry after the whole ones, and repair takes the
// archive back to what it was.
TEST(StoreTxbFile, AKilledEncodeLeavesACutOffEntryThatRepairRemoves)
{
    const std::string text = longText();
    for (int at : {1, 50, 100}) {
        ArchiveFixture a({{"A.PCX", "p"}, {"BRIEF.TXB", Encoded("old\r\n")}});
        const std::string before = test::readFile(a.path);
        const std::string path = a.dir.file("brief.txt");
        test::writeFile(path, text);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            KillingGauge gauge(at);
            storeTxbFile(a.hog, "BRIEF.TXB", File(path, File::Mode::Read), &gauge);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << at;
        const auto disk = a.reread();
        EXPECT_TRUE(disk->isDamaged()) << at;
        EXPECT_EQ(disk->cutEntryName(), "TKM1.TMP") << at;
        EXPECT_EQ(disk->entryCount(), 3) << at; // the cut-off entry is listed
        ASSERT_TRUE(disk->repair()) << at;
        EXPECT_EQ(test::readFile(a.path), before) << at;
    }
}

TEST(StoreTxbFile, AFailureLeavesTheArchiveAsItWas)
{
    ArchiveFixture a({{"BRIEF.TXB", Encoded("old")}});
    const std::string path = a.dir.file("brief.txt");
    test::writeFile(path, "text\r\n");
    removeFile(a.path);
    EXPECT_FALSE(storeTxbFile(a.hog, "BRIEF.TXB", File(path, File::Mode::Read)));
    EXPECT_EQ(a.feedback.messages.size(), 1u);
    EXPECT_EQ(a.hog.entryCount(), 1);
    EXPECT_EQ(a.hog.entry(1).name, "BRIEF.TXB");
}

TEST(DecodeTxbEntry, WritesTheDecodedTextBlockByBlock)
{
    const std::string text = longText();
    ArchiveFixture a({{"A.TXT", "x"}, {"BRIEF.TXB", encodeTxb(text)}});
    const std::string out = a.dir.file("out.txt");
    {
        File dest(out, File::Mode::Create);
        ASSERT_TRUE(decodeTxbEntry(a.hog, 2, dest));
    }
    EXPECT_EQ(test::readFile(out), decodeTxb(encodeTxb(text)));
    EXPECT_EQ(a.feedback.gaugeShown, (std::vector<bool>{true, false}));
    EXPECT_EQ(a.feedback.gaugePositions.back(), 100);

    size_t calls = 0, bytes = 0;
    ASSERT_TRUE(decodeTxbEntry(a.hog, 2, [&](const uint8_t*, size_t n) {
        ++calls;
        bytes += n;
    }));
    EXPECT_EQ(bytes, decodeTxb(encodeTxb(text)).size());
    EXPECT_GT(calls, 1u); // never the whole text at once
}

TEST(DecodeTxbEntry, AnEntryThatRunsPastTheEndWritesNothing)
{
    ArchiveFixture a({{"BRIEF.TXB", Encoded("abc")}});
    a.cutTail(1);
    size_t bytes = 0;
    EXPECT_FALSE(decodeTxbEntry(a.hog, 1, [&](const uint8_t*, size_t n) { bytes += n; }));
    EXPECT_EQ(bytes, 0u);
    ASSERT_EQ(a.feedback.messages.size(), 1u);
    EXPECT_NE(a.feedback.messages[0].find("The entry BRIEF.TXB is cut off"), std::string::npos);
    EXPECT_FALSE(decodeTxbEntry(a.hog, 2, [](const uint8_t*, size_t) {}));
}

} // namespace
} // namespace tarkun
