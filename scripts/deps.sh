#!/usr/bin/env bash
# Installs the Debian packages a task needs that are missing.
#   scripts/deps.sh build   what building and running need (scripts/packages-build.txt); run.sh
#   scripts/deps.sh test    that and what the tests need (scripts/packages-test.txt and
#                           scripts/packages.txt); test.sh. The default.
# Lists hold one package a line; "#" starts a comment. Only acts when run as root; otherwise
# lists what is missing and carries on.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
case ${1:-test} in
build) lists=(packages-build.txt) ;;
test) lists=(packages-build.txt packages-test.txt packages.txt) ;;
*)
  echo "usage: scripts/deps.sh [build|test]" >&2
  exit 2
  ;;
esac
wanted=()
for list in "${lists[@]}"; do
  [[ -f $here/$list ]] || continue
  mapfile -t -O "${#wanted[@]}" wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$here/$list" | grep -v '^$')
done
missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
done
((${#missing[@]})) || exit 0
if [[ $(id -u) -eq 0 ]]; then
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
else
  echo "Missing Debian packages (run as root to install them): ${missing[*]}" >&2
fi
