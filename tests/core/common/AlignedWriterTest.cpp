#include "common/AlignedWriter.h"
#include "common/Copier.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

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
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t total = 0;
        for (size_t n : c.pieces)
            total += n;
        const std::string head(static_cast<size_t>(c.start), 'h');
        const std::string body = Noise(total, static_cast<unsigned>(total));
        const std::string path = dir.file("out");
        File out(path, File::Mode::Create);
        out.write(head);
        AlignedWriter writer(out, c.start);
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
