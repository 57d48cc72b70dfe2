#include "briefing/codec/TxbCodec.h"
#include "support/CliFixtures.h"
#include "support/InProcessCli.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace tarkun {
namespace {

using test::hogBytes;
using test::runCliInProcess;
using test::RunResult;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Line ends are CRLF because decode must give back exactly this text. The check test depends on
// its two sections, 1 and 50, and on the one background it names.
const std::string Briefing = "$S1\r\n$ZBRIEF01.PCX\r\nWelcome, pilot.\r\n$S50\r\n";

struct BriefingCli : test::ArchiveTest {
    void SetUp() override
    {
        hog = dir.file("demo.hog");
        writeArchive({{"DEMO.TXB", encodeTxb(Briefing)}, {"BRIEF01.PCX", "p"}, {"README.TXT", "a\r\nJos\xe9\r\n"}});
    }
};

TEST_F(BriefingCli, DecodePrintsTheTextWithCrLfOrWritesAFile)
{
    // The entry is stored as DEMO.TXB, so the lower-case name also proves that lookup ignores
    // case.
    RunResult r = runCliInProcess({"txb", "decode", hog, "demo.txb"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Briefing);

    r = runCliInProcess({"txb", "decode", hog, "DEMO.TXB", "-o", dir.file("out.txt")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readFile(dir.file("out.txt")), Briefing);
}

TEST_F(BriefingCli, DecodeToAFifoOrThroughALinkToOneWritesIntoItAndLeavesItAFifo)
{
    // As /dev/null or /dev/stdout would be: written to, never replaced by a regular file.
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = dir.file("link");
    std::filesystem::create_symlink(fifo, link);
    for (const std::string& target : {fifo, link}) {
        std::string got;
        // Opening a FIFO blocks until the other end is open too, so the reader needs its own
        // thread. got may be read only after join().
        std::thread reader([&] { got = readFile(fifo); });
        RunResult r = runCliInProcess({"txb", "decode", hog, "demo.txb", "-o", target});
        reader.join();
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(got, Briefing);
        struct stat st {};
        // lstat does not follow links, so this sees what is really at the path.
        ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
    // A folder at the path is refused.
    std::filesystem::create_directory(dir.path() / "folder");
    RunResult r = runCliInProcess({"txb", "decode", hog, "demo.txb", "-o", dir.file("folder")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder"));
}

TEST_F(BriefingCli, EncodeReplacesTheEntryAndDecodeReadsItBack)
{
    writeFile(dir.file("new.txt"), "$S1\r\nNew text\r\n");
    RunResult r = runCliInProcess({"txb", "encode", hog, "DEMO.TXB", dir.file("new.txt")});
    EXPECT_EQ(r.code, 0) << r.err;
    r = runCliInProcess({"txb", "decode", hog, "demo.txb"});
    EXPECT_EQ(r.out, "$S1\r\nNew text\r\n");
    const std::string bytes = readFile(hog);
    EXPECT_NE(bytes.find("?EMO.TXB"), std::string::npos); // the old copy, deleted
    EXPECT_NE(bytes.find(encodeTxb("$S1\nNew text\n")), std::string::npos);

    r = runCliInProcess({"txb", "encode", hog, "OTHER.TXB", dir.file("new.txt")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(runCliInProcess({"txb", "decode", hog, "other.txb"}).out, "$S1\r\nNew text\r\n");
}

TEST_F(BriefingCli, PropsPrintsTheFigures)
{
    RunResult r = runCliInProcess({"props", hog, "readme.txt"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Filename: README.TXT\n"), std::string::npos) << r.out;
    // Counts stored bytes: 1 for "a", 4 for the name and 2 for each CRLF make 9. The comments
    // below print as LF and UTF-8, where E9 becomes C3 A9.
    EXPECT_NE(r.out.find("Size: 9 bytes\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("File comments:\na\nJos\xc3\xa9\n"), std::string::npos) << r.out;
}

TEST_F(BriefingCli, CheckExitsOneOnAnErrorLine)
{
    RunResult r = runCliInProcess({"check", hog, "demo.txb"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "Opening TXB file...\nTXB file opened.\nAnalyzing sections...\nSection 1 found.\n"
                     "Low-Res background found.\nError: High-Res background BRIEF01B.PCX not found in hogfile.\n"
                     "Section 50 found.\nNumber of sections: 2\nTotal number of pages: 2\n");

    writeFile(hog, hogBytes({{"DEMO.TXB", encodeTxb(Briefing)}, {"BRIEF01.PCX", "p"}, {"BRIEF01B.PCX", "p"}}));
    r = runCliInProcess({"check", hog, "demo.txb"});
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(BriefingCli, BadInputIsReported)
{
    // Code 2 goes with a malformed command line, code 1 with a well-formed one whose entry or file
    // cannot be found. The 14-character name comes with a file that was never created, so the name
    // has to be rejected first.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{"txb", "decode", hog, "NONE.TXB"}, 1, "no entry NONE.TXB"},
        {{"check", hog, "NONE.TXB"}, 1, "no entry NONE.TXB"},
        {{"props", dir.file("missing.hog"), "A"}, 1, "does not exist"},
        {{"txb", "encode", hog, "DEMO.TXB", dir.file("missing.txt")}, 1, "missing.txt"},
        {{"txb", "encode", hog, "FOURTEEN_CHARS", dir.file("x")}, 2, "NAME must be"},
        {{"txb", "decode", hog}, 2, "Usage"},
        {{"txb", "view", hog, "DEMO.TXB"}, 2, "unknown txb command"},
        {{"props", hog}, 2, "Usage"},
    };
    // Taken before the loop to show that failed commands, the two encodes included, leave the
    // archive byte for byte as it was.
    const std::string before = readFile(hog);
    for (const auto& c : cases) {
        RunResult r = runCliInProcess(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[0] << " " << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    EXPECT_EQ(readFile(hog), before);
}

} // namespace
} // namespace tarkun
