#!/usr/bin/env bash
# Builds the programs and starts the desktop program on a copy of the demo archive.
#   ./run.sh            open a fresh, writable copy of the demo archive
#   ./run.sh FILE.hog   open that archive instead
# Debian packages for building and running come from scripts/packages-build.txt through
# scripts/deps.sh build: a new dependency goes into that list, never into this script.
set -euo pipefail
# An archive named relative to where the user stands, before moving to the sources.
if (($# > 0)) && [[ $1 != /* ]]; then
  set -- "$(pwd)/$1" "${@:2}"
fi
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/deps.sh build
build=${TARKUN_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARKUN_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "${TARKUN_JOBS:-$(nproc)}"

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  here=$(pwd)
  [[ $build == /* ]] || build=$here/$build
  again=./run.sh
  (($# == 0)) || again+=$(printf ' %q' "$@")
  [[ -z ${TARKUN_BUILD:-} ]] || again="env TARKUN_BUILD=$(printf '%q' "$TARKUN_BUILD") $again"
  cat >&2 <<MSG
There is no display to show the window on. Run it on a virtual X server:

  cd $(printf '%q' "$here")
  Xvfb :99 -screen 0 1024x768x24 &
  DISPLAY=:99 $again &

take a picture of the screen (ImageMagick) with
  DISPLAY=:99 import -window root shot.png
and end the program, then the X server, with: kill %2 %1
The command-line companion needs no display:
  $build/bin/tarkun-cli list $build/share/demo.hog
MSG
  exit 0
fi

if (($# > 0)); then
  archive=$1
else
  # The build's demo archive stays as it was made; the program works on a copy.
  work=$(mktemp -d "${TMPDIR:-/tmp}/tarkun-demo.XXXXXX")
  cp "$build/share/demo.hog" "$build/share/demo.mn2" "$work/"
  archive=$work/demo.hog
  echo "Demo archive: $archive"
fi
exec "$build/bin/tarkun" "$archive"
