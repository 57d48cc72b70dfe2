#!/usr/bin/env bash
# Every figure of the performance table against its floor, in one run. Each pair runs the
# program and its peer next to each other (A B A B ...), after one pair that is not counted;
# a figure is the median of the pairs' ratios, so drift of a shared machine cancels out.
#
#   extract all 500 entries (tarkun-cli)        vs  cp -r of the same 500 files
#   list (tarkun-cli, whole program)            vs  PhysicsFS mounting, enumerating, printing
#   rewrite, half the entries deleted           vs  cp + sync (file and folder) of the result,
#                                                   and vs the same with mv over the old file
#   txb encode / decode of a 64 MB text         vs  cp of the same bytes; peak memory
#   the window's Re-Write (offscreen)           vs  tarkun-cli rewrite of the same archive
#   the window's Extract All (offscreen)        vs  tarkun-cli extract into an empty folder
#   "By Type" order of 500 entries              (in process, median of many)
#   render of a 640 x 480 and a 320 x 200 PCX   vs  pcxtoppm | pnmtopng (netpbm) of the same file
#   add of 500 small files to an empty archive  vs  hog_pack (a plain stdio packer); system calls
#                                                   a file of each (strace -c -f, 500 files less 1)
#   extract all / rewrite of a BIG_MB archive   vs  cp -r / cp + sync, as for 200 MB
#   window start to 500 rows painted (Xvfb,     vs  tree_peer: a bare QTreeWidget of 500 rows,
#   openbox; the process ended at that paint)       ended at its first paint
#
# Method: before every timed command its preparation runs untimed (a new empty folder or
# archive, and sync), so every run starts from the same state with nothing waiting to be
# written. One pair is run first and not counted. A figure is measured ROUNDS times (three
# calls of the pair runner, RUNS pairs each); the row gives the median of those medians of
# the pairs' ratios and, in brackets, their lowest and highest.
#
# Environment: RUNS (11; listings take 10 times as many), ROUNDS (3), MB (200), TXB_MB (64),
# BIG_MB (1900; 0 leaves the large archive out), BIG_RUNS (3 pairs a round for it),
# TARKUN_BENCH_BUILD (build-bench), TARKUN_BENCH_DATA (a folder on the disk to measure),
# TARKUN_BENCH_DISPLAY (:51: the X display of the start-up row; started with Xvfb and
# openbox unless it is there already), TARKUN_BENCH_LOOP=1 (as root: measure on a new ext4 file system in a loop-mounted image
# file with the default mount options, for a disk that is not mounted with discard).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TARKUN_BENCH_BUILD:-$root/build-bench}
runs=${RUNS:-11}
rounds=${ROUNDS:-3}
mb=${MB:-200}
txb_mb=${TXB_MB:-64}
big_mb=${BIG_MB:-1900}
big_runs=${BIG_RUNS:-3}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARKUN_BENCH=ON -DTARKUN_TESTS=OFF >/dev/null
cmake --build "$build" --target tarkun-cli hog_bench physfs_list gui_main_bench hog_pack tree_peer >/dev/null
cli=$build/bin/tarkun-cli
helper=$build/bench/hog_bench
data=${TARKUN_BENCH_DATA:-$build/bench-data}
if [[ ${TARKUN_BENCH_LOOP:-0} == 1 ]]; then
  # An image file on the same disk; its pages are written through to that disk.
  image=$build/bench-ext4.img
  mnt=$build/bench-mnt
  rm -f "$image"
  truncate -s 4G "$image"
  # Inode tables and journal written now, not by a kernel thread during the measurements.
  mkfs.ext4 -q -F -E lazy_itable_init=0,lazy_journal_init=0 "$image"
  mkdir -p "$mnt"
  mount -o loop "$image" "$mnt"
  data=$mnt/data
  trap 'cd /; umount "$mnt"; rm -f "$image"' EXIT
else
  trap 'rm -rf "$data"' EXIT
fi
mkdir -p "$data"
cd "$data"

# ROUNDS calls of the pair runner; its lines ("median A, median B, median ratio") sorted by
# the ratio, the middle one first, then the lowest and the highest ratio.
# Every preparation first waits for what an earlier command left running: a re-write's
# replaced archive is closed by a process of its own after the command ends, and the kernel's
# freeing of its blocks (a discard on this disk) must not fall into the next timed run.
settle='while pgrep -r D,R,S -x tarkun-cli >/dev/null; do sleep 0.005; done'
pairs() {
  local n=$1 prep_a=$2 r
  shift 2
  local -a a=()
  while [[ $1 != -- ]]; do a+=("$1"); shift; done
  local prep_b=$2
  shift 2
  for ((r = 0; r < rounds; r++)); do
    "$helper" pairs "$n" "$settle; $prep_a" "${a[@]}" -- "$settle; $prep_b" "$@"
  done | sort -g -k3 \
    | awk '{ l[NR] = $0; r[NR] = $3 } END { m = int((NR + 1) / 2); print l[m], r[1], r[NR] }'
}
# name, goal text, then the pairs line
row() {
  read -r a b r lo hi
  printf '%-46s %9.1f ms %9.1f ms   %6.2f  (%.2f to %.2f)   %s\n' "$1" "$a" "$b" "$r" "$lo" "$hi" "$2"
}
peak_mb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%.1f", $1 / 1024 }'; }

