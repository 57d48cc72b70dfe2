#!/usr/bin/env bash
# Builds the programs and starts the desktop program on a copy of the demo archive.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/deps.sh
build=${TARKUN_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARKUN_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
"$build/bin/tarkun-cli" --help
