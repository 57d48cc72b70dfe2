// Archives made and changed by the core are read back by PhysicsFS with the same live
// names, sizes and bytes. (PhysicsFS differs on duplicate names and 13-character names,
// so those are left out here.)

#include "hog/NameHelpers.h"
#include "hog/THogFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <physfs.h>

namespace tarkun::test {
namespace {

using TContents = std::map<std::string, std::string>;

class PhysfsPeer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_NE(PHYSFS_init(nullptr), 0); }
    static void TearDownTestSuite() { PHYSFS_deinit(); }

    // Every file PhysicsFS sees in the archive; entries that are deleted ("?") left out.
    static TContents ReadWithPhysfs(const std::string& path)
    {
        TContents out;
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
            std::string bytes(static_cast<size_t>(PHYSFS_fileLength(f)), '\0');
            EXPECT_EQ(PHYSFS_readBytes(f, bytes.data(), bytes.size()), static_cast<PHYSFS_sint64>(bytes.size()));
            PHYSFS_close(f);
            out[name] = bytes;
        }
        PHYSFS_freeList(names);
        PHYSFS_unmount(path.c_str());
        return out;
    }

    // Live entries as the core reads them from disk, with their bytes.
    static TContents ReadWithCore(const std::string& path)
    {
        TRecordingFeedback fb;
        THogFile hog(fb);
        hog.FileName = path;
        EXPECT_TRUE(hog.Analyse());
        EXPECT_TRUE(fb.Messages.empty());
        TContents out;
        TTempDir dir;
        for (int i = 1; i <= hog.Count; ++i) {
            if (hog.Entry(i).Name[0] == StaleMarker)
                continue;
            std::string file = dir.File("x");
            EXPECT_TRUE(hog.ExtractIndex(i, file, false));
            out[hog.Entry(i).Name] = ReadFile(file);
        }
        return out;
    }
};

TEST_F(PhysfsPeer, CreateAddRenameDeleteReWrite)
{
    TTempDir dir;
    TRecordingFeedback fb;
    THogFile hog(fb);
    const std::string path = dir.File("peer.hog");
    ASSERT_TRUE(hog.CreateNew(path));

    TContents expected;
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
        WriteFile(dir.File(name), data);
        ASSERT_TRUE(hog.AddFile(dir.File(name)));
    }
    for (const auto& [name, data] : files)
        expected[SpacesToUnderscores(name)] = data;
    EXPECT_EQ(ReadWithPhysfs(path), expected);

    ASSERT_TRUE(hog.RenameEntry("song.mid", "GAME01.MID"));
    expected["GAME01.MID"] = expected["song.mid"];
    expected.erase("song.mid");
    ASSERT_TRUE(hog.DeleteEntry("gone.pog"));
    expected.erase("gone.pog");
    EXPECT_EQ(ReadWithPhysfs(path), expected);
    EXPECT_EQ(ReadWithCore(path), expected);

    for (auto key : {TSortKey::ByName, TSortKey::ByType, TSortKey::BySize, TSortKey::None}) {
        for (auto order : {TSortOrder::Ascending, TSortOrder::Descending}) {
            ASSERT_TRUE(hog.ReWriteHog(key, order));
            EXPECT_EQ(ReadWithPhysfs(path), expected) << static_cast<int>(key);
            EXPECT_EQ(ReadWithCore(path), expected);
        }
    }
    EXPECT_TRUE(fb.Messages.empty());
}

} // namespace
} // namespace tarkun::test