"$helper" make bench.hog 500 "$mb"
"$helper" make-pcx big.pcx 640 480
"$helper" make-pcx small.pcx 320 200
printf 'DHF' > pic.hog && "$cli" add pic.hog big.pcx small.pcx >/dev/null
mkdir -p small
for ((i = 0; i < 500; i++)); do head -c $((500 + i * 7)) /dev/urandom > small/f$i.txt; done
"$helper" make half.hog 500 "$mb" 2
cp half.hog work.hog
"$cli" rewrite work.hog --sort none
mv work.hog result.hog
mkdir -p files && "$cli" extract bench.hog -C files >/dev/null
# A briefing-like text with CR LF line ends.
awk -v bytes=$((txb_mb << 20)) 'BEGIN {
  split("$S1|$D1 end01.pcx 0 3 20 22 257 177|$Zend01.pcx|$T 70|$C1Welcome to the mission, pilot.|$C2Clear the reactor and reach the exit|before the countdown ends.|$P", l, "|")
  for (n = 0; n < bytes; i++) { s = l[i % 8 + 1] "\r"; printf "%s\n", s; n += length(s) + 1 } }' > text.txt
printf 'DHF' > brief.hog
"$cli" txb encode brief.hog BRIEF.TXB text.txt 2>/dev/null

echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
dev=$(findmnt -no SOURCE -T .)
echo "Disk: $dev ($(lsblk -dno SIZE,MODEL "$dev" 2>/dev/null | xargs), rotational $(lsblk -dno ROTA "$dev" 2>/dev/null | xargs)), $(findmnt -no FSTYPE -T .) mounted $(findmnt -no OPTIONS -T . | cut -c1-40)"
echo "Kernel $(uname -r); $runs pairs per figure (listings $((runs * 10))), medians of the pairs' ratios"
echo
printf '%-46s %12s %12s   %6s  %-14s   %s\n' "Figure" "ours" "floor" "ratio" "(range)" "goal"

pairs "$runs" "rm -rf out && mkdir out && sync" "$cli" extract bench.hog -C out \
  -- "rm -rf copy && sync" cp -r files copy | row "extract all, 500 files / cp -r" "<= 1.10"
rm -rf out copy

pairs $((runs * 10)) : "$cli" list bench.hog -- : "$build/bench/physfs_list" bench.hog \
  | row "list, whole program / PhysicsFS program" "<= 1.00"

pairs "$runs" "cp half.hog work.hog && sync" "$cli" rewrite work.hog --sort none \
  -- "rm -f copy.hog && sync" cp result.hog copy.hog "&&" sync copy.hog . \
  | row "rewrite, half deleted / cp + sync of result" "<= 1.10"
# The same re-write against a peer that also puts its copy in the place of a file that was
# read, as the re-write must: freeing the replaced file (its cached pages, its blocks) is
# paid by both.
pairs "$runs" "cp half.hog work.hog && sync" "$cli" rewrite work.hog --sort none \
  -- "cp half.hog old.hog && rm -f copy.hog && sync" cp result.hog copy.hog "&&" sync copy.hog "&&" mv copy.hog old.hog "&&" sync . \
  | row "  the same / cp + sync + mv over the old file" ""
rm -f work.hog copy.hog old.hog

pairs "$runs" "printf DHF > enc.hog && sync" "$cli" txb encode enc.hog BRIEF.TXB text.txt \
  -- "rm -f copy.txt && sync" cp text.txt copy.txt | row "txb encode, $txb_mb MB / cp" "<= 1.50"
pairs "$runs" "rm -f dec.txt && sync" "$cli" txb decode brief.hog BRIEF.TXB -o dec.txt \
  -- "rm -f copy.txt && sync" cp text.txt copy.txt | row "txb decode -o, $txb_mb MB / cp" "<= 1.50"
cmp -s dec.txt text.txt || echo "  (the decoded text differs from the source)"
rm -f enc.hog dec.txt copy.txt

pairs "$runs" sync @ "$build/bench/gui_main_bench" --rewrite "$data/bench.hog" \
  -- sync "$cli" rewrite bench.hog --sort none | row "window Re-Write / tarkun-cli rewrite" "<= 1.20"

for pic in big:640x480 small:320x200; do
  pairs "$runs" : "$cli" render pic.hog "${pic%%:*}.pcx" -o ours.png -- : pcxtoppm "${pic%%:*}.pcx" "|" pnmtopng ">" peer.png \
    | row "render ${pic#*:} PCX / pcxtoppm | pnmtopng" "<= 1.00"
done
echo "  (PNG bytes: $(stat -c %s ours.png) ours, $(stat -c %s peer.png) netpbm, the 320x200 picture)"
rm -f ours.png peer.png

