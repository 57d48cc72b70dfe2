// Custom data: the first byte picks ReadPog, ReadHxm, ReadMissionHam (with or without its
// signature), ReadSongList, or Descent I's readD1Textures and readHx1; every count and offset the bytes cannot hold must give a damage
// text, never a read past them, and what was read must fit the bytes.

#include "custom/CustomData.h"
#include "music/SongList.h"

#include <cstdlib>
#include <string>

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 7) {
    case 0: {
        const PogFile pog = readPog(bytes);
        // Each texture takes 20 bytes of index and header.
        if (pog.textures.size() * 20 > bytes.size())
            std::abort();
        break;
    }
    case 1: {
        const RobotData hxm = readHxm(bytes);
        if (hxm.robots.size() * 484 + hxm.joints.size() * 12 + hxm.models.size() * 746 > bytes.size())
            std::abort();
        break;
    }
    case 2:
    case 3: {
        const RobotData ham = readMissionHam(bytes, data[0] % 5 == 2);
        if (ham.robots.size() * 480 + ham.models.size() * 734 > bytes.size())
            std::abort();
        extendedTables(ham);
        break;
    }
    case 5: {
        const D1TextureFile d1 = readD1Textures(bytes);
        // Texture headers take 17 bytes at least, sound headers 20.
        if (uint64_t{d1.bitmaps} * 17 + uint64_t{d1.sounds} * 20 > bytes.size() || d1.dataFaults.size() > 1)
            std::abort();
        break;
    }
    case 6: {
        const D1RobotFile d1 = readHx1(bytes);
        if (d1.robots.size() * 484 + d1.joints.size() * 12 + d1.models.size() * 746 + d1.objBitmaps.size() * 6 >
            bytes.size())
            std::abort();
        break;
    }
    default:
        for (const SongListLine& song : readSongList(bytes, data[0] & 0x80))
            if (song.name.size() > 80 || song.line < 1)
                std::abort();
        break;
    }
    return 0;
}
