// props on custom data: what a robot file replaces or adds, and a texture pack's textures, as
// a table and in --json.
#include "support/CustomDataBuilders.h"
#include "support/InProcessCli.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarkun::test {
namespace {

TEST(CustomPropsCli, ShowsWhatCustomDataReplaces)
{
    TempDir dir;
    const std::string hog = dir.file("trip.hog");
    std::string cut = hxmBytes({3}, {}, {{12, 40}});
    cut.resize(cut.size() - 30);
    writeFile(hog, hogBytes({{"LEVEL01.HXM", hxmBytes({3, 65}, {7}, {{12, 40}})},
                             {"LEVEL01.POG", pogBytes({{100, "rock", 64, 64}, {2000, "lava", 32, 16}})},
                             {"TRIP.HAM", missionHamBytes(true, 2, 1, {30})},
                             {"LEVEL02.HXM", cut}}));

    RunResult r = runCliInProcess({"props", hog, "level01.hxm", "level01.pog"});
    EXPECT_EQ(r.code, 0) << r.err;
    for (const char* line : {"Robot replacements (\"HMX!\" version 1):\n",
                             "Robots                        2  3, 65\n", "Joints                        1  7\n",
                             "Models                        1  12\n", "Object bitmaps                0\n",
                             "Texture replacements (\"DPOG\" version 1):\n", "Textures                      2  100, 2000\n",
                             "2000     lava     32 x 16\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;

    r = runCliInProcess({"props", hog, "trip.ham", "level02.hxm", "--json"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"custom\": {\"kind\": \"Mission robots\", \"format\": \"\\\"XHAM\\\" version 3\", \"adds\": true, "
                         "\"rows\": [{\"what\": \"Robots\", \"numbers\": [66, 67]}, {\"what\": \"Joints\", \"numbers\": "
                         "[1145]}, {\"what\": \"Models\", \"numbers\": [166]}]"),
              std::string::npos)
        << r.out;
    // A damaged file is named with what is wrong and where.
    EXPECT_NE(r.out.find("\"problem\": \"model 12 (its header at byte 508) claims 40 bytes of data, more than the file "
                         "holds\""),
              std::string::npos)
        << r.out;
}

// render draws a texture pack in the palette of the player's game data when the archive has
// none; HOME points at an empty folder so that nothing of the machine's own is found.
TEST(CustomPropsCli, RenderTakesTheTexturePaletteFromTheGameData)
{
    TempDir dir;
    const std::string hog = dir.file("trip.hog");
    writeFile(hog, hogBytes({{"LEVEL01.POG", pogBytes({{100, "rock", 64, 64}})}}));
    const std::string data = dir.file("d2");
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(dir.file("home"));
    writeFile(data + "/descent2.hog", hogBytes({{"GROUPA.256", std::string(768 + 34 * 256, '\0')}}));
    const auto render = [&](std::vector<std::string> more) {
        std::vector<std::string> argv = {"/usr/bin/env", "HOME=" + dir.file("home"),
                                         "XDG_CONFIG_HOME=" + dir.file("home"), "TARKUN_GAME_DATA=",
                                         std::string(TARKUN_BIN_DIR) + "/tarkun-cli", "render", hog, "level01.pog",
                                         "-o", dir.file("t.png")};
        argv.insert(argv.end(), more.begin(), more.end());
        return runProgram(argv);
    };
    RunResult r = render({"--game-data", data});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("in the palette GROUPA.256 from the game's data"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir.file("t.png")));
    r = render({});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("in greys: the archive holds no GROUPA.256"), std::string::npos) << r.err;
}

} // namespace
} // namespace tarkun::test
