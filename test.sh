#!/usr/bin/env bash
# Builds everything (the benchmarks too, so that they cannot rot; they are run by
# bench/floor_bench.sh) with the sanitizers and warnings as errors, then runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/deps.sh test
build=${TARKUN_TEST_BUILD:-build-test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTARKUN_SANITIZE=ON -DTARKUN_WERROR=ON -DTARKUN_TESTS=ON -DTARKUN_BENCH=ON >/dev/null
cmake --build "$build" --parallel "${TARKUN_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "${TARKUN_JOBS:-$(nproc)}" --timeout 600
# Each fuzz target over its seed inputs and a short fixed run beyond them: a regression
# check of the readers under ASan and UBSan (needs clang; fuzz/README.md has the real runs).
if command -v clang++ >/dev/null 2>&1; then
  fuzz=${TARKUN_FUZZ_BUILD:-build-fuzz}
  cmake -S . -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DTARKUN_GUI=OFF -DTARKUN_TESTS=OFF -DTARKUN_FUZZ=ON -DTARKUN_WERROR=ON >/dev/null
  cmake --build "$fuzz" --parallel "${TARKUN_JOBS:-$(nproc)}"
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  for target in "$fuzz"/fuzz/*_fuzz; do
    name=$(basename "$target" _fuzz)
    mkdir -p "$scratch/$name"
    if [[ -d fuzz/seeds/$name ]]; then cp fuzz/seeds/"$name"/* "$scratch/$name/"; fi
    "$target" -seed=1 -runs=500 -timeout=10 -malloc_limit_mb=128 -max_len=4096 \
      -artifact_prefix="$scratch/" "$scratch/$name" 2>"$scratch/$name.log" ||
      { cat "$scratch/$name.log"; echo "fuzz target $name failed" >&2; exit 1; }
    echo "fuzz target $name: seeds and 500 runs passed"
  done
fi
