#include "briefing/TXBCodec.h"
#include "cli/CliSupport.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace tarkun {
namespace {

using test::HogBytes;
using test::ReadFile;
using test::TTempDir;
using test::WriteFile;

struct TRun {
    int Code;
    std::string Out;
    std::string Err;
};

TRun RunTool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"tarkun-cli"};
    argv.insert(argv.end(), args.begin(), args.end());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = cli::RunCli(argv);
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    return {code, out, err};
}

const std::string Briefing = "$S1\r\n$ZBRIEF01.PCX\r\nWelcome, pilot.\r\n$S50\r\n";

struct BriefingCli : ::testing::Test {
    TTempDir dir;
    std::string hog = dir.File("demo.hog");
    void SetUp() override
    {
        WriteFile(hog, HogBytes({{"DEMO.TXB", EncodeTXB(Briefing)}, {"BRIEF01.PCX", "p"}, {"README.TXT", "a\r\nJos\xe9\r\n"}}));
    }
};

TEST_F(BriefingCli, DecodePrintsTheTextWithCrLfOrWritesAFile)
{
    TRun r = RunTool({"txb", "decode", hog, "demo.txb"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, Briefing);

    r = RunTool({"txb", "decode", hog, "DEMO.TXB", "-o", dir.File("out.txt")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(ReadFile(dir.File("out.txt")), Briefing);
}

TEST_F(BriefingCli, DecodeToAFifoOrThroughALinkToOneWritesIntoItAndLeavesItAFifo)
{
    // As /dev/null or /dev/stdout would be: written to, never replaced by a regular file.
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = dir.File("link");
    std::filesystem::create_symlink(fifo, link);
    for (const std::string& target : {fifo, link}) {
        std::string got;
        std::thread reader([&] { got = ReadFile(fifo); });
        TRun r = RunTool({"txb", "decode", hog, "demo.txb", "-o", target});
        reader.join();
        EXPECT_EQ(r.Code, 0) << r.Err;
        EXPECT_EQ(got, Briefing);
        struct stat st {};
        ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
    // A folder at the path is refused.
    std::filesystem::create_directory(dir.Path() / "folder");
    TRun r = RunTool({"txb", "decode", hog, "demo.txb", "-o", dir.File("folder")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("is not a regular file"), std::string::npos) << r.Err;
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "folder"));
}

TEST_F(BriefingCli, EncodeReplacesTheEntryAndDecodeReadsItBack)
{
    WriteFile(dir.File("new.txt"), "$S1\r\nNew text\r\n");
    TRun r = RunTool({"txb", "encode", hog, "DEMO.TXB", dir.File("new.txt")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    r = RunTool({"txb", "decode", hog, "demo.txb"});
    EXPECT_EQ(r.Out, "$S1\r\nNew text\r\n");
    const std::string bytes = ReadFile(hog);
    EXPECT_NE(bytes.find("?EMO.TXB"), std::string::npos); // the old copy, deleted
    EXPECT_NE(bytes.find(EncodeTXB("$S1\nNew text\n")), std::string::npos);

    r = RunTool({"txb", "encode", hog, "OTHER.TXB", dir.File("new.txt")});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(RunTool({"txb", "decode", hog, "other.txb"}).Out, "$S1\r\nNew text\r\n");
}

TEST_F(BriefingCli, PropsPrintsTheFigures)
{
    TRun r = RunTool({"props", hog, "readme.txt"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Out.find("Filename: README.TXT\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Size: 9 bytes\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("File comments:\na\nJos\xc3\xa9\n"), std::string::npos) << r.Out;
}

TEST_F(BriefingCli, CheckExitsOneOnAnErrorLine)
{
    TRun r = RunTool({"check", hog, "demo.txb"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Out, "Opening TXB file...\nTXB file opened.\nAnalyzing sections...\nSection 1 found.\n"
                     "Low-Res background found.\nError: High-Res background BRIEF01B.PCX not found in hogfile.\n"
                     "Section 50 found.\nNumber of sections: 2\nTotal number of pages: 2\n");

    WriteFile(hog, HogBytes({{"DEMO.TXB", EncodeTXB(Briefing)}, {"BRIEF01.PCX", "p"}, {"BRIEF01B.PCX", "p"}}));
    r = RunTool({"check", hog, "demo.txb"});
    EXPECT_EQ(r.Code, 0) << r.Out;
}

TEST_F(BriefingCli, BadInputIsReported)
{
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{"txb", "decode", hog, "NONE.TXB"}, 1, "no entry NONE.TXB"},
        {{"check", hog, "NONE.TXB"}, 1, "no entry NONE.TXB"},
        {{"props", dir.File("missing.hog"), "A"}, 1, "does not exist"},
        {{"txb", "encode", hog, "DEMO.TXB", dir.File("missing.txt")}, 1, "missing.txt"},
        {{"txb", "encode", hog, "FOURTEEN_CHARS", dir.File("x")}, 2, "NAME must be"},
        {{"txb", "decode", hog}, 2, "Usage"},
        {{"txb", "view", hog, "DEMO.TXB"}, 2, "unknown txb command"},
        {{"props", hog}, 2, "Usage"},
    };
    const std::string before = ReadFile(hog);
    for (const auto& c : cases) {
        TRun r = RunTool(c.args);
        EXPECT_EQ(r.Code, c.code) << c.args[0] << " " << r.Err;
        EXPECT_NE(r.Err.find(c.err), std::string::npos) << r.Err;
    }
    EXPECT_EQ(ReadFile(hog), before);
}

} // namespace
} // namespace tarkun
