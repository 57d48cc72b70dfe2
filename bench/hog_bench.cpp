// Helper of bench/hog_bench.sh: makes a benchmark archive and times listing it with the
// core and with PhysicsFS in one process (medians of many runs).

#include "common/Feedback.h"
#include "common/File.h"
#include "hog/HogArchive.h"
#include "picture/PcxPicture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <physfs.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int usage()
{
    std::fprintf(stderr, "usage: hog_bench make FILE ENTRIES MEGABYTES [DELETE-EVERY]\n"
                         "       hog_bench make-pcx FILE WIDTH HEIGHT\n"
                         "       hog_bench list-core FILE RUNS\n"
                         "       hog_bench list-physfs FILE RUNS\n"
                         "       hog_bench sort-type FILE RUNS\n"
                         "       hog_bench pairs RUNS PREPARE-A COMMAND-A... -- PREPARE-B COMMAND-B...\n");
    return 2;
}

// An archive of `entries` entries of nearly equal size filled with varied bytes; with
// deleteEvery > 0, every deleteEvery-th entry is marked deleted.
int make(const std::string& path, int entries, int64_t megabytes, int deleteEvery)
{
    const char* extensions[] = {".RL2", ".TXB", ".PCX", ".MID", ".POG", ".256", ".HAM", ".TXT"};
    const int64_t total = megabytes << 20;
    tarkun::File out(path, tarkun::File::Mode::Create);
    out.write("DHF", 3);
    std::vector<char> buffer(1 << 20);
    // The fixed seed gives the same bytes on each run. It must not be 0, because the shifts and
    // exclusive-ors would then yield only zeros.
    uint32_t x = 2463534242u;
    for (char& c : buffer) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    for (int i = 0; i < entries; ++i) {
        // Seven steps from -300 to +300 around the even share: 1 MB over 100 entries gives a share
        // of 10485, so entry 0 has 10185 bytes and entry 6 has 10785.
        int64_t size = total / entries + (i % 7) * 100 - 300;
        char name[13] = {};
        // 7919 shares no factor with 100000, so the first 100000 numbers all differ, and they are
        // not in sorted order: F00000.RL2, F07919.TXB, F15838.PCX.
        std::snprintf(name, sizeof name, "F%05d%s", (i * 7919) % 100000, extensions[i % 8]);
        // Testing deleteEvery first keeps the remainder from dividing by 0. Entry 0 is marked
        // whenever deletion is on, and only the first character of its name is lost.
        if (deleteEvery > 0 && i % deleteEvery == 0)
            name[0] = tarkun::StaleMarker;
        out.write(name, 13);
        uint32_t s = static_cast<uint32_t>(size);
        // Split by shifts, low byte first, so the size field does not depend on the byte order of
        // the machine.
        unsigned char le[4] = {static_cast<unsigned char>(s), static_cast<unsigned char>(s >> 8),
                               static_cast<unsigned char>(s >> 16), static_cast<unsigned char>(s >> 24)};
        out.write(le, 4);
        for (int64_t left = size; left > 0;) {
            // Entry i reads from offset i of the buffer, so neighbours differ in content. A piece
            // stops at the buffer's end and the next one starts at offset i again.
            size_t n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size()) - i));
            out.write(buffer.data() + i, n);
            left -= static_cast<int64_t>(n);
        }
    }
    out.close();
    return 0;
}

// A 256-colour PCX like a briefing background: a dark sky shaded over 64 colours with grain,
// a lit sphere over another 64, scattered stars and a flat panel.
int makePcx(const std::string& path, int width, int height)
{
    tarkun::IndexedImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int i = 0; i < 256; ++i) {
        const int k = i % 64 * 4;
        image.palette[static_cast<size_t>(i * 3)] = static_cast<uint8_t>(i < 64 ? k / 4 : i < 128 ? k : k / 2);
        image.palette[static_cast<size_t>(i * 3 + 1)] = static_cast<uint8_t>(i < 64 ? k / 3 : i < 128 ? k * 3 / 4 : k);
        image.palette[static_cast<size_t>(i * 3 + 2)] = static_cast<uint8_t>(i < 64 ? k / 2 : i < 128 ? k / 2 : 255 - k);
    }
    uint32_t x = 2463534242u;
    const auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    const double cx = width * 0.65, cy = height * 0.45, r = height * 0.3;
    for (int y = 0; y < height; ++y)
        for (int c = 0; c < width; ++c) {
            const uint32_t n = next();
            int v = y * 48 / height + static_cast<int>(n % 4);
            const double dx = c - cx, dy = y - cy;
            if (dx * dx + dy * dy < r * r)
                v = 64 + std::clamp(static_cast<int>(63 - (dx + dy + r) * 40 / (2 * r)) + static_cast<int>(n % 3), 0, 63);
            else if (n % 211 == 0)
                v = 191;
            if (y > height * 3 / 4 && c < width / 3)
                v = 128 + (c / 8 % 2 ? 20 : 40);
            image.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(c)] =
                static_cast<uint8_t>(v);
        }
    const std::string bytes = tarkun::encodePcx(image);
    tarkun::File out(path, tarkun::File::Mode::Create);
    out.write(bytes.data(), bytes.size());
    out.close();
    return 0;
}

