#!/usr/bin/env bash
# Makes the screenshots the AppStream metainfo shows (resources/desktop/screenshots/), from
# the built program on the demo archive, on a virtual X server of its own.
#   scripts/screenshots.sh [BUILD_DIR] [DISPLAY_NUMBER]     (defaults: build, 99)
# Needs xvfb, xdotool and imagemagick (scripts/packages-test.txt).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build}
display=:${2:-99}
out=resources/desktop/screenshots
work=$(mktemp -d "${TMPDIR:-/tmp}/tarkun-shots.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
sleep 1
export DISPLAY=$display HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
# A settings file that gives the window room to show its list.
mkdir -p "$XDG_CONFIG_HOME/tarkun"
printf '[General]\nMainFormPos=DIM 0 0 640 420\nDisplayFormat=4\nEyeCandy=0\n' >"$XDG_CONFIG_HOME/tarkun/TARKUN.INI"
cp "$build/share/demo.hog" "$build/share/demo.mn2" "$work/"
"$build/bin/tarkun" "$work/demo.hog" >"$work/log" 2>&1 &
pids+=($!)
window=$(timeout 30 xdotool search --sync --onlyvisible --name 'DEMO.HOG' | head -1)
sleep 6 # the splash gone and the first paint done
mkdir -p "$out"
import -window "$window" "$out/main-window.png"
echo "made $out/main-window.png"
