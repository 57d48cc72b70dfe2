#!/usr/bin/env bash
# Runs the README's runnable blocks, those fenced as ```sh, in order, as one script, in a new
# folder where build/ is the built tree: every command a newcomer copies from them works.
#   run-readme.sh README.md BUILD_DIR
set -euo pipefail
readme=$1
build=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tarkun-readme.XXXXXX")
trap 'rm -rf "$work"' EXIT
ln -s "$build" "$work/build"
mkdir -p "$work/.home"
script=$work/.readme-blocks.sh
# Each block announces itself (its first line's number), so a failure names its block.
awk '
  /^```sh[[:space:]]*$/ { inside = 1; printf "echo \"README.md:%d\" >&2\n", NR + 1; next }
  /^```/ { inside = 0; next }
  inside { print }
' "$readme" >"$script"
[[ -s $script ]] || { echo "no runnable blocks in $readme" >&2; exit 1; }
cd "$work"
# A fresh user: own home, no display but an offscreen one, no terminal to ask on.
env -i PATH="/usr/bin:/bin" HOME="$work/.home" LANG=C.UTF-8 TERM=dumb QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
  bash -euo pipefail "$script" </dev/null >"$work/.out" 2>&1 || {
  status=$?
  cat "$work/.out" >&2
  echo "FAIL: a README block failed (exit status $status); the last README.md:LINE above is its start" >&2
  exit 1
}
echo "README blocks: $(grep -c '^echo "README.md:' "$script") ran"
