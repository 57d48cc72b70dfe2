// txb decode and encode stream between the entry and the file: large texts come through
// whole, and a damaged entry changes no file.
#include "briefing/TXBCodec.h"
#include "cli/CliSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tarkun {
namespace {

using test::HogBytes;
using test::ReadFile;
using test::TTempDir;
using test::WriteFile;

struct TResult {
    int Code;
    std::string Out, Err;
};

TResult RunCommand(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{"tarkun-cli"};
    argv.insert(argv.end(), args.begin(), args.end());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = cli::RunCli(argv);
    std::string out = ::testing::internal::GetCapturedStdout();
    return {code, out, ::testing::internal::GetCapturedStderr()};
}

TEST(TxbStreamCli, ALargeTextGoesInAndComesBackWhole)
{
    TTempDir dir;
    const std::string hog = dir.File("big.hog");
    WriteFile(hog, "DHF");
    std::string text;
    for (int i = 0; text.size() < 1500 * 1024; ++i)
        text += "$C1Line " + std::to_string(i) + (i % 7 ? "\r\n" : "\n");
    WriteFile(dir.File("in.txt"), text);
    TResult r = RunCommand({"txb", "encode", hog, "BIG.TXB", dir.File("in.txt")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(hog).substr(3 + 17), EncodeTXB(text));
    const std::string back = DecodeTXB(EncodeTXB(text));
    r = RunCommand({"txb", "decode", hog, "big.txb", "-o", dir.File("out.txt")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(dir.File("out.txt")), back);
    r = RunCommand({"txb", "decode", hog, "big.txb"});
    EXPECT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, back);
}

TEST(TxbStreamCli, AnEncodedPipeIsStoredWhole)
{
    TTempDir dir;
    const std::string hog = dir.File("pipe.hog");
    WriteFile(hog, "DHF");
    const std::string fifo = dir.File("text.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string text;
    for (int i = 0; text.size() < 300 * 1024; ++i)
        text += "Line " + std::to_string(i) + "\r\n";
    // A writer end held from the start, so the reader never sees an end before the text; it
    // gives up once the command has returned, should the command not read it all.
    const int end = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(end, 0);
    std::atomic<bool> returned{false};
    std::thread writer([&] {
        for (size_t at = 0; at < text.size() && !returned;) {
            const ssize_t put = ::write(end, text.data() + at, text.size() - at);
            if (put > 0)
                at += static_cast<size_t>(put);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(end);
    });
    TResult r = RunCommand({"txb", "encode", hog, "P.TXB", fifo});
    returned = true;
    writer.join();
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(ReadFile(hog), HogBytes({{"P.TXB", EncodeTXB(text)}}));
}

TEST(TxbStreamCli, ADamagedEntryWritesNothing)
{
    TTempDir dir;
    const std::string hog = dir.File("cut.hog");
    // The entry says 500 bytes; the file holds 3 of them.
    std::string bytes = HogBytes({{"CUT.TXB", EncodeTXB("abc")}});
    bytes[3 + 13] = static_cast<char>(0xF4);
    bytes[3 + 14] = 0x01;
    WriteFile(hog, bytes);
    WriteFile(dir.File("out.txt"), "keep me");
    TResult r = RunCommand({"txb", "decode", hog, "cut.txb", "-o", dir.File("out.txt")});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(ReadFile(dir.File("out.txt")), "keep me");
    r = RunCommand({"txb", "decode", hog, "cut.txb"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(ReadFile(hog), bytes);
}

} // namespace
} // namespace tarkun
