#include "common/AlignedWriter.h"
#include "common/Copier.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <utility>
#include <vector>

namespace tarkun::test {
namespace {

std::string Noise(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen() >> 24);
    return s;
}

// The writes made to path while run runs, as (offset, length).
template <class Run>
std::vector<std::pair<int64_t, size_t>> writesTo(const std::string& path, Run run)
{
    std::vector<std::pair<int64_t, size_t>> writes;
    setWriteFault([&](const std::string& p, int64_t at, size_t n) {
        if (p == path)
            writes.emplace_back(at, n);
        return 0;
    });
    run();
    setWriteFault({});
    return writes;
}

void expectAligned(const std::vector<std::pair<int64_t, size_t>>& writes, int64_t end)
{
    ASSERT_FALSE(writes.empty());
    for (size_t k = 0; k + 1 < writes.size(); ++k) {
        EXPECT_EQ((writes[k].first + static_cast<int64_t>(writes[k].second)) % AlignedWriter::Alignment, 0)
            << "write " << k << " at " << writes[k].first;
        EXPECT_EQ(writes[k].first + static_cast<int64_t>(writes[k].second), writes[k + 1].first);
    }
    EXPECT_EQ(writes.back().first + static_cast<int64_t>(writes.back().second), end);
}

TEST(AlignedWriter, KeepsTheBytesAndEndsEveryWriteButTheLastOnABoundary)
{
    constexpr size_t A = AlignedWriter::Alignment;
    struct Case {
        const char* what;
        int64_t start;
        std::vector<size_t> pieces;
    };
    const Case cases[] = {
        {"odd pieces from an odd offset", 20, {65000, 1, 70000, 12345, 65536, 3 * A + 7, 999}},
        {"whole blocks from a boundary go out as given", 0, {A, 2 * A, 5, A - 5, 3 * A}},
        {"one piece smaller than a block", 3, {100}},
        {"a large piece across many blocks", 17, {10 * A + 11}},
        {"empty pieces", A - 1, {0, 1, 0, 2 * A, 0}},
        // Past one batch of the thread's: several batches, their buffers used again.
        {"many batches of odd pieces", 33, {3 * A + 7, 5 << 20, 1, (2 << 20) + 5, 70000, 9 << 20}},
    };
    TempDir dir;
    for (const auto behind : {AlignedWriter::Behind::Caller, AlignedWriter::Behind::Thread}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(behind == AlignedWriter::Behind::Thread ? "behind a thread" : "on the caller's thread");
            size_t total = 0;
            for (size_t n : c.pieces)
                total += n;
            const std::string head(static_cast<size_t>(c.start), 'h');
            const std::string body = Noise(total, static_cast<unsigned>(total));
            const std::string path = dir.file("out");
            File out(path, File::Mode::Create);
            out.write(head);
            AlignedWriter writer(out, c.start, behind);
            const auto writes = writesTo(path, [&] {
                size_t at = 0;
                for (size_t n : c.pieces) {
                    writer.write(body.data() + at, n);
                    at += n;
                }
                writer.flush();
            });
            out.close();
            EXPECT_EQ(writer.taken(), static_cast<int64_t>(total));
            EXPECT_EQ(readFile(path), head + body);
            expectAligned(writes, c.start + static_cast<int64_t>(total));
        }
    }
}

// A write the thread fails is thrown to the caller, at its next write or at the flush,
// and the writer ends without waiting for anything.
TEST(AlignedWriter, AFailedWriteBehindTheCallerIsThrownToIt)
{
    TempDir dir;
    const std::string path = dir.file("out");
    const std::string body = Noise(12 << 20, 3);
    for (const bool writeOn : {true, false}) {
        SCOPED_TRACE(writeOn ? "the caller goes on writing" : "the caller flushes at once");
        File out(path, File::Mode::Create);
        int writes = 0;
        setWriteFault([&](const std::string& p, int64_t, size_t) { return p == path && ++writes == 2 ? ENOSPC : 0; });
        bool thrown = false;
        try {
            AlignedWriter writer(out, 0, AlignedWriter::Behind::Thread);
            writer.write(body.data(), 3 << 20);
            if (writeOn)
                for (size_t at = 3 << 20; at < body.size(); at += 1 << 20)
                    writer.write(body.data() + at, 1 << 20);
            writer.flush();
        } catch (const FileError& e) {
            thrown = e.code() == ENOSPC;
        }
        setWriteFault({});
        EXPECT_TRUE(thrown);
    }
}

TEST(AlignedWriter, BufferedCopiesEndTheirWritesOnBoundariesToo)
{
    TempDir dir;
    const std::string bytes = Noise((3 << 20) + 4321, 5);
    writeFile(dir.file("in"), bytes);
    const std::string path = dir.file("out");
    File in(dir.file("in"), File::Mode::Read);
    File out(path, File::Mode::Create);
    out.write("DHF", 3);
    Copier copier;
    copier.force(Copier::Method::Buffered);
    const auto writes = writesTo(path, [&] { copier.copy(in, out, static_cast<int64_t>(bytes.size())); });
    out.close();
    EXPECT_EQ(readFile(path), "DHF" + bytes);
    expectAligned(writes, 3 + static_cast<int64_t>(bytes.size()));
}

} // namespace
} // namespace tarkun::test