// Needs at least one run, which main ensures by raising the count to 1. An even count takes the
// mean of the middle two: with 4 runs, the sorted times 1 and 2.
template <class F>
double medianMicroseconds(int runs, F body)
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

int listCore(const std::string& path, int runs)
{
    tarkun::SilentFeedback silent;
    tarkun::HogArchive hog(silent);
    int count = 0;
    double us = medianMicroseconds(runs, [&] {
        hog.clear();
        hog.setFile(path);
        hog.analyse();
        hog.refreshTypes();
        count = hog.entryCount() - static_cast<int>(tarkun::deletedEntries(hog).size());
    });
    std::printf("%.1f %d\n", us, count);
    return 0;
}

int listPhysfs(const std::string& path, int runs)
{
    if (!PHYSFS_init(nullptr))
        return 1;
    int count = 0;
    // Mounting and unmounting are timed with the enumeration, so each run opens the archive anew;
    // only the library's own start-up stays outside.
    double us = medianMicroseconds(runs, [&] {
        count = 0;
        if (!PHYSFS_mount(path.c_str(), nullptr, 0))
            std::exit(1);
        char** names = PHYSFS_enumerateFiles("/");
        // The list ends with a null pointer, and the library must free it.
        for (char** n = names; *n; ++n)
            ++count;
        PHYSFS_freeList(names);
        PHYSFS_unmount(path.c_str());
    });
    PHYSFS_deinit();
    std::printf("%.1f %d\n", us, count);
    return 0;
}

// The "By Type" order of the archive's directory (the n x n exchange pass included).
int sortType(const std::string& path, int runs)
{
    tarkun::SilentFeedback silent;
    tarkun::HogArchive hog(silent);
    hog.setFile(path);
    if (!hog.analyse())
        return 1;
    size_t n = 0;
    double us = medianMicroseconds(runs, [&] {
        n = tarkun::reWriteOrder(hog, tarkun::SortKey::ByType, tarkun::SortOrder::Ascending, silent).size();
    });
    std::printf("%.1f %zu\n", us, n);
    return 0;
}

double runOne(std::vector<std::string> words);

// Runs the commands of words (separated by "&&" words) one after the other; their wall time
// in milliseconds. A command with "|" or ">" words is a pipeline (runPipeline). A command
// whose first word is "@" times itself: the number on the last
// line of its standard output is its time.
double runTimed(const std::vector<std::string>& words)
{
    double total = 0;
    auto from = words.begin();
    for (;;) {
        // Without a further "&&" the search gives words.end(), and that piece is the last. For "a
        // x && b" the total is the time of "a x" plus that of "b", without the gap between them.
        auto to = std::find(from, words.end(), "&&");
        total += runOne(std::vector<std::string>(from, to));
        if (to == words.end())
            return total;
        from = to + 1;
    }
}

