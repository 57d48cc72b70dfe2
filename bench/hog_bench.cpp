// Helper of bench/hog_bench.sh: makes a benchmark archive and times listing it with the
// core and with PhysicsFS in one process (medians of many runs).

#include "common/Feedback.h"
#include "common/File.h"
#include "hog/HogArchive.h"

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

// Returns 2, which sets a wrong command line apart from the 1 of a run that failed.
int usage()
{
    std::fprintf(stderr, "usage: hog_bench make FILE ENTRIES MEGABYTES [DELETE-EVERY]\n"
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
    // One object serves all runs, so clearing it is part of the measured time. The count is
    // printed beside the time so that a caller can compare what the two listings found.
    double us = medianMicroseconds(runs, [&] {
        hog.clear();
        hog.fileName = path;
        hog.analyse();
        count = static_cast<int>(hog.showDirectory().size());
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
    hog.fileName = path;
    // The directory is read once, before the clock starts, so only the ordering is measured.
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
// in milliseconds. A command whose first word is "@" times itself: the number on the last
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

// Spawns one command, drains its pipe, waits for it and returns milliseconds. The words are taken
// by value because "@" is erased and argv points into the strings; a command that cannot start or
// fails ends the whole program.
double runOne(std::vector<std::string> words)
{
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
    // The child carries these out in the order added: the pipe's write end must be copied to
    // descriptor 1 before the original is closed.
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
    // The parent's own write end has to be closed before the read loop, since read reports no end
    // of file while any copy is open.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    // Reading comes before waiting, because a child that fills the pipe would block for good.
    // Without "@" the child holds no write end, so the wait is left to waitpid.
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
    // For "warming up\n12.5\n" this yields 12.5. With a single line the search gives npos, and
    // npos + 1 wraps to 0, so the whole text is used.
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
    // Every mode reads argv[3], so this test comes before any of them. In "pairs" argv[2] is the
    // number of runs, not a path.
    if (argc < 4)
        return usage();
    std::string mode = argv[1], path = argv[2];
    try {
        if (mode == "make" && (argc == 5 || argc == 6))
            return make(path, std::atoi(argv[3]), std::atoll(argv[4]), argc == 6 ? std::atoi(argv[5]) : 0);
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
