/*
 * Checks that written pages of a file can be dropped from the kernel's page cache, and that a file
 * with unwritten pages is left alone. Each test writes 8 MiB, counts cached and dirty pages
 * through the descriptor, lets a release object work and counts again. Where the kernel or file
 * system cannot give usable counts, the test is skipped and not failed.
 */
#include "common/CacheRelease.h"
#include "common/File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace tarkun {
namespace {

using test::TempDir;

constexpr int64_t FileBytes = int64_t{8} << 20;

// Pages of shared memory are not dropped by the kernel's advice: nothing to see there.
bool OnTmpfs(const std::string& path)
{
    // A failed statfs counts as "not tmpfs"; the page count that follows then decides whether to
    // skip.
    struct statfs fs {};
    return ::statfs(path.c_str(), &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

void WriteNoise(File& f)
{
    // One block of 1 MiB is filled and written eight times, so FileBytes must stay a multiple of
    // the block size.
    std::string block(1 << 20, '\0');
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 2654435761u >> 24);
    for (int64_t at = 0; at < FileBytes; at += static_cast<int64_t>(block.size()))
        f.write(block.data(), block.size());
}

TEST(CacheRelease, DropsTheCleanPagesOfEachRangeQueuedAndTheRestOnAZeroLength)
{
    TempDir dir;
    CacheRelease::PageCounts counts;
    File f(dir.file("clean"), File::Mode::Create);
    if (OnTmpfs(dir.path().string()) || !CacheRelease::pageCounts(f.descriptor(), counts))
        GTEST_SKIP() << "the kernel cannot say which pages are cached here";
    WriteNoise(f);
    // Dirty pages cannot be dropped, so they are written out before the counting starts.
    f.sync();
    ASSERT_TRUE(CacheRelease::pageCounts(f.descriptor(), counts));
    ASSERT_EQ(counts.dirty, 0u);
    // With pages of 4096 bytes this is 2048, which makes the limits below 1024 and 256.
    const uint64_t pages = static_cast<uint64_t>(FileBytes / ::sysconf(_SC_PAGESIZE));
    // Some stacked file systems keep the pages under another file, out of this one's sight.
    if (counts.cached <= pages / 2)
        GTEST_SKIP() << "the file's cached pages are not seen through its descriptor here";
    {
        // The pages are counted after this object is gone, so a range may still be queued when the
        // call returns.
        CacheRelease release(f.descriptor());
        ASSERT_TRUE(release.active());
        release.release(0, FileBytes / 2);
    }
    ASSERT_TRUE(CacheRelease::pageCounts(f.descriptor(), counts));
    EXPECT_LE(counts.cached, pages / 2);
    {
        CacheRelease release(f.descriptor());
        // An inactive object is allowed here, but the limit on cached pages below holds either
        // way.
        if (release.active())
            release.release(0, 0);
    }
    ASSERT_TRUE(CacheRelease::pageCounts(f.descriptor(), counts));
    EXPECT_LT(counts.cached, pages / 8);
}

TEST(CacheRelease, LeavesAFileWithUnwrittenPagesAlone)
{
    TempDir dir;
    CacheRelease::PageCounts counts;
    File f(dir.file("dirty"), File::Mode::Create);
    if (!CacheRelease::pageCounts(f.descriptor(), counts))
        GTEST_SKIP() << "the kernel cannot say which pages are cached here";
    WriteNoise(f);
    ASSERT_TRUE(CacheRelease::pageCounts(f.descriptor(), counts));
    if (counts.dirty == 0)
        GTEST_SKIP() << "the pages were written before the check";
    // Dropping would start writing pages of a file about to be freed.
    CacheRelease release(f.descriptor());
    EXPECT_FALSE(release.active());
    // Calling an inactive object must be harmless.
    release.release(0, 0);
}

} // namespace
} // namespace tarkun