pairs "$runs" "printf DHF > add.hog && sync" "$cli" add add.hog small/*.txt \
  -- "rm -f pack.hog && sync" "$build/bench/hog_pack" pack.hog small/*.txt | row "add of 500 small files / hog_pack" "<= 1.00"
# System calls a file: those of 500 files less those of 1, over 499.
calls() { strace -f -c -o calls.txt "$@" >/dev/null 2>&1; awk '$NF == "total" { print $(NF - 2) }' calls.txt; }
printf DHF > add.hog; ours500=$(calls "$cli" add add.hog small/*.txt)
printf DHF > add.hog; ours1=$(calls "$cli" add add.hog small/f0.txt)
peer500=$(calls "$build/bench/hog_pack" pack.hog small/*.txt)
peer1=$(calls "$build/bench/hog_pack" pack.hog small/f0.txt)
printf '%-46s %9.1f    %9.1f                             %s\n' "add: system calls a file / hog_pack" \
  "$(awk -v a="$ours500" -v b="$ours1" 'BEGIN { print (a - b) / 499 }')" \
  "$(awk -v a="$peer500" -v b="$peer1" 'BEGIN { print (a - b) / 499 }')" "<= 7"
rm -f add.hog pack.hog calls.txt

pairs "$runs" "rm -rf out && mkdir out && sync" @ "$build/bench/gui_main_bench" --extract "$data/bench.hog" "$data/out" \
  -- "rm -rf out && mkdir out && sync" "$cli" extract bench.hog -C out | row "window Extract All / tarkun-cli extract" "<= 1.10"
rm -rf out

# The window's start until the list is first painted with the 500 rows, against a bare
# QTreeWidget of 500 rows, both on an X server with a window manager; each process ends
# itself at that paint (nothing torn down), so the whole process is timed.
display=${TARKUN_BENCH_DISPLAY:-:51}
x_pids=()
if [[ ! -e /tmp/.X11-unix/X${display#:} ]] && command -v Xvfb >/dev/null && command -v openbox >/dev/null; then
  Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
  x_pids+=($!)
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
  DISPLAY=$display openbox >/dev/null 2>&1 &
  x_pids+=($!)
  sleep 1
fi
if [[ -e /tmp/.X11-unix/X${display#:} ]]; then
  # The icon library where the program finds it: beside the executable.
  ln -sf ../bin/tarkicns.rcc "$build/bench/tarkicns.rcc"
  (
    export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$data/xdg}
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    pairs "$runs" : "$build/bench/gui_main_bench" --startup bench.hog "$data/startup.ini" \
      -- : "$build/bench/tree_peer" 2>/dev/null | row "window start to 500 rows painted / QTreeWidget" "<= 1.30"
  )
else
  echo "window start to 500 rows painted: no X display $display (needs Xvfb and openbox)"
fi
for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null || true; done

read -r sort_us sort_n < <("$helper" sort-type bench.hog $((runs * 20)))
printf '%-46s %9.3f ms %12s   %6s   %s\n' "sort By Type, $sort_n entries" "$(awk -v u="$sort_us" 'BEGIN { print u / 1000 }')" "" "" "< 2 ms"

printf 'DHF' > enc.hog
enc_peak=$(peak_mb "$cli" txb encode enc.hog BRIEF.TXB text.txt)
dec_peak=$(peak_mb "$cli" txb decode brief.hog BRIEF.TXB -o dec.txt)
printf '%-46s %9s MB %9s MB            %s\n' "txb encode / decode peak memory, $txb_mb MB" "$enc_peak" "$dec_peak" "< 16 MB"
# Four times the text: the peak does not grow with it.
for _ in 1 2 3; do head -c $((txb_mb << 20)) text.txt; done >> text.txt
printf 'DHF' > big.hog
big_enc=$(peak_mb "$cli" txb encode big.hog BRIEF.TXB text.txt)
big_dec=$(peak_mb "$cli" txb decode big.hog BRIEF.TXB -o dec.txt)
printf '%-46s %9s MB %9s MB            %s\n' "txb encode / decode peak memory, $((txb_mb * 4)) MB" "$big_enc" "$big_dec" "< 16 MB"

# The large archive last: its files take BIG_MB four times over on the disk.
if ((big_mb > 0)); then
  rm -f text.txt dec.txt big.hog enc.hog brief.hog
  "$helper" make large.hog 500 "$big_mb"
  "$helper" make large-half.hog 500 "$big_mb" 2
  cp large-half.hog work.hog && "$cli" rewrite work.hog --sort none && mv work.hog large-result.hog
  rm -rf files && mkdir files && "$cli" extract large.hog -C files >/dev/null
  pairs "$big_runs" "rm -rf out && mkdir out && sync" "$cli" extract large.hog -C out \
    -- "rm -rf copy && sync" cp -r files copy | row "extract all, $big_mb MB / cp -r" "<= 1.10"
  rm -rf out copy
  pairs "$big_runs" "cp large-half.hog work.hog && sync" "$cli" rewrite work.hog --sort none \
    -- "rm -f copy.hog && sync" cp large-result.hog copy.hog "&&" sync copy.hog . \
    | row "rewrite, half deleted, $big_mb MB / cp + sync" "<= 1.10"
  rm -rf files work.hog copy.hog large.hog large-half.hog large-result.hog
fi
