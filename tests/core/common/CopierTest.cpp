#include "common/Copier.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace tarkun {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// The fixed seed makes the bytes repeatable, and noise shows a misplaced range that uniform data
// would hide.
std::string Noise(size_t n)
{
    std::mt19937 gen(9);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen() >> 24);
    return s;
}

TEST(Copier, CopiesRangesExactlyBySizeAndWhenForced)
{
    TempDir dir;
    const std::string bytes = Noise(3 * Copier::TimedCopy + 12345);
    writeFile(dir.file("in"), bytes);
    // Ranges of many sizes: small ones through the buffer, large ones through the kernel's
    // copy, the largest timed; then each method forced.
    const size_t sizes[] = {1, 100, 70000, 1 << 20, 5, (1 << 20) - 1, 65536, (8 << 20) + 1, 2 << 20};
    for (int forced : {-1, 0, 1}) {
        Copier copier;
        if (forced >= 0)
            copier.force(forced == 0 ? Copier::Method::Kernel : Copier::Method::Buffered);
        File in(dir.file("in"), File::Mode::Read);
        File out(dir.file("out"), File::Mode::Create);
        size_t at = 0;
        for (size_t k = 0; at < bytes.size(); ++k) {
            const size_t n = std::min(sizes[k % std::size(sizes)], bytes.size() - at);
            in.seek(static_cast<int64_t>(at));
            copier.copy(in, out, static_cast<int64_t>(n));
            at += n;
            EXPECT_EQ(in.position(), static_cast<int64_t>(at));
            EXPECT_EQ(out.position(), static_cast<int64_t>(at));
        }
        out.close();
        EXPECT_EQ(readFile(dir.file("out")), bytes) << forced;
        EXPECT_EQ(copier.chosen(), forced == 1 ? Copier::Method::Buffered : Copier::Method::Kernel) << forced;
    }
}

TEST(Copier, ASourceThatEndsFirstIsAReadErrorWithWhatWasThereCopied)
{
    TempDir dir;
    writeFile(dir.file("in"), "0123456789");
    for (auto method : {Copier::Method::Kernel, Copier::Method::Buffered}) {
        Copier copier;
        copier.force(method);
        File in(dir.file("in"), File::Mode::Read);
        File out(dir.file("out"), File::Mode::Create);
        // From offset 4 of ten bytes, six are left for a request of 100.
        in.seek(4);
        try {
            copier.copy(in, out, 100);
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find("Stream read error"), std::string::npos);
        }
        out.close();
        EXPECT_EQ(readFile(dir.file("out")), "456789");
    }
}

} // namespace
} // namespace tarkun
