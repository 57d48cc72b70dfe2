// Helper of bench/hog_bench.sh: makes a benchmark archive and times listing it with the
// core and with PhysicsFS in one process (medians of many runs).

#include "common/TFeedback.h"
#include "common/TFile.h"
#include "hog/THogFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <physfs.h>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int Usage()
{
    std::fprintf(stderr, "usage: hog_bench make FILE ENTRIES MEGABYTES\n"
                         "       hog_bench list-core FILE RUNS\n"
                         "       hog_bench list-physfs FILE RUNS\n");
    return 2;
}

// An archive of `entries` entries of nearly equal size filled with varied bytes.
int Make(const std::string& path, int entries, int64_t megabytes)
{
    const char* extensions[] = {".RL2", ".TXB", ".PCX", ".MID", ".POG", ".256", ".HAM", ".TXT"};
    const int64_t total = megabytes << 20;
    tarkun::TFile out(path, tarkun::TFile::Mode::Create);
    out.Write("DHF", 3);
    std::vector<char> buffer(1 << 20);
    uint32_t x = 2463534242u;
    for (char& c : buffer) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    for (int i = 0; i < entries; ++i) {
        int64_t size = total / entries + (i % 7) * 100 - 300;
        char name[13] = {};
        std::snprintf(name, sizeof name, "F%05d%s", (i * 7919) % 100000, extensions[i % 8]);
        out.Write(name, 13);
        uint32_t s = static_cast<uint32_t>(size);
        unsigned char le[4] = {static_cast<unsigned char>(s), static_cast<unsigned char>(s >> 8),
                               static_cast<unsigned char>(s >> 16), static_cast<unsigned char>(s >> 24)};
        out.Write(le, 4);
        for (int64_t left = size; left > 0;) {
            size_t n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size()) - i));
            out.Write(buffer.data() + i, n);
            left -= static_cast<int64_t>(n);
        }
    }
    out.Close();
    return 0;
}

template <class F>
double MedianMicroseconds(int runs, F body)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        auto start = Clock::now();
        body();
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return runs % 2 ? times[static_cast<size_t>(runs / 2)]
                    : (times[static_cast<size_t>(runs / 2 - 1)] + times[static_cast<size_t>(runs / 2)]) / 2;
}

int ListCore(const std::string& path, int runs)
{
    tarkun::TSilentFeedback silent;
    tarkun::THogFile hog(silent);
    int count = 0;
    double us = MedianMicroseconds(runs, [&] {
        hog.Clear();
        hog.FileName = path;
        hog.Analyse();
        count = static_cast<int>(hog.ShowDirectory().size());
    });
    std::printf("%.1f %d\n", us, count);
    return 0;
}

int ListPhysfs(const std::string& path, int runs)
{
    if (!PHYSFS_init(nullptr))
        return 1;
    int count = 0;
    double us = MedianMicroseconds(runs, [&] {
        count = 0;
        if (!PHYSFS_mount(path.c_str(), nullptr, 0))
            std::exit(1);
        char** names = PHYSFS_enumerateFiles("/");
        for (char** n = names; *n; ++n)
            ++count;
        PHYSFS_freeList(names);
        PHYSFS_unmount(path.c_str());
    });
    PHYSFS_deinit();
    std::printf("%.1f %d\n", us, count);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    std::string mode = argv[1], path = argv[2];
    try {
        if (mode == "make" && argc == 5)
            return Make(path, std::atoi(argv[3]), std::atoll(argv[4]));
        if (mode == "list-core")
            return ListCore(path, std::max(1, std::atoi(argv[3])));
        if (mode == "list-physfs")
            return ListPhysfs(path, std::max(1, std::atoi(argv[3])));
    } catch (const tarkun::TFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return Usage();
}
