// txb decode and encode stream between the entry and the file: large texts come through
// whole, and a damaged entry changes no file.
#include "briefing/codec/TxbCodec.h"
#include "support/InProcessCli.h"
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

using test::hogBytes;
using test::runCliInProcess;
using test::RunResult;
using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(TxbStreamCli, ALargeTextGoesInAndComesBackWhole)
{
    TempDir dir;
    const std::string hog = dir.file("big.hog");
    writeFile(hog, "DHF");
    std::string text;
    for (int i = 0; text.size() < 1500 * 1024; ++i)
        text += "$C1Line " + std::to_string(i) + (i % 7 ? "\r\n" : "\n");
    writeFile(dir.file("in.txt"), text);
    RunResult r = runCliInProcess({"txb", "encode", hog, "BIG.TXB", dir.file("in.txt")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(hog).substr(3 + 17), encodeTxb(text));
    const std::string back = decodeTxb(encodeTxb(text));
    r = runCliInProcess({"txb", "decode", hog, "big.txb", "-o", dir.file("out.txt")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(dir.file("out.txt")), back);
    r = runCliInProcess({"txb", "decode", hog, "big.txb"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, back);
}

TEST(TxbStreamCli, AnEncodedPipeIsStoredWhole)
{
    TempDir dir;
    const std::string hog = dir.file("pipe.hog");
    writeFile(hog, "DHF");
    const std::string fifo = dir.file("text.fifo");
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
    RunResult r = runCliInProcess({"txb", "encode", hog, "P.TXB", fifo});
    returned = true;
    writer.join();
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(hog), hogBytes({{"P.TXB", encodeTxb(text)}}));
}

TEST(TxbStreamCli, ADamagedEntryWritesNothing)
{
    TempDir dir;
    const std::string hog = dir.file("cut.hog");
    // The entry says 500 bytes; the file holds 3 of them.
    std::string bytes = hogBytes({{"CUT.TXB", encodeTxb("abc")}});
    bytes[3 + 13] = static_cast<char>(0xF4);
    bytes[3 + 14] = 0x01;
    writeFile(hog, bytes);
    writeFile(dir.file("out.txt"), "keep me");
    RunResult r = runCliInProcess({"txb", "decode", hog, "cut.txb", "-o", dir.file("out.txt")});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(readFile(dir.file("out.txt")), "keep me");
    r = runCliInProcess({"txb", "decode", hog, "cut.txb"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readFile(hog), bytes);
}

} // namespace
} // namespace tarkun
