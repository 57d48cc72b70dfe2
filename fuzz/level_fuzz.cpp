// Level files of any content: read as the games read them; a level that reads has its figures
// and its map in every view, every edge between vertices it holds, and a damaged one a message.

#include "level/Level.h"
#include "level/LevelMap.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace tarkun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LevelResult r = readLevel(bytes);
    // The header alone reads as the whole level's does.
    const LevelHeaderResult header = readLevelHeader(bytes);
    if (r && (header.version != r.level->version || header.palette != r.level->palette))
        std::abort();
    if (!r) {
        if (r.error.empty()) {
            std::fprintf(stderr, "a level that does not read has no message\n");
            std::abort();
        }
        return 0;
    }
    (void)levelFigureLines(*r.level);
    const LevelMap map = buildLevelMap(*r.level);
    for (const auto& [a, b] : map.edges)
        if (a >= map.vertices.size() || b >= map.vertices.size()) {
            std::fprintf(stderr, "an edge names a vertex the level does not hold\n");
            std::abort();
        }
    for (MapView view : {MapView::Top, MapView::Front, MapView::Side, MapView::Iso}) {
        MapCamera camera = cameraFor(view);
        camera.zoom = view == MapView::Iso ? 40 : 1;
        const RgbaImage image = renderLevelMap(map, 48, 32, camera);
        if (image.pixels.size() != size_t{48} * 32 * 4)
            std::abort();
    }
    return 0;
}
