// A level's map: building it (edges shared by segments once) and drawing it at the pane's and
// the command line's sizes, for a 1,000-segment level and the largest the engines allow.
#include "level/Level.h"
#include "level/LevelMap.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace tarkun;

// n x n x n cubes of 20 units side by side, each joined to its neighbours.
Level gridLevel(int n)
{
    Level level;
    const auto at = [n](int x, int y, int z) { return static_cast<uint16_t>((z * (n + 1) + y) * (n + 1) + x); };
    for (int z = 0; z <= n; ++z)
        for (int y = 0; y <= n; ++y)
            for (int x = 0; x <= n; ++x)
                level.vertices.push_back({x * 20 * 65536, y * 20 * 65536, z * 20 * 65536});
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                LevelSegment s;
                s.vertices = {at(x + 1, y + 1, z), at(x + 1, y, z), at(x, y, z), at(x, y + 1, z),
                              at(x + 1, y + 1, z + 1), at(x + 1, y, z + 1), at(x, y, z + 1), at(x, y + 1, z + 1)};
                level.segments.push_back(s);
            }
    for (int i = 0; i < 300; ++i)
        level.objects.push_back({2, 0, 1, 0, {(i % n) * 20 * 65536 + 655360, 655360, (i / n % n) * 20 * 65536 + 655360}, 0});
    return level;
}

const Level& level1000()
{
    static const Level l = gridLevel(10);
    return l;
}

const Level& level9000()
{
    // 21 x 21 x 20 = 8,820 segments, as close to the engines' 9,000 as a box of cubes gets.
    static const Level l = [] {
        Level g = gridLevel(21);
        g.segments.resize(21 * 21 * 20);
        return g;
    }();
    return l;
}

void BuildMap1000(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(buildLevelMap(level1000()));
}
BENCHMARK(BuildMap1000)->Unit(benchmark::kMillisecond);

void DrawMap(benchmark::State& state, const Level& level, int w, int h)
{
    const LevelMap map = buildLevelMap(level);
    MapCamera camera = cameraFor(MapView::Iso);
    for (auto _ : state) {
        camera.yaw += 0.01; // a drag turns it a little each frame
        benchmark::DoNotOptimize(renderLevelMap(map, w, h, camera));
    }
    state.counters["edges"] = static_cast<double>(map.edges.size());
}
BENCHMARK_CAPTURE(DrawMap, Segments1000Pane, level1000(), 320, 480)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawMap, Segments1000Render, level1000(), 1024, 768)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawMap, Segments8820Pane, level9000(), 320, 480)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawMap, Segments8820Render, level9000(), 1024, 768)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
