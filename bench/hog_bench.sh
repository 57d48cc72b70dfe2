#!/usr/bin/env bash
# Archive figures, side by side with their peers, medians of RUNS runs:
#   re-write ("I don't" order) of a 500-entry archive of about 200 MB  vs  cp + sync of the copy
#   listing it (core, in process)                                       vs  PhysicsFS mount + enumerate
#   extracting all entries with tarkun-cli                              vs  cp of the same files
#   peak memory of the re-write of a 200 MB and a 1 GB archive
# Targets: re-write within 1.3 times the copy; listing no slower than PhysicsFS; peak memory
# of the re-write under 16 MB whatever the archive's size.
# Environment: RUNS (5), MB (200), BIG_MB (1024), TARKUN_BENCH_BUILD (build-bench),
# TARKUN_BENCH_DATA (a folder on the disk to measure; default inside the build folder).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TARKUN_BENCH_BUILD:-$root/build-bench}
runs=${RUNS:-5}
mb=${MB:-200}
big_mb=${BIG_MB:-1024}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARKUN_BENCH=ON -DTARKUN_TESTS=OFF >/dev/null
cmake --build "$build" --target tarkun-cli hog_bench >/dev/null
cli=$build/bin/tarkun-cli
helper=$build/bench/hog_bench
data=${TARKUN_BENCH_DATA:-$build/bench-data}
mkdir -p "$data"
trap 'rm -rf "$data"' EXIT

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
now_us() { echo $(( $(date +%s%N) / 1000 )); }
# Median wall time in milliseconds of: prepare (untimed), then the timed command.
time_ms() {
  local prepare=$1; shift
  for ((r = 0; r < runs; r++)); do
    eval "$prepare"
    local start; start=$(now_us)
    "$@" >/dev/null
    echo $(( $(now_us) - start ))
  done | median | awk '{ printf "%.1f", $1 / 1000 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
peak_mb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%.1f", $1 / 1024 }'; }

hog=$data/bench.hog
"$helper" make "$hog" 500 "$mb"
size=$(stat -c %s "$hog")
echo "Archive: 500 entries, $size bytes; medians of $runs runs; $(nproc) CPUs; $(uname -r)"
echo

rewrite=$(time_ms "sync" "$cli" rewrite "$hog" --sort none)
copy=$(time_ms "rm -f '$data/copy.hog'; sync" sh -c "cp '$hog' '$data/copy.hog' && sync '$data/copy.hog'")
# The re-write also frees the old file's blocks when it renames over it; this peer pays that too.
replace=$(time_ms "cp '$hog' '$data/old.hog'; rm -f '$data/copy.hog'; sync" \
  sh -c "cp '$hog' '$data/copy.hog' && sync '$data/copy.hog' && mv '$data/copy.hog' '$data/old.hog'")
rm -f "$data/copy.hog" "$data/old.hog"
printf '%-40s %10s ms   %-28s %10s ms   ratio %s (target <= 1.30)\n' \
  "re-write, I don't order (tarkun-cli)" "$rewrite" "cp + sync of the copy" "$copy" "$(ratio "$rewrite" "$copy")"
printf '%-40s %10s    %-28s %10s ms   ratio %s\n' \
  "" "" "cp + sync + mv over a file" "$replace" "$(ratio "$rewrite" "$replace")"

read -r core_us core_n < <("$helper" list-core "$hog" $((runs * 100)))
read -r physfs_us physfs_n < <("$helper" list-physfs "$hog" $((runs * 100)))
printf '%-40s %10s us   %-28s %10s us   ratio %s (target <= 1.00)\n' \
  "listing, $core_n entries (core)" "$core_us" "PhysicsFS mount + enumerate" "$physfs_us" \
  "$(ratio "$core_us" "$physfs_us")"
[[ $core_n == "$physfs_n" ]] || echo "  (PhysicsFS saw $physfs_n entries)"
cli_list=$(time_ms ":" "$cli" list "$hog")
printf '%-40s %10s ms\n' "listing (tarkun-cli list, whole program)" "$cli_list"

mkdir -p "$data/out" "$data/cp"
extract=$(time_ms "rm -rf '$data/out'/*" "$cli" extract "$hog" -C "$data/out")
files=$(ls "$data/out" | wc -l)
cpall=$(time_ms "rm -rf '$data/cp'/*" sh -c "cp '$data/out'/* '$data/cp'/")
printf '%-40s %10s ms   %-28s %10s ms   ratio %s\n' \
  "extract all, $files files (tarkun-cli)" "$extract" "cp of the same files" "$cpall" "$(ratio "$extract" "$cpall")"
rm -rf "$data/out" "$data/cp"

peak_small=$(peak_mb "$cli" rewrite "$hog" --sort name)
rm -f "$hog"
big=$data/big.hog
"$helper" make "$big" 500 "$big_mb"
peak_big=$(peak_mb "$cli" rewrite "$big" --sort name)
printf '%-40s %10s MB   %-28s %10s MB   (target < 16 MB)\n' \
  "peak memory, re-write of $mb MB" "$peak_small" "re-write of $big_mb MB" "$peak_big"
