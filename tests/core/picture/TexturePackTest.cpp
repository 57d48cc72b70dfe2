// A texture pack drawn as a grid of its textures, in the palette its level names.
#include "hog/NameHelpers.h"
#include "picture/TexturePack.h"
#include "support/CustomDataBuilders.h"

#include <gtest/gtest.h>

#include <map>

namespace tarkun::test {
namespace {

TEST(TexturePack, AGridOfTheTexturesInTheLevelsPalette)
{
    std::string palette(768 + 34 * 256, '\0');
    palette[3] = 63; // colour 1: red (6-bit VGA values)
    std::string level = "LVLP";
    level += '\x08';
    level += std::string(3 + 8 + 7, '\0');
    level += "mine.256\n";
    std::map<std::string, std::string> archive = {{"LEVEL01.RL2", level}, {"mine.256", palette}};
    const EntryReader read = [&](const std::string& name) -> std::optional<std::string> {
        for (const auto& [n, bytes] : archive)
            if (asciiUpper(n) == asciiUpper(name))
                return bytes;
        return std::nullopt;
    };
    const std::string pog = pogBytes({{100, "rock", 64, 64}, {2000, "lava", 32, 16}});
    const PictureResult r = decodeEntryPicture("level01.pog", pog, read);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.description, "Texture pack, 2 textures replaced, in the palette MINE.256");
    EXPECT_EQ(r.image->width, 2 * 68 + 4);
    EXPECT_EQ(r.image->height, 64 + 22 + 8);
    EXPECT_EQ(r.image->at(10, 10), 0xFF0000FFu); // the texture's colour 1 in the level's palette

    // Without the palette: greys, and the description says why.
    archive.erase("mine.256");
    const PictureResult grey = decodeEntryPicture("level01.pog", pog, read);
    ASSERT_TRUE(grey);
    EXPECT_NE(grey.description.find("in greys: the archive holds no MINE.256"), std::string::npos) << grey.description;
    EXPECT_EQ(grey.image->at(10, 10), 0x010101FFu);

    // The player's game data lends the palette the archive lacks; the archive's own comes first.
    std::string blue = palette;
    blue[3] = 0;
    blue[5] = 63;
    std::map<std::string, std::string> game = {{"MINE.256", blue}, {"GROUPA.256", blue}};
    const EntryReader gameRead = [&](const std::string& name) -> std::optional<std::string> {
        const auto it = game.find(asciiUpper(name));
        return it == game.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    const PictureResult lent = decodeEntryPicture("level01.pog", pog, read, gameRead);
    ASSERT_TRUE(lent);
    EXPECT_EQ(lent.description, "Texture pack, 2 textures replaced, in the palette MINE.256 from the game's data");
    EXPECT_EQ(lent.image->at(10, 10), 0x0000FFFFu);
    archive["mine.256"] = palette;
    EXPECT_EQ(decodeEntryPicture("level01.pog", pog, read, gameRead).image->at(10, 10), 0xFF0000FFu);
    // Without a level, groupa.256; in neither place, greys and both are named.
    EXPECT_EQ(decodeEntryPicture("cave.pog", pog, read, gameRead).description,
              "Texture pack, 2 textures replaced, in the palette GROUPA.256 from the game's data");
    game.clear();
    EXPECT_NE(decodeEntryPicture("cave.pog", pog, read, gameRead)
                  .description.find("in greys: neither the archive nor the game's data holds GROUPA.256"),
              std::string::npos);

    // A pack the game does not take is named as such.
    EXPECT_NE(decodeEntryPicture("x.pog", "DPOG\x02", read).error.find("not DPOG version 1"), std::string::npos);
}

} // namespace
} // namespace tarkun::test