// A pipeline "A ... | B ... [> FILE]": every stage started at once, each one's output the
// next one's input, the last one's into FILE (or nowhere); its wall time in milliseconds.
double runPipeline(const std::vector<std::string>& words)
{
    std::vector<std::vector<std::string>> stages(1);
    std::string target = "/dev/null";
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "|")
            stages.emplace_back();
        else if (words[i] == ">" && i + 1 < words.size())
            target = words[++i];
        else
            stages.back().push_back(words[i]);
    }
    const auto start = Clock::now();
    std::vector<pid_t> pids;
    int input = -1;
    for (size_t k = 0; k < stages.size(); ++k) {
        int link[2] = {-1, -1};
        const bool last = k + 1 == stages.size();
        if (!last && ::pipe(link) != 0)
            std::exit(1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (input >= 0)
            posix_spawn_file_actions_adddup2(&actions, input, 0);
        if (last)
            posix_spawn_file_actions_addopen(&actions, 1, target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        else
            posix_spawn_file_actions_adddup2(&actions, link[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (!last)
            posix_spawn_file_actions_addclose(&actions, link[0]);
        std::vector<char*> argv;
        for (auto& w : stages[k])
            argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (argv.size() < 2 || ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            std::fprintf(stderr, "cannot run %s\n", argv[0] ? argv[0] : "an empty stage");
            std::exit(1);
        }
        posix_spawn_file_actions_destroy(&actions);
        pids.push_back(pid);
        if (input >= 0)
            ::close(input);
        if (!last) {
            ::close(link[1]);
            input = link[0];
        }
    }
    bool failed = false;
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (failed) {
        std::fprintf(stderr, "failed: %s\n", words[0].c_str());
        std::exit(1);
    }
    return ms;
}

double runOne(std::vector<std::string> words)
{
    if (std::find(words.begin(), words.end(), "|") != words.end() ||
        std::find(words.begin(), words.end(), ">") != words.end())
        return runPipeline(words);
    const bool self = !words.empty() && words[0] == "@";
    if (self)
        words.erase(words.begin());
    int out[2];
    if (::pipe(out) != 0)
        std::exit(1);
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (self)
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    ::close(out[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", words[0].c_str());
        std::exit(1);
    }
    if (!self)
        return ms;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return std::atof(text.substr(text.find_last_of('\n') + 1).c_str());
}

// Runs outside the measured time, before each side of a pair. An empty string or ":" means nothing
// to prepare and saves starting a shell.
void prepare(const std::string& shell)
{
    if (shell.empty() || shell == ":")
        return;
    if (std::system(shell.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", shell.c_str());
        std::exit(1);
    }
}

// Sorts its own copy, so the caller's times stay in run order; v must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Pairs A B A B ...: prints the median time of A, of B (ms) and the median of the pairs'
// ratios A / B. Machines shared with other work drift; pairs next to each other share it.
int pairs(int runs, const std::vector<std::string>& args)
{
    // Each side needs a preparation and at least one command word. The second distance counts the
    // "--" itself, hence 3: the shortest valid list is ": a -- : b".
    auto split = std::find(args.begin(), args.end(), "--");
    if (args.size() < 4 || split == args.end() || split - args.begin() < 2 || args.end() - split < 3)
        return usage();
    const std::string prepareA = args[0], prepareB = *(split + 1);
    const std::vector<std::string> a(args.begin() + 1, split), b(split + 2, args.end());
    // One pair first, not counted: caches and the first run's faults.
    prepare(prepareA);
    runTimed(a);
    prepare(prepareB);
    runTimed(b);
    std::vector<double> ta, tb, ratios;
    for (int r = 0; r < runs; ++r) {
        prepare(prepareA);
        ta.push_back(runTimed(a));
        prepare(prepareB);
        tb.push_back(runTimed(b));
        // The median of these is not the quotient of the two medians: A 10, 20, 40 with B 10, 10,
        // 40 gives ratios 1, 2, 1 and so 1, while the medians give 20 / 10 = 2.
        ratios.push_back(ta.back() / tb.back());
    }
    std::printf("%.3f %.3f %.3f\n", median(ta), median(tb), median(ratios));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return usage();
    std::string mode = argv[1], path = argv[2];
    try {
        if (mode == "make" && (argc == 5 || argc == 6))
            return make(path, std::atoi(argv[3]), std::atoll(argv[4]), argc == 6 ? std::atoi(argv[5]) : 0);
        if (mode == "make-pcx" && argc == 5)
            return makePcx(path, std::atoi(argv[3]), std::atoi(argv[4]));
        if (mode == "sort-type")
            return sortType(path, std::max(1, std::atoi(argv[3])));
        if (mode == "pairs")
            return pairs(std::max(1, std::atoi(argv[2])), std::vector<std::string>(argv + 3, argv + argc));
        if (mode == "list-core")
            return listCore(path, std::max(1, std::atoi(argv[3])));
        if (mode == "list-physfs")
            return listPhysfs(path, std::max(1, std::atoi(argv[3])));
    } catch (const tarkun::FileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return usage();
}
