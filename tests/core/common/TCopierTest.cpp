/*
 * Puts TCopier through ranges of mixed sizes, once with the method left to its timing and once
 * with each method forced, and compares the finished file with the source. A second test lets the
 * source run out and expects an error that still leaves the available bytes in the destination.
 * Both work on TFile objects in a temporary folder and rely on the copier moving their positions.
 */
#include "common/TCopier.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace tarkun {
namespace {

using test::ReadFile;
using test::TTempDir;
using test::WriteFile;

// The generator starts from a fixed seed, so each run compares the same bytes, and it takes the
// top byte of each 32-bit number.
std::string Noise(size_t n)
{
    std::mt19937 gen(9);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen() >> 24);
    return s;
}

TEST(TCopier, CopiesRangesExactlyWhileTimingAndAfterChoosing)
{
    TTempDir dir;
    // The length goes past three trial sizes, which leaves room for timing and for copying after
    // the choice.
    const std::string bytes = Noise(3 * TCopier::TrialBytes + 12345);
    WriteFile(dir.File("in"), bytes);
    // Ranges of many sizes, small ones (never timed) among them, until a method is chosen
    // and beyond; then each method forced.
    const size_t sizes[] = {1, 100, 70000, 1 << 20, 5, 3 << 20, 65535, 65536, 2 << 20};
    for (int forced : {-1, 0, 1}) {
        TCopier copier;
        if (forced >= 0)
            copier.Force(forced == 0 ? TCopier::TMethod::Kernel : TCopier::TMethod::Buffered);
        TFile in(dir.File("in"), TFile::Mode::Read);
        TFile out(dir.File("out"), TFile::Mode::Create);
        size_t at = 0;
        for (size_t k = 0; at < bytes.size(); ++k) {
            const size_t n = std::min(sizes[k % std::size(sizes)], bytes.size() - at);
            // Just the source is placed; the destination goes on from where the last range ended.
            in.Seek(static_cast<int64_t>(at));
            copier.Copy(in, out, static_cast<int64_t>(n));
            at += n;
            EXPECT_EQ(in.Position(), static_cast<int64_t>(at));
            EXPECT_EQ(out.Position(), static_cast<int64_t>(at));
        }
        out.Close();
        EXPECT_EQ(ReadFile(dir.File("out")), bytes) << forced;
        // This must hold after forcing as well as after timing.
        EXPECT_TRUE(copier.Decided()) << forced;
    }
}

TEST(TCopier, ASourceThatEndsFirstIsAReadErrorWithWhatWasThereCopied)
{
    TTempDir dir;
    WriteFile(dir.File("in"), "0123456789");
    for (auto method : {TCopier::TMethod::Kernel, TCopier::TMethod::Buffered}) {
        TCopier copier;
        copier.Force(method);
        TFile in(dir.File("in"), TFile::Mode::Read);
        TFile out(dir.File("out"), TFile::Mode::Create);
        // Six of the ten bytes lie behind offset 4, so the request for 100 runs dry.
        in.Seek(4);
        try {
            copier.Copy(in, out, 100);
            ADD_FAILURE() << "no error";
        } catch (const TFileError& e) {
            EXPECT_NE(std::string(e.what()).find("Stream read error"), std::string::npos);
        }
        // Closing first makes sure that the bytes are in the file before it is read.
        out.Close();
        EXPECT_EQ(ReadFile(dir.File("out")), "456789");
    }
}

} // namespace
} // namespace tarkun
