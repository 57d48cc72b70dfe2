// Archives made and changed by the core are read back by PhysicsFS with the same live
// names, sizes and bytes. (PhysicsFS differs on duplicate names and 13-character names,
// so those are left out here.)

#include "hog/NameHelpers.h"
#include "hog/HogArchive.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <physfs.h>

namespace tarkun::test {
namespace {

using ArchiveContents = std::map<std::string, std::string>;

class PhysfsPeer : public ::testing::Test {
protected:
    // PhysicsFS keeps one state for the whole process, so it is started once for the suite and not
    // for each test.
    static void SetUpTestSuite() { ASSERT_NE(PHYSFS_init(nullptr), 0); }
    static void TearDownTestSuite() { PHYSFS_deinit(); }

    // Every file PhysicsFS sees in the archive; entries that are deleted ("?") left out.
    static ArchiveContents readWithPhysfs(const std::string& path)
    {
        ArchiveContents out;
        EXPECT_NE(PHYSFS_mount(path.c_str(), nullptr, 0), 0)
            << PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
        char** names = PHYSFS_enumerateFiles("/");
        for (char** n = names; n && *n; ++n) {
            std::string name = *n;
            if (name[0] == '?')
                continue;
            PHYSFS_File* f = PHYSFS_openRead(name.c_str());
            EXPECT_NE(f, nullptr) << name;
            if (!f)
                continue;
            // The buffer has the length PhysicsFS reports, so a short read shows up in the count.
            // For an empty entry both sides are 0.
            std::string bytes(static_cast<size_t>(PHYSFS_fileLength(f)), '\0');
            EXPECT_EQ(PHYSFS_readBytes(f, bytes.data(), bytes.size()), static_cast<PHYSFS_sint64>(bytes.size()));
            PHYSFS_close(f);
            out[name] = bytes;
        }
        PHYSFS_freeList(names);
        // The archive changes between calls. Unmounting makes the next call mount it afresh and
        // read the new directory.
        PHYSFS_unmount(path.c_str());
        return out;
    }

    // Live entries as the core reads them from disk, with their bytes.
    static ArchiveContents readWithCore(const std::string& path)
    {
        RecordingFeedback fb;
        HogArchive hog(fb);
        hog.setFile(path);
        EXPECT_TRUE(hog.analyse());
        EXPECT_TRUE(fb.messages.empty());
        ArchiveContents out;
        TempDir dir;
        for (int i = 1; i <= hog.entryCount(); ++i) {
            if (hog.entry(i).name[0] == StaleMarker)
                continue;
            std::string file = dir.file("x");
            EXPECT_TRUE(hog.extractIndex(i, file, false));
            out[hog.entry(i).name] = readFile(file);
        }
        return out;
    }
};

TEST_F(PhysfsPeer, CreateAddRenameDeleteReWrite)
{
    TempDir dir;
    RecordingFeedback fb;
    HogArchive hog(fb);
    const std::string path = dir.file("peer.hog");
    ASSERT_TRUE(hog.createNew(path));

    // Sizes from 0 through 1025 and 70003 to 1048576 bytes, and one name with a space.
    ArchiveContents expected;
    const std::vector<std::pair<std::string, std::string>> files{
        {"level01.rl2", std::string(70000, 'L') + "end"},
        {"empty.txt", ""},
        {"brief.txb", "\x01\x02\x03 encoded"},
        {"my pic.pcx", std::string(1025, '\xAB')},
        {"song.mid", "MThd"},
        {"gone.pog", "to be deleted"},
        {"big.ham", std::string(1 << 20, 'H')},
    };
    for (const auto& [name, data] : files) {
        writeFile(dir.file(name), data);
        ASSERT_TRUE(hog.addFile(dir.file(name)));
    }
    // The core stores names without spaces, so "my pic.pcx" is expected as "my_pic.pcx".
    for (const auto& [name, data] : files)
        expected[spacesToUnderscores(name)] = data;
    EXPECT_EQ(readWithPhysfs(path), expected);

    ASSERT_TRUE(hog.renameEntry("song.mid", "GAME01.MID"));
    expected["GAME01.MID"] = expected["song.mid"];
    expected.erase("song.mid");
    ASSERT_TRUE(hog.deleteEntry("gone.pog"));
    expected.erase("gone.pog");
    EXPECT_EQ(readWithPhysfs(path), expected);
    EXPECT_EQ(readWithCore(path), expected);

    // The same archive is rewritten eight times, each time from the result of the last, and its
    // contents must never change.
    for (auto key : {SortKey::ByName, SortKey::ByType, SortKey::BySize, SortKey::None}) {
        for (auto order : {SortOrder::Ascending, SortOrder::Descending}) {
            ASSERT_TRUE(hog.reWriteHog(key, order));
            EXPECT_EQ(readWithPhysfs(path), expected) << static_cast<int>(key);
            EXPECT_EQ(readWithCore(path), expected);
        }
    }
    EXPECT_TRUE(fb.messages.empty());
}

} // namespace
} // namespace tarkun::test
